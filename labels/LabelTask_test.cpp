// The label task: the first layout's rows (names and fields, two fields a
// row, rows made lower to fit the label, and told when they cannot), and a
// new definition from a stored label type or a custom size, driven through
// its dialogs.
#include "labels/LabelTask.h"

#include "controls/OwnerDrawLists.h"
#include "documents/DocumentsTesting.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelInfo.h"
#include "labels/LabelSizeDlg.h"
#include "labels/LabelTypeFile.h"
#include "labels/NewLabelDlg.h"
#include "labels/SavedLabel.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicList.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/Profile.h"
#include "platform/testkit/DialogScript.h"
#include "printing/PrinterInfo.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using Rects = std::vector<cRect>;

// Three fields are enough to show both patterns: plain, they take two rows with the second half
// empty; named, they take three.
TEST(LabelTaskLayout, RowsHoldANameAndItsFieldOrTwoFields)
{
    // A 4 x 2 inch label at 96 pixels an inch, margins 12 by 6, rows 20 high.
    const cPoint label{384, 192};
    const cPoint margins{12, 6};
    // The column is 174 wide, so the left one spans 12 to 186 and the right one 198 to 372, which
    // leaves the margin of 12 at the edge of 384. Rows start at 6, then 6 + 20 + 6 = 32, then 58.
    const int32_t column = (384 - 36) / 2;
    const cInitialLabelLayout plain = PlanInitialLabelLayout(3, false, label, margins, 20, 14);
    EXPECT_EQ(plain.fields, (Rects{{12, 6, 12 + column, 26},
                                   {24 + column, 6, 24 + 2 * column, 26},
                                   {12, 32, 12 + column, 52}}));
    EXPECT_TRUE(plain.names.empty());
    EXPECT_TRUE(plain.fits);
    const cInitialLabelLayout named = PlanInitialLabelLayout(3, true, label, margins, 20, 14);
    EXPECT_EQ(named.names, (Rects{{12, 6, 12 + column, 26}, {12, 32, 12 + column, 52}, {12, 58, 12 + column, 78}}));
    EXPECT_EQ(named.fields[2], (cRect{24 + column, 58, 24 + 2 * column, 78}));
    // A label narrower than three margins still gets its objects.
    EXPECT_EQ(PlanInitialLabelLayout(1, false, {30, 192}, margins, 20, 14).fields[0].Width(), (30 - 36) / 2);
}

TEST(LabelTaskLayout, RowsThatDoNotFitAreMadeLowerDownToALineOfTheFont)
{
    // The fields are laid out without names, two a row, so 6, 8 and 12 fields mean 3, 4 and 6
    // rows.
    struct Case {
        size_t fields;
        int32_t labelHeight;
        int32_t rowHeight;  // of every row
        bool fits;
    };
    const Case cases[] = {
        {6, 96, 20, true},    // 3 rows of 20 end at 84
        {8, 96, 16, true},    // 4 rows of 20 would end at 110: the room (96 - 5 x 6) / 4
        {12, 96, 14, false},  // 6 rows of a line of 14 still end at 126
    };
    for (const Case& c : cases) {
        const cInitialLabelLayout plan = PlanInitialLabelLayout(c.fields, false, {384, c.labelHeight}, {12, 6}, 20, 14);
        EXPECT_EQ(plan.fits, c.fits) << c.fields;
        // All rows of a plan share one height, so the last field stands for every row.
        EXPECT_EQ(plan.fields.back().Height(), c.rowHeight) << c.fields;
        if (c.fits) {
            // A plan that fits also keeps the margin under its last row: four rows of 16 with
            // three gaps of 6 between them start at 6 and end at 88, within 96 - 6 = 90.
            EXPECT_LE(plan.fields.back().bottom, c.labelHeight - 6) << c.fields;
        }
    }
}

