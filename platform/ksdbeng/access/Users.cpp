// Members and groups, entry requests, the login, the user's rights and the
// activity boundary that brings them up to date.
#include "platform/ksdbeng/access/Users.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/LoginDelays.h"
#include "platform/ksdbeng/access/Passwords.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Locks.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksutil/Text.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

using namespace entries;

// A counter raised by CommitGroup; sessions compare it with the value they last saw to learn that
// the stored entries changed.
constexpr const char* kRightsChanges = "rights_changes";
// Nonzero from the commit that changes field states until EndSecurityRecheck clears it.
constexpr const char* kSecurityRecheck = "security_recheck";
// The silent try with the preference defaults and three typed ones.
constexpr uint16_t kMaxLoginAttempts = 4;
constexpr size_t kLoginBufferSize = 256;

// The folding goes byte by byte and keeps the length. Names are compared and passwords hashed in
// this form, so a change to it would make stored passwords stop matching.
std::string Folded(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = static_cast<char>(UtilToUpper(static_cast<uint8_t>(c)));
    return folded;
}

// What a password's hash is made of: its first kMaxPasswordLength
// characters, upper-cased, the same when it is set and when it is typed.
std::string SecretOf(std::string_view password)
{
    return Folded(password.substr(0, kMaxPasswordLength));
}

std::string_view Bounded(const char* text, size_t size)
{
    // A buffer filled to its last byte has no terminator; it then counts in full instead of being
    // read past its end.
    const void* end = std::memchr(text, 0, size);
    return {text, end ? static_cast<size_t>(static_cast<const char*>(end) - text) : size};
}

void CheckName(std::string_view name, size_t limit)
{
    if (name.empty() || name.size() > limit)
        Fail(status::kNameInvalid);
    // The unsigned byte matters: with a signed char, letters above 0x7F would be negative and
    // refused as control characters. Tabs and line ends must stay out because the login delays
    // file separates its parts with them.
    for (uint8_t c : name)
        if (c < 0x20)
            Fail(status::kNameInvalid);
}

bool IsAdministrator(const Member& member)
{
    // Either flag is enough. Such a member belongs to no group and has no field states, see
    // Written and RightsOf.
    return member.data[kMembersFlag] || member.data[kStructureFlag];
}

