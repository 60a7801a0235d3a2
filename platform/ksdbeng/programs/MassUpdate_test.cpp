#include "platform/ksdbeng/formula/ProgramTesting.h"
#include "platform/ksdbeng/programs/MassUpdateTesting.h"

#include <sqlite3.h>

namespace eng::test {
namespace {

constexpr uint16_t kUpdateCheck = 2;

class MassUpdates : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        sn = CreateProgramDatabase();
        Fields(sn);
        const char* rows[][4] = {{"Ada", "1000", "", "3/5/1994"},
                                 {"Grace", "2000", "50", "1/2/2001"},
                                 {"", "", "", ""},
                                 {"Linus", "1500.55", "5", ""}};
        for (const auto& row : rows)
            AddRecord(sn, {{name, row[0]}, {salary, row[1]}, {bonus, row[2]}, {hired, row[3]}});
    }

    void Fields(SessionNumber session)
    {
        name = AddField(session, "Name");
        salary = AddField(session, "Salary", fieldtype::kMoney);
        bonus = AddField(session, "Bonus", fieldtype::kMoney);
        hired = AddField(session, "Hired", fieldtype::kDate);
        total = AddField(session, "Total", fieldtype::kMoney);
        tags = AddField(session, "Tags", fieldtype::kKeyword);
        photo = AddField(session, "Photo", fieldtype::kPicture);
    }

    struct Checked {
        uint16_t code;
        FieldId field;
        uint16_t number;
    };
    Checked Check(SessionNumber session, const std::vector<std::pair<FieldId, std::string>>& programs)
    {
        RecordHandle spec = NewRecord(session, programs, recordkind::kSpec);
        Checked checked{0xFFFF, -1, 0xFFFF};
        EXPECT_EQ(EngCheckWholeSpec(session, spec, kUpdateCheck, 0, checked.code, checked.field, checked.number), 0);
        EngFreeRecord(session, spec);
        return checked;
    }

    // Applies the programs to every record; answers the status.
    Status Apply(SessionNumber session, const std::vector<std::pair<FieldId, std::string>>& programs,
                 uint32_t& count, uint16_t option1 = 0, uint16_t option2 = 0, uint16_t option3 = 0)
    {
        EXPECT_EQ(Check(session, programs).code, 0);
        SetHandle set = 0;
        EXPECT_EQ(EngNewFullResultSet(session, set), 0);
        Status result = EngApplyMassUpdate(session, set, option1, option3, option2, counts_);
        count = counts_.written;
        EngFreeResultSet(session, set);
        return result;
    }

    // A new database holding the records of the fixture's, held alone by its
    // session when `exclusive`.
    SessionNumber CaseDatabase(bool exclusive)
    {
        std::filesystem::remove(PathOf("case.kdb"));
        std::filesystem::remove(PathOf("case.kdx"));
        SessionNumber session = CreateProgramDatabase("case.kdb");
        Fields(session);
        SetHandle all = 0;
        EXPECT_EQ(EngNewFullResultSet(sn, all), 0);
        RecordHandle h = 0;
        while (EngFetchNext(sn, all, h) == 0) {
            AddRecord(session, {{name, Raw(sn, h, name)}, {salary, Raw(sn, h, salary)},
                                {bonus, Raw(sn, h, bonus)}, {hired, Raw(sn, h, hired)}});
            EngFreeRecord(sn, h);
        }
        EngFreeResultSet(sn, all);
        if (exclusive) {
            EXPECT_EQ(EngLockExclusive(session), 0);
        }
        return session;
    }

    std::vector<std::string> Values(SessionNumber session, FieldId field)
    {
        SetHandle set = 0;
        EXPECT_EQ(EngNewFullResultSet(session, set), 0);
        std::vector<std::string> values;
        RecordHandle h = 0;
        while (EngFetchNext(session, set, h) == 0) {
            values.push_back(Raw(session, h, field));
            EngFreeRecord(session, h);
        }
        EngFreeResultSet(session, set);
        return values;
    }

public:
    UpdateCounts counts_;
    SessionNumber sn = 0;
    FieldId name = 0, salary = 0, bonus = 0, hired = 0, total = 0, tags = 0, photo = 0;
};

