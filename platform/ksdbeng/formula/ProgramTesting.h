// Test support for the tests of formulas, form programs, lookups, derived
// fields and mass updates: a recorder of the form-program and report
// callbacks with the answers they give, the database most of them use, and
// a restricted user.
#pragma once

#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace eng::test {

// Plain functions stand in for a session's callbacks and share one static record: those that take
// append what the engine passed, those that give answer from values a test placed there
// beforehand. The fixture clears that record before each test and installs the functions in a
// session's block. A test therefore sets its answers after SetUp, lets the engine run, and then
// inspects the record. The fixture's helpers also write programs, read fields back and reopen a
// database under a second login.
struct Aggregate {
    int16_t target, sourceDerived, sourceField, groupDerived, groupField;
    uint16_t code, threshold;
};

// What the callbacks received, and what they answer.
struct ProgramCalls {
    std::vector<std::pair<FieldId, std::string>> assigned;
    std::vector<std::string> messages;
    std::vector<std::pair<std::string, FieldId>> help;
    std::vector<std::pair<std::string, uint16_t>> told;
    std::string dittoAnswer;
    uint16_t adding = 0;
    uint16_t updating = 0;
    std::string layoutName;
    // Empty means that every field is on the form, because GiveOnForm says no only for fields
    // listed here.
    std::set<FieldId> offTheForm;
    std::map<int16_t, int16_t> columns;  // "#n" -> the field standing for it
    std::vector<std::pair<int16_t, int16_t>> columnCalls;
    std::vector<Aggregate> aggregates;
    // GiveAggregate returns this as its result, while aggregateValue goes out through the pointer.
    uint16_t aggregateType = fieldtype::kNumber;
    double aggregateValue = 0;
    FieldId preReportField = 0;
    std::vector<std::string> preReported;
    // While loginUser is empty, GiveLogin supplies no login at all.
    std::string loginUser, loginPassword;
};

// The callbacks receive no pointer to a test's own data, so they reach it through this one object.
// It lives for the whole run, and what one test leaves stays until SetUp replaces it.
inline ProgramCalls& Calls()
{
    static ProgramCalls calls;
    return calls;
}

