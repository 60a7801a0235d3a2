// The slide dialog: it opens on the union of the selected objects'
// settings, and OK gives all of them the settings it shows.
#include "labels/LabelSlideDlg.h"

#include "labels/LabelSlide.h"
#include "labels/LabelsTesting.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/View.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using labeltest::LabelDialogTest;

// Checks the slide dialog on boxes placed in a layout with given slide flags. Each test fills the
// controls with ShowFlags, changes them where needed and sends the answer through DoCommand, 2 for
// OK and 3 for Cancel, without running the dialog modally. The outcome is read back from each
// object's marker.
class LabelSlideDialog : public LabelDialogTest {};

TEST_F(LabelSlideDialog, OpensOnTheUnionOfTheSettingsAndOkGivesItToEveryObject)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> objects;
        bool left, up;
        uint16_t line;  // the selected button of the line choice
        uint16_t applied;
    };
    // The first and third rows mix objects with different flags, so they show both the union and
    // its effect: in the third, kSlideUp on one object gives way to kSlideUnderLineAbove on both.
    const Case cases[] = {
        {"slide left and under the line above", {kSlideLeft, kSlideUnderLineAbove}, true, true,
         cLabelSlideDlg::kUnderLineAbove, kSlideLeft | kSlideUnderLineAbove},
        // An object that slides under the object above keeps that setting.
        {"slide up alone", {kSlideUp}, false, true, cLabelSlideDlg::kUnderObjectAbove, kSlideUp},
        {"up and under the line above: the line wins", {kSlideUp, kSlideUnderLineAbove}, false, true,
         cLabelSlideDlg::kUnderLineAbove, kSlideUnderLineAbove},
        {"nothing", {0, 0}, false, false, cLabelSlideDlg::kUnderObjectAbove, 0},
    };
    for (const Case& c : cases) {
        cGraphicList layout;
        std::vector<cGraphicObject*> objects;
        for (const uint16_t slide : c.objects)
            objects.push_back(AddBox(layout, {0, 0, 10, 10}, slide));
        cLabelSlideDlg dialog(nullptr, objects);
        ASSERT_EQ(dialog.ShowFlags(), 1);
        EXPECT_EQ(dialog.IsItemChecked(cLabelSlideDlg::kSlideLeftBox) != 0, c.left) << c.what;
        EXPECT_EQ(dialog.IsItemChecked(cLabelSlideDlg::kSlideUpBox) != 0, c.up) << c.what;
        EXPECT_EQ(dialog.GetSelectedRadio(cLabelSlideDlg::kLineChoice), c.line) << c.what;
        // The line choice can be used only while slide up is checked, so its state is compared
        // with the same expected value as the box.
        EXPECT_EQ(dialog.FindItem(cLabelSlideDlg::kUnderLineAbove)->IsEnabled(), c.up) << c.what;
        dialog.DoCommand(2);
        for (const cGraphicObject* object : objects)
            EXPECT_EQ(object->GetMarkerIndex(), c.applied) << c.what;
    }
}

TEST_F(LabelSlideDialog, UncheckingSlideUpDisablesTheLineChoiceAndOkClearsItOnEveryObject)
{
    cGraphicList layout;
    // The union of these two holds all three flags, so both boxes open checked.
    std::vector<cGraphicObject*> objects{AddBox(layout, {0, 0, 10, 10}, kSlideLeft | kSlideUp),
                                         AddBox(layout, {0, 20, 10, 30}, kSlideUnderLineAbove)};
    cLabelSlideDlg dialog(nullptr, objects);
    dialog.ShowFlags();
    dialog.UncheckItem(cLabelSlideDlg::kSlideUpBox);
    // The command tells the dialog that the box has changed, which is when it updates the line
    // choice.
    dialog.DoCommand(cLabelSlideDlg::kSlideUpBox);
    EXPECT_FALSE(dialog.FindItem(cLabelSlideDlg::kUnderObjectAbove)->IsEnabled());
    dialog.DoCommand(2);
    EXPECT_EQ(objects[0]->GetMarkerIndex(), kSlideLeft);
    // This object had no slide-left flag before. It gains it from the first one through the union,
    // and loses its own upward flag.
    EXPECT_EQ(objects[1]->GetMarkerIndex(), kSlideLeft);
}

TEST_F(LabelSlideDialog, CancelLeavesEveryObjectAsItWas)
{
    cGraphicList layout;
    std::vector<cGraphicObject*> objects{AddBox(layout, {0, 0, 10, 10}, kSlideUp)};
    cLabelSlideDlg dialog(nullptr, objects);
    dialog.ShowFlags();
    dialog.CheckItem(cLabelSlideDlg::kSlideLeftBox);
    // Command 3 goes to the base class without ApplyFlags, so the box checked above never reaches
    // the object.
    dialog.DoCommand(3);
    EXPECT_EQ(objects[0]->GetMarkerIndex(), kSlideUp);
}

}  // namespace
