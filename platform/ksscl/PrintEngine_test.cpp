// Printing into PDF files: pages, paper sizes, the screen-pixel port and
// the abort check; the print setup's default printer, geometry and stored
// form.
#include "platform/ksscl/PrintEngine.h"

#include "platform/ksscl/Font.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/PrinterContext.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Stream.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/PdfReader.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <string>

namespace {

// The base's constructor is protected, so a test needs a class of its own to make one. It inherits
// everything, so Show and ShowNumber stay without effect.
class Cancelling : public cProgressDialog {};

class PrintEngineTest : public testing::Test {
protected:
    // Only builds the path; the file appears when a document is started on it.
    std::string PdfPath(const char* name) { return (directory.path() / name).string(); }

    // Runs one whole job of numbered pages. Pages count from 1, so the default cancelAfter of 0
    // matches no page and never cancels.
    void PrintPages(cPrintSetup& setup, const std::string& path, int pages, cProgressDialog* progress = nullptr,
                    int cancelAfter = 0)
    {
        setup.SetOutputFile(path.c_str());
        cPrintEngine engine(setup);
        engine.SetProgress(progress);
        engine.StartDocument("Letters");
        try {
            for (int page = 1; page <= pages; ++page) {
                engine.StartPage();
                const std::string text = "Page number " + std::to_string(page);
                engine.GetPort().DrawTextAt(96, 96, text.c_str());
                engine.EndPage();
                // The cancel comes between two pages, so it is the following StartPage that
                // throws. After the last page no StartPage follows, and cancelled would stay
                // false.
                if (progress && page == cancelAfter)
                    progress->Cancel();
            }
        } catch (const cPrintCancelledException&) {
            // Catching here, not in the test, lets the job go on to EndDocument, so that the pages
            // already printed can be read back from the file.
            cancelled = true;
        }
        engine.EndDocument();
    }

    // The catalogue the setups of these tests look into. A setup copies what it needs when it is
    // made, so a test changes the printers before it makes the setup.
    testkit::FakePrinters printers;
    cTestDirectory directory;
    bool cancelled = false;
};

TEST_F(PrintEngineTest, PagesGoIntoThePdfWithTheirTextsOnTheChosenPaper)
{
    struct Case {
        uint16_t paper;
        uint16_t orientation;
        double width, height;  // points
    };
    // Sizes as they lie in the PDF: legal is 612 by 1008 points upright, so the landscape case
    // expects 1008 by 612.
    const Case cases[] = {
        {kPaperLetter, kOrientationPortrait, 612, 792},
        {kPaperA4, kOrientationPortrait, 595, 842},
        {kPaperLegal, kOrientationLandscape, 1008, 612},
    };
    for (const Case& c : cases) {
        // A fresh setup for each case, so that no orientation or file name carries over from the
        // case before.
        cPrintSetup setup;
        setup.SetPaperCode(c.paper);
        setup.SetOrientation(c.orientation);
        const std::string path = PdfPath(("paper" + std::to_string(c.paper) + ".pdf").c_str());
        PrintPages(setup, path, 3);
        const auto pages = testkit::ReadPdf(path);
        ASSERT_EQ(pages.size(), 3u) << c.paper;
        // Sizes may be off by one point for rounding. The text check ties each page to its place,
        // so swapped or repeated pages fail too.
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_NEAR(pages[i].width, c.width, 1) << c.paper;
            EXPECT_NEAR(pages[i].height, c.height, 1) << c.paper;
            EXPECT_NE(pages[i].text.find("Page number " + std::to_string(i + 1)), std::string::npos);
        }
    }
}

TEST_F(PrintEngineTest, CancelStopsBeforeTheNextPageAndKeepsThePagesPrinted)
{
    cPrintSetup setup;
    Cancelling progress;
    const std::string path = PdfPath("cancelled.pdf");
    // Of five pages the cancel follows the second: StartPage for page 3 throws, and two pages
    // remain.
    PrintPages(setup, path, 5, &progress, 2);
    EXPECT_TRUE(cancelled);
    const auto pages = testkit::ReadPdf(path);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[1].text.find("Page number 2"), std::string::npos);
}

TEST_F(PrintEngineTest, ThePortCountsScreenPixelsOnThePrinter)
{
    cPrintSetup setup;
    setup.SetOutputFile(PdfPath("scaled.pdf").c_str());
    cPrintEngine engine(setup);
    engine.StartDocument("Scale");
    engine.StartPage();
    // 96 screen pixels are an inch: 300 dots at 300 dpi.
    EXPECT_EQ(engine.GetPort().GetQPainter().worldTransform().map(QPointF(96, 0)).x(), 300.0);
    // The page is still open here; EndDocument ends it first.
    engine.EndDocument();
}

