// A user's path through free-form report design with the program's own
// commands, on the sample database: report design entered and a new
// free-form report asked for; three fields chosen in the field selection
// dialog; the record part's boundary dragged down with the mouse, undone
// and redone; the report saved under a name, closed, opened again by that
// name with the dragged parts; changed again and closed, so that the
// save-changes question comes (Cancel keeps it, No drops the change); and
// finally deleted. A second path goes on to a derived column and a summary
// drawn with the field tool, a sort by month of hire with a group part on
// it, saved, reopened by name, previewed from the designer and printed into
// a PDF whose texts are read back.
#include "records/SamplePathTesting.h"
#include "reports/ReportPathTesting.h"

#include "controls/OwnerDrawLists.h"
#include "core/AppServices.h"
#include "documents/Constants.h"
#include "documents/LayoutChooserDlg.h"
#include "documents/ReportDesignMgrDoc.h"
#include "layout/DesignDoc.h"
#include "engine/CatalogItem.h"
#include "engine/TaskDialog.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/EditField.h"
#include "platform/testkit/DialogScript.h"
#include "printing/PreviewDocument.h"
#include "printing/PreviewPane.h"
#include "printing/PrintingTesting.h"
#include "platform/testkit/PdfReader.h"
#include "reports/DerivedColumnDlg.h"
#include "reports/FFFieldDlg.h"
#include "reports/FFSortSpecDlg.h"
#include "reports/PartDlg.h"
#include "reports/PartsDlg.h"
#include "reports/FFPart.h"
#include "reports/FFRepDesignDoc.h"
#include "reports/FFRepMgrDoc.h"
#include "reports/FFRepPanorama.h"
#include "reports/FieldSelectDlg.h"
#include "reports/ReportServices.h"
#include "reports/SavedFFReport.h"
#include "reports/SummaryFieldDlg.h"

#include <string>
#include <vector>

namespace {

class ReportDesignPath : public rectest::SamplePathTest {
protected:
    cReportDesignMgrDoc& Reports() const
    {
        return dynamic_cast<cReportDesignMgrDoc&>(*Current()->GetModeDocument());
    }
    cFFRepMgrDoc& Manager() const { return dynamic_cast<cFFRepMgrDoc&>(*Reports().GetCurrentReport()); }
    cFFRepDesignDoc& Designer() const { return *Manager().GetDesigner(); }
    cFFRepPanorama& Surface() const { return *Designer().GetReportSurface(); }
    cSavedFFReport& Report() const { return *Manager().GetDefinition(); }

    // Each part as kind, top, bottom.
    std::vector<std::vector<int32_t>> Parts() const
    {
        std::vector<std::vector<int32_t>> parts;
        const cFFPartList& list = Report().GetParts();
        for (int32_t i = 0; i < list.Count(); ++i)
            parts.push_back({list.At(i)->GetRecord().kind, list.At(i)->GetRect().top, list.At(i)->GetRect().bottom});
        return parts;
    }
    // Each field as its name, column number and top.
    std::vector<std::string> Fields() const
    {
        std::vector<std::string> fields;
        cEngineDatabase& database = *Current()->GetSession()->GetDatabase();
        for (cDisplayField* field : cReportColumns(Report().GetLayout()).Fields())
            fields.push_back(database.GetFieldNameString(field->GetFieldNumber()).Bytes() + " " +
                             std::to_string(cReportField(*field).Column()) + " " + std::to_string(field->GetRect().top));
        return fields;
    }
    void Drag(cPoint from, cPoint to) const
    {
        testkit::MousePress(Surface(), from);
        testkit::MouseMove(Surface(), {from.x, (from.y + to.y) / 2});
        testkit::MouseMove(Surface(), to);
        testkit::MouseRelease(Surface(), to);
        testkit::Pump();
    }
    int32_t RecordBottom() const { return Report().GetParts().At(1)->GetRect().bottom; }
    bool Stored(const char* name) const
    {
        cCatalogItem item(*Current()->GetSession(), eng::catalogkind::kFreeFormReport);
        return item.ReadFromCatalog(name, 0, 0) == 0;
    }

