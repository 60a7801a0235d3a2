/*
 * Checks formulas through the engine's calls: where a fault is reported in each mode, what a
 * formula's value is on a record, how the two text forms convert, and which records a retrieve
 * entry finds. The fixture builds a new database for each test, with one filled record and one
 * blank one. Most tests walk a table of cases through one of its helpers: Position answers the
 * place of a fault, Evaluate the raw text of a value and Shown its displayed text. The expected
 * values are worked out from the filled record, so its contents and the field names must change
 * together with the tables.
 */
#include "platform/ksdbeng/formula/ProgramTesting.h"

#include <chrono>
#include <cmath>

namespace eng::test {
namespace {

// Checks by place and mode, and values of formulas on a record: the merge's
// programmed fields are the plainest way to evaluate a formula on a record.
class Formulas : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        sn = CreateProgramDatabase();
        // Price is the field that @FIELD(1) reads: `@FIELD(1) * 2` expects 25, twice its 12.5, so
        // a field added before it could upset that case.
        price = AddField(sn, "Price", fieldtype::kNumber);
        quantity = AddField(sn, "Quantity", fieldtype::kNumber);
        name = AddField(sn, "Name");
        lastName = AddField(sn, "Last Name");
        salary = AddField(sn, "Salary", fieldtype::kMoney);
        hired = AddField(sn, "Hired", fieldtype::kDate);
        start = AddField(sn, "Start", fieldtype::kTime);
        active = AddField(sn, "Active", fieldtype::kYesNo);
        // Net and Net Price share a beginning and Price-Cost contains an operator, so the cases
        // can show that the longest field name wins: `Price-Cost` is 40, the field, and no
        // subtraction.
        net = AddField(sn, "Net", fieldtype::kNumber);
        netPrice = AddField(sn, "Net Price", fieldtype::kNumber);
        priceCost = AddField(sn, "Price-Cost", fieldtype::kNumber);
        entered = AddField(sn, "Entered", fieldtype::kDate);
        balance = AddField(sn, "Balance", fieldtype::kMoney);
        creditLimit = AddField(sn, "Credit Limit", fieldtype::kMoney);
        // End is also a keyword, so a formula reaches this field through brackets: `[End] + 1`
        // checks, `End + 1` is a fault at its first character.
        end = AddField(sn, "End", fieldtype::kNumber);
        // Entered, Balance and Credit Limit stay empty here; `@MAX(Salary, Balance)` counts on it.
        // Name and Last Name differ in case alone, which the comparing cases use.
        record = NewRecord(sn, {{price, "12.5"}, {quantity, "3"}, {name, "smith"}, {lastName, "Smith"},
                                {salary, "1000"}, {hired, "3/5/1994"}, {start, "9:30"}, {active, "yes"},
                                {net, "2"}, {netPrice, "7"}, {priceCost, "40"}, {end, "9"}});
        blank = NewRecord(sn, {});
    }

    uint16_t Position(const std::string& text, uint16_t mode)
    {
        // Starts at a value no case expects, so a call that leaves the position alone cannot pass
        // for 0, the answer for a formula without a fault. The call itself answers 0 for faulty
        // formulas too.
        uint16_t position = 0xFFFF;
        EXPECT_EQ(EngCheckFormula(sn, text.c_str(), mode, position), 0) << text;
        return position;
    }

    // The raw text of a formula's value on a record.
    std::string Evaluate(const std::string& formula, RecordHandle on = 0)
    {
        // The formula is added as a derived field between Begin and End, read on the record by its
        // id, and cleared again so that the next call starts without it.
        EXPECT_EQ(EngBeginDerivedFields(sn), 0);
        FieldId id = 100;
        EXPECT_EQ(EngAddDerivedField(sn, formula.c_str(), 0, id), 0) << formula;
        EXPECT_EQ(EngEndDerivedFields(sn), 0);
        // Handle 0 stands for the filled record, since a default argument cannot name a member.
        std::string text = Raw(sn, on ? on : record, id);
        EXPECT_EQ(EngClearDerivedFields(sn), 0);
        return text;
    }

