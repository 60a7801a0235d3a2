// The picture-format dialog: it shows the caller's format, greys the
// placements while the picture is stretched, shows each choice on its
// sample at once and hands the choice back only on OK.
#include "layout/PictureFormatDlg.h"

#include "core/ProgramTesting.h"
#include "layout/Constants.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/View.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Dlg = cPictureFormatDlg;

// Drives the dialog through its public calls, mostly without running it: a click is played by
// selecting a button and sending its command, and the working format or the caller's format is
// then compared. The last test runs the dialog for real and looks at the drawn sample. The fixture
// makes its resource library the default module for the length of a test and puts the former one
// back at the end.
class PictureFormatDialog : public testing::Test {
protected:
    PictureFormatDialog() { previousModule_ = SetDefaultModule(resources_.get()); }
    // This runs before the members are destroyed, so the default module is switched back while the
    // library is still there.
    ~PictureFormatDialog() override { SetDefaultModule(previousModule_); }

    // A user's click on a button of the dialog.
    static void Click(Dlg& dialog, uint16_t button)
    {
        // The selection has to move first, because the command handler reads the selected buttons
        // and not the command's number.
        dialog.SelectRadioButton(button);
        dialog.DoCommand(button);
    }
    static bool PlacementEnabled(Dlg& dialog)
    {
        // The first and the last placement button stand for the whole run from 208 to 213.
        return dialog.FindItem(Dlg::kLeft)->IsEnabled() && dialog.FindItem(Dlg::kBottom)->IsEnabled();
    }

private:
    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;

protected:
    // The application is declared after the library it uses, so it is built later and destroyed
    // earlier.
    cApplication app_{resources_.get(), resources_.get()};
};

TEST_F(PictureFormatDialog, ShowsTheFormatItIsGiven)
{
    // The empty braces are a new format, which shrinks to fit and centres both ways. In the last
    // case 7, 9 and 5 fall outside the buttons and show as stretch, left and top.
    const struct {
        cPictureFormat format;
        uint16_t sizing, across, down;
        bool placement;
    } cases[] = {
        {{}, Dlg::kShrinkToFit, Dlg::kCentreAcross, Dlg::kCentreDown, true},
        {[] { cPictureFormat f; f.sizing = 0; f.horizontal = 2; f.vertical = 0; return f; }(), Dlg::kOwnSize,
         Dlg::kRight, Dlg::kTop, true},
        {[] { cPictureFormat f; f.sizing = 2; f.horizontal = 0; f.vertical = 2; return f; }(), Dlg::kStretch,
         Dlg::kLeft, Dlg::kBottom, false},
        // Values no button stands for: any other sizing stretches, any other
        // placement is the near one, as the picture is drawn.
        {[] { cPictureFormat f; f.sizing = 7; f.horizontal = 9; f.vertical = 5; return f; }(), Dlg::kStretch,
         Dlg::kLeft, Dlg::kTop, false},
    };
    for (const auto& c : cases) {
        // The dialog takes a reference it may write to, so it gets a copy of the constant case.
        cPictureFormat format = c.format;
        Dlg dialog(nullptr, format, true);
        SCOPED_TRACE(c.sizing);
        EXPECT_EQ(dialog.GetSelectedRadio(Dlg::kSizingGroup), c.sizing);
        EXPECT_EQ(dialog.GetSelectedRadio(Dlg::kAcrossGroup), c.across);
        EXPECT_EQ(dialog.GetSelectedRadio(Dlg::kDownGroup), c.down);
        EXPECT_EQ(PlacementEnabled(dialog), c.placement);
    }
}

TEST_F(PictureFormatDialog, StretchingGreysThePlacementsAndKeepsTheirLastChoice)
{
    cPictureFormat format;
    Dlg dialog(nullptr, format, true);
    // Both far buttons are two past the near one of their group, 210 - 208 and 213 - 211, so each
    // placement becomes 2.
    Click(dialog, Dlg::kRight);
    Click(dialog, Dlg::kBottom);
    Click(dialog, Dlg::kStretch);
    EXPECT_FALSE(PlacementEnabled(dialog));
    EXPECT_EQ(dialog.GetWorkingFormat().sizing, kPictureStretched);
    EXPECT_EQ(dialog.GetWorkingFormat().horizontal, kPlacementFar);
    EXPECT_EQ(dialog.GetWorkingFormat().vertical, kPlacementFar);
    // Leaving stretch reads the placement buttons again. They were greyed but kept their
    // selection, so the far placement comes back.
    Click(dialog, Dlg::kOwnSize);
    EXPECT_TRUE(PlacementEnabled(dialog));
    EXPECT_EQ(dialog.GetWorkingFormat().sizing, kPictureOwnSize);
    EXPECT_EQ(dialog.GetWorkingFormat().horizontal, kPlacementFar);
    EXPECT_EQ(format, cPictureFormat()) << "nothing reaches the caller before OK";
}

