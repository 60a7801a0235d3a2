/*
 * Pins down what the string classes answer for ordinary and edge inputs, from cutting and editing
 * through comparison and resource lookup to number conversion. The tests share one fixture, which
 * sets known separators in the shared international settings before a test and resets them and the
 * default module afterwards. Tests with a case table name the current row through SCOPED_TRACE, so
 * a failure inside the loop shows which input caused it.
 */
#include "platform/kssclutl/String.h"

#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of cString,
// outside the unnamed one below. Without it a failed comparison would print the object's raw
// memory instead of its text.
void PrintTo(const cString& s, std::ostream* out)
{
    *out << '"' << s.Bytes() << '"';
}

namespace {

// Known separators, whatever the machine's locale.
class StringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UtilIntlSettings& intl = *UtilGetIntlSettings();
        intl.number.decimalSeparator.Set(".");
        intl.number.thousandsSeparator.Set(",");
    }
    void TearDown() override
    {
        UtilResetIntlSettings();
        // The resource test installs a module that lives inside its own body, so the default must
        // not carry over into the next test.
        SetDefaultModule(nullptr);
    }
};

TEST_F(StringTest, FixedCapacitiesCutEveryTextTheyAreGiven)
{
    const std::string longText(400, 'x');
    cShortString s(longText.c_str());
    cLongString l(longText.c_str());
    EXPECT_EQ(s.Length(), 47);
    EXPECT_EQ(l.Length(), 270);
    EXPECT_EQ(cString(longText.c_str()).Length(), 400);

    cShortString edited("abc");
    edited.Append(longText.c_str());
    EXPECT_EQ(edited.Length(), 47);
    // The insertion would give 403 characters; the cut falls at the end, so the leading 'a'
    // survives and the "bc" does not.
    edited.Assign("abc").Insert(1, longText.c_str());
    EXPECT_EQ(edited.Length(), 47);
    EXPECT_EQ(edited.CharAt(0), 'a');
    // The source holds 270 characters, but the target keeps its own limit of 47.
    edited = l;  // from a longer fixed string
    EXPECT_EQ(edited.Length(), 47);
    edited = cString(longText.c_str());
    EXPECT_EQ(edited.Length(), 47);

    // A copy into a heap string is not limited by the source's capacity.
    cString heap(s);
    // 47 characters copied plus 4 appended make 51, where the fixed copy below has no room left
    // and stays at 47.
    heap.Append("more");
    EXPECT_EQ(heap.Length(), 51);
    cShortString copy(s);
    copy.Append("more");
    EXPECT_EQ(copy.Length(), 47);
}

TEST_F(StringTest, EditingAndSearching)
{
    cString s("Hello world");
    EXPECT_EQ(s.Find('o'), 4);
    EXPECT_EQ(s.Find('o', 5), 7);
    EXPECT_EQ(s.Find('z'), cString::kNotFound);
    EXPECT_EQ(s.Find('o', 100), cString::kNotFound);
    EXPECT_EQ(s.Find("world"), 6);
    EXPECT_EQ(s.Find("World"), cString::kNotFound);
    EXPECT_EQ(s.CharAt(4), 'o');
    // The text has 11 characters, so 11 is the first position past the end.
    EXPECT_EQ(s.CharAt(11), 0);
    EXPECT_EQ(s.CharAt(-1), 0);

    // Position 100 clamps to the end and -3 to the start, so the steps give "Hello, world",
    // "Hello, world!" and ">Hello, world!".
    s.Insert(5, ",").Insert(100, "!").Insert(-3, ">");
    EXPECT_EQ(s, ">Hello, world!");
    s.Delete(0, 1).Delete(5, 2);
    EXPECT_EQ(s, "Helloworld!");
    s.Delete(5);
    EXPECT_EQ(s, "Hello");
    s.Delete(10, 3);  // outside: nothing
    EXPECT_EQ(s, "Hello");
    s.SetCharAt(0, 'J');
    // Position 9 lies outside the five characters; the write is dropped and does not lengthen the
    // text.
    s.SetCharAt(9, 'X');
    EXPECT_EQ(s, "Jello");
    EXPECT_EQ(s.SubString(1, 3), "ell");
    EXPECT_EQ(s.SubString(3), "lo");
    EXPECT_EQ(cString("  \tpadded \r\n").Trim(), "padded");
    EXPECT_EQ(cString(static_cast<const char*>(nullptr)).Length(), 0);
}