    // For results compared within a tolerance. An error value has an empty text, on which
    // std::stod throws, so the test fails there instead of comparing a wrong number.
    double Number(const std::string& formula) { return std::stod(Evaluate(formula)); }

    // The display text of a formula's value on the record, as long as its length says.
    std::string Shown(const std::string& formula)
    {
        // The same steps as in Evaluate, but the value is read through Text, which gives the
        // displayed form, and on the filled record alone.
        EXPECT_EQ(EngBeginDerivedFields(sn), 0);
        FieldId id = 100;
        EXPECT_EQ(EngAddDerivedField(sn, formula.c_str(), 0, id), 0) << formula;
        EXPECT_EQ(EngEndDerivedFields(sn), 0);
        std::string text = Text(sn, record, id);
        EXPECT_EQ(EngClearDerivedFields(sn), 0);
        return text;
    }

    // The zeros are placeholders until SetUp fills them in; the same holds for the field ids and
    // record handles below.
    SessionNumber sn = 0;
    FieldId price = 0, quantity = 0, name = 0, lastName = 0, salary = 0, hired = 0, start = 0, active = 0, net = 0,
            netPrice = 0, priceCost = 0, entered = 0, balance = 0, creditLimit = 0, end = 0;
    RecordHandle record = 0, blank = 0;
};

using checkmode::kLayout;
using checkmode::kReportOrMerge;
using checkmode::kStructure;
using checkmode::kUpdate;

// Positions count characters from 1, and 0 means no fault. When something is missing at the end,
// the position is one past the text: `Price +` has 7 characters and reports 8.
TEST_F(Formulas, EveryFaultIsReportedAtItsPlace)
{
    // The same text can pass in one mode and fail in another: `CNEXT` is accepted in a layout and
    // refused at 1 in an update. Impossible literals are faults already here, as in
    // `@D("2/30/94")` at its quote, 4, while `1/0` checks and gives its error when it runs.
    const struct {
        uint16_t mode;
        std::string text;
        uint16_t position;
    } cases[] = {
        {kStructure, "#10 Price * Quantity", 0},
        {kStructure, "<#20 IF @ADD THEN Entered = @DATE", 0},
        {kStructure, ">#12 @UPPER(Name)", 6},
        {kLayout, "IF Balance > Credit Limit THEN BEGIN @MSG(\"Over\"); GOTO 20 END", 0},
        {kLayout, "CNEXT", 0},
        {kUpdate, "CNEXT", 1},
        {kUpdate, "Salary * 1.1", 0},
        {kUpdate, "#5 Salary", 1},
        {kUpdate, "@MSG(\"x\")", 1},
        {kUpdate, "IF Price > 5 THEN GOTO 5", 19},
        {kUpdate, "Quantity = 2; Price = 3", 0},
        {kReportOrMerge, "#10", 1},
        {kReportOrMerge, "SALARY > 5000 ", 0},
        {kReportOrMerge, "@TOTAL(Price)", 1},
        {kReportOrMerge, "@ADD", 1},
        {kReportOrMerge, "Price = 3; Quantity = 2", 0},
        {kReportOrMerge, "CLEAR", 1},
        {kStructure, "@MID(\"abc\", 2)", 1},
        {kStructure, "@PMT(1000, 0.01, 12)", 0},
        {kStructure, "@D(\"2/30/94\")", 4},
        {kStructure, "\"a\" + 1", 0},
        {kStructure, "1/0", 0},
        {kStructure, "[Last Name] & 1", 13},
        {kStructure, "Price +", 8},
        {kStructure, "(Price", 7},
        {kStructure, "Price)", 6},
        {kStructure, "\"abc", 1},
        {kStructure, "[Price", 7},
        {kStructure, "Price * Nosuch", 9},
        {kStructure, "[No Such] + 1", 1},
        {kStructure, "ERR", 1},
        {kStructure, "Price MB", 7},
        {kStructure, "@TOTAL(Price, Name, MB)", 1},
        {kStructure, "IF Price THEN", 14},
        {kStructure, "BEGIN Price", 12},
        {kStructure, "GOSUB", 6},
        {kStructure, "GOTO 0", 6},
        {kStructure, "#40000 Price", 2},
        {kStructure, "#99999999999 Price", 2},
        {kStructure, "# Price", 0},
        {kStructure, "CLEAR(Price, Name)", 0},
        {kStructure, "CLEAR(Price, 3)", 14},
        {kStructure, "LOOKUP(Name, 1, Price)", 0},
        {kStructure, "LOOKUP(Name, 1)", 15},
        {kStructure, "@DITTO(1)", 8},
        {kStructure, "Price < 1 < 2", 11},
        {kStructure, "Price % 2", 7},
        {kStructure, "End + 1", 1},
        {kStructure, "[End] + 1", 0},
        {kStructure, "Net Price * 2 + Net", 0},
        {kStructure, "@FIELD(\"No Such\")", 8},
        {kStructure, "Price\nQuantity", 0},
        {kStructure, "Price Quantity", 7},
        {kStructure, "IF Price 2", 10},
        {kStructure, "ELSE 1", 1},
        {kStructure, "GOTO Nosuch", 6},
        {kStructure, "GOSUB 1.5", 7},
        {kStructure, "CLEAR(Price", 12},
        {kStructure, "@LEN(1, 2)", 1},
        {kStructure, "@SUM(1, MB)", 9},
        {kStructure, "@T(\"25:99\")", 4},
        {kStructure, "1" + std::string(400, '0'), 1},
        {kStructure, "XLOOKUP(\"parts.dbf\", Name, \"PARTNO\", Price)", 43},
        {kStructure, std::string(100000, '-') + "1", 66},
        {kReportOrMerge, "LOOKUP(Name, 1, Price)", 1},
        {kReportOrMerge, "@LOOKUP(Name, 1)", 0},
        {kReportOrMerge, "STOP", 1},
        {kReportOrMerge, "@LAYOUT", 1},
        {kReportOrMerge, "@NUMBER", 1},
    };
    // The mode and text are printed on a failure, as the table has no names for its cases.
    for (const auto& c : cases)
        EXPECT_EQ(Position(c.text, c.mode), c.position) << c.mode << " " << c.text;
}

