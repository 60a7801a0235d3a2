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
#include "core/Constants.h"
#include "core/MenuManager.h"
#include "core/PictureValue.h"
#include "core/StreamContext.h"
#include "core/AppServices.h"
#include "documents/Constants.h"
#include "documents/LayoutChooserDlg.h"
#include "documents/ReportDesignMgrDoc.h"
#include "layout/DesignToolTesting.h"
#include "layout/DesignDoc.h"
#include "layout/DesignToolPane.h"
#include "controls/ToolPane.h"
#include "layout/GraphicTools.h"
#include "engine/CatalogItem.h"
#include "engine/Constants.h"
#include "engine/EngineRecord.h"
#include "engine/LongValueStream.h"
#include "engine/ResultSet.h"
#include "engine/TaskDialog.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/Menu.h"
#include "platform/kssel/CatchFrame.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Collection.h"
#include "platform/testkit/DialogScript.h"
#include "printing/PreviewDocument.h"
#include "printing/Constants.h"
#include "printing/PreviewPane.h"
#include "printing/PrintingTesting.h"
#include "platform/testkit/PdfReader.h"
#include "reports/DerivedColumnDlg.h"
#include "reports/FFFieldDlg.h"
#include "reports/FFSortSpecDlg.h"
#include "reports/PartDlg.h"
#include "reports/PartsDlg.h"
#include "reports/FFPart.h"
#include "reports/FFLayoutColumns.h"
#include "reports/FFRepDesignDoc.h"
#include "reports/FFRepMgrDoc.h"
#include "reports/FFRepPanorama.h"
#include "reports/FieldFormatDlg.h"
#include "layout/FieldSelectDlg.h"
#include "reports/ReportServices.h"
#include "reports/SavedFFReport.h"
#include "reports/SummaryFieldDlg.h"