// The literals are split after \xDF because a hex escape swallows every hex digit that follows it,
// and the next letter, 'e', is one.
TEST_F(StringTest, CaseFollowsWindows1252)
{
    // straße, é, š, œ, ž, ÿ and the division and multiplication signs
    cString s("stra\xDF" "e \xE9\x9A\x9C\x9E\xFF \xF7\xD7");
    // A fixed offset between cases would not do: \xE9 and \xC9 lie 0x20 apart, \x9A and \x8A only
    // 0x10, \xFF and \x9F 0x60. The signs \xF7 and \xD7 are 0x20 apart like a letter pair, yet
    // must stay as they are, and so must \xDF, which has no single-byte capital.
    s.ToUpper();
    EXPECT_EQ(s, "STRA\xDF" "E \xC9\x8A\x8C\x8E\x9F \xF7\xD7");
    s.ToLower();
    EXPECT_EQ(s, "stra\xDF" "e \xE9\x9A\x9C\x9E\xFF \xF7\xD7");
}

TEST_F(StringTest, CompareModesAndOrdering)
{
    struct Case {
        const char* a;
        const char* b;
        uint16_t mode;
        int expected;  // sign
    } cases[] = {
        {"abc", "abc", kCompareExact, 0},       {"abc", "ABC", kCompareExact, 1},
        {"abc", "ABC", kCompareIgnoreCase, 0},  {"\xE9t\xE9", "\xC9T\xC9", kCompareIgnoreCase, 0},
        {"ab", "abc", kCompareIgnoreCase, -1},  {"", "", kCompareExact, 0},
        {"\xE9", "z", kCompareExact, 1},  // bytes compare unsigned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int order = cString(c.a).Compare(cString(c.b), c.mode);
        // Only the sign of the answer is relied on, so it is reduced to -1, 0 or 1 before
        // comparing.
        EXPECT_EQ((order > 0) - (order < 0), c.expected);
    }
    // The ordering slot sorts without regard to case, then exactly.
    const cObject& apple = cString("apple");
    // A byte comparison would put 'B' (0x42) before 'a' (0x61); the order without case puts apple
    // first.
    EXPECT_LT(apple.Compare(cString("Banana")), 0);
    // The cast selects the virtual overload; without it the call would take the exact comparison
    // of two cStrings and test nothing new.
    EXPECT_GT(cString("apple").Compare(static_cast<const cObject&>(cString("Apple"))), 0);
    EXPECT_EQ(cString("x").Compare(static_cast<const cObject&>(cString("x"))), 0);
}

TEST_F(StringTest, KeyIsTheSameForCaseVariantsOnly)
{
    EXPECT_EQ(cShortString("cToolBar").Key(), cString("CTOOLBAR").Key());
    EXPECT_NE(cString("cToolBar").Key(), cString("cToolPane").Key());
    // A key that merely added up the characters would be equal here; their order has to count.
    EXPECT_NE(cString("ab").Key(), cString("ba").Key());
}

