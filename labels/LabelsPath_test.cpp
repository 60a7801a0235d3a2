// A user's path through mailing labels in the running program, on the
// sample: report design, new mailing labels from a stored label type three
// across with name and address fields, the fields set to slide, ten
// records printed from label 25 into a PDF (each record's values on its
// own label) and previewed; then a label type of the user's own defined,
// saved, opened again and deleted in the label type manager. Each dialog,
// the designer and the preview are written as screenshots.
#include "records/SamplePathTesting.h"

#include "controls/OwnerDrawLists.h"
#include "documents/Constants.h"
#include "documents/ReportDesignMgrDoc.h"
#include "engine/EngineSpec.h"
#include "core/Length.h"
#include "labels/Constants.h"
#include "labels/LabelDesignDoc.h"
#include "labels/LabelInfo.h"
#include "labels/LabelMgrDoc.h"
#include "labels/LabelOptionsDlg.h"
#include "labels/LabelServices.h"
#include "labels/LabelSizeDlg.h"
#include "labels/LabelSlide.h"
#include "labels/LabelSlideDlg.h"
#include "labels/LabelTypeFile.h"
#include "labels/LabelTypeMgrDlg.h"
#include "labels/LabelsTesting.h"
#include "labels/NewLabelDlg.h"
#include "labels/SavedLabel.h"
#include "documents/LayoutChooserDlg.h"
#include "engine/SecurityRecalculation.h"
#include "layout/GraphicList.h"
#include "platform/kssclutl/Profile.h"
#include "platform/testkit/DialogScript.h"
#include "printing/PreviewDocument.h"
#include "printing/PreviewPane.h"
#include "printing/PrintingTesting.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rectest {
namespace {

class LabelsPath : public SamplePathTest {
protected:
    void SetUp() override
    {
        SamplePathTest::SetUp();
        labeltest::StoreAddressLabelType();
        OpenSample();
    }
    void TearDown() override
    {
        SetReportManagerMaker(kReportTypeLabels, {});
        RegisterSavedItemMaker(eng::catalogkind::kMailingLabel, nullptr);
        SamplePathTest::TearDown();
    }

    cLabelMgrDoc* Labels() const
    {
        auto* design = dynamic_cast<cReportDesignMgrDoc*>(Current()->GetModeDocument());
        return design ? dynamic_cast<cLabelMgrDoc*>(design->GetCurrentReport()) : nullptr;
    }
    cLabelDesignDoc& Designer() const { return *Labels()->GetDesignDocument(); }
    // The objects of the label's layout, in order.
    std::vector<cGraphicObject*> Objects() const
    {
        std::vector<cGraphicObject*> objects;
        cGraphicList& list = Labels()->GetLabel()->GetLayout();
        for (cGraphicObject* object = list.GetHead(); object != list.GetTailSentinel(); object = list.NextOf(object))
            objects.push_back(object);
        return objects;
    }
    void SelectOnly(const std::vector<size_t>& which)
    {
        const std::vector<cGraphicObject*> objects = Objects();
        Labels()->GetLabel()->GetLayout().DeselectAll();
        for (const size_t i : which)
            objects[i]->Select();
    }
    cPreviewDocument* Preview() const { return dynamic_cast<cPreviewDocument*>(Current()->GetPreviewDocument()); }

