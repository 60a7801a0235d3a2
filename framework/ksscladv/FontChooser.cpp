// The font chooser over the framework's common font dialog.
#include "framework/ksscladv/FontChooser.h"

#include "framework/ksscladv/Chooser.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <cstring>

cFontChooser* cFontChooser::running_ = nullptr;

cFontChooser::cFontChooser(cWindow* parent, cPort* conversionPort, cFont* font)
    : cDialog(parent), port_(conversionPort), font_(font)
{
}

cFontChooser::cFontChooser(cWindow* parent, cPort* conversionPort, void* extra, cFont* font)
    : cDialog(parent), port_(conversionPort), extra_(extra), font_(font)
{
}

cFontChooser::cFontChooser(cWindow* parent, cHandler* supervisor) : cDialog(parent, supervisor) {}

cFontChooser::~cFontChooser() = default;

uint32_t* cFontChooser::SetColor(uint32_t color)
{
    color_ = color;
    return &color_;
}

void cFontChooser::SetCaption(const char* text)
{
    caption_ = std::make_unique<cString>(text);
}

uint8_t cFontChooser::StyleOf(const cLogFont& font)
{
    uint8_t style = 0;
    if (font.weight > 400)
        style |= kFontBold;
    if (font.italic)
        style |= kFontItalic;
    if (font.underline)
        style |= kFontUnderline;
    if (font.strikeOut)
        style |= kFontStrikeOut;
    return style;
}

uint32_t cFontChooser::DialogFlagsOf(uint16_t style)
{
    uint32_t flags = 0;
    if (style & kFontChooserFixedPitch)
        flags |= CF_FIXEDPITCHONLY;
    if (style & kFontChooserEffects)
        flags |= CF_EFFECTS;
    if (style & kFontChooserHelp)
        flags |= CF_SHOWHELP;
    return flags;
}

uint16_t cFontChooser::Choose(cDeviceContext* device)
{
    SetResult(kChooserCancelled);
    // Without a font of the caller's the dialog starts from the default one
    // and the choice goes nowhere.
    cFont scratch;
    cFont& font = font_ ? *font_ : scratch;
    cLogFont log;
    cChooseFontRecord record;
    uint16_t result = 0;
    const bool ownPrinter = !device;
    try {
        log = font.ToLogFont();
        record.owner = ChooserOwner();
        if (ownPrinter) {
            MakePrinterDC();
            device = printer_.get();
        }
        record.printer = device;
        record.logFont = &log;
        record.flags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT;
        record.colors = color_;
        record.hook = &Hook;
        record.fontType = SCREEN_FONTTYPE;
        log.height = int16_t(-(port_ ? port_->HeightToDevice(log.height) : log.height));
        result = CallChooseFont(log, record);
        if (ownPrinter)
            DeletePrinterDC();
    } catch (...) {
        if (ownPrinter)
            DeletePrinterDC();
        throw;
    }
    if (!result)
        return 0;
    const int32_t height = port_ ? port_->HeightFromDevice(-log.height) : -log.height;
    font.Set(cShortString(std::string(log.faceName, strnlen(log.faceName, cLogFont::kFaceSize))).Text(),
             int16_t(height), StyleOf(log));
    color_ = record.colors;
    SetResult(kChooserConfirmed);
    return result;
}

uint16_t cFontChooser::CallChooseFont(cLogFont& font, cChooseFontRecord& record)
{
    font.height = int16_t(-font.height);
    record.flags |= DialogFlagsOf(style_);
    const cRunningChooser<cFontChooser> running(running_, this);
    return ChooseFont(record) ? 1 : 0;
}

void cFontChooser::MakePrinterDC()
{
    DeletePrinterDC();
    printer_ = CreateDefaultPrinterContext();
}

void cFontChooser::DeletePrinterDC()
{
    printer_.reset();
}

uint16_t cFontChooser::Hook(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, uint32_t lParam)
{
    return running_ ? running_->HookMessage(window, message, wParam, lParam) : 0;
}

uint16_t cFontChooser::HookMessage(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, uint32_t)
{
    const uint16_t answer = AnswerHookMessage(window, message, wParam, centred_, [this] { Help(); });
    if (message == WM_SHOWWINDOW && wParam && caption_)
        window.SetTitle(caption_->Text());
    return answer;
}
