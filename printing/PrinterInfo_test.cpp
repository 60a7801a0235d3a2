// The printer information: the page-setup record's bytes, the geometry in
// screen pixels from a 300 dpi printer, the margin checks, the run's
// choices and the questions when a printer is missing.
#include "printing/PrinterInfo.h"

#include "core/FontDescChooser.h"
#include "core/Length.h"
#include "core/StreamContext.h"
#include "platform/ksscl/PrintSetup.h"
#include "platform/ksscl/PrinterContext.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/testkit/Fakes.h"
#include "platform/kssclutl/Stream.h"
#include "printing/Constants.h"
#include "printing/PrintingTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using printingtest::PrintingTest;

// Copies the whole contents from the start, wherever the stream's position stands.
std::vector<uint8_t> Bytes(const cMemoryStream& stream)
{
    return {stream.GetData(), stream.GetData() + stream.GetLength()};
}

// Calls Write directly, so the bytes are the record's body alone, without the identifier and
// number that WriteObject puts before an embedded object.
std::vector<uint8_t> WritePageSetup(const cPageSetupInfo& page)
{
    cMemoryStream stream;
    cStreamContext context(stream);
    page.Write(context);
    return Bytes(stream);
}

cPageSetupInfo ReadPageSetup(const std::vector<uint8_t>& bytes)
{
    cMemoryStream stream;
    stream.Write(bytes.data(), uint32_t(bytes.size()));
    // Writing leaves the position at the end; without the rewind Read would find nothing.
    stream.Rewind();
    cStreamContext context(stream);
    cPageSetupInfo page;
    page.Read(context);
    return page;
}

// The screen resolution is global state that several tests change, so the destructor puts 96 by 96
// back for whatever runs next. The printer's margins of 75 dots at 300 per inch come out as 24
// pixels.
class PrinterInfoTest : public PrintingTest {
protected:
    PrinterInfoTest()
    {
        SetScreenResolution(96, 96);
        // A quarter inch all round at 300 dpi.
        printers.printers.front().minimumMargins = {75, 75, 75, 75};
    }
    ~PrinterInfoTest() override { SetScreenResolution(96, 96); }
};

TEST_F(PrinterInfoTest, ThePageSetupRecordHasItsFortyFiveBytes)
{
    // The length is 1 + 2 + 2 + 4 + 4 + 4 x 8 = 45, and comparing whole vectors checks it along
    // with the bytes. Numbers are little-endian: 00 66 00 00 is 0x6600 = 26112, or 8.5 x 3072
    // layout units per inch. The margins are doubles, 0.5 being 0x3FE0000000000000.
    const std::vector<uint8_t> golden = {
        0x01,                                            // version
        0x00, 0x00,                                      // reserved
        0x00, 0x00,                                      // portrait
        0x00, 0x66, 0x00, 0x00,                          // 8.5 in = 26112 layout units
        0x00, 0x84, 0x00, 0x00,                          // 11 in = 33792
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // left 0.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // right
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // top
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // bottom
    };
    EXPECT_EQ(WritePageSetup(cPageSetupInfo{}), golden);

    std::vector<uint8_t> stored = golden;
    stored[1] = 0x34;  // a reserved word read back as it was stored
    stored[3] = 0x01;  // landscape
    const cPageSetupInfo read = ReadPageSetup(stored);
    EXPECT_EQ(read.GetReserved(), 0x34);
    EXPECT_TRUE(read.IsLandscape());
    // The landscape flag does not swap the stored sides: 8.5 by 11 inches at 96 pixels per inch
    // stays 816 by 1056.
    EXPECT_EQ(read.GetPaperSize(), (cPoint{816, 1056}));
    // Written again, the reserved word is 0.
    cPageSetupInfo copy;
    copy = read;
    EXPECT_EQ(WritePageSetup(copy)[1], 0x00);
}