using Texts = std::vector<std::string>;

TEST_F(MassUpdates, ProgramsSeeTheRecordAsItWasAndGiveTheSameResultInSqlOrRecordByRecord)
{
    const struct {
        std::vector<std::pair<FieldId MassUpdates::*, std::string>> programs;
        FieldId MassUpdates::*field;
        Texts values;
        FieldId MassUpdates::*other;
        Texts others;
    } cases[] = {
        {{{&MassUpdates::salary, "Salary * 1.1"}},
         &MassUpdates::salary, {"1100.00", "2200.00", "", "1650.61"}, nullptr, {}},
        {{{&MassUpdates::salary, "Salary * 1.1"}, {&MassUpdates::bonus, "Salary * 0.1"}},
         &MassUpdates::salary, {"1100.00", "2200.00", "", "1650.61"},
         &MassUpdates::bonus, {"100.00", "200.00", "", "150.06"}},
        {{{&MassUpdates::total, "Salary + Bonus"}},
         &MassUpdates::total, {"1000.00", "2050.00", "", "1505.55"}, nullptr, {}},
        {{{&MassUpdates::hired, "Hired + 365"}},
         &MassUpdates::hired, {"1995/03/05", "2002/01/02", "", ""}, nullptr, {}},
        {{{&MassUpdates::name, "@LEFT(Name, 2) + \"!\""}},
         &MassUpdates::name, {"Ad!", "Gr!", "", "Li!"}, nullptr, {}},
        {{{&MassUpdates::bonus, "IF Salary > 1200 THEN Salary * 0.01"}},
         &MassUpdates::bonus, {"", "20.00", "", "15.01"}, nullptr, {}},
        {{{&MassUpdates::bonus, "IF Bonus > 10 THEN CLEAR ELSE 1"}},
         &MassUpdates::bonus, {"1.00", "", "1.00", "1.00"}, nullptr, {}},
        {{{&MassUpdates::bonus, "Bonus = Salary / 100; Salary = Bonus"}},
         &MassUpdates::salary, {"", "50.00", "", "5.00"},
         &MassUpdates::bonus, {"10.00", "20.00", "", "15.01"}},
        {{{&MassUpdates::tags, "Name + \"; staff\""}},
         &MassUpdates::tags, {"Ada; staff", "Grace; staff", "", "Linus; staff"}, nullptr, {}},
    };
    // Held alone, in one statement; shared, in runs of records; and record
    // by record with the record cursor.
    enum class Way { kExclusive, kShared, kCursor };
    for (Way way : {Way::kExclusive, Way::kShared, Way::kCursor}) {
        const bool exclusive = way == Way::kExclusive;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.programs.front().second + (exclusive              ? " in SQL"
                                                      : way == Way::kShared ? " shared"
                                                                            : " record by record"));
            SessionNumber session = CaseDatabase(exclusive);
            std::vector<std::pair<FieldId, std::string>> programs;
            for (const auto& [field, text] : c.programs)
                programs.emplace_back(this->*field, text);
            uint32_t count = 0;
            if (way == Way::kCursor) {
                EXPECT_EQ(Check(session, programs).code, 0);
                uint32_t noValue = 0;
                EXPECT_EQ(updates::ApplyRecordByRecord(session, count, noValue), 0);
            } else {
                EXPECT_EQ(Apply(session, programs, count), 0);
            }
            EXPECT_EQ(count, 4u);
            EXPECT_EQ(Values(session, this->*c.field), c.values);
            if (c.other) {
                EXPECT_EQ(Values(session, this->*c.other), c.others);
            }
            EngCloseSession(session);
            sessions_.pop_back();
        }
    }
}

