// Selectable text: caret, movements, selection and copying.
#include "framework/ksscladv/SelectText.h"

#include "framework/ksscladv/TextSelection.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Caret.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/kssclutl/Exception.h"
#include "platform/ksutil/Text.h"
#include "platform/win/Constants.h"

#include <algorithm>

// Keeps the caret as two values, a text position and the logical point where it is drawn, and
// turns keys and presses into changes of both. Arrow, Home and End keys run from HandleKey through
// a movement method to MoveIfOther, which clamps the target, and on to SetCaret; a press gets
// there from its point by PointToPosition. SetCaret ends the selection, so ExtendBy and
// ExtendSelection hold a cBusyGuard while the caret moves, then let the selection track to the new
// place. Copying asks the selection for its ordered range.
cSelectText::cSelectText(cView* enclosure, const cRect& frame, cHandler* supervisor)
    : cStaticText(enclosure, frame, supervisor)
{
    // The base constructor has already run Recalculate through Init and SetFont, but a virtual
    // call made there reaches the base version, so the caret's point still needs its first value
    // here.
    caretPoint_ = GetExtent().TopLeft();
    SetCursorKind(kCursorIBeam);
    caretWidth_ = GetWindowMetric(2);
}

cSelectText::cSelectText(cView* enclosure, const cTemplateItem& item) : cStaticText(enclosure, item)
{
    caretPoint_ = GetExtent().TopLeft();
    SetCursorKind(kCursorIBeam);
    caretWidth_ = GetWindowMetric(2);
}

cSelectText::~cSelectText()
{
    // The selection was given a reference to this control, so it goes while the control's members
    // still exist. This is done directly, not through EndSelection, which would leave it in place
    // at a busy count above 0.
    SetCurrentTracker(nullptr);
    caretObject_.reset();
}

// Corrects the caller's position in place, so callers also use it just to clamp. In a text of four
// lines whose last has 5 characters, {7, 0} becomes {3, -1} and then {3, 5}; {-2, 1} becomes {0,
// 1}.
cPoint cSelectText::PositionToPoint(cTextPosition& position) const
{
    const int32_t last = LastLineIndex();
    position.line = std::max(0, position.line);
    if (position.line > last)
        position = {last, -1};
    const int32_t length = LineLength(position.line);
    if (position.column < 0 || position.column > length)
        position.column = length;
    return {LineX(position.line) + TextWidth(position.line, 0, position.column), LineTop(position.line)};
}

cTextPosition cSelectText::PointToPosition(cPoint point, cPoint& at) const
{
    cTextPosition position;
    if (point.y < GetExtent().top)
        position = {0, 0};
    else if (LineAtY(point.y) > LastLineIndex())
        position = {LastLineIndex(), -1};
    else
        position = {LineAtY(point.y), ColumnAt(LineAtY(point.y), point.x - LineX(LineAtY(point.y)))};
    // Turns a column of -1 into the real end of the line, so position and point agree.
    at = PositionToPoint(position);
    return position;
}

// Takes the position and point as a matching pair without checking them; callers get both from
// PositionToPoint or PointToPosition first. The caret is stored before anything else runs, so the
// storage and the scrolling see the new place.
void cSelectText::SetCaret(cTextPosition position, cPoint point)
{
    caret_ = position;
    caretPoint_ = point;
    EndSelection();
    PlaceCaretObject();
    if (cTextStorage* storage = GetTextStorage())
        storage->CaretMoved(caret_.line, caret_.column);
    ScrollToCaret();
}

void cSelectText::MoveCaretTo(int32_t line, int32_t column)
{
    cTextPosition position{line, column};
    const cPoint point = PositionToPoint(position);
    SetCaret(position, point);
}

void cSelectText::MoveCaretToPoint(cPoint point)
{
    cPoint at;
    const cTextPosition position = PointToPosition(point, at);
    SetCaret(position, at);
}

bool cSelectText::CanScroll() const
{
    return ScrollRange(SB_HORZ) > 0 || ScrollRange(SB_VERT) > 0;
}

