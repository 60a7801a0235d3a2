// A user's path through a free-form report in the running program: the
// sample opened, a report made through the model (parts by their insert
// rules, the state as the sort column, a layout of texts, a line, display
// fields, a derived column and summaries), saved in the catalog and read
// back; previewed in the print preview, paged forward and back (the page
// comes back the same), and printed into a PDF whose texts show the group
// headers, the group totals of the salaries and of the derived column, the
// grand total and the page footers. A report reading its records twice
// shows the passes in a progress dialog, whose Stop ends the run.
#include "records/SamplePathTesting.h"

#include "documents/RecoverDlg.h"
#include "engine/EngineRecord.h"
#include "engine/ResultSet.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/ShapeObjects.h"
#include "layout/TextObject.h"
#include "platform/testkit/PdfReader.h"
#include "printing/Constants.h"
#include "printing/PreviewDocument.h"
#include "printing/PreviewPane.h"
#include "printing/PrintManager.h"
#include "printing/PrintingTesting.h"
#include "reports/FFRepDoc.h"
#include "reports/DerivedPlanner.h"
#include "reports/ReportCallbacks.h"
#include "reports/ReportConstants.h"
#include "reports/ReportField.h"
#include "reports/SavedFFReport.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using rectest::SamplePathTest;

// Drives whole report runs on the sample database and checks what comes out on screen, in a PDF or
// in message boxes. MakeReport lays out one standard report, and the tests use it as it is, add to
// it, or first send it through the catalog with SavedReport. A cFFRepDoc then runs it, either
// under a cPrintManager or by direct calls of BeginPrinting and EndPrinting. Several tests end by
// checking that no report handler scope is left open on the session, since a run that fails or is
// stopped must clean up as well.
constexpr uint16_t kTotal = 1;

class ReportPreviewPath : public SamplePathTest {
protected:
    void SetUp() override
    {
        SamplePathTest::SetUp();
        OpenSample();
        session = Current()->GetSession();
        cEngineDatabase& database = *session->GetDatabase();
        // The fields are taken by their position in the sample database, so a change to its field
        // order changes what the reports show.
        name = database.GetFieldIdAt(0);
        state = database.GetFieldIdAt(3);
        salary = database.GetFieldIdAt(6);
    }

    int32_t Top(const cSavedFFReport& report, uint16_t kind) const
    {
        for (int32_t i = 0; i < report.GetParts().Count(); ++i)
            if (report.GetParts().At(i)->GetRecord().kind == kind)
                return report.GetParts().At(i)->GetRect().top;
        // ADD_FAILURE marks the test as failed but lets it go on, which a function that returns a
        // value needs: the ASSERT macros return without one. The caller continues with 0.
        ADD_FAILURE() << "no part of kind " << kind;
        return 0;
    }

    static cRect Box(int32_t left, int32_t top, int32_t width = 170) { return cRect::FromSize(left, top, width, 18); }

    void AddText(cGraphicList& layout, const cRect& rect, const char* text)
    {
        layout.Append(std::make_unique<cTextObject>(&layout, cDrawAttributes{}, rect, cString(text)));
    }
    cDisplayField& AddField(cGraphicList& layout, const cRect& rect)
    {
        auto field = std::make_unique<cDisplayField>(&layout, cDrawAttributes{}, rect);
        // The reference is taken before the pointer is moved into the layout. The layout owns the
        // field from then on, so the reference is good only as long as the field stays there.
        cDisplayField& made = *field;
        layout.Append(std::move(field));
        return made;
    }

