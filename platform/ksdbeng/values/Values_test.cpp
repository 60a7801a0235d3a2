/*
 * These tests drive the engine's value functions through typed text, raw text, doubles and
 * formatted text, and check that the forms agree. Most cases sit in tables that name a field by
 * pointer to member, because the field ids exist only once the fixture has built its database.
 * Display and parsing depend on the database's format block, so a test that changes the block does
 * so just before the calls that rely on it. The last test compares two ways of reading the same
 * records, a walk in one session and single fetches in another.
 */
#include "platform/ksdbeng/values/ValuesTesting.h"

namespace eng::test {
namespace {

// Which change is made to the default format block before a case's text is stored. The style
// governs both how the input is read and how the value is shown, but not the raw text.
enum class Style { kDefault, kDecimalComma, kDayMonthYear };

TEST_F(Values, TypedTextsAreStoredShownAndReadBack)
{
    struct Case {
        FieldId Values::*field;
        Style style;
        std::string input;
        uint16_t answer;      // of the checked store
        std::string raw;      // after the store, and after a write and a fetch
        std::string display;
    };
    // The answer tells apart cases whose raw text looks alike: three blanks are accepted with 0
    // and leave no value, while "maybe" in a yes/no field is refused with 3 and leaves none
    // either. Money rounds halves away from zero, so -0.005 becomes -0.01, yet -0.0001 rounds to
    // 0.00 without a minus sign. Two-digit years turn at 50: 49 is 2049 and 50 is 1950. 2000/2/29
    // is taken because 2000 is a leap year, and 1900/2/29 is refused because 1900 is not.
    const Case cases[] = {
        {&Values::number, Style::kDefault, " 1,234.5 ", 0, "1234.5", "1,234.5"},
        {&Values::number, Style::kDefault, "(12)", 0, "-12", "-12"},
        {&Values::number, Style::kDefault, "-1.5E3", 0, "-1500", "-1,500"},
        {&Values::number, Style::kDefault, "0.1", 0, "0.1", "0.1"},
        {&Values::number, Style::kDecimalComma, "1.234,5", 0, "1234.5", "1.234,5"},
        {&Values::number, Style::kDefault, "1,234.5.6", 3, "status 28678", ""},
        {&Values::number, Style::kDefault, "1234567890123456", 3, "status 28678", ""},
        {&Values::money, Style::kDefault, "$1,234.567", 0, "1234.57", "$1,234.57"},
        {&Values::money, Style::kDefault, "-0.005", 0, "-0.01", "-$0.01"},
        {&Values::money, Style::kDefault, "0.00005", 0, "0.00", "$0.00"},
        {&Values::money, Style::kDefault, "-0.0001", 0, "0.00", "$0.00"},
        {&Values::date, Style::kDefault, " 3/ 5/1994", 0, "1994/03/05", "3/5/1994"},
        {&Values::date, Style::kDefault, "1994-03-05", 0, "1994/03/05", "3/5/1994"},
        {&Values::date, Style::kDefault, "5 March 94", 0, "1994/03/05", "3/5/1994"},
        {&Values::date, Style::kDefault, "Saturday, March 5, 1994", 0, "1994/03/05", "3/5/1994"},
        {&Values::date, Style::kDefault, "5-Mar-49", 0, "2049/03/05", "3/5/2049"},
        {&Values::date, Style::kDefault, "5-Mar-50", 0, "1950/03/05", "3/5/1950"},
        {&Values::date, Style::kDayMonthYear, "31/2/94", 3, "status 28678", ""},
        {&Values::date, Style::kDayMonthYear, "5/3/94", 0, "1994/03/05", "05/03/1994"},
        {&Values::date, Style::kDefault, "2000/2/29", 0, "2000/02/29", "2/29/2000"},
        {&Values::date, Style::kDefault, "1900/2/29", 3, "status 28678", ""},
        {&Values::date, Style::kDefault, "19940305", 3, "status 28678", ""},
        {&Values::time, Style::kDefault, "3:45 pm", 0, "15:45:00", "3:45:00 PM"},
        {&Values::time, Style::kDefault, "12 AM", 0, "00:00:00", "12:00:00 AM"},
        {&Values::time, Style::kDefault, "24:00", 3, "status 28678", ""},
        {&Values::time, Style::kDefault, "1545", 3, "status 28678", ""},
        {&Values::time, Style::kDefault, "13:00 PM", 3, "status 28678", ""},
        {&Values::yesNo, Style::kDefault, "true", 0, "Y", "Yes"},
        {&Values::yesNo, Style::kDefault, "0", 0, "N", "No"},
        {&Values::yesNo, Style::kDefault, "maybe", 3, "status 28678", ""},
        {&Values::text, Style::kDefault, "   ", 0, "status 28678", ""},
        {&Values::text, Style::kDefault, "  two  words ", 0, "two  words", "two  words"},
        {&Values::phone, Style::kDefault, "5551234567", 0, "5551234567", "(555) 123-4567"},
        {&Values::phone, Style::kDefault, "(555) 123-4567", 0, "5551234567", "(555) 123-4567"},
        {&Values::phone, Style::kDefault, "555-12", 6, "status 28678", ""},
        {&Values::keywords, Style::kDefault, "red; green;;blue ", 0, "red; green;;blue", "red; green;;blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // The whole block is reset first, so the style of the case before cannot leak into this
        // one.
        SetFormat([](FormatBlock& b) { b = FormatBlock{}; });
        if (c.style == Style::kDecimalComma)
            SetFormat([](FormatBlock& b) { b.numberStyle3 = 0, b.numberStyle = 2; });
        // Date format 8 puts the day first with two digits: "5/3/94" is read as 5 March and shown
        // as 05/03/1994, and "31/2/94" is refused as 31 February.
        if (c.style == Style::kDayMonthYear)
            SetFormat([](FormatBlock& b) { b.dateFormatHigh = 0, b.dateFormat = 8; });
        FieldId fid = this->*c.field;
        RecordHandle h = NewRecord(sn, {});
        // No case expects 99, so a store that leaves the answer unset is noticed.
        uint16_t answer = 99;
        // The call's own status is 0 even for a refused text; the refusal comes back in the
        // answer.
        ASSERT_EQ(EngStoreFieldValue(sn, h, fid, c.input, 1, 0, answer), 0);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(Raw(h, fid), c.raw);
        EXPECT_EQ(Text(sn, h, fid), c.display);
        // The record is added even when its value was refused, and must then come back without
        // that value.
        ASSERT_EQ(EngAddRecord(sn, h, 0), 0);
        SetHandle set = 0;
        ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
        RecordHandle back = 0;
        ASSERT_EQ(EngFetchById(sn, set, 0, back), 0);
        EXPECT_EQ(Raw(back, fid), c.raw);
        EXPECT_EQ(Text(sn, back, fid), c.display);
        // Removing the record leaves the database empty again, so the next case's full result set
        // holds nothing but its own record.
        ASSERT_EQ(EngDeleteRecord(sn, back, 0), 0);
        EngFreeRecord(sn, back);
        EngFreeRecord(sn, h);
        EngFreeResultSet(sn, set);
    }
}

TEST_F(Values, ExchangesReadValuesAsNumbers)
{
    RecordHandle h = NewRecord(sn, {{money, "$1,234.567"}, {date, "3/5/1994"}, {time, "3:45:30 pm"},
                                    {yesNo, "yes"}, {number, "-0.25"}});
    struct Case {
        FieldId Values::*field;
        double value;
        std::string form2;
    };
    // Dates count days with 1 January of year 1 as day 1, which makes 5 March 1994 day 727992.
    // Times are minutes since midnight: 15 * 60 + 45 + 30 / 60 = 945.5. The second form differs
    // from the raw text for yes/no fields, where it is "1" and not "Y".
    const Case cases[] = {
        {&Values::money, 1234.57, "1234.57"},
        {&Values::date, 727992, "1994/03/05"},
        {&Values::time, 945.5, "15:45:30"},
        {&Values::yesNo, 1, "1"},
        {&Values::number, -0.25, "-0.25"},
    };
    for (const Case& c : cases) {
        FieldId fid = this->*c.field;
        char raw[64], form2[64];
        ASSERT_EQ(EngGetFieldRawText(sn, h, fid, raw), 0);
        double value = 0;
        // Each text form goes back through its own parser, the raw text here and the second form
        // through EngTextToReal below; both must yield the same number.
        EXPECT_EQ(EngParseFieldValue(sn, fid, raw, value), 0);
        EXPECT_DOUBLE_EQ(value, c.value) << raw;
        ASSERT_EQ(EngGetFieldTextForm2(sn, h, fid, form2), 0);
        EXPECT_EQ(std::string(form2), c.form2);
        EXPECT_EQ(EngTextToReal(sn, fid, form2, value), 0);
        EXPECT_DOUBLE_EQ(value, c.value) << form2;
    }
    // Money keeps four places inside while the database shows two.
    SetFormat([](FormatBlock& b) { b.moneyDecimals = 5; });
    // Setting 5 shows four places. The third decimal typed into the record reappears, although the
    // raw text read above had been rounded to 1234.57.
    EXPECT_EQ(Text(sn, h, money), "$1,234.5670");
    // Starting from 1 shows that the 0 expected at the end was written by a call and is not just
    // the initial value.
    double value = 1;
    EXPECT_EQ(EngParseFieldValue(sn, date, "13/45/94", value), status::kFieldRefused);
    // Digits in a text field are not read as a number: the call succeeds and yields 0.
    EXPECT_EQ(EngTextToReal(sn, text, "123", value), 0);
    EXPECT_EQ(value, 0);
}

TEST_F(Values, DatesAndTimesShowInEveryFormatOfTheLists)
{
    const char* dates[] = {
        "March 5, 1994", "5-Mar-94",   "3/5/94",      "03/05/94",     "03/05/1994",    "5/3/94",
        "05/03/94",      "05/03/1994", "94/03/05",    "1994/03/05",   "05.03.94",      "05.03.1994",
        "1994-03-05",    "5 Mar 1994", "Mar 5, 1994", "5 March 1994", "Saturday, March 5, 1994",
        "Sat, Mar 5, 1994", "Mar 1994", "March 1994", "3/5/1994",
    };
    // Codes start at 1, so code n is compared with entry n - 1.
    for (uint16_t code = 1; code <= 21; ++code) {
        char shown[256];
        ASSERT_EQ(EngFormatValue(sn, 0, 727992, fieldtype::kDate, code, 1, -1, shown), 0);
        EXPECT_STREQ(shown, dates[code - 1]) << code;
        // Each format but the ones without a day reads back as the same day.
        double day = 0;
        if (code != 19 && code != 20) {
            // The database must use the format under test before the text is read back. Code 6
            // shows "5/3/94", which the default month-first order would take for 3 May.
            SetFormat([](FormatBlock& b) { b = FormatBlock{}; });
            FormatBlock block;
            ASSERT_EQ(EngGetFieldSet(sn, block), 0);
            // Code 21 is held in the block as high part 1 and low part 1; the codes below it go
            // into the low part with a high part of 0. The block is changed here by hand because
            // SetFormat takes a plain function pointer, to which a lambda capturing the code
            // cannot convert.
            block.dateFormatHigh = code == 21 ? 1 : 0;
            block.dateFormat = static_cast<uint8_t>(code == 21 ? 1 : code);
            ASSERT_EQ(EngPutFieldSet(sn, block), 0);
            EXPECT_EQ(EngParseFieldValue(sn, date, shown, day), 0) << shown;
            EXPECT_EQ(day, 727992) << shown;
        }
    }
    const char* times[] = {"3:45:30 PM", "15:45", "15:45:30", "3:45:30 PM"};
    for (uint16_t code = 1; code <= 4; ++code) {
        char shown[256];
        ASSERT_EQ(EngFormatValue(sn, 0, 945.5, fieldtype::kTime, code, 1, -1, shown), 0);
        EXPECT_STREQ(shown, times[code - 1]);
    }
}

TEST_F(Values, FormattedValuesFollowTheFieldAndTheDatabase)
{
    // A number field with two fixed places and no thousands separator: 1234.5 shows as 1234.50,
    // where the plain number field shows 1,234.5.
    FieldFormat twoPlaces;
    twoPlaces.type = fieldtype::kNumber;
    twoPlaces.decimals = 2;
    twoPlaces.separator = 2;
    FieldId fixed = 0;
    ASSERT_EQ(EngCopyStructure(sn, "Fixed", 0, twoPlaces, fixed), 0);
    struct Case {
        FieldId option;
        uint16_t kind, code, variant;
        int16_t decimals;
        double value;
        const char* expected;
    };
    // Rounding follows the decimal value and not its binary neighbour: 1.005 is held slightly
    // below itself as a double, yet must show as 1.01. Large numbers keep 15 significant digits
    // and are filled up with zeros. Zero places turn 2.5 into 3, so halves do not go to the even
    // digit. A date ignores the fraction of its day, and day 0 shows as nothing. The time 1439.999
    // rounds up to 1440 minutes, which wraps round to 0:00.
    const Case cases[] = {
        {number, fieldtype::kNumber, 0, 0, -1, 1234.5, "1,234.5"},
        {fixed, fieldtype::kNumber, 0, 0, -1, 1234.5, "1234.50"},
        {fixed, fieldtype::kNumber, 0, 0, -1, 1.005, "1.01"},
        {number, fieldtype::kNumber, 4, 1, -1, 1234.5, "1,234.500"},
        {number, fieldtype::kNumber, 0, 1, -1, 0.125, "0.125"},
        {number, fieldtype::kNumber, 0, 0, 0, 2.5, "3"},
        {number, fieldtype::kNumber, 0, 0, -1, 7919 * 1.1, "8,710.9"},
        {fixed, fieldtype::kNumber, 0, 0, -1, 7919 * 1.1, "8710.90"},
        {number, fieldtype::kNumber, 0, 0, -1, 1.2345678901234567e20, "123,456,789,012,346,000,000"},
        {0, fieldtype::kMoney, 0, 0, -1, 80000393871154.0, "$80,000,393,871,154.00"},
        {0, fieldtype::kMoney, 0, 0, -1, 37.5, "$37.50"},
        {0, fieldtype::kMoney, 0, 0, -1, -1234.5, "-$1,234.50"},
        {money, fieldtype::kMoney, 1, 1, -1, 37.5, "$38"},
        {date, fieldtype::kDate, 0, 0, -1, 727992.75, "3/5/1994"},
        {date, fieldtype::kDate, 0, 0, -1, 0, ""},
        {0, fieldtype::kTime, 2, 1, -1, 1439.999, "0:00"},
    };
    for (const Case& c : cases) {
        char shown[256];
        ASSERT_EQ(EngFormatValue(sn, uint16_t(c.option), c.value, c.kind, c.code, c.variant, c.decimals, shown), 0);
        EXPECT_STREQ(shown, c.expected) << c.value;
    }
    // The symbol now follows the number after a blank, and the comma marks the decimals. Input is
    // read in the same style, so "1.234,567" is a little over one thousand, while the raw text
    // keeps its point and carries no symbol.
    SetFormat([](FormatBlock& b) {
        std::strcpy(b.currency, "DM");
        b.symbolPosition = 2;
        b.symbolBlank = 1;
        b.numberStyle3 = 0;
        b.numberStyle = 2;
    });
    RecordHandle h = NewRecord(sn, {{money, "1.234,567"}});
    EXPECT_EQ(Text(sn, h, money), "1.234,57 DM");
    EXPECT_EQ(Raw(h, money), "1234.57");
    // A result too long for the buffer is cut to fit with its terminating NUL, here three
    // characters, and the call still reports 0.
    char small[4];
    EXPECT_EQ(EngFormatValue(sn, 0, 123456, fieldtype::kNumber, 0, 0, -1, small), 0);
    EXPECT_STREQ(small, "123");
}

TEST_F(Values, TheCaseOptionChangesTheStoredText)
{
    struct Case {
        uint16_t option;
        std::string input, stored;
    };
    // Option 3 starts a new word after an apostrophe or a hyphen as well as after a blank, and
    // lowers the other letters. The last case holds accented letters as single bytes above 0x7F,
    // which a conversion limited to ASCII would leave alone.
    const Case cases[] = {
        {1, "smith & sons", "SMITH & SONS"},
        {2, "McDonald", "mcdonald"},
        {3, "jOHN o'neil-smith", "John O'Neil-Smith"},
        {3, "\xE9mile \xC9MILE", "\xC9mile \xC9mile"},
    };
    for (const Case& c : cases) {
        FieldFormat cased;
        cased.type = fieldtype::kText;
        cased.formatChoice = c.option;
        FieldId fid = 0;
        // Two cases share option 3, so the input is made part of the name to give each field a
        // name of its own.
        ASSERT_EQ(EngCopyStructure(sn, ("Cased " + std::to_string(c.option) + c.input).c_str(), 0, cased, fid), 0);
        RecordHandle h = NewRecord(sn, {{fid, c.input}});
        EXPECT_EQ(Raw(h, fid), c.stored);
    }
}

// A walk reads its records ahead, numbers kept as numbers until asked for;
// a fetch of one record in a session that read nothing ahead converts them
// at once. Both show the same texts.
TEST_F(Values, AWalkShowsEveryValueAsAFetchOfOneRecordDoes)
{
    // Values missing from some records, and a record with none, check that both ways of reading
    // agree on empty fields too.
    const std::vector<std::vector<std::pair<FieldId, std::string>>> records = {
        {{number, "1234.5"}, {money, "1234.567"}, {date, "3/5/1994"}, {time, "3:45 pm"}, {yesNo, "Y"}, {text, "one"}},
        {{number, "-12"}, {money, "-0.005"}, {date, "2/29/2000"}, {time, "12 AM"}, {yesNo, "N"}},
        {{number, "0.1"}, {text, "three"}, {keywords, "red; green"}},
        {},
    };
    for (const auto& values : records)
        AddRecord(sn, values);
    const FieldId fields[] = {number, money, date, time, yesNo, text, keywords};
    auto texts = [&](SessionNumber session, RecordHandle h) {
        std::vector<std::string> shown;
        for (FieldId fid : fields) {
            // The status is not looked at, since some records lack the field. The zeroed buffer
            // then still holds a valid, empty string if nothing is written to it.
            char raw[64] = {};
            EngGetFieldRawText(session, h, fid, raw);
            shown.push_back(Text(session, h, fid) + " | " + raw);
        }
        return shown;
    };
    std::vector<std::vector<std::string>> walked;
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    // The step expression frees each record before the next fetch reuses the handle variable.
    for (RecordHandle h = 0; EngFetchNext(sn, set, h) == 0; EngFreeRecord(sn, h))
        walked.push_back(texts(sn, h));
    // The loop ends on any non-zero status, so the count shows whether the walk stopped early. It
    // also keeps the indexing of the walked texts below within bounds.
    ASSERT_EQ(walked.size(), records.size());

    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    SetHandle all = 0;
    ASSERT_EQ(EngNewFullResultSet(other, all), 0);
    for (uint32_t i = 0; i < records.size(); ++i) {
        RecordHandle h = 0;
        // Ids of the added records start at 2, so the record at index i of the walk has id 2 + i.
        ASSERT_EQ(EngFetchById(other, all, 2 + i, h), 0);
        EXPECT_EQ(texts(other, h), walked[i]) << "record " << i;
    }
    // Fixed texts pin down the result itself, as two ways of reading that were wrong in the same
    // manner would still match each other.
    EXPECT_EQ(walked[0][0], "1,234.5 | 1234.5");
    EXPECT_EQ(walked[1][2], "2/29/2000 | 2000/02/29");
}

}  // namespace
}  // namespace eng::test
