// cFieldEditBase: the edit control under every data-entry field of the
// program. It adds to the framework's edit field:
//  - a field that grows: after every editing step its frame grows or
//    shrinks with the height of its text, between a minimum and a maximum
//    text area, and scrolls only once the text outgrows the maximum;
//  - single-line behaviour on a multi-line edit (Enter breaks no line, the
//    text runs on to the right);
//  - inner margins, a border of its own and a white background;
//  - its own one-step undo (EditUndo.h) and the Edit commands with their
//    enabled states;
//  - caret reporting: with it on, every caret move reaches OnCaretMoved,
//    which derived editors use to keep the caret in view.
//
// The class answers the framework's class questions as cEditField; the
// classes derived from it are registered by name.
//
// Growing, around every editing step (cEditLayoutGuard):
//   before: the text's height, the visible text area and the maximum area
//   after:  taller than the maximum -> scrolls, grows to the maximum;
//           else -> stops scrolling, takes the new height (never less than
//           the minimum area)
// The geometry lives in cEditGrowth, so that it can be checked alone.
#pragma once

#include "controls/EditUndo.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/Font.h"

#include <cstdint>
#include <memory>

class cCommandState;

// The outcome of an editing step for the control's height: whether the
// text now scrolls, and how much the frame grows (negative: shrinks).
struct cEditGrowth {
    bool scrolls = false;
    int32_t delta = 0;

    // With the text's new height and the heights of the maximum, visible
    // and minimum text areas as they were before the step.
    static cEditGrowth After(int32_t textHeight, int32_t maximumHeight, int32_t visibleHeight,
                             int32_t minimumHeight, bool scrolled);
    bool operator==(const cEditGrowth&) const = default;
};

class cFieldEditBase : public cEditField, public cEditUndoOwner {
public:
    static constexpr int32_t kTextLimit = 0x7FFF;
    static constexpr int32_t kDefaultMaximum = 16000;
    static constexpr int32_t kDefaultMargin = 3;
    static constexpr uint16_t kDefaultBorderStyle = 1000;

    // `style` takes the requested ES_ bits (ES_MULTILINE for a multi-line
    // field); the maximum extent is 16000 x 16000 unless given.
    cFieldEditBase(cView* owner, const cRect& frame, uint16_t id, uint32_t style);
    cFieldEditBase(cView* owner, const cRect& frame, uint16_t id, uint32_t style, int32_t maxWidth,
                   int32_t maxHeight);
    // From a dialog template: the item's size is the control's and its
    // maximum.
    cFieldEditBase(cView* owner, const cTemplateItem& item);
    ~cFieldEditBase() override;

    // Sets the control up for the size and maximum and the requested style.
    virtual void Init(int32_t width, int32_t height, int32_t maxWidth, int32_t maxHeight, uint32_t style);
    // Moves the frame's edges by the delta and draws the strip it uncovers
    // (in the owner when the control shrank); `paintNow` draws at once.
    virtual void InvalidateArea(const cRect& delta, bool paintNow);

    cEditUndoRecord* GetUndoRecord() const { return undo_.get(); }
    virtual void SetTextColour(uint32_t colour);
    uint32_t GetTextColour() const { return textColour_; }
    virtual void SetFontFace(const char* face);
    virtual void SetFontSize(int16_t points);
    // 0 clears every style bit; other bits flip.
    virtual void ToggleFontStyle(uint8_t bits);
    // The font as it was set: face, pixel height and style as given, even
    // where the machine shows another.
    void SetFont(const cFont& font);
    const cFont& GetEditFont() const { return font_; }
    // Replaces the whole text; with the flag the old text is one undoable
    // step.
    virtual void SetTextKeepUndo(const char* text, bool keepUndo);

    // The edit window's formatting rectangle for the current frame.
    virtual void UpdateFormattingRect();
    int32_t GetTextHeight() const;
    int32_t GetFormattingWidth() const;
    // The client rectangle less the margins.
    void GetTextArea(cRect& area) const;
    // The minimum text area, the margins, the maximum text area.
    void GetTextRect(cRect& area) const { area = minimum_; }
    void GetMargins(cRect& margins) const { margins = margins_; }
    using cEditField::GetFormattingRect;
    void GetFormattingRect(cRect& area) const { area = maximum_; }