    // A summary of Salary drawn with the field tool, through the new-field
    // and the new summary dialog.
    void DrawSummaryOfSalary(cPoint from, cPoint to)
    {
        Choose(kCmdFieldTool);
        testkit::WhenUp<cFFNewFieldDlg>([](cFFNewFieldDlg& dialog) { dialog.DoCommand(cFFFieldDlg::kMakeSummary); });
        testkit::WhenUp<cFFNewSummaryDlg>([](cFFNewSummaryDlg& dialog) {
            cListBox* fields = dialog.FindListItem(cFFSummaryDlg::kFieldList);
            fields->SetCurSel(fields->FindStringExact(-1, "Salary"));
            dialog.OnListNotify(fields);
            dialog.DoCommand(2);
        });
        Drag(from, to);
    }
    void SaveAs(const char* name)
    {
        reppath::WhenSaveAsUpName(name);
        Choose(kCmdSaveReport);
        testkit::Pump();
    }
    void Reopen(const char* name)
    {
        reppath::WhenChooserUpOpen(name);
        Choose(kCmdCloseAndChooseReport);
        testkit::Pump();
    }

    cReportServices reports;
    cReplacement<cDocumentServices*> reportsInstalled_{SetDocumentServices, &reports};
};

using reppath::ChooseFields;

TEST_F(ReportDesignPath, NewReportFromChosenFieldsDraggedUndoneSavedReopenedAndDeleted)
{
    OpenSample();
    testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
        dialog.SelectRadioButton(kChooserNewFreeForm);
        dialog.DoCommand(kChooserNewFreeForm);
        dialog.DoCommand(kChooserOpen);
    });
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        ChooseFields(dialog, {"Name", "City", "Salary"});
        testkit::WriteScreenshot(*dialog.GetWindow(), "report-field-selection");
        dialog.DoCommand(2);
    });
    Choose(uint16_t(kCmdModeBase + kModeReportDesign));
    testkit::Pump();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);

    // The chosen fields in their order, numbered 10, 20, 30, with labels,
    // in the record part of the three default parts.
    EXPECT_EQ(Report().GetName(), "Untitled Report");
    const std::vector<std::string> fields = Fields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].substr(0, 8), "Name 10 ");
    EXPECT_EQ(fields[1].substr(0, 8), "City 20 ");
    EXPECT_EQ(fields[2].substr(0, 10), "Salary 30 ");
    const std::vector<std::vector<int32_t>> created = Parts();
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(created[0], (std::vector<int32_t>{kPartPageHeader, 0, 48}));
    EXPECT_EQ(created[1][0], kPartRecord);
    EXPECT_EQ(created[2][0], kPartPageFooter);
    EXPECT_TRUE(Manager().IsModified());
    testkit::WriteScreenshot(*Current()->GetDatabaseWindow(), "report-designer-bands");

    // The record part's boundary dragged down: the footer follows; the
    // fields above the boundary stay.
    const int32_t bottom = RecordBottom();
    Drag({600, bottom}, {600, bottom + 60});
    const int32_t grown = RecordBottom() - bottom;
    EXPECT_GE(grown, 50);
    EXPECT_LE(grown, 70);
    const std::vector<std::vector<int32_t>> dragged = Parts();
    EXPECT_EQ(dragged[2], (std::vector<int32_t>{kPartPageFooter, bottom + grown, bottom + grown + 48}));
    EXPECT_EQ(Fields(), fields);
    testkit::WriteScreenshot(*Current()->GetDatabaseWindow(), "report-designer-dragged");

    // Undo brings the parts back, a second undo the drag again.
    Choose(kCmdUndo);
    EXPECT_EQ(Parts(), created);
    Choose(kCmdUndo);
    EXPECT_EQ(Parts(), dragged);

    // Saved under a name: the save-as dialog comes, since it never was.
    SaveAs("Staff Sheet");
    EXPECT_EQ(Report().GetName(), "Staff Sheet");
    EXPECT_FALSE(Manager().IsModified());
    EXPECT_TRUE(Stored("Staff Sheet"));

    // Closed without a question, and opened again by its name.
    Reopen("Staff Sheet");
    EXPECT_TRUE(TakeBoxes().empty());
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);
    EXPECT_EQ(Report().GetName(), "Staff Sheet");
    EXPECT_EQ(Parts(), dragged);
    EXPECT_EQ(Fields(), fields);
    EXPECT_FALSE(Manager().IsModified());

    // A change, then closing asks: Cancel stays, No drops the change.
    Drag({600, RecordBottom()}, {600, RecordBottom() + 40});
    EXPECT_TRUE(Manager().IsModified());
    boxes->Answer(kBoxAnswerCancel);
    EXPECT_EQ(Manager().CanClose(0, 1), 0);
    EXPECT_EQ(TakeBoxes().size(), 1u);
    boxes->Answer(kBoxAnswerNo);
    EXPECT_EQ(Manager().CanClose(0, 1), 1);
    EXPECT_EQ(TakeBoxes().size(), 1u);

    // Deleted after its question: the catalog no longer has it.
    boxes->Answer(kBoxAnswerYes);
    EXPECT_EQ(Manager().Delete(), 1);
    EXPECT_FALSE(Stored("Staff Sheet"));
}