void cSelectText::ScrollToCaret()
{
    const cPoint position = GetScrollPosition();
    // Reads the scroll position anew at each call, since the requests below change it.
    const auto visible = [this] {
        const cPoint at = GetScrollPosition();
        return GetBounds().Offset(at.x, at.y);
    };
    if (!CanScroll() || visible().Contains(caretPoint_))
        return;
    const int32_t top = GetExtent().top;
    if (caret_.line < FirstVisibleLine())
        ScrollRequest(SB_THUMBPOSITION, SB_VERT, LineTop(caret_.line) - top);
    else if (caret_.line > LastVisibleLine())
        ScrollRequest(SB_THUMBPOSITION, SB_VERT,
                      position.y - top + (caret_.line - LastVisibleLine()) * GetLineHeight());
    if (caret_.column == 0) {
        ScrollRequest(SB_TOP, SB_HORZ, 0);
        return;
    }
    // Pages sideways until the caret's x is inside the view. A request that leaves the view where
    // it was ends the loop, which otherwise would not stop at the end of the scroll range.
    for (cRect shown = visible(); caretPoint_.x < shown.left || caretPoint_.x >= shown.right;) {
        ScrollRequest(caretPoint_.x < shown.left ? SB_PAGEUP : SB_PAGEDOWN, SB_HORZ, 0);
        const cRect now = visible();
        if (now == shown)
            break;
        shown = now;
    }
}

void cSelectText::ShowCaret()
{
    if (caretObject_)
        caretObject_->Show();
}

void cSelectText::HideCaret()
{
    if (caretObject_)
        caretObject_->Hide();
}

void cSelectText::MakeCaret()
{
    // The old object goes before the new one is made; the assignment alone would build the new
    // caret first and destroy the old one after.
    caretObject_.reset();
    caretObject_ = std::make_unique<cCaret>(*this, caretWidth_, std::max(1, GetLineHeight()));
    if (GetSelection())
        caretObject_->Hide();
    PlaceCaretObject();
}

void cSelectText::PlaceCaretObject()
{
    if (!caretObject_)
        return;
    // The caret object is placed relative to the pane, so the scroll position comes off the
    // logical point.
    const cPoint position = GetScrollPosition();
    caretObject_->MoveTo({caretPoint_.x - position.x, caretPoint_.y - position.y});
}

uint16_t cSelectText::MoveIfOther(cTextPosition position)
{
    // Clamping comes before the comparison, so an end given as -1 is compared as a real column.
    // Moving down from {0, 6} to a line of 2 characters asks for {1, 6} and lands on {1, 2}. When
    // nothing changes, SetCaret is not reached and a selection stays.
    const cPoint point = PositionToPoint(position);
    if (position == caret_)
        return 0;
    SetCaret(position, point);
    return 1;
}

uint16_t cSelectText::CaretLeft()
{
    if (caret_.column > 0)
        return MoveIfOther({caret_.line, caret_.column - 1});
    return caret_.line > 0 ? MoveIfOther({caret_.line - 1, -1}) : 0;
}

uint16_t cSelectText::CaretRight()
{
    if (caret_.column < LineLength(caret_.line))
        return MoveIfOther({caret_.line, caret_.column + 1});
    return caret_.line < LastLineIndex() ? MoveIfOther({caret_.line + 1, 0}) : 0;
}

uint16_t cSelectText::WordLeft()
{
    if (caret_.column == 0)
        return CaretLeft();
    cString text;
    GetLineText(caret_.line, text);
    const int32_t start = UtilFindWordBack(text.Text(), text.Length(), caret_.column);
    // A negative start means that no word was found, and the caret stays.
    return start < 0 ? 0 : MoveIfOther({caret_.line, start});
}

uint16_t cSelectText::WordRight()
{
    const int32_t length = LineLength(caret_.line);
    if (caret_.column >= length)
        return CaretRight();
    cString text;
    GetLineText(caret_.line, text);
    const int32_t next = UtilFindWordForward(text.Text(), length, caret_.column);
    // Without a further word the caret goes to the end of the line, except on the last line, where
    // it stays.
    if (next >= 0)
        return MoveIfOther({caret_.line, next});
    return caret_.line == LastLineIndex() ? 0 : MoveIfOther({caret_.line, length});
}