#include <cstdlib>
#include <filesystem>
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
        designtest::PickDesignTool(Designer(), kCmdFieldTool);
        testkit::WhenUp<cFFNewFieldDlg>([](cFFNewFieldDlg& dialog) { testkit::ClickButtonAsUser(dialog, cFFFieldDlg::kMakeSummary); });
        testkit::WhenUp<cFFNewSummaryDlg>([](cFFNewSummaryDlg& dialog) {
            cListBox* fields = dialog.FindListItem(cFFSummaryDlg::kFieldList);
            fields->SetCurSel(fields->FindStringExact(-1, "Salary"));
            dialog.OnListNotify(fields);
            testkit::ClickButtonAsUser(dialog, 2);
        });
        Drag(from, to);
    }
    void SaveAs(const char* name)
    {
        reppath::WhenSaveAsUpName(name);
        ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Save Report"}));
        testkit::Pump();
    }
    void Reopen(const char* name)
    {
        reppath::WhenChooserUpOpen(name);
        ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Close Report and Choose..."}));
        testkit::Pump();
    }

    // A new free-form report of the fields, in report design.
    void NewReportOf(const std::vector<std::string>& names)
    {
        testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
            dialog.SelectRadioButton(kChooserNewFreeForm);
            testkit::ClickButtonAsUser(dialog, kChooserOpen);
        });
        testkit::WhenUp<cLayoutFieldDialog>([names](cLayoutFieldDialog& dialog) {
            reppath::ChooseFields(dialog, names);
            testkit::ClickButtonAsUser(dialog, 2);
        });
        ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
        testkit::Pump();
    }
    // The report's database field of the name.
    cDisplayField* FieldNamed(const char* name) const
    {
        cEngineDatabase& database = *Current()->GetSession()->GetDatabase();
        for (cDisplayField* field : cReportColumns(Report().GetLayout()).Fields())
            if (cReportField(*field).Class() == kReportDatabaseField &&
                database.GetFieldNameString(field->GetFieldNumber()).Bytes() == name)
                return field;
        return nullptr;
    }
    void SelectOnly(cDisplayField& field)
    {
        Report().GetLayout().DeselectAll();
        field.Select();
        Designer().SelectionChanged();
    }
    // A group footer on the column of the parts dialog's list, in the
    // break mode of that list's row (-1 leaves the dialog's); its top, or
    // -1 when none was made.
    int32_t AddGroupFooterOn(const std::string& column, int32_t mode)
    {
        testkit::WhenUp<cFFPartsDlg>([column, mode](cFFPartsDlg& dialog) {
            testkit::WhenUp<cFFPartDlg>([column, mode](cFFPartDlg& part) {
                part.SelectRadioButton(uint16_t(cFFPartDlg::kKindRadioBase + kPartGroupFooter));
                part.DoCommand(uint16_t(cFFPartDlg::kKindRadioBase + kPartGroupFooter));
                cListBox* columns = part.FindListItem(cFFPartDlg::kColumnList);
                columns->SetCurSel(columns->FindStringExact(-1, column.c_str()));
                part.OnListNotify(columns);
                if (mode >= 0)
                    part.FindListItem(cFFPartDlg::kModeList)->SetCurSel(mode);
                testkit::ClickButtonAsUser(part, kCmdOk);
            });
            testkit::ClickButtonAsUser(dialog, cFFPartsDlg::kAdd);
            testkit::ClickButtonAsUser(dialog, kCmdOk);
        });
        Choose(kCmdReportParts);
        testkit::Pump();
        for (int32_t i = 0; i < Report().GetParts().Count(); ++i)
            if (Report().GetParts().At(i)->GetRecord().kind == kPartGroupFooter)
                return Report().GetParts().At(i)->GetRect().top;
        return -1;
    }
    // The designer's preview, its first page looked at under the name; the
    // page text of the status bar.
    std::string PreviewFromDesigner(const char* screenshot)
    {
        std::string firstPage;
        testkit::RunSoon([&] {
            printingtest::DrivePreview(dynamic_cast<cPreviewDocument*>(Current()->GetPreviewDocument()),
                                       [&](cPreviewDocument& preview) {
                                           testkit::Pump();
                                           preview.GetPane()->RedrawPages();
                                           testkit::Pump();
                                           testkit::WriteScreenshot(*app->GetMainWindow(), screenshot);
                                           firstPage = preview.GetPageText().Bytes();
                                       });
        });
        Choose(kCmdPrintPreview);
        testkit::Pump();
        return firstPage;
    }
    // Printed through the print dialog into the file; the pages' texts.
    std::string PrintToPdf(testkit::FakePrintDialogs& dialogs, const char* file)
    {
        dialogs.outputFile = PathOf(file);
        Choose(kCmdPrint);
        testkit::Pump();
        std::string all;
        for (const auto& page : testkit::ReadPdf(dialogs.outputFile))
            all += page.text + "\n";
        return all;
    }
    // The texts in this order in `all`.
    static void ExpectInOrder(const std::string& all, const std::vector<std::string>& texts)
    {
        size_t at = 0;
        for (const std::string& text : texts) {
            at = all.find(text, at);
            ASSERT_NE(at, std::string::npos) << text << " in order in\n" << all;
        }
    }

    cReportServices reports;
    cReplacement<cDocumentServices*> reportsInstalled_{SetDocumentServices, &reports};
};

// A 24-bit packed bitmap of the size, in one colour with a black stripe
// across its middle.
cPictureBytes StripedBitmap(int32_t width, int32_t height, uint32_t colour)
{
    const auto put32 = [](cPictureBytes& bytes, uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(value >> shift));
    };
    const auto put16 = [](cPictureBytes& bytes, uint16_t value) {
        bytes.push_back(uint8_t(value));
        bytes.push_back(uint8_t(value >> 8));
    };
    const int32_t rowBytes = (width * 3 + 3) / 4 * 4;
    cPictureBytes bytes;
    put32(bytes, 40);
    put32(bytes, uint32_t(width));
    put32(bytes, uint32_t(height));
    put16(bytes, 1);
    put16(bytes, 24);
    put32(bytes, 0);
    put32(bytes, uint32_t(rowBytes * height));
    for (int i = 0; i < 4; ++i)
        put32(bytes, 0);
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t shown = std::abs(y - height / 2) < height / 8 ? 0 : colour;
        for (int32_t x = 0; x < width; ++x)
            bytes.insert(bytes.end(), {uint8_t(shown >> 16), uint8_t(shown >> 8), uint8_t(shown)});
        bytes.insert(bytes.end(), size_t(rowBytes - width * 3), 0);
    }
    return bytes;
}

