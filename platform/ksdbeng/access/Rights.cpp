// The rights checks, the field states and the field rights operations, and
// the rights query.
#include "platform/ksdbeng/access/Rights.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Users.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Records.h"

#include <optional>

namespace eng {

namespace {

using entries::kFull;
using entries::kHidden;
using entries::kReadOnly;

// The permission flag a rights mask needs; none for a mask nobody holds.
std::optional<size_t> FlagOf(uint16_t mask)
{
    // The masks in this first group are themselves indexes into UserRights::permissions; the ones
    // below borrow the flag of a broader permission. A new mask must be added here, or restricted
    // users are refused it.
    switch (mask) {
    case rightsmask::kMembers:
    case rightsmask::kStructure:
    case rightsmask::kMassDelete:
    case rightsmask::kDeleteRecord:
    case rightsmask::kMassUpdate:
    case rightsmask::kDesign:
    case rightsmask::kEditRecords:
        return mask;
    case rightsmask::kTextTable:
    case rightsmask::kDatabaseTexts:
    case rightsmask::kStructureMode:
    case rightsmask::kProtectedFormDesign:
        return rightsmask::kStructure;
    case rightsmask::kScripts:
        return rightsmask::kDesign;
    default:
        return std::nullopt;
    }
}

const UserRights& RightsOf(Database& database)
{
    return AccessOf(database).rights;
}

// The fields an entry's text names by token.
std::vector<FieldId> FieldsNamedIn(std::string_view text)
{
    // A token is tried at each byte offset, so it is found wherever it stands in the text. A field
    // named twice is listed twice, which the callers tolerate.
    std::vector<FieldId> named;
    for (size_t at = 0; at < text.size(); ++at)
        if (auto id = ReadFieldToken(text.substr(at)))
            named.push_back(*id);
    return named;
}

bool NamesHidden(Database& database, const SpecEntries& entries)
{
    for (const auto& [id, text] : entries) {
        // An entry without text does not count as naming its field, so a leftover empty entry for
        // a hidden field does not block the spec.
        if (text.empty())
            continue;
        if (FieldState(database, id) == kHidden)
            return true;
        // The entry's own field may be visible while its text, such as a condition, refers to a
        // hidden one.
        for (FieldId named : FieldsNamedIn(text))
            if (FieldState(database, named) == kHidden)
                return true;
    }
    return false;
}

}  // namespace

uint8_t FieldState(Database& database, FieldId id)
{
    return RightsOf(database).StateOf(id);
}

bool HasFieldRestrictions(Database& database)
{
    const UserRights& rights = RightsOf(database);
    // A locked user has no field states listed, yet StateOf answers hidden for the fields, so
    // locked has to be tested on its own.
    return rights.restricted && (rights.locked || !rights.fieldStates.empty());
}

void RequireRight(Session& session, uint16_t mask)
{
    const UserRights& rights = RightsOf(session.Db());
    if (!rights.restricted)
        return;
    // The flag is looked up after the unrestricted return: a mask unknown to FlagOf passes without
    // members and is refused with them.
    std::optional<size_t> flag = FlagOf(mask);
    if (rights.locked || !flag || !rights.permissions[*flag])
        Fail(status::kNotPermitted);
}

void RequireVisible(Session& session, FieldId id)
{
    if (FieldState(session.Db(), id) == kHidden)
        Fail(status::kFieldRefused, static_cast<uint16_t>(id));
}

void RequireChangeable(Session& session, FieldId id)
{
    if (FieldState(session.Db(), id) != kFull)
        Fail(status::kFieldRefused, static_cast<uint16_t>(id));
}

bool MayChange(Session& session, FieldId id)
{
    return FieldState(session.Db(), id) == kFull;
}

void RequireChangesAllowed(Session& session, const Record& record)
{
    Database& db = session.Db();
    if (!HasFieldRestrictions(db))
        return;
    const FieldCatalogue& fields = db.Fields();
    for (size_t i = 0; i < fields.Count(); ++i) {
        const Field& field = fields.At(i);
        size_t slot = field.slot;
        // The record's vectors may be shorter than the slot number; a slot beyond their end counts
        // as unchanged.
        bool changed = slot < record.dirty.size() && record.dirty[slot];
        // For a loaded long value the reference decides in place of the dirty flag: it changed
        // when its storedRef differs from the one the record was stored with, where 0 stands for
        // none.
        if (field.IsLongValue() && slot < record.longValues.size() && record.longValues[slot].fieldId) {
            uint32_t stored = slot < record.storedRefs.size() ? record.storedRefs[slot] : 0;
            changed = record.longValues[slot].storedRef != stored;
        }
        // A designer's program may write fields the user may only read.
        bool byProgram = slot < record.programmed.size() && record.programmed[slot];
        // The program's exemption covers read-only fields alone; a change to a hidden field is
        // refused even when a program made it.
        if (changed && !(byProgram && FieldState(db, field.id) == kReadOnly))
            RequireChangeable(session, field.id);
    }
}

void RequireVisibleEntries(Session& session, const SpecEntries& entries)
{
    if (NamesHidden(session.Db(), entries))
        throw Failure(status::kFatalSecurity, 0, status::kHiddenFieldDetail);
}

void RequireVisibleText(Session& session, std::string_view text)
{
    for (FieldId named : FieldsNamedIn(text))
        RequireVisible(session, named);
}

uint8_t SpecDependencies(Session& session, const Record& spec)
{
    Database& db = session.Db();
    const FieldCatalogue& fields = db.Fields();
    // Bit g-1 stands for group g: a spec with one field hidden from group 1 and another hidden
    // from group 3 gets 1 | 4 = 5.
    uint8_t flags = 0;
    for (size_t i = 0; i < fields.Count(); ++i)
        if (!spec.Value(fields.At(i).slot).empty())
            flags |= GroupsHiding(db, fields.At(i).id);
    return flags;
}

bool SpecUsable(Session& session, uint8_t flags)
{
    const UserRights& rights = RightsOf(session.Db());
    // The value 0xFF closes an item to everyone, even where there are no members, so it is tested
    // before the group bits.
    if (flags == 0xFF || (rights.restricted && rights.locked))
        return false;
    // With flags 5, group 3 tests bit 4 and is refused, while group 2 tests bit 2 and may use the
    // item. Group 0 has no bit and must be let through before the shift, which would otherwise be
    // by -1.
    return !rights.restricted || rights.group == 0 || !(flags & (1u << (rights.group - 1)));
}

bool HiddenFrom(Session& session, FieldId fid)
{
    uint8_t hidden = 0;
    // Both parts are needed: hidden keeps its 0 when the query fails, and a status other than 0
    // also answers false.
    return EngIsFieldHidden(session.Number(), fid, hidden) == 0 && hidden;
}

Status EngIsFieldHidden(SessionNumber sn, FieldId fid, uint8_t& hidden)
{
    return Run(sn, [&](Session& s) {
        s.Db().Fields().Require(fid);
        hidden = FieldState(s.Db(), fid) == entries::kHidden;
    });
}

Status EngGetFieldRight(SessionNumber sn, FieldId fid, uint8_t& right)
{
    return Run(sn, [&](Session& s) {
        s.Db().Fields().Require(fid);
        // The answer is 1 for read-only and hidden alike; EngIsFieldHidden tells the two apart.
        right = FieldState(s.Db(), fid) != entries::kFull;
    });
}

Status EngGetItemFlags(SessionNumber sn, FieldId fid, uint8_t& flags)
{
    return Run(sn, [&](Session& s) {
        s.Db().Fields().Require(fid);
        flags = GroupsHiding(s.Db(), fid);
    });
}

Status EngHasItems(SessionNumber sn, uint16_t mask, uint16_t mode)
{
    return Run(sn, [&](Session& s) {
        Database& db = s.Db();
        // Mode 0 ignores the mask and the file's read-only state. The other modes refuse a
        // read-only file first, with a status of its own, whatever the user's rights are.
        if (mode == 0) {
            // Field definitions are restricted for whoever may not change them.
            RequireRight(s, rightsmask::kStructure);
            return;
        }
        if (db.ReadOnly())
            Fail(status::kRightsRefused);
        RequireRight(s, mask);
    });
}

}  // namespace eng
