// The undo record and the guards that record each editing step.
#include "controls/EditUndo.h"

#include <algorithm>

namespace {

// A Delete reaches the typing guard as this character too; IsDeletePending tells the two apart.
constexpr uint8_t kBackspace = 8;

}  // namespace

// Swaps the saved text with the text now in the step's range, so a second call redoes. With "abc"
// typed at 4, the range is 4 to 7 and nothing is saved; Undo leaves 4 to 4 with "abc" saved, and
// the next Undo puts it back.
void cEditUndoRecord::Undo()
{
    if (!canUndo_)
        return;
    undoRunning_ = true;
    try {
        if (owner_.IsTextValidated()) {
            cString taken = owner_.GetWholeText();
            owner_.SetWholeText(saved_.Text());
            saved_ = taken;
        } else {
            owner_.SelectClosingGroup(start_, end_);
            cString taken = owner_.GetSelectedText();
            owner_.ReplaceSelectionForUndo(saved_.Text());
            // Must come before saved_ is overwritten: the new end needs the length of the text
            // just put in.
            end_ = start_ + saved_.Length();
            saved_ = taken;
            owner_.SelectClosingGroup(start_, end_);
        }
    } catch (...) {
        // A half-made swap cannot be undone again.
        saved_.Clear();
        canUndo_ = false;
        undoRunning_ = false;
        throw;
    }
    undoRunning_ = false;
    // Later typing starts a step of its own and does not extend the one just undone.
    groupClosed_ = true;
}

void cEditUndoRecord::SaveWholeText()
{
    saved_ = owner_.GetWholeText();
    canUndo_ = true;
}

cEditUndoGuard::cEditUndoGuard(cEditUndoRecord& record) : record_(record)
{
    record_.canUndo_ = true;
}

// While a group is open this changes nothing, so a run of keystrokes shares the first one's saved
// text and anchor and is undone at once.
void cEditUndoGuard::BeginStep()
{
    if (!record_.groupClosed_)
        return;
    int32_t start = 0, end = 0;
    record_.owner_.GetSelectionRange(start, end);
    record_.start_ = start;
    record_.end_ = end;
    // The anchor stays where the step began, while start_ may move left with backspaces.
    record_.anchor_ = start;
    selectionExisted_ = start != end;
    record_.saved_ = selectionExisted_ ? record_.owner_.GetSelectedText() : cString();
    record_.groupClosed_ = false;
}

// The guard must enclose the edit: the constructor reads the text before the change, the
// destructor the selection after it.
cEditTypingGuard::cEditTypingGuard(cEditUndoRecord& record, uint8_t character)
    : cEditUndoGuard(record), character_(character)
{
    if (Validated())
        return;
    BeginStep();
    if (character_ == kBackspace && !selectionExisted_)
        KeepErasedCharacter();
}

// The character before the caret is about to go (a line break's CR LF as
// one): a Delete gives it back at the step's end; a backspace past the
// step's start gives it back in front.
void cEditTypingGuard::KeepErasedCharacter()
{
    cEditUndoOwner& owner = record_.owner_;
    int32_t start = 0, end = 0;
    owner.GetSelectionRange(start, end);
    if (start == 0)
        return;  // nothing before the caret to erase
    const cString text = owner.GetWholeText();
    const bool lineBreak = start >= 2 && text.CharAt(start - 2) == '\r' && text.CharAt(start - 1) == '\n';
    const int32_t first = start - (lineBreak ? 2 : 1);
    const cString erased = text.SubString(first, start - first);
    if (owner.IsDeletePending()) {
        // Deletes take characters from left to right, so each is appended.
        if (start == end)
            record_.saved_.Append(erased);
    } else if (first < record_.anchor_) {
        // Characters at or after the anchor were typed in this step and are not kept. With "abc",
        // the anchor at 3 and "x" typed, the first backspace saves nothing, the next two save "c",
        // then "bc".
        record_.saved_.Insert(0, erased.Text());
    }
}

cEditTypingGuard::~cEditTypingGuard()
{
    if (Validated())
        return;
    cEditUndoOwner& owner = record_.owner_;
    int32_t start = 0, end = 0;
    owner.GetSelectionRange(start, end);
    if (character_ != kBackspace) {
        record_.end_ = end;
    } else if (owner.IsDeletePending()) {
        record_.start_ = start;
        record_.end_ = end;
        owner.ClearDeletePending();
    } else if (selectionExisted_) {
        record_.start_ = start;
        record_.end_ = end;
    } else {
        // Two backspaces past an anchor at 3 leave the caret at 1, so the range becomes 1 to 1,
        // where Undo inserts the erased text.
        record_.start_ = std::min(record_.anchor_, start);
        record_.end_ = end;
    }
}

cEditReplaceGuard::cEditReplaceGuard(cEditUndoRecord& record) : cEditUndoGuard(record)
{
    if (Validated())
        return;
    int32_t start = 0, end = 0;
    record_.owner_.GetSelectionRange(start, end);
    // Text inserted at a bare caret becomes a separate step from the typing before it.
    if (start == end)
        record_.groupClosed_ = true;
    BeginStep();
    record_.start_ = start;
}

cEditReplaceGuard::~cEditReplaceGuard()
{
    if (Validated())
        return;
    int32_t start = 0, end = 0;
    record_.owner_.GetSelectionRange(start, end);
    record_.end_ = end;
}

cEditWholeTextGuard::cEditWholeTextGuard(cEditUndoRecord& record) : cEditUndoGuard(record)
{
    if (Validated())
        return;
    record_.saved_ = record_.owner_.GetWholeText();
    record_.start_ = 0;
    // The end marker needs no update after the change, whatever the new length; Undo replaces it
    // with a real end.
    record_.end_ = cEditUndoRecord::kWholeTextEnd;
}