bool TableExists(sql::Connection& db, const char* table)
{
    auto& row = db.Cached("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    bool found = row.Bind(1, std::string_view(table)).Step();
    // The cached statement is reset at once, since a SELECT left standing on a row keeps its read
    // transaction open in SQLite.
    row.Reset();
    return found;
}

std::optional<Group>* GroupAt(Entries& entries, int64_t slot)
{
    // Slots count from 1, and 0 in a member's group byte means no group, so 0 answers null like a
    // slot past the end.
    return slot >= 1 && slot <= kGroups ? &entries.groups[slot - 1] : nullptr;
}

Group& UsedGroup(Entries& entries, uint8_t slot)
{
    std::optional<Group>* group = GroupAt(entries, slot);
    if (!group || !*group)
        Fail(status::kNoRecord);
    return **group;
}

Entries LoadEntries(Database& database)
{
    Entries entries;
    sql::Connection& db = database.Sql();
    // A file without the members table loads as empty entries, which LogIn treats as unprotected.
    if (!TableExists(db, "members"))
        return entries;
    auto& members = db.Cached("SELECT name, data, salt, key FROM members ORDER BY position");
    while (members.Step()) {
        Member member;
        member.name = members.Text(0);
        auto data = members.Blob(1);
        // A stored block shorter than the array leaves the rest of the bytes at zero, and a longer
        // one is cut off.
        std::copy_n(data.begin(), std::min(data.size(), member.data.size()), member.data.begin());
        member.salt.assign(members.Blob(2).begin(), members.Blob(2).end());
        member.key.assign(members.Blob(3).begin(), members.Blob(3).end());
        entries.members.push_back(std::move(member));
    }
    // The groups are loaded before their field states, because a state is kept only when its group
    // is already there.
    auto& groups = db.Cached("SELECT slot, name FROM groups");
    while (groups.Step())
        if (auto* group = GroupAt(entries, groups.Int(0)))
            *group = Group{std::string(groups.Text(1)), {}};
    auto& states = db.Cached("SELECT slot, field_id, state FROM group_fields");
    while (states.Step()) {
        auto* group = GroupAt(entries, states.Int(0));
        int64_t state = states.Int(2);
        // Rows with another state, or with a slot that has no group, are skipped. The full state
        // is expressed by the absence of a row, so it is not expected here.
        if (group && *group && (state == kReadOnly || state == kHidden))
            (*group)->states[static_cast<FieldId>(states.Int(1))] = static_cast<uint8_t>(state);
    }
    return entries;
}

// Replaces the stored entries, inside the caller's write scope.
void StoreEntries(Database& database, const Entries& entries)
{
    sql::Connection& db = database.Sql();
    // The tables are emptied and written anew, so the caller must pass the complete entries:
    // whatever is missing from them is gone after the commit.
    db.Execute("DELETE FROM members; DELETE FROM groups; DELETE FROM group_fields;");
    int64_t position = 0;
    for (const Member& member : entries.members)
        db.Cached("INSERT INTO members(position, name, data, salt, key) VALUES(?1, ?2, ?3, ?4, ?5)")
            .Bind(1, ++position)
            .BindBlob(2, AsBytes(member.name))
            .BindBlob(3, member.data)
            .BindBlob(4, member.salt)
            .BindBlob(5, member.key)
            .Run();
    for (uint8_t slot = 1; slot <= kGroups; ++slot) {
        const std::optional<Group>& group = entries.groups[slot - 1];
        if (!group)
            continue;
        db.Cached("INSERT INTO groups(slot, name) VALUES(?1, ?2)").Bind(1, slot).BindBlob(2, AsBytes(group->name)).Run();
        for (const auto& [field, state] : group->states)
            db.Cached("INSERT INTO group_fields(slot, field_id, state) VALUES(?1, ?2, ?3)")
                .Bind(1, slot)
                .Bind(2, int64_t(field))
                .Bind(3, state)
                .Run();
    }
}

std::array<std::map<FieldId, uint8_t>, kGroups> StatesOf(const Entries& entries)
{
    // A free slot gives the same empty map as a group without restrictions. Creating or deleting
    // such a group therefore does not look like a change of field states and asks for no security
    // recheck.
    std::array<std::map<FieldId, uint8_t>, kGroups> states;
    for (size_t i = 0; i < kGroups; ++i)
        if (entries.groups[i])
            states[i] = entries.groups[i]->states;
    return states;
}

UserRights LockedRights(std::string name)
{
    // Rights that refuse everything: StateOf answers hidden and RequireRight fails. The name is
    // kept so that FollowEntries can find the member again.
    UserRights rights;
    rights.restricted = true;
    rights.locked = true;
    rights.name = std::move(name);
    return rights;
}

UserRights RightsOf(Entries& entries, const Member& member)
{
    UserRights rights;
    rights.restricted = true;
    rights.name = member.name;
    // Stored flags are turned into booleans, so two members with the same permissions compare
    // equal whatever nonzero byte was stored.
    for (size_t flag = 0; flag < kFlagCount; ++flag)
        rights.permissions[flag] = member.data[kPermissionFlags + flag] != 0;
    // An administrator's group is left unset even if the stored byte names one, so no field is
    // restricted for them.
    if (!IsAdministrator(member)) {
        rights.group = member.data[kGroupByte];
        if (std::optional<Group>* group = GroupAt(entries, rights.group); group && *group)
            rights.fieldStates = (*group)->states;
    }
    return rights;
}

void SetRights(Session& session, UserRights rights)
{
    Database& db = session.Db();
    DatabaseAccess& access = AccessOf(db);
    // Equal rights must leave the generation and the cached rows alone, since the rest of the
    // function throws work away.
    if (access.rights == rights)
        return;
    access.rights = std::move(rights);
    ++access.rightsGeneration;
    // Rows read under the former rights have NULL in the place of fields hidden then, and may hold
    // values of fields hidden now, so they must be read again.
    db.Records().DropCachedRows();
}

// The user's rights as the entries now say; _CHANGEDRIGHTS when they changed.
void FollowEntries(Session& session, Entries& entries)
{
    DatabaseAccess& access = AccessOf(session.Db());
    // A session that opened the file before it had members stays unrestricted: creating the first
    // members does not lock out the session that creates them.
    if (!access.rights.restricted)
        return;
    const Member* member = entries.Find(access.rights.name);
    // A user whose entry is gone is locked rather than logged out. Because the name is kept, a
    // member stored again under it gets rights back at the next refresh.
    UserRights now = member ? RightsOf(entries, *member) : LockedRights(access.rights.name);
    if (now == access.rights)
        return;
    // The new rights are in force before the program is told, so whatever it reads from inside the
    // callback already follows them.
    SetRights(session, std::move(now));
    session.Call<&SessionCallbacks::changedRights, uint16_t>(0);
}

int64_t RightsChanges(Database& database)
{
    return database.SettingInt(kRightsChanges, 0);
}

// The member bytes written by a request, with the password kept as its hash.
Member Written(DatabaseAccess& access, std::string_view name, const uint8_t* data, const Member* existing,
               Entries& entries)
{
    // The password has three cases: a typed one gets a new salt and key, the hidden-password mark
    // carries over a key the program never saw, and neither of them leaves the member without a
    // password.
    Member member;
    member.name = name;
    std::copy_n(data, kDataSize, member.data.begin());
    // The password has to be read from the request's data before the same bytes are cleared in the
    // member further down.
    std::string password = SecretOf(Bounded(reinterpret_cast<const char*>(data), kPasswordBytes));
    if (!password.empty()) {
        member.salt = NewSalt();
        member.key = KeyOf(password, member.salt);
        Wipe(password);
    } else if (data[kHiddenPassword]) {
        // A rewrite takes the key of the member it replaces. A create has none and takes that of
        // the member read last, which lets a program copy a member together with its password.
        const Member* source = existing ? existing : access.lastRead ? &*access.lastRead : nullptr;
        if (!source)
            Fail(status::kFieldRefused);
        member.salt = source->salt;
        member.key = source->key;
    } else {
        // The key stays empty, and Verify then accepts nothing but an empty password.
        member.salt = NewSalt();
    }
    // The data block is stored as it stands, so the typed password must be cleared from it; only
    // salt and key remain of it.
    std::fill_n(member.data.begin(), kPasswordBytes + 1, 0);
    for (size_t flag = 0; flag < kFlagCount; ++flag)
        member.data[kPermissionFlags + flag] = member.data[kPermissionFlags + flag] != 0;
    // The group byte ends up as 0 for an administrator, and for others as 0 or the slot of a group
    // that exists. UsedGroup is called for its failure alone.
    if (IsAdministrator(member))
        member.data[kGroupByte] = 0;
    else if (member.data[kGroupByte])
        UsedGroup(entries, member.data[kGroupByte]);
    return member;
}

void CreateMember(DatabaseAccess& access, Entries& entries, EntryRequest& request)
{
    std::string_view name = Bounded(request.Name(), EntryRequest::kNameSize);
    CheckName(name, kMaxNameLength);
    // The name is compared without regard to case, so ANNA is a duplicate of Anna.
    if (entries.Find(name))
        Fail(status::kNameDuplicate);
    entries.members.push_back(Written(access, name, request.Data(), nullptr, entries));
}

void RewriteMember(DatabaseAccess& access, Entries& entries, EntryRequest& request)
{
    std::string_view name = Bounded(request.Name(), EntryRequest::kNameSize);
    // The lookup ignores case, but the rewritten member takes its name from the request, so the
    // spelling may change here.
    Member* member = entries.Find(name);
    if (!member)
        Fail(status::kNoRecord);
    *member = Written(access, name, request.Data(), member, entries);
}

void DeleteMember(Entries& entries, EntryRequest& request)
{
    Member* member = entries.Find(Bounded(request.Name(), EntryRequest::kNameSize));
    if (!member)
        Fail(status::kNoRecord);
    // Find answers a pointer into the vector, which gives the index to erase. The pointer must not
    // be used afterwards.
    entries.members.erase(entries.members.begin() + (member - entries.members.data()));
}

void RenameMember(DatabaseAccess& access, Entries& entries, EntryRequest& request)
{
    std::string_view fresh = Bounded(request.Name(), EntryRequest::kNameSize);
    std::string_view old = Bounded(request.SecondName(), EntryRequest::kNameSize);
    Member* member = entries.Find(old);
    if (!member)
        Fail(status::kNoRecord);
    CheckName(fresh, kMaxNameLength);
    // Finding the member itself is allowed, so a rename from anna to Anna passes.
    if (Member* other = entries.Find(fresh); other && other != member)
        Fail(status::kNameDuplicate);
    // Both names view the request and not the member, so old still holds the former name in the
    // test below. Renames chain within one group: if the user Ann becomes Bea and then Cid, the
    // second rename is compared with Bea, and renamedTo ends as Cid.
    member->name = fresh;
    // Renaming oneself keeps one's login once the group is stored.
    if (access.rights.restricted && Folded(old) == Folded(access.renamedTo.empty() ? access.rights.name : access.renamedTo))
        access.renamedTo = fresh;
}

std::string_view GroupNameOf(EntryRequest& request)
{
    std::string_view name = Bounded(request.GroupName(), EntryRequest::kGroupNameSize);
    CheckName(name, kMaxGroupNameLength);
    return name;
}

void RequireFreeGroupName(Entries& entries, std::string_view name, const Group* self)
{
    // The group being renamed is told apart by its address, so self must point into these same
    // entries.
    for (const std::optional<Group>& group : entries.groups)
        if (group && &*group != self && Folded(group->name) == Folded(name))
            Fail(status::kNameDuplicate);
}

void CreateGroup(Entries& entries, EntryRequest& request)
{
    std::string_view name = GroupNameOf(request);
    RequireFreeGroupName(entries, name, nullptr);
    // The lowest free slot is taken, including one freed by DeleteGroup.
    auto free = std::find(entries.groups.begin(), entries.groups.end(), std::nullopt);
    if (free == entries.groups.end())
        Fail(status::kCatalogFull);
    *free = Group{std::string(name), {}};
    // The slot goes back in the request, counted from 1: the first place in the array is answered
    // as slot 1.
    request.SetSlot(static_cast<uint8_t>(free - entries.groups.begin() + 1));
}

void DeleteGroup(Entries& entries, EntryRequest& request)
{
    UsedGroup(entries, request.Slot());
    entries.groups[request.Slot() - 1].reset();
    // Members of the deleted group fall back to no group. Otherwise they would join whichever
    // group is next created in the freed slot.
    for (Member& member : entries.members)
        if (member.data[kGroupByte] == request.Slot())
            member.data[kGroupByte] = 0;
}

void SetFieldState(Database& database, Entries& entries, EntryRequest& request)
{
    Group& group = UsedGroup(entries, request.Slot());
    uint8_t state = request.Value() == kHiddenAsGiven ? kHidden : request.Value();
    // Values outside the three states are refused before the field is looked at, even for a field
    // id that is skipped below.
    if (state != kFull && state != kReadOnly && state != kHidden)
        Fail(status::kFieldRefused);
    auto field = static_cast<FieldId>(request.Argument());
    // Fields the structure editor has not created yet have no state to keep.
    if (field <= 0 || field > kLastFieldId)
        return;
    database.Fields().Require(field);
    // Full access is kept as a missing entry, which is what StateOf and StatesOf expect. Storing
    // it as a value would make equal rights compare as different.
    if (state == kFull)
        group.states.erase(field);
    else
        group.states[field] = state;
}

void Apply(Database& database, Entries& entries, EntryRequest& request)
{
    // Everything here works on the entries in memory; nothing reaches the file before CommitGroup.
    // Queries write their answer into the request.
    DatabaseAccess& access = AccessOf(database);
    switch (request.Operation()) {
    case entryop::kCreate:
        return CreateMember(access, entries, request);
    case entryop::kRewrite:
        return RewriteMember(access, entries, request);
    case entryop::kDelete:
        return DeleteMember(entries, request);
    case entryop::kRename:
        return RenameMember(access, entries, request);
    case entryop::kGroupName: {
        std::optional<Group>* group = GroupAt(entries, request.Slot());
        // A slot out of range is an error, whereas a free slot within range answers an empty name.
        // A program can thus walk through the slots.
        if (!group)
            Fail(status::kFieldRefused);
        // The buffer is zeroed and at most its size less one is copied, so the name ends in a zero
        // even when it is cut.
        std::memset(request.GroupName(), 0, EntryRequest::kGroupNameSize);
        if (*group)
            (*group)->name.copy(request.GroupName(), EntryRequest::kGroupNameSize - 1);
        return;
    }
    case entryop::kCreateGroup:
        return CreateGroup(entries, request);
    case entryop::kDeleteGroup:
        return DeleteGroup(entries, request);
    case entryop::kRenameGroup: {
        Group& group = UsedGroup(entries, request.Slot());
        std::string_view name = GroupNameOf(request);
        RequireFreeGroupName(entries, name, &group);
        group.name = name;
        return;
    }
    case entryop::kFieldState: {
        Group& group = UsedGroup(entries, request.Slot());
        auto state = group.states.find(static_cast<FieldId>(request.Argument()));
        request.SetValue(state == group.states.end() ? kFull : state->second);
        return;
    }
    case entryop::kSetFieldState:
        return SetFieldState(database, entries, request);
    default:
        Fail(status::kFatal);
    }
}

bool IsChange(uint16_t operation)
{
    // These two operations only answer from the entries. Counted as changes, they would raise the
    // rights counter and make other sessions reload for nothing.
    return operation != entryop::kGroupName && operation != entryop::kFieldState;
}

// Every security-dependent kind waits for its recheck: system record 24
// marks it and the next open reports it in byte B.
void MarkSecurityRecheck(Database& database)
{
    sql::Connection& db = database.Sql();
    auto& kinds = db.Cached("SELECT data FROM named_blocks WHERE id = ?1");
    std::vector<uint8_t> table;
    if (kinds.Bind(1, int64_t(namedblock::kKindTable)).Step())
        table.assign(kinds.Blob(0).begin(), kinds.Blob(0).end());
    kinds.Reset();
    auto& record = db.Cached("SELECT data FROM system_records WHERE number = ?1");
    std::vector<uint8_t> values;
    if (record.Bind(1, int64_t(recordkind::kRecheckRecord)).Step())
        values.assign(record.Blob(0).begin(), record.Blob(0).end());
    record.Reset();
    for (size_t at = 0; at + namedblock::kKindTableEntry <= table.size(); at += namedblock::kKindTableEntry) {
        // A kind of 0 ends the table, even when more bytes follow it.
        uint16_t kind = ReadWord(table.data() + at);
        if (!kind)
            break;
        // Each kind has four bytes in the record: kind 3 has its value at kRecheckValues + 12. A
        // value that would reach past the record's end is skipped, as the record is not enlarged
        // here.
        size_t value = recordkind::kRecheckValues + 4 * size_t(kind);
        if ((table[at + namedblock::kKindTableFlagsB] & kSecurityDependent) && value + 4 <= values.size())
            values[value] = 1;
    }
    // This is an update alone: where the system record does not exist nothing is written, but the
    // setting below still keeps the mark.
    db.Cached("UPDATE system_records SET data = ?2 WHERE number = ?1")
        .Bind(1, int64_t(recordkind::kRecheckRecord))
        .BindBlob(2, values)
        .Run();
    database.SetSettingInt(kSecurityRecheck, 1);
}

void DropGroup(DatabaseAccess& access)
{
    access.group.reset();
    // The last member read goes with the group, so within a group the read whose password is to be
    // carried over has to follow kBegin.
    access.lastRead.reset();
    access.renamedTo.clear();
}

void CommitGroup(Session& session)
{
    Database& db = session.Db();
    DatabaseAccess& access = AccessOf(db);
    // Committing without an open group does nothing and is no error.
    if (!access.group)
        return;
    // Members who had one who may manage them are never left without: that
    // would lock everyone out of the members for good. Removing every member
    // is the deliberate way to end the protection.
    auto managed = [](const Entries& entries) {
        return std::any_of(entries.members.begin(), entries.members.end(),
                           [](const Member& m) { return m.data[kMembersFlag] != 0; });
    };
    // The stored state is read again instead of being remembered from kBegin, so both comparisons
    // are made with what is in the file now.
    const Entries before = LoadEntries(db);
    // Three cases pass: nobody could manage members before, the new entries have no members, or
    // someone can still manage them. A refusal leaves an explicitly begun group open, so the
    // program may mend it and commit again.
    if (managed(before) && !access.group->members.empty() && !managed(*access.group))
        Fail(status::kNoAdministrator);
    bool statesChanged = StatesOf(before) != StatesOf(*access.group);
    {
        // The entries, the raised counter and the recheck mark are written in one scope. Were the
        // counter raised apart from the entries, another session could note the new number while
        // loading the old entries.
        Database::WriteScope scope(db);
        StoreEntries(db, *access.group);
        db.SetSettingInt(kRightsChanges, RightsChanges(db) + 1);
        if (statesChanged)
            MarkSecurityRecheck(db);
        scope.Commit();
    }
    // The own name is changed only once the rename is stored, and before FollowEntries looks the
    // user up. Under the old name nobody would be found and the user would be locked.
    if (!access.renamedTo.empty()) {
        access.rights.name = access.renamedTo;
        db.Locks().SetUser(access.renamedTo);
    }
    DropGroup(access);
    // This session takes note of its own change, so the next RefreshRights does not load the same
    // entries again.
    access.rightsChangesSeen = RightsChanges(db);
    // An answer of 0 means the program has done the recheck, and the mark is cleared. With another
    // answer it stays for a later open. The recheck runs before this session's own rights are
    // brought up to date.
    if (statesChanged &&
        session.Call<&SessionCallbacks::recalcSecurity, uint16_t>(kStopAnswer, kSecurityDependent) == 0)
        EndSecurityRecheck(db);
    // The group was dropped above, so the entries are loaded from the file to work out the user's
    // rights.
    Entries stored = LoadEntries(db);
    FollowEntries(session, stored);
}

void ReadMember(Database& database, EntryRequest& request)
{
    DatabaseAccess& access = AccessOf(database);
    Entries stored;
    // While a group is open its entries are read, so the program sees its own changes before they
    // are committed.
    Entries& entries = access.group ? *access.group : (stored = LoadEntries(database));
    Member* member = entries.Find(Bounded(request.Name(), EntryRequest::kNameSize));
    // Clearing comes before the checks, so neither a missing member nor a refused read leaves old
    // bytes in the request.
    std::memset(request.Data(), 0, EntryRequest::kDataSize);
    if (!member)
        Fail(status::kNoRecord);
    const UserRights& rights = access.rights;
    // Apart from unrestricted users and holders of the first permission, a user may read their own
    // entry. A locked user may not even do that.
    bool mayRead = !rights.locked && (!rights.restricted || rights.permissions[0] ||
                                      Folded(member->name) == Folded(rights.name));
    // A refused read is not reported as a failure: the request holds zeros, and lastRead is
    // unchanged.
    if (!mayRead)
        return;
    std::copy(member->data.begin(), member->data.end(), request.Data());
    // The program learns that a password exists, not what it is. Sent back with a rewrite, this
    // mark makes Written keep the stored key.
    request.Data()[kHiddenPassword] = !member->key.empty();
    // The copy includes salt and key, which the request does not carry, for a later create with
    // the hidden-password mark.
    access.lastRead = *member;
}

// The member whose name and password match; null when none does, and
// when the name's login delay has not passed (LoginDelays.h). An unknown
// name and a refused answer cost the same hash as a checked one, so the
// time an answer takes tells nothing.
Member* Verify(Entries& entries, LoginDelays& delays, std::string_view user, std::string_view password)
{
    std::string text = SecretOf(password);
    Member* member = entries.Find(user);
    // The stored spelling of the name is passed, so anna and ANNA share one count. An unknown name
    // stops at the first test and never reaches the delays file.
    bool checked = member && delays.TakeTry(member->name);
    bool matches = false;
    if (!checked)
        KeyOf(text, std::vector<uint8_t>(16, 0));
    else
        matches = member->key.empty() ? text.empty() : KeyMatches(text, member->salt, member->key);
    Wipe(text);
    // The count changes for checked answers alone. One that came too early leaves it as it was,
    // and matches is still false then, so even the right password is turned away.
    if (checked && matches)
        delays.Succeeded(member->name);
    else if (checked)
        delays.Failed(member->name);
    return matches ? member : nullptr;
}

void ChangePassword(Database& database, std::string_view user, std::string_view password)
{
    Entries entries = LoadEntries(database);
    Member* member = entries.Find(user);
    if (!member)
        Fail(status::kCannotOpen);
    std::string text = SecretOf(password);
    member->salt = NewSalt();
    // An empty new password is stored as an empty key, the form Verify reads as no password. The
    // rights counter is left alone, since a password is no part of UserRights.
    member->key = text.empty() ? std::vector<uint8_t>() : KeyOf(text, member->salt);
    Wipe(text);
    Database::WriteScope scope(database);
    StoreEntries(database, entries);
    scope.Commit();
}

// The password texts the program lends the login, wiped whatever happens.
struct LoginTexts {
    std::array<char, kLoginBufferSize> user{};
    std::array<char, kLoginBufferSize> password{};
    std::array<char, kLoginBufferSize> fresh{};

    // The destructor also covers the ways out by exception, when the user cancels or a callback or
    // the store fails.
    ~LoginTexts() { Clear(); }
    void Clear()
    {
        Wipe(user);
        Wipe(password);
        Wipe(fresh);
    }
    void Terminate()
    {
        // The program fills these buffers and may use the last byte. They are read below as
        // zero-terminated strings, so the end is set here first.
        user.back() = password.back() = fresh.back() = 0;
    }
};

// Each answer is checked against the members as stored when it is given:
// another session may remove a member or change a password meanwhile.
std::string AskLogin(Session& session)
{
    LoginTexts texts;
    LoginDelays delays(session.Db().Paths().data);
    // The first round passes 0 to the callback and the later ones 1. A wrong answer and one that
    // came too early both use up a round.
    for (uint16_t attempt = 0; attempt < kMaxLoginAttempts; ++attempt) {
        texts.Clear();
        uint16_t change = 0;
        uint16_t answer = session.Call<&SessionCallbacks::getPassword, uint16_t>(
            kStopAnswer, texts.user.data(), texts.password.data(), uint16_t(attempt ? 1 : 0), &change);
        // When the user asks to change the password, a second callback gets the same user and
        // password buffers along with one for the new password. Its answer replaces the first, so
        // cancelling there ends the login too.
        if (answer == 0 && change) {
            uint16_t flag = 0;
            answer = session.Call<&SessionCallbacks::getNewPassword, uint16_t>(
                kStopAnswer, texts.user.data(), texts.password.data(), texts.fresh.data(), uint16_t(0), &flag);
        }
        if (answer != 0)
            Fail(status::kCannotOpen);
        texts.Terminate();
        Entries entries = LoadEntries(session.Db());
        Member* member = Verify(entries, delays, texts.user.data(), texts.password.data());
        if (!member)
            continue;
        // The new password is stored only after the old one has been verified.
        if (change)
            ChangePassword(session.Db(), member->name, texts.fresh.data());
        return member->name;
    }
    Fail(status::kCannotOpen);
}

}  // namespace