// A picture field "Photo" in the open database, with a picture in each of
// its first `count` records and a damaged value in the one after.
eng::FieldId AddPhotos(cEngineSession& session, int count)
{
    eng::FieldFormat picture;
    picture.type = eng::fieldtype::kPicture;
    eng::FieldId photo = 0;
    EXPECT_EQ(eng::EngCopyStructure(session.GetSessionNumber(), "Photo", 0, picture, photo), 0);
    const std::unique_ptr<cResultSet> set = session.NewWholeDatabaseResultSet();
    const uint32_t colours[] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200)};
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<cEngineRecord> record = set->FetchNext();
        auto value = std::make_unique<cLongValueStream>(session);
        {
            cStreamContext context(*value);
            cPersistentBitmap(StripedBitmap(48, 36, colours[i % 3]), {}, cPixelRect{}).Write(context);
        }
        value->SetPartSize(longvalue::kPicturePart, uint32_t(value->GetLength() - longvalue::kHeaderSize));
        value->SetPartFormat(longvalue::kPicturePart, kPictureBitmap);
        record->SetLongValueStream(photo, std::move(value));
        EXPECT_EQ(record->Update(0), 0);
    }
    // The next record's value is damaged: it prints no picture.
    const std::unique_ptr<cEngineRecord> damaged = set->FetchNext();
    auto value = std::make_unique<cLongValueStream>(session);
    value->SetLength(30);
    damaged->SetLongValueStream(photo, std::move(value));
    EXPECT_EQ(damaged->Update(0), 0);
    return photo;
}

using reppath::ChooseFields;

TEST_F(ReportDesignPath, NewReportFromChosenFieldsDraggedUndoneSavedReopenedAndDeleted)
{
    OpenSample();
    testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
        dialog.SelectRadioButton(kChooserNewFreeForm);
        testkit::ClickButtonAsUser(dialog, kChooserNewFreeForm);
        testkit::ClickButtonAsUser(dialog, kChooserOpen);
    });
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        ChooseFields(dialog, {"Name", "City", "Salary"});
        testkit::WriteScreenshot(*dialog.GetWindow(), "report-field-selection");
        testkit::ClickButtonAsUser(dialog, 2);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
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
    // And a copy under another name, from the File menu.
    reppath::WhenSaveAsUpName("Staff Copy");
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Save Report As..."}));
    EXPECT_EQ(Report().GetName(), "Staff Copy");
    EXPECT_TRUE(Stored("Staff Copy"));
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

    // Deleted from the File menu after its question, No first: the catalog
    // no longer has it, and the designer stays with a report never stored,
    // which has nothing to delete.
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Delete Report"}));
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_TRUE(Stored("Staff Sheet"));
    boxes->Answer(kBoxAnswerYes);
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Delete Report"}));
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_FALSE(Stored("Staff Sheet"));
    EXPECT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm) << "still in the report";
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"File", "Delete Report"}));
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
        testkit::ClickButtonAsUser(dialog, kChooserOpen);
    });
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        ChooseFields(dialog, {"State", "Phone"});
        dialog.UncheckItem(cLayoutFieldDialog::kOption);
        testkit::ClickButtonAsUser(dialog, 2);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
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
        testkit::ClickButtonAsUser(dialog, 3);
    });
    // The unsaved report is to be left: No to its save question.
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Design New Report", "Free-Form Report"}));
    testkit::Pump();
    EXPECT_EQ(Fields(), fields);

    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) { testkit::ClickButtonAsUser(dialog, 2); });
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Design New Report", "Free-Form Report"}));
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

