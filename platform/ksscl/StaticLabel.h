// Static texts. SS_CENTER and SS_RIGHT align the text; SS_LEFTNOWORDWRAP
// and SS_SIMPLE keep it on one line, the other kinds wrap it. An '&' marks
// the mnemonic unless SS_NOPREFIX is set; "&&" shows one '&'.
#pragma once

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Control.h"

class cStaticLabel : public cControl {
public:
    cStaticLabel(cView* enclosure, const cTemplateItem& item);
    cStaticLabel(cView* enclosure, const cRect& frame, uint16_t id, const char* text, uint32_t style = 0);

    KS_CLASS_IDENTITY(cStaticLabel, cControl)

    void GetText(cString& text) const override;
    void SetText(const char* text) override;
    using cView::SetText;
    void SetTextColor(cColor color);
    cColor GetTextColor() const { return textColor_; }
    uint16_t TakeFocus() override { return 0; }

private:
    void Build();

    cString text_;
    cColor textColor_;
};