// The column wanted is not remembered: once a shorter line has clamped it, further moves start
// from the clamped column.
uint16_t cSelectText::CaretUp()
{
    return caret_.line > 0 ? MoveIfOther({caret_.line - 1, caret_.column}) : 0;
}

uint16_t cSelectText::CaretDown()
{
    return caret_.line < LastLineIndex() ? MoveIfOther({caret_.line + 1, caret_.column}) : 0;
}

uint16_t cSelectText::CaretHome(bool control)
{
    return MoveIfOther(control ? cTextPosition{0, caret_.column} : cTextPosition{caret_.line, 0});
}

uint16_t cSelectText::CaretEnd(bool control)
{
    return MoveIfOther(control ? cTextPosition{LastLineIndex(), caret_.column} : cTextPosition{caret_.line, -1});
}

cTextSelection* cSelectText::GetSelection() const
{
    // Answers null both without a tracker and when the tracker is of another kind.
    return dynamic_cast<cTextSelection*>(GetTracker());
}

uint16_t cSelectText::SelectionEmpty() const
{
    const cTextSelection* selection = GetSelection();
    return !selection || selection->IsEmpty() ? 1 : 0;
}

void cSelectText::SelectRange(cTextPosition anchor, cTextPosition end)
{
    EndSelection();
    SetCurrentTracker(std::make_unique<cTextSelection>(*this, anchor, end));
}

void cSelectText::EndSelection()
{
    if (!IsBusy() && GetTracker())
        SetCurrentTracker(nullptr);
}

void cSelectText::ExtendBy(const std::function<uint16_t()>& movement)
{
    // Must be held before the movement runs: SetCaret calls EndSelection, which would otherwise
    // destroy the selection that the pointer below refers to.
    const cBusyGuard busy(*this);
    if (!GetSelection())
        SelectRange(caret_, caret_);
    cTextSelection* selection = GetSelection();
    if (movement())
        selection->TrackTo(caretPoint_);
}

void cSelectText::ExtendSelection(cPoint point)
{
    const cBusyGuard busy(*this);
    if (!GetSelection())
        SelectRange(caret_, caret_);
    cTextSelection* selection = GetSelection();
    MoveCaretToPoint(point);
    selection->TrackTo(point);
}

void cSelectText::SelectWord()
{
    cString text;
    GetLineText(caret_.line, text);
    const int32_t length = text.Length();
    const auto wordAt = [&](int32_t i) { return UtilIsWordChar(uint8_t(text.CharAt(i))); };
    // A word and the characters around it, or the run of others at the caret.
    const bool word = caret_.column < length && wordAt(caret_.column);
    // Both ends grow while the characters are of the same kind as the one at the caret. In "abc
    // def" a caret at column 5 gives 4 to 7, and one on the blank at 3 gives 3 to 4.
    int32_t start = caret_.column, end = caret_.column;
    while (start > 0 && wordAt(start - 1) == word)
        --start;
    while (end < length && wordAt(end) == word)
        ++end;
    SelectRange({caret_.line, start}, {caret_.line, end});
}

uint16_t cSelectText::GetSelectedText(cString& text) const
{
    text.Clear();
    const cTextSelection* selection = GetSelection();
    // Covers the null selection too, so the pointer may be used below.
    if (SelectionEmpty())
        return 0;
    try {
        cTextPosition first, last;
        selection->OrderedRange(first, last);
        // Called only to clamp the two ends into the text as it is now; the points are dropped.
        PositionToPoint(first);
        PositionToPoint(last);
        cString line;
        for (int32_t i = first.line; i <= last.line; ++i) {
            GetLineText(i, line);
            const int32_t from = i == first.line ? first.column : 0;
            const int32_t to = i == last.line ? last.column : line.Length();
            if (i > first.line)
                text.Append("\r\n");
            text.Append(line.SubString(from, to - from));
        }
    } catch (const cException&) {
        // A failure midway leaves no partial text with the caller.
        text.Clear();
        return 0;
    }
    return 1;
}