// A report whose run cannot be made prints and previews nothing and says
// why, once, from File > Print and File > Print Preview: with no run
// given, the print says the report could not be made ready; with a
// failure while the run is made, the failure's own message.
TEST_F(ReportDesignPath, APrintWhoseRunCannotBeMadeSaysWhyOnce)
{
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
    dialogs.answer = cPrintDialogAnswer::Print;
    bool throws = false;
    class NoRun : public cFFRepMgrDoc {
    public:
        NoRun(cMeridianDoc* parent, cEngineSession* session, const bool& throws)
            : cFFRepMgrDoc(parent, session), throws_(throws)
        {
        }
        cMeridianDoc* GetPrintDocument(uint16_t) override
        {
            if (throws_)
                ThrowException(cMemoryException(64));
            return nullptr;
        }

    private:
        const bool& throws_;
    };
    const cReportManagerMaker previous =
        SetReportManagerMaker(kReportTypeFreeForm, [&throws](cMeridianDoc& parent, cEngineSession* session) {
            return static_cast<cReportMgrDoc*>(new NoRun(&parent, session, throws));
        });
    OpenSample();
    NewReportOf({"Name", "City"});
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);
    TakeBoxes();
    cString name;
    Manager().GetNameString(name);
    const std::string notReady = Text(kPrintMessageGroup, kMessageNothingToPrint, {name.Bytes()});
    const std::string outOfMemory = Text(kMessageGroup, kMessageOutOfMemory);
    const struct {
        const char* entry;
        bool throws;
        const std::string& told;
    } cases[] = {
        {"Print", false, notReady},
        {"Print", true, outOfMemory},
        {"Print Preview", false, notReady},
        {"Print Preview", true, outOfMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.throws ? ", the run fails" : ", no run"));
        throws = c.throws;
        dialogs.outputFile = PathOf("never.pdf");
        ASSERT_TRUE(testkit::ChooseMenuItem({"File", c.entry}));
        testkit::Pump();
        const std::vector<std::string> told = TakeBoxes();
        ASSERT_EQ(told.size(), 1u) << "said once";
        EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
        EXPECT_EQ(Current()->GetPreviewDocument(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(dialogs.outputFile));
    }
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Record Entry"}));
    SetReportManagerMaker(kReportTypeFreeForm, previous);
}

// Fields drawn with the field tool in the record part: one becomes a
// database field through the new-field dialog, the next a summary of it
// through the new-field and then the new summary dialog.
// The designer does not offer the form's button tool: its cell is greyed
// and a click on it keeps the tool there was, with no message.
TEST_F(ReportDesignPath, TheButtonToolIsNotOfferedOnAReport)
{
    OpenSample();
    NewReportOf({"Name"});
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);
    cToolSelector& tools = *Designer().GetToolPane()->GetSelector();
    const int16_t selected = tools.GetSelectedIndex();
    for (int16_t i = 0; i < 8; ++i) {
        if (tools.GetCell(i).GetToolId() != kCmdButtonTool)
            continue;
        EXPECT_EQ(tools.GetCell(i).GetState(), cToolCell::kDisabled);
        const int16_t columns = int16_t(tools.GetColumns());
        const cRect cell = tools.CellRect(int16_t(i / columns), int16_t(i % columns));
        testkit::Click(tools, {cell.left + cell.Width() / 2, cell.top + cell.Height() / 2});
        testkit::Pump();
    }
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(tools.GetSelectedIndex(), selected);
    EXPECT_EQ(Designer().GetCurrentTool()->GetToolKind(), cSelectTool(&Designer()).GetToolKind());
    const testkit::Screenshot shot = testkit::WriteScreenshot(*Designer().GetToolPane()->GetPane(), "report-tool-pane");
    EXPECT_FALSE(shot.IsEmpty());
}