TEST_F(StringTest, SubstituteParamFillsNumberedPlaceholders)
{
    // The "%10 items" rows show that a placeholder's number is read to its last digit: parameter 1
    // must not match the start of "%10".
    struct Case {
        const char* templateText;
        uint16_t n;
        const char* value;
        const char* expected;
    } cases[] = {
        {"File %1 not found", 1, "a.ksd", "File a.ksd not found"},
        {"%1 of %2", 2, "9", "%1 of 9"},
        {"%1 and %1", 1, "x", "x and x"},
        {"No parameter here", 1, "x", "No parameter here"},
        {"Only %2", 1, "x", "Only %2"},
        {"%10 items", 1, "x", "%10 items"},
        {"%10 items", 10, "ten", "ten items"},
        {"100% sure %", 1, "x", "100% sure %"},
        {"Gone: %1.", 1, nullptr, "Gone: ."},
        {"", 1, "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateText);
        cString s(c.templateText);
        EXPECT_EQ(s.SubstituteParam(c.n, c.value), c.expected);
    }
    cShortString cut("Name: %1");
    // The filled text would have 106 characters; 47 remain, the six of "Name: " and 41 of the
    // value.
    cut.SubstituteParam(1, std::string(100, 'n').c_str());
    EXPECT_EQ(cut.Length(), 47);
    EXPECT_EQ(cut.SubString(0, 6), "Name: ");
}

TEST_F(StringTest, ResourceStringsByIdentifierAndByGroup)
{
    cMemoryModule module;
    // Group -1 is where a plain identifier is looked up, so this string answers both to 1000 alone
    // and to (-1, 1000).
    module.AddString(-1, 1000, "Kestrel");
    module.AddString(5500, 24, "Message %1");
    module.AddString(1020, 10, std::string(60, 'c'));

    EXPECT_EQ(cString(uint16_t(1000), &module), "Kestrel");
    EXPECT_EQ(cString(5500, 24, &module), "Message %1");
    EXPECT_EQ(cString::cStringFromResourceOffset(&module, -1, 1000), "Kestrel");
    EXPECT_EQ(cShortString(1020, 10, &module).Length(), 47);

    // Without a module the default one is used; without either it throws.
    EXPECT_THROW(cString(uint16_t(1000)), cResourceException);
    SetDefaultModule(&module);
    EXPECT_EQ(cLongString(uint16_t(1000)), "Kestrel");
    EXPECT_THROW(cString(5500, 25), cResourceException);
    EXPECT_THROW(cString(uint16_t(24)), cResourceException);  // the id is (-1, 24), not (5500, 24)

    cString kept("unchanged");
    // A failed load must throw before it touches the text, so that the caller keeps the old value.
    EXPECT_THROW(kept.LoadResource(9999, 1), cResourceException);
    EXPECT_EQ(kept, "unchanged");
}

TEST_F(StringTest, NumbersToText)
{
    EXPECT_EQ(cString().FormatInt(-32768), "-32768");
    EXPECT_EQ(cString().FormatLong(2147483647), "2147483647");
    EXPECT_EQ(cString().Format(" %d", 4), " 4");
    EXPECT_EQ(cString().Format("%i/%s", 3, "x"), "3/x");
    EXPECT_EQ(cShortString().Format("%s", std::string(80, 'f').c_str()).Length(), 47);

    // In the fourth row -0.000001 rounds to zero at five places, trims to two and loses its minus
    // sign. In the sixth, "2,500" takes five characters, so width 6 puts one blank in front.
    struct Case {
        double value;
        int16_t width, trim, thousands, exponent, minDec, maxDec, decimalChar;
        const char* expected;
    } cases[] = {
        {2.54, 0, 1, 0, 0, 2, 5, -1, "2.54"},
        {1.0, 0, 1, 0, 0, 2, 5, -1, "1.00"},
        {1.0 / 3.0, 0, 1, 0, 0, 2, 5, -1, "0.33333"},
        {-0.000001, 0, 1, 0, 0, 2, 5, -1, "0.00"},
        {1234567.5, 0, 1, 1, 0, 0, 2, -1, "1,234,567.5"},
        {2.5, 6, 0, 0, 0, 0, 3, ',', " 2,500"},
        {12345.0, 0, 1, 0, 1, 0, 2, -1, "1.23e+04"},
        {-3.0, 0, 1, 0, 0, 0, 2, -1, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(cString().FormatReal(c.value, c.width, c.trim, c.thousands, c.exponent, c.minDec, c.maxDec,
                                       c.decimalChar),
                  c.expected);
    }

    // This is a copy of the record, so changing the decimals leaves the shared settings alone.
    UtilNumberFormat format = UtilGetIntlSettings()->number;
    format.decimals = 0;
    EXPECT_EQ(cString().FormatNumber(1234.6, format), "1,235");
}

TEST_F(StringTest, TextToNumbers)
{
    // Values out of range stop at the limit of the type: "1,234,567" gives 32767 as a 16-bit
    // number. Whether a text is whole depends on its form, not its size, so "99999999999" still
    // counts. "1.5e3" is 1500 as a real, but the integer conversions stop at the point and give 1.
    struct Case {
        const char* text;
        int16_t asInt;
        int32_t asLong;
        double asReal;
        bool numeric;
        bool whole;
    } cases[] = {
        {"42", 42, 42, 42.0, true, true},
        {"  -17  ", -17, -17, -17.0, true, true},
        {"+3.75", 3, 3, 3.75, true, false},
        {"1,234,567", 32767, 1234567, 1234567.0, true, true},
        {"12abc", 12, 12, 12.0, false, false},
        {"abc", 0, 0, 0.0, false, false},
        {"", 0, 0, 0.0, false, false},
        {"-99999", -32768, -99999, -99999.0, true, true},
        {"99999999999", 32767, 2147483647, 99999999999.0, true, true},
        {"1.5e3", 1, 1, 1500.0, true, false},
        {".5", 0, 0, 0.5, true, false},
        {"12,34", 1234, 1234, 1234.0, false, false},  // badly grouped
        {"-", 0, 0, 0.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const cLongString s(c.text);
        EXPECT_EQ(s.ToInt(), c.asInt);
        EXPECT_EQ(s.ToLong(), c.asLong);
        EXPECT_DOUBLE_EQ(s.ToReal(), c.asReal);
        EXPECT_EQ(s.IsNumeric(), c.numeric);
        EXPECT_EQ(s.IsWholeNumber(), c.whole);
    }
}

TEST_F(StringTest, SplittingAtSeparatorsAndLines)
{
    // The brackets make empty parts visible and tell one empty part, "[]", from no parts at all.
    const auto join = [](const std::vector<cString>& parts) {
        std::string out;
        for (const cString& p : parts)
            out += "[" + p.Bytes() + "]";
        return out;
    };
    EXPECT_EQ(join(cString("Arial,10,0").Split(',')), "[Arial][10][0]");
    EXPECT_EQ(join(cString("a,,b,").Split(',')), "[a][][b][]");
    EXPECT_EQ(join(cString("none").Split(',')), "[none]");
    // CR LF must count as one break; taken as two it would put an empty line between "one" and
    // "two".
    EXPECT_EQ(join(cString("one\r\ntwo\nthree\rfour").SplitLines()), "[one][two][three][four]");
    // The final break adds no line, whereas the final separator in "a,,b," above does add an empty
    // part.
    EXPECT_EQ(join(cString("a\n\nb\n").SplitLines()), "[a][][b]");
    EXPECT_EQ(join(cString("").SplitLines()), "[]");
}

TEST_F(StringTest, ClassNamesAnswerForTheClassAndItsBases)
{
    const cShortString s("x");
    EXPECT_STREQ(s.GetClassName(), "cShortString");
    EXPECT_EQ(s.IsA("cShortString"), &s);
    EXPECT_EQ(s.IsA("cString"), &s);
    EXPECT_EQ(s.IsA("cObject"), &s);
    EXPECT_EQ(s.IsA("cLongString"), nullptr);
    EXPECT_EQ(s.IsA(nullptr), nullptr);
    // Names compare as text, not by address.
    const std::string name = "cString";
    // The name is held in a std::string, so its address differs from that of the class's own
    // literal.
    EXPECT_EQ(cLongString("y").IsA(name.c_str()) != nullptr, true);
}

}  // namespace
