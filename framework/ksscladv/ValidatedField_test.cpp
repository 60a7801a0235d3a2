// Validated fields: which texts pass the date, time and number checks under
// the international settings, the number field's character classes and
// conversions, a dialog that will not close on a bad field, and password
// fields that never show their text.
#include "framework/ksscladv/ValidatedField.h"

#include "framework/ksscladv/PasswordField.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/ksutil/IntlSettings.h"
#include "platform/ksutil/Text.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/Templates.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Runs the fields inside a real window under known international settings: month-day-year dates
// with '/', times with ':', '.' for decimals and ',' for thousands. Those settings are shared by
// the whole process and reached through one pointer, so SetUp writes them before each test and
// TearDown resets them, which keeps one test's separators out of the next. Most tests call the
// fields directly; the dialog test goes through the OK command instead.
class ValidatedFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        UtilIntlSettings& intl = *UtilGetIntlSettings();
        intl.date.order = kDateMonthDayYear;
        intl.date.separator.Set("/");
        intl.time.separator.Set(":");
        intl.number.decimalSeparator.Set(".");
        intl.number.thousandsSeparator.Set(",");
        window = std::make_unique<cWindow>();
        window->Create(0, cRect{0, 0, 300, 100});
    }
    void TearDown() override { UtilResetIntlSettings(); }
    static cRect Frame() { return {10, 10, 200, 30}; }

    cMemoryModule module;
    cApplication app{&module, &module};
    std::unique_ptr<cWindow> window;
};

TEST_F(ValidatedFieldTest, DateTimeAndNumberFieldsAcceptOnlyTheirTexts)
{
    // The fields are locals, so they are destroyed at the end of the test body, before the fixture
    // lets go of the window that encloses them.
    cDateField date(window.get(), Frame(), 1, WS_BORDER);
    cTimeField time(window.get(), Frame(), 2, WS_BORDER);
    cNumberField number(window.get(), Frame(), 3, WS_BORDER, 0, 0);
    struct Case {
        cValidatedField* field;
        const char* text;
        uint16_t valid;
    };
    // 2/29/2023 fails because 2023 is not a leap year, and 31/12/2023 because the order puts the
    // month first and there is no month 31. "1.2.3" is made only of characters the number field
    // lets be typed, yet fails as a whole.
    const Case cases[] = {
        {&date, "", 1},         {&date, "12/31/2023", 1}, {&date, "2/29/2023", 0}, {&date, "31/12/2023", 0},
        {&date, "tomorrow", 0}, {&time, "", 1},           {&time, "13:30", 1},     {&time, "25:00", 0},
        {&time, "1:05 PM", 1},  {&number, "", 1},         {&number, "-1,234.5", 1}, {&number, "12a", 0},
        {&number, "1.2.3", 0},
    };
    for (const Case& c : cases) {
        c.field->SetText(c.text);
        // Compared as true or false, since any nonzero answer means the text is accepted.
        EXPECT_EQ(c.field->IsValid() != 0, c.valid != 0) << c.field->GetClassName() << " \"" << c.text << "\"";
        EXPECT_EQ(c.field->Validate() != 0, c.valid != 0) << c.text;
        EXPECT_TRUE(c.field->ChecksOnAccept());
    }
}

TEST_F(ValidatedFieldTest, TheChecksFollowTheInternationalSeparators)
{
    // Decimal and thousands separators trade places and the day comes first. The date 12/31/2023,
    // which passes under the fixture's settings, must fail here.
    UtilIntlSettings& intl = *UtilGetIntlSettings();
    intl.date.order = kDateDayMonthYear;
    intl.date.separator.Set(".");
    intl.number.decimalSeparator.Set(",");
    intl.number.thousandsSeparator.Set(".");
    cDateField date(window.get(), Frame(), 1, WS_BORDER);
    cNumberField number(window.get(), Frame(), 3, WS_BORDER, 0, 0);
    date.SetText("31.12.2023");
    EXPECT_EQ(date.IsValid(), 1);
    date.SetText("12/31/2023");
    EXPECT_EQ(date.IsValid(), 0);
    struct Case {
        const char* text;
        uint16_t valid;
        int16_t asInt;
        int32_t asLong;
        double asReal;
    };
    // In "1.234,5" the point groups and the comma starts the fraction, so the whole part is 1234
    // and the real 1234.5. "-70000" does not fit 16 bits, so GetInt is expected to stop at -32768
    // while GetLong gives the full value. "3,25" loses its fraction in both integer conversions.
    const Case cases[] = {
        {"1.234,5", 1, 1234, 1234, 1234.5},
        {"-70000", 1, INT16_MIN, -70000, -70000},
        {"3,25", 1, 3, 3, 3.25},
        {"2.5,5", 0, 25, 25, 25.5},  // refused, though the conversion reads past the stray separator
    };
    for (const Case& c : cases) {
        number.SetText(c.text);
        EXPECT_EQ(number.IsValid() != 0, c.valid != 0) << c.text;
        EXPECT_EQ(number.GetInt(), c.asInt) << c.text;
        EXPECT_EQ(number.GetLong(), c.asLong) << c.text;
        EXPECT_DOUBLE_EQ(number.GetReal(), c.asReal) << c.text;
    }
}