    bool IsAutoVScroll() const { return autoVScroll_; }
    void SetAutoVScroll(bool on) { autoVScroll_ = on; }
    // The caller asked for a multi-line field.
    bool IsMultiLine() const { return multiLine_; }
    bool IsCaretReported() const { return caretReported_; }
    void SetCaretReported(bool on) { caretReported_ = on; }
    // A validator owns the text: undo keeps the whole text, paste goes
    // through SetText, typing is not grouped.
    bool IsTextValidated() const override { return validated_; }
    void SetTextValidated(bool on) { validated_ = on; }
    // For validated text: the whole text becomes the undoable step.
    void SaveUndoState();

    void SetBorder(int16_t width, uint32_t colour, uint16_t style);
    void ShowBorder(bool shown);
    void SetMargins(const cRect& margins);
    // The maximum text area's height: `height` rounded down to whole lines.
    void SetTextAreaHeight(int32_t height, bool relayout);

    // Closes the undo group, selects, reports the caret.
    void SetSelection(int32_t start, int32_t end);
    bool CanUndo() const { return undo_ && undo_->CanUndo(); }
    virtual void Undo();
    void Cut() override;
    void Paste() override;
    void Clear() override;
    virtual void SelectAll();
    void ReportCaret(uint16_t flag);

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    void SetText(const char* text) override;
    using cView::SetText;
    void ReplaceSelection(const char* text) override;
    void EditColors(cColor& text, cColor& background) override;
    void CaretMoved(cPoint point, uint16_t mode) override;
    void MousePressed(cPoint point, uint16_t flags) override;
    void DrawOver(cPort& port) override;

    // cEditUndoOwner.
    void GetSelectionRange(int32_t& start, int32_t& end) const override { GetSel(start, end); }
    cString GetSelectedText() const override;
    void ReplaceSelectionForUndo(const char* text) override { cEditField::ReplaceSelection(text); }
    void SelectClosingGroup(int32_t start, int32_t end) override { SetSelection(start, end); }
    cString GetWholeText() const override;
    void SetWholeText(const char* text) override { SetText(text); }
    bool IsDeletePending() const override { return deletePending_; }
    void ClearDeletePending() override { deletePending_ = false; }

protected:
    // Types the character inside the undo's typing step and the growth
    // guard, as the user would.
    void TypeInStep(uint8_t character);
    void SetDeletePending(bool pending) { deletePending_ = pending; }

private:
    friend class cEditLayoutGuard;

    // The maximum area for an outer size with the current margins, its
    // height rounded down to whole lines.
    cRect MaximumArea(int32_t width, int32_t height) const;
    void FollowTextHeight(int32_t textHeight, int32_t maximumHeight, int32_t visibleHeight, bool paintNow);
    // Delete: erases the character after the caret as a backspace after it.
    void DeleteForward();

    std::unique_ptr<cEditUndoRecord> undo_;
    cFont font_;
    uint32_t textColour_ = 0x01000008;
    cRect minimum_;
    cRect maximum_;
    cRect margins_{kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
    bool borderShown_ = true;
    bool autoHScroll_ = false;
    bool autoVScroll_ = false;
    bool multiLine_ = false;
    bool caretReported_ = true;
    bool validated_ = false;
    bool deletePending_ = false;
    // Set once Init has run and until the destructor: only then does an
    // editing step lay the control out again.
    bool layoutReady_ = false;
    int16_t borderWidth_ = 1;
    uint32_t borderColour_ = 0x01000008;
    uint16_t borderStyle_ = kDefaultBorderStyle;
};

// Taken before an editing step; when it ends, the control follows the
// height of its text (cEditGrowth) and its formatting rectangle.
class cEditLayoutGuard {
public:
    explicit cEditLayoutGuard(cFieldEditBase& owner, bool paintNow = false);
    ~cEditLayoutGuard();
    cEditLayoutGuard(const cEditLayoutGuard&) = delete;
    cEditLayoutGuard& operator=(const cEditLayoutGuard&) = delete;

private:
    cFieldEditBase& owner_;
    int32_t textHeight_;
    int32_t formattingWidth_;
    cRect maximum_;
    cRect visible_;
    bool paintNow_;
};
