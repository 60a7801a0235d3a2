// The print manager end to end into PDF files: the order of pages with
// copies, collation, a page range and pages across; open page counts;
// Cancel in the status box; refusals; the print choices; the question
// before an existing file is replaced; and the page stepping.
#include "printing/PrintManager.h"

#include "platform/kssclutl/Exception.h"
#include "printing/Constants.h"
#include "printing/PrintStatusDialog.h"
#include "printing/PrinterInfo.h"
#include "printing/PrintingTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using printingtest::PageTexts;
using printingtest::PagedDocument;
using Pages = std::vector<std::string>;

// Runs a cPrintManager over a paged test document with scripted dialogs and judges each run by
// reading the written PDF back. A test sets the page grid in document and the dialog's answers in
// dialogs, prints, and compares page texts of the form "Sheet row.column", the document's log and
// the message boxes shown. The printer info belongs to the fixture and not to a manager, so what
// one manager changes in it is there for the next one. The stepping test calls the manager's
// stages one by one instead of Print.
class PrintManagerTest : public printingtest::PrintingTest {
protected:
    // The document only points to info; the fixture owns both.
    PrintManagerTest() { document.printerInfo = &info; }

    // Prints through the print dialog into a new PDF and answers its pages'
    // texts.
    Pages PrintToPdf(const char* name)
    {
        // The path stays in dialogs after the call, so a test can open the same file again for its
        // size or title.
        dialogs.outputFile = PdfPath(name);
        cPrintManager manager(document);
        manager.Print(true, true);
        return PageTexts(dialogs.outputFile);
    }

    // Declared before document, which holds a pointer to it, so it is destroyed after the
    // document.
    cPrinterInfo info;
    PagedDocument document;
};

TEST_F(PrintManagerTest, CopiesCollationRangeAndColumnsGiveThePagesInTheirOrder)
{
    // A from and to of 0 mean no range: the "plain" case prints all three rows.
    struct Case {
        const char* name;
        uint16_t copies;
        bool collate;
        uint16_t from, to;
        int32_t across, down;
        Pages pages;
    };
    // A range counts rows, not sheets, so 2 to 3 with two across gives four sheets. Without
    // collation each sheet is repeated before the next column follows: two copies of a 2 by 1 grid
    // give 1.1, 1.1, 1.2, 1.2. A range of 3 to 2 prints as 2 to 3, and 4 to 9 on five rows ends at
    // row 5.
    const Case cases[] = {
        {"plain", 1, false, 0, 0, 1, 3, {"Sheet 1.1", "Sheet 2.1", "Sheet 3.1"}},
        {"three copies", 3, false, 0, 0, 1, 2,
         {"Sheet 1.1", "Sheet 1.1", "Sheet 1.1", "Sheet 2.1", "Sheet 2.1", "Sheet 2.1"}},
        {"three collated", 3, true, 0, 0, 1, 2,
         {"Sheet 1.1", "Sheet 2.1", "Sheet 1.1", "Sheet 2.1", "Sheet 1.1", "Sheet 2.1"}},
        {"range 2 to 3 of five, two across", 1, false, 2, 3, 2, 5,
         {"Sheet 2.1", "Sheet 2.2", "Sheet 3.1", "Sheet 3.2"}},
        {"range given backwards", 1, false, 3, 2, 1, 5, {"Sheet 2.1", "Sheet 3.1"}},
        {"range past the end", 1, false, 4, 9, 1, 5, {"Sheet 4.1", "Sheet 5.1"}},
        {"two across, two copies", 2, false, 0, 0, 2, 1, {"Sheet 1.1", "Sheet 1.1", "Sheet 1.2", "Sheet 1.2"}},
    };
    // dialogs and document carry over from case to case, so each case sets all six values. The
    // case names differ, so no case prints into the file of an earlier one.
    for (const Case& c : cases) {
        dialogs.copies = c.copies;
        dialogs.collate = c.collate;
        dialogs.fromPage = c.from;
        dialogs.toPage = c.to;
        document.pagesAcross = c.across;
        document.pagesDown = c.down;
        EXPECT_EQ(PrintToPdf((std::string(c.name) + ".pdf").c_str()), c.pages) << c.name;
    }
    // The run's choices do not outlive it.
    EXPECT_EQ(info.GetCopies(), 1);
}