// A record on which a program gives no value its field can store is left
// whole, on every way of running, and counted apart from those written.
TEST_F(MassUpdates, ARecordAProgramGivesNoValueIsLeftAsItWasAndCounted)
{
    const struct {
        std::vector<std::pair<FieldId MassUpdates::*, std::string>> programs;
        Texts salaries, bonuses;
        uint32_t written, noValue;
    } cases[] = {
        // The record with no salary reads only empty fields: its value is
        // empty, no error.
        {{{&MassUpdates::salary, "Salary / 0"}},
         {"1000.00", "2000.00", "", "1500.55"}, {"", "50.00", "", "5.00"}, 1, 3},
        {{{&MassUpdates::salary, "@MOD(Salary, 0)"}},
         {"1000.00", "2000.00", "", "1500.55"}, {"", "50.00", "", "5.00"}, 1, 3},
        {{{&MassUpdates::salary, "(Salary + 1) / (Bonus - 50)"}},
         {"-20.02", "2000.00", "", "-33.37"}, {"", "50.00", "", "5.00"}, 3, 1},
        // No write of a record is made when one of its programs gives none.
        {{{&MassUpdates::salary, "Salary * 2"}, {&MassUpdates::bonus, "Bonus / 0"}},
         {"2000.00", "2000.00", "", "1500.55"}, {"", "50.00", "", "5.00"}, 2, 2},
        {{{&MassUpdates::hired, "Name"}},
         {"1000.00", "2000.00", "", "1500.55"}, {"", "50.00", "", "5.00"}, 1, 3},
        // A later value of the same field is the one that counts.
        {{{&MassUpdates::bonus, "Bonus = Salary / 0; Bonus = 7"}},
         {"1000.00", "2000.00", "", "1500.55"}, {"7.00", "7.00", "7.00", "7.00"}, 4, 0},
    };
    enum class Way { kExclusive, kShared, kCursor };
    for (Way way : {Way::kExclusive, Way::kShared, Way::kCursor}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.programs.back().second + " way " + std::to_string(int(way)));
            SessionNumber session = CaseDatabase(way == Way::kExclusive);
            std::vector<std::pair<FieldId, std::string>> programs;
            for (const auto& [field, text] : c.programs)
                programs.emplace_back(this->*field, text);
            const Status expected = c.noValue ? status::kNoValue : 0;
            uint32_t written = 0, noValue = 0;
            if (way == Way::kCursor) {
                EXPECT_EQ(Check(session, programs).code, 0);
                EXPECT_EQ(updates::ApplyRecordByRecord(session, written, noValue), expected);
            } else {
                EXPECT_EQ(Apply(session, programs, written), expected);
                noValue = counts_.noValue;
                ErrorRecord error;
                error.status = expected;
                ASSERT_EQ(EngGetLastError(session, &error), 0);
                EXPECT_EQ(error.detailA, expected ? c.noValue : 0);
            }
            EXPECT_EQ(written, c.written);
            EXPECT_EQ(noValue, c.noValue);
            EXPECT_EQ(Values(session, salary), c.salaries);
            EXPECT_EQ(Values(session, bonus), c.bonuses);
            EngCloseSession(session);
            sessions_.pop_back();
        }
    }
}

TEST_F(MassUpdates, TheWholeSpecCheckRefusesWhatAnUpdateMayNotDo)
{
    std::string statements;
    for (int i = 0; i < 201; ++i)
        statements += "1;";
    const struct {
        std::vector<std::pair<FieldId MassUpdates::*, std::string>> programs;
        uint16_t code;
        FieldId MassUpdates::*field;
        uint16_t number;
    } cases[] = {
        {{{&MassUpdates::salary, "Salary * 1.1"}}, 0, nullptr, 0},
        {{{&MassUpdates::salary, " "}}, 10, nullptr, 0},
        {{}, 10, nullptr, 0},
        {{{&MassUpdates::photo, "1"}}, 2, &MassUpdates::photo, 0},
        {{{&MassUpdates::salary, "Photo = 1"}}, 2, &MassUpdates::photo, 0},
        {{{&MassUpdates::salary, "CNEXT"}}, 5, &MassUpdates::salary, 0},
        {{{&MassUpdates::salary, "IF Salary > 1 THEN @MSG(\"big\")"}}, 5, &MassUpdates::salary, 0},
        {{{&MassUpdates::salary, "[No Such] * 2"}}, 7, &MassUpdates::salary, 1},
        {{{&MassUpdates::salary, "Salary *"}}, 2, &MassUpdates::salary, 9},
        {{{&MassUpdates::salary, std::string(40000, ' ') + "1"}}, 3, &MassUpdates::salary, 32767},
        {{{&MassUpdates::salary, statements}}, 3, &MassUpdates::salary, 200},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<FieldId, std::string>> programs;
        for (const auto& [field, text] : c.programs)
            programs.emplace_back(this->*field, text);
        Checked checked = Check(sn, programs);
        std::string what = c.programs.empty() ? "none" : c.programs.front().second.substr(0, 30);
        EXPECT_EQ(checked.code, c.code) << what;
        EXPECT_EQ(checked.field, c.field ? this->*c.field : 0) << what;
        EXPECT_EQ(checked.number, c.number) << what;
    }
}