    // The report as the designer would save it.
    void MakeReport(cSavedFFReport& report, uint16_t wholeTotalPart = kPartReportFooter)
    {
        cFFPartList& parts = report.GetParts();
        BuildDefaultParts(parts, 24);
        for (uint16_t kind : {kPartGroupHeader, kPartGroupFooter, kPartReportFooter}) {
            auto part = std::make_unique<cFFPart>(kind, cPixelRect{{0, 0, kPartWidth, 30}});
            part->GetRecord().breakField = uint16_t(state);
            // The insert position comes from the part's kind, and the list places the band, so the
            // top of 0 given above does not last.
            parts.InsertPart(parts.GetInsertPosition(kind), std::move(part));
        }
        // Sorts on the field the group parts break on. Without such a sort the run asks whether to
        // leave the group out, which a later test provokes on purpose.
        report.GetColumns().Append(std::make_unique<cFFSavedColumn>(uint16_t(state), 0, 1, 0));

        // Objects are placed only after all parts are in, because each inserted part pushes down
        // the bands below it and would make a top read earlier wrong.
        cGraphicList& layout = report.GetLayout();
        const int32_t header = Top(report, kPartPageHeader);
        AddText(layout, Box(8, header + 4, 120), "Salaries");
        // The report's name, as a formula asks for it.
        reportfield::MakeDerivedField(AddField(layout, Box(140, header + 4, 300)), 50, cString("@LAYOUT"));
        layout.Append(std::make_unique<cLineObject>(&layout, cDrawAttributes{}, cPoint{8, header + 40},
                                                    cPoint{700, header + 40}));
        reportfield::MakeDatabaseField(AddField(layout, Box(8, Top(report, kPartGroupHeader) + 6)), state, 10);
        const int32_t record = Top(report, kPartRecord) + 4;
        reportfield::MakeDatabaseField(AddField(layout, Box(200, record)), name, 20);
        reportfield::MakeDatabaseField(AddField(layout, Box(380, record, 120)), salary, 30);
        cDisplayField& monthly = AddField(layout, Box(520, record, 120));
        // Refers to the salary field by the column number 30 it was given just above. A salary of
        // 52,000 prints as 4,333.33 here.
        reportfield::MakeDerivedField(monthly, 40, cString("#30 / 12"));
        monthly.SetFormatCode(3);  // two decimals
        const int32_t footer = Top(report, kPartGroupFooter) + 6;
        AddText(layout, Box(200, footer), "State total");
        // This summary names both the database field and column 30. The one for the derived column
        // below has no database field, so it passes 0 and is tied to column 40 by number alone.
        reportfield::MakeSummaryField(AddField(layout, Box(380, footer, 120)), salary, 30, kTotal);
        cDisplayField& monthlyTotal = AddField(layout, Box(520, footer, 120));
        reportfield::MakeSummaryField(monthlyTotal, 0, 40, kTotal);
        monthlyTotal.SetFormatCode(3);
        // With the report footer the total follows all the records. A caller that passes the page
        // header wants the total before them, which forces the run to read the records in advance.
        const int32_t whole = Top(report, wholeTotalPart) + 6;
        AddText(layout, Box(200, whole), "Grand total");
        reportfield::MakeSummaryField(AddField(layout, Box(380, whole, 120)), salary, 30, kTotal);
        AddText(layout, Box(8, Top(report, kPartPageFooter) + 16), "Page <<Page>>");
    }

    std::unique_ptr<cSavedFFReport> SavedReport(const char* title, uint16_t wholeTotalPart = kPartReportFooter)
    {
        cSavedFFReport made(*session);
        MakeReport(made, wholeTotalPart);
        EXPECT_EQ(made.WriteToCatalog(title, 1, 0), 0);
        // Reads into a fresh object, so the tests work with what the catalog kept and not with
        // what MakeReport left in memory.
        auto read = std::make_unique<cSavedFFReport>(*session);
        EXPECT_EQ(read->ReadFromCatalog(title, 0, 0), 0);
        return read;
    }

    // The preview's pane as the screen shows it now.
    testkit::Screenshot LookAtPage(cPreviewDocument& preview, const char* name)
    {
        testkit::Pump();
        // The redraw stands between two pumps, so that a page just turned to is on the screen
        // before the shot is taken.
        preview.GetPane()->RedrawPages();
        testkit::Pump();
        testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), name);
        EXPECT_FALSE(shot.IsEmpty());
        return shot;
    }
    static std::vector<uint32_t> PixelsOf(const testkit::Screenshot& shot, const cRect& area)
    {
        std::vector<uint32_t> pixels;
        // Right and bottom edges are left out. Two shots compare pixel for pixel only when both
        // are read with the same area.
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                pixels.push_back(shot.Pixel(x, y));
        return pixels;
    }

    cEngineSession* session = nullptr;
    eng::FieldId name = 0, state = 0, salary = 0;
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
};