// The field dialog's answers in the running program: Cancel leaves the
// report shown as it was; the label box unchecked gives no labels; no field
// chosen still gives the three parts under the default name. A report
// whose page parts leave no room for records is not saved.
TEST_F(ReportDesignPath, TheFieldChoiceDecidesTheNewReportAndAReportThatCannotRunIsNotSaved)
{
    OpenSample();
    testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
        dialog.SelectRadioButton(kChooserNewFreeForm);
        dialog.DoCommand(kChooserOpen);
    });
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        ChooseFields(dialog, {"State", "Phone"});
        dialog.UncheckItem(cLayoutFieldDialog::kOption);
        dialog.DoCommand(2);
    });
    Choose(uint16_t(kCmdModeBase + kModeReportDesign));
    testkit::Pump();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);
    // Two fields and nothing else: no labels.
    int32_t objects = 0;
    for (cGraphicObject* object = Report().GetLayout().GetHead(); object != Report().GetLayout().GetTailSentinel();
         object = Report().GetLayout().NextOf(object))
        ++objects;
    EXPECT_EQ(objects, 2);
    const std::vector<std::string> fields = Fields();

    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        ChooseFields(dialog, {"Name"});
        dialog.DoCommand(3);
    });
    // The unsaved report is to be left: No to its save question.
    boxes->Answer(kBoxAnswerNo);
    Choose(kCmdNewFreeForm);
    testkit::Pump();
    EXPECT_EQ(Fields(), fields);

    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) { dialog.DoCommand(2); });
    boxes->Answer(kBoxAnswerNo);
    Choose(kCmdNewFreeForm);
    testkit::Pump();
    EXPECT_EQ(Report().GetLayout().GetHead(), Report().GetLayout().GetTailSentinel());
    const std::vector<std::vector<int32_t>> parts = Parts();
    EXPECT_EQ(parts, (std::vector<std::vector<int32_t>>{
                         {kPartPageHeader, 0, 48}, {kPartRecord, 48, 96}, {kPartPageFooter, 96, 144}}));
    EXPECT_EQ(Report().GetName(), "Untitled Report");

    // The page header dragged taller than a page: saving is refused with a
    // message, and the report stays modified.
    Drag({600, 48}, {600, 1400});
    ASSERT_GT(Report().GetParts().At(0)->GetRect().bottom, 1300);
    TakeBoxes();
    boxes->Answer(kBoxAnswerOk);
    EXPECT_EQ(Manager().Save(), 0);
    // The run says why it cannot begin, once.
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{cString(2004, 18, GetAppResourceModule()).Bytes()}));
    EXPECT_TRUE(Manager().IsModified());
    EXPECT_FALSE(Stored("Untitled Report"));
}