TEST_F(MassUpdates, AProgramCannotWriteAFieldTheUserMayNotChange)
{
    std::string path = PathOf("test.kdb").string();
    SessionNumber clerk = ReopenAsClerk(sn, path, {{bonus, entries::kReadOnly}, {hired, entries::kHidden}});
    EXPECT_EQ(Check(clerk, {{bonus, "1"}}).code, 1);
    Checked other = Check(clerk, {{salary, "Bonus = 5; Salary * 2"}});
    EXPECT_EQ(other.code, 1);
    EXPECT_EQ(other.field, bonus);
    Checked hidden = Check(clerk, {{salary, "Hired - Hired"}});
    EXPECT_EQ(hidden.code, 7);
    RecordHandle spec = NewRecord(clerk, {}, recordkind::kSpec);
    EXPECT_EQ(EngPutFieldText(clerk, spec, hired, "1"), status::kFieldRefused);
    // The right goes after the check: every record is refused and counted.
    ASSERT_EQ(Check(clerk, {{salary, "Salary * 2"}}).code, 0);
    SessionNumber admin = OpenSession(path);
    UseProgramCallbacks(admin);
    Calls().loginUser = "Admin";
    Calls().loginPassword = "Secret1";
    Open(admin);
    EntryRequest request;
    request.SetOperation(entryop::kSetFieldState);
    request.SetSlot(1);
    request.SetArgument(static_cast<uint16_t>(salary));
    request.SetValue(entries::kReadOnly);
    ASSERT_EQ(EngRequestEntry(admin, &request), 0);
    ASSERT_EQ(EngActivityBoundary(clerk), 0);
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(clerk, set), 0);
    UpdateCounts counts{9, 9, 9};
    EXPECT_EQ(EngApplyMassUpdate(clerk, set, 0, 0, 0, counts), status::kNotPermitted);
    EXPECT_EQ(counts.written, 0u);
    EXPECT_EQ(counts.refused, 4u);
    ErrorRecord error;
    error.status = status::kNotPermitted;
    ASSERT_EQ(EngGetLastError(clerk, &error), 0);
    EXPECT_EQ(error.detailA, 4);
    EXPECT_EQ(Values(admin, salary), (Texts{"1000.00", "2000.00", "", "1500.55"}));
    // Nor may the record cursor's step.
    RecordHandle h = 0;
    ASSERT_EQ(EngFetchAt(clerk, set, 0, h), 0);
    EXPECT_EQ(EngFormProgramStepF(clerk, h, 0), status::kNotPermitted);
    EXPECT_EQ(Raw(clerk, h, salary), "1000.00");
    EXPECT_EQ(EngFormProgramStepF(clerk, 0, 1), 0);
}

TEST_F(MassUpdates, ARecordLockedByAnotherUserIsLeftAndCounted)
{
    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    SetHandle theirs = 0;
    ASSERT_EQ(EngNewFullResultSet(other, theirs), 0);
    RecordHandle held = 0;
    ASSERT_EQ(EngFetchAt(other, theirs, 1, held), 0);
    uint8_t changed = 0;
    ASSERT_EQ(EngLockRecord(other, held, changed), 0);
    uint32_t count = 0;
    EXPECT_EQ(Apply(sn, {{salary, "Salary + 1"}}, count), status::kNotPermitted);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(Values(sn, salary), (Texts{"1001.00", "2000.00", "", "1501.55"}));
}

