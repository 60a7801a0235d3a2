/*
 * Drives the engine through its Eng calls against a real database file and checks what members,
 * groups and field states let a session see and do. The login callbacks receive little more than a
 * session number, so tests and callbacks meet in one static script: a test queues answers there,
 * the engine's prompts consume them, and the test then reads back what was recorded. SetUp builds
 * a database that has no members yet. Most tests then call MakeMembers, which stores the members
 * and closes the first session, so work goes on in sessions opened through OpenAs, LogInAs or
 * OpenOnce. Entry requests go through Entry, which leaves the engine's answer in the fixture for
 * the next check.
 */
#include "platform/ksdbeng/access/LoginDelays.h"
#include "platform/ksdbeng/store/ChildProcess.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"
#include "platform/kssclutl/Replaceable.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <deque>
#include <functional>

namespace eng::test {
namespace {

// ---- The program's side of the login -----------------------------------------

struct LoginAnswer {
    LoginAnswer() = default;
    LoginAnswer(std::string u, std::string p, uint16_t a = 0, std::string n = {})
        : user(std::move(u)), password(std::move(p)), answer(a), newPassword(std::move(n))
    {
    }

    std::string user;
    std::string password;
    uint16_t answer = 0;     // 2 cancels
    std::string newPassword; // nonempty: the user asks to change the password
};

// The script collects as well as directs: attempts, promptsRemoved, rightsChanged and recalcMasks
// grow with the engine's calls, and a test that needs a count from one point on clears it itself.
// The rest is input that the callbacks read.
struct LoginScript {
    std::deque<LoginAnswer> answers;  // none left: the user cancels
    std::vector<uint16_t> attempts;
    LoginAnswer change;
    int promptsRemoved = 0;
    int rightsChanged = 0;
    std::vector<uint16_t> recalcMasks;
    uint16_t recalcAnswer = 0;
    // Runs at each prompt, before the answer is taken, and stays installed for later logins until
    // a test replaces it or the next SetUp resets the script.
    std::function<void(SessionNumber)> duringLogin;
};

// A static object, because the callbacks are plain function pointers and cannot carry a pointer to
// the fixture.
LoginScript& Script()
{
    static LoginScript script;
    return script;
}

// Plays the login dialog for one prompt. An ordinary answer fills in the name and password; an
// answer with a new password fills in neither, sets the change flag and leaves the texts for
// GiveNewPassword to deliver.
uint16_t GivePassword(SessionNumber sn, char* user, char* password, uint16_t attempt, uint16_t* change)
{
    LoginScript& script = Script();
    // Recorded before anything else, so that a prompt which ends in a cancel still counts as an
    // attempt.
    script.attempts.push_back(attempt);
    // The hook runs before the answer is handed over, which lets a test change the members while
    // the dialog counts as open.
    if (script.duringLogin)
        script.duringLogin(sn);
    // Running out of answers cancels, so a login that is refused ends instead of prompting on. A
    // test that gives one wrong answer therefore sees two prompts at most: the wrong one and the
    // cancel.
    if (script.answers.empty())
        return 2;
    LoginAnswer answer = script.answers.front();
    script.answers.pop_front();
    *change = !answer.newPassword.empty();
    if (*change) {
        // Kept because the answer has already left the queue, and GiveNewPassword, which the
        // engine calls next, needs its user, old password and new password.
        script.change = answer;
        return answer.answer;
    }
    std::strcpy(user, answer.user.c_str());
    std::strcpy(password, answer.password.c_str());
    return answer.answer;
}

// Depends on GivePassword having run first: it reads the answer put aside there and takes nothing
// from the queue itself.
uint16_t GiveNewPassword(SessionNumber, char* user, char* old, char* fresh, uint16_t, uint16_t* flag)
{
    const LoginAnswer& answer = Script().change;
    std::strcpy(user, answer.user.c_str());
    std::strcpy(old, answer.password.c_str());
    std::strcpy(fresh, answer.newPassword.c_str());
    *flag = 0;
    return 0;
}

uint16_t RemovePrompt(SessionNumber)
{
    ++Script().promptsRemoved;
    return 0;
}

uint16_t ChangedRights(SessionNumber)
{
    ++Script().rightsChanged;
    return 0;
}

uint16_t RecalcSecurity(SessionNumber, uint16_t mask)
{
    Script().recalcMasks.push_back(mask);
    // Zero unless a test sets it. With 2 the program says that it could not do the recheck, which
    // then waits for a later open.
    return Script().recalcAnswer;
}

// ---- Entry requests -------------------------------------------------------------

EntryRequest Request(uint16_t operation, std::string_view name = {})
{
    EntryRequest request;
    request.SetOperation(operation);
    // One byte less than the field is copied, which leaves room for the terminator that copy does
    // not write.
    name.copy(request.Name(), EntryRequest::kNameSize - 1);
    return request;
}

// Member bytes: the password text, the seven flags as '0'/'1', the group.
void PutMember(EntryRequest& request, std::string_view password, std::string_view flags, uint8_t group)
{
    // The password field has eleven bytes, so at most ten characters are copied here. A test that
    // wants all eleven filled has to write them over this afterwards.
    password.copy(reinterpret_cast<char*>(request.Data()), entries::kPasswordBytes - 1);
    // Character i of the text becomes flag byte i, so "0001001" sets flags 3 and 6. The loop
    // follows the length of the text, which must not exceed the seven flags, or it would run past
    // them.
    for (size_t flag = 0; flag < flags.size(); ++flag)
        request.Data()[entries::kPermissionFlags + flag] = flags[flag] == '1';
    // Slots count from 1; 0 means that the member is in no numbered group.
    request.Data()[entries::kGroupByte] = group;
}

constexpr const char* kEveryFlag = "1111111";

// The fixture holds the ids and slots that tests compare against. Fields and records exist from
// SetUp on, but staff and visitors stay 0 until MakeMembers has run.
class Users : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The script is static and outlives a test, so without this reset leftover answers, counts
        // and a hook capturing a finished test's locals would reach the next one.
        Script() = LoginScript{};
        sn = CreateDatabase();
        AnswerLogins(sn);
        name = AddField(sn, "Name");
        salary = AddField(sn, "Salary");
        notes = AddField(sn, "Notes");
        photo = AddField(sn, "Photo", fieldtype::kPicture);
        // The long value is stored before the record, because the record only holds a reference to
        // it. That reference is kept to check later that a user who may not see the photo can
        // neither fetch nor overwrite it.
        photoRef = WriteLongValue(sn, "the photo bytes");
        RecordHandle h = NewRecord(sn, {{name, "Ada"}, {salary, "91000"}, {notes, "kind"}});
        LongValueInfo info;
        ASSERT_EQ(EngGetLongValueInfo(sn, h, photo, info), 0);
        info.storedRef = photoRef;
        ASSERT_EQ(EngSetLongValueInfo(sn, h, photo, info), 0);
        ASSERT_EQ(EngAddRecord(sn, h, 0), 0);
        AddRecord(sn, {{name, "Grace"}, {salary, "87000"}, {notes, "sharp"}});
    }