TEST_F(PrinterInfoTest, APageSetupReadsBackItsMarginsExactlyAndItsPaperWithinAPixel)
{
    // Two of the pairs have different resolutions across and down, so that using the wrong axis
    // for a side would show.
    for (const auto& [horizontal, vertical] : {std::pair{96, 96}, std::pair{120, 144}, std::pair{72, 100}}) {
        SetScreenResolution(horizontal, vertical);
        cPageSetupInfo page;
        // Sides chosen to convert unevenly: 1013 pixels at 120 per inch are 25932.8 layout units,
        // and the record holds whole ones. Hence the tolerance of one pixel, while the margins,
        // stored as doubles, must match exactly.
        page.SetPaperSize({1013, 1399});
        page.SetMargins(cLength(1.25), cLength(0.3), cLength(1.0 / 3), cLength(2.7));
        const cPageSetupInfo read = ReadPageSetup(WritePageSetup(page));
        EXPECT_EQ(read.GetMargins(), page.GetMargins());
        // The record stores no axis, so the reader has to give the top margin its vertical axis
        // from its position.
        EXPECT_EQ(read.GetMargins()[2].axis, kAxisVertical);
        EXPECT_NEAR(read.GetPaperSize().x, 1013, 1) << horizontal;
        EXPECT_NEAR(read.GetPaperSize().y, 1399, 1) << vertical;
    }
}

// With no print queue the information prints into a PDF file on letter
// paper; one read without a printer setup falls back to its page setup.
TEST_F(PrinterInfoTest, WithoutAnyPrinterTheInformationPrintsToAPdfFileOrFallsBackToThePageSetup)
{
    // The list is emptied before the information is built, because its constructor already looks
    // for the default printer.
    printers.printers.clear();
    for (const bool stripped : {false, true}) {
        cPrinterInfo info;
        if (stripped)
            info.SetPrinterSetup(nullptr);
        EXPECT_EQ(info.IsValid(), !stripped);
        EXPECT_EQ(info.GetPrinterSetup() != nullptr, !stripped);
        if (!stripped) {
            EXPECT_TRUE(info.GetPrinterSetup()->IsPdfFile());
        }
        // Both passes expect the same size for different reasons: the PDF file's letter paper in
        // the first, the default page setup's 8.5 by 11 inches in the second.
        EXPECT_EQ(info.GetPaperSize(), (cPoint{816, 1056})) << stripped;
        EXPECT_EQ(info.GetMarginRect(), (cRect{48, 48, 48, 48}));
        // The PDF file has no margins of its own, and no printer at all answers an empty rectangle
        // too.
        EXPECT_EQ(info.GetPrinterMargins(), cRect{});
        EXPECT_FALSE(info.IsLandscape());
        uint16_t first = 0, last = 0;
        info.GetPageRange(first, last);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(last, 0xFFFF);
        EXPECT_EQ(info.GetCopies(), 1);
    }
}