    cLabelServices labels;
    cReplacement<cDocumentServices*> installed_{SetDocumentServices, &labels};
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
};

TEST_F(LabelsPath, MailingLabelsFromAStoredTypePrintedFromLabelTwentyFiveThenALabelTypeOfTheUsersOwn)
{
    // Report design: new mailing labels, the stored type, four fields.
    labeltest::WhenNewLabelsUp({"Name", "Company", "City", "State"});
    Choose(kCmdModeBase + kModeReportDesign);
    ASSERT_NE(Labels(), nullptr);
    cSavedLabel& label = *Labels()->GetLabel();
    EXPECT_EQ(label.GetGeometry().GetWidth().inches, 2.625);
    ASSERT_EQ(Objects().size(), 4u) << "name and company, then city and state";

    // City and state slide up under name and company; the state also left
    // after the city.
    SelectOnly({2, 3});
    testkit::WhenUp<cLabelSlideDlg>([](cLabelSlideDlg& dialog) {
        dialog.CheckItem(cLabelSlideDlg::kSlideUpBox);
        dialog.DoCommand(cLabelSlideDlg::kSlideUpBox);
        testkit::ClickButtonAsUser(dialog, 2);
    });
    Choose(kCmdSlideSettings);
    SelectOnly({3});
    testkit::WhenUp<cLabelSlideDlg>([](cLabelSlideDlg& dialog) {
        dialog.CheckItem(cLabelSlideDlg::kSlideLeftBox);
        testkit::WriteScreenshot(*dialog.GetWindow(), "labels-slide-dialog");
        testkit::ClickButtonAsUser(dialog, 2);
    });
    Choose(kCmdSlideSettings);
    EXPECT_EQ(Objects()[2]->GetMarkerIndex(), kSlideUp);
    EXPECT_EQ(Objects()[3]->GetMarkerIndex(), kSlideUp | kSlideLeft);
    Choose(kCmdSlideMarkers);
    testkit::Pump();
    testkit::WriteScreenshot(*app->GetMainWindow(), "labels-designer");

    // The size dialog, looked at and left.
    testkit::WhenUp<cLabelSizeDlg>([](cLabelSizeDlg& dialog) {
        testkit::WriteScreenshot(*dialog.GetWindow(), "labels-size-dialog");
        testkit::ClickButtonAsUser(dialog, 3);
    });
    Choose(kCmdLabelSize);

    // The run starts at label 25 of the first sheet.
    testkit::WhenUp<cLabelOptionsDlg>([](cLabelOptionsDlg& dialog) {
        dialog.SetItemText(cLabelOptionsDlg::kStart, "25");
        dialog.DoCommand(cLabelOptionsDlg::kStart);
        EXPECT_EQ(dialog.GetStart(), 25);
        dialog.CheckItem(cLabelOptionsDlg::kNumbers);
        dialog.DoCommand(cLabelOptionsDlg::kNumbers);
        testkit::Pump();
        testkit::WriteScreenshot(*dialog.GetWindow(), "labels-options-dialog");
        testkit::ClickButtonAsUser(dialog, 2);
    });
    Choose(kCmdLabelOptions);
    EXPECT_EQ(Labels()->GetPrintSettings().startPosition, 25);

    // Ten records: every one but the two in Washington.
    cEngineDatabase& database = *Current()->GetSession()->GetDatabase();
    label.GetSpec().SetFieldText(database.FindFieldByName("State"), "WA");
    label.GetSpec().SetInverted(1);

    dialogs.outputFile = testkit::OutputFolder() + "/labels-from-25.pdf";
    std::filesystem::remove(dialogs.outputFile);
    Choose(kCmdPrint);
    testkit::Pump();
    // The sample's records in order, Washington left out.
    const std::vector<std::vector<std::string>> records = {
        {"Ada", "Byrne", "Northwind", "Mills", "Boston", "MA"},
        {"Grace", "Holm", "Harbor", "Freight", "Lines", "Chicago", "IL"},
        {"Tomas", "Reyes", "Northwind", "Mills", "Boston", "MA"},
        {"Lena", "Okafor", "Pioneer", "Seeds", "Des", "Moines", "IA"},
        {"Marcus", "Webb", "Harbor", "Freight", "Lines", "Chicago", "IL"},
        {"Owen", "Gallagher", "Pioneer", "Seeds", "Omaha", "NE"},
        {"Sofia", "Brandt", "Lakeview", "Press", "Madison", "WI"},
        {"Daniel", "Ortiz", "Lakeview", "Press", "Milwaukee", "WI"},
        {"Hannah", "Kim", "Northwind", "Mills", "Providence", "RI"},
        {"Felix", "Moreau", "Bayside", "Tools", "Portland", "ME"},
    };
    std::vector<std::map<int, std::vector<std::string>>> expected(2);
    for (size_t i = 0; i < 6; ++i)
        expected[0][int(25 + i)] = records[i];
    for (size_t i = 6; i < 10; ++i)
        expected[1][int(i - 5)] = records[i];
    // Labels from the margins (13.5 and 36 points), 2.75 inches apart
    // across (198 points) and an inch down.
    auto words = labeltest::WordsOnLabels(dialogs.outputFile, {13.5, 36, 198, 72, 3});
    for (auto* sheets : {&words, &expected})
        for (auto& sheet : *sheets)
            for (auto& [number, onLabel] : sheet)
                std::sort(onLabel.begin(), onLabel.end());
    EXPECT_EQ(words, expected);
    EXPECT_EQ(Labels()->GetPrintSettings().startPosition, 1) << "a print uses the sheet up";

    // The preview of the same run, from label 25 again.
    Labels()->GetPrintSettings().startPosition = 25;
    testkit::RunSoon([this] {
        printingtest::DrivePreview(Preview(), [&](cPreviewDocument& preview) {
            testkit::Pump();
            const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "labels-preview");
            cPreviewPane& pane = *preview.GetPane();
            EXPECT_TRUE(shot.HasInk(shot.AreaOf(pane)));
        });
    });
    Choose(kCmdPrintPreview);
    testkit::Pump();
    EXPECT_EQ(Labels()->GetPrintSettings().startPosition, 25) << "a preview keeps the start";

