// What the report run relies on of the engine's report services, over the
// sample database: the report state and its pre-report records, derived
// columns defined, resolved through the report's callbacks and computed
// anew after a rewind, formulas checked and tried, and the break levels,
// texts and values of a sorted set's records.
#include "reports/ReportCallbacks.h"
#include "reports/ReportEngineContext.h"

#include "engine/EngineRecord.h"
#include "engine/EngineSpec.h"
#include "engine/ReportHandler.h"
#include "engine/ReportSortSpec.h"
#include "engine/ResultSet.h"
#include "platform/ksdbeng/Engine.h"
#include "reports/ReportSampleTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Notes the callbacks and answers them as a report would.
class Answers : public cReportHandler {
public:
    // Only column 30 is known and stands for the salary field. Every other column gets 0, which is
    // how "#99 * 2" becomes a formula that reads well but cannot be used.
    int16_t OnRplrf(int16_t column, int16_t field) override
    {
        lookups.push_back({column, field});
        return column == 30 ? salary : 0;
    }
    uint16_t OnPreReport(cEngineRecord&) override
    {
        ++preReported;
        return 0;
    }
    uint16_t OnAggrCell(eng::SessionNumber, int16_t, uint16_t code, int16_t, int16_t sourceField, int16_t, int16_t,
                        uint16_t, double* value) override
    {
        aggregates.push_back({code, sourceField});
        *value = total;
        // With total still 0 the answer is 64 in place of the number type. The rewind test depends
        // on this: it first sees an empty aggregate, then sets total to 1234 and sees the figure.
        return total > 0 ? eng::fieldtype::kNumber : 64;
    }

    eng::FieldId salary = 0;
    double total = 0;
    int32_t preReported = 0;
    std::vector<std::pair<int16_t, int16_t>> lookups;
    std::vector<std::pair<uint16_t, int16_t>> aggregates;
};

// Holds the specs and the set that ByState makes as members, so that the set's handle stays good
// while a test passes it to the engine calls together with sn.
class ReportEngineContract : public reporttest::SampleSessionTest {
protected:
    void SetUp() override
    {
        SampleSessionTest::SetUp();
        sn = session->GetSessionNumber();
        answers.salary = salary;
    }
    void TearDown() override
    {
        // The set goes before the two specs it was made from, and all three go before the base
        // fixture ends its own part.
        set.reset();
        sort.reset();
        retrieve.reset();
        SampleSessionTest::TearDown();
    }

    // Every record, by state.
    cResultSet& ByState()
    {
        retrieve = std::make_unique<cRetrieveSpec>(session.get());
        sort = std::make_unique<cReportSortSpec>(session.get());
        sort->SetEntry(state, 1, 1, 0);
        set = session->NewResultSet(*retrieve, sort.get());
        return *set;
    }
    std::string Text(eng::RecordHandle h, eng::FieldId field)
    {
        // The buffer starts zeroed, so data() is an empty string when the engine has no text to
        // give.
        std::array<char, 256> text{};
        EXPECT_EQ(eng::EngGetFieldText(sn, h, field, text), 0);
        return text.data();
    }

    eng::SessionNumber sn = 0;
    Answers answers;
    std::unique_ptr<cRetrieveSpec> retrieve;
    std::unique_ptr<cReportSortSpec> sort;
    std::unique_ptr<cResultSet> set;
};

TEST_F(ReportEngineContract, InReportStateARetrieveHandsEveryRecordToTheReportFirst)
{
    // Made before the context and so destroyed after it: the answers are still in place when the
    // context closes the derived definitions.
    const cReportHandlerScope scope(*session, answers);
    {
        const cReportEngineContext context(sn);
        cResultSet& records = ByState();
        uint32_t count = 0;
        ASSERT_EQ(eng::EngCountRecords(sn, records.GetHandle(), count), 0);
        EXPECT_GT(count, 10u);
        // The records were handed over while ByState built the set. One call for each selected
        // record means that none was skipped or offered twice.
        EXPECT_EQ(answers.preReported, int32_t(count));
    }
    // Out of report state nothing is handed over.
    answers.preReported = 0;
    // The handler scope is still open here and only the context has ended, so the count of 0 shows
    // that the report state, not the handler, makes the engine call.
    ByState();
    EXPECT_EQ(answers.preReported, 0);
}