TEST_F(MassUpdates, TheOptionsRunTheRecordPrograms)
{
    Written written = WriteTable(sn, {{total, "Salary + Bonus"}, {name, "<#4 Name = \"entered\""},
                                      {tags, "<#5 Tags = \"left\""}}, 4, 5);
    ASSERT_EQ(written.result, 0);
    uint32_t count = 0;
    ASSERT_EQ(Apply(sn, {{bonus, "10"}}, count, 0, 1, 0), 0);
    EXPECT_EQ(Values(sn, total), (Texts{"1010.00", "2010.00", "10.00", "1510.55"}));
    EXPECT_EQ(Values(sn, name), (Texts{"Ada", "Grace", "", "Linus"}));
    ASSERT_EQ(Apply(sn, {{bonus, "20"}}, count, 1, 0, 1), 0);
    EXPECT_EQ(Values(sn, name), (Texts{"entered", "entered", "entered", "entered"}));
    EXPECT_EQ(Values(sn, tags), (Texts{"left", "left", "left", "left"}));
    // Without the record step's option the calculated field still follows.
    EXPECT_EQ(Values(sn, total), (Texts{"1020.00", "2020.00", "20.00", "1520.55"}));
}

// With the field formulas run, a record whose formula gives no value for its
// field keeps every value it had, the update's own write too.
TEST_F(MassUpdates, ARecordItsFieldFormulaGivesNoValueIsNotWritten)
{
    ASSERT_EQ(WriteTable(sn, {{total, "Salary / Bonus"}}, 0, 0).result, 0);
    uint32_t count = 0;
    EXPECT_EQ(Apply(sn, {{salary, "Salary + 1"}}, count, 0, 1, 0), status::kNoValue);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(counts_.noValue, 1u);
    EXPECT_EQ(Values(sn, salary), (Texts{"1000.00", "2001.00", "", "1501.55"}));
    EXPECT_EQ(Values(sn, total), (Texts{"", "40.02", "", "300.31"}));
}

TEST_F(MassUpdates, TheValueChecksOfTheThirdOptionRefuseARecord)
{
    uint16_t position = 9;
    ASSERT_EQ(EngSetFieldPropertyA(sn, salary, "!>=1000", position), 0);
    ASSERT_EQ(position, 0);
    RecordHandle validations = 0;
    ASSERT_EQ(EngReadOptionRecordB(sn, validations), 0);
    ASSERT_EQ(EngPutFieldText(sn, validations, salary, "!>=1000"), 0);
    ASSERT_EQ(EngWriteOptionRecordB(sn, validations), 0);
    uint32_t count = 0;
    EXPECT_EQ(Apply(sn, {{salary, "Salary - 600"}}, count, 0, 0, 1), status::kNotPermitted);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(Values(sn, salary), (Texts{"1000.00", "1400.00", "", "1500.55"}));
}

// Record by record or all at once, a calculated field follows the values
// updated, with no option asking for the record step.
TEST_F(MassUpdates, TheRecordCursorAppliesTheSpecRecordByRecord)
{
    ASSERT_EQ(WriteTable(sn, {{total, "Salary + 1"}}).result, 0);
    RecordHandle spec = NewRecord(sn, {{salary, "Salary * 2"}}, recordkind::kSpec);
    Buffer text(64);
    uint16_t length = 0;
    ASSERT_EQ(EngGetSpecText(sn, spec, text, speckind::kUpdate, 1, length), 0);
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    RecordHandle h = 0;
    ASSERT_EQ(EngFetchNext(sn, set, h), 0);
    uint8_t changed = 0;
    ASSERT_EQ(EngLockRecord(sn, h, changed), 0);
    ASSERT_EQ(EngFormProgramStepF(sn, h, 0), 0);
    EXPECT_EQ(Raw(sn, h, salary), "2000.00");
    EXPECT_EQ(Raw(sn, h, total), "2001.00");
    ASSERT_EQ(EngUpdateRecord(sn, h, 0), 0);
    // The rest at once, from the record after it.
    ASSERT_EQ(EngFetchNext(sn, set, h), 0);
    UpdateCounts counts;
    ASSERT_EQ(EngApplyMassUpdate(sn, set, 0, 0, 0, counts), 0);
    EXPECT_EQ(counts.written, 3u);
    EXPECT_EQ(EngFormProgramStepF(sn, 0, 1), 0);
    EXPECT_EQ(Values(sn, salary), (Texts{"2000.00", "4000.00", "", "3001.10"}));
    EXPECT_EQ(Values(sn, total), (Texts{"2001.00", "4001.00", "", "3002.10"}));
}