    // The members: an administrator, a clerk in group 1 (Salary and Photo
    // hidden, Notes read-only), a guest without password in group 2 (Notes
    // hidden) and a designer (flag 1) of the first fixed group.
    void MakeMembers()
    {
        // All of this is one group of requests, so it is stored in a single commit. The groups
        // come first because a member naming a slot without a group is refused, and their slots
        // are known only from the answers.
        ASSERT_EQ(Entry(Request(entryop::kBegin)), 0);
        staff = MakeGroup("Staff");
        visitors = MakeGroup("Visitors");
        ASSERT_EQ(SetState(staff, salary, entries::kHiddenAsGiven), 0);
        ASSERT_EQ(SetState(staff, photo, entries::kHidden), 0);
        ASSERT_EQ(SetState(staff, notes, entries::kReadOnly), 0);
        ASSERT_EQ(SetState(visitors, notes, entries::kHidden), 0);
        ASSERT_EQ(MakeMember("Admin", "Secret1", kEveryFlag, 0), 0);
        ASSERT_EQ(MakeMember("Clerk", "Ledger", "0001001", staff), 0);
        ASSERT_EQ(MakeMember("GUEST", "", "0000000", visitors), 0);
        ASSERT_EQ(MakeMember("Designer", "", "0100011", 0), 0);
        ASSERT_EQ(Entry(Request(entryop::kCommit)), 0);
        // The first session is closed, so tests start from a database that is open to nobody and
        // have to log in. Calls that go on using sn for entries must come before this.
        ASSERT_EQ(EngCloseDatabase(sn), 0);
    }

    // Takes the request by value, so the caller's block stays as it was and can be sent again with
    // one field changed. What the engine writes back is found in last until the next call. Session
    // 0 stands for sn.
    Status Entry(EntryRequest request, SessionNumber session = 0)
    {
        last = request;
        Status result = EngRequestEntry(session ? session : sn, &last);
        return result;
    }

    // Returns the slot the engine chose. In a database without groups the first call gives 1, so
    // MakeMembers gets 1 for Staff and 2 for Visitors.
    uint8_t MakeGroup(const std::string& group)
    {
        EntryRequest request = Request(entryop::kCreateGroup);
        group.copy(request.GroupName(), EntryRequest::kGroupNameSize - 1);
        EXPECT_EQ(Entry(request), 0);
        return last.Slot();
    }

    Status SetState(uint8_t group, FieldId field, uint8_t state, SessionNumber session = 0)
    {
        EntryRequest request = Request(entryop::kSetFieldState);
        request.SetSlot(group);
        request.SetArgument(static_cast<uint16_t>(field));
        request.SetValue(state);
        return Entry(request, session);
    }

    // Returns the status instead of checking it, so the same helper serves requests that are
    // expected to be refused.
    Status MakeMember(const std::string& member, std::string_view password, std::string_view flags, uint8_t group,
                      SessionNumber session = 0)
    {
        EntryRequest request = Request(entryop::kCreate, member);
        PutMember(request, password, flags, group);
        return Entry(request, session);
    }

    // A session whose login answers are given; the open's status in `result`.
    SessionNumber OpenAs(std::vector<LoginAnswer> answers, Status& result)
    {
        // Replaces the queue instead of adding to it, so answers an earlier login did not use
        // cannot leak into this one. The attempts start afresh too, while the hook and the other
        // counts stay.
        Script().answers.assign(answers.begin(), answers.end());
        Script().attempts.clear();
        SessionNumber session = OpenSession(PathOf("test.kdb").string());
        // Must come before the open, since the login prompts run inside it. The session is
        // returned even when the open fails, and the caller decides when to close it.
        AnswerLogins(session);
        result = OpenDatabase(session);
        return session;
    }

    // The session answers through the login script.
    void AnswerLogins(SessionNumber session)
    {
        // The block is read, changed and written back, so whatever it holds besides these five
        // callbacks is kept.
        EngineParamBlock block;
        EXPECT_EQ(EngGetSessionBlock(session, &block), 0);
        block.callbacks.getPassword = GivePassword;
        block.callbacks.getNewPassword = GiveNewPassword;
        block.callbacks.removePasswordPrompt = RemovePrompt;
        block.callbacks.changedRights = ChangedRights;
        block.callbacks.recalcSecurity = RecalcSecurity;
        EXPECT_EQ(EngSetSessionBlock(session, &block), 0);
    }

    // The status of an open with these login answers; the session is closed.
    Status OpenOnce(std::vector<LoginAnswer> answers)
    {
        // Starts at a value that no case expects, so a status that was never set cannot pass for
        // success. The same is done with the answers that start at 9 elsewhere.
        Status result = 9;
        EngCloseSession(OpenAs(std::move(answers), result));
        return result;
    }

    // Gives exactly one answer. If the engine refused it, the next prompt would find the queue
    // empty and cancel, and the check below would name the user.
    SessionNumber LogInAs(const std::string& user, const std::string& password)
    {
        Status result = 0;
        SessionNumber session = OpenAs({{user, password}}, result);
        EXPECT_EQ(result, 0) << user;
        return session;
    }

    // Sends the bytes as one chunk, so they must fit the chunk buffer, then a chunk of length 0
    // that ends the transfer. Only after that last call is storedSize read, as the reference under
    // which the value was stored.
    uint32_t WriteLongValue(SessionNumber session, const std::string& bytes)
    {
        TransferBlock block;
        block.totalSize = static_cast<uint32_t>(bytes.size());
        EXPECT_EQ(EngBeginWriteEntry(session, catalogkind::kLongValue, block), 0);
        block.chunkLength = static_cast<uint32_t>(bytes.size());
        std::memcpy(block.chunkBuffer, bytes.data(), bytes.size());
        EXPECT_EQ(EngWriteEntryChunk(session, block), 0);
        block.chunkLength = 0;
        EXPECT_EQ(EngWriteEntryChunk(session, block), 0);
        return block.storedSize;
    }

    // Takes the engine call as an argument because several questions about a field share this
    // signature: whether it is hidden, whether it may not be changed, and which groups hide it.
    uint8_t FieldAnswer(Status (*ask)(SessionNumber, FieldId, uint8_t&), SessionNumber session, FieldId field)
    {
        uint8_t answer = 9;
        EXPECT_EQ(ask(session, field, answer), 0);
        return answer;
    }

    SessionNumber sn = 0;
    FieldId name = 0, salary = 0, notes = 0, photo = 0;
    uint32_t photoRef = 0;
    uint8_t staff = 0, visitors = 0;
    EntryRequest last;
};

