/*
 * Runs derived report columns and merge fields through the engine's Eng calls on a small database
 * of two records. The fixture builds the database afresh for each test. The report tests then turn
 * derived mode on, open the definitions and add formulas, while the merge test leaves the mode off
 * and goes through the calls of its own. Calls() stands between the engine and the test: the test
 * puts the report's answers there beforehand and afterwards reads what the engine asked or handed
 * over. Texts are read from fetched records, so most checks see a formula's result as a report
 * would show it.
 */
#include "platform/ksdbeng/formula/ProgramTesting.h"

namespace eng::test {
namespace {

// Expected texts below follow from these two records: Ada has Price 5 and Amount 10, Grace has
// Price 7 and Amount 20. Grace is given no Hired date.
class DerivedFields : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        sn = CreateProgramDatabase();
        name = AddField(sn, "Name");
        price = AddField(sn, "Price", fieldtype::kNumber);
        amount = AddField(sn, "Amount", fieldtype::kMoney);
        region = AddField(sn, "Region");
        date = AddField(sn, "Date");
        hired = AddField(sn, "Hired", fieldtype::kDate);
        photo = AddField(sn, "Photo", fieldtype::kPicture);
        AddRecord(sn, {{name, "Ada"}, {price, "5"}, {amount, "10"}, {region, "North"}, {hired, "3/5/1994"}});
        AddRecord(sn, {{name, "Grace"}, {price, "7"}, {amount, "20"}, {region, "South"}});
    }

    // The mode goes on before the definitions open, since it decides that "#n" names a column and
    // that aggregates ask the report. The definitions are not closed here: the report tests
    // define, resolve and read values while they are open.
    void ReportMode()
    {
        ASSERT_EQ(EngSetDerivedMode(sn, {1, 0}), 0);
        ASSERT_EQ(EngBeginDerived(sn), 0);
    }

    // An id of 0 leaves the choice to the engine, which writes it back through the argument: -1
    // for the first definition, then -2. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    FieldId Define(const std::string& formula, int16_t key, FieldId id = 0)
    {
        EXPECT_EQ(EngDefineDerived(sn, formula.c_str(), key, id), 0) << formula;
        return id;
    }

    struct Evaluated {
        uint16_t unusable, typeError, type;
    };
    Evaluated Evaluate(const std::string& formula)
    {
        // Starting from 9 shows whether the engine answered at all, as the two flags are expected
        // to be 0 or 1.
        Evaluated e{9, 9, 9};
        EXPECT_EQ(EngEvaluateFormula(sn, formula.c_str(), e.unusable, e.typeError, e.type), 0) << formula;
        return e;
    }

    SessionNumber sn = 0;
    FieldId name = 0, price = 0, amount = 0, region = 0, date = 0, hired = 0, photo = 0;
};

TEST_F(DerivedFields, ColumnsAreFoundThroughTheReport)
{
    ReportMode();
    FieldId sum = Define("#10 + #20", 1);
    FieldId doubled = Define("Price * 2", 10);
    EXPECT_EQ(sum, -1);
    EXPECT_EQ(doubled, -2);
    // Column 10 is the derived field -2 and column 20 is Price itself, so on Ada's record the sum
    // is 5 * 2 + 5 = 15. The sum was defined before column 10 existed; the answers need to be in
    // place when the formulas are resolved.
    Calls().columns = {{10, doubled}, {20, price}};
    ASSERT_EQ(EngResolveDerived(sn), 0);
    std::vector<std::pair<int16_t, int16_t>> asked = Calls().columnCalls;
    // Each pair is the column asked for and the id of the field whose formula refers to it. Order
    // and repeated questions do not matter here.
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::pair<int16_t, int16_t>{10, sum}), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::pair<int16_t, int16_t>{20, sum}), asked.end());
    RecordHandle h = FetchFirst(sn);
    EXPECT_EQ(Text(sn, h, sum), "15");
    EXPECT_EQ(Text(sn, h, doubled), "10");
    uint16_t type = 0;
    ASSERT_EQ(EngGetFieldType(sn, doubled, type), 0);
    EXPECT_EQ(type, fieldtype::kNumber);
    // A text the report captured stands in the computed one's place.
    ASSERT_EQ(EngPutFieldText(sn, h, sum, "99"), 0);
    EXPECT_EQ(Text(sn, h, sum), "99");
    // A column that refers to itself is no value, and no endless loop.
    Calls().columns[30] = -3;
    // Two ids are taken, so this definition gets -3, the id the report already gives for column
    // 30. The formula thus refers to itself.
    FieldId loop = Define("#30 + 1", 30);
    EXPECT_EQ(loop, -3);
    RecordHandle second = FetchFirst(sn);
    EXPECT_EQ(Text(sn, second, loop), "");
}

