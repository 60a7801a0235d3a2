// The report options dialog run as the user runs it: the box shows option
// word 1 and OK writes the box back (also unchanged), Cancel nothing; and
// the numbered warning's number in place of its placeholder.
#include "reports/FFOptionsDlg.h"
#include "reports/NumberedWarningBox.h"
#include "reports/ReportDialogTesting.h"

#include "platform/ksscl/Constants.h"

namespace reportdlgtest {
namespace {

using ReportOptionsDialog = ReportDialogTest;

TEST_F(ReportOptionsDialog, TheBoxShowsTheOptionAndOnlyOkWritesIt)
{
    const struct {
        const char* what;
        uint16_t start;
        bool toggle;
        uint16_t close;
        bool shown;
        uint16_t stored;
    } cases[] = {
        {"a set word shows checked and OK stores 1", 5, false, kCmdOk, true, 1},
        {"a clear word shows unchecked and OK stores 0", 0, false, kCmdOk, false, 0},
        {"checked by the user, OK stores 1", 0, true, kCmdOk, false, 1},
        {"unchecked by the user, Cancel keeps the word", 5, true, kCmdCancel, true, 5},
        {"checked by the user, Cancel keeps the word", 0, true, kCmdCancel, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cFFReportOptions options;
        options.countEmptyValues = c.start;
        bool shown = false;
        WhenUp<cFFOptionsDlg>([&](cFFOptionsDlg& d) {
            shown = d.IsItemChecked(cFFOptionsDlg::kCountEmptyBox);
            if (c.toggle)
                d.SetItemCheck(cFFOptionsDlg::kCountEmptyBox, !shown);
            d.DoCommand(c.close);
        });
        EXPECT_EQ(RunFFOptionsDlg(nullptr, options), c.close == kCmdOk);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(options.countEmptyValues, c.stored);
    }
}

TEST_F(ReportOptionsDialog, TheDialogAsTheUserSeesIt)
{
    cFFReportOptions options;
    options.countEmptyValues = 1;
    WhenUp<cFFOptionsDlg>([](cFFOptionsDlg& d) {
        EXPECT_FALSE(testkit::WriteModalScreenshot("report-options").IsBlank());
        testkit::ClickButtonAsUser(d, kCmdCancel);
    });
    RunFFOptionsDlg(nullptr, options);
}

TEST_F(ReportOptionsDialog, ANumberedWarningCarriesItsNumber)
{
    constexpr int16_t kGroup = 5500;
    constexpr uint16_t kNumbered = 13;
    cNumberedWarningBox box(nullptr, 12, kNumbered, kGroup, reports::msg::kCaptionDesign, reports::kGroupMessages,
                            kBoxOk);
    EXPECT_EQ(box.GetText().Bytes(), Text(kGroup, kNumbered, {"12"}));
    EXPECT_EQ(box.GetText().Bytes().find("%1"), std::string::npos);
    box.Run();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroup, kNumbered, {"12"})});
}

}  // namespace
}  // namespace reportdlgtest