Member* Entries::Find(std::string_view name)
{
    std::string wanted = Folded(name);
    // The pointer answered leads into the vector, so adding or erasing a member makes it invalid.
    for (Member& member : members)
        if (Folded(member.name) == wanted)
            return &member;
    return nullptr;
}

uint8_t UserRights::StateOf(FieldId id) const
{
    // The order matters: without members the other values mean nothing, and a locked user has no
    // states listed, so the lookup below would answer full access.
    if (!restricted)
        return kFull;
    if (locked)
        return kHidden;
    auto state = fieldStates.find(id);
    return state == fieldStates.end() ? kFull : state->second;
}

bool DatabaseAccess::Hides(FieldId id) const
{
    return rights.StateOf(id) == kHidden;
}

// Installed here, and only here, so the database's user is always one of these.
DatabaseAccess& AccessOf(Database& database)
{
    if (!database.User())
        database.InstallUser(std::make_unique<DatabaseAccess>());
    return static_cast<DatabaseAccess&>(*database.User());
}

void LogIn(Session& session)
{
    Database& db = session.Db();
    // The counter is read before the entries. A change stored between the two reads is then
    // noticed at the next RefreshRights; the other way round it would be missed.
    AccessOf(db).rightsChangesSeen = RightsChanges(db);
    Entries entries = LoadEntries(db);
    if (entries.members.empty())
        return;
    try {
        // While the login dialog runs its message loop the session already has the database open.
        // Until the login succeeds, fields therefore read as hidden and the rights checks refuse.
        SetRights(session, LockedRights({}));
        std::string user = AskLogin(session);
        // The login may have stored a new password, and other sessions may have changed or removed
        // members meanwhile, so the rights are taken from a fresh load and the member is looked up
        // again.
        entries = LoadEntries(db);
        const Member* member = entries.Find(user);
        if (!member)
            Fail(status::kCannotOpen);
        SetRights(session, RightsOf(entries, *member));
        db.Locks().SetUser(user);
        session.Call<&SessionCallbacks::removePasswordPrompt, uint16_t>(0);
    } catch (...) {
        // A cancelled or failed login closes the database instead of leaving the session with
        // locked rights, and the caller still gets the original failure.
        session.CloseDatabase();
        throw;
    }
}