TEST_F(PrintEngineTest, TheDefaultPrinterIsTakenAndWithoutOneThePdfFile)
{
    // Four different values, so that the landscape check below shows which side each margin moved
    // to.
    printers.printers.front().minimumMargins = {10, 20, 30, 40};
    cPrintSetup setup;
    EXPECT_EQ(setup.GetDeviceName(), cString("Test Printer"));
    // Letter is 612 by 792 points: 612 * 300 / 72 = 2550 and 792 * 300 / 72 = 3300 dots.
    EXPECT_EQ(setup.GetPageRect(), (cRect{0, 0, 2550, 3300}));
    EXPECT_EQ(setup.GetMinimumMargins(), (cRect{10, 20, 30, 40}));
    setup.SetOrientation(kOrientationLandscape);
    EXPECT_EQ(setup.GetPageRect(), (cRect{0, 0, 3300, 2550}));
    EXPECT_EQ(setup.GetMinimumMargins(), (cRect{20, 30, 40, 10}));

    // No default printer, then no printer at all: the PDF file, on letter
    // paper to its edges, with every paper offered; it prints only into a
    // file that is named.
    for (const bool anyPrinter : {true, false}) {
        // With an empty default name DefaultDestination falls back to the PDF file, even in the
        // first round, where a printer is still listed.
        printers.defaultName = "";
        if (!anyPrinter)
            printers.printers.clear();
        cPrintSetup pdf;
        EXPECT_TRUE(pdf.IsPdfFile()) << anyPrinter;
        EXPECT_EQ(pdf.GetDeviceName(), cString());
        // The same letter paper at the PDF file's 1200 dpi: 612 * 1200 / 72 = 10200 and 792 * 1200
        // / 72 = 13200.
        EXPECT_EQ(pdf.GetPageRect(), (cRect{0, 0, 10200, 13200}));
        EXPECT_EQ(pdf.GetMinimumMargins(), cRect{});
        cPrinterDescription found;
        ASSERT_TRUE(FindPrinter(pdf.GetDeviceName(), found));
        EXPECT_GE(found.paperCodes.size(), 3u);
        // The one more is the PDF file, which is listed even when the catalogue has no printers.
        EXPECT_EQ(ListDestinations().size(), printers.printers.size() + 1);
        cPrintEngine unnamed(pdf);
        EXPECT_THROW(unnamed.StartDocument("Letters"), cPrinterException);
        // Nothing creates the folder "nowhere", so the file cannot be opened for writing.
        pdf.SetOutputFile(PdfPath("nowhere/letters.pdf").c_str());
        cPrintEngine unwritable(pdf);
        EXPECT_THROW(unwritable.StartDocument("Letters"), cPrinterException);
    }
}

TEST_F(PrintEngineTest, APrintIntoThePdfFileBearsTheDocumentsNameAsItsTitle)
{
    // Emptied before the setup is made: no default name finds a printer any more, so the setup
    // takes the PDF file.
    printers.printers.clear();
    cPrintSetup setup;
    const std::string path = PdfPath("named.pdf");
    setup.SetOutputFile(path.c_str());
    cPrintEngine engine(setup);
    engine.StartDocument("Kestrel - Staff by state");
    engine.StartPage();
    engine.GetPort().DrawTextAt(96, 96, "Ada Byrne");
    engine.EndDocument();
    EXPECT_EQ(testkit::ReadPdfTitle(path), "Kestrel - Staff by state");
    const auto pages = testkit::ReadPdf(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].text.find("Ada Byrne"), std::string::npos);
}

TEST_F(PrintEngineTest, TheStoredFormKeepsDeviceAndPaperAndTakesTheInstalledPrintersResolution)
{
    cPrintSetup setup;
    setup.SetPaperCode(kPaperA4);
    setup.SetOrientation(kOrientationLandscape);
    // Bin 7 need not be one of the printer's own; SetPaperBin keeps any number, and so must the
    // stored form.
    setup.SetPaperBin(7);
    cMemoryStream stream;
    setup.Write(stream);
    // Words have their low byte first: 12 is the length of "Test Printer", then come paper 9 (A4),
    // bin 7 and orientation 2 (landscape).
    const uint8_t expected[] = {12, 0, 'T', 'e', 's', 't', ' ', 'P', 'r', 'i', 'n', 't', 'e', 'r', 9, 0, 7, 0, 2, 0};
    ASSERT_EQ(stream.GetLength(), sizeof expected);
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), stream.GetData()));

    // Changed after writing: the resolution is not in the stored bytes, so reading 600 back proves
    // that Read asked the catalogue.
    printers.printers.front().resolution = 600;
    // A blank setup takes no default printer, so the device checked below can only come from the
    // stream.
    cPrintSetup read{cPrintSetup::cBlank{}};
    stream.Rewind();
    read.Read(stream);
    EXPECT_EQ(read.GetDeviceName(), setup.GetDeviceName());
    EXPECT_EQ(read.GetPaperCode(), kPaperA4);
    EXPECT_EQ(read.GetPaperBin(), 7);
    EXPECT_TRUE(read.IsLandscape());
    EXPECT_EQ(read.GetResolution(), 600);
}

}  // namespace

// A printer's context is there while the printer is installed, and always
// for a print into a file; it offers the installed faces.
TEST_F(PrintEngineTest, APrintersContextIsThereWhileThePrinterIsInstalled)
{
    cPrintSetup setup;
    std::unique_ptr<cDeviceContext> installed = CreatePrinterContext(setup);
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->GetFaceNames(), cFont::GetFaceNames());
    // The setup still names the printer, but the name is looked up at each call, so the next
    // context is none.
    printers.printers.clear();
    EXPECT_EQ(CreatePrinterContext(setup), nullptr) << "the printer is gone";
    // The file's name alone is enough; with no printer left, the device name would still find
    // nothing.
    setup.SetOutputFile("pages.pdf");
    EXPECT_NE(CreatePrinterContext(setup), nullptr) << "a file takes every face";
}