// The record cursor's writes are held as bulk work: its own session sees
// them at once, other sessions when the run ends.
TEST_F(MassUpdates, TheWritesARecordCursorHoldsReachOtherSessionsWhenItsRunEnds)
{
    RecordHandle spec = NewRecord(sn, {{salary, "Salary * 2"}}, recordkind::kSpec);
    Buffer text(64);
    uint16_t length = 0;
    ASSERT_EQ(EngGetSpecText(sn, spec, text, speckind::kUpdate, 1, length), 0);
    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    for (RecordHandle h = 0; EngFetchNext(sn, set, h) == 0; EngFreeRecord(sn, h)) {
        ASSERT_EQ(EngFormProgramStepF(sn, h, 0), 0);
        ASSERT_EQ(EngUpdateRecord(sn, h, 1), 0);
    }
    const Texts doubled{"2000.00", "4000.00", "", "3001.10"};
    EXPECT_EQ(Values(sn, salary), doubled);
    EXPECT_EQ(Values(other, salary), (Texts{"1000.00", "2000.00", "", "1500.55"}));
    ASSERT_EQ(EngFormProgramStepF(sn, 0, 1), 0);
    EXPECT_EQ(Values(other, salary), doubled);
}

TEST_F(MassUpdates, AFailingProgramOrTheUsersStopEndsTheUpdate)
{
    uint32_t count = 0;
    // Record by record, then at once in SQL: the same failure, no record changed.
    for (bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "in SQL" : "record by record");
        if (exclusive) {
            ASSERT_EQ(EngLockExclusive(sn), 0);
        }
        Calls().told.clear();
        EXPECT_EQ(Apply(sn, {{name, "@TEXT(40000, Name)"}}, count), 0x7120);
        ASSERT_EQ(Calls().told.size(), 1u);
        EXPECT_EQ(Calls().told[0], (std::pair<std::string, uint16_t>{"Not enough memory for string operations.", 1}));
        EXPECT_EQ(Values(sn, name), (Texts{"Ada", "Grace", "", "Linus"}));
    }
    ASSERT_EQ(EngUnlockExclusive(sn), 0);
    AbortAnswers() = {2};
    EXPECT_EQ(Apply(sn, {{name, "\"x\""}}, count), status::kCancelled);
    EXPECT_EQ(Values(sn, name), (Texts{"Ada", "Grace", "", "Linus"}));
    std::vector<std::string> names = CallbackNames(sn);
    EXPECT_NE(std::find(names.begin(), names.end(), "percentMassUpdate"), names.end());
}

// Shared, the update goes in runs of records, each one whole: a Stop
// between them leaves every record updated or not, the count says how many,
// and other sessions see exactly those.
TEST_F(MassUpdates, AStopPartWayLeavesEveryRecordUpdatedOrNotAndCountsThem)
{
    constexpr int kRecords = 10000;
    for (int i = 0; i < kRecords; ++i) {
        RecordHandle h = 0;
        ASSERT_EQ(EngNewRecord(sn, h, recordkind::kData), 0);
        ASSERT_EQ(EngPutFieldText(sn, h, salary, "100"), 0);
        ASSERT_EQ(EngAddRecord(sn, h, 1), 0);
        EngFreeRecord(sn, h);
    }
    ASSERT_EQ(EngFinishWrites(sn), 0);
    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    const Texts before = Values(sn, salary);
    AbortAnswers() = {0, 0, 2};
    uint32_t count = 0;
    EXPECT_EQ(Apply(sn, {{salary, "7"}}, count), status::kCancelled);
    EXPECT_GT(count, 0u);
    EXPECT_LT(count, uint32_t(kRecords));
    for (SessionNumber session : {sn, other}) {
        const Texts after = Values(session, salary);
        ASSERT_EQ(after.size(), before.size());
        uint32_t changed = 0;
        for (size_t i = 0; i < after.size(); ++i)
            changed += after[i] != before[i];
        EXPECT_EQ(changed, count);
    }
}