void RefreshRights(Session& session)
{
    Database& db = session.Db();
    DatabaseAccess& access = AccessOf(db);
    int64_t changes = RightsChanges(db);
    // The usual case ends here after reading one setting; the entries are loaded only when another
    // session has committed a change.
    if (changes == access.rightsChangesSeen)
        return;
    // The number noted is the one read before the load, so a commit that happens in between is
    // picked up the next time.
    access.rightsChangesSeen = changes;
    Entries entries = LoadEntries(db);
    FollowEntries(session, entries);
}

uint8_t PendingSecurityRecheck(Database& database)
{
    return database.SettingInt(kSecurityRecheck, 0) ? kSecurityDependent : 0;
}

void EndSecurityRecheck(Database& database)
{
    // A read-only file keeps its mark, as it cannot be cleared there. Without a mark no write
    // scope is opened.
    if (!PendingSecurityRecheck(database) || database.ReadOnly())
        return;
    Database::WriteScope scope(database);
    database.SetSettingInt(kSecurityRecheck, 0);
    scope.Commit();
}

void ForgetFieldRights(sql::Connection& connection, FieldId id)
{
    if (TableExists(connection, "group_fields"))
        connection.Cached("DELETE FROM group_fields WHERE field_id = ?1").Bind(1, int64_t(id)).Run();
}

