// A user's path on a machine with no printer installed (a print system
// with no queues), on the sample: the form and the table view, a free-form
// report and mailing labels printed into PDF files chosen in the print
// dialog (the PDF file is its only destination, chosen already), their
// texts and titles read back and their first pages written as pictures;
// the report previewed from the designer's print preview and from the
// report manager's Preview without the print dialog. Then label sizes and
// gaps typed in the label size dialog and a label type of the user's own
// typed and saved in the type manager, in centimetres and in inches; the
// database opened again and a three-across sheet of the saved type
// printed, every label in its cell. Commands go through the menu bar
// where it offers them (Records, Mode, Label, File > Close); Print and
// Print Preview through the File menu once it has them.
#include "records/SamplePathTesting.h"
#include "reports/ReportPathTesting.h"

#include "controls/OwnerDrawLists.h"
#include "core/Length.h"
#include "documents/Constants.h"
#include "documents/LayoutChooserDlg.h"
#include "documents/ReportDesignMgrDoc.h"
#include "engine/EngineSpec.h"
#include "engine/SecurityRecalculation.h"
#include "labels/Constants.h"
#include "labels/LabelDesignDoc.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelInfo.h"
#include "labels/LabelMgrDoc.h"
#include "labels/LabelServices.h"
#include "labels/LabelSizeDlg.h"
#include "labels/LabelTypeFile.h"
#include "labels/LabelTypeMgrDlg.h"
#include "labels/LabelsTesting.h"
#include "labels/NewLabelDlg.h"
#include "labels/SavedLabel.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/PdfReader.h"
#include "platform/win/Constants.h"
#include "printing/PreviewDocument.h"
#include "printing/PreviewPane.h"
#include "printing/PrintJobDialog.h"
#include "printing/Constants.h"
#include "printing/PrintingTesting.h"
#include "query/RequestTesting.h"
#include "reports/FFRepMgrDoc.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rectest {
namespace {

// Each word of the PDF with its box, in points, page by page.
struct PdfWord {
    double left, top, right, bottom;
    std::string text;
};
std::vector<std::vector<PdfWord>> WordBoxes(const std::string& pdf)
{
    std::vector<std::vector<PdfWord>> pages;
    FILE* pipe = popen(("pdftotext -bbox '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (!pipe)
        return pages;
    std::string output;
    char chunk[4096];
    for (size_t read; (read = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        output.append(chunk, read);
    pclose(pipe);
    static const std::regex kWord(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto at = std::sregex_iterator(output.begin(), output.end(), kWord); at != std::sregex_iterator(); ++at) {
        if ((*at)[1].length() == 0) {
            pages.emplace_back();
            continue;
        }
        pages.back().push_back({std::stod((*at)[1]), std::stod((*at)[2]), std::stod((*at)[3]), std::stod((*at)[4]),
                                (*at)[5]});
    }
    return pages;
}

class NoPrinterPath : public SamplePathTest {
protected:
    void SetUp() override
    {
        SamplePathTest::SetUp();
        OpenSample();
    }
    void TearDown() override
    {
        SetReportManagerMaker(kReportTypeLabels, {});
        RegisterSavedItemMaker(eng::catalogkind::kMailingLabel, nullptr);
        SamplePathTest::TearDown();
    }

    // The menu entry of the path once the menu offers it; until then the
    // command the entry sends.
    void ChooseFromMenu(std::initializer_list<std::string_view> path, uint16_t command)
    {
        if (testkit::HasMenuItem(path))
            testkit::ChooseMenuItem(path);
        else
            Choose(command);
        testkit::Pump();
    }

    cReportDesignMgrDoc& Reports() const { return dynamic_cast<cReportDesignMgrDoc&>(*Current()->GetModeDocument()); }
    cLabelMgrDoc* Labels() const { return dynamic_cast<cLabelMgrDoc*>(Reports().GetCurrentReport()); }
    cPreviewDocument* Preview() const { return dynamic_cast<cPreviewDocument*>(Current()->GetPreviewDocument()); }

    // File > Print brings up the print dialog, whose only destination is
    // the PDF file, chosen; the print choice of the row is taken with the
    // keys (none: the first), Return prints, the file dialog that follows
    // is given the file's name. Answers the file's path.
    std::string PrintToPdf(const char* file, int choice = 0)
    {
        const std::string path = WhenPrintDialogUp(file, choice);
        ChooseFromMenu({"File", "Print..."}, kCmdPrint);
        EXPECT_FALSE(testkit::IsModalWindowUp());
        return path;
    }
    // The print dialog, once up, prints the choice into the file as
    // PrintToPdf says; answers the file's path.
    std::string WhenPrintDialogUp(const char* file, int choice = 0)
    {
        const std::string path = testkit::OutputFolder() + "/no-printer-" + file;
        std::remove(path.c_str());
        printingtest::WhenPrintDialogUpPrintToPdf(chooser, path, choice);
        return path;
    }
    // The PDF's pages, its first as a picture under the test output.
    std::vector<testkit::PdfPage> ReadBack(const std::string& path, const char* picture)
    {
        const auto pages = testkit::ReadPdf(path);
        EXPECT_FALSE(pages.empty()) << path;
        EXPECT_TRUE(testkit::WritePdfPageImage(path, 1, testkit::OutputFolder() + "/" + picture + ".png")) << path;
        return pages;
    }
    // The command shows the preview of the document of the name, with no
    // print dialog on the way; the preview's window is written as a
    // picture and closed.
    void PreviewWithoutThePrintDialog(std::initializer_list<std::string_view> path, uint16_t command,
                                      const char* picture, const char* name)
    {
        bool shown = false;
        WhenPreviewUp([&](cPreviewDocument& preview) {
            EXPECT_FALSE(testkit::IsModalWindowUp()) << "no print dialog with the preview";
            cString shownName;
            preview.GetDocName(shownName);
            EXPECT_EQ(shownName, cString(name)) << "the tool bar names what is previewed";
            testkit::Pump();
            const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), picture);
            EXPECT_TRUE(shot.HasInk(shot.AreaOf(*preview.GetPane())));
            shown = true;
        });
        ChooseFromMenu(path, command);
        EXPECT_TRUE(shown) << picture;
    }
    // The script on the preview once it shows (a modal dialog before it
    // is left alone, and fails the test by the preview not coming).
    void WhenPreviewUp(std::function<void(cPreviewDocument&)> script, int turns = 400)
    {
        testkit::RunSoon([this, script = std::move(script), turns]() mutable {
            if (Current() && Preview() && Preview()->GetPane()) {
                printingtest::DrivePreview(Preview(), script);
            } else if (turns > 0) {
                WhenPreviewUp(std::move(script), turns - 1);
            } else {
                ADD_FAILURE() << "the preview did not show";
            }
        });
    }
    bool Has(const std::vector<testkit::PdfPage>& pages, const std::string& text) const
    {
        for (const testkit::PdfPage& page : pages)
            if (page.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    testkit::NoPrintQueues noQueues;
    cLabelServices labels;
    cReplacement<cDocumentServices*> installed_{SetDocumentServices, &labels};
};

TEST_F(NoPrinterPath, TheViewsAReportAndLabelsPrintIntoPdfFilesAndTheReportPreviewsWithoutThePrintDialog)
{
    // The form view, every record (the second print choice).
    const auto form = ReadBack(PrintToPdf("form.pdf", 1), "no-printer-form");
    EXPECT_EQ(form.size(), 12u) << "a record a page";
    EXPECT_TRUE(Has(form, "Ada Byrne") && Has(form, "Felix Moreau"));
    // The table view.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table View"}));
    const auto table = ReadBack(PrintToPdf("table.pdf", 1), "no-printer-table");
    EXPECT_TRUE(Has(table, "Ada Byrne") && Has(table, "Felix Moreau"));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Form View"}));

    // A free-form report of the names and salaries, saved as "Staff".
    testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
        dialog.SelectRadioButton(kChooserNewFreeForm);
        dialog.DoCommand(kChooserOpen);
    });
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        reppath::ChooseFields(dialog, {"Name", "City", "Salary"});
        dialog.DoCommand(2);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);
    reppath::WhenSaveAsUpName("Staff");
    Choose(kCmdSaveReport);
    testkit::Pump();
    const std::string staff = PrintToPdf("staff.pdf");
    const auto report = ReadBack(staff, "no-printer-report");
    EXPECT_TRUE(Has(report, "Ada Byrne") && Has(report, "Boston") && Has(report, "Felix Moreau"));
    EXPECT_EQ(testkit::ReadPdfTitle(staff), "Kestrel - Staff") << "the report names its file";

    // Its preview from the designer, then from the report manager's
    // Preview.
    PreviewWithoutThePrintDialog({"File", "Print Preview"}, kCmdPrintPreview, "no-printer-report-preview", "Staff");
    testkit::WhenUp<cReportPickDlg>([](cReportPickDlg& dialog) {
        cListBox* rows = dialog.FindListItem(kChooserList);
        rows->SetCurSel(rows->FindStringExact(-1, "Staff"));
        dialog.OnListNotify(rows);
        testkit::WriteScreenshot(*dialog.GetWindow(), "no-printer-report-manager");
        const cView& preview = *dialog.FindItem(kChooserPreview);
        ASSERT_TRUE(preview.IsEnabled());
        testkit::Click(preview, {preview.GetFrame().Width() / 2, preview.GetFrame().Height() / 2});
    });
    PreviewWithoutThePrintDialog({"Mode", "Print Report..."}, kCmdPrintReport, "no-printer-manager-preview", "Staff");

    // Mailing labels of the stored type, three across.
    labeltest::StoreAddressLabelType();
    labeltest::WhenNewLabelsUp({"Name", "City"});
    Choose(kCmdCloseAndChooseReport);
    testkit::Pump();
    ASSERT_NE(Labels(), nullptr);
    const std::string sheet = PrintToPdf("labels.pdf");
    const auto labelPages = ReadBack(sheet, "no-printer-labels");
    EXPECT_TRUE(Has(labelPages, "Ada Byrne") && Has(labelPages, "Felix Moreau"));
    EXPECT_EQ(testkit::ReadPdfTitle(sheet), "Kestrel - Untitled Labels") << "labels not saved yet";
    EXPECT_TRUE(TakeBoxes().empty());
}

// A count and a list asked for in plain English are previewed with no word
// about a printer, and print from their preview into a PDF file.
TEST_F(NoPrinterPath, RequestsForACountAndAListArePreviewedAndPrintFromThePreview)
{
    const struct {
        const char* request;
        const char* name;
        std::vector<std::string> boxes;  // the paraphrase confirmed
        std::vector<std::string> shown;
    } cases[] = {
        {"how many are there", "count", {}, {"Count", "12"}},
        {"show name and salary of people in Boston", "list", {"Is this what you want done?"},
         {"Ada Byrne", "$52,000.00", "Tomas Reyes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        std::string printed;
        bool shown = false;
        WhenPreviewUp([&](cPreviewDocument& preview) {
            EXPECT_FALSE(testkit::IsModalWindowUp());
            testkit::Pump();
            const testkit::Screenshot shot =
                testkit::WriteScreenshot(*app->GetMainWindow(), ("request-preview-" + std::string(c.name)).c_str());
            EXPECT_TRUE(shot.HasInk(shot.AreaOf(*preview.GetPane())));
            shown = true;
            printed = WhenPrintDialogUp((std::string("request-") + c.name + ".pdf").c_str());
            EXPECT_TRUE(testkit::ChooseMenuCommand(kCmdPreviewPrint));
        });
        testkit::WhenUp<cQRDlgDir>([&](cQRDlgDir& dialog) {
            querytest::TypeRequest(dialog, c.request);
            const cView& go = *dialog.FindItem(query::qrdlg::kGo);
            testkit::Click(go, {go.GetFrame().Width() / 2, go.GetFrame().Height() / 2});
        });
        ASSERT_TRUE(testkit::ChooseMenuItem({"Assistant", "Ask Querent..."}));
        testkit::Pump();
        EXPECT_TRUE(shown);
        EXPECT_EQ(TakeBoxes(), c.boxes);
        const auto pages = ReadBack(printed, ("request-pdf-" + std::string(c.name)).c_str());
        for (const std::string& text : c.shown)
            EXPECT_TRUE(Has(pages, text)) << text;
        EXPECT_EQ(Current()->GetMode(), kModeRecordEntry);
    }
}

// Types each length into its field with the keys, as the user does: the
// field's text replaced, then Tab.
void TypeLengths(cDialog& dialog, const std::vector<std::pair<uint16_t, const char*>>& fields)
{
    testkit::MakeActive(*dialog.GetWindow());
    for (const auto& [control, text] : fields) {
        dialog.FindItem(control)->Activate();
        testkit::PressVirtualKey(VK_HOME);
        testkit::PressVirtualKey(VK_END, kKeyShift);
        testkit::TypeKeys(text);
        testkit::PressVirtualKey(VK_TAB);
    }
}

void PressButton(cDialog& dialog, uint16_t id)
{
    const cView& button = *dialog.FindItem(id);
    testkit::Click(button, {button.GetFrame().Width() / 2, button.GetFrame().Height() / 2});
    testkit::Pump();
}

// Label sizes typed in inches in the size dialog and a label type of the
// user's own typed in centimetres and saved in the type manager; the
// database opened again, labels of the saved type printed three across:
// every word on its label, none in a gap or past the sheet's third label.
TEST_F(NoPrinterPath, LabelSizesTypedInEitherUnitAreKeptAndASavedTypePrintsThreeAcross)
{
    labeltest::StoreAddressLabelType();
    labeltest::WhenNewLabelsUp({"Name", "City"});
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    ASSERT_NE(Labels(), nullptr);

    // In centimetres: a type of 2 1/2 by 1 inch labels, an eighth of an
    // inch apart across, quarter-inch side and half-inch top margins.
    SetCurrentUnit(kUnitCentimetre);
    testkit::WhenUp<cLabelTypeMgrDlg>([](cLabelTypeMgrDlg& dialog) {
        PressButton(dialog, cLabelTypeMgrDlg::kNew);
        TypeLengths(dialog, {{cLabelTypeMgrDlg::kWidth, "6.35"},
                             {cLabelTypeMgrDlg::kHeight, "2.54"},
                             {cLabelTypeMgrDlg::kHorizontalGap, "0.3175"},
                             {cLabelTypeMgrDlg::kVerticalGap, "0"},
                             {cLabelTypeMgrDlg::kLeftMargin, "0.635"},
                             {cLabelTypeMgrDlg::kRightMargin, "0.635"},
                             {cLabelTypeMgrDlg::kTopMargin, "1.27"},
                             {cLabelTypeMgrDlg::kBottomMargin, "1.27"}});
        testkit::WhenUp<cLabelTypeNameDlg>([](cLabelTypeNameDlg& names) {
            testkit::MakeActive(*names.GetWindow());
            names.FindItem(cLabelTypeNameDlg::kNameEdit)->Activate();
            testkit::TypeKeys("Mine");
            testkit::PressVirtualKey(VK_RETURN);
        });
        PressButton(dialog, cLabelTypeMgrDlg::kSaveAs);
        EXPECT_EQ(dialog.GetTypeName(), "Mine");
        testkit::WriteScreenshot(*dialog.GetWindow(), "no-printer-label-type-cm");
        PressButton(dialog, 2);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Label", "Label Types..."}));
    {
        cLabelTypeFile file(cLabelTypeFile::DefaultPath().Text());
        cLabelInfo mine;
        ASSERT_EQ(file.Load("Mine", mine), 1);
        const std::pair<cLabelInfo::Member, double> stored[] = {
            {cLabelInfo::kWidth, 2.5},        {cLabelInfo::kHeight, 1.0},      {cLabelInfo::kHorizontalGap, 0.125},
            {cLabelInfo::kVerticalGap, 0.0},  {cLabelInfo::kLeftMargin, 0.25}, {cLabelInfo::kRightMargin, 0.25},
            {cLabelInfo::kTopMargin, 0.5},    {cLabelInfo::kBottomMargin, 0.5}};
        for (const auto& [member, inches] : stored)
            EXPECT_NEAR(mine.lengths[member].inches, inches, 1e-6) << member;
    }

    // In inches, the definition's own size.
    SetCurrentUnit(kUnitInch);
    testkit::WhenUp<cLabelSizeDlg>([](cLabelSizeDlg& dialog) {
        TypeLengths(dialog, {{cLabelSizeDlg::kWidth, "2.25"},
                             {cLabelSizeDlg::kHeight, "1.5"},
                             {cLabelSizeDlg::kHorizontalGap, "0.375"},
                             {cLabelSizeDlg::kVerticalGap, "0.25"}});
        testkit::WriteScreenshot(*dialog.GetWindow(), "no-printer-label-size-inches");
        PressButton(dialog, 2);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Label", "Label Size..."}));
    const cLabelGeometry& typed = Labels()->GetLabel()->GetGeometry();
    EXPECT_DOUBLE_EQ(typed.GetWidth().inches, 2.25);
    EXPECT_DOUBLE_EQ(typed.GetHeight().inches, 1.5);
    EXPECT_DOUBLE_EQ(typed.GetHorizontalGap().inches, 0.375);
    EXPECT_DOUBLE_EQ(typed.GetVerticalGap().inches, 0.25);

    // The database again, and labels of the saved type.
    cMessageBoxScript answers;
    answers.Answer(kBoxAnswerNo);  // the labels are not kept
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Close"}));
    ASSERT_EQ(Current(), nullptr);
    OpenSample();
    testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
        dialog.SelectRadioButton(kChooserNewLabels);
        dialog.DoCommand(kChooserNewLabels);
        dialog.DoCommand(kChooserOpen);
    });
    testkit::WhenUp<cNewLabelDlg>([](cNewLabelDlg& dialog) {
        const std::vector<std::string> types = dialog.GetTypeNames();
        const auto mine = std::find(types.begin(), types.end(), "Mine");
        ASSERT_NE(mine, types.end());
        dialog.GetTypeList().SetSelection(int32_t(mine - types.begin()));
        cBaseOwnerDrawListBox& fields = dialog.GetFieldList();
        for (const char* name : {"Name", "City"}) {
            fields.SetCurSel(cListBox::kNone);
            fields.SetSel(fields.FindStringExact(-1, name), true);
            dialog.AddSelected();
        }
        dialog.DoCommand(2);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    ASSERT_NE(Labels(), nullptr);
    EXPECT_DOUBLE_EQ(Labels()->GetLabel()->GetGeometry().GetWidth().inches, 2.5);
    const std::string sheet = PrintToPdf("mine.pdf");
    ReadBack(sheet, "no-printer-three-across");

    // A quarter inch from the left, half an inch from the top, labels of
    // 180 by 72 points 189 points apart across.
    const std::vector<std::vector<PdfWord>> pages = WordBoxes(sheet);
    ASSERT_EQ(pages.size(), 1u) << "twelve records on a sheet of thirty";
    std::set<int> used;
    for (const PdfWord& word : pages[0]) {
        const int column = int((word.left - 18) / 189);
        const int row = int((word.top - 36) / 72);
        const double inX = word.left - 18 - column * 189;
        const double inY = word.top - 36 - row * 72;
        EXPECT_TRUE(column >= 0 && column < 3) << word.text << " at " << word.left;
        EXPECT_TRUE(inX >= -0.5 && word.right - 18 - column * 189 <= 180.5) << word.text << " across";
        EXPECT_TRUE(inY >= -0.5 && word.bottom - 36 - row * 72 <= 72.5) << word.text << " down";
        used.insert(row * 3 + column + 1);
    }
    EXPECT_EQ(used.size(), 12u) << "a label for each record";
    EXPECT_EQ(*used.rbegin(), 12);
}

}  // namespace
}  // namespace rectest
