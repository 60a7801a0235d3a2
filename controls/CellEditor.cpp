// The record entry editor: its moves, its line breaks and the check before
// every change of its text.
#include "controls/CellEditor.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/win/Constants.h"

cCellEditor::cCellEditor(cView* enclosure, cCellEditorOwner& owner, const cRect& frame, uint16_t id, uint32_t style,
                         int32_t maxWidth, int32_t maxHeight)
    : cMeridianMaskText(enclosure, frame, id, style, maxWidth, maxHeight), owner_(owner)
{
}

uint16_t cCellEditor::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    switch (virtualKey) {
    case VK_ESCAPE: owner_.CancelEdit(); return 1;
    case VK_TAB:
        (flags & kKeyShift) ? owner_.PreviousCell() : owner_.NextCell();
        return 1;
    case VK_RETURN:
        if (!(flags & kKeyControl)) {
            owner_.NextCell();
            return 1;
        }
        // Ctrl+Enter breaks the line of a multi-line field, as typing does.
        if (IsMultiLine() && !IsReadOnly() && owner_.MayChange())
            cMeridianMaskText::HandleChar('\r', 1, 0);
        // The key is used up even where no line break is possible. The break goes straight to the
        // base class, so Takes is not asked and MayChange is not asked twice.
        return 1;
    case VK_DELETE:
        // Shift+Delete is by Windows custom a cut, so it is let through here; Cut asks the owner
        // itself.
        if (!(flags & kKeyShift) && !owner_.MayChange())
            return 1;
        break;
    default: break;
    }
    return cMeridianMaskText::HandleKey(virtualKey, flags);
}

uint16_t cCellEditor::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    // Control characters such as Backspace (8) skip this test but still need MayChange below. A
    // refused character returns before MayChange, so it cannot make the owner enter the record for
    // a change.
    if (character >= ' ' && character <= 0xFF && !owner_.Takes(char(character))) {
        MessageBeep(0);
        return 1;
    }
    if (!owner_.MayChange())
        return 1;
    return cMeridianMaskText::HandleChar(character, repeat, flags);
}

void cCellEditor::Cut()
{
    if (owner_.MayChange())
        cMeridianMaskText::Cut();
}

void cCellEditor::Paste()
{
    if (owner_.MayChange())
        cMeridianMaskText::Paste();
}

void cCellEditor::Clear()
{
    if (owner_.MayChange())
        cMeridianMaskText::Clear();
}

void cCellEditor::Undo()
{
    // CanUndo comes first, so an undo with nothing to take back does not ask the owner to start a
    // change.
    if (CanUndo() && owner_.MayChange())
        cMeridianMaskText::Undo();
}

void cCellEditor::ReplaceSelection(const char* text)
{
    if (owner_.MayChange())
        cMeridianMaskText::ReplaceSelection(text);
}

void cCellEditor::OnCaretMoved(cPoint point, uint16_t mode)
{
    // The base class handles the move before the owner is told.
    cMeridianMaskText::OnCaretMoved(point, mode);
    owner_.FollowCaret(*this, point);
}
