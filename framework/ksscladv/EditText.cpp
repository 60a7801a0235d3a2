// Edit text: the edits go to the storage first; only what it took is
// drawn again and the caret follows it.
#include "framework/ksscladv/EditText.h"

#include "framework/ksscladv/TextSelection.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/win/Constants.h"

cEditText::cEditText(cView* enclosure, const cRect& frame, cHandler* supervisor)
    : cSelectText(enclosure, frame, supervisor)
{
}

cEditText::cEditText(cView* enclosure, const cTemplateItem& item) : cSelectText(enclosure, item) {}

uint16_t cEditText::InsertChar(char character, uint16_t)
{
    if (readOnly_ || (!SelectionEmpty() && !DeleteSelection()))
        return 0;
    if (GetTextStorage() && GetTextStorage()->LineCount() == 0)
        StorageInsertLine(0, cString());
    const cTextPosition at = GetCaret();
    const int32_t x = GetCaretPoint().x;
    if (!StorageInsertChar(at.line, at.column, character))
        return 0;
    CaretRight();
    InvalidateLogical({x, LineTop(at.line), GetExtent().right, LineTop(at.line) + GetLineHeight()});
    Update();
    return 1;
}

uint16_t cEditText::NewLine()
{
    if (readOnly_ || (!SelectionEmpty() && !DeleteSelection()))
        return 0;
    const cTextPosition at = GetCaret();
    if (!GetTextStorage() || !GetTextStorage()->SplitLine(at.line, at.column))
        return 0;
    UpdateExtent();
    MoveCaretTo(at.line + 1, 0);
    RedrawLines(at.line, LastLineIndex());
    return 1;
}

uint16_t cEditText::DeleteForward()
{
    if (readOnly_)
        return 0;
    if (!SelectionEmpty())
        return DeleteSelection();
    const cTextPosition at = GetCaret();
    bool joined = false;
    if (!StorageDeleteChars(at.line, at.column, 1, joined))
        return 0;
    if (joined) {
        UpdateExtent();
        RedrawLines(at.line, LastLineIndex() + 1);
    } else {
        RedrawLines(at.line, at.line);
    }
    return 1;
}

uint16_t cEditText::DeleteSelection()
{
    cTextSelection* selection = GetSelection();
    cTextStorage* storage = GetTextStorage();
    if (readOnly_ || !selection || !storage)
        return 0;
    cTextPosition first, last;
    selection->OrderedRange(first, last);
    PositionToPoint(first);
    PositionToPoint(last);
    const int32_t lines = LineCount();
    const bool done =
        first.line == last.line
            ? storage->DeleteRange(first.line, first.column, last.column)
            : storage->DeleteRange(last.line, 0, last.column) &&
                  storage->DeleteLines(first.line + 1, last.line - first.line - 1) &&
                  storage->DeleteRange(first.line, first.column, storage->LineLength(first.line)) &&
                  storage->JoinLines(first.line);
    if (!done)
        return 0;
    RedrawLines(first.line, lines);
    EndSelection();
    UpdateExtent();
    MoveCaretTo(first.line, first.column);
    return 1;
}

uint16_t cEditText::Cut()
{
    if (readOnly_ || !Copy())
        return 0;
    return DeleteSelection();
}

bool cEditText::CanPaste() const
{
    return cClipboard().HasText();
}

uint16_t cEditText::Paste()
{
    if (readOnly_ || !GetTextStorage() || !CanPaste())
        return 0;
    const std::vector<cString> lines = cClipboard().GetText().SplitLines();
    if (lines.empty() || (!SelectionEmpty() && !DeleteSelection()))
        return 0;
    const cTextPosition at = GetCaret();
    return InsertText(lines, at.line, at.column);
}

uint16_t cEditText::InsertText(const std::vector<cString>& lines, int32_t line, int32_t column)
{
    if (readOnly_ || lines.empty() || !GetTextStorage() || !GetTextStorage()->InsertLines(lines, line, column))
        return 0;
    UpdateExtent();
    RedrawLines(line, LastLineIndex());
    // The storage continues the line with the first piece, so only a single
    // line keeps the column it came in at.
    const int32_t count = int32_t(lines.size());
    MoveCaretTo(line + count - 1, (count == 1 ? column : 0) + lines.back().Length());
    return 1;
}

uint16_t cEditText::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdTextCut: Cut(); return 1;
    case kCmdTextPaste: Paste(); return 1;
    case kCmdTextClear: DeleteSelection(); return 1;
    default: return cSelectText::DoCommand(command, source, value);
    }
}

void cEditText::UpdateCommands(cCommandState& target)
{
    cSelectText::UpdateCommands(target);
    const uint16_t selected = !readOnly_ && !SelectionEmpty() ? 1 : 0;
    target.Enable(kCmdTextCut, selected);
    target.Enable(kCmdTextClear, selected);
    target.Enable(kCmdTextPaste, !readOnly_ && CanPaste() ? 1 : 0);
}

uint16_t cEditText::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (readOnly_)
        return cSelectText::HandleKey(virtualKey, flags);
    switch (virtualKey) {
    case VK_TAB:
    case VK_RETURN: return 0;
    case VK_DELETE: DeleteForward(); return 1;
    default: return cSelectText::HandleKey(virtualKey, flags);
    }
}

uint16_t cEditText::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    if (readOnly_)
        return cSelectText::HandleChar(character, repeat, flags);
    switch (character) {
    case '\b':
        if (!SelectionEmpty() || CaretLeft())
            DeleteForward();
        return 1;
    case '\r': NewLine(); return 1;
    case 0x1B: return 0;
    default:
        if (flags & kKeyControl)
            return cSelectText::HandleChar(character, repeat, flags);
        InsertChar(char(character), repeat);
        return 1;
    }
}