TEST_F(ReportEngineContract, DerivedColumnsResolveThroughTheReportAndComputeAnewAfterARewind)
{
    const cReportHandlerScope scope(*session, answers);
    const cReportEngineContext context(sn);
    eng::FieldId monthly = 0, share = 0;
    ASSERT_EQ(eng::EngDefineDerived(sn, "#30 / 12", 40, monthly), 0);
    ASSERT_EQ(eng::EngDefineDerived(sn, "@TOTAL(Salary)", 50, share), 0);
    // Derived fields get negative ids in the order of their definition, so the first is -1 and the
    // second -2, clear of the database's own fields.
    EXPECT_EQ(monthly, -1);
    EXPECT_EQ(share, -2);
    ASSERT_EQ(eng::EngResolveDerived(sn), 0);
    // The lookup carries both the column asked for and the derived field that asks, here {30, -1}.
    EXPECT_NE(std::find(answers.lookups.begin(), answers.lookups.end(), std::pair<int16_t, int16_t>{30, monthly}),
              answers.lookups.end());
    ASSERT_FALSE(answers.aggregates.empty());
    EXPECT_EQ(answers.aggregates.front(), (std::pair<uint16_t, int16_t>{100, salary}));

    cResultSet& records = ByState();
    eng::RecordHandle h = 0;
    ASSERT_EQ(eng::EngFetchAt(sn, records.GetHandle(), 0, h), 0);
    std::array<char, 64> raw{};
    ASSERT_EQ(eng::EngGetFieldTextForm2(sn, h, salary, raw), 0);
    double value = 0;
    ASSERT_EQ(eng::EngTextToReal(sn, salary, raw.data(), value), 0);
    double monthlyValue = 0;
    ASSERT_EQ(eng::EngGetFieldTextForm2(sn, h, monthly, raw), 0);
    // The derived text is converted under salary's field id as well, so both figures are read by
    // the same rules.
    ASSERT_EQ(eng::EngTextToReal(sn, salary, raw.data(), monthlyValue), 0);
    // The tolerance allows for a text rounded to cents: 52,000 / 12 is 4,333.333..., and 4,333.33
    // still passes.
    EXPECT_NEAR(monthlyValue, value / 12, 0.01);
    // An aggregate the report cannot give yet is empty; after a rewind the
    // record asks again and takes the figure.
    EXPECT_EQ(Text(h, share), "");
    answers.total = 1234;
    // The total is known by now, yet the record still shows the empty answer it got before. Only
    // the rewind below makes it ask again.
    EXPECT_EQ(Text(h, share), "");
    ASSERT_EQ(eng::EngRewindReport(sn), 0);
    EXPECT_EQ(Text(h, share), "1,234");
}

TEST_F(ReportEngineContract, FormulasAreCheckedAndTriedBeforeTheyAreDefined)
{
    const cReportHandlerScope scope(*session, answers);
    const cReportEngineContext context(sn);
    const struct {
        const char* formula;
        bool valid;
        bool usable;
    } cases[] = {
        {"Salary / 12", true, true},
        {"#30 * 2", true, true},
        {"#99 * 2", true, false},   // a column the report does not have
        {"Salary +", false, false},
        {"Hired * 2", true, false},  // a date times a number
    };
    for (const auto& c : cases) {
        uint16_t position = 0;
        // The return value is 0 for a faulty formula too. The finding is in position, which stays
        // 0 for a formula that reads well.
        ASSERT_EQ(eng::EngCheckFormula(sn, c.formula, 1, position), 0) << c.formula;
        EXPECT_EQ(position == 0, c.valid) << c.formula;
        uint16_t unusable = 0, typeError = 0, type = 0;
        ASSERT_EQ(eng::EngEvaluateFormula(sn, c.formula, unusable, typeError, type), 0) << c.formula;
        // Either finding alone makes a formula unusable. The cases separate this from reading:
        // "Hired * 2" reads well, yet is not usable.
        EXPECT_EQ(unusable == 0 && typeError == 0, c.usable) << c.formula;
    }
}

TEST_F(ReportEngineContract, ASortedSetGivesBreakLevelsLengthsAndSizesRecordByRecord)
{
    cResultSet& records = ByState();
    uint32_t count = 0;
    ASSERT_EQ(eng::EngCountRecords(sn, records.GetHandle(), count), 0);
    std::string previous;
    for (uint32_t i = 0; i < count; ++i) {
        eng::RecordHandle h = 0;
        ASSERT_EQ(eng::EngFetchNext(sn, records.GetHandle(), h), 0);
        // Starts at 9, so a call that left the level unset would fail the check for 3 on the first
        // record.
        uint8_t level = 9;
        ASSERT_EQ(eng::EngGetBreakLevel(sn, records.GetHandle(), 2, 0, level, state), 0);
        const std::string shown = Text(h, state);
        // The first record breaks hardest; then a change of state breaks.
        if (i == 0)
            EXPECT_EQ(level, 3);
        else
            EXPECT_EQ(level != 0, shown != previous) << shown;
        // Kept for the next round, where a level other than 0 has to go together with a changed
        // text. The first record is not compared with it.
        previous = shown;
        uint16_t length = 0;
        ASSERT_EQ(eng::EngGetFieldLength(sn, h, state, length), 0);
        // The length counts the characters shown without a terminator, so "MA" gives 2.
        EXPECT_EQ(length, shown.size());
        uint32_t size = 0;
        ASSERT_EQ(eng::EngGetRecordSize(sn, h, size), 0);
        EXPECT_GT(size, 0u);
    }
}

}  // namespace