TEST_F(PrinterInfoTest, ThePrinterPageAt300DotsPerInchIsScaledToScreenPixels)
{
    cPrinterInfo info;
    ASSERT_TRUE(info.IsValid());
    info.GetPageSetup()->SetPaperSize({10, 10});  // the printer's paper wins
    EXPECT_EQ(info.GetPaperSize(), (cPoint{816, 1056}));
    EXPECT_EQ(info.GetPrinterMargins(), (cRect{24, 24, 24, 24}));
    // Margins below the printer's own are raised to them.
    info.SetMargins(cLength(0), cLength(1), cLength(0.1, kAxisVertical), cLength(0.5, kAxisVertical));
    // Left 0 and top 0.1 inch (about 10 pixels) are raised to the printer's 24; right 96 and
    // bottom 48 are already larger and stay.
    EXPECT_EQ(info.GetEffectiveMargins(), (cRect{24, 24, 96, 48}));
    // Right is 816 - 96 = 720 and bottom 1056 - 48 = 1008.
    EXPECT_EQ(info.GetPrintableRect(), (cRect{24, 24, 720, 1008}));

    // Turning the setup directly does not touch the page setup. GetPaperSize follows at once
    // because it asks the printer; the page setup catches up when Write synchronises it.
    info.GetPrinterSetup()->SetOrientation(kOrientationLandscape);
    EXPECT_TRUE(info.IsLandscape());
    EXPECT_EQ(info.GetPaperSize(), (cPoint{1056, 816}));
    cMemoryStream stream;
    cStreamContext context(stream);
    info.Write(context);
    EXPECT_EQ(info.GetPageSetup()->GetPaperSize(), (cPoint{1056, 816}));
    EXPECT_TRUE(info.GetPageSetup()->IsLandscape());

    EXPECT_EQ(ScalePoint({300, 150}, 300), (cPoint{96, 48}));
    SetScreenResolution(120, 144);
    // Shows both directions of rounding and one resolution per axis: 299 x 120 / 300 = 119.6 goes
    // up to 120, and 301 x 144 / 300 = 144.48 goes down to 144.
    EXPECT_EQ(ScaleRect({0, 0, 299, 301}, 300), (cRect{0, 0, 120, 144}));
}

TEST_F(PrinterInfoTest, MarginsThatLeaveNoRoomAreRefusedWithAMessage)
{
    struct Case {
        double left, right, top, bottom;
        bool fits;
    };
    // The printer's paper is 8.5 by 11 inches. The first and third cases have sums exactly equal
    // to a side and fail the test in inches; the last sums to 8.3, passes that one and fails the
    // test in pixels.
    const Case cases[] = {
        {4.25, 4.25, 0.5, 0.5, false},  // equal to the width
        {4.2, 4.2, 0.5, 0.5, true},
        {0.5, 0.5, 6, 5, false},
        {0.5, 0.5, 5.5, 5.4, true},
        {0, 8.3, 0.5, 0.5, false},  // the printer's quarter inch fills the rest
    };
    for (const Case& c : cases) {
        cPrinterInfo info;
        info.SetMargins(cLength(c.left), cLength(c.right), cLength(c.top, kAxisVertical),
                        cLength(c.bottom, kAxisVertical));
        EXPECT_EQ(info.CheckPrinterInfo(nullptr, true, true), c.fits) << c.left << " " << c.top;
        // Refused margins say nothing about the printer, so it stays usable in every case.
        EXPECT_TRUE(info.IsValid());
    }
    // One box for each of the three refused cases; the two that fit show none.
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, "The margins are too large for the paper. Make them smaller and try again.");
    EXPECT_EQ(boxes.Shown()[0].caption, "Kestrel");
}

