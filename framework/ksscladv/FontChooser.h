// The font chooser: the common font dialog run like the program's other
// dialogs. It edits a framework font (face, height and style) and keeps a
// text colour; heights pass through a conversion port between the font's
// units and the device's. The style flags choose fixed-pitch faces only,
// the effects part (underline, strike-out, colour) and a Help button; the
// chooser may centre the dialog on the screen and give it a caption.
//
// While the dialog runs, its hook messages go to the running chooser's
// HookMessage; only one chooser runs at a time. When the caller gives no
// device context, the default printer's is made for the one run.
#pragma once

#include "framework/ksscladv/Constants.h"
#include "platform/ksscl/CommonDialog.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/PrinterContext.h"

#include <cstdint>
#include <memory>

class cFont;
class cPort;

class cFontChooser : public cDialog {
public:
    cFontChooser(cWindow* parent, cPort* conversionPort, cFont* font);
    // `extra` is kept for derived classes.
    cFontChooser(cWindow* parent, cPort* conversionPort, void* extra, cFont* font);
    // No port, extra pointer or font.
    explicit cFontChooser(cWindow* parent = nullptr, cHandler* supervisor = nullptr);
    ~cFontChooser() override;

    KS_CLASS_IDENTITY(cFontChooser, cDialog)

    uint32_t* SetColor(uint32_t color);
    uint32_t GetColor() const { return color_; }
    void SetCaption(const char* text);
    void SetCentered() { centred_ = 1; }
    void SetStyle(uint16_t style) { style_ = style; }
    uint16_t GetStyle() const { return style_; }
    cFont* GetFont() const { return font_; }
    void* GetExtra() const { return extra_; }

    // Runs the dialog on the device's fonts (the default printer's for
    // none); nonzero when the user confirmed, the font and colour then
    // being the choice.
    virtual uint16_t Choose(cDeviceContext* device = nullptr);
    // The common dialog with the style's flags added, this chooser running.
    virtual uint16_t CallChooseFont(cLogFont& font, cChooseFontRecord& record);
    virtual void MakePrinterDC();
    virtual void DeletePrinterDC();
    cDeviceContext* GetPrinterDC() const { return printer_.get(); }
    // Help asks Help; showing centres the dialog when asked and sets the
    // caption. 1 when handled.
    virtual uint16_t HookMessage(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, uint32_t lParam);
    virtual void Help() {}

    // The style of a confirmed logical font.
    static uint8_t StyleOf(const cLogFont& font);
    // The common dialog's flags for the style bits.
    static uint32_t DialogFlagsOf(uint16_t style);

private:
    static uint16_t Hook(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, uint32_t lParam);

    static cFontChooser* running_;

    cPort* port_ = nullptr;
    void* extra_ = nullptr;
    cFont* font_ = nullptr;
    uint32_t color_ = kChooserInitialColor;
    std::unique_ptr<cString> caption_;
    uint16_t style_ = kFontChooserDefaultStyle;
    uint16_t centred_ = 0;
    std::unique_ptr<cDeviceContext> printer_;
};