uint8_t GroupsHiding(Database& database, FieldId id)
{
    sql::Connection& db = database.Sql();
    // The answer comes from the stored tables, so changes in a group not yet committed do not
    // show.
    if (!TableExists(db, "group_fields"))
        return 0;
    uint8_t groups = 0;
    auto& rows = db.Cached("SELECT slot FROM group_fields WHERE field_id = ?1 AND state = ?2");
    rows.Bind(1, int64_t(id)).Bind(2, kHidden);
    // Slots outside the range are skipped, since the shift would be wrong for them. Slot 4, for
    // example, sets 1 << 3 = 8.
    while (rows.Step())
        if (int64_t slot = rows.Int(0); slot >= 1 && slot <= kGroups)
            groups |= static_cast<uint8_t>(1u << (slot - 1));
    return groups;
}

Status EngActivityBoundary(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        if (s.HasDatabase()) {
            // Held writes are committed first and the rights refreshed last, so the changedRights
            // callback that a refresh may raise comes after the session's own work is stored.
            s.Db().CommitHeld();
            s.Db().NarrowAfterBulkWork();
            s.Db().Checkpoint();
            RefreshRights(s);
        }
    });
}

Status EngFinishWrites(SessionNumber sn)
{
    return EngActivityBoundary(sn);
}