TEST_F(ReportDesignPath, FieldsDrawnWithTheFieldToolBecomeDatabaseFieldsAndSummaries)
{
    OpenSample();
    testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
        dialog.SelectRadioButton(kChooserNewFreeForm);
        testkit::ClickButtonAsUser(dialog, kChooserOpen);
    });
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        ChooseFields(dialog, {"Name"});
        testkit::ClickButtonAsUser(dialog, 2);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);
    const int32_t below = Report().GetLayout().GetBounds().bottom + 10;

    designtest::PickDesignTool(Designer(), kCmdFieldTool);
    testkit::WhenUp<cFFNewFieldDlg>([](cFFNewFieldDlg& dialog) {
        cListBox* list = dialog.FindListItem(cFFFieldDlg::kFieldList);
        list->SetCurSel(list->FindStringExact(-1, "Salary"));
        dialog.OnListNotify(list);
        testkit::ClickButtonAsUser(dialog, 2);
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
        testkit::ClickButtonAsUser(dialog, kChooserOpen);
    });
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        ChooseFields(dialog, {"Name", "Hired", "Salary"});
        testkit::ClickButtonAsUser(dialog, 2);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);
    const int32_t bottom = RecordBottom();
    Drag({600, bottom}, {600, bottom + 60});
    ASSERT_GT(RecordBottom(), bottom + 40);

    // A derived column drawn in the record part, below the chosen fields.
    const int32_t below = Report().GetLayout().GetBounds().bottom + 6;
    designtest::PickDesignTool(Designer(), kCmdFieldTool);
    testkit::WhenUp<cFFNewFieldDlg>([](cFFNewFieldDlg& dialog) { testkit::ClickButtonAsUser(dialog, cFFFieldDlg::kMakeDerived); });
    testkit::WhenUp<cNewDerivedColumnDlg>([](cNewDerivedColumnDlg& dialog) {
        dialog.SetItemText(cProgHelperDlg::kProgramEdit, "#30 / 12");
        testkit::WriteScreenshot(*dialog.GetWindow(), "report-new-derived-column");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Drag({300, below}, {420, below + 20});

    // Sorted by month of hire.
    testkit::WhenUp<cFFSortSpecDlg>([](cFFSortSpecDlg& dialog) {
        cListBox* fields = dialog.FindListItem(cFFSortSpecDlg::kFieldList);
        fields->SetCurSel(fields->FindStringExact(-1, "Hired"));
        dialog.OnListNotify(fields);
        testkit::ClickButtonAsUser(dialog, cFFSortSpecDlg::kAdd);
        dialog.SelectRadioButton(cFFSortSpecDlg::kByMonth);
        dialog.DoCommand(cFFSortSpecDlg::kByMonth);
        testkit::WriteScreenshot(*dialog.GetWindow(), "report-sort-by-month");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdSortSpec);
    testkit::Pump();
    ASSERT_EQ(Report().GetColumns().Count(), 1);
    EXPECT_EQ(Report().GetColumns().At(0)->sortKind, kSortByMonth);

    // A group footer on Hired, each month.
    const int32_t footerTop = AddGroupFooterOn("Hired", 1);
    ASSERT_GE(footerTop, 0);
    for (int32_t i = 0; i < Report().GetParts().Count(); ++i) {
        const cPartRecord& part = Report().GetParts().At(i)->GetRecord();
        if (part.kind == kPartGroupFooter) {
            EXPECT_EQ(part.breakMode, 3) << "each month";
        }
    }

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
    EXPECT_EQ(PreviewFromDesigner("report-designer-preview"), "Page 1");

    dialogs.outputFile = PathOf("hires.pdf");
    Choose(kCmdPrint);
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

TEST_F(ReportDesignPath, APictureFieldAndADateInANamedFormatPrintFromTheRecords)
{
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
    OpenSample();
    AddPhotos(*Current()->GetSession(), 3);
    NewReportOf({"Name", "Hired", "Photo"});
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeFreeForm);
    // The photo is given room for its picture.
    const int32_t bottom = RecordBottom();
    Drag({600, bottom}, {600, bottom + 40});
    cDisplayField* photo = FieldNamed("Photo");
    ASSERT_NE(photo, nullptr);
    const cRect place = photo->GetRect();
    photo->SetRectAndUpdate({place.left, place.top, place.left + 64, place.top + 48}, 0);

    // Hired in the long form: the Field menu offers the date format for the
    // selected date field and field properties for one field.
    cDisplayField* hired = FieldNamed("Hired");
    ASSERT_NE(hired, nullptr);
    const cRect date = hired->GetRect();
    hired->SetRectAndUpdate({date.left, date.top, date.left + 300, date.bottom}, 0);
    SelectOnly(*hired);
    cMenuManager& menus = *app->GetMenuManager();
    Designer().UpdateCommands(menus);
    EXPECT_TRUE(menus.IsEnabled(kCmdFormatDate));
    EXPECT_FALSE(menus.IsEnabled(kCmdFormatNumber));
    EXPECT_TRUE(menus.IsEnabled(kCmdFieldProperties));
    bool fieldMenu = false;
    cString shown;
    for (int32_t i = 0; i < menus.GetCount(); ++i)
        if (cMenu* popup = menus.GetPopup(i); popup && popup->GetEntryText(kCmdFieldProperties, shown)) {
            fieldMenu = true;
            testkit::RunSoon([] {
                testkit::Pump();
                EXPECT_FALSE(testkit::WritePopupScreenshotAndClose("report-designer-field-menu").IsEmpty());
            });
            popup->TrackPopup(cPoint{20, 20});
        }
    EXPECT_TRUE(fieldMenu) << "the report designer's Field menu";
    testkit::WriteScreenshot(*app->GetMainWindow(), "report-designer-menus");
    testkit::WhenUp<cFieldFormat4Dlg>([](cFieldFormat4Dlg& dialog) {
        dialog.SelectRadioButton(cFieldFormatDlg::kCustom);
        testkit::ClickButtonAsUser(dialog, cFieldFormatDlg::kCustom);
        cListBox* formats = dialog.FindListItem(cFieldFormatDlg::kFormatList);
        formats->SetCurSel(formats->FindStringExact(-1, "Sunday, January 31, 1999"));
        dialog.OnListNotify(formats);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdFormatDate);
    testkit::Pump();
    EXPECT_EQ(hired->GetFormatCode(), 17);

    // Field properties opens the selected field's own dialog.
    bool propertiesShown = false;
    testkit::WhenUp<cFFFieldDlg>([&](cFFFieldDlg& dialog) {
        propertiesShown = true;
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    Choose(kCmdFieldProperties);
    testkit::Pump();
    EXPECT_TRUE(propertiesShown);

    // The preview shows the pictures of the records that have one.
    PreviewFromDesigner("report-picture-preview");

    // The report or its design.
    cCollection<cObject> choices;
    Manager().AddPrintChoices(choices);
    std::vector<std::string> offered;
    for (int32_t i = 0; i < choices.Count(); ++i) {
        const std::unique_ptr<cObject> choice(choices.At(i));
        offered.push_back(dynamic_cast<cString&>(*choice).Bytes());
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"The report", "The report's design"}));
    EXPECT_EQ(Manager().GetPrintDocument(1), &Designer());

    const std::string all = PrintToPdf(dialogs, "pictures.pdf");
    ExpectInOrder(all, {"Ada Byrne", "Monday, March 14, 1988", "Grace Holm", "Sunday, September 1, 1991",
                        "Felix Moreau", "Monday, December 1, 1986"});
    EXPECT_EQ(testkit::CountPdfImages(dialogs.outputFile), 3) << "one picture for each of the three records";
    EXPECT_NE(all.find("Lena Okafor"), std::string::npos) << "the record with the damaged value prints";
}

TEST_F(ReportDesignPath, AReportSortedAndGroupedOnADerivedColumnPrintsItsGroups)
{
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
    OpenSample();
    NewReportOf({"Name", "Salary"});
    const int32_t bottom = RecordBottom();
    Drag({600, bottom}, {600, bottom + 40});
    const int32_t below = Report().GetLayout().GetBounds().bottom + 6;
    designtest::PickDesignTool(Designer(), kCmdFieldTool);
    testkit::WhenUp<cFFNewFieldDlg>([](cFFNewFieldDlg& dialog) { testkit::ClickButtonAsUser(dialog, cFFFieldDlg::kMakeDerived); });
    testkit::WhenUp<cNewDerivedColumnDlg>([](cNewDerivedColumnDlg& dialog) {
        dialog.SetItemText(cProgHelperDlg::kProgramEdit, "#20 > 50000");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Drag({300, below}, {420, below + 20});
    const std::string derived = "30: #20 > 50000";
    // The dialogs learn the column's result type from a run of the report.
    EXPECT_EQ(Designer().GetColumnOwner()->DerivedColumnType(30), eng::fieldtype::kYesNo);

    // Sorted on the derived column, with a group footer on it.
    testkit::WhenUp<cFFSortSpecDlg>([derived](cFFSortSpecDlg& dialog) {
        cListBox* fields = dialog.FindListItem(cFFSortSpecDlg::kFieldList);
        fields->SetCurSel(fields->FindStringExact(-1, derived.c_str()));
        dialog.OnListNotify(fields);
        testkit::ClickButtonAsUser(dialog, cFFSortSpecDlg::kAdd);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdSortSpec);
    testkit::Pump();
    ASSERT_EQ(Report().GetColumns().Count(), 1);
    EXPECT_EQ(Report().GetColumns().At(0)->derivedColumn, 30);
    const int32_t footerTop = AddGroupFooterOn(derived, -1);
    ASSERT_GE(footerTop, 0);
    DrawSummaryOfSalary({420, footerTop + 4}, {560, footerTop + 24});

    // Salaries up to 50 000 first, each group with its total.
    ExpectInOrder(PrintToPdf(dialogs, "derived-groups.pdf"),
                  {"Tomas Reyes", "Marcus Webb", "Owen Gallagher", "Daniel Ortiz", "Felix Moreau", "$219,850.00",
                   "Ada Byrne", "Grace Holm", "Lena Okafor", "Yuki Tanabe", "Priya Nair", "Sofia Brandt",
                   "Hannah Kim", "$417,850.00"});
}

}  // namespace