// Gives each test a database with three text fields, a type file holding the single type Address,
// an unsaved label and a profile of its own.
class LabelTaskNew : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // A fixed resolution keeps the pixel results the same on every machine: 1/8 inch is 12
        // pixels.
        SetScreenResolution(96, 96);
        session = CreateDatabase("labels.kdb", {{"Name", eng::fieldtype::kText},
                                                {"Company", eng::fieldtype::kText},
                                                {"City", eng::fieldtype::kText}});
        typeFile = PathOf("Labels.kml");
        cLabelInfo address;
        // In the order of cLabelInfo::Member, because the loop casts the index to it. The values
        // differ enough for the tests to tell width (2.625) from horizontal gap (0.125).
        const double lengths[] = {2.625, 1.0, 0.1875, 0.1875, 0.5, 0.5, 8.5, 14.0, 0.0, 0.125};
        for (size_t i = 0; i < std::size(lengths); ++i)
            address.lengths[i] = cLength(lengths[i], cLabelInfo::AxisOf(cLabelInfo::Member(i)));
        cLabelTypeFile file(typeFile.c_str());
        // The file does not exist yet; storing opens it in a mode that creates it when missing.
        // The last argument refuses to replace a type of the same name.
        ASSERT_EQ(file.Store(cString("Address"), address, false), 1);
        label = std::make_unique<cSavedLabel>(*session);
        profile.SetFileName(PathOf("kestrel.ini").c_str());
    }
    void TearDown() override
    {
        // The label was built on the session, so it goes before the base class tears its own
        // things down.
        label.reset();
        DocumentsTest::TearDown();
    }

    std::string typeFile;
    cProfile profile;
    std::unique_ptr<cSavedLabel> label;
};