inline uint16_t TakeAssignment(SessionNumber, uint16_t field, uint16_t length, uint16_t, void* text)
{
    // The text is cut by the length passed, not at a zero byte, so it needs no terminator and
    // embedded zeros are kept.
    Calls().assigned.emplace_back(static_cast<FieldId>(field), std::string(static_cast<const char*>(text), length));
    return 0;
}
inline uint16_t TakeMessage(SessionNumber, const char* text) { Calls().messages.emplace_back(text); return 0; }
inline uint16_t TakeHelp(SessionNumber, const char* text, int16_t field)
{
    Calls().help.emplace_back(text, field);
    return 0;
}
inline uint16_t TakeTold(SessionNumber, const char* text, uint16_t flag)
{
    Calls().told.emplace_back(text, flag);
    return 0;
}
inline uint16_t GiveDitto(SessionNumber, int16_t, char* buffer, void*)
{
    // The terminator is written but not counted: the answer "abc" fills four bytes and returns 3.
    // No buffer size is passed, so a test must keep the answer short enough for the caller's
    // buffer.
    std::strcpy(buffer, Calls().dittoAnswer.c_str());
    return static_cast<uint16_t>(Calls().dittoAnswer.size());
}
inline uint16_t GiveAdding(SessionNumber) { return Calls().adding; }
inline uint16_t GiveUpdating(SessionNumber) { return Calls().updating; }
// Writes the name without a terminator, as the report view does.
inline uint16_t GiveLayout(SessionNumber, char* buffer)
{
    std::memcpy(buffer, Calls().layoutName.data(), Calls().layoutName.size());
    return 0;
}
inline uint16_t GiveOnForm(SessionNumber, int16_t field, uint16_t* answer)
{
    *answer = Calls().offTheForm.count(field) ? 0 : 1;
    return 0;
}
inline int16_t GiveColumn(SessionNumber, int16_t column, int16_t referring)
{
    // The call is recorded before the search, so columns without a mapping show up too. With
    // columns holding {2, 7}, column 2 answers 7 and column 3 answers 0.
    Calls().columnCalls.emplace_back(column, referring);
    auto found = Calls().columns.find(column);
    return found == Calls().columns.end() ? 0 : found->second;
}
inline uint16_t GiveAggregate(SessionNumber, int16_t target, uint16_t code, int16_t sourceDerived, int16_t sourceField,
                              int16_t groupDerived, int16_t groupField, uint16_t threshold, double* value)
{
    // The braces fill Aggregate by position, and its order differs from the parameters': code
    // arrives second but is stored sixth. The five int16_t values could be swapped without an
    // error from the compiler.
    Calls().aggregates.push_back({target, sourceDerived, sourceField, groupDerived, groupField, code, threshold});
    *value = Calls().aggregateValue;
    return Calls().aggregateType;
}
inline uint16_t TakePreReport(SessionNumber sn, uint16_t)
{
    // The zero fill makes the recorded text an empty string if the engine writes nothing, since
    // its status is not looked at. The text is read during the callback, through the same session.
    std::vector<char> text(256, 0);
    EngGetReportRecordText(sn, 0, std::span<char>(text.data(), text.size()), Calls().preReportField);
    Calls().preReported.emplace_back(text.data());
    return 0;
}
inline uint16_t GiveLogin(SessionNumber, char* user, char* password, uint16_t attempt, uint16_t* change)
{
    *change = 0;
    // The login is offered only on attempt 0. If the engine asks again, the answer is 2 and the
    // name and password buffers stay untouched, so a refused login is not repeated.
    if (attempt > 0 || Calls().loginUser.empty())
        return 2;
    std::strcpy(user, Calls().loginUser.c_str());
    std::strcpy(password, Calls().loginPassword.c_str());
    return 0;
}

class ProgramTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Assigning a fresh object restores the defaults as well as emptying the lists, so
        // aggregateType is kNumber again.
        Calls() = ProgramCalls{};
    }

    // The block is read, changed and written back, so its other settings keep their values. A
    // failed ASSERT leaves only this helper; the caller carries on.
    void UseProgramCallbacks(SessionNumber session)
    {
        EngineParamBlock block;
        ASSERT_EQ(EngGetSessionBlock(session, &block), 0);
        SessionCallbacks& c = block.callbacks;
        c.progAssign = TakeAssignment;
        c.atMessage = TakeMessage;
        c.atHelp = TakeHelp;
        c.xLookupErrMsg = TakeTold;
        c.ditto = GiveDitto;
        c.inAdd = GiveAdding;
        c.inUpdate = GiveUpdating;
        c.atLayout = GiveLayout;
        c.isFieldInLayout = GiveOnForm;
        c.rplrf = GiveColumn;
        c.aggrCell = GiveAggregate;
        c.preReport = TakePreReport;
        c.getPassword = GiveLogin;
        ASSERT_EQ(EngSetSessionBlock(session, &block), 0);
    }

    SessionNumber CreateProgramDatabase(const std::string& name = "test.kdb")
    {
        SessionNumber session = CreateDatabase(name);
        UseProgramCallbacks(session);
        return session;
    }

    // A refused program is reported here and not as a test failure: WriteTable expects status 0
    // from the call itself and hands these values to the test to judge.
    struct Written {
        uint16_t result = 0;
        FieldId field = 0;
        uint16_t number = 0;
    };
    // Checks and, when it passes, stores the structure's programs.
    Written WriteTable(SessionNumber session, const std::vector<std::pair<FieldId, std::string>>& programs,
                       uint16_t first = 0, uint16_t second = 0)
    {
        RecordHandle table = NewRecord(session, programs, 24);
        Written written;
        RecordHandle stored = 0;
        EXPECT_EQ(EngWriteFieldTable(session, table, 0, written.result, written.field, written.number, first, second,
                                     stored),
                  0);
        // EXPECT above does not return early, so the record is freed even when the write fails.
        EngFreeRecord(session, table);
        return written;
    }

    // The raw text of a field; empty for an empty value.
    std::string Raw(SessionNumber session, RecordHandle h, FieldId fid)
    {
        char text[512] = {};
        Status status = EngGetFieldRawText(session, h, fid, text);
        // Any other status fails the test, yet an empty string is still returned.
        EXPECT_TRUE(status == 0 || status == status::kEmptyValue);
        return status ? std::string() : std::string(text);
    }

    // Opens the session's database and ends any security recheck it asks for.
    void Open(SessionNumber session)
    {
        uint16_t kind = 0;
        uint8_t a = 0, b = 0;
        ASSERT_EQ(EngOpenDatabase(session, 1, kind, a, b), 0);
        if (b) {
            ASSERT_EQ(EngCompleteOpen(session), 0);
        }
    }

    // Makes a group with the field states given and the member "Clerk"
    // (password "Ledger", permission flags as given) in it, beside an
    // administrator; then the session logs in again as the clerk.
    SessionNumber ReopenAsClerk(SessionNumber session, const std::string& path,
                                const std::vector<std::pair<FieldId, uint8_t>>& states,
                                const std::string& flags = "0000101")
    {
        // Each step starts from a fresh request, so nothing carries over from the one before. The
        // request is returned after the call so that the caller can read what the engine put in
        // it, as with the group's slot.
        auto entry = [&](uint16_t operation, auto&& fill) {
            EntryRequest request;
            request.SetOperation(operation);
            fill(request);
            EXPECT_EQ(EngRequestEntry(session, &request), 0);
            return request;
        };
        entry(entryop::kBegin, [](EntryRequest&) {});
        // The group comes first because both the field states and the clerk need its slot.
        uint8_t group = entry(entryop::kCreateGroup, [](EntryRequest& r) {
            std::string("Staff").copy(r.GroupName(), EntryRequest::kGroupNameSize - 1);
        }).Slot();
        for (const auto& fieldState : states)
            entry(entryop::kSetFieldState, [&](EntryRequest& r) {
                r.SetSlot(group);
                r.SetArgument(static_cast<uint16_t>(fieldState.first));
                r.SetValue(fieldState.second);
            });
        auto member = [&](const std::string& name, const std::string& password, const std::string& bits, uint8_t slot) {
            entry(entryop::kCreate, [&](EntryRequest& r) {
                name.copy(r.Name(), EntryRequest::kNameSize - 1);
                password.copy(reinterpret_cast<char*>(r.Data()), entries::kPasswordBytes - 1);
                // Each character sets one flag byte: "0000101" sets flags 4 and 6, counted from 0,
                // and clears the other five.
                for (size_t flag = 0; flag < bits.size(); ++flag)
                    r.Data()[entries::kPermissionFlags + flag] = bits[flag] == '1';
                r.Data()[entries::kGroupByte] = slot;
            });
        };
        member("Admin", "Secret1", "1111111", 0);
        member("Clerk", "Ledger", flags, group);
        entry(entryop::kCommit, [](EntryRequest&) {});
        EXPECT_EQ(EngCloseDatabase(session), 0);
        // The login must be in place before Open, since GiveLogin reads it when asked, and it must
        // match the clerk created above.
        Calls().loginUser = "Clerk";
        Calls().loginPassword = "Ledger";
        SessionNumber clerk = OpenSession(path);
        // The callbacks were installed in the old session's block, so the new session needs them
        // before it opens the database.
        UseProgramCallbacks(clerk);
        Open(clerk);
        return clerk;
    }
};

}  // namespace eng::test