TEST_F(Users, RightsFollowEachMembersFlagsAndGroup)
{
    MakeMembers();
    // The last entry, 99, is no right that anyone holds: even Admin, with every flag set, is
    // refused it. The order matters, because the granted texts below have one character per
    // position.
    const uint16_t masks[] = {rightsmask::kMembers, rightsmask::kStructure, rightsmask::kMassDelete,
                              rightsmask::kDeleteRecord, rightsmask::kMassUpdate, rightsmask::kDesign,
                              rightsmask::kEditRecords, rightsmask::kTextTable, rightsmask::kDatabaseTexts,
                              rightsmask::kStructureMode, rightsmask::kProtectedFormDesign, rightsmask::kScripts,
                              99};
    struct Case {
        const char* user;
        const char* password;
        const char* granted;        // per mask above: 'y' or '-'
        const char* hidden;         // per field Name, Salary, Notes, Photo
        const char* restricted;     // per field: may not change it
        uint32_t restrictions;      // rights word B
    };
    // Rights can exceed the flags one for one. Designer has flags 1, 5 and 6 but is granted eight
    // masks; the five from kTextTable on come with flag 1 or 5, since Clerk, holding flags 3 and
    // 6, gets none of them. The restricted column covers hidden and read-only fields, so Clerk's
    // is "-yyy" although Notes is not hidden. The last number is 1 for the two members in a
    // numbered group.
    const Case cases[] = {
        {"Admin", "Secret1", "yyyyyyyyyyyy-", "----", "----", 0},
        {"Clerk", "Ledger", "---y--y------", "-y-y", "-yyy", 1},
        {"GUEST", "", "-------------", "--y-", "--y-", 1},
        {"Designer", "", "-y---yyyyyyy-", "----", "----", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        SessionNumber session = LogInAs(c.user, c.password);
        for (size_t i = 0; i < std::size(masks); ++i) {
            SCOPED_TRACE(masks[i]);
            EXPECT_EQ(EngHasItems(session, masks[i], 1), c.granted[i] == 'y' ? 0 : status::kNotPermitted);
        }
        const FieldId fields[] = {name, salary, notes, photo};
        for (size_t i = 0; i < std::size(fields); ++i) {
            SCOPED_TRACE(fields[i]);
            EXPECT_EQ(FieldAnswer(EngIsFieldHidden, session, fields[i]), c.hidden[i] == 'y');
            EXPECT_EQ(FieldAnswer(EngGetFieldRight, session, fields[i]), c.restricted[i] == 'y');
        }
        uint32_t word = 9;
        EXPECT_EQ(EngGetUserRights(session, 3, word), 0);
        EXPECT_EQ(word, c.restrictions);
        // Called with zeros, the question is answered like the structure right, hence the
        // comparison with position 1 of the granted text.
        EXPECT_EQ(EngHasItems(session, 0, 0), c.granted[1] == 'y' ? 0 : status::kNotPermitted);
        EXPECT_EQ(EngCloseSession(session), 0);
    }
    // The groups that hide a field, whoever asks.
    SessionNumber clerk = LogInAs("Clerk", "Ledger");
    // The answer has bit slot - 1 set for each group that hides the field: Salary gives 1 for
    // Staff in slot 1, Notes gives 2 for Visitors in slot 2. Staff has Notes as read-only, which
    // does not count as hiding.
    EXPECT_EQ(FieldAnswer(EngGetItemFlags, clerk, name), 0);
    EXPECT_EQ(FieldAnswer(EngGetItemFlags, clerk, salary), 1 << (staff - 1));
    EXPECT_EQ(FieldAnswer(EngGetItemFlags, clerk, notes), 1 << (visitors - 1));
}

TEST_F(Users, TheEngineRefusesWhatTheRightsDoNotAllow)
{
    MakeMembers();
    SessionNumber guest = LogInAs("GUEST", "");
    RecordHandle h = FetchFirst(guest);
    // Editing the record in memory is allowed, because no state restricts Name for the guest. The
    // refusal comes when the record is to be stored.
    ASSERT_EQ(EngPutFieldText(guest, h, name, "Ada B."), 0);
    EXPECT_EQ(EngUpdateRecord(guest, h, 0), status::kNotPermitted);
    EXPECT_EQ(EngDeleteRecord(guest, h, 0), status::kNotPermitted);
    RecordHandle fresh = NewRecord(guest, {{name, "Joan"}});
    EXPECT_EQ(EngAddRecord(guest, fresh, 0), status::kNotPermitted);
    FieldFormat text;
    text.type = fieldtype::kText;
    FieldId id = 0;
    EXPECT_EQ(EngCopyStructure(guest, "Extra", 0, text, id), status::kNotPermitted);
    EXPECT_EQ(EngSetStructureWord(guest, name), status::kNotPermitted);
    uint32_t attributes = 0;
    EXPECT_EQ(EngSetKeyedText(guest, "KEY", attributes), status::kNotPermitted);
    EXPECT_EQ(EngSetDatabaseTexts(guest, "a", "b"), status::kNotPermitted);
    EntryRequest begin = Request(entryop::kBegin);
    EXPECT_EQ(EngRequestEntry(guest, &begin), status::kNotPermitted);

    // A read-only open refuses every right as a read-only database.
    Script().answers = {{"Admin", "Secret1"}};
    // Admin holds every flag, so the refusal below comes from the read-only open alone, and its
    // status differs from the one for a missing right.
    SessionNumber reader = OpenSession(PathOf("test.kdb").string());
    AnswerLogins(reader);
    ASSERT_EQ(OpenDatabase(reader, 0), 0);
    EXPECT_EQ(EngHasItems(reader, rightsmask::kEditRecords, 1), status::kRightsRefused);
}

TEST_F(Users, AHiddenFieldIsAbsentFromEveryReadPath)
{
    // A saved retrieve spec and retrieve texts naming Salary, made by
    // someone who may see it.
    Buffer body(64), retrieve(64);
    uint16_t length = 0;
    RecordHandle spec = NewRecord(sn, {{salary, ">50000"}}, recordkind::kSpec);
    // The second way to name a field: the criterion stands on Name, but its text refers to Salary
    // by token. A check that looked only at the fields carrying criteria would miss it.
    RecordHandle byToken = NewRecord(sn, {{name, "=" + Token(salary)}}, recordkind::kSpec);
    Buffer tokenText(64);
    ASSERT_EQ(EngGetSpecText(sn, byToken, tokenText, speckind::kRetrieve, 1, length), 0);
    std::vector<uint8_t> namesSalary(tokenText.Data(), tokenText.Data() + length);
    ASSERT_EQ(EngSaveSpec(sn, spec, body, speckind::kRetrieve, 1, length), 0);
    // One byte more than the reported length is taken here, unlike the retrieve texts, which are
    // taken at exactly their length.
    std::vector<uint8_t> saved(body.Data(), body.Data() + 1 + length);
    ASSERT_EQ(EngGetSpecText(sn, spec, retrieve, speckind::kRetrieve, 1, length), 0);
    std::vector<uint8_t> retrieveText(retrieve.Data(), retrieve.Data() + length);
    uint8_t dependencies = 0;
    ASSERT_EQ(EngGetSpecDependencies(sn, spec, speckind::kRetrieve, dependencies), 0);
    // No group exists yet, so nothing hides Salary. The same criterion gives Staff's bit, 1 << 0,
    // once MakeMembers has run.
    EXPECT_EQ(dependencies, 0);
    MakeMembers();

    SessionNumber admin = LogInAs("Admin", "Secret1");
    RecordHandle mine = NewRecord(admin, {{salary, ">50000"}}, recordkind::kSpec);
    ASSERT_EQ(EngGetSpecDependencies(admin, mine, speckind::kRetrieve, dependencies), 0);
    EXPECT_EQ(dependencies, 1 << (staff - 1));

    SessionNumber clerk = LogInAs("Clerk", "Ledger");
    uint8_t unusable = 9;
    // The mask is compared with the asking user's group: Clerk is in the group whose bit is set,
    // while Admin is in no group and is not affected.
    ASSERT_EQ(EngCheckSpecDependencies(clerk, dependencies, unusable), 0);
    EXPECT_EQ(unusable, 1);
    ASSERT_EQ(EngCheckSpecDependencies(admin, dependencies, unusable), 0);
    EXPECT_EQ(unusable, 0);

    // Field texts, one by one and through a run of fetches.
    RecordHandle h = FetchFirst(clerk);
    EXPECT_EQ(Text(clerk, h, name), "Ada");
    // A hidden field reads as empty and not as an error, so a form showing it keeps working. The
    // raw text call reports an empty value instead.
    EXPECT_EQ(Text(clerk, h, salary), "");
    char raw[32];
    EXPECT_EQ(EngGetFieldRawText(clerk, h, salary, raw), status::kEmptyValue);
    EXPECT_EQ(Column(clerk, salary), (std::vector<std::string>{"", ""}));
    // Notes is read-only for Clerk, which restricts changes but not reading.
    EXPECT_EQ(Column(clerk, notes), (std::vector<std::string>{"kind", "sharp"}));

    // The raw block, the long value and its transfer.
    uint32_t size = 0;
    uint8_t* data = nullptr;
    ASSERT_EQ(EngLockRecordData(clerk, h, size, data), 0);
    std::string block(reinterpret_cast<const char*>(data), size);
    // The raw block bypasses the calls for single fields, so the value itself has to be missing
    // from its bytes. Finding "Ada" shows that the block does carry the visible fields.
    EXPECT_EQ(block.find("91000"), std::string::npos);
    EXPECT_NE(block.find("Ada"), std::string::npos);
    ASSERT_EQ(EngUnlockRecordData(clerk, h), 0);
    LongValueInfo info;
    ASSERT_EQ(EngGetLongValueInfo(clerk, h, photo, info), 0);
    EXPECT_EQ(info.storedRef, 0u);
    TransferBlock transfer;
    // Knowing the reference is not enough: the user is told that there is no such entry. Admin's
    // success with the same reference shows that the entry exists.
    EXPECT_EQ(EngBeginReadEntry(clerk, catalogkind::kLongValue, photoRef, transfer), status::kNoCatalogEntry);
    EXPECT_EQ(EngBeginReadEntry(admin, catalogkind::kLongValue, photoRef, transfer), 0);

    // Retrieves, sorts, entry checks and saved specs that name it.
    SetHandle set = 0;
    uint16_t position = 0;
    EXPECT_EQ(EngRunRetrieve(clerk, retrieveText, {}, set), status::kFieldRefused);
    EXPECT_EQ(EngRunRetrieve(clerk, namesSalary, {}, set), status::kFieldRefused);
    EXPECT_EQ(EngCheckRetrieveText(clerk, name, ("=" + Token(salary)).c_str(), position), status::kFieldRefused);
    // The field id goes into a single byte with a zero after it, so this sort text names Salary
    // correctly only while its id is below 256.
    const uint8_t bySalary[] = {uint8_t(salary), 0, 'A', 0, 0, 0};
    EXPECT_EQ(EngRunRetrieve(clerk, {}, bySalary, set), status::kFieldRefused);
    EXPECT_EQ(EngCheckRetrieveText(clerk, salary, ">1", position), status::kFieldRefused);
    // The counterpart to the refusals above: an entry that involves only visible fields is
    // accepted by the same user.
    EXPECT_EQ(EngCheckRetrieveText(clerk, name, ">A", position), 0);
    RecordHandle loaded = NewRecord(clerk, {}, recordkind::kSpec);
    uint16_t used = 0;
    uint8_t engineByte = 0;
    // The spec was saved before any group existed, so the check has to happen when it is loaded.
    // The last error then tells through its second detail that a hidden field was the cause.
    EXPECT_EQ(EngLoadSpec(clerk, loaded, saved, 1, used, speckind::kRetrieve, engineByte), status::kFatalSecurity);
    ErrorRecord error;
    ASSERT_EQ(EngGetLastError(clerk, &error), 0);
    EXPECT_EQ(error.detailB, status::kHiddenFieldDetail);
    EXPECT_EQ(EngPutFieldText(clerk, loaded, salary, ">1"), status::kFieldRefused);
}

TEST_F(Users, WritesLeaveFieldsTheUserMayNotChangeAlone)
{
    MakeMembers();
    SessionNumber clerk = LogInAs("Clerk", "Ledger");
    RecordHandle h = FetchFirst(clerk);
    EXPECT_EQ(EngPutFieldText(clerk, h, salary, "1"), status::kFieldRefused);
    ErrorRecord error;
    ASSERT_EQ(EngGetLastError(clerk, &error), 0);
    EXPECT_EQ(error.detailA, uint16_t(salary));
    EXPECT_EQ(EngPutFieldText(clerk, h, notes, "x"), status::kFieldRefused);
    LongValueInfo info;
    EXPECT_EQ(EngSetLongValueInfo(clerk, h, photo, info), status::kFieldRefused);
    ASSERT_EQ(EngPutFieldText(clerk, h, name, "Ada L."), 0);
    ASSERT_EQ(EngUpdateRecord(clerk, h, 0), 0);

    // A raw block written back and copied into a new record carries only
    // what the user may change.
    uint32_t size = 0;
    uint8_t* data = nullptr;
    ASSERT_EQ(EngLockRecordData(clerk, h, size, data), 0);
    std::vector<uint8_t> block(data, data + size);
    ASSERT_EQ(EngUnlockRecordData(clerk, h), 0);
    // The block was read by Clerk and lacks Salary. Were it stored as it stands, the update would
    // wipe a value the user cannot even see; the check by Admin below expects 91000 to be still
    // there.
    ASSERT_EQ(EngWriteRecordData(clerk, h, block.data(), size), 0);
    ASSERT_EQ(EngUpdateRecord(clerk, h, 0), 0);
    // A new record has no earlier values to keep, so the restricted fields stay empty. This
    // includes Notes, which is visible to Clerk and therefore in the block, but read-only.
    RecordHandle copy = NewRecord(clerk, {});
    ASSERT_EQ(EngWriteRecordData(clerk, copy, block.data(), size), 0);
    ASSERT_EQ(EngAddRecord(clerk, copy, 0), 0);

    SessionNumber admin = LogInAs("Admin", "Secret1");
    EXPECT_EQ(Column(admin, name), (std::vector<std::string>{"Ada L.", "Grace", "Ada L."}));
    EXPECT_EQ(Column(admin, salary), (std::vector<std::string>{"91000", "87000", ""}));
    EXPECT_EQ(Column(admin, notes), (std::vector<std::string>{"kind", "sharp", ""}));
    RecordHandle first = FetchFirst(admin);
    ASSERT_EQ(EngGetLongValueInfo(admin, first, photo, info), 0);
    // Clerk was shown reference 0 for this photo and still updated the record twice, so the
    // reference must have been preserved by the engine.
    EXPECT_EQ(info.storedRef, photoRef);
}

TEST_F(Users, LoginAcceptsTheRightPasswordOnly)
{
    MakeMembers();
    struct Case {
        const char* what;
        std::vector<LoginAnswer> answers;
        Status expected;
        std::vector<uint16_t> attempts;
    };
    // The attempt value is 0 for the first prompt and 1 for those after a refusal; it does not
    // count up. The second case ends after four prompts, so its fifth answer, which is right, is
    // never asked for. In the third the cancel outweighs a right password.
    const Case cases[] = {
        {"wrong, then right in other case", {{"Admin", "secret2"}, {"ADMIN", "SECRET1"}}, 0, {0, 1}},
        {"always wrong", {{"Admin", "x"}, {"Clerk", "Secret1"}, {"Nobody", ""}, {"Clerk", ""}, {"Admin", "Secret1"}},
         status::kCannotOpen, {0, 1, 1, 1}},
        {"cancelled", {{"Admin", "Secret1", 2}}, status::kCannotOpen, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script().promptsRemoved = 0;
        Status result = 9;
        SessionNumber session = OpenAs(c.answers, result);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(Script().attempts, c.attempts);
        // The prompt is taken down by a login that succeeds; a failed or cancelled one does not
        // call for it.
        EXPECT_EQ(Script().promptsRemoved, c.expected == 0 ? 1 : 0);
        uint16_t count = 0;
        // A failed login leaves the session without an open database, so even a simple question
        // about fields fails.
        EXPECT_EQ(EngCountFields(session, count), c.expected == 0 ? 0 : status::kFatal);
        EngCloseSession(session);
    }
}

TEST_F(Users, APasswordCountsItsFirstTenCharactersWhenItIsSetAndWhenItIsTyped)
{
    MakeMembers();
    // Set through the engine with all eleven bytes the member's data has.
    SessionNumber admin = LogInAs("Admin", "Secret1");
    EntryRequest request = Request(entryop::kCreate, "Long");
    PutMember(request, "", "0000001", 0);
    // Fills the whole field, leaving no terminator, so the engine must stop at the field's end by
    // itself. The eleventh letter must not count, as the cases below show: ten letters open the
    // database and nine do not.
    std::string("Abcdefghijk").copy(reinterpret_cast<char*>(request.Data()), entries::kPasswordBytes);
    ASSERT_EQ(Entry(request, admin), 0);
    // Changed at the login to a longer one.
    ASSERT_EQ(OpenOnce({{"Admin", "Secret1", 0, "Mnopqrstuvwxyz"}}), 0);
    const struct {
        const char* user;
        const char* typed;
        Status expected;
    } cases[] = {
        {"Long", "Abcdefghijk", 0},
        {"Long", "ABCDEFGHIJ", 0},
        {"Long", "abcdefghijXYZ", 0},
        {"Long", "abcdefghi", status::kCannotOpen},
        {"Admin", "Mnopqrstuvwxyz", 0},
        {"Admin", "MNOPQRSTUV", 0},
        {"Admin", "Mnopqrstu", status::kCannotOpen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenOnce({{c.user, c.typed}}), c.expected) << c.user << " " << c.typed;
}

// The clock of the login delays while a test moves it.
int64_t& Now()
{
    // Kept across tests and never set back. The tests work with differences in time, so the
    // starting value does not matter.
    static int64_t now = 1000000000;
    return now;
}

int64_t TestClock()
{
    return Now();
}

TEST_F(Users, AWrongPasswordDelaysTheNamesNextTryLongerEachTime)
{
    // The first failure is free. From the second on the delay is 1 second doubled per further
    // failure: 1 after two, 16 after six, 256 after ten. The eleventh would give 512 and is capped
    // at 300.
    const int64_t expected[] = {0, 0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300};
    for (int64_t failures = 0; failures < int64_t(std::size(expected)); ++failures)
        EXPECT_EQ(LoginDelays::DelayAfter(failures), expected[failures]) << failures;

    MakeMembers();
    cReplacement<LoginClock> clock(ReplaceLoginClock, TestClock);
    // Each wrong password in an open of its own once the delay has passed;
    // the right one a second before that is refused unchecked.
    for (int64_t failures = 1; failures <= 6; ++failures) {
        ASSERT_EQ(OpenOnce({{"Clerk", "wrong"}}), status::kCannotOpen) << failures;
        // A delay of 0 is skipped, because the right password would then be accepted and would
        // clear the count that the loop is building up.
        if (const int64_t delay = LoginDelays::DelayAfter(failures)) {
            Now() += delay - 1;
            // This early try must neither raise the count nor restart the wait. If it did, the
            // next wrong password would not be checked on time and the later delays would no
            // longer match. The status alone cannot tell a wrong answer from an early one, so the
            // clock has to.
            EXPECT_EQ(OpenOnce({{"Clerk", "Ledger"}}), status::kCannotOpen) << failures;
            Now() += 1;
        }
    }
    // From here on, each step first moves the clock on.
    const struct {
        const char* what;
        int64_t wait;
        std::vector<LoginAnswer> answers;
        Status expected;
    } steps[] = {
        {"an early try costs nothing: six wait 16 s still", -1, {{"Clerk", "Ledger"}}, status::kCannotOpen},
        {"other names do not wait", 1, {{"Admin", "Secret1"}}, 0},
        {"the seventh wrong one, then at once the right one", 0, {{"Clerk", "wrong"}, {"Clerk", "Ledger"}},
         status::kCannotOpen},
        {"the right one after 32 s clears the count", 32, {{"Clerk", "Ledger"}}, 0},
        {"two wrong ones from no count: 1 s", 0, {{"Clerk", "wrong"}, {"Clerk", "wrong"}, {"Clerk", "Ledger"}},
         status::kCannotOpen},
        {"and a second later the right one", 1, {{"Clerk", "Ledger"}}, 0},
    };
    for (const auto& step : steps) {
        Now() += step.wait;
        EXPECT_EQ(OpenOnce(step.answers), step.expected) << step.what;
    }
}

TEST_F(Users, LoginDelaysHoldAcrossProcessesAndCountOnlyMembers)
{
    MakeMembers();
    cReplacement<LoginClock> clock(ReplaceLoginClock, TestClock);
    // The child fails twice for Clerk at the current test time and reports through its exit
    // status. Two failures mean one second, so the parent's right password is refused at first and
    // accepted once the clock has moved by 1.
    test::ChildProcess child([&](test::ChildProcess&) {
        return OpenOnce({{"Clerk", "wrong"}, {"Clerk", "worse"}, {"Nobody", "x"}, {"Nobody", "y"}}) ==
                       status::kCannotOpen
                   ? 0
                   : 1;
    });
    ASSERT_EQ(child.Wait(), 0);
    EXPECT_EQ(OpenOnce({{"Clerk", "Ledger"}}), status::kCannotOpen);
    Now() += 1;
    EXPECT_EQ(OpenOnce({{"Clerk", "Ledger"}}), 0);

    // The file holds members' counts only, and is as private as the data file.
    EXPECT_EQ(OpenOnce({{"Nobody", "x"}, {"Clerk", "wrong"}}), status::kCannotOpen);
    const std::string delays = LoginDelaysPath(PathOf("test.kdb").string());
    // One line per member with the count and the time of the failure, separated by tabs. The right
    // password before cleared Clerk's two failures, so the count is 1 again, and Nobody, who is no
    // member, leaves no line.
    EXPECT_EQ(ReadFile(delays), "Clerk\t1\t" + std::to_string(Now()) + "\n");
    struct stat data {}, file {};
    ASSERT_EQ(::stat(PathOf("test.kdb").c_str(), &data), 0);
    ASSERT_EQ(::stat(delays.c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, data.st_mode & 0777);
}

TEST_F(Users, AChangedPasswordReplacesTheOldOneAndNoPasswordIsStoredInTheClear)
{
    MakeMembers();
    Status result = 9;
    SessionNumber changed = OpenAs({{"Clerk", "Ledger", 0, "Journal"}}, result);
    ASSERT_EQ(result, 0);
    EngCloseSession(changed);
    // The old password is refused at the first prompt and the new one, typed in lower case, is
    // accepted at the second, which the attempts 0 and 1 confirm.
    OpenAs({{"Clerk", "Ledger"}, {"Clerk", "journal"}}, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Script().attempts, (std::vector<uint16_t>{0, 1}));

    // A member read hands out no password, only the mark that one is kept.
    SessionNumber admin = LogInAs("Admin", "Secret1");
    ASSERT_EQ(Entry(Request(entryop::kRead, "clerk"), admin), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(last.Data()), entries::kPasswordBytes),
              std::string(entries::kPasswordBytes, '\0'));
    EXPECT_EQ(last.Data()[entries::kHiddenPassword], 1);
    ASSERT_EQ(Entry(Request(entryop::kRead, "guest"), admin), 0);
    EXPECT_EQ(last.Data()[entries::kHiddenPassword], 0);
    EngShutdown();

    for (const char* file : {"test.kdb", "test.kdx", "test.kdb-wal", "test.kdb-lock"}) {
        std::string bytes = ReadFile(PathOf(file));
        // Passwords are upper-cased before they are hashed, so the folded form could leak as well
        // as the typed one, and both are searched for.
        for (const char* secret : {"Secret1", "SECRET1", "Ledger", "LEDGER", "Journal", "JOURNAL"})
            EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " in " << file;
    }
}

TEST_F(Users, ADatabaseWithoutMembersAsksNoLoginAndTheGuestNeedsAMember)
{
    Status result = 9;
    // With no answers queued any prompt would cancel and fail the open, so success already shows
    // that none came.
    SessionNumber open = OpenAs({}, result);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Script().attempts.empty());
    EXPECT_EQ(EngHasItems(open, rightsmask::kMembers, 1), 0);
    EXPECT_EQ(Entry(Request(entryop::kRead, "GUEST"), open), status::kNoRecord);

    ASSERT_EQ(MakeMember("Admin", "Secret1", kEveryFlag, 0, open), 0);
    // Both sessions leave the database before the next open, which then has to log in against the
    // one member that was just stored.
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(EngCloseDatabase(open), 0);
    SessionNumber refused = OpenAs({{"GUEST", ""}}, result);
    EXPECT_EQ(result, status::kCannotOpen);
    EngCloseSession(refused);

    // Once an administrator makes the guest a member, it logs in without a
    // password. The program's guest test during the login: a read says only
    // whether the member exists.
    SessionNumber admin = LogInAs("Admin", "Secret1");
    ASSERT_EQ(MakeMember("GUEST", "", "0000001", 0, admin), 0);
    std::vector<std::pair<std::string, Status>> probes;
    std::vector<uint8_t> flagsSeen;
    Script().duringLogin = [&](SessionNumber session) {
        for (const char* who : {"GUEST", "Nobody"}) {
            EntryRequest probe = Request(entryop::kRead, who);
            probes.emplace_back(who, EngRequestEntry(session, &probe));
            // GUEST has flag 6 set, so a 0 here shows that the read before the login confirmed the
            // member but held back its bytes.
            flagsSeen.push_back(probe.Data()[entries::kPermissionFlags + 6]);
        }
    };
    SessionNumber guest = LogInAs("GUEST", "");
    EXPECT_EQ(probes, (std::vector<std::pair<std::string, Status>>{{"GUEST", 0}, {"Nobody", status::kNoRecord}}));
    EXPECT_EQ(flagsSeen, (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(EngHasItems(guest, rightsmask::kEditRecords, 1), 0);
    EXPECT_EQ(EngHasItems(guest, rightsmask::kDesign, 1), status::kNotPermitted);
}

// The login checks an answer against the members as they are when it is
// given, not as they were when the dialog opened.
TEST_F(Users, AMemberRemovedOrChangedWhileTheLoginAsksIsCheckedAsItIsNow)
{
    MakeMembers();
    SessionNumber admin = LogInAs("Admin", "Secret1");
    std::function<void()> change;
    Script().duringLogin = [&](SessionNumber) {
        // The hook runs at every prompt, including the one that cancels, while the change must
        // happen once. Taking the function out before calling it guarantees that.
        if (change)
            std::exchange(change, nullptr)();
    };
    change = [&] { EXPECT_EQ(Entry(Request(entryop::kDelete, "Clerk"), admin), 0); };
    EXPECT_EQ(OpenOnce({{"Clerk", "Ledger"}}), status::kCannotOpen);

    change = [&] {
        // Designer had no password until now. The empty answer was right when the prompt came up,
        // but is compared with the rewritten member and refused.
        EntryRequest request = Request(entryop::kRewrite, "Designer");
        PutMember(request, "Fresh", "0100011", 0);
        EXPECT_EQ(Entry(request, admin), 0);
    };
    EXPECT_EQ(OpenOnce({{"Designer", ""}}), status::kCannotOpen);
    EXPECT_EQ(OpenOnce({{"Designer", "Fresh"}}), 0);
}

TEST_F(Users, EntryRequestsChangeAGroupThatIsStoredOnCommitAndDroppedOnEnd)
{
    auto Names = [&](SessionNumber session) {
        Buffer list(8);
        uint16_t members = 0, groups = 0;
        EXPECT_EQ(EngListEntryNames(session, list, members, groups), 0);
        std::vector<std::string> names;
        // The list is a run of zero-terminated names that ends with an empty one, so the walk
        // stops at the first empty string. The number found is checked against the count the
        // engine returned.
        for (const char* at = reinterpret_cast<const char*>(list.Data()); *at; at += std::strlen(at) + 1)
            names.emplace_back(at);
        EXPECT_EQ(names.size(), members);
        return std::make_pair(names, groups);
    };
    ASSERT_EQ(Entry(Request(entryop::kBegin)), 0);
    ASSERT_EQ(MakeMember("Admin", "Secret1", kEveryFlag, 0), 0);
    uint8_t sales = MakeGroup("Sales");
    EXPECT_EQ(sales, 1);
    ASSERT_EQ(MakeMember("Seller", "Deal", "0000001", sales), 0);
    EXPECT_EQ(MakeMember("SELLER", "x", "0000001", sales), status::kNameDuplicate);
    EXPECT_EQ(MakeMember("", "x", "0000001", 0), status::kNameInvalid);
    // No group has been created in slot 7, so a member cannot be put there.
    EXPECT_EQ(MakeMember("Lost", "x", "0000001", 7), status::kNoRecord);
    EntryRequest taken = Request(entryop::kCreateGroup);
    std::strcpy(taken.GroupName(), "SALES");
    EXPECT_EQ(Entry(taken), status::kNameDuplicate);
    ASSERT_EQ(SetState(sales, salary, entries::kHiddenAsGiven), 0);
    EXPECT_EQ(SetState(sales, salary, 5), status::kFieldRefused);
    EntryRequest state = Request(entryop::kFieldState);
    state.SetSlot(sales);
    state.SetArgument(static_cast<uint16_t>(salary));
    ASSERT_EQ(Entry(state), 0);
    // The state is set as kHiddenAsGiven but read back as kHidden: the two are accepted as the
    // same setting and one form is kept.
    EXPECT_EQ(last.Value(), entries::kHidden);
    // The session that opened the group sees its uncommitted changes in the list, and after kEnd
    // below sees none of them.
    EXPECT_EQ(Names(sn), std::make_pair(std::vector<std::string>{"Admin", "Seller"}, uint16_t(1)));
    ASSERT_EQ(Entry(Request(entryop::kEnd)), 0);
    EXPECT_EQ(Names(sn), std::make_pair(std::vector<std::string>{}, uint16_t(0)));

    ASSERT_EQ(Entry(Request(entryop::kBegin)), 0);
    ASSERT_EQ(MakeMember("Admin", "Secret1", kEveryFlag, 0), 0);
    sales = MakeGroup("Sales");
    ASSERT_EQ(SetState(sales, salary, entries::kHidden), 0);
    ASSERT_EQ(MakeMember("Seller", "Deal", "0000001", sales), 0);
    // Sales holds slot 1, so these seven fill slots 2 to 8 and the next request finds no free one.
    for (int i = 2; i <= entries::kGroups; ++i)
        MakeGroup("G" + std::to_string(i));
    EntryRequest ninth = Request(entryop::kCreateGroup);
    std::strcpy(ninth.GroupName(), "Ninth");
    EXPECT_EQ(Entry(ninth), status::kCatalogFull);
    // A copy made from the member read last keeps its password.
    ASSERT_EQ(Entry(Request(entryop::kRead, "Seller")), 0);
    EntryRequest copy = Request(entryop::kCreate, "Seller Two");
    std::copy(last.Data(), last.Data() + entries::kDataSize, copy.Data());
    ASSERT_EQ(Entry(copy), 0);
    EntryRequest rename = Request(entryop::kRename, "Vendor");
    // The first name is the new one and the second the old one. The password and group move along,
    // as Vendor's login with "Deal" and the hidden Salary show further down.
    std::strcpy(rename.SecondName(), "Seller");
    ASSERT_EQ(Entry(rename), 0);
    EntryRequest removeGroup = Request(entryop::kDeleteGroup);
    removeGroup.SetSlot(2);
    ASSERT_EQ(Entry(removeGroup), 0);
    EntryRequest slot = Request(entryop::kGroupName);
    slot.SetSlot(2);
    ASSERT_EQ(Entry(slot), 0);
    // An empty name marks a free slot. The later groups do not move up to fill it, which matters
    // because members refer to their group by slot number.
    EXPECT_STREQ(last.GroupName(), "");
    slot.SetSlot(sales);
    ASSERT_EQ(Entry(slot), 0);
    EXPECT_STREQ(last.GroupName(), "Sales");
    ASSERT_EQ(Entry(Request(entryop::kCommit)), 0);
    ASSERT_EQ(EngCloseDatabase(sn), 0);

    SessionNumber vendor = LogInAs("Vendor", "Deal");
    EXPECT_EQ(FieldAnswer(EngIsFieldHidden, vendor, salary), 1);
    SessionNumber second = LogInAs("Seller Two", "Deal");
    EXPECT_EQ(FieldAnswer(EngIsFieldHidden, second, salary), 1);
    // Another member's bytes are not for a member without the members right.
    ASSERT_EQ(Entry(Request(entryop::kRead, "Admin"), vendor), 0);
    // Admin has every flag, so a zero here means that the bytes were withheld although the read
    // succeeded. Vendor's own entry, read next, comes with its flags.
    EXPECT_EQ(last.Data()[entries::kMembersFlag], 0);
    ASSERT_EQ(Entry(Request(entryop::kRead, "Vendor"), vendor), 0);
    EXPECT_EQ(last.Data()[entries::kPermissionFlags + 6], 1);
    Buffer list(8);
    uint16_t members = 0, groups = 0;
    EXPECT_EQ(EngListEntryNames(vendor, list, members, groups), status::kNotPermitted);
}

TEST_F(Users, AnotherSessionsCommitChangesRightsAtTheNextActivityBoundary)
{
    MakeMembers();
    SessionNumber clerk = LogInAs("Clerk", "Ledger");
    SessionNumber admin = LogInAs("Admin", "Secret1");
    EXPECT_EQ(Column(clerk, name), (std::vector<std::string>{"Ada", "Grace"}));
    // Set before the commit, because the commit is what asks the program for the recheck. The
    // answer is what leaves the recheck waiting for the open further down.
    Script().recalcAnswer = 2;
    ASSERT_EQ(SetState(staff, name, entries::kHidden, admin), 0);
    // The list is not cleared after MakeMembers, so it covers the calls since SetUp and not just
    // those of the last commit.
    EXPECT_EQ(Script().recalcMasks, (std::vector<uint16_t>{kSecurityDependent, kSecurityDependent}));

    // The change is stored, but Clerk's session keeps its old rights until its boundary, so rights
    // do not shift in the middle of an activity.
    EXPECT_EQ(FieldAnswer(EngIsFieldHidden, clerk, name), 0);
    EXPECT_EQ(Script().rightsChanged, 0);
    ASSERT_EQ(EngActivityBoundary(clerk), 0);
    EXPECT_EQ(Script().rightsChanged, 1);
    EXPECT_EQ(FieldAnswer(EngIsFieldHidden, clerk, name), 1);
    EXPECT_EQ(Column(clerk, name), (std::vector<std::string>{"", ""}));
    ASSERT_EQ(EngActivityBoundary(clerk), 0);
    // A boundary with no new commit by another session re-reads nothing and does not call the
    // program again.
    EXPECT_EQ(Script().rightsChanged, 1);

    // The recheck the program could not do waits for the next open, which
    // asks for it in byte B until the open completes.
    SessionNumber next = OpenSession(PathOf("test.kdb").string());
    AnswerLogins(next);
    // The first open reports the waiting recheck and its completion ends the wait, so the second
    // reports 0. Each open asks for a login of its own, which is why the answer is queued again
    // inside the loop.
    for (uint8_t expected : {uint8_t(kSecurityDependent), uint8_t(0)}) {
        Script().answers = {{"Admin", "Secret1"}};
        uint16_t kind = 9;
        uint8_t a = 9, b = 9;
        ASSERT_EQ(EngOpenDatabase(next, 1, kind, a, b), 0);
        EXPECT_EQ(b, expected);
        EXPECT_EQ(EngCompleteOpen(next), 0);
    }
    RecordHandle recheck = 0;
    ASSERT_EQ(EngReadSystemRecord(next, recordkind::kRecheckRecord, recheck), 0);
    uint32_t size = 0;
    uint8_t* data = nullptr;
    ASSERT_EQ(EngLockRecordData(next, recheck, size, data), 0);
    EXPECT_EQ(data[27 + 4 * speckind::kRetrieve], 1);
}

TEST_F(Users, AMemberWhoIsRemovedLosesEveryRight)
{
    MakeMembers();
    SessionNumber clerk = LogInAs("Clerk", "Ledger");
    SessionNumber admin = LogInAs("Admin", "Secret1");
    ASSERT_EQ(Entry(Request(entryop::kDelete, "Clerk"), admin), 0);
    ASSERT_EQ(EngActivityBoundary(clerk), 0);
    EXPECT_EQ(EngHasItems(clerk, rightsmask::kEditRecords, 1), status::kNotPermitted);
    // Clerk could read Name before, and no group hides it now. A removed member's session hides
    // all fields, while its records can still be walked.
    EXPECT_EQ(Column(clerk, name), (std::vector<std::string>{"", ""}));
}

// A data file of the first schema version is refused to a reader, and opens
// for a writer, which brings it up to date with the tables of members and
// groups; readers then open it too.
TEST_F(Users, AnOlderDataFileIsUpgradedOnOpen)
{
    // Closed first, because the file is then changed directly through SQLite, behind the engine's
    // back.
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(PathOf("test.kdb").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, kBackToFirstSchema, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    SessionNumber reader = OpenSession(PathOf("test.kdb").string());
    // Bringing the file up to date means writing to it, which a read-only open cannot do.
    EXPECT_EQ(OpenDatabase(reader, 0), status::kIncompatible);

    Status result = 9;
    SessionNumber writer = OpenAs({}, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(Column(writer, name), (std::vector<std::string>{"Ada", "Grace"}));
    // Creating a member uses the tables that the upgrade added, which says more than the version
    // number checked below.
    ASSERT_EQ(MakeMember("Admin", "Secret1", kEveryFlag, 0, writer), 0);
    ASSERT_EQ(EngCloseDatabase(writer), 0);
    ASSERT_EQ(sqlite3_open(PathOf("test.kdb").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* version = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(version, 0), kSchemaVersion);
    // The statement must be finalized before the close, because sqlite3_close refuses to close a
    // connection that still has one.
    sqlite3_finalize(version);
    sqlite3_close(db);
    SessionNumber admin = LogInAs("Admin", "Secret1");
    uint8_t hidden = 9;
    EXPECT_EQ(EngIsFieldHidden(admin, salary, hidden), 0);
}

TEST_F(Users, MembersAreNeverLeftWithoutOneWhoMayManageThem)
{
    MakeMembers();
    SessionNumber admin = LogInAs("Admin", "Secret1");
    struct Case {
        const char* what;
        std::vector<std::string> deleted;
        Status commit;
    };
    // The designer holds the structure flag, which makes an administrator
    // of the first fixed group, but not the members flag.
    const Case cases[] = {
        {"the one who manages the members goes", {"Admin"}, status::kNoAdministrator},
        {"another member goes", {"Clerk"}, status::kOk},
        {"every member goes: the login ends on purpose", {"Admin", "GUEST", "Designer"}, status::kOk},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Entry(Request(entryop::kBegin), admin), 0) << c.what;
        for (const std::string& name : c.deleted)
            ASSERT_EQ(Entry(Request(entryop::kDelete, name), admin), 0) << c.what;
        EXPECT_EQ(Entry(Request(entryop::kCommit), admin), c.commit) << c.what;
        if (c.commit) {
            // The refused group has to be dropped explicitly before another can begin. Reading
            // Admin afterwards shows that its deletion went with the group.
            ASSERT_EQ(Entry(Request(entryop::kEnd), admin), 0);
            EXPECT_EQ(Entry(Request(entryop::kRead, "Admin"), admin), 0) << "nothing of the refused group is kept";
        }
    }
}

TEST_F(Users, TheProtectionTextIsVerifiedExactlyAndKeptWhenOnlyTheOptionsChange)
{
    const uint32_t protectedWord = 0x80000001u;
    ASSERT_EQ(EngSetKeyedText(sn, "Moon", protectedWord), 0);
    const uint32_t optionsOnly = 0x80000004u;
    // A null text changes the options and keeps the text, which the checks with "Moon" confirm. An
    // empty text, used further down, is different: it removes the text.
    ASSERT_EQ(EngSetKeyedText(sn, nullptr, optionsOnly), 0);
    uint32_t attributes = 0;
    // Starts with a character in it, so the empty result shows that the engine wrote the answer
    // and did not leave the buffer as it was.
    std::array<char, 34> text{'x'};
    ASSERT_EQ(EngGetKeyedText(sn, text, attributes), 0);
    EXPECT_EQ(attributes, optionsOnly);
    EXPECT_STREQ(text.data(), "") << "the text never comes back";
    // Unlike a login password, this text is compared with its case, so "moon" fails. A shortened
    // text and an empty one fail too while a text is set.
    for (auto [typed, matches] : {std::pair{"Moon", 1}, {"moon", 0}, {"Moo", 0}, {"", 0}}) {
        uint8_t answer = 9;
        ASSERT_EQ(EngVerifyKeyedText(sn, typed, answer), 0);
        EXPECT_EQ(answer, matches) << typed;
    }
    ASSERT_EQ(EngSetKeyedText(sn, "", 0), 0);
    uint8_t answer = 0;
    ASSERT_EQ(EngVerifyKeyedText(sn, "", answer), 0);
    EXPECT_EQ(answer, 1) << "without a text only the empty text matches";
}

}  // namespace
}  // namespace eng::test
