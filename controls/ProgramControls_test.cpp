// The program's controls together: a dialog of the resource library that
// names every class the library builds builds each one, and is looked at
// with its lists filled; the progress dialogs show the thermometer at a
// percent and the barber pole moving.
#include "controls/ProgramControls.h"

#include "controls/Constants.h"
#include "controls/ControlsTesting.h"
#include "controls/KeyText.h"
#include "controls/MaskText.h"
#include "controls/OwnerDrawBitmapListBox.h"
#include "controls/OwnerDrawItems.h"
#include "controls/OwnerDrawLists.h"
#include "controls/SpinEdits.h"
#include "controls/StandardControls.h"
#include "controls/Thermometer.h"
#include "controls/ToolBarButtons.h"
#include "core/StatusDialog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The cast on the pointer turns a missing item into a plain false, as it does an item of another
// class. An object of a class derived from Expected passes too.
template <class Expected>
bool IsA(const cDialog& dialog, uint16_t id)
{
    return dynamic_cast<const Expected*>(dialog.FindItem(id)) != nullptr;
}

TEST_F(ControlsTest, TheSamplerBuildsEveryClassOfTheLibraryAndIsLookedAt)
{
    cDialog dialog;
    // The ids checked below are those of the items in this dialog template; the two have to be
    // changed together.
    dialog.BuildFromTemplate(resources.get(), 32751);
    EXPECT_TRUE(IsA<cMeridianEditText>(dialog, 100));
    EXPECT_TRUE(IsA<cMeridianMaskText>(dialog, 101));
    EXPECT_TRUE(IsA<cMeridianKeyText>(dialog, 102));
    EXPECT_TRUE(IsA<cShortSpinEditControl>(dialog, 103));
    EXPECT_TRUE(IsA<cDoubleSpinEditControl>(dialog, 104));
    EXPECT_TRUE(IsA<cLengthSpinEditControl>(dialog, 105));
    EXPECT_TRUE(IsA<cMeridianGroupBox>(dialog, 110));
    EXPECT_TRUE(IsA<cMeridianRadioButton>(dialog, 111));
    EXPECT_TRUE(IsA<cMeridianCheckBox>(dialog, 113));
    EXPECT_TRUE(IsA<cOwnerDrawStrListBox>(dialog, 120));
    EXPECT_TRUE(IsA<cOwnerDrawBitmapListBox>(dialog, 121));
    EXPECT_TRUE(IsA<cMeridianComboBox>(dialog, 130));
    EXPECT_TRUE(IsA<cToolBarComboBox>(dialog, 131));
    EXPECT_TRUE(IsA<cMeridianShadeBox>(dialog, 140));
    EXPECT_TRUE(IsA<cThermometer>(dialog, 150));
    EXPECT_TRUE(IsA<cBarberPole>(dialog, 151));
    EXPECT_TRUE(IsA<cToggleButton>(dialog, 160));
    EXPECT_TRUE(IsA<cTBPushButton>(dialog, 162));
    EXPECT_TRUE(IsA<cMeridianPushButton>(dialog, 1));

    // These casts are to references, so an item of the wrong class throws std::bad_cast and ends
    // the test, where the EXPECT lines above only note a failure and go on.
    auto& names = dynamic_cast<cOwnerDrawStrListBox&>(*dialog.FindItem(120));
    for (const char* name : {"Contacts", "Addresses", "Invoices"})
        names.AddItem(new cOwnerDrawStrObject(name));
    // Added with another flag than the three names before it, so the list also shows an item of
    // this kind.
    names.AddItem(new cOwnerDrawStrObject("Not stored", cOwnerDrawObject::kNotStored));
    auto& pictures = dynamic_cast<cOwnerDrawBitmapListBox&>(*dialog.FindItem(121));
    for (uint16_t picture : {kFillPicture, kPenPicture})
        pictures.AddItem(std::make_unique<cOwnerDrawBitmapStrObject>(pictures, picture == kFillPicture ? "Fill" : "Pen", application, picture));
    auto& tools = dynamic_cast<cToolBarComboBox&>(*dialog.FindItem(131));
    tools.AddItem(new cOwnerDrawStrObject("Labels"));
    // Selected only after the item is added, since index 0 does not exist in an empty list.
    tools.SetSelection(0);
    dynamic_cast<cLengthSpinEditControl&>(*dialog.FindItem(105)).SetValue(1.25);
    dynamic_cast<cThermometer&>(*dialog.FindItem(150)).SetPercent(40);
    dynamic_cast<cToggleButton&>(*dialog.FindItem(160)).Check();

    dialog.Show();
    // Lets the dialog paint before the screenshot is taken.
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "program-controls-sampler");
    // Any ink within the control's area passes. Whether it looks right is judged from the written
    // picture.
    for (uint16_t id : {100, 103, 120, 121, 131, 150, 151, 160})
        EXPECT_TRUE(shot.HasInk(shot.AreaOf(*dialog.FindItem(id)))) << id;
}

TEST_F(ControlsTest, TheProgressDialogsShowTheThermometerAndTheBarberPole)
{
    cStatusDialog counted(nullptr, 31652, 0, 0, 0);
    counted.Execute();
    counted.SetProgress(40);
    testkit::Pump();
    const testkit::Screenshot thermometer = testkit::WriteScreenshot(*counted.GetWindow(), "progress-thermometer-40");
    auto& bar = dynamic_cast<cThermometer&>(*counted.FindItem(100));
    // The control's area in the screenshot; the bar's rectangle is added to it to reach the bar's
    // own pixels.
    const cRect area = thermometer.AreaOf(bar);
    const cRect& filled = bar.GetBarRect();
    // Measures the filled part as a run of pixels from the bar's left edge, one pixel below its
    // top, and divides it by the bar's width. For a bar 200 pixels wide, 40 percent is a run of
    // 80, and the tolerance admits 76 to 84.
    EXPECT_NEAR(double(thermometer.RunLength({area.left + filled.left, area.top + filled.top + 1})) / filled.Width(),
                0.40, 0.02);

    cStatusDialog reading(nullptr, 31655, 0, 0, 0);
    reading.Execute();
    auto& pole = dynamic_cast<cBarberPole&>(*reading.FindItem(100));
    // Seven signs of activity move the pole at the third and the sixth, so it stands at 2. The
    // seventh shows that an unfinished group of three does not move it.
    for (int i = 0; i < 7; ++i)
        reading.ShowActivity();
    EXPECT_EQ(pole.GetPosition(), 2) << "every third sign of activity moves it";
    // The position is already checked above; this is needed only so that the picture shows it.
    testkit::Pump();
    const testkit::Screenshot moving = testkit::WriteScreenshot(*reading.GetWindow(), "progress-barber-pole");
    EXPECT_TRUE(moving.HasInk(moving.AreaOf(pole)));
}

}  // namespace