TEST_F(PrintManagerTest, PagesAreLetterSizedAndTheViewHearsTheRunBeginAndEnd)
{
    const Pages pages = PrintToPdf("letter.pdf");
    // The sizes are not in the page texts, so the same file is read a second time as pages.
    const auto pdf = testkit::ReadPdf(dialogs.outputFile);
    ASSERT_EQ(pdf.size(), 3u);
    // PDF sizes are in points, 72 to the inch: 8.5 by 11 inches is 612 by 792. The page rectangle
    // below uses 96 to the inch, so 816 by 1056 less 48 on each side leaves 720 by 960.
    EXPECT_NEAR(pdf[0].width, 612, 1);
    EXPECT_NEAR(pdf[0].height, 792, 1);
    // Half-inch margins on 96-pixel inches.
    EXPECT_EQ(document.pageRect, (cRect{0, 0, 816 - 96, 1056 - 96}));
    // The number after "done" is the print choice, -1 when the view offers none.
    EXPECT_EQ(document.log, (std::vector<std::string>{"begin", "end", "done -1"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

// A view that cannot make its run prints and previews nothing, and says so
// once for each.
TEST_F(PrintManagerTest, AViewWithoutARunPrintsAndPreviewsNothingAndSaysSo)
{
    document.hasRun = false;
    dialogs.outputFile = PdfPath("none.pdf");
    {
        cPrintManager manager(document);
        manager.Print(true, true);
        EXPECT_EQ(boxes.Shown().size(), 1u) << "the print says why";
        // The same manager is used again after its failed print, so the refusal must not stop it
        // from answering the preview.
        manager.Preview({});
        EXPECT_EQ(manager.GetPreview(), nullptr);
    }
    // Counted after the manager is gone, so a message from its destructor would show up here too.
    EXPECT_EQ(boxes.Shown().size(), 2u) << "the preview says why";
    EXPECT_FALSE(std::filesystem::exists(dialogs.outputFile));
    // The run is refused before the view hears "begin", so there is no "end" or "done" either.
    EXPECT_TRUE(document.log.empty());
}

// With no print queue the print goes into a PDF file: its name is asked
// for, starting from the document's name; the file's title names the
// document; a cancelled question prints nothing and says nothing, a file
// that cannot be written is named.
TEST_F(PrintManagerTest, WithNoPrinterThePrintAsksForThePdfFileAndTitlesItByTheDocument)
{
    // Must stand before the printer infos made in the loop: with no queues their setup starts on
    // the PDF file, which the loop asserts first.
    testkit::NoPrintQueues none;
    class Named : public PagedDocument {
    public:
        // Gives the document a name that each case can change; an empty one is offered as
        // "(Untitled)".
        void GetNameString(cString& name) const override { name = text; }
        const char* text = "";
    };
    struct Case {
        const char* name;
        const char* documentName;
        std::string answer;  // empty: the file dialog is cancelled
        const char* offered;
        const char* title;  // none: no file
        const char* box;    // none: no message
    };
    const std::string folder = PdfPath("");
    // A slash cannot stand in a file name, so "North/South" is offered as "North South.pdf" while
    // the title keeps the name as it is.
    const Case cases[] = {
        {"named", "Staff by state", folder + "staff.pdf", "Staff by state.pdf", "Kestrel - Staff by state", nullptr},
        {"unnamed, typed without extension", "", folder + "plain", "(Untitled).pdf", "Kestrel - (Untitled)",
         nullptr},
        {"a name that is a path", "North/South", folder + "ns.pdf", "North South.pdf", "Kestrel - North/South",
         nullptr},
        {"cancelled", "Staff by state", "", "Staff by state.pdf", nullptr, nullptr},
        {"unwritable", "Staff by state", folder + "missing/staff.pdf", "Staff by state.pdf", nullptr,
         "could not be written"},
    };
    for (const Case& c : cases) {
        testkit::FakeFileChooser chooser;
        chooser.Answer(c.answer.c_str());
        // A script for each case, so the count of messages below is that case's own.
        cMessageBoxScript script;
        cPrinterInfo pdf;
        ASSERT_TRUE(pdf.GetPrinterSetup()->IsPdfFile());
        Named named;
        named.printerInfo = &pdf;
        named.text = c.documentName;
        // Emptied so that no file name is preset and the manager has to ask the file chooser.
        dialogs.outputFile.clear();
        {
            cPrintManager manager(named);
            manager.Print(true, false);
        }
        ASSERT_EQ(chooser.Requests().size(), 1u) << c.name;
        const cFileChooser::Request& request = chooser.Requests()[0];
        EXPECT_TRUE(request.save) << c.name;
        EXPECT_EQ(request.fileName, cString(c.offered)) << c.name;
        ASSERT_EQ(request.types.size(), 1u) << c.name;
        EXPECT_EQ(request.types[0].patterns, cString("*.pdf")) << c.name;
        // Works out the file to look for: "plain" becomes "plain.pdf", a name that ends in ".pdf"
        // stays, and an empty answer stays empty to mark the cancelled case.
        const std::string written = c.answer.empty() || c.answer.ends_with(".pdf") ? c.answer : c.answer + ".pdf";
        if (c.title) {
            EXPECT_EQ(testkit::ReadPdfTitle(written), c.title) << c.name;
            EXPECT_EQ(PageTexts(written).size(), 3u) << c.name;
        } else {
            // The empty name is tested first, so the cancelled case does not ask the file system
            // about an empty path.
            EXPECT_TRUE(written.empty() || !std::filesystem::exists(written)) << c.name;
        }
        ASSERT_EQ(script.Shown().size(), c.box ? 1u : 0u) << c.name;
        if (c.box) {
            EXPECT_NE(script.Shown()[0].text.find(c.box), std::string::npos) << script.Shown()[0].text;
        }
        // A name left in the setup would outlast this print, so it is checked after the manager
        // has gone.
        EXPECT_EQ(pdf.GetPrinterSetup()->GetOutputFile(), cString()) << "the file is the run's only: " << c.name;
    }
}

TEST_F(PrintManagerTest, AnOpenPageCountEndsWhereTheDocumentStopsOrTheRangeEnds)
{
    // The count of rows down is unknown here, so the run learns its end only while printing: the
    // document stops at row 4 and four pages come out.
    document.pagesAcross = 1;
    document.pagesDown = kPagesUnknown;
    document.lastRow = 4;
    EXPECT_EQ(PrintToPdf("open.pdf").size(), 4u);

    // A lastRow of 0 does not end the run at once, as rows 3 to 6 still come out; here the range's
    // end stops it.
    document.lastRow = 0;
    dialogs.fromPage = 3;
    dialogs.toPage = 6;
    EXPECT_EQ(PrintToPdf("open-range.pdf"), (Pages{"Sheet 3.1", "Sheet 4.1", "Sheet 5.1", "Sheet 6.1"}));
}

TEST_F(PrintManagerTest, CancelInTheStatusBoxStopsAfterThePageBeingPrinted)
{
    // The page callback is set before the manager exists, so it reaches the manager through this
    // pointer, which must be set before Print.
    cPrintManager* running = nullptr;
    std::vector<std::string> pageLines;
    document.pagesDown = 5;
    document.onPage = [&](uint16_t row) {
        cPrintStatusDialog* box = running->GetStatusBox();
        // A failed ASSERT leaves only this lambda, not the test, and so guards just the uses of
        // box below.
        ASSERT_NE(box, nullptr);
        pageLines.push_back(box->GetPageLine().Text());
        // Cancel arrives while row 2 is being printed. That page is still finished, so the file
        // holds two of the five pages.
        if (row == 2) {
            EXPECT_EQ(box->DoCommand(kCommandCancel), 1);
            EXPECT_EQ(std::string(box->GetPageLine().Text()), "Cancelling...");
        }
    };
    dialogs.outputFile = PdfPath("cancelled.pdf");
    cPrintManager manager(document);
    running = &manager;
    manager.Print(true, false);
    EXPECT_EQ(PageTexts(dialogs.outputFile), (Pages{"Sheet 1.1", "Sheet 2.1"}));
    // Each line is taken before the cancel is sent, so the second reads "Page 2" and not the
    // cancelling text.
    EXPECT_EQ(pageLines, (std::vector<std::string>{"Page 1", "Page 2"}));
    // The status box goes with the run, although the manager is still alive here.
    EXPECT_EQ(manager.GetStatusBox(), nullptr);
    EXPECT_TRUE(boxes.Shown().empty());
    // A cancelled run still ends with "done", so the view can rely on hearing it.
    EXPECT_EQ(document.log.back(), "done -1");
}

TEST_F(PrintManagerTest, RefusalsPrintNothing)
{
    struct Case {
        const char* name;
        cPrintDialogAnswer answer;
        uint16_t accept;
        double rightMargin;
        std::vector<std::string> log;
        size_t boxes;
    };
    // The log shows how far each refusal gets: a cancelled dialog and bad margins stop before
    // "begin", while a failed dialog and a refusing view come after it and still hear "end" and
    // "done". A left margin of 0.5 and a right one of 8.0 take up 8.5, the whole width of a letter
    // page, and only this case shows a message.
    const Case cases[] = {
        {"dialog cancelled", cPrintDialogAnswer::Cancel, 1, 0.5, {}, 0},
        {"dialog failed", cPrintDialogAnswer::Failed, 1, 0.5, {"begin", "end", "done -1"}, 0},
        {"view refuses", cPrintDialogAnswer::Print, 0, 0.5, {"begin", "end", "done -1"}, 0},
        {"margins too large", cPrintDialogAnswer::Print, 1, 8.0, {}, 1},
    };
    for (const Case& c : cases) {
        cMessageBoxScript script;
        // A new view for each case keeps its log and printed pages apart from the others.
        PagedDocument view;
        cPrinterInfo own;
        own.SetMargins(cLength(0.5), cLength(c.rightMargin), cLength(0.5, kAxisVertical),
                       cLength(0.5, kAxisVertical));
        view.printerInfo = &own;
        view.accept = c.accept;
        dialogs.answer = c.answer;
        dialogs.outputFile = PdfPath((std::string(c.name) + ".pdf").c_str());
        cPrintManager manager(view);
        manager.Print(true, false);
        EXPECT_TRUE(view.printed.empty()) << c.name;
        EXPECT_TRUE(testkit::ReadPdf(dialogs.outputFile).empty()) << c.name;
        EXPECT_EQ(view.log, c.log) << c.name;
        EXPECT_EQ(script.Shown().size(), c.boxes) << c.name;
    }
}

TEST_F(PrintManagerTest, TheViewsPrintChoicesAreOfferedAndTheChosenOnePrints)
{
    document.choices = {"Current record", "All records"};
    // The choice is an index from 0, so 1 stands for "All records".
    dialogs.choice = 1;
    PrintToPdf("choices.pdf");
    ASSERT_EQ(dialogs.offeredChoices.size(), 1u);
    EXPECT_EQ(dialogs.offeredChoices[0], (std::vector<cString>{"Current record", "All records"}));
    EXPECT_EQ(document.chosen, 1);
    EXPECT_EQ(document.log.back(), "done 1");

    // Without choices the print choice stays -1.
    PagedDocument plain;
    plain.printerInfo = &info;
    cPrintManager manager(plain);
    manager.Print(true, true);
    // The dialog is still set to answer 1, but with nothing offered that answer must not reach the
    // view.
    EXPECT_EQ(plain.chosen, -1);
    EXPECT_TRUE(dialogs.offeredChoices.back().empty());
}

TEST_F(PrintManagerTest, PrintSetupChangesThePaperOfThePagesPrinted)
{
    {
        // This manager is gone before the print starts, so the new paper reaches the next manager
        // only through the document's printer info.
        cPrintManager manager(document);
        manager.PrintSetup();
    }
    EXPECT_EQ(dialogs.setupDialogs, 1);
    PrintToPdf("a4.pdf");
    const auto pdf = testkit::ReadPdf(dialogs.outputFile);
    ASSERT_FALSE(pdf.empty());
    // A4 is 210 by 297 millimetres, about 595 by 842 points.
    EXPECT_NEAR(pdf[0].width, 595, 1);
    EXPECT_NEAR(pdf[0].height, 842, 1);
}

TEST_F(PrintManagerTest, PagesStepByColumnThenRowWithinTheRange)
{
    document.pagesAcross = 2;
    document.pagesDown = 4;
    dialogs.fromPage = 2;
    dialogs.toPage = 3;
    cPrintManager manager(document);
    // The order matters: the options bring in the range, Paginate then lays out the pages within
    // it, and only after that can the pages be stepped.
    ASSERT_TRUE(manager.AskPrintOptions(true, false, nullptr));
    ASSERT_TRUE(manager.Paginate(true));
    const auto at = [&] {
        uint16_t column = 0, row = 0;
        // GetCurrentPage answers the column first, while the text is put together as row.column to
        // match the sheets.
        manager.GetCurrentPage(column, row);
        return std::to_string(row) + "." + std::to_string(column);
    };
    std::vector<std::string> forward{at()};
    while (manager.NextPage())
        forward.push_back(at());
    EXPECT_EQ(forward, (std::vector<std::string>{"2.1", "2.2", "3.1", "3.2"}));
    // The NextPage that answered false left the current page on 3.2, so the way back starts there
    // and not past the end.
    std::vector<std::string> back{at()};
    while (manager.PreviousPage())
        back.push_back(at());
    EXPECT_EQ(back, (std::vector<std::string>{"3.2", "3.1", "2.2", "2.1"}));
    manager.Finish();
}

TEST_F(PrintManagerTest, PrintingIntoAFileThatExistsAsksFirst)
{
    document.pagesDown = 1;
    ASSERT_EQ(PrintToPdf("kept.pdf").size(), 1u);
    // The second print has two pages where the file has one, so the page count tells a kept file
    // from a replaced one.
    document.pagesDown = 2;
    boxes.Answer(kBoxAnswerNo);
    // dialogs.outputFile still names kept.pdf from the first print, which is what raises the
    // question.
    cPrintManager(document).Print(true, false);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("kept.pdf"), std::string::npos);
    EXPECT_EQ(PageTexts(dialogs.outputFile).size(), 1u) << "the file is kept";
    boxes.Answer(kBoxAnswerYes);
    cPrintManager(document).Print(true, false);
    EXPECT_EQ(PageTexts(dialogs.outputFile).size(), 2u);
}

}  // namespace