// Fields drawn with the field tool in the record part: one becomes a
// database field through the new-field dialog, the next a summary of it
// through the new-field and then the new summary dialog.
TEST_F(ReportDesignPath, FieldsDrawnWithTheFieldToolBecomeDatabaseFieldsAndSummaries)
{
    OpenSample();
    testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
        dialog.SelectRadioButton(kChooserNewFreeForm);
        dialog.DoCommand(kChooserOpen);
    });
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        ChooseFields(dialog, {"Name"});
        dialog.DoCommand(2);
    });
    Choose(uint16_t(kCmdModeBase + kModeReportDesign));
    testkit::Pump();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);
    const int32_t below = Report().GetLayout().GetBounds().bottom + 10;

    Choose(kCmdFieldTool);
    testkit::WhenUp<cFFNewFieldDlg>([](cFFNewFieldDlg& dialog) {
        cListBox* list = dialog.FindListItem(cFFFieldDlg::kFieldList);
        list->SetCurSel(list->FindStringExact(-1, "Salary"));
        dialog.OnListNotify(list);
        dialog.DoCommand(2);
    });
    Drag({300, below}, {420, below + 20});

    DrawSummaryOfSalary({500, below}, {620, below + 20});

    // Each field as class, the field it shows or sums, and for database
    // fields their column: Name 10, Salary 20, and a summary of Salary.
    std::vector<std::string> kinds;
    cEngineDatabase& database = *Current()->GetSession()->GetDatabase();
    for (cDisplayField* field : cReportColumns(Report().GetLayout()).Fields()) {
        const cReportField report(*field);
        kinds.push_back(std::to_string(report.Class()) + " " + database.GetFieldNameString(report.FieldId()).Bytes() +
                        (report.Class() == kReportDatabaseField ? " " + std::to_string(report.Column()) : ""));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"0 Name 10", "0 Salary 20", "2 Salary"}));
    EXPECT_TRUE(Manager().IsModified());
    testkit::WriteScreenshot(*Current()->GetDatabaseWindow(), "report-designer-fields");
}

// Each field as class, the field it shows or sums (or its formula), and
// the part kind its top lies in.
std::vector<std::string> FieldKinds(const cSavedFFReport& report, cEngineDatabase& database)
{
    std::vector<std::string> kinds;
    for (cDisplayField* field : cReportColumns(report.GetLayout()).Fields()) {
        const cReportField shown(*field);
        std::string what = shown.Class() == kReportDerivedColumn ? shown.Formula().Bytes()
                                                                : database.GetFieldNameString(shown.FieldId()).Bytes();
        uint16_t part = 0;
        for (int32_t i = 0; i < report.GetParts().Count(); ++i)
            if (field->GetRect().top >= report.GetParts().At(i)->GetRect().top &&
                field->GetRect().top < report.GetParts().At(i)->GetRect().bottom)
                part = report.GetParts().At(i)->GetRecord().kind;
        kinds.push_back(std::to_string(shown.Class()) + " " + what + " in " + std::to_string(part));
    }
    return kinds;
}