TEST_F(ReportPreviewPath, TheReportPreviewsPagesBackAndForthAndPrintsItsGroupsTotalsAndFooters)
{
    const auto report = SavedReport("Staff by state");
    cFFRepDoc view(Current(), *session, *report);
    {
        cPrintManager manager(view);
        // Queued before Preview is called, because the steps have to run while the preview is up.
        // GetPreview is asked inside the lambda, as there is no preview yet at this point.
        testkit::RunSoon([&] {
            printingtest::DrivePreview(manager.GetPreview(), [&](cPreviewDocument& preview) {
                const testkit::Screenshot first = LookAtPage(preview, "report-preview-page1");
                // The page rectangle is relative to the pane, so it is shifted by the pane's place
                // in the shot and cut to the visible pane. Only page pixels are compared, and
                // changes elsewhere in the window do not count.
                const cRect page = first.AreaOf(*preview.GetPane()).Intersect(
                    preview.GetPane()->GetPageRect(0).Offset(first.AreaOf(*preview.GetPane()).left,
                                                             first.AreaOf(*preview.GetPane()).top));
                EXPECT_TRUE(first.HasInk(page));
                EXPECT_EQ(preview.GetPageText().Bytes(), "Page 1");
                EXPECT_TRUE(preview.CanGoNext());
                EXPECT_EQ(preview.DoCommand(kCmdPreviewNext), 1);
                EXPECT_EQ(preview.GetPageText().Bytes(), "Page 2");
                const testkit::Screenshot second = LookAtPage(preview, "report-preview-page2");
                // Shows that the picture really changed with the page, without which the
                // comparison after going back would prove nothing.
                EXPECT_NE(PixelsOf(second, page), PixelsOf(first, page));
                EXPECT_EQ(preview.DoCommand(kCmdPreviewPrevious), 1);
                EXPECT_EQ(preview.GetPageText().Bytes(), "Page 1");
                // Going back has to draw the first page exactly as before, group and total figures
                // included, although the run had already moved on to page 2.
                EXPECT_EQ(PixelsOf(LookAtPage(preview, "report-preview-back"), page), PixelsOf(first, page));
            });
        });
        manager.Preview({});
        EXPECT_EQ(manager.GetPreview(), nullptr);
    }
    // The preview has closed its handler scope, so the print run below starts from a clean
    // session.
    EXPECT_EQ(cReportHandlerScope::Depth(*session), 0);

    // The fake print dialogs take the output path from here, so it is set before Print asks for
    // it.
    dialogs.outputFile = PathOf("staff.pdf");
    {
        cPrintManager manager(view);
        manager.Print(true, false);
    }
    const auto pages = testkit::ReadPdf(dialogs.outputFile);
    // Has to stop the test when it fails, since pages[0] and pages[1] are read below.
    ASSERT_GE(pages.size(), 2u);
    std::string all;
    for (const auto& page : pages)
        all += page.text + "\n";
    // Each text is sought from the place where the one before was found, so the list proves the
    // order and not just the presence.
    const auto inOrder = [&all](std::initializer_list<const char*> texts) {
        size_t at = 0;
        for (const char* text : texts) {
            at = all.find(text, at);
            if (at == std::string::npos)
                return false;
        }
        return true;
    };
    // The two totals of the group agree with each other: 99,250.00 / 12 is 8,270.83, so the
    // derived column was summed over the same records as the salaries.
    EXPECT_TRUE(inOrder({"Salaries", "Staff by state", "MA", "Ada Byrne", "$52,000.00", "$4,333.33", "Tomas Reyes",
                         "State total", "$99,250.00", "$8,270.83"}))
        << all;
    EXPECT_TRUE(inOrder({"Grand total", "$637,700.00"})) << all;
    EXPECT_NE(pages[0].text.find("Page 1"), std::string::npos) << pages[0].text;
    EXPECT_NE(pages[1].text.find("Page 2"), std::string::npos) << pages[1].text;
}

}  // namespace

namespace {

// Presses Stop in the passes' dialog at the percent given, after a look.
class StoppedView : public cFFRepDoc {
public:
    // stopAt is a percentage. A value above 100 is never reached and lets the run finish.
    StoppedView(cDatabaseDocBase* database, cEngineSession& session, cSavedFFReport& report, int32_t stopAt)
        : cFFRepDoc(database, session, report), stopAt_(stopAt)
    {
    }

    bool OnPassProgress(int32_t pass, int32_t passes, int32_t percent) override
    {
        // The base class goes first, so that its dialog is up and shows this percentage when the
        // shot is taken. Its answer is also fetched before Stop is pressed, so this call still
        // returns the earlier answer and the run learns of the stop afterwards.
        const bool goOn = cFFRepDoc::OnPassProgress(pass, passes, percent);
        seen.push_back(percent);
        // The shot has a path once it is written, which keeps Stop from being pressed a second
        // time on later calls.
        if (percent >= stopAt_ && !shot.Path().size()) {
            testkit::Pump();
            shot = testkit::WriteScreenshot(*GetPassesDialog()->GetWindow(), "report-passes");
            GetPassesDialog()->DoCommand(kStop);
        }
        return goOn;
    }