TEST_F(DerivedFields, AggregatesAskTheReportWithTheirGroup)
{
    ReportMode();
    Calls().aggregateType = fieldtype::kMoney;
    Calls().aggregateValue = 123.45;
    FieldId total = Define("@TOTAL(Amount, Region)", 1);
    FieldId monthly = Define("@TOTAL(Amount, Date, MB)", 2);
    FieldId yearly = Define("@AVERAGE(#1, #2, YB)", 3);
    RecordHandle h = FetchFirst(sn);
    EXPECT_EQ(Text(sn, h, total), "$123.45");
    EXPECT_EQ(Text(sn, h, monthly), "$123.45");
    // The text is not checked; reading it is what makes the engine ask for the third aggregate.
    Text(sn, h, yearly);
    ASSERT_EQ(Calls().aggregates.size(), 3u);
    const Aggregate& byRegion = Calls().aggregates[0];
    EXPECT_EQ(byRegion.target, total);
    EXPECT_EQ(byRegion.code, 100);
    EXPECT_EQ(byRegion.sourceField, amount);
    EXPECT_EQ(byRegion.groupField, region);
    EXPECT_EQ(byRegion.threshold, 0);
    EXPECT_EQ(Calls().aggregates[1].groupField, date);
    EXPECT_EQ(Calls().aggregates[1].threshold, 1);
    const Aggregate& byColumns = Calls().aggregates[2];
    EXPECT_EQ(byColumns.code, 101);
    // Sources and groups given as "#n" arrive as column numbers, with 0 in the place of the
    // database field.
    EXPECT_EQ(byColumns.sourceDerived, 1);
    EXPECT_EQ(byColumns.sourceField, 0);
    EXPECT_EQ(byColumns.groupDerived, 2);
    EXPECT_EQ(byColumns.threshold, 2);
    // An aggregate the report cannot give yet is empty; a new pass asks again.
    Calls().aggregateType = 64;
    // The value kept with the record is read again without a question, so the new answer shows
    // after the rewind and not before.
    EXPECT_EQ(Text(sn, h, total), "$123.45");
    ASSERT_EQ(EngRewindReport(sn), 0);
    EXPECT_EQ(Text(sn, h, total), "");
}

TEST_F(DerivedFields, ATrialEvaluationTellsWhatMakesAFormulaUnusable)
{
    // The type of an unusable formula is of no use to anyone.
    constexpr uint16_t kAnyType = 0xFFFF;
    ReportMode();
    Calls().columns = {{1, price}, {2, photo}};
    // Expected values stand in the order unusable, type error, type. Column 9 has no answer and
    // column 2 is a picture, so both make a formula unusable, while "Hired * 2" can be read and
    // fails by its types alone.
    const struct {
        std::string formula;
        Evaluated expected;
    } cases[] = {
        {"Price * 2", {0, 0, fieldtype::kNumber}},
        {"Amount + 1", {0, 0, fieldtype::kMoney}},
        {"Name", {0, 0, fieldtype::kText}},
        {"Hired", {0, 0, fieldtype::kDate}},
        {"Price > 1", {0, 0, fieldtype::kYesNo}},
        {"#1 * 2", {0, 0, fieldtype::kNumber}},
        {"#9 + 1", {1, 0, kAnyType}},
        {"#2", {1, 0, kAnyType}},
        {"Hired * 2", {0, 1, kAnyType}},
        {"Price +", {1, 0, 0}},
    };
    for (const auto& c : cases) {
        Evaluated e = Evaluate(c.formula);
        EXPECT_EQ(e.unusable, c.expected.unusable) << c.formula;
        EXPECT_EQ(e.typeError, c.expected.typeError) << c.formula;
        if (c.expected.type != kAnyType) {
            EXPECT_EQ(e.type, c.expected.type) << c.formula;
        }
    }
}

