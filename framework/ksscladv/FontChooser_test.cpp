// The font chooser over answered common dialogs: the flags and style it
// passes and takes, heights through the conversion port, the printer
// context of one run, centring, caption and Help.
#include "framework/ksscladv/FontChooser.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"
#include "platform/win/Metrics.h"

#include <gtest/gtest.h>

namespace {

// Runs the font chooser against fake common dialogs and checks both directions: what Choose asks
// of the dialog and what it takes back from the answer. The fake records each request and the font
// handed over, and AnswerFont has to come before the Choose it is meant for. Without an answer the
// run ends as a cancel, which is enough for tests that look at the request alone. Two subclasses
// override the chooser's virtual methods to reach into a run: one throws from the hook, the other
// counts Help calls.
constexpr uint32_t kBaseFlags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT;  // 0x4B

cLogFont LogFont(const char* face, int16_t height, int16_t weight, uint8_t italic = 0, uint8_t underline = 0,
                 uint8_t strikeOut = 0)
{
    cLogFont font;
    font.SetFaceName(face);
    font.height = height;
    font.weight = weight;
    font.italic = italic;
    font.underline = underline;
    font.strikeOut = strikeOut;
    return font;
}

// Googletest builds a new fixture for each test, so the recorded requests start empty and no
// answer carries over from one test to the next.
class FontChooserTest : public testing::Test {
protected:
    cMemoryModule module;
    cApplication app{&module, &module};
    testkit::FakeCommonDialogs dialogs;
};

TEST_F(FontChooserTest, TheStyleBitsBecomeTheDialogsFlags)
{
    struct Case {
        uint16_t style;
        uint32_t flags;
    };
    // Each style bit adds one flag to the base and leaves the rest alone: effects and help give
    // 0x4B + 0x100 + 0x4 = 0x14F, and style 0 gives the bare 0x4B.
    const Case cases[] = {
        {kFontChooserDefaultStyle, kBaseFlags | CF_EFFECTS},                           // 0x14B
        {kFontChooserEffects | kFontChooserHelp, kBaseFlags | CF_EFFECTS | CF_SHOWHELP},  // the program's 6
        {kFontChooserFixedPitch, kBaseFlags | CF_FIXEDPITCHONLY},
        {0, kBaseFlags},
    };
    for (const Case& c : cases) {
        cFont font;
        cFontChooser chooser(nullptr, nullptr, &font);
        chooser.SetStyle(c.style);
        chooser.Choose();
        ASSERT_FALSE(dialogs.fontRequests.empty());
        // The fake collects the requests of all passes, so the one just made is the last.
        const cChooseFontRecord& asked = dialogs.fontRequests.back();
        EXPECT_EQ(asked.flags, c.flags) << "style " << c.style;
        EXPECT_EQ(asked.structSize, 46u);
        EXPECT_EQ(asked.fontType, SCREEN_FONTTYPE);
        // No colour was set on this chooser, and the request then carries a palette index, not an
        // RGB value.
        EXPECT_EQ(asked.colors, PALETTEINDEX(8));
    }
    // Checks the flags against a literal, since the table above is built from the same constants
    // as the expectation: 1 + 2 + 8 + 0x40 = 0x4B.
    EXPECT_EQ(kBaseFlags, 0x4Bu);
}

TEST_F(FontChooserTest, AConfirmedFontGivesItsStyle)
{
    struct Case {
        cLogFont font;
        uint8_t style;
    };
    // Weights 400 and 401 sit on either side of the step to bold. Italic, underline and strikeout
    // are independent of the weight, so weight 100 with italic gives italic alone.
    const Case cases[] = {
        {LogFont("A", -10, 401, 1), kFontBold | kFontItalic},
        {LogFont("A", -10, 400), 0},
        {LogFont("A", -10, 700, 0, 1, 1), kFontBold | kFontUnderline | kFontStrikeOut},
        {LogFont("A", -10, 100, 1), kFontItalic},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cFontChooser::StyleOf(c.font), c.style) << c.font.weight;
        // Starts with no style bits, so a bit found after the run came from the dialog's answer.
        cFont font("Liberation Sans", 12, 0);
        cFontChooser chooser(nullptr, nullptr, &font);
        dialogs.AnswerFont(c.font, RGB(1, 2, 3));
        ASSERT_EQ(chooser.Choose(), 1);
        EXPECT_EQ(font.GetStyle(), c.style);
    }
}

TEST_F(FontChooserTest, HeightsPassThroughTheConversionPortBothWays)
{
    cBitmap device(10, 10);
    cPort port(device);
    // The mapping mode goes first: GDI ignores window and viewport extents set in a fixed mode
    // such as MM_TEXT.
    port.SetMapMode(MM_ANISOTROPIC);
    port.SetWindowExt({1, 1});
    port.SetViewportExt({2, 2});  // two device pixels to a unit
    cFont font("Liberation Serif", 16, kFontBold);
    cFontChooser chooser(nullptr, &port, &font);
    dialogs.AnswerFont(LogFont("Liberation Mono", -24, 400, 1), RGB(0, 0, 128));
    ASSERT_EQ(chooser.Choose(), 1);
    ASSERT_EQ(dialogs.fontsGiven.size(), 1u);
    const cLogFont& given = dialogs.fontsGiven[0];
    // 16 units at two pixels each make 32. The sign is negative because a LOGFONT height below
    // zero means character height, not cell height.
    EXPECT_EQ(given.height, -32);
    EXPECT_EQ(given.weight, 700);
    EXPECT_STREQ(given.faceName, "Liberation Serif");
    EXPECT_EQ(font.GetFace(), "Liberation Mono");
    // The way back divides: 24 device pixels are 12 units.
    EXPECT_EQ(font.GetPixelHeight(), 12);
    // The answer replaces the style; the bold that the font had before is not merged in.
    EXPECT_EQ(font.GetStyle(), kFontItalic);
    EXPECT_EQ(chooser.GetColor(), RGB(0, 0, 128));
    EXPECT_EQ(chooser.GetResult(), kChooserConfirmed);
}

