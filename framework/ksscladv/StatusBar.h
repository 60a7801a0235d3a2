// A status bar: one line of text on the button face, between a dark line
// along the top and a light one below it, at a margin from the left. A
// new, shorter text redraws only the tail of the old one. It takes no
// clicks.
#pragma once

#include "platform/ksscl/Pane.h"

#include <cstdint>

class cStatusBar : public cPane {
public:
    cStatusBar(cView* enclosure, const cRect& frame, int32_t margin, cHandler* supervisor = nullptr);
    // The margin is 10.
    cStatusBar(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cStatusBar, cPane)

    int32_t GetMargin() const { return margin_; }
    void GetText(cString& text) const override { text = text_; }
    // Draws the new text at once; the strip where the old one was longer
    // is marked for drawing.
    void SetText(const char* text) override;
    using cPane::SetText;
    uint16_t AcceptsClicks() const override { return 0; }
    void Draw(cPort& port, const cRect& area) override;
    // The text, centred in the height below the top inset.
    void DrawText();
    void DrawText(cPort& port);

private:
    int32_t TextWidth(const cString& text) const;

    int32_t margin_;
    uint32_t color_;
    cString text_;
};