TEST_F(Formulas, ReportFormulasNameColumnsAndAggregatesOnlyInDerivedMode)
{
    // Without this mode the same kind of check refuses `#10` and `@TOTAL(Price)` at 1, as the
    // table of faults above shows; it must be set before the first Position call.
    ASSERT_EQ(EngSetDerivedMode(sn, {1, 0}), 0);
    // An aggregate takes a field to group by, and MB or YB goes with a date: `@TOTAL(Price, Hired,
    // MB)` checks, while `@TOTAL(Price, MB)` fails at the M, character 15. A further plain field
    // after the grouping one fails where it starts, at 21.
    const struct {
        std::string text;
        uint16_t position;
    } cases[] = {
        {"#10 + #20", 0},
        {"@TOTAL(Price, Name)", 0},
        {"@TOTAL(Price, Hired, MB)", 0},
        {"@AVERAGE(#3, #4, YB)", 0},
        {"@TOTAL(Price, MB)", 15},
        {"@COUNT(Price * 2)", 8},
        {"MB", 1},
        {"#", 1},
        {"@MSG(\"x\")", 1},
        {"@LAYOUT", 0},
        {"@TOTAL(Price, Name, Price)", 21},
        {"LOOKUP(Name, 1, Price)", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Position(c.text, kReportOrMerge), c.position) << c.text;
}

TEST_F(Formulas, NestingEndsAtItsLimit)
{
    auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
    // A copy of the reader's limit. If that limit changes, this must follow, and so must the 66
    // expected for the long row of minus signs in the table of faults.
    constexpr int kMaxNesting = 64;
    EXPECT_EQ(Position(nested(kMaxNesting), kStructure), 0);
    // With 65 opening parentheses the fault is at the character after the last of them, which is
    // 66, or the limit plus 2.
    EXPECT_EQ(Position(nested(kMaxNesting + 1), kStructure), kMaxNesting + 2);
    // Nested statements are limited as well. The place is left open here; the check must merely
    // report a fault.
    std::string ifs;
    for (int i = 0; i < 80; ++i)
        ifs += "IF 1 THEN ";
    EXPECT_GT(Position(ifs + "2", kStructure), 0);
}

TEST_F(Formulas, ValuesFollowTheTypesOfTheirOperands)
{
    // Raw texts show the type of the result: money has two decimals, dates are year/month/day,
    // times have seconds, yes/no is Y or N, and an error is empty. Start is minute 570, so adding
    // 900 gives 1470, which wraps to 30, or 00:30:00. Each @EXP(700) fits a double but their
    // product does not, hence the empty text.
    const struct {
        std::string formula;
        std::string raw;
    } cases[] = {
        {"Price * Quantity", "37.5"},
        {"Salary * 3", "3000.00"},
        {"Salary / Salary", "1"},
        {"Salary + 5", "1005.00"},
        {"\"a\" + 1", "a1"},
        {"Name + \" \" + Last Name", "smith Smith"},
        {"1/0", ""},
        {"@ERROR(1/0)", "Y"},
        {"@ERROR(1)", "N"},
        {"\"5\" * 2", "10"},
        {"\"five\" * 2", ""},
        {"Hired + 30", "1994/04/04"},
        {"@D(\"3/5/1994\") - @D(\"1/1/1994\")", "63"},
        {"@D(\"12/31/9999\") + 1", ""},
        {"Hired * 2", ""},
        {"Start + 45", "10:15:00"},
        {"Start + 900", "00:30:00"},
        {"@T(\"10:00\") - Start", "30"},
        {"-Price", "-12.5"},
        {"Price > 10 AND Active", "Y"},
        {"NOT Active", "N"},
        {"Name = \"SMITH\"", "Y"},
        {"Name < \"Taylor\"", "Y"},
        {"Hired > @D(\"1/1/1990\")", "Y"},
        {"Net Price * 2", "14"},
        {"Price-Cost", "40"},
        {"[Price]-2", "10.5"},
        {"[End] * 2", "18"},
        {"@EXP(700) * @EXP(700)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(c.formula), c.raw) << c.formula;
}

TEST_F(Formulas, EveryFunctionComputesItsValue)
{
    // Some cases fix a choice among several usual ones: @ROUND takes halves away from zero, @MOD
    // keeps the sign of its first argument, and @STD divides by the count. For 2, 4, 4, 4, 5, 5,
    // 7, 9 the mean is 5 and the squares add up to 32; 32 / 8 is 4, whose root is 2.
    const struct {
        std::string formula;
        std::string raw;
    } cases[] = {
        {"@MOD(7, 3)", "1"},
        {"@MOD(-7, 3)", "-1"},
        {"@MOD(1, 0)", ""},
        {"@ROUND(2.5)", "3"},
        {"@ROUND(-2.5)", "-3"},
        {"@ROUND(1234.5678, -2)", "1200"},
        {"@ROUND(Salary / 3, 2)", "333.33"},
        {"@SGN(-5)", "-1"},
        {"@ABS(-5)", "5"},
        {"@INT(-5.7)", "-5"},
        {"@SQRT(16)", "4"},
        {"@SQRT(-1)", ""},
        {"@EXP(0)", "1"},
        {"@EXP(1000)", ""},
        {"@LEFT(\"abcdef\", 2)", "ab"},
        {"@RIGHT(\"abcdef\", 2)", "ef"},
        {"@MID(\"abcdef\", 2, 3)", "bcd"},
        {"@DEL(\"abcdef\", 2, 3)", "aef"},
        {"@INSTR(\"abcabc\", \"c\", 4)", "6"},
        {"@INSTR(\"abc\", \"z\")", "0"},
        {"@REST(\"abcdef\", 3)", "cdef"},
        {"@WIDTH(\"ab\", 4) + \"|\"", "ab  |"},
        {"@WIDTH(\"abcdef\", 2)", "ab"},
        {"@LEN(Name)", "5"},
        {"@REPLACE(\"a-b-c\", \"-\", \"+\")", "a+b+c"},
        {"@REPLFIR(\"a-b-c\", \"-\", \"+\")", "a+b-c"},
        {"@REPLLAS(\"a-b-c\", \"-\", \"+\")", "a-b+c"},
        {"@TEXT(3, \"ab\")", "ababab"},
        {"@CHR(65)", "A"},
        {"@CHR(0)", ""},
        {"@ASC(\"A\")", "65"},
        {"@STR(3.14159, 2)", "3.14"},
        {"@STR(3.5)", "3.5"},
        {"@NUM(\"$1,234.50\")", "1234.5"},
        {"@NUM(\"none\")", ""},
        {"@DOM(Hired)", "5"},
        {"@MONTH(Hired)", "3"},
        {"@YEAR(Hired)", "1994"},
        {"@DOW$(Hired)", "Saturday"},
        {"@MONTH$(Hired)", "March"},
        {"@TONUMBER(\"12.5\") * 2", "25"},
        {"@TONUMBER(\"abc\")", ""},
        {"@TOMONEY(\"$3.50\")", "3.50"},
        {"@TODATE(\"3/5/94\")", "1994/03/05"},
        {"@TOTIME(\"3:45 pm\")", "15:45:00"},
        {"@TOYESNO(\"yes\")", "Y"},
        {"@SELECT(2, \"a\", \"b\", \"c\")", "b"},
        {"@SELECT(5, \"a\")", ""},
        {"@SUM(1, 2, 3)", "6"},
        {"@AVG(1, 2, 3)", "2"},
        {"@MAX(1, 5, 3)", "5"},
        {"@MIN(Price, Quantity)", "3"},
        {"@MAX(Salary, Balance)", "1000.00"},
        {"@STD(2, 4, 4, 4, 5, 5, 7, 9)", "2"},
        {"@FV(100, 0, 10)", "1000"},
        {"@PV(100, 0, 10)", "1000"},
        {"@PMT(1200, 0, 12)", "100"},
        {"@PLATFORM", "WINDOWS"},
        {"@USERID", ""},
        {"@GROUP", ""},
        {"@FILENAME", "test.kdb"},
        {"@FIELD(\"Price\") + 1", "13.5"},
        {"@FIELD(1) * 2", "25"},
        {"@(@LEFT(\"Quantity\", 8))", "3"},
        {"@D(\"3/5/94\")", "1994/03/05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(c.formula), c.raw) << c.formula;
    // These results have no short exact text, so they are compared within a tolerance.
    EXPECT_NEAR(Number("@PMT(1000, 0.01, 12)"), 88.8488, 1e-4);
    // The reverse of the case above: the payment that 1000 at 0.01 over 12 periods needs must lead
    // back to the rate 0.01.
    EXPECT_NEAR(Number("@IR(1000, 88.84878867834166, 12)"), 0.01, 1e-8);
    // Growth from 100 to 121 in 2 periods is the root of 1.21 less 1, or 0.1.
    EXPECT_NEAR(Number("@CGR(100, 121, 2)"), 0.1, 1e-12);
    // The squares about the mean 2 add up to 2 and are divided by 3, the count, as for @STD.
    EXPECT_NEAR(Number("@VAR(1, 2, 3)"), 2.0 / 3, 1e-12);
    EXPECT_NEAR(Number("@FV(100, 0.05, 10)"), 1257.789253554883, 1e-9);
    EXPECT_EQ(Evaluate("@IR(-1000, 100, 12)"), "");
    // The day changes from run to run, so the test looks at the length of the raw date, four
    // digits, two, two and two slashes, and at the difference of the day from itself.
    std::string today = Evaluate("@DATE");
    EXPECT_EQ(today.size(), 10u);
    EXPECT_EQ(Evaluate("@DATE - @DATE"), "0");
}

// Counts and places far outside a text, results too large to keep and days
// outside the calendar: an error (stored empty) or the nearest sensible
// value, never a crash or a run without end.
TEST_F(Formulas, ArgumentsBeyondEveryRangeGiveAnErrorOrTheNearestValue)
{
    // 10 to the 20th is beyond a 64-bit integer, so a function that turned its argument into a
    // count without limiting it first would fail here.
    const std::string huge = "1" + std::string(20, '0');
    // Adding this number to Start shows the wrap on a huge value: doubles near it lie 16384 apart,
    // so the 570 minutes of 9:30 are lost, and the rest after whole days is 640, or 10:40. Start
    // less 1000 is -430, which a day brings up to 1010, or 16:50.
    const struct {
        std::string formula;
        std::string raw;
    } cases[] = {
        {"@LEFT(\"abc\", " + huge + ")", "abc"},
        {"@RIGHT(\"abc\", -" + huge + ")", ""},
        {"@MID(\"abc\", -" + huge + ", " + huge + ")", "abc"},
        {"@DEL(\"abc\", " + huge + ", 1)", "abc"},
        {"@REST(\"abc\", -5)", "abc"},
        {"@INSTR(\"abc\", \"b\", " + huge + ")", "0"},
        {"@TEXT(" + huge + ", \"\")", ""},
        {"@TEXT(-1, \"a\")", ""},
        {"@WIDTH(\"a\", " + huge + ")", ""},
        {"@CHR(" + huge + ")", ""},
        {"@SELECT(" + huge + ", 1)", ""},
        {"@FIELD(" + huge + ")", ""},
        {"@FIELD(0)", ""},
        {"@ROUND(123.456, 400)", "123.456"},
        {"@STR(2, 20)", ""},
        {"@STR(" + huge + " * " + huge + ", 2)", "1" + std::string(40, '0') + ".00"},
        {"Salary * 1000000000000", ""},
        {"-Salary * 1000000000000", ""},
        {"0/0", ""},
        {"Salary / 0", ""},
        {"@MOD(5, 0)", ""},
        {"@PMT(1000, 0.01, 0)", ""},
        {"@CGR(0, 1, 1)", ""},
        {"@FV(1, 100000, 100000)", ""},
        {"@IR(0, 0, 0)", ""},
        {"@EXP(-100000)", "0"},
        {"@D(\"12/31/9999\") + 1", ""},
        {"@DOM(@D(\"12/31/9999\") + 1)", ""},
        {"Hired - 1000000000", ""},
        {"-Hired", ""},
        {"Hired - Start", ""},
        {"@YEAR(\"garbage\")", ""},
        {"@TODATE(\"2/30/1994\")", ""},
        {"@TODATE(\"13/1/1994\")", ""},
        {"@TOTIME(\"25:00\")", ""},
        {"@TONUMBER(\"1e400\")", ""},
        {"@D(Name)", ""},
        {"Start + " + huge, "10:40:00"},
        {"Start - 1000", "16:50:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(c.formula), c.raw) << c.formula;
}

// A computed number keeps every digit it has; it shows, and reads as a
// text, with the 15 significant digits a typed number has.
TEST_F(Formulas, NumbersOfMoreThanFifteenDigitsKeepThemAndShowFifteen)
{
    // Raw keeps the double's digits, but joining with "" goes through the value's text and cuts to
    // 15: 8710.900000000001 becomes 8710.9. Money has its limit between two of the cases: 2 times
    // 40000196935577 is kept, 1000 times the same is an error and stores empty.
    const struct {
        std::string formula;
        std::string raw;
        std::string shown;
    } cases[] = {
        {"7919 * 1.1", "8710.900000000001", "8,710.9"},
        {"-7919 * 1.1", "-8710.900000000001", "-8,710.9"},
        {"123456789012345 * 1000000 + 0.5", "123456789012344995840", "123,456,789,012,345,000,000"},
        {"0.1 + 0.2", "0.30000000000000004", "0.3"},
        {"7919 * 1.1 + \"\"", "8710.9", "8710.9"},
        {"@STR(7919 * 1.1, 2)", "8710.90", "8710.90"},
        {"@STR(0.1 + 0.2, 15)", "0.300000000000000", "0.300000000000000"},
        {"Salary / 500 * 40000196935577", "80000393871154.00", "$80,000,393,871,154.00"},
        {"Salary / 500 * 40000196935577 + \"\"", "80000393871154.00", "80000393871154.00"},
        {"Salary * 40000196935577", "", ""},
    };
    for (const auto& c : cases) {
        // The formula is run twice, once for each form, since each helper clears its derived field
        // when it is done.
        EXPECT_EQ(Evaluate(c.formula), c.raw) << c.formula;
        EXPECT_EQ(Shown(c.formula), c.shown) << c.formula;
    }
}

TEST_F(Formulas, AValueOfOnlyEmptyFieldsIsEmpty)
{
    // The rule overrides the arithmetic: `Price + 1` is empty here although an empty operand
    // counts as 0, and `Price = Quantity` is empty, not Y. `1 + 1` reads no field, so the rule
    // does not touch it.
    const struct {
        std::string formula;
        std::string raw;
    } cases[] = {
        {"Price * Quantity", ""},
        {"Price + 1", ""},
        {"Name + \"x\"", ""},
        {"@LEN(Name)", ""},
        {"1 + 1", "2"},
        {"Price = Quantity", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(c.formula, blank), c.raw) << c.formula;
    // One field with a value is enough; the empty one counts as 0.
    RecordHandle half = NewRecord(sn, {{price, "4"}});
    // Here Quantity is empty and Price is 4, so the sum is 4 * 2 + 0.
    EXPECT_EQ(Evaluate("Price * 2 + Quantity", half), "8");
    EXPECT_EQ(Evaluate("Price > Quantity", half), "Y");
}

TEST_F(Formulas, TheTwoTextFormsConvertBothWays)
{
    // Turns the editable form into the stored one. The length this call answers is one more than
    // the text's, so the last byte is left off; the call in the other direction needs no such
    // step.
    auto stored = [&](const std::string& editable) {
        Buffer buffer;
        uint16_t length = 0;
        // Starts at a value other than the expected 0, to show that the call sets it.
        uint8_t flag = 0xFF;
        EXPECT_EQ(EngReadTextItemEx(sn, editable.c_str(), buffer, length, flag), 0);
        EXPECT_EQ(flag, 0);
        return std::string(reinterpret_cast<const char*>(buffer.Data()), length - 1);
    };
    auto editable = [&](const std::string& text) {
        Buffer buffer;
        uint16_t length = 0;
        EXPECT_EQ(EngReadTextItem(sn, text.c_str(), buffer, length), 0);
        return std::string(reinterpret_cast<const char*>(buffer.Data()), length);
    };
    // `back` is the stored form made editable again. It may differ from what was typed in brackets
    // and in case, as `price-cost` comes back as `Price-Cost`. In `[Net][Price]` the first name
    // keeps its brackets because another token follows it at once, while the second stands after a
    // bracket and can be bare.
    const struct {
        std::string editable;
        std::string stored;
        std::string back;
    } cases[] = {
        {"#10 Price * Quantity", "#10 " + Token(price) + " * " + Token(quantity), "#10 Price * Quantity"},
        {"[Last Name] + \" Price \"", Token(lastName) + " + \" Price \"", "Last Name + \" Price \""},
        {"Net Price*2 + [Net]", Token(netPrice) + "*2 + " + Token(net), "Net Price*2 + Net"},
        {"[End] + End", Token(end) + " + End", "[End] + End"},
        {"@MAX(Price)", "@MAX(" + Token(price) + ")", "@MAX(Price)"},
        {"[Net][Price]", Token(net) + Token(price), "[Net]Price"},
        {"price-cost", Token(priceCost), "Price-Cost"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stored(c.editable), c.stored) << c.editable;
        EXPECT_EQ(editable(c.stored), c.back) << c.editable;
        // Going through the editable form must give the same stored bytes, even where the editable
        // text itself has changed.
        EXPECT_EQ(stored(editable(c.stored)), c.stored) << c.editable;
    }
    // "[Net][Price]" reads back bare only where the name ends the word.
    EXPECT_EQ(stored("[Net]Price"), Token(net) + Token(price));
    // A field that is gone no longer reads.
    FieldId gone = AddField(sn, "Gone", fieldtype::kNumber);
    // The stored form has to be made while the field exists; afterwards its name would be copied
    // as plain characters and there would be no token to turn into the text for a deleted field.
    std::string text = stored("Gone + 1");
    ASSERT_EQ(EngSetStructureWord(sn, gone), 0);
    EXPECT_EQ(editable(text), "!!DELETED FIELD!! + 1");
    EXPECT_GT(Position(editable(text), kStructure), 0);
}

TEST_F(Formulas, TextBeyondItsLimitEndsTheProgramWithItsMessage)
{
    // 40000 characters are more than the 32767 a text may have, so the program ends while
    // computing, before it has a value to assign.
    ASSERT_EQ(WriteTable(sn, {{name, "@TEXT(40000, \"a\")"}}).result, 0);
    uint32_t next = 0;
    EXPECT_EQ(EngRunFieldExitProgram(sn, record, name, next), 0x7120);
    // The user is told once, and the last line of the test shows that the field keeps its old
    // value.
    ASSERT_EQ(Calls().told.size(), 1u);
    EXPECT_EQ(Calls().told[0].first, "Not enough memory for string operations.");
    EXPECT_EQ(Calls().told[0].second, 1);
    EXPECT_EQ(Raw(sn, record, name), "smith");
}

TEST_F(Formulas, ARetrieveEntryComputesWithEveryFunctionAndFindsTheRecords)
{
    // The fixture's record is a handle not yet added to the database, and a retrieve finds added
    // records, so it goes in first. Results are compared in order, which makes the order of these
    // three additions matter.
    ASSERT_EQ(EngAddRecord(sn, record, 0), 0);
    AddRecord(sn, {{price, "5"}, {quantity, "1"}, {name, "jones"}, {hired, "1/2/2001"}});
    AddRecord(sn, {{price, "100"}, {quantity, "10"}, {name, "x"}});
    auto found = [&](FieldId field, const std::string& entry) {
        // The specification contains zero bytes, so it is put together from counted strings; a
        // plain literal would end at the first of them.
        std::string text = std::string(1, '\0') + Token(field) + entry + std::string(3, '\0');
        SetHandle set = 0;
        EXPECT_EQ(EngNewResultSetFromSpec(sn, Bytes(text), set), 0) << entry;
        std::vector<std::string> names;
        RecordHandle h = 0;
        // Each record fetched is a handle of its own and is freed once its name is read; the set
        // is freed after the last.
        while (EngFetchNext(sn, set, h) == 0) {
            names.push_back(Text(sn, h, name));
            EngFreeRecord(sn, h);
        }
        EngFreeResultSet(sn, set);
        return names;
    };
    using Names = std::vector<std::string>;
    // The rounded limits are 13 for smith, whose 12.5 is not above it, 4 for jones with 5, and 44
    // for x with 100.
    EXPECT_EQ(found(price, ">@ROUND([Quantity] * 4.4)"), (Names{"jones", "x"}));
    EXPECT_EQ(found(price, ">=@MAX([Quantity], 5)"), (Names{"smith", "jones", "x"}));
    EXPECT_EQ(found(name, "@LEFT(\"smithy\", 5)"), (Names{"smith"}));
    // "S" joined with "mith" is "Smith", which finds the name smith because the comparison ignores
    // case.
    EXPECT_EQ(found(name, "=@LEFT([Last Name], 1) + \"mith\""), (Names{"smith"}));
    EXPECT_EQ(found(hired, ">@D(\"1/1/2000\")"), (Names{"jones"}));
    // An entry of plain arithmetic without a function. The limits are 15, 5 and 50, so 12.5
    // passes, while 5 is not less than 5 and 100 is not less than 50.
    EXPECT_EQ(found(price, "<([Quantity] * 5)"), (Names{"smith"}));
    EXPECT_EQ(found(price, "=@SELECT(2, 1, 5, 9)"), (Names{"jones"}));
}

}  // namespace
}  // namespace eng::test
