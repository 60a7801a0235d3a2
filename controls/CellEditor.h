// cCellEditor: the editor laid over one field of a record, in the form
// view's box of the field or in a table cell. It is the masked field edit
// control (MaskText.h) with the keys of record entry: Enter and Tab go on
// to the next field or cell, Shift+Tab back, Escape gives the edit up, and
// Ctrl+Enter breaks the line of a multi-line field. Every other key is a
// text box's: the arrows, Home and End, Ctrl with them by word, Shift to
// extend, Ctrl+A, Delete and Backspace at the caret, typing over the
// selection, the clipboard and one step of undo.
//
// Its owner, the view it edits in, decides where those moves go, whether
// the text may change now (the form enters the record for a change on the
// first key that changes the text) and how the view follows the caret.
// Both record views build their editors from this family, so a field
// edits alike in either.
#pragma once

#include "controls/MaskText.h"

#include <cstdint>

class cCellEditor;

// What an editor asks of the view it edits in. The moves and CancelEdit
// may delete the editor: it touches nothing of itself after them.
class cCellEditorOwner {
public:
    virtual void NextCell() = 0;
    virtual void PreviousCell() = 0;
    virtual void CancelEdit() = 0;
    // Before a key or command changes the text; false leaves the text as
    // it is.
    virtual bool MayChange() { return true; }
    // Whether the field takes the typed character (a number field no
    // letter); one it refuses beeps and goes nowhere.
    virtual bool Takes(char) { return true; }
    // The caret moved to the point (the editor's coordinates); negative
    // coordinates when the caret is hidden.
    virtual void FollowCaret(cCellEditor&, cPoint) {}

protected:
    ~cCellEditorOwner() = default;
};

class cCellEditor : public cMeridianMaskText {
public:
    // `style` takes the ES_ bits (alignment, ES_MULTILINE for a field of
    // more than one line).
    cCellEditor(cView* enclosure, cCellEditorOwner& owner, const cRect& frame, uint16_t id, uint32_t style,
                int32_t maxWidth, int32_t maxHeight);

    KS_CLASS_IDENTITY(cCellEditor, cMeridianMaskText)

    cCellEditorOwner& GetEditorOwner() const { return owner_; }

    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    void Cut() override;
    void Paste() override;
    void Clear() override;
    void Undo() override;
    void ReplaceSelection(const char* text) override;
    void OnCaretMoved(cPoint point, uint16_t mode) override;

private:
    cCellEditorOwner& owner_;
};