TEST_F(PrinterInfoTest, ThePageRangeComesSmallerFirstAndResetsAfterTheRun)
{
    cPrinterInfo info;
    cPrintSetup& setup = *info.GetPrinterSetup();
    setup.SetHasPageRange(true);
    // Given the wrong way round on purpose, as the setup keeps from and to as they were set and
    // GetPageRange orders them.
    setup.SetPageRange(5, 2);
    setup.SetCopies(3);
    setup.SetCollate(true);
    uint16_t first = 0, last = 0;
    info.GetPageRange(first, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(info.GetCopies(), 3);
    EXPECT_TRUE(info.GetCollate());
    // Clears the page range, copies and collation together, so the whole document is printed next
    // time.
    info.ResetPrintOptions();
    info.GetPageRange(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 0xFFFF);
    EXPECT_EQ(info.GetCopies(), 1);
    EXPECT_FALSE(info.GetCollate());
}

TEST_F(PrinterInfoTest, AMissingPrinterIsAskedForOrReportedAndNeverSilently)
{
    struct Case {
        const char* name;
        bool storedPrinter;
        bool otherPrinterInstalled;
        bool defaultPrinter;
        uint16_t answer;
        const char* device;  // the destination taken; none: refused
        const char* message;
    };
    // An empty device means that the PDF file was taken, while a null one means that the user
    // refused and the check must fail. The message names the missing printer just when one was
    // stored.
    const Case cases[] = {
        {"stored gone, default agreed", true, true, true, kBoxAnswerOk, "Test Printer",
         "The printer Gone is not installed. Do you want to use the default instead (Test Printer)?"},
        {"stored gone, default refused", true, true, true, kBoxAnswerCancel, nullptr,
         "The printer Gone is not installed. Do you want to use the default instead (Test Printer)?"},
        {"stored gone, no default printer", true, true, false, kBoxAnswerOk, "",
         "The printer Gone is not installed. Do you want to use the default instead (PDF file)?"},
        {"stored gone, none installed", true, false, false, kBoxAnswerOk, "",
         "The printer Gone is not installed. Do you want to use the default instead (PDF file)?"},
        {"none stored, default agreed", false, true, true, kBoxAnswerOk, "Test Printer",
         "No printer has been chosen. Do you want to use the default (Test Printer)?"},
        {"none stored, no default printer", false, true, false, kBoxAnswerOk, "",
         "No printer has been chosen. Do you want to use the default (PDF file)?"},
        {"none stored, refused", false, false, false, kBoxAnswerCancel, nullptr,
         "No printer has been chosen. Do you want to use the default (PDF file)?"},
    };
    for (const Case& c : cases) {
        // Each case gets fresh printers and its own scripted box, so neither the changes to the
        // list nor the count of boxes carries over to the next.
        testkit::FakePrinters system;
        cMessageBoxScript script;
        script.Answer(c.answer);
        cPrinterInfo info;
        std::unique_ptr<cPrinterSetup> stored;
        if (c.storedPrinter) {
            cPrinterDescription gone;
            gone.name = "Gone";
            stored = std::make_unique<cPrinterSetup>();
            // The setup starts out on the default printer and is then moved to a name that is not
            // in the list.
            stored->SetDevice(gone);
        }
        info.SetPrinterSetup(std::move(stored));
        // Both kinds of case start unusable: a stored printer that the silent validation cannot
        // find, or none at all. No box may come up here, which the count of one further down
        // confirms.
        EXPECT_FALSE(info.IsValid()) << c.name;
        // Changed after the information was built, so its constructor still ran with the full list
        // and the later check sees the reduced one.
        if (!c.otherPrinterInstalled)
            system.printers.clear();
        if (!c.defaultPrinter)
            system.defaultName = "";
        const bool result = c.device != nullptr;
        EXPECT_EQ(info.CheckPrinterInfo(nullptr, true, false), result) << c.name;
        EXPECT_EQ(info.IsValid(), result) << c.name;
        ASSERT_EQ(script.Shown().size(), 1u) << c.name;
        EXPECT_EQ(script.Shown()[0].text, c.message) << c.name;
        if (result) {
            EXPECT_EQ(info.GetPrinterSetup()->GetDeviceName(), cString(c.device)) << c.name;
        } else if (c.storedPrinter) {
            // A refusal must not lose the user's choice: the missing printer's name stays for the
            // next question.
            EXPECT_EQ(info.GetPrinterSetup()->GetDeviceName(), cString("Gone")) << c.name;
        }

        // Without telling the user nothing is shown.
        EXPECT_EQ(info.CheckPrinterInfo(nullptr, false, false), result) << c.name;
        EXPECT_EQ(script.Shown().size(), 1u) << c.name;
    }
}

TEST_F(PrinterInfoTest, APrinterInformationIsWrittenAsItsTwoEmbeddedRecords)
{
    cPrinterInfo info;
    info.GetPrinterSetup()->SetPaperCode(kPaperA4);
    // A run's choice, set to something other than 1 so that the reset on reading can be seen
    // below.
    info.GetPrinterSetup()->SetCopies(4);
    info.SetMargins(cLength(1), cLength(1), cLength(2, kAxisVertical), cLength(2, kAxisVertical));
    cMemoryStream stream;
    {
        // The block ends the writing context before the stream is rewound; reading starts with a
        // context of its own.
        cStreamContext context(stream);
        info.Write(context);
    }
    // Each record: big-endian identifier, a three-byte number with the body
    // flag, then the body.
    const std::vector<uint8_t> bytes = Bytes(stream);
    ASSERT_GE(bytes.size(), 2u);
    // The identifier 53535 is 0xD11F, high byte first, unlike the little-endian numbers inside the
    // page-setup body.
    EXPECT_EQ(bytes[0], 0xD1);
    EXPECT_EQ(bytes[1], 0x1F);

    stream.Rewind();
    cStreamContext context(stream);
    std::unique_ptr<cPrinterSetup> setup;
    std::unique_ptr<cPageSetupInfo> page;
    // Read in the order in which Write puts them out: printer setup first, then page setup.
    context.ReadObject(cObjectSlot(setup));
    context.ReadObject(cObjectSlot(page));
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(page, nullptr);
    cPrinterInfo read;
    // The printer goes in first because SetPrinterSetup synchronises the page setup held at that
    // moment. The stored page setup then replaces that one as it was read.
    read.SetPrinterSetup(std::move(setup));
    read.SetPageSetup(std::move(page));
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.GetPrinterSetup()->GetPaperCode(), kPaperA4);
    EXPECT_EQ(read.GetCopies(), 1);  // the run's choices are not kept
    EXPECT_EQ(read.GetMargins(), info.GetMargins());
    EXPECT_EQ(read.GetPaperSize(), (cPoint{793, 1123}));
}

}  // namespace

