// The label size dialog over a real label-type file: the stored type that
// matches the definition chosen, the custom entry put in and taken out,
// the limits of the fields, and the definition changed only on OK.
#include "labels/LabelSizeDlg.h"

#include "controls/OwnerDrawLists.h"
#include "controls/SpinEdits.h"
#include "core/Length.h"
#include "documents/DocumentsTesting.h"
#include "labels/Constants.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelInfo.h"
#include "labels/LabelTypeFile.h"
#include "labels/SavedLabel.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"
#include "printing/PrinterInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the label size dialog against a label-type file that the fixture fills itself. It stores
// two types, Address and Shipping, and makes a definition that starts with Shipping's size and
// margins, so a test that needs the custom entry first sets the size to 3 by 1.5. The last test
// runs the dialog modally and sends it keys; the others call Setup and then OnListNotify or
// DoCommand in place of the user. Results are read from the dialog's own state or, once it is
// answered, from the definition.
class LabelSizeDialog : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the definition below is made from its session.
        DocumentsTest::SetUp();
        SetScreenResolution(96, 96);
        typeFile = PathOf("Labels.kml");
        label = std::make_unique<cSavedLabel>(*session);
        custom = Text(1000, 30);
        // Letter paper with half-inch margins, labels of 4 by 2 inches.
        Store("Address", Type(2.625, 1.0, 0.1875, 0.5, 11.0));
        Store("Shipping", Type(4.0, 2.0, 0.5, 0.5, 14.0));  // another paper
    }
    void TearDown() override
    {
        // The definition was built on the session, so it is released before the base class tears
        // down.
        label.reset();
        DocumentsTest::TearDown();
    }

    // Builds a symmetric type: side is both the left and the right margin, top both the top and
    // the bottom one. The gaps are not set and stay as cLabelInfo starts them.
    static cLabelInfo Type(double width, double height, double side, double top, double paperHeight)
    {
        cLabelInfo type;
        type.lengths[cLabelInfo::kWidth] = cLength(width, kAxisHorizontal);
        type.lengths[cLabelInfo::kHeight] = cLength(height, kAxisVertical);
        type.lengths[cLabelInfo::kLeftMargin] = cLength(side, kAxisHorizontal);
        type.lengths[cLabelInfo::kRightMargin] = cLength(side, kAxisHorizontal);
        type.lengths[cLabelInfo::kTopMargin] = cLength(top, kAxisVertical);
        type.lengths[cLabelInfo::kBottomMargin] = cLength(top, kAxisVertical);
        type.lengths[cLabelInfo::kPaperWidth] = cLength(8.5, kAxisHorizontal);
        type.lengths[cLabelInfo::kPaperHeight] = cLength(paperHeight, kAxisVertical);
        return type;
    }
    void Store(const char* name, const cLabelInfo& type)
    {
        // The file object lives only for this call; the dialog under test is given the path and
        // reads the types from there.
        cLabelTypeFile file(typeFile.c_str());
        ASSERT_EQ(file.Store(cString(name), type, false), 1);
    }
    std::vector<std::string> Names(std::vector<std::string> stored, bool withCustom) const
    {
        // The custom entry goes in at index 0, which moves Address to 1 and Shipping to 2.
        if (withCustom)
            stored.insert(stored.begin(), custom);
        return stored;
    }

    std::string typeFile;
    std::string custom;
    std::unique_ptr<cSavedLabel> label;
};

TEST_F(LabelSizeDialog, OpensOnTheStoredTypeThatMatchesWhateverItsPaper)
{
    cLabelSizeDlg dialog(nullptr, *label, typeFile.c_str());
    dialog.Setup();
    EXPECT_EQ(dialog.GetTypeNames(), Names({"Address", "Shipping"}, false));
    EXPECT_EQ(dialog.GetChosenIndex(), 1) << "4 x 2 inches with half-inch margins is the shipping type";
    // The 14 is Shipping's paper height; Address has 11.
    cString paper;
    dialog.GetItemText(cLabelSizeDlg::kTypePaper, paper);
    EXPECT_NE(std::string(paper.Bytes()).find("14"), std::string::npos);
}