TEST_F(PictureFormatDialog, OkHandsBackTheChoiceWithTheOptionOnlyWhereItIsOffered)
{
    // In the first case the user ticks the box and 0 becomes 1. In the second the box is left
    // alone and the caller's 1 must come through.
    const struct {
        bool allowed;
        uint16_t before;
        bool tick;  // the user ticks the option where it is offered
        uint16_t after;
    } cases[] = {
        {true, 0, true, 1},
        {true, 1, false, 1},
        // Not offered: the greyed box is unticked and OK writes that.
        {false, 1, false, 0},
    };
    for (const auto& c : cases) {
        cPictureFormat format;
        format.option = c.before;
        Dlg dialog(nullptr, format, c.allowed);
        EXPECT_EQ(dialog.FindItem(Dlg::kOption)->IsEnabled(), c.allowed);
        // Ticking sends no command here, so OK has to read the box itself.
        if (c.tick)
            dialog.SetItemCheck(Dlg::kOption, 1);
        Click(dialog, Dlg::kOwnSize);
        Click(dialog, Dlg::kLeft);
        dialog.DoCommand(kDialogConfirmed);
        EXPECT_EQ(format.sizing, kPictureOwnSize);
        EXPECT_EQ(format.horizontal, kPlacementNear);
        // No down button was clicked, so the new format's centre placement must survive the two
        // other choices.
        EXPECT_EQ(format.vertical, kPlacementCentre);
        EXPECT_EQ(format.option, c.after) << "allowed " << c.allowed;
    }
}

TEST_F(PictureFormatDialog, TheSampleShowsEachChoiceAndCancelKeepsTheFormat)
{
    // These are filled in while the dialog is up and checked after it has closed, when its pane
    // and working format are gone.
    cPictureFormat format;
    cPictureFormat shown;
    cRect ownSizeFarCorner;
    cRect stretched;
    // The steps are laid down before the dialog runs and end by cancelling it, which lets the call
    // below return.
    testkit::WhenUp<Dlg>([&](Dlg& dialog) {
        auto* sample = dynamic_cast<cPictureFormatPane*>(dialog.FindItem(Dlg::kSample));
        ASSERT_NE(sample, nullptr);
        Click(dialog, Dlg::kOwnSize);
        Click(dialog, Dlg::kRight);
        Click(dialog, Dlg::kBottom);
        ownSizeFarCorner = sample->SampleRect();
        // A click only marks the sample for redrawing, so waiting messages are handled before the
        // picture is taken.
        testkit::Pump();
        const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "picture-format-dialog");
        ASSERT_FALSE(shot.IsEmpty());
        const cRect bounds = sample->GetBounds();
        const cRect at = shot.AreaOf(*sample);
        // The rectangle is in the pane's own coordinates and is moved to the pane's place in the
        // screenshot. Taking four pixels off each side keeps the search within the picture.
        EXPECT_TRUE(shot.HasInk(ownSizeFarCorner.Offset(at.left, at.top).Inflate(-4, -4))) << "the sample drawn";
        // This 14-pixel square starts 6 pixels in, just inside the 4-pixel margin. With the sample
        // in the far corner it must be blank.
        EXPECT_FALSE(shot.HasInk(cRect{bounds.left + 6, bounds.top + 6, bounds.left + 20, bounds.top + 20}.Offset(
            at.left, at.top)))
            << "nothing in the near corner";
        Click(dialog, Dlg::kStretch);
        stretched = sample->SampleRect();
        // The working format is copied before Cancel, to show that the choice was really made and
        // still did not reach the caller.
        shown = dialog.GetWorkingFormat();
        dialog.DoCommand(kDialogCancelled);
    });
    cWindow owner;
    owner.Create(0, cRect{0, 0, 400, 300});
    EXPECT_EQ(RunPictureFormatDlg(&owner, format, true), kDialogCancelled);
    EXPECT_EQ(format, cPictureFormat()) << "Cancel keeps the caller's format";
    EXPECT_EQ(shown.sizing, kPictureStretched);
    EXPECT_EQ(ownSizeFarCorner.Width(), 64) << "the sample at its own size";
    EXPECT_EQ(ownSizeFarCorner.Height(), 48);
    EXPECT_GT(stretched.Width(), ownSizeFarCorner.Width());
    // Stretched, the sample begins at the left margin. At its own size on the right it begins 64
    // pixels before the right margin.
    EXPECT_LT(stretched.left, ownSizeFarCorner.left) << "stretched over the whole frame";
}

}  // namespace
