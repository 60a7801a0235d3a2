// The derived columns of a columnar report compiled by the engine: their
// types, a column referring to another, money kept as money, the answers
// to the engine's questions, and the callbacks and derived mode given back
// on every path out.
#include "reports/ColDerived.h"

#include "engine/EngineError.h"
#include "engine/SessionTestFixture.h"
#include "reports/ColumnList.h"
#include "reports/ReportCallbacks.h"

#include <gtest/gtest.h>

namespace {

// Runs formulas through an engine session on a new database with one text, one number, one money
// and one date field. The tests either refresh a whole column list or drive a set and its handler
// directly, and compare the types and ids that come back. SetUp must run first, since it fills the
// field ids that the tests use.
class ColDerivedTest : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("derived.kdb", {{"Name", eng::fieldtype::kText},
                                                 {"Amount", eng::fieldtype::kNumber},
                                                 {"Price", eng::fieldtype::kMoney},
                                                 {"Since", eng::fieldtype::kDate}});
        name = FieldAt(*session, 0);
        amount = FieldAt(*session, 1);
        price = FieldAt(*session, 2);
        since = FieldAt(*session, 3);
    }

    cColumnSpec& AddDerived(cColumnList& list, int16_t number, const char* formula)
    {
        auto column = std::make_unique<cColumnSpec>(list, 0);
        column->columnNumber = number;
        column->formula.Assign(formula);
        // Taken before the move: the column stays at its address when the list takes the pointer,
        // so the reference remains good.
        cColumnSpec& added = *column;
        list.Append(std::move(column));
        return added;
    }

    eng::FieldId name = 0, amount = 0, price = 0, since = 0;
};

TEST_F(ColDerivedTest, DerivedColumnsTakeTheTypesTheEngineGivesThem)
{
    cColumnList list;
    auto field = std::make_unique<cColumnSpec>(list, int16_t(amount));
    field->columnNumber = 10;
    list.Append(std::move(field));
    cColumnSpec& doubled = AddDerived(list, 20, "Amount * 2");
    // #20 refers to the derived column above, so its id comes from the set's definitions and not
    // from a field.
    cColumnSpec& referring = AddDerived(list, 30, "#20 + 1");
    cColumnSpec& money = AddDerived(list, 40, "Price * 2");
    // Starts as a number format so that the change to money made by the refresh can be seen.
    money.formatType = kColumnTypeNumber;
    cColumnSpec& text = AddDerived(list, 50, "Name");
    // A field column named by its number is that field: a figure, not text.
    auto priced = std::make_unique<cColumnSpec>(list, int16_t(price));
    priced->columnNumber = 60;
    list.Append(std::move(priced));
    cColumnSpec& tenth = AddDerived(list, 70, "#60 * 2");
    RefreshDerivedColumns(list, *session);
    EXPECT_EQ(tenth.fieldType, kColumnTypeNumber);
    EXPECT_EQ(doubled.fieldType, kColumnTypeNumber);
    EXPECT_EQ(referring.fieldType, kColumnTypeNumber);
    EXPECT_EQ(money.fieldType, kColumnTypeMoney);
    EXPECT_EQ(money.formatType, kColumnTypeMoney);
    // Only the bits of 0x70 are compared, the same mask that AggregateType uses to recognise text.
    EXPECT_EQ(text.fieldType & 0x70, kColumnTypeText & 0x70);
    EXPECT_EQ(cReportHandlerScope::Depth(*session), 0);
}

TEST_F(ColDerivedTest, WhileTheSetLivesItsHandlerAnswersTheEngine)
{
    {
        // The inner block ends the life of both sets before the depth is read again.
        cDerivedColumnSet set(*session);
        EXPECT_EQ(cReportHandlerScope::Depth(*session), 1);
        set.Add(cString("Amount"), 20, 0);
        set.Add(cString("Amount"), 30, 0);
        // Nothing is compiled yet: -1 and -2 are the ids that Add counted down itself.
        EXPECT_EQ(set.IdOfKey(20), -1);
        EXPECT_EQ(set.IdOfKey(30), -2);
        EXPECT_EQ(set.IdOfKey(99), 0);
        EXPECT_EQ(set.TypeOfKey(99), 0);
        // A report without derived columns compiles too.
        cDerivedColumnSet empty(*session);
        // With no definitions the define and resolve calls are skipped, but begin and end still
        // run.
        EXPECT_NO_THROW(empty.Compile());
    }
    EXPECT_EQ(cReportHandlerScope::Depth(*session), 0);
}

TEST_F(ColDerivedTest, AggregateTypesFollowTheCodeAndTheOperand)
{
    cDerivedColumnSet set(*session);
    set.Add(cString("Amount"), 20, 0);
    // Key 20 needs an id known to the engine, since AggregateType asks the database for the type
    // behind it.
    set.Compile();
    cDerivedReportHandler handler(set, *session->GetDatabase());
    // A field of 0 sends the lookup to columnKey. Code 102 is not in the switch, so Price gives a
    // plain number, and key 77 has no definition, so the answer is 0x10.
    struct Case {
        uint16_t code;
        int16_t columnKey;
        eng::FieldId field;
        uint16_t type;
    } cases[] = {
        {100, 0, price, kColumnTypeMoney},   {100, 0, since, kColumnTypeNumber}, {101, 0, since, kColumnTypeDate},
        {101, 0, name, kColumnTypeNumber},   {103, 0, price, kColumnTypeMoney},  {105, 0, amount, kColumnTypeNumber},
        {102, 0, price, kColumnTypeNumber},  {100, 20, 0, kColumnTypeNumber},    {100, 77, 0, 0x10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handler.AggregateType(c.code, c.columnKey, int16_t(c.field)), c.type)
            << c.code << " " << c.columnKey << " " << c.field;
}

TEST_F(ColDerivedTest, AFormulaTheEngineRefusesLeavesTheDerivedModeOff)
{
    cColumnList list;
    AddDerived(list, 20, "Amount * * 2");
    // The set is a local of the refresh, so unwinding takes its handler off the session as well.
    EXPECT_THROW(RefreshDerivedColumns(list, *session), cEngineError);
    EXPECT_EQ(cReportHandlerScope::Depth(*session), 0);
    // The engine takes the next compilation as if nothing had happened.
    cColumnList good;
    cColumnSpec& doubled = AddDerived(good, 20, "Amount * 2");
    RefreshDerivedColumns(good, *session);
    EXPECT_EQ(doubled.fieldType, kColumnTypeNumber);
}

}  // namespace