// The font dialog gets the context of the information's own printer; a
// printer gone from the system gives none of its own, so the dialog falls
// back to the default printer's.
TEST_F(PrinterInfoTest, TheFontDialogListsTheFacesOfTheInformationsPrinter)
{
    testkit::FakeCommonDialogs fonts;
    cFont font;
    cPrinterInfo info;
    ASSERT_TRUE(info.IsValid());
    cFontDescChooser chooser(nullptr, nullptr, &font);
    ChooseWithPrinterFonts(&info, chooser);
    ASSERT_EQ(fonts.fontRequests.size(), 1u);
    // The context belongs to ChooseWithPrinterFonts and is gone when it returns, so the recorded
    // pointer may be compared with null but not followed.
    EXPECT_NE(fonts.fontRequests.back().printer, nullptr) << "the printer's own context, for the one run";

    // Stands in for the system's printers: it notes which context is asked for and hands out none,
    // which sends the chooser on to the default printer's.
    class Counting : public cPrinterSource {
    public:
        std::unique_ptr<cDeviceContext> CreateDefaultPrinterContext() override
        {
            ++defaults;
            return nullptr;
        }
        std::unique_ptr<cDeviceContext> CreatePrinterContext(const cPrintSetup& setup) override
        {
            asked.push_back(setup.GetDeviceName().Text());
            return nullptr;
        }
        std::vector<std::string> asked;
        int defaults = 0;

    private:
        // Declared last, so that the source is put in place after its counters are initialised and
        // this member is destroyed before them.
        cReplacement<cPrinterSource*> installed_{SetPrinterSource, this};
    } source;
    ChooseWithPrinterFonts(&info, chooser);
    EXPECT_EQ(source.asked, std::vector<std::string>{info.GetPrinterSetup()->GetDeviceName().Text()});
    // The first request named the information's printer and got nothing, so the chooser made
    // exactly one request for the default.
    EXPECT_EQ(source.defaults, 1) << "no context of its own: the default printer's";
    ChooseWithPrinterFonts(nullptr, chooser);
    EXPECT_EQ(source.asked.size(), 1u) << "no information asks for no printer";
    // The counters run on over both calls: the second adds one default request and, having no
    // information, no named one.
    EXPECT_EQ(source.defaults, 2);
}
