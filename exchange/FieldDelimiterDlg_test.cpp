// The delimited-text options dialog as the user works it: clicks on its
// buttons choose the separator and the character set, OK keeps them and
// Cancel leaves them.
#include "exchange/FieldDelimiterDlg.h"

#include "exchange/Constants.h"
#include "exchange/ExchangeTesting.h"
#include "platform/testkit/GuiTest.h"

namespace {

using namespace exchange;

// Works the dialog with scripted clicks and then checks the options structure it was given. One
// dialog per table row follows a choice from the button into the structure and on into the options
// text; a last dialog is changed and cancelled. The dialog holds the options by reference, so they
// are checked after ExecuteScripted has returned.
class FieldDelimiterDialog : public exchangetest::ExchangeTest {};

TEST_F(FieldDelimiterDialog, ClicksChooseThePipeAndTheCharacterSetAndOkKeepsThem)
{
    // The first two values are the buttons clicked, the last two the results expected. A separator
    // button's id is itself the stored value, so 104 appears as both.
    const struct {
        uint16_t separator, charset;
        uint16_t control, chosen;
    } cases[] = {
        {impexp::separator::kLastControl, kCharsetUtf8, 108, impexp::charset::kUtf8},
        {104, kCharsetWindows, 104, impexp::charset::kWindows},
        {106, kCharsetDos, 106, impexp::charset::kDos},
    };
    for (const auto& c : cases) {
        impexp::TextOptions options;
        cFieldDelimiterDlg dialog(nullptr, options);
        const uint16_t result = testkit::ExecuteScripted(dialog, [&](cDialog&) {
            for (uint16_t id : {c.separator, c.charset}) {
                // A failed ASSERT_TRUE returns from the lambda only, not from the test.
                ASSERT_TRUE(dialog.FindItem(id)) << id;
                testkit::Click(*dialog.FindItem(id), {4, 4});
            }
            // Taken after the clicks and before OK, while the window still shows the choice.
            if (c.charset == kCharsetUtf8)
                testkit::WriteScreenshot(*dialog.GetWindow(), "text-options");
            testkit::Click(*dialog.FindItem(kCmdOk), {8, 6});
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(options.control, c.control);
        EXPECT_EQ(options.charset, c.chosen);
        EXPECT_EQ(impexp::TextOptions::Parse(options.ImportText()).charset, c.chosen) << "kept in the options text";
    }
    // Cancel leaves what was chosen before.
    impexp::TextOptions options{106, true, false, impexp::charset::kWindows};
    cFieldDelimiterDlg dialog(nullptr, options);
    EXPECT_EQ(testkit::ExecuteScripted(dialog,
                                       [&](cDialog&) {
                                           // This moves the button only; the options still have to
                                           // hold kWindows and 106 afterwards.
                                           testkit::Click(*dialog.FindItem(kCharsetUtf8), {4, 4});
                                           testkit::Click(*dialog.FindItem(kCmdCancel), {8, 6});
                                       }),
              0);
    EXPECT_EQ(options.charset, impexp::charset::kWindows);
    EXPECT_EQ(options.control, 106);
}

}  // namespace