    static constexpr uint16_t kStop = 3;
    std::vector<int32_t> seen;
    testkit::Screenshot shot;

private:
    int32_t stopAt_;
};

TEST_F(ReportPreviewPath, AReportReadingItsRecordsFirstShowsThePassAndStopEndsTheRun)
{
    // The grand total in the page header needs every record read first.
    const auto report = SavedReport("Totals on top", kPartPageHeader);
    const cRect page{0, 0, 720, 960};
    {
        // 200 lies beyond the last percentage, so this view only records the progress and the run
        // goes through.
        StoppedView view(Current(), *session, *report, 200);
        ASSERT_EQ(view.BeginPrinting(0, page), 1);
        // One pass over the records comes before the printing, because the total in the page
        // header is printed ahead of the records it sums.
        EXPECT_EQ(view.GetPasses(), 1);
        EXPECT_EQ(view.seen.front(), 0);
        EXPECT_EQ(view.seen.back(), 100);
        // The progress may repeat a value but must not fall back.
        EXPECT_TRUE(std::is_sorted(view.seen.begin(), view.seen.end()));
        view.EndPrinting();
    }
    StoppedView stopped(Current(), *session, *report, 50);
    // A return of 0 means that the run did not start. There is no EndPrinting to call then, and
    // the view must already have dropped its run and closed its handler scope.
    EXPECT_EQ(stopped.BeginPrinting(0, page), 0);
    EXPECT_EQ(stopped.GetRun(), nullptr);
    EXPECT_EQ(cReportHandlerScope::Depth(*session), 0);
    // The dialog showed the pass and its bar, with Stop.
    ASSERT_FALSE(stopped.shot.IsEmpty());
    EXPECT_TRUE(stopped.shot.HasInk(stopped.shot.Bounds()));
}

TEST_F(ReportPreviewPath, AReportThatCannotRunSaysWhyAndLeavesTheCallbacksAsTheyWere)
{
    // Adds a derived column that may be faulty. The formula is stored as plain text without a
    // check, so the fault shows only when the run begins.
    const auto derived = [](cSavedFFReport& report, uint16_t column, const char* formula) {
        cGraphicList& layout = report.GetLayout();
        auto field = std::make_unique<cDisplayField>(&layout, cDrawAttributes{}, cRect::FromSize(8, 60, 80, 18));
        reportfield::MakeDerivedField(*field, column, cString(formula));
        layout.Append(std::move(field));
    };
    // Adds one more group header. The report's sort stays on the state, so a group on another
    // field finds no matching sort column.
    const auto group = [](cSavedFFReport& report, uint16_t field) {
        auto part = std::make_unique<cFFPart>(kPartGroupHeader, cPixelRect{{0, 0, kPartWidth, 30}});
        part->GetRecord().breakField = field;
        report.GetParts().InsertPart(report.GetParts().GetInsertPosition(kPartGroupHeader), std::move(part));
    };
    struct Case {
        const char* what;
        std::function<void(cSavedFFReport&)> change;
        uint16_t message;
        std::vector<std::string> params;
        // Only the last case sets its own height. Its 90 is less than the page header and footer
        // bands and a record need together, while 960 leaves room in the others.
        int32_t pageHeight = 960;
    };
    const Case cases[] = {
        {"no record selected",
         [this](cSavedFFReport& report) { report.GetSpec().SetFieldText(state, "ZZ"); },
         kReportMessageNoRecords,
         {}},
        {"a formula that does not read", [&](cSavedFFReport& report) { derived(report, 60, "Salary +"); },
         kReportMessageInvalidFormula, {"60"}},
        {"a column that is not there", [&](cSavedFFReport& report) { derived(report, 70, "#99 * 2"); },
         kReportMessageUnusableFormula, {"70"}},
        {"a group total on a field not sorted on",
         [&](cSavedFFReport& report) { derived(report, 80, "@TOTAL(Salary, City)"); },
         kReportMessageGroupNotSorted,
         {}},
        {"one derived column too many",
         [&](cSavedFFReport& report) {
             // MakeReport has already made the derived columns 40 and 50, so these additions take
             // the report past the limit. Their numbers start at 100 to stay clear of the ones in
             // use.
             for (uint16_t column = 100; column < 100 + kMaxDerivedFields; ++column)
                 derived(report, column, "Salary / 2");
         },
         kReportMessageTooManyDerived,
         {}},
        {"a group on a field that is gone", [&](cSavedFFReport& report) { group(report, 0x6000); },
         kReportMessageGroupMissing, {}},
        // Asked whether to leave the group out, the user says No.
        {"a group on a field not sorted on", [&](cSavedFFReport& report) { group(report, name); },
         kReportMessageGroupDropped, {}},
        {"no room between the page header and footer", [](cSavedFFReport&) {}, kReportMessageNoRoom, {}, 90},
    };
    for (const Case& c : cases) {
        // Each case gets its own report and view, because change edits the report and a fault must
        // not carry over to the next case.
        cSavedFFReport report(*session);
        MakeReport(report);
        c.change(report);
        cFFRepDoc view(Current(), *session, report);
        // Empties the list of boxes before the run, so that the comparison below sees just the
        // boxes of this case.
        TakeBoxes();
        // The answer matters for the case that asks a question: No refuses to go on without the
        // group, and the run ends like the others.
        boxes->Answer(kBoxAnswerNo);
        EXPECT_EQ(view.BeginPrinting(0, cRect{0, 0, 720, c.pageHeight}), 0) << c.what;
        // Compares the whole list, so a second message after the first would fail the case too.
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kReportMessageGroup, c.message, c.params)})) << c.what;
        EXPECT_EQ(cReportHandlerScope::Depth(*session), 0) << c.what;
        EXPECT_EQ(session->GetReportHandler(), nullptr) << c.what;
    }
}