TEST_F(LabelSizeDialog, ADefinitionOfNoStoredTypeShowsTheCustomEntryFirstAndOnlyOnce)
{
    // 3 by 1.5 is neither 2.625 by 1 nor 4 by 2, so no stored type matches.
    label->GetGeometry().SetSize(3.0, 1.5);
    cLabelSizeDlg dialog(nullptr, *label, typeFile.c_str());
    dialog.Setup();
    EXPECT_EQ(dialog.GetTypeNames(), Names({"Address", "Shipping"}, true));
    EXPECT_EQ(dialog.GetChosenIndex(), 0);

    // Choosing a type takes the entry away; a change of a length puts it
    // back, a second change not again.
    dialog.GetTypeList().SetSelection(1);
    // Index 1 was Address while the custom entry stood at 0. With that entry gone Address moves to
    // 0, hence the chosen index expected below.
    dialog.OnListNotify(&dialog.GetTypeList());
    EXPECT_EQ(dialog.GetTypeNames(), Names({"Address", "Shipping"}, false));
    EXPECT_EQ(dialog.GetChosenIndex(), 0);
    EXPECT_EQ(dialog.GetShown().lengths[cLabelInfo::kWidth].inches, 2.625);
    // The first width puts the custom entry back and the second finds it already there, so both
    // passes expect the same three names.
    for (const char* width : {"3", "3.5"}) {
        dialog.SetItemText(cLabelSizeDlg::kWidth, width);
        dialog.DoCommand(cLabelSizeDlg::kWidth);
        EXPECT_EQ(dialog.GetTypeNames(), Names({"Address", "Shipping"}, true)) << width;
    }
    // Choosing the custom entry itself changes nothing.
    dialog.GetTypeList().SetSelection(0);
    dialog.OnListNotify(&dialog.GetTypeList());
    // 3.5 is the width set last; 2.625 here would mean that Address had been applied again.
    EXPECT_EQ(dialog.GetShown().lengths[cLabelInfo::kWidth].inches, 3.5);
}

TEST_F(LabelSizeDialog, TheFieldsKeepTheLabelsOnThePage)
{
    // On a page of 8.5 by 11 inches these margins leave 8.5 - 0.5 - 0.5 = 7.5 across and 11 - 0.5
    // - 0.5 = 10 down, the maxima expected below.
    label->GetPrinterInfo().SetMargins(cLength(0.5, kAxisHorizontal), cLength(0.5, kAxisHorizontal),
                                       cLength(0.5, kAxisVertical), cLength(0.5, kAxisVertical));
    struct Case {
        uint16_t control;
        double minimum, maximum;
    };
    // The limits are given in inches. A width or height must be at least 0.25, while a gap may be
    // 0.
    const Case cases[] = {
        {cLabelSizeDlg::kWidth, 0.25, 7.5},
        {cLabelSizeDlg::kHeight, 0.25, 10.0},
        {cLabelSizeDlg::kHorizontalGap, 0.0, 7.5},
        {cLabelSizeDlg::kVerticalGap, 0.0, 10.0},
    };
    for (const uint16_t unit : {kUnitInch, kUnitCentimetre}) {
        SetCurrentUnit(unit);
        // The dialog is made after the unit is set, because its fields carry their limits in the
        // current unit: 0.25 to 7.5 inches for the width becomes 0.635 to 19.05 centimetres.
        cLabelSizeDlg dialog(nullptr, *label, typeFile.c_str());
        dialog.Setup();
        const double factor = unit == kUnitInch ? 1.0 : 2.54;
        for (const Case& c : cases) {
            auto* spin = dynamic_cast<cDoubleSpinEditControl*>(dialog.FindItem(c.control));
            ASSERT_NE(spin, nullptr);
            EXPECT_DOUBLE_EQ(spin->GetMinimum(), c.minimum * factor) << c.control;
            EXPECT_DOUBLE_EQ(spin->GetMaximum(), c.maximum * factor) << c.control;
        }
    }
    // The unit is set outside the dialog and outlives it, so it goes back to inches.
    SetCurrentUnit(kUnitInch);
}

TEST_F(LabelSizeDialog, OnlyOkChangesTheDefinition)
{
    label->GetGeometry().SetSize(3.0, 1.5);
    // 3 cancels and 2 is OK, and the order matters: index 1 is Address only while the custom entry
    // stands first, so the second pass relies on the cancelled one having left the definition at 3
    // by 1.5.
    for (const uint16_t answer : {uint16_t(3), uint16_t(2)}) {
        cLabelSizeDlg dialog(nullptr, *label, typeFile.c_str());
        dialog.Setup();
        dialog.GetTypeList().SetSelection(1);  // Address, after the custom entry
        dialog.OnListNotify(&dialog.GetTypeList());
        dialog.CheckItem(cLabelSizeDlg::kOval);
        dialog.DoCommand(cLabelSizeDlg::kOval);
        dialog.DoCommand(answer);
    }
    // Cancel first: nothing; then OK: the type's size and margins, oval.
    EXPECT_EQ(label->GetGeometry().GetWidth().inches, 2.625);
    EXPECT_EQ(label->GetGeometry().GetHeight().inches, 1.0);
    EXPECT_EQ(label->GetGeometry().GetShape(), kLabelShapeOval);
    EXPECT_EQ(label->GetPrinterInfo().GetMargins()[0].inches, 0.1875);
}