// One set of rules whether the session holds the database alone (the update
// is one SQL statement) or not (record by record): a value assigned to a
// field is stored as its text typed into the field would be, numbers keep
// every digit they have and show as many as the field's format asks, and
// every operation is checked as it runs.
TEST_F(MassUpdates, HeldAloneOrSharedAnUpdateLeavesEveryRecordTheSame)
{
    enum { kAmount, kPrice, kHired, kStart, kActive, kNote, kFixed };
    updates::Twins twins(dir_.path().string(), {{"Amount", fieldtype::kNumber},
                                                {"Price", fieldtype::kMoney},
                                                {"Hired", fieldtype::kDate},
                                                {"Start", fieldtype::kTime},
                                                {"Active", fieldtype::kYesNo},
                                                {"Note", fieldtype::kText},
                                                {"Fixed", fieldtype::kNumber, 2}});
    ASSERT_TRUE(twins.Ready());
    const std::vector<std::vector<std::string>> records = {
        {"7919", "2", "3/5/1994", "9:30", "yes", "abc", "7919"},
        {"", "", "", "", "", "", ""},
        {"-0.5", "1500.55", "12/31/9999", "23:59:59", "no", "5", "-0.5"},
        {"123456789012345", "0.0001", "1/1/1", "0:00", "", "1", "0.125"},
    };
    std::string deep = std::string(40, '(') + "Price";
    for (int i = 0; i < 40; ++i)
        deep += " * 2)";
    const struct {
        std::vector<std::pair<size_t, std::string>> programs;
        size_t field;
        Texts raw;           // of the field, record by record; none: only the two runs compared
        Texts shown;
        bool oneStatement;   // held alone, the update is one SQL statement
    } cases[] = {
        // Numbers keep every digit and show as typed ones do: 15 significant digits, the field's decimals.
        {{{kAmount, "Amount * 1.1"}}, kAmount,
         {"8710.900000000001", "", "-0.55", "135802467913579.52"},
         {"8,710.9", "", "-0.55", "135,802,467,913,580"}, true},
        {{{kFixed, "Fixed * 1.1"}}, kFixed,
         {"8710.900000000001", "", "-0.55", "0.1375"}, {"8,710.90", "", "-0.55", "0.14"}, true},
        // Money computed beyond 15 digits; beyond 10^14 units it is an error: the record is left as
        // it was, and the update goes record by record.
        {{{kPrice, "Price * 40000196935577"}}, kPrice, {"80000393871154.00", "", "1500.55", "4000019693.56"},
         {"$80,000,393,871,154.00", "", "$1,500.55", "$4,000,019,693.56"}, false},
        {{{kNote, "Price * 40000196935577"}}, kNote,
         {"80000393871154.00", "", "5", "4000019693.56"}, {}, false},
        {{{kAmount, "Price * 40000196935577"}}, kAmount, {"80000393871154", "", "-0.5", "4000019693.5577"}, {},
         false},
        {{{kAmount, "Price / 3 + Amount"}}, kAmount, {}, {}, false},
        {{{kPrice, "Amount / Price - Price * 2"}}, kPrice, {}, {}, false},
        {{{kAmount, "-Price * 100000000000 * 100000 / 1000000"}}, kAmount, {"7919", "", "-0.5", "-1000000"}, {},
         false},
        {{{kAmount, "Amount / 0"}}, kAmount, {"7919", "", "-0.5", "123456789012345"}, {}, false},
        {{{kAmount, "Amount * 2"}}, kAmount, {"15838", "", "-1", "246913578024690"}, {}, true},
        // Whether a value is money depends on which money fields are empty.
        {{{kPrice, "Price / Price / Price / Price / Price / Price / Price"}}, kPrice,
         {"0.03", "", "0.00", "0.00"}, {}, false},
        // Deeper than SQLite reads, the arithmetic is computed in C++.
        {{{kPrice, deep}}, kPrice, {"2199023255552.00", "", "1500.55", "109951162.78"}, {}, false},
        // Numbers into dates, times and yes/no are read as typed texts are; one that is no value of
        // the type leaves the record.
        {{{kHired, "5"}}, kHired, {"1994/03/05", "", "9999/12/31", "2001/01/01"}, {}, false},
        {{{kStart, "1"}}, kStart, {"01:00:00", "01:00:00", "01:00:00", "01:00:00"}, {}, true},
        {{{kStart, ".1"}}, kStart, {"09:30:00", "", "23:59:59", "00:00:00"}, {}, false},
        {{{kActive, "65"}}, kActive, {"Y", "", "N", ""}, {}, false},
        {{{kActive, "1"}}, kActive, {"Y", "Y", "Y", "Y"}, {}, true},
        {{{kActive, "Price"}}, kActive, {"Y", "", "N", ""}, {}, false},
        {{{kStart, "Amount"}}, kStart, {"09:30:00", "", "23:59:59", "00:00:00"}, {}, false},
        // Dates and times compute in days and minutes.
        {{{kHired, "Hired + 365"}}, kHired, {"1995/03/05", "", "9999/12/31", "2002/01/01"}, {}, false},
        {{{kStart, "Start + 1"}}, kStart, {"09:31:00", "", "00:00:59", "00:01:00"}, {}, true},
        {{{kActive, "Amount > 100"}}, kActive, {"Y", "", "N", "Y"}, {}, true},
        // A field a program gives no value keeps the one it has.
        {{{kAmount, "IF Active THEN Amount * 2"}}, kAmount, {"15838", "", "-0.5", "123456789012345"}, {}, true},
        {{{kNote, "Note + Amount"}}, kNote, {"abc7919", "", "5-0.5", "1123456789012345"}, {}, true},
        // Record by record, a failing program leaves the records before it changed; so it does held alone.
        {{{kNote, "@TEXT(Amount * 4, \"x\")"}}, kNote, {std::string(31676, 'x'), "", "5", "1"}, {}, false},
        {{{kAmount, "Price"}, {kPrice, "Amount"}}, kPrice, {"7919.00", "", "-0.50", "0.00"}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programs.front().second);
        ASSERT_EQ(twins.Fill(records), 0);
        auto [held, shared] = twins.Run(c.programs);
        EXPECT_EQ(held, shared);
        EXPECT_EQ(!twins.HeldWalked(), c.oneStatement);
        ASSERT_EQ(held.raw.size(), records.size());
        Texts raw, shown;
        for (size_t i = 0; i < records.size(); ++i) {
            raw.push_back(held.raw[i][c.field]);
            shown.push_back(held.shown[i][c.field]);
        }
        if (!c.raw.empty()) {
            EXPECT_EQ(raw, c.raw);
        }
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
        }
    }
}