TEST_F(DerivedFields, ARetrieveInDerivedModeHandsEachRecordToTheReport)
{
    ReportMode();
    FieldId shout = Define("Name + \"!\"", 1);
    Calls().preReportField = shout;
    // The condition is Price > 1, which both records meet with 5 and 7, so two calls to the report
    // are expected.
    std::string text = std::string(1, '\0') + Token(price) + ">1" + std::string(3, '\0');
    SetHandle set = 0;
    ASSERT_EQ(EngRunRetrieve(sn, Bytes(text), {}, set), 0);
    EXPECT_EQ(Calls().preReported, (std::vector<std::string>{"Ada!", "Grace!"}));
    Calls().preReportField = price;
    ASSERT_EQ(EngSetDerivedMode(sn, {0, 0}), 0);
    ASSERT_EQ(EngRunRetrieve(sn, Bytes(text), {}, set), 0);
    // With the mode off the same retrieve adds nothing: the count stays at 2 instead of growing to
    // 4.
    EXPECT_EQ(Calls().preReported.size(), 2u);
}

TEST_F(DerivedFields, ALayoutNameInAReportIsTheReports)
{
    ReportMode();
    // A name of 255 characters has to come back whole, without a cut at the end.
    Calls().layoutName = std::string(255, 'r');
    FieldId layout = Define("@LAYOUT", 1);
    RecordHandle h = FetchFirst(sn);
    EXPECT_EQ(Text(sn, h, layout), std::string(255, 'r'));
}

TEST_F(DerivedFields, AMergeKeepsTheIdsItGivesAndReadsOnlyWhatTheUserMaySee)
{
    uint16_t count = 0;
    ASSERT_EQ(EngCountFields(sn, count), 0);
    ASSERT_EQ(EngBeginDerivedFields(sn), 0);
    uint16_t position = 9;
    ASSERT_EQ(EngCheckFormula(sn, "PRICE > 6", 1, position), 0);
    EXPECT_EQ(position, 0);
    // An id above the number of fields cannot meet those of the database, and a merge gets back
    // the id it gave.
    FieldId first = static_cast<FieldId>(count + 10);
    ASSERT_EQ(EngAddDerivedField(sn, "PRICE > 6", 0, first), 0);
    EXPECT_EQ(first, count + 10);
    ASSERT_EQ(EngEndDerivedFields(sn), 0);
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    RecordHandle h = 0;
    std::vector<std::string> shown;
    while (EngFetchNext(sn, set, h) == 0)
        shown.push_back(Text(sn, h, first));
    // Price > 6 is No for Ada with 5 and Yes for Grace with 7.
    EXPECT_EQ(shown, (std::vector<std::string>{"No", "Yes"}));
    // A column number means nothing to a merge. The check itself succeeds and tells of the fault
    // by a position other than 0.
    EXPECT_EQ(EngCheckFormula(sn, "#10", 1, position), 0);
    EXPECT_EQ(position, 1);
    ASSERT_EQ(EngClearDerivedFields(sn), 0);
    uint16_t length = 0;
    EXPECT_EQ(EngGetFieldLength(sn, FetchFirst(sn), first, length), status::kFieldRefused);
    // A field hidden from the user names nothing to a merge.
    std::string path = PathOf("test.kdb").string();
    SessionNumber clerk = ReopenAsClerk(sn, path, {{price, entries::kHidden}});
    ASSERT_EQ(EngCheckFormula(clerk, "Price * 2", 1, position), 0);
    EXPECT_EQ(position, 1);
    ASSERT_EQ(EngBeginDerivedFields(clerk), 0);
    FieldId refused = first;
    EXPECT_EQ(EngAddDerivedField(clerk, "Price * 2", 0, refused), status::kMalformedSpec);
    // Nor does a name the formula makes as it runs.
    FieldId made = first;
    // The name is put together when the formula runs, so the definition is accepted and the hidden
    // field shows up as an empty value later. The second formula proves that such a name does work
    // for a field the clerk may see.
    ASSERT_EQ(EngAddDerivedField(clerk, "@FIELD(\"Pri\" + \"ce\") * 2", 0, made), 0);
    FieldId seen = static_cast<FieldId>(first + 1);
    ASSERT_EQ(EngAddDerivedField(clerk, "@FIELD(\"Na\" + \"me\") + \"!\"", 0, seen), 0);
    ASSERT_EQ(EngEndDerivedFields(clerk), 0);
    RecordHandle last = FetchFirst(clerk);
    EXPECT_EQ(Raw(clerk, last, made), "");
    EXPECT_EQ(Raw(clerk, last, seen), "Ada!");
}

}  // namespace
}  // namespace eng::test