    // A label type of the user's own: defined and saved under a name.
    testkit::WhenUp<cLabelTypeMgrDlg>([](cLabelTypeMgrDlg& dialog) {
        EXPECT_EQ(dialog.GetTypeName(), "Address, 3 across") << "the definition's own type";
        dialog.NewType();
        // Typed in the user's unit.
        for (const auto& [control, inches] : {std::pair{cLabelTypeMgrDlg::kWidth, 3.5}, std::pair{cLabelTypeMgrDlg::kHeight, 1.5}}) {
            cString text;
            FormatLengthInCurrentUnit(cLength(inches, kAxisHorizontal), text, false, 0, 4);
            dialog.SetItemText(control, text.Text());
            dialog.DoCommand(control);
        }
        testkit::WhenUp<cLabelTypeNameDlg>([](cLabelTypeNameDlg& names) {
            names.SetItemText(cLabelTypeNameDlg::kNameEdit, "Parcels");
            names.OnTextChanged(nullptr);
            testkit::WriteScreenshot(*names.GetWindow(), "labels-type-name-dialog");
            testkit::ClickButtonAsUser(names, 2);
        });
        testkit::ClickButtonAsUser(dialog, cLabelTypeMgrDlg::kSaveAs);
        EXPECT_EQ(dialog.GetTypeName(), "Parcels");
        testkit::Pump();
        testkit::WriteScreenshot(*dialog.GetWindow(), "labels-type-manager");
        testkit::ClickButtonAsUser(dialog, 2);
    });
    Choose(kCmdLabelTypes);
    {
        cLabelTypeFile file(cLabelTypeFile::DefaultPath().Text());
        cLabelInfo parcels;
        ASSERT_EQ(file.Load("Parcels", parcels), 1) << int(file.GetProblem());
        EXPECT_NEAR(parcels.lengths[cLabelInfo::kWidth].inches, 3.5, 1e-9);
        EXPECT_NEAR(parcels.lengths[cLabelInfo::kHeight].inches, 1.5, 1e-9);
    }
    // Opened again and deleted.
    cMessageBoxScript boxes;
    boxes.Answer(kBoxAnswerYes);
    testkit::WhenUp<cLabelTypeMgrDlg>([](cLabelTypeMgrDlg& dialog) {
        const std::vector<std::string> names = dialog.GetTypeNames();
        const auto at = std::find(names.begin(), names.end(), "Parcels");
        ASSERT_NE(at, names.end());
        dialog.GetTypeList().SetSelection(int32_t(at - names.begin()));
        dialog.OnListNotify(&dialog.GetTypeList());
        EXPECT_NEAR(dialog.GetRecord().lengths[cLabelInfo::kWidth].inches, 3.5, 1e-9);
        dialog.DeleteType();
        EXPECT_EQ(dialog.GetTypeNames(), std::vector<std::string>{"Address, 3 across"});
        testkit::ClickButtonAsUser(dialog, 2);
    });
    Choose(kCmdLabelTypes);
    cLabelTypeFile file(cLabelTypeFile::DefaultPath().Text());
    std::vector<cString> left;
    ASSERT_NE(file.ListTypes(left), 0);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_STREQ(left[0].Text(), "Address, 3 across");
}

}  // namespace
}  // namespace rectest
