// cMeridianStatusBar: the bar along the bottom of the main window, in the
// font of dialogs and menus. It shows three texts in sunken boxes: pane 1
// on the left takes the width left over, panes 2 and 3 on the right are
// twelve letter-W widths wide each (in a narrow bar they give way, so that
// pane 1 is never narrower than either). Instead of the panes it can show
// one message across the whole bar.
//
// States:
//   panes --ShowMessageText--> message
//   message --SetPaneNText, ClearPanes, ClearPaneN (EndMessageMode)--> panes
// The pane texts survive a stay in message mode and come back when it ends.
//
// Invariants:
//  1. The pane rectangles (where the texts are drawn) are those of the last
//     full repaint (RefreshRect); before the first one they are empty.
//  2. While the suppress flag is set, every operation that draws or changes
//     a text does nothing.
//  3. Drawing failures (framework exceptions) are shown through the central
//     reporter; the bar keeps its texts and mode.
#pragma once

#include "platform/ksscl/Pane.h"

#include <array>
#include <cstdint>

class cPort;

class cMeridianStatusBar : public cPane {
public:
    // A bar of the height inside the owner, across its width; in a frame
    // window it docks to the bottom edge. It is never lower than TextHeight.
    cMeridianStatusBar(cView* owner, int32_t height);
    cMeridianStatusBar(cView* enclosure, const cTemplateItem& item);
    ~cMeridianStatusBar() override;

    KS_CLASS_IDENTITY(cMeridianStatusBar, cPane)

    virtual void SetPane1Text(const cString& text);
    virtual void SetPane2Text(const cString& text);
    virtual void SetPane3Text(const cString& text);
    // Before a pane's text changes: erases the rectangle when the new text
    // is narrower than the old, whose remains would show otherwise.
    virtual void DrawPane(cPort& port, cRect rect, const cString& oldText, const cString& newText);
    virtual void ClearPanes();
    virtual void ClearPane1();
    virtual void ClearPane2();
    virtual void ClearPane3();
    // Shows the text across the whole bar (message mode).
    virtual void ShowMessageText(const cString& text);

    uint16_t RefreshRect(const cRect& area) override;
    void Draw(cPort& port, const cRect& area) override;

    // Pane 1, 2 or 3.
    const cString& GetPaneText(uint16_t pane) const { return panes_[Index(pane)].text; }
    const cRect& GetPaneRect(uint16_t pane) const { return panes_[Index(pane)].rect; }
    bool IsInMessageMode() const { return messageMode_; }
    const cString& GetMessageText() const { return message_; }
    void SetSuppress(uint16_t suppress) { suppress_ = suppress; }
    uint16_t GetSuppress() const { return suppress_; }

    // The height at which the panes hold a whole line of the bar's font.
    int32_t TextHeight();

    // The three pane boxes (before the texts' one-pixel inset) on a bar of
    // width `width` whose bottom row is `height`, with the side and top gaps
    // and the width of the letter W.
    static std::array<cRect, 3> Layout(int32_t width, int32_t height, int32_t sideGap, int32_t topGap,
                                       int32_t charWidth);

private:
    struct Pane {
        cRect rect;
        cString text;
    };

    static size_t Index(uint16_t pane) { return pane >= 1 && pane <= 3 ? pane - 1 : 0; }
    void Init();
    void SetPaneText(size_t index, const cString& text);
    void ClearPane(size_t index);
    void DrawPaneTexts(cPort& port);
    void DrawPaneText(cPort& port, size_t index);
    void DrawTopLines(cPort& port);
    void PaintMessageMode(const cRect& area);
    void EndMessageMode();
    void OpenPort(cPort& port) const;

    uint16_t suppress_ = 0;
    std::array<Pane, 3> panes_;
    bool messageMode_ = false;
    cString message_;
};