Status EngRequestEntry(SessionNumber sn, EntryRequest* request)
{
    return Run(sn, [&](Session& s) {
        if (!request)
            Fail(status::kFatal);
        Database& db = s.Db();
        DatabaseAccess& access = AccessOf(db);
        uint16_t operation = request->Operation();
        // Reading is let through before the rights check, because users without the members
        // permission may read their own entry; ReadMember decides that itself.
        if (operation == entryop::kRead)
            return ReadMember(db, *request);
        RequireRight(s, rightsmask::kMembers);
        switch (operation) {
        case entryop::kBegin:
            // Beginning again while a group is open throws away its uncommitted changes.
            DropGroup(access);
            access.group = std::make_unique<Entries>(LoadEntries(db));
            return;
        case entryop::kEnd:
            // Ending a group stores nothing: changes not committed before it are lost.
            DropGroup(access);
            return;
        case entryop::kCommit:
            return CommitGroup(s);
        }
        // In an open group a failed operation leaves the group and its earlier changes in place,
        // unlike the single change below.
        if (access.group)
            return Apply(db, *access.group, *request);
        // Outside a group a change is a group of its own.
        access.group = std::make_unique<Entries>(LoadEntries(db));
        try {
            Apply(db, *access.group, *request);
            // A query needs the entries loaded but must not commit them.
            if (IsChange(operation))
                CommitGroup(s);
        } catch (...) {
            // Without this the temporary group would stay open, and the next operations would
            // gather in it unstored.
            DropGroup(access);
            throw;
        }
        // After a change CommitGroup has already dropped the group; this call is for queries,
        // which also forget the member read last.
        DropGroup(access);
    });
}

Status EngListEntryNames(SessionNumber sn, Buffer& names, uint16_t& count, uint16_t& groups)
{
    // The counts are cleared before anything can fail, so a refused call leaves zeros.
    count = groups = 0;
    return Run(sn, [&](Session& s) {
        RequireRight(s, rightsmask::kMembers);
        DatabaseAccess& access = AccessOf(s.Db());
        Entries stored;
        const Entries& entries = access.group ? *access.group : (stored = LoadEntries(s.Db()));
        std::string list;
        for (const Member& member : entries.members)
            list.append(member.name).push_back(0);
        // The names end in a zero each and the list in one more: Ann and Bea give Ann, 0, Bea, 0,
        // 0. An empty list is a single zero.
        list.push_back(0);
        PutBytes(names, 0, list);
        count = static_cast<uint16_t>(entries.members.size());
        groups = static_cast<uint16_t>(std::count_if(entries.groups.begin(), entries.groups.end(),
                                                     [](const std::optional<Group>& g) { return g.has_value(); }));
    });
}

}  // namespace eng
