// Selectable text: a static text with a caret, keyboard and mouse
// navigation, a selection shown inverted, and copying to the clipboard.
//
// Positions are (line, column); a column of -1 means the end of the line.
// The caret has a position and the point where it is drawn (logical
// coordinates); the caret object, which shows it, exists while the control
// has the focus (AttachCaret to DetachCaret) and hides while a selection is
// shown.
//
// The selection is the pane's current tracker, a cTextSelection, from a
// press, a Shift movement or SelectRange until EndSelection. A busy count
// above 0 (an extension under way) keeps EndSelection from ending it:
//
//   none --press / SelectRange / Shift move--> selection --EndSelection (not busy)--> none
#pragma once

#include "framework/ksscladv/StaticText.h"

#include <cstdint>
#include <functional>
#include <memory>

class cCaret;
class cTextSelection;

// A position of the text.
struct cTextPosition {
    int32_t line = 0;
    int32_t column = 0;

    auto operator<=>(const cTextPosition&) const = default;
};

class cSelectText : public cStaticText {
public:
    cSelectText(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr);
    cSelectText(cView* enclosure, const cTemplateItem& item);
    ~cSelectText() override;

    KS_CLASS_IDENTITY(cSelectText, cStaticText)

    // Positions and points. PositionToPoint clamps the position into the
    // text (past the last line: the end of the last line; past a line's end
    // or -1: its end) and answers where it is drawn.
    cPoint PositionToPoint(cTextPosition& position) const;
    // The position under the point (above the text: its start; below: the
    // end of the last line), and its point.
    cTextPosition PointToPosition(cPoint point, cPoint& at) const;

    cTextPosition GetCaret() const { return caret_; }
    cPoint GetCaretPoint() const { return caretPoint_; }
    cCaret* GetCaretObject() const { return caretObject_.get(); }
    // Puts the caret there: ends the selection, moves the caret object,
    // tells the storage and scrolls the caret into view.
    void SetCaret(cTextPosition position, cPoint point);
    void MoveCaretTo(int32_t line, int32_t column);
    void MoveCaretToPoint(cPoint point);
    void SetCaretLine(int32_t line) { MoveCaretTo(line, caret_.column); }
    void SetCaretColumn(int32_t column) { MoveCaretTo(caret_.line, column); }
    void ScrollToCaret();
    void ShowCaret();
    void HideCaret();

    // Caret movements; each answers 1 when the caret moved.
    uint16_t CaretLeft();
    uint16_t CaretRight();
    uint16_t WordLeft();
    uint16_t WordRight();
    uint16_t CaretUp();
    uint16_t CaretDown();
    // With `control`: line 0 (the last line) at the same column; else the
    // start (end) of the line.
    uint16_t CaretHome(bool control);
    uint16_t CaretEnd(bool control);

    // The selection.
    cTextSelection* GetSelection() const;
    // 1 when there is none or it is empty.
    uint16_t SelectionEmpty() const;
    void SelectRange(cTextPosition anchor, cTextPosition end);
    void EndSelection();
    // Performs the movement with the selection following the caret.
    void ExtendBy(const std::function<uint16_t()>& movement);
    // The caret to the point, the selection following it.
    void ExtendSelection(cPoint point);
    void ExtendToPoint(cPoint point) { ExtendSelection(point); }
    void SelectWord();
    // The selected text, lines ended by CR LF; 1 when done.
    uint16_t GetSelectedText(cString& text) const;
    // Puts the selected text on the clipboard; 1 when done.
    uint16_t Copy();

    // Nested operations under way.
    void IncrementBusy() { ++busy_; }
    void DecrementBusy() { --busy_; }
    bool IsBusy() const { return busy_ > 0; }

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    bool WantsAllKeys() const override { return true; }
    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoDoubleClick(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;
    void AttachCaret() override;
    void DetachCaret() override;
    void Draw(cPort& port, const cRect& area) override;
    void ScrollBy(int32_t dx, int32_t dy, bool redraw = true) override;
    void Recalculate() override;

private:
    // Moves the caret to the position when it differs; 1 when it moved.
    uint16_t MoveIfOther(cTextPosition position);
    // Makes the caret object anew, hidden while a selection shows.
    void MakeCaret();
    void PlaceCaretObject();
    bool CanScroll() const;

    cTextPosition caret_;
    cPoint caretPoint_;
    int busy_ = 0;
    std::unique_ptr<cCaret> caretObject_;
    int32_t caretWidth_ = 0;
};

// Keeps the control busy for its lifetime.
class cBusyGuard {
public:
    explicit cBusyGuard(cSelectText& control) : control_(control) { control_.IncrementBusy(); }
    ~cBusyGuard() { control_.DecrementBusy(); }
    cBusyGuard(const cBusyGuard&) = delete;
    cBusyGuard& operator=(const cBusyGuard&) = delete;

private:
    cSelectText& control_;
};