// A report carries at most 159 derived fields: with exactly that many it
// runs, and one more is refused before the run begins.
TEST_F(ReportPreviewPath, AReportRunsWithItsLastDerivedFieldAndIsRefusedWithOneMore)
{
    for (const int32_t count : {kMaxDerivedFields, kMaxDerivedFields + 1}) {
        cSavedFFReport report(*session);
        MakeReport(report);
        cGraphicList& layout = report.GetLayout();
        int32_t derived = 0;
        // Counts the derived columns that MakeReport made, which are two. With the limit of 159
        // the loop below then adds 157, numbered 100 to 256, and one more in the second round.
        reportfield::ForEachFieldOfClass(layout, eReportFieldClass::Derived, [&derived](cDisplayField&) { ++derived; });
        // The loop ends on the number of derived columns and not on the column number, so it still
        // fits when MakeReport gains or loses one.
        for (uint16_t column = 100; derived < count; ++column, ++derived)
            reportfield::MakeDerivedField(AddField(layout, Box(8, Top(report, kPartRecord) + 4, 60)), column,
                                          cString("Salary / 2"));
        cFFRepDoc view(Current(), *session, report);
        TakeBoxes();
        const bool runs = count == kMaxDerivedFields;
        EXPECT_EQ(view.BeginPrinting(0, cRect{0, 0, 720, 960}) != 0, runs) << count;
        // The run at the limit must pass without any box, and the one above it must show exactly
        // the one message.
        EXPECT_EQ(TakeBoxes(), runs ? std::vector<std::string>{}
                                    : std::vector<std::string>{Text(kReportMessageGroup, kReportMessageTooManyDerived, {})})
            << count;
        // Only a run that has begun is ended; after a refusal there is nothing to close.
        if (runs)
            view.EndPrinting();
    }
}

TEST_F(ReportPreviewPath, TheLayoutNameOfAFormulaIsTheReportsNameCutToTheBuffer)
{
    const auto report = SavedReport("Staff by state");
    cFFRepDoc view(Current(), *session, *report);
    const struct {
        size_t room;
        std::string expected;
    } cases[] = {{64, "Staff by state"}, {6, "Staff"}, {1, ""}};
    for (const auto& c : cases) {
        // Filled with x, so the end of the string has to come from the call itself. The terminator
        // counts towards the room: 6 characters hold "Staff" and its end, and 1 holds the end
        // alone.
        std::vector<char> buffer(c.room, 'x');
        // A name that does not fit is cut and still counts as answered.
        ASSERT_TRUE(view.OnLayoutName(buffer));
        EXPECT_EQ(std::string(buffer.data()), c.expected) << c.room;
    }
}

}  // namespace

