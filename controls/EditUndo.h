// The field edit control's own undo: one undoable step, kept as a range of
// the text and the text that undo puts back into it. Typed characters join
// one step (a typing group) until something closes the group; cut, clear,
// paste and replacing the selection are steps of their own; a control whose
// text a validator owns keeps the whole text instead. Undo swaps the range
// and the kept text, so a second undo redoes.
//
// The record talks to its control only through cEditUndoOwner, so that it
// can be driven by a plain text buffer as well as by the control. Scope
// guards record a step around each editing operation: the typing guard
// around one character, the replace guard around a replacement, cut or
// clear, the paste guard around a paste, the whole-text guard around a
// replacement of the whole text.
//
// States of the group:
//   closed --a guard begins a step--> open --arrow, Home, End, mouse press,
//   SetSelection, SelectAll, end of an undo--> closed
//
// Invariants:
//  1. There is never more than one step; a new step replaces the last.
//  2. The saved text is always a string (possibly empty), also after a
//     failed undo, which leaves nothing to undo.
//  3. While the owner's text is validated, the guards only mark that there
//     is something to undo; the control saves the whole text itself.
#pragma once

#include "platform/kssclutl/String.h"

#include <cstdint>

// What the undo needs of its control.
class cEditUndoOwner {
public:
    virtual void GetSelectionRange(int32_t& start, int32_t& end) const = 0;
    virtual cString GetSelectedText() const = 0;
    // Replaces the selection, straight in the edit window (no step).
    virtual void ReplaceSelectionForUndo(const char* text) = 0;
    // Selects the range as the user's selection does, closing the group.
    virtual void SelectClosingGroup(int32_t start, int32_t end) = 0;
    virtual cString GetWholeText() const = 0;
    virtual void SetWholeText(const char* text) = 0;
    virtual bool IsTextValidated() const = 0;
    // The Delete key's flag: set while Delete erases as a backspace.
    virtual bool IsDeletePending() const = 0;
    virtual void ClearDeletePending() = 0;

protected:
    ~cEditUndoOwner() = default;
};

class cEditUndoRecord : public cObject {
public:
    // The range a whole-text step replaces.
    static constexpr int32_t kWholeTextEnd = 0x7FFF;

    explicit cEditUndoRecord(cEditUndoOwner& owner) : owner_(owner) {}

    KS_CLASS_IDENTITY(cEditUndoRecord, cObject)

    bool CanUndo() const { return canUndo_; }
    void ClearUndo() { canUndo_ = false; }
    bool IsGroupClosed() const { return groupClosed_; }
    void CloseGroup() { groupClosed_ = true; }
    bool IsUndoRunning() const { return undoRunning_; }
    // Swaps the recorded range and the saved text; nothing when nothing is
    // recorded. An exception leaves an empty saved text, nothing to undo,
    // and goes on.
    void Undo();
    // For a validated control: the whole text becomes the step.
    void SaveWholeText();

    const cString& GetSavedText() const { return saved_; }
    int32_t GetStart() const { return start_; }
    int32_t GetEnd() const { return end_; }

private:
    friend class cEditUndoGuard;
    friend class cEditTypingGuard;
    friend class cEditReplaceGuard;
    friend class cEditWholeTextGuard;

    cEditUndoOwner& owner_;
    cString saved_;
    int32_t start_ = 0;
    int32_t end_ = 0;
    int32_t anchor_ = 0;
    bool canUndo_ = false;
    bool groupClosed_ = true;
    bool undoRunning_ = false;
};

// The base of the guards: building one marks that there is something to
// undo.
class cEditUndoGuard {
public:
    cEditUndoGuard(const cEditUndoGuard&) = delete;
    cEditUndoGuard& operator=(const cEditUndoGuard&) = delete;

protected:
    explicit cEditUndoGuard(cEditUndoRecord& record);
    ~cEditUndoGuard() = default;

    // Begins a new step when the group is closed: its range is the
    // selection, its saved text the selected text.
    void BeginStep();
    bool Validated() const { return record_.owner_.IsTextValidated(); }

    cEditUndoRecord& record_;
    bool selectionExisted_ = false;
};

// Around one typed character.
class cEditTypingGuard : public cEditUndoGuard {
public:
    cEditTypingGuard(cEditUndoRecord& record, uint8_t character);
    ~cEditTypingGuard();

private:
    // Backspace erases a character that the step must give back.
    void KeepErasedCharacter();

    uint8_t character_;
};

// Around a replacement of the selection, a cut or a clear, and a paste.
class cEditReplaceGuard : public cEditUndoGuard {
public:
    explicit cEditReplaceGuard(cEditUndoRecord& record);
    ~cEditReplaceGuard();
};
using cEditPasteGuard = cEditReplaceGuard;

// Around a replacement of the whole text.
class cEditWholeTextGuard : public cEditUndoGuard {
public:
    explicit cEditWholeTextGuard(cEditUndoRecord& record);
};