TEST_F(LabelSizeDialog, CancelAfterChoosingATypeLeavesTheDefinition)
{
    label->GetGeometry().SetSize(3.0, 1.5);
    cLabelSizeDlg dialog(nullptr, *label, typeFile.c_str());
    dialog.Setup();
    // With the custom entry at 0 and Address at 1, this picks Shipping, whose width of 4 must not
    // replace the 3 checked below.
    dialog.GetTypeList().SetSelection(2);
    dialog.OnListNotify(&dialog.GetTypeList());
    dialog.DoCommand(3);
    EXPECT_EQ(label->GetGeometry().GetWidth().inches, 3.0);
    EXPECT_EQ(label->GetPrinterInfo().GetMargins()[2].inches, cSavedLabel(*session).GetPrinterInfo().GetMargins()[2].inches);
}

// What the user types into the four fields, key by key, in inches or in
// centimetres, is what OK gives the definition.
TEST_F(LabelSizeDialog, TheSizesAndGapsTypedAreKeptInEitherUnit)
{
    struct Case {
        uint16_t unit;
        const char* width;
        const char* height;
        const char* across;
        const char* down;
        double inches[4];  // width, height, gap across, gap down
    };
    // The centimetre row is divided by 2.54: 6.35 gives 2.5 inches, 3.81 gives 1.5, 0.254 gives
    // 0.1 and 1.27 gives 0.5.
    const Case cases[] = {
        {kUnitInch, "2.5", "1.25", "0.125", "0.5", {2.5, 1.25, 0.125, 0.5}},
        {kUnitCentimetre, "6.35", "3.81", "0.254", "1.27", {2.5, 1.5, 0.1, 0.5}},
    };
    for (const Case& c : cases) {
        SetCurrentUnit(c.unit);
        // Each unit gets a definition of its own, so lengths kept in the first run cannot satisfy
        // the checks of the second.
        cSavedLabel typed(*session);
        cLabelSizeDlg dialog(nullptr, typed, typeFile.c_str());
        dialog.Setup();
        // The script plays the user while the dialog is up. Its last key, Return, closes the
        // dialog, and the result 2 shows that it went through OK.
        const uint16_t result = testkit::ExecuteScripted(dialog, [&](cDialog& d) {
            testkit::MakeActive(*d.GetWindow());
            const std::pair<uint16_t, const char*> fields[] = {{cLabelSizeDlg::kWidth, c.width},
                                                               {cLabelSizeDlg::kHeight, c.height},
                                                               {cLabelSizeDlg::kHorizontalGap, c.across},
                                                               {cLabelSizeDlg::kVerticalGap, c.down}};
            for (const auto& [control, text] : fields) {
                d.FindItem(control)->Activate();
                // Home and then Shift+End select the whole text, so the keys typed replace the old
                // length instead of adding to it. Tab then leaves the field.
                testkit::PressVirtualKey(VK_HOME);
                testkit::PressVirtualKey(VK_END, kKeyShift);
                testkit::TypeKeys(text);
                testkit::PressVirtualKey(VK_TAB);
            }
            // The lengths typed are no stored type's: the custom entry is
            // chosen, and going back to the list keeps what was typed.
            EXPECT_TRUE(dialog.HasCustomEntry()) << c.unit;
            EXPECT_EQ(dialog.GetChosenIndex(), 0) << c.unit;
            dialog.GetTypeList().Activate();
            testkit::Pump();
            if (c.unit == kUnitCentimetre)
                testkit::WriteScreenshot(*d.GetWindow(), "label-size-typed-cm");
            testkit::PressVirtualKey(VK_RETURN);
        });
        EXPECT_EQ(result, 2) << c.unit;
        const cLabelGeometry& geometry = typed.GetGeometry();
        // Lengths are compared in inches whatever unit was typed; converting from centimetres can
        // leave a rounding error, hence the tolerance.
        EXPECT_NEAR(geometry.GetWidth().inches, c.inches[0], 1e-9) << c.unit;
        EXPECT_NEAR(geometry.GetHeight().inches, c.inches[1], 1e-9) << c.unit;
        EXPECT_NEAR(geometry.GetHorizontalGap().inches, c.inches[2], 1e-9) << c.unit;
        EXPECT_NEAR(geometry.GetVerticalGap().inches, c.inches[3], 1e-9) << c.unit;
    }
    SetCurrentUnit(kUnitInch);
}

}  // namespace