TEST_F(LabelTaskNew, AStoredTypeGivesTheSizeAndMarginsButNotThePaper)
{
    // Taken before New, to prove that the type's paper of 8.5 by 14 inches does not reach the page
    // setup.
    const cPoint paper = label->GetPrinterInfo().GetPaperSize();
    cLabelTask task(nullptr, *session, *label, typeFile, &profile);
    // The script has to be registered before New, which runs the dialog and returns only when it
    // has closed.
    testkit::WhenUp<cNewLabelDlg>([](cNewLabelDlg& dialog) {
        // The list holds the stored types first and the custom size last, so index 0 is Address.
        dialog.GetTypeList().SetSelection(0);
        dialog.AddAll();
        dialog.CheckItem(cLayoutFieldDialog::kOption);
        // Button 2 accepts: New goes on only when Execute returns 2.
        testkit::ClickButtonAsUser(dialog, 2);
    });
    ASSERT_EQ(task.New(), 1);
    EXPECT_EQ(label->GetGeometry().GetWidth().inches, 2.625);
    EXPECT_EQ(label->GetGeometry().GetHorizontalGap().inches, 0.125);
    // Index 0 is the left margin; SetMargins was given left, right, top, bottom.
    EXPECT_EQ(label->GetPrinterInfo().GetMargins()[0].inches, 0.1875);
    EXPECT_EQ(label->GetPrinterInfo().GetPaperSize(), paper);
    EXPECT_EQ(task.GetChosenFields().size(), 3u);
    EXPECT_TRUE(task.GetFieldNamesOption());
    EXPECT_EQ(label->GetName(), Text(6000, 43));

    // Three rows of a name and its field, all on the one-inch label.
    cMessageBoxScript boxes;
    task.BuildInitialLayout(cFont("Arial", 10, 0));
    std::vector<std::string> kinds;
    // The list ends at a sentinel object, not at null. The order matters here as well as the
    // count: each name stands directly before its field.
    for (cGraphicObject* object = label->GetLayout().GetHead(); object != label->GetLayout().GetTailSentinel();
         object = label->GetLayout().NextOf(object))
        kinds.push_back(dynamic_cast<cFieldLabelObject*>(object) ? "name" : "field");
    EXPECT_EQ(kinds, (std::vector<std::string>{"name", "field", "name", "field", "name", "field"}));
    // BuildInitialLayout empties the choices once they are laid out.
    EXPECT_TRUE(task.GetChosenFields().empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LabelTaskNew, FieldsThatCannotFitAreStillPlacedAndTheUserIsTold)
{
    cLabelTask task(nullptr, *session, *label, typeFile, &profile);
    testkit::WhenUp<cNewLabelDlg>([](cNewLabelDlg& dialog) {
        dialog.GetTypeList().SetSelection(0);
        dialog.AddAll();
        dialog.CheckItem(cLayoutFieldDialog::kOption);
        testkit::ClickButtonAsUser(dialog, 2);
    });
    ASSERT_EQ(task.New(), 1);
    // Three rows of names and fields on a label a third of an inch high.
    label->GetGeometry().SetSize(2.625, 0.33);
    // Has to exist before the layout is built, so that it catches the warning and records its
    // text.
    cMessageBoxScript boxes;
    // At 96 pixels an inch the label is about 32 pixels high. Four margins of 6 leave about 8 for
    // three rows, far less than a line of the font each.
    task.BuildInitialLayout(cFont("Arial", 10, 0));
    // One warning for the whole layout, not one for each field that lies below the edge.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, Text(1020, 110));
    size_t objects = 0;
    for (cGraphicObject* object = label->GetLayout().GetHead(); object != label->GetLayout().GetTailSentinel();
         object = label->GetLayout().NextOf(object))
        ++objects;
    // Three names and three fields: none is dropped for lack of room.
    EXPECT_EQ(objects, 6u);
}

TEST_F(LabelTaskNew, CancellingTheSizeOfACustomLabelLeavesTheDefinition)
{
    // A size set by hand, so that a reset to the defaults would show up as a changed width.
    label->GetGeometry().SetSize(3.0, 1.5);
    cLabelTask task(nullptr, *session, *label, typeFile, &profile);
    testkit::WhenUp<cNewLabelDlg>([](cNewLabelDlg& dialog) {
        // The custom size is the last entry of the list, whatever number of types the file holds.
        dialog.GetTypeList().SetSelection(dialog.GetTypeList().GetCount() - 1);
        testkit::ClickButtonAsUser(dialog, 2);
    });
    // New opens this dialog after the first one closes, so both scripts must be waiting. Any
    // result other than 2 counts as cancelled.
    testkit::WhenUp<cLabelSizeDlg>([](cLabelSizeDlg& dialog) { testkit::ClickButtonAsUser(dialog, 3); });
    EXPECT_EQ(task.New(), 0);
    EXPECT_EQ(label->GetGeometry().GetWidth().inches, 3.0);
    // The default name is given only at the end of a successful New, so a cancelled one leaves it
    // empty.
    EXPECT_EQ(label->GetName(), "");
}

TEST_F(LabelTaskNew, ACustomSizeComesFromTheSizeDialog)
{
    cLabelTask task(nullptr, *session, *label, typeFile, &profile);
    testkit::WhenUp<cNewLabelDlg>([](cNewLabelDlg& dialog) {
        dialog.GetTypeList().SetSelection(dialog.GetTypeList().GetCount() - 1);
        testkit::ClickButtonAsUser(dialog, 2);
    });
    testkit::WhenUp<cLabelSizeDlg>([](cLabelSizeDlg& dialog) {
        dialog.SetItemText(cLabelSizeDlg::kWidth, "3.5");
        // Setting the text alone is not typing; running the field's command afterwards makes the
        // dialog take the new width.
        dialog.DoCommand(cLabelSizeDlg::kWidth);
        testkit::ClickButtonAsUser(dialog, 2);
    });
    ASSERT_EQ(task.New(), 1);
    // The width was typed into a dialog working on a scratch label, so this also shows that the
    // accepted geometry is copied over.
    EXPECT_EQ(label->GetGeometry().GetWidth().inches, 3.5);
}

}  // namespace