TEST_F(ReportDesignPath, ADerivedColumnSummaryAndMonthSortSavedReopenedPreviewedAndPrinted)
{
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
    OpenSample();
    testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
        dialog.SelectRadioButton(kChooserNewFreeForm);
        dialog.DoCommand(kChooserOpen);
    });
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        ChooseFields(dialog, {"Name", "Hired", "Salary"});
        dialog.DoCommand(2);
    });
    Choose(uint16_t(kCmdModeBase + kModeReportDesign));
    testkit::Pump();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);
    const int32_t bottom = RecordBottom();
    Drag({600, bottom}, {600, bottom + 60});
    ASSERT_GT(RecordBottom(), bottom + 40);

    // A derived column drawn in the record part, below the chosen fields.
    const int32_t below = Report().GetLayout().GetBounds().bottom + 6;
    Choose(kCmdFieldTool);
    testkit::WhenUp<cFFNewFieldDlg>([](cFFNewFieldDlg& dialog) { dialog.DoCommand(cFFFieldDlg::kMakeDerived); });
    testkit::WhenUp<cNewDerivedColumnDlg>([](cNewDerivedColumnDlg& dialog) {
        dialog.SetItemText(cProgHelperDlg::kProgramEdit, "#30 / 12");
        testkit::WriteScreenshot(*dialog.GetWindow(), "report-new-derived-column");
        dialog.DoCommand(kCmdOk);
    });
    Drag({300, below}, {420, below + 20});

    // Sorted by month of hire.
    testkit::WhenUp<cFFSortSpecDlg>([](cFFSortSpecDlg& dialog) {
        cListBox* fields = dialog.FindListItem(cFFSortSpecDlg::kFieldList);
        fields->SetCurSel(fields->FindStringExact(-1, "Hired"));
        dialog.OnListNotify(fields);
        dialog.DoCommand(cFFSortSpecDlg::kAdd);
        dialog.SelectRadioButton(cFFSortSpecDlg::kByMonth);
        dialog.DoCommand(cFFSortSpecDlg::kByMonth);
        testkit::WriteScreenshot(*dialog.GetWindow(), "report-sort-by-month");
        dialog.DoCommand(kCmdOk);
    });
    Choose(kCmdSortSpec);
    testkit::Pump();
    ASSERT_EQ(Report().GetColumns().Count(), 1);
    EXPECT_EQ(Report().GetColumns().At(0)->sortKind, kSortByMonth);

    // A group footer on Hired, each month.
    testkit::WhenUp<cFFPartsDlg>([](cFFPartsDlg& dialog) {
        testkit::WhenUp<cFFPartDlg>([](cFFPartDlg& part) {
            part.SelectRadioButton(uint16_t(cFFPartDlg::kKindRadioBase + kPartGroupFooter));
            part.DoCommand(uint16_t(cFFPartDlg::kKindRadioBase + kPartGroupFooter));
            cListBox* columns = part.FindListItem(cFFPartDlg::kColumnList);
            columns->SetCurSel(columns->FindStringExact(-1, "Hired"));
            part.OnListNotify(columns);
            part.FindListItem(cFFPartDlg::kModeList)->SetCurSel(1);
            part.DoCommand(kCmdOk);
        });
        dialog.DoCommand(cFFPartsDlg::kAdd);
        dialog.DoCommand(kCmdOk);
    });
    Choose(kCmdReportParts);
    testkit::Pump();
    int32_t footerTop = -1;
    for (int32_t i = 0; i < Report().GetParts().Count(); ++i)
        if (const cPartRecord& part = Report().GetParts().At(i)->GetRecord(); part.kind == kPartGroupFooter) {
            EXPECT_EQ(part.breakMode, 3) << "each month";
            footerTop = Report().GetParts().At(i)->GetRect().top;
        }
    ASSERT_GE(footerTop, 0);

    // A total of the salaries drawn in the group footer.
    DrawSummaryOfSalary({420, footerTop + 4}, {560, footerTop + 24});

    cEngineDatabase& database = *Current()->GetSession()->GetDatabase();
    const std::vector<std::string> designed = FieldKinds(Report(), database);
    const std::string record = " in " + std::to_string(kPartRecord);
    EXPECT_EQ(designed, (std::vector<std::string>{"0 Name" + record, "0 Hired" + record, "0 Salary" + record,
                                                  "1 #30 / 12" + record,
                                                  "2 Salary in " + std::to_string(kPartGroupFooter)}));
    testkit::WriteScreenshot(*Current()->GetDatabaseWindow(), "report-designer-summary-derived");

    SaveAs("Hires by month");
    ASSERT_TRUE(Stored("Hires by month"));
    Reopen("Hires by month");
    ASSERT_EQ(Report().GetName(), "Hires by month");
    EXPECT_EQ(FieldKinds(Report(), database), designed);
    ASSERT_EQ(Report().GetColumns().Count(), 1);
    EXPECT_EQ(Report().GetColumns().At(0)->sortKind, kSortByMonth);

    // Previewed from the designer: the first page in hiring order.
    std::string firstPage;
    testkit::RunSoon([&] {
        printingtest::DrivePreview(dynamic_cast<cPreviewDocument*>(Current()->GetPreviewDocument()),
                                   [&](cPreviewDocument& preview) {
                                       testkit::Pump();
                                       preview.GetPane()->RedrawPages();
                                       testkit::Pump();
                                       testkit::WriteScreenshot(*app->GetMainWindow(), "report-designer-preview");
                                       firstPage = preview.GetPageText().Bytes();
                                   });
    });
    Designer().DoCommand(kCmdPrintPreview);
    testkit::Pump();
    EXPECT_EQ(firstPage, "Page 1");

    dialogs.outputFile = PathOf("hires.pdf");
    Designer().DoCommand(kCmdPrint);
    testkit::Pump();
    std::string all;
    for (const auto& page : testkit::ReadPdf(dialogs.outputFile))
        all += page.text + "\n";
    // Oldest hire first; each month's group totals its one salary.
    size_t at = 0;
    for (const char* text : {"Lena Okafor", "$58,900.00", "$4,908.33", "Total $58,900.00", "Felix Moreau", "Ada Byrne",
                             "$52,000.00", "$4,333.33", "Total $52,000.00", "Daniel Ortiz", "$38,600.00"}) {
        at = all.find(text, at);
        ASSERT_NE(at, std::string::npos) << text << " in order in\n" << all;
    }
}

}  // namespace