uint16_t cSelectText::Copy()
{
    cString text;
    if (!GetSelectedText(text))
        return 0;
    cApplication* application = GetApplication();
    if (application && application->GetClipboard())
        application->GetClipboard()->PutText(text.Text());
    else
        cClipboard().PutText(text.Text());
    return 1;
}

uint16_t cSelectText::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdTextCopy) {
        // The command counts as handled even when there was nothing to copy.
        Copy();
        return 1;
    }
    return cStaticText::DoCommand(command, source, value);
}

void cSelectText::UpdateCommands(cCommandState& target)
{
    cStaticText::UpdateCommands(target);
    target.Enable(kCmdTextCopy, SelectionEmpty() ? 0 : 1);
}

uint16_t cSelectText::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    const bool shift = flags & kKeyShift;
    const bool control = flags & kKeyControl;
    const auto move = [&](const std::function<uint16_t()>& movement) {
        if (shift)
            ExtendBy(movement);
        else
            movement();
        return uint16_t(1);
    };
    switch (virtualKey) {
    // End and Home call their movement directly, so Shift does not select with them.
    case VK_END: CaretEnd(control); return 1;
    case VK_HOME: CaretHome(control); return 1;
    case VK_LEFT: return move([&] { return control ? WordLeft() : CaretLeft(); });
    case VK_RIGHT: return move([&] { return control ? WordRight() : CaretRight(); });
    case VK_UP:
    case VK_DOWN:
        // Control with Up or Down is taken without effect; with Shift as well it extends by a
        // line.
        if (control && !shift)
            return 1;
        return move([&] { return virtualKey == VK_UP ? CaretUp() : CaretDown(); });
    default: return cStaticText::HandleKey(virtualKey, flags);
    }
}

uint16_t cSelectText::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    // Tab and Escape are answered as not handled, without asking the base class.
    if (character == '\t' || character == 0x1B)
        return 0;
    return cStaticText::HandleChar(character, repeat, flags);
}

void cSelectText::DoMouseDown(cPoint point, uint16_t flags)
{
    const cPoint logical = PointToPanorama(point);
    if (flags & kMouseShift) {
        ExtendSelection(logical);
        return;
    }
    // The caret moves first, because SetCaret ends the current tracker and would drop the new
    // selection.
    MoveCaretToPoint(logical);
    SetCurrentTracker(std::make_unique<cTextSelection>(*this));
}

void cSelectText::DoDoubleClick(cPoint point, uint16_t flags)
{
    if (flags & kMouseShift)
        DoMouseDown(point, flags);
    else
        SelectWord();
}

void cSelectText::DoMouseUp(cPoint, uint16_t)
{
    // A press always starts a selection, so a plain click leaves an empty one to be ended here.
    if (SelectionEmpty())
        EndSelection();
}

void cSelectText::AttachCaret()
{
    cStaticText::AttachCaret();
    MakeCaret();
}

void cSelectText::DetachCaret()
{
    caretObject_.reset();
    cStaticText::DetachCaret();
}

void cSelectText::Draw(cPort& port, const cRect& area)
{
    // The text comes first because the selection is shown by inverting what is already drawn.
    cStaticText::Draw(port, area);
    if (cTextSelection* selection = GetSelection())
        selection->Draw(port);
}

void cSelectText::ScrollBy(int32_t dx, int32_t dy, bool redraw)
{
    // The caret is hidden while the contents move and placed again from the new scroll position
    // before it shows.
    HideCaret();
    cStaticText::ScrollBy(dx, dy, redraw);
    PlaceCaretObject();
    ShowCaret();
}

void cSelectText::Recalculate()
{
    cStaticText::Recalculate();
    // Runs after the base class has renewed the line height, on which the point depends, and
    // clamps the caret if the text became shorter.
    caretPoint_ = PositionToPoint(caret_);
    if (caretObject_)
        MakeCaret();
}