TEST_F(FontChooserTest, ACancelledDialogChangesNothing)
{
    cFont font("Liberation Serif", 16, kFontBold);
    const cFont before = font;
    cFontChooser chooser(nullptr, nullptr, &font);
    // What SetColor returns dereferences to the colour just stored.
    EXPECT_EQ(*chooser.SetColor(RGB(9, 9, 9)), RGB(9, 9, 9));
    // No answer was queued, so the fake ends the run as a cancel.
    EXPECT_EQ(chooser.Choose(), 0);
    EXPECT_EQ(font, before);
    EXPECT_EQ(chooser.GetColor(), RGB(9, 9, 9));
    EXPECT_EQ(chooser.GetResult(), kChooserCancelled);
}

TEST_F(FontChooserTest, ThePrinterContextLivesForOneRunOnly)
{
    cFont font;
    cFontChooser chooser(nullptr, nullptr, &font);
    chooser.Choose();
    EXPECT_NE(dialogs.fontRequests.back().printer, nullptr);  // the default printer's
    // The context made for the run is gone once Choose returns, so the chooser holds no pointer to
    // it between runs.
    EXPECT_EQ(chooser.GetPrinterDC(), nullptr);

    class GivenDevice : public cDeviceContext {
    public:
        std::vector<cString> GetFaceNames() const override { return {cString("Only")}; }
    } given;
    // A context passed by the caller takes the place of the default printer's, and the dialog gets
    // that very object.
    chooser.Choose(&given);
    EXPECT_EQ(dialogs.fontRequests.back().printer, &given);

    // While this object is in scope there is no default printer; the dialog still runs, with a
    // null printer context.
    testkit::NoPrinter none;
    chooser.Choose();
    EXPECT_EQ(dialogs.fontRequests.back().printer, nullptr);
}

class ThrowingChooser : public cFontChooser {
public:
    using cFontChooser::cFontChooser;
    uint16_t HookMessage(cCommonDialogWindow&, uint16_t message, uint16_t, uint32_t) override
    {
        // Recorded before the throw below, so the test can tell that a printer context existed
        // when the exception left the hook.
        printerDuringRun = GetPrinterDC();
        if (message == WM_SHOWWINDOW)
            throw cGeneralException();
        return 0;
    }
    cDeviceContext* printerDuringRun = nullptr;
};

// The exception leaves through Choose to the caller, and the printer context must be cleared on
// that path as on a normal return.
TEST_F(FontChooserTest, AnExceptionDuringTheRunStillDeletesThePrinterContext)
{
    cFont font;
    ThrowingChooser chooser(nullptr, nullptr, &font);
    EXPECT_THROW(chooser.Choose(), cGeneralException);
    EXPECT_NE(chooser.printerDuringRun, nullptr);
    EXPECT_EQ(chooser.GetPrinterDC(), nullptr);
}

class HelpedFontChooser : public cFontChooser {
public:
    using cFontChooser::cFontChooser;
    void Help() override { ++helps; }
    int helps = 0;
};

TEST_F(FontChooserTest, TheHookCentresTitlesAndCallsHelp)
{
    SetSystemMetric(SM_CXSCREEN, 640);
    SetSystemMetric(SM_CYSCREEN, 480);
    cFont font;
    HelpedFontChooser chooser(nullptr, nullptr, &font);
    chooser.SetCentered();
    chooser.SetCaption("Field Font");
    dialogs.PressHelp();
    chooser.Choose();
    // The dialog is 300 by 200 on a 640 by 480 screen. Of the 340 spare pixels across, half go to
    // the left (170); of the 280 spare down, a third goes above (280 / 3 = 93).
    EXPECT_EQ(dialogs.window.frame, (cRect{170, 93, 470, 293}));
    EXPECT_EQ(dialogs.window.title, "Field Font");
    EXPECT_EQ(chooser.helps, 1);
    EXPECT_EQ(dialogs.hookAnswers, (std::vector<uint16_t>{0, 1}));

    // Not centred, no caption: the dialog is left where it is.
    dialogs.window.frame = {5, 5, 305, 205};
    dialogs.window.title = "";
    HelpedFontChooser plain(nullptr, nullptr, &font);
    plain.Choose();
    EXPECT_EQ(dialogs.window.frame, (cRect{5, 5, 305, 205}));
    EXPECT_EQ(dialogs.window.title, "");
    // The metrics are not part of the fixture, so they are set back here. The checks above are
    // EXPECTs, which let a failing test still reach these lines.
    SetSystemMetric(SM_CXSCREEN, -1);
    SetSystemMetric(SM_CYSCREEN, -1);
}

}  // namespace