// A value an older database kept as a text its field's type cannot read is
// read as a typed text is; SQL does not compute with it.
TEST_F(MassUpdates, AnOlderDatabasesTextInANumberFieldIsReadAsTyped)
{
    updates::Twins twins(dir_.path().string(), {{"Amount", fieldtype::kNumber}, {"Price", fieldtype::kMoney}});
    ASSERT_TRUE(twins.Ready());
    ASSERT_EQ(twins.Fill({{"1", "2"}, {"3", "4"}}), 0);
    ASSERT_EQ(twins.Close(), 0);
    for (size_t which : {updates::Twins::kHeld, updates::Twins::kShared}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(twins.PathOf(which).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "UPDATE records SET f1 = '1,234', f2 = '12abc' WHERE f1 = 1", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_EQ(twins.Open(), 0);
    auto [held, shared] = twins.Run({{0, "Amount * 2"}});
    EXPECT_EQ(held, shared);
    EXPECT_FALSE(twins.HeldWalked());
    EXPECT_EQ(held.raw, (std::vector<Texts>{{"2468", "12abc"}, {"6", "4.00"}}));
    // A text no typing reads as money gives no value: that record is left whole.
    std::tie(held, shared) = twins.Run({{0, "Amount * 2"}, {1, "Price * 2"}});
    EXPECT_EQ(held, shared);
    EXPECT_EQ(held.noValue, 1u);
    EXPECT_EQ(held.raw, (std::vector<Texts>{{"2468", "12abc"}, {"12", "8.00"}}));
}

}  // namespace
}  // namespace eng::test