TEST_F(ValidatedFieldTest, NumberKindsAdmitTheirCharactersAndRefuseOthersWithTheBell)
{
    struct Kind {
        uint16_t kind, flag;
        uint32_t mask;
    };
    // The flag takes 0x0080 out of 0x00C0 for kind 0 and 0x0200 out of 0x0300 for kind 1. It
    // changes nothing for kind 2, and kind 9 lands on the same mask as kind 3.
    for (const Kind k : {Kind{0, 0, 0x00C0}, Kind{0, 1, 0x0040}, Kind{1, 0, 0x0300}, Kind{1, 1, 0x0100},
                         Kind{2, 0, 0x0008}, Kind{2, 1, 0x0008}, Kind{3, 0, 0x0C00}, Kind{9, 1, 0x0C00}})
        EXPECT_EQ(cNumberField::CharClassOf(k.kind, k.flag), k.mask) << k.kind << "/" << k.flag;

    struct Case {
        uint16_t kind, flag;
        char character;
        bool taken;
    };
    // The same character can go either way: '-' is refused by kind 3, which admits letters and
    // digits, and taken by kind 0; '.' is taken by kind 0 only while the flag is 0. Backspace
    // passes because HandleChar tests for it apart from the class.
    const Case cases[] = {
        {3, 0, '-', false}, {3, 0, '7', true}, {3, 0, 'A', true}, {0, 1, '-', true}, {0, 1, '.', false},
        {0, 0, '.', true},  {0, 0, 'x', false}, {1, 1, ',', true}, {2, 0, '/', true}, {2, 0, '\b', true},
    };
    for (const Case& c : cases) {
        cNumberField field(window.get(), Frame(), 3, WS_BORDER, c.kind, c.flag);
        // Made anew for each case, so that a count of 1 can only come from this character.
        testkit::BeepCounter bell;
        // A character the field takes goes on to the edit control (0 here).
        EXPECT_EQ(field.HandleChar(uint8_t(c.character), 1, 0), c.taken ? 0 : 1) << c.character;
        EXPECT_EQ(bell.Count(), c.taken ? 0 : 1) << c.character;
    }
    cNumberField field(window.get(), Frame(), 3, WS_BORDER, 3, 0);
    testkit::BeepCounter bell;
    EXPECT_EQ(field.HandleChar('\t', 1, 0), 1);  // swallowed, without the bell
    EXPECT_EQ(bell.Count(), 0);
    // Kind 3 took 'A' in the table above. Its refusal after this call shows that the new mask
    // replaces the old one and is not added to it.
    EXPECT_EQ(field.SetCharClass(kCharDigit), kCharDigit);
    EXPECT_EQ(field.HandleChar('A', 1, 0), 1);
    EXPECT_EQ(bell.Count(), 1);
}

TEST_F(ValidatedFieldTest, ADialogWithABadFieldStaysOpen)
{
    cTemplateItem item = testkit::TemplateItem("cNumberField", 120, 0, 0, 60, 12, "", WS_BORDER);
    // Kind 0 with flag 1 makes a field for signed integers, which the check of GetCharClass below
    // confirms.
    item.record[TemplateItemOffset::kNumberKind] = 0;
    item.record[TemplateItemOffset::kNumberFlag] = 1;
    cDialog dialog;
    cNumberField* field = new cNumberField(dialog.GetWindow(), item);
    EXPECT_EQ(field->GetCharClass(), uint32_t(kCharInteger));
    // SetText puts in an 'x' that HandleChar would have refused, so only the check on accepting
    // can catch it.
    field->SetText("12x");
    bool stayed = false;
    const uint16_t result = testkit::ExecuteScripted(dialog, [&](cDialog& d) {
        d.DoCommand(kCmdOk);
        // Read between the two OK commands, because the second one is meant to close the dialog.
        // Had the first closed it, stayed would be false.
        stayed = d.IsShown();
        // With a text that passes, the same command goes through and becomes the dialog's result.
        field->SetText("12");
        d.DoCommand(kCmdOk);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, kCmdOk);
}

TEST_F(ValidatedFieldTest, APasswordFieldNeverShowsItsText)
{
    // No password style asked for.
    const cTemplateItem item = testkit::TemplateItem("cPasswordField", 0, 0, 0, 60, 12, "", WS_BORDER);
    // Neither constructor is given a password style, so the class itself has to see to the
    // masking.
    cPasswordField fromItem(window.get(), item);
    cPasswordField explicitField(window.get(), Frame(), 7, WS_BORDER);
    for (cPasswordField* field : {&fromItem, &explicitField}) {
        EXPECT_TRUE(field->IsPassword());
        EXPECT_EQ(field->GetLimit(), 32765);
        field->SetText("secret");
        // A character of 0 would turn masking off in a plain edit control; here the field must
        // remain a password field.
        field->SetPasswordChar(0);
        EXPECT_TRUE(field->IsPassword());
        field->SetPasswordChar('#');
        EXPECT_TRUE(field->IsPassword());
        // Masking concerns only what is shown: GetText must still return the real characters after
        // both changes of the password character.
        cString text;
        field->GetText(text);
        EXPECT_EQ(text, "secret");
    }
}

}  // namespace