namespace {

// The added text starts at 800, to the right of everything MakeReport places, whose line ends at
// 700. It is added to the report in memory after the catalog round trip and is not saved.
TEST_F(ReportPreviewPath, ALayoutWiderThanThePagePrintsOnPagesSideBySide)
{
    const auto report = SavedReport("Wide");
    cGraphicList& layout = report->GetLayout();
    layout.Append(std::make_unique<cTextObject>(&layout, cDrawAttributes{}, cRect::FromSize(800, 8, 120, 18),
                                                cString("Far right")));
    cFFRepDoc view(Current(), *session, *report);
    dialogs.outputFile = PathOf("wide.pdf");
    {
        cPrintManager manager(view);
        manager.Print(true, false);
    }
    const auto pages = testkit::ReadPdf(dialogs.outputFile);
    // Every row of the layout takes two sheets, a left and a right one, so the number of pages is
    // even. At least two rows make four pages.
    ASSERT_EQ(pages.size() % 2, 0u);
    ASSERT_GE(pages.size(), 4u);
    // Row by row: the left of the layout, then its right.
    EXPECT_NE(pages[0].text.find("Salaries"), std::string::npos) << pages[0].text;
    // The right part must not show on the left sheet, and the checks on pages[1] ask the reverse,
    // so nothing is printed twice.
    EXPECT_EQ(pages[0].text.find("Far right"), std::string::npos) << pages[0].text;
    // The first run on the session knows the derived column is money.
    EXPECT_NE(pages[0].text.find("$4,908.33"), std::string::npos) << pages[0].text;
    EXPECT_NE(pages[1].text.find("Far right"), std::string::npos) << pages[1].text;
    EXPECT_EQ(pages[1].text.find("Salaries"), std::string::npos) << pages[1].text;
}

TEST_F(ReportPreviewPath, AKeywordSortPrintsEachKeywordOfTheTextItPlacedTheRecordBy)
{
    cEngineDatabase& database = *session->GetDatabase();
    const eng::FieldId company = database.GetFieldIdAt(1);
    {
        // The first record's company holds two keywords.
        const std::unique_ptr<cResultSet> set = session->NewWholeDatabaseResultSet();
        // The set is not sorted here. The record it gives first is the one of Ada Byrne, whom the
        // last checks look for.
        const std::unique_ptr<cEngineRecord> first = set->FetchNext();
        first->SetFieldString(company, "Alpha Works;Zulu Yards");
        // The change has to be stored before the report selects its records. The block then ends
        // the record and its set, so neither is open during the run.
        ASSERT_EQ(first->Update(0), 0);
    }
    cSavedFFReport report(*session);
    BuildDefaultParts(report.GetParts(), 24);
    // Sorting by keyword places a record once for each keyword of its text, so the changed record
    // stands under both "Alpha Works" and "Zulu Yards".
    report.GetColumns().Append(std::make_unique<cFFSavedColumn>(uint16_t(company), 0, 1, kSortByKeyword));
    cGraphicList& layout = report.GetLayout();
    const int32_t record = Top(report, kPartRecord) + 4;
    cDisplayField& keyword = AddField(layout, Box(8, record));
    reportfield::MakeDatabaseField(keyword, company, 10);
    // Prints the company in capitals, which is why the searches below use capitals. It also shows
    // that the option applies to a single keyword as well as to a whole text.
    keyword.SetFormatOption(reportfield::kCapitalsOption);
    reportfield::MakeDatabaseField(AddField(layout, Box(200, record)), name, 20);
    cFFRepDoc view(Current(), *session, report);
    dialogs.outputFile = PathOf("keywords.pdf");
    {
        cPrintManager manager(view);
        manager.Print(true, false);
    }
    std::string all;
    for (const auto& page : testkit::ReadPdf(dialogs.outputFile))
        all += page.text;
    // The record comes once for each keyword, which prints in capitals.
    const size_t alpha = all.find("ALPHA WORKS");
    const size_t zulu = all.find("ZULU YARDS");
    // Both positions must exist before they are compared, since a text that is not found gives the
    // largest possible position.
    ASSERT_NE(alpha, std::string::npos) << all;
    ASSERT_NE(zulu, std::string::npos) << all;
    EXPECT_LT(alpha, all.find("BAYSIDE TOOLS"));
    EXPECT_GT(zulu, all.find("PIONEER SEEDS"));
    // The search starts at the second keyword, so the name printed beside the first one cannot
    // satisfy it.
    EXPECT_NE(all.find("Ada Byrne", zulu), std::string::npos) << "the record again under its second keyword";
    // The semicolon appears only between the two keywords of the stored text, so finding none
    // shows that each line printed its own keyword alone.
    EXPECT_EQ(all.find(";"), std::string::npos) << "no whole text";
}

}  // namespace
