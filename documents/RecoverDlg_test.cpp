/*
 * Builds the dialog from the recovery template, moves it through phases and percentages, and reads
 * back the text of its line, the percent of its thermometer and, in the last test, the drawn
 * pixels.
 */
#include "documents/RecoverDlg.h"

#include "controls/Thermometer.h"
#include "documents/Constants.h"
#include "documents/DocumentsTesting.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RecoveryDialog : public documentstest::DocumentsTest {
protected:
    static std::string Line(const cRecoverDlg& dialog)
    {
        cString text;
        dialog.FindItem(kRecoveryPhaseText)->GetText(text);
        return text.Bytes();
    }
    static int16_t Percent(const cRecoverDlg& dialog)
    {
        // The reference cast throws std::bad_cast for a control of another class, so a wrong
        // template cannot pass as some percent.
        return dynamic_cast<const cThermometer&>(*dialog.GetProgressControl()).GetPercent();
    }
};

TEST_F(RecoveryDialog, ShowsThePhaseOutOfAllAndStartsEachPhaseAtZero)
{
    // Runs the same steps through both constructors; the window one gets a null owner.
    for (bool ownedByWindow : {false, true}) {
        SCOPED_TRACE(ownedByWindow);
        std::unique_ptr<cRecoverDlg> dialog =
            ownedByWindow ? std::make_unique<cRecoverDlg>(static_cast<cWindow*>(nullptr), kTemplateRecovery, 5)
                          : std::make_unique<cRecoverDlg>(application.get(), kTemplateRecovery, 5);
        EXPECT_EQ(Line(*dialog), "Phase 0 of 5");
        dialog->Execute();
        EXPECT_TRUE(dialog->WasShown()) << "shown at once";
        dialog->SetPhase(1);
        dialog->SetProgress(40);
        EXPECT_EQ(Line(*dialog), "Phase 1 of 5");
        EXPECT_EQ(Percent(*dialog), 40);
        // Filling the bar first makes the 0 read below prove the reset in SetPhase.
        dialog->SetProgress(100);
        dialog->SetPhase(2);
        EXPECT_EQ(Line(*dialog), "Phase 2 of 5");
        EXPECT_EQ(Percent(*dialog), 0);
    }
}

TEST_F(RecoveryDialog, LooksAsItShould)
{
    cRecoverDlg dialog(application.get(), kTemplateRecovery, 3);
    dialog.Execute();
    dialog.SetPhase(2);
    dialog.SetProgress(60);
    const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "recovery");
    EXPECT_TRUE(shot.HasInk(shot.AreaOf(*dialog.FindItem(kRecoveryPhaseText)))) << "the phase line";
    EXPECT_TRUE(shot.HasInk(shot.AreaOf(*dialog.FindItem(3)))) << "the cancel button";
    const cRect control = shot.AreaOf(*dialog.GetProgressControl());
    // Stops the test here, as an empty area gives no start point to measure from.
    ASSERT_FALSE(control.IsEmpty());
    // The bar lies inside the thermometer's frame and well.
    const cRect& bar = dynamic_cast<const cThermometer&>(*dialog.GetProgressControl()).GetBarRect();
    const cPoint barStart{control.left + bar.left, control.top + bar.top + 1};
    // On a bar 200 pixels wide, the filled run must come to about 116 to 124 pixels.
    EXPECT_NEAR(double(shot.RunLength(barStart)) / bar.Width(), 0.60, 0.02)
        << "the bar is filled three fifths of its width";
}

}  // namespace
