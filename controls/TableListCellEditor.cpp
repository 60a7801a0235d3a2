// The drop-list cell editor of a field with a value list, its button and
// its list.
#include "controls/TableListCellEditor.h"

#include "controls/TableView.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Pen.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <algorithm>

namespace {

// The list's frame and scroll bar around its rows.
constexpr int32_t kListFrame = 4;
constexpr int32_t kListMargins = 28;

// Splits off the button's 16 pixels at the right. The clamp keeps the frame from turning inside
// out in a cell narrower than the button: a cell from 100 to 110 gives max(100, 94), so the text
// gets no width.
cRect Narrowed(const cRect& frame)
{
    return {frame.left, frame.top, std::max(frame.left, frame.right - cTableListCellEditor::kButtonWidth),
            frame.bottom};
}

}  // namespace

// ---- cDropList ------------------------------------------------------------------------

cDropList::cDropList(cView* enclosure, cTableListCellEditor& editor)
    : cListBox(enclosure, cRect{}, uint16_t(editor.GetId() + 1), WS_BORDER | WS_VSCROLL), editor_(editor)
{
}

void cDropList::NoteRelease(cPoint point)
{
    cListBox::NoteRelease(point);
    // A release that hits no item takes nothing, and the list stays open.
    const int32_t index = ItemAtPoint(point);
    if (index != kNone) {
        SetCurSel(index);
        editor_.TakeListValue();
    }
}

// ---- cDropButton ----------------------------------------------------------------------

cDropButton::cDropButton(cView* enclosure, cTableListCellEditor& editor) : cPane(enclosure, cRect{}), editor_(editor)
{
    SetBackground(cColor::Palette(4).GetValue());
}

void cDropButton::Draw(cPort& port, const cRect&)
{
    const cRect r = GetBounds();
    port.FillRect(r, cColor::Palette(4));
    port.SetPen(cPen(1, cColor::Palette(0)));
    port.MoveTo(r.left, r.bottom - 1);
    port.LineTo(r.left, r.top);
    port.LineTo(r.right - 1, r.top);
    port.SetPen(cPen(1, cColor::Palette(1)));
    // Goes on from the top right corner where the light edge stopped, so the dark edge depends on
    // the pen position left by the lines above.
    port.LineTo(r.right - 1, r.bottom - 1);
    port.LineTo(r.left, r.bottom - 1);
    // The arrow pointing down, filled.
    const int32_t middle = (r.left + r.right) / 2;
    const int32_t top = (r.top + r.bottom) / 2 - 2;
    port.SetPen(cPen(1, cColor::Palette(8)));
    // Each line is two shorter than the one above, in spans of 7, 5, 3 and 1, ending in the tip
    // under the middle.
    for (int32_t step = 0; step < 4; ++step) {
        port.MoveTo(middle - 3 + step, top + step);
        port.LineTo(middle + 4 - step, top + step);
    }
}

void cDropButton::DoMouseDown(cPoint, uint16_t)
{
    editor_.DoCommand(cTableListCellEditor::kDropCommand, this);
}

// ---- cTableListCellEditor -----------------------------------------------------------------

cTableListCellEditor::cTableListCellEditor(cTableGrid& grid, const cRect& frame, uint16_t columnId, int32_t maxHeight,
                                           std::vector<cString> values)
    : cCellEditField(grid, Narrowed(frame), columnId, maxHeight), values_(std::move(values))
{
    // The strings go in in the order of values_, so an index in the list is also an index into
    // values_; SelectValue relies on that. The list stays hidden until OpenList.
    list_ = new cDropList(&grid, *this);
    list_->Hide();
    for (const cString& value : values_)
        list_->AddString(value.Text());
    button_ = new cDropButton(&grid, *this);
    button_->SetFrame({frame.right - kButtonWidth, frame.top, frame.right, frame.bottom});
}

cTableListCellEditor::~cTableListCellEditor()
{
    // Both are children of the grid, not of this editor, yet hold a reference to it, so they must
    // go with it.
    delete button_;
    delete list_;
}

void cTableListCellEditor::Show()
{
    cCellEditField::Show();
    button_->Show();
}

void cTableListCellEditor::SetFrame(const cRect& frame, bool redraw)
{
    // The frame is that of the whole cell, button included. Handing back GetFrame() would narrow
    // the text by another 16 pixels; EditorArea() gives the full width.
    CloseList();
    cCellEditField::SetFrame(Narrowed(frame), redraw);
    button_->SetFrame({frame.right - kButtonWidth, frame.top, frame.right, frame.bottom}, redraw);
}

cRect cTableListCellEditor::EditorArea() const
{
    const cRect text = GetFrame();
    return {text.left, text.top, text.right + kButtonWidth, text.bottom};
}

// Below the editor the list shares its last pixel row: editor 40 to 60, height 84, visible to 200
// gives 59 to 143. An editor at 150 to 170 would need 253, so the list goes above it, 66 to 150.
// If that passes the visible top, the list is pushed down to it and may cover the editor.
cRect cTableListCellEditor::ListFrame(const cRect& editor, const cRect& visible, int32_t height)
{
    cRect frame{editor.left, editor.bottom - 1, editor.right, editor.bottom - 1 + height};
    if (frame.bottom > visible.bottom)
        frame = {editor.left, editor.top - height, editor.right, editor.top};
    if (frame.top < visible.top)
        frame = frame.Offset(0, visible.top - frame.top);
    return frame;
}

int32_t cTableListCellEditor::WidestValue() const
{
    // Nothing is drawn on this bitmap; it only provides a port to measure text in the grid's font.
    cBitmap surface(1, 1);
    cPort port(surface);
    port.SetFont(Grid().GetFont());
    int32_t widest = 0;
    for (const cString& value : values_)
        widest = std::max(widest, port.TextWidth(value.Text()));
    return widest;
}

bool cTableListCellEditor::IsListOpen() const
{
    return list_->IsVisible();
}

void cTableListCellEditor::OpenList()
{
    // An open list thus has at least one value, which the clamp in SelectValue needs: with none,
    // its upper bound would be -1.
    if (IsListOpen() || values_.empty())
        return;
    list_->SetFont(Grid().GetFont());
    // Eight values with items 16 high give 5 * 16 + 4 = 84.
    const int32_t height = GetVisibleRows() * std::max<int32_t>(1, list_->GetItemHeight()) + kListFrame;
    cRect area = EditorArea();
    // A narrow cell still shows its values whole.
    area.right = std::max(area.right, area.left + WidestValue() + kListMargins);
    list_->SetFrame(ListFrame(area, Grid().GetBounds(), height));
    cString text;
    GetText(text);
    list_->SetCurSel(text.Length() ? list_->FindStringExact(-1, text.Text()) : cListBox::kNone);
    list_->Show();
}

void cTableListCellEditor::CloseList()
{
    if (!IsListOpen())
        return;
    list_->Hide();
    // The list may have covered part of the editor, at least its last pixel row when opened below.
    Invalidate();
}

void cTableListCellEditor::ToggleList()
{
    IsListOpen() ? CloseList() : OpenList();
}

void cTableListCellEditor::TakeListValue()
{
    const int32_t index = list_->GetCurSel();
    if (index != cListBox::kNone)
        SelectValue(index);
    CloseList();
}

void cTableListCellEditor::SelectValue(int32_t index)
{
    // Callers may step past either end: Up on the first value passes -1 and stays at 0, Page Down
    // near the end stops at the last.
    index = std::clamp(index, int32_t(0), int32_t(values_.size()) - 1);
    list_->SetCurSel(index);
    SelectAll();
    ReplaceSelection(values_[size_t(index)].Text());
    SetModify(true);
}

uint16_t cTableListCellEditor::ListKey(uint16_t virtualKey)
{
    // Answers 1 when the key was used. A page is one row less than shows, so with five rows Page
    // Down goes from 2 to 6. With nothing selected Up and Down pick the first value, while paging
    // counts from 0.
    const int32_t selected = list_->GetCurSel();
    const int32_t last = int32_t(values_.size()) - 1;
    switch (virtualKey) {
    case VK_UP: SelectValue(selected == cListBox::kNone ? 0 : selected - 1); return 1;
    case VK_DOWN: SelectValue(selected == cListBox::kNone ? 0 : std::min(selected + 1, last)); return 1;
    case VK_PRIOR: SelectValue(std::max(selected, int32_t(0)) - (GetVisibleRows() - 1)); return 1;
    case VK_NEXT: SelectValue(std::max(selected, int32_t(0)) + (GetVisibleRows() - 1)); return 1;
    case VK_HOME: SelectValue(0); return 1;
    case VK_END: SelectValue(last); return 1;
    default: return 0;
    }
}

uint16_t cTableListCellEditor::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    const bool arrow = virtualKey == VK_UP || virtualKey == VK_DOWN;
    if (arrow && (flags & kKeyAlt)) {
        ToggleList();
        return 1;
    }
    // Swallowed here, so that neither the list nor the base class acts on it.
    if (arrow && (flags & kKeyControl))
        return 1;
    if (IsListOpen()) {
        if (ListKey(virtualKey))
            return 1;
        if (virtualKey == VK_ESCAPE) {
            CloseList();
            return 1;
        }
        // No return here: the value goes into the text first, then the base class gets the same
        // key and moves the edit on with the new text.
        if (virtualKey == VK_RETURN || virtualKey == VK_TAB)
            TakeListValue();
    } else if (arrow) {
        OpenList();
        return 1;
    }
    return cCellEditField::HandleKey(virtualKey, flags);
}

uint16_t cTableListCellEditor::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kDropCommand) {
        ToggleList();
        return 1;
    }
    return cCellEditField::DoCommand(command, source, value);
}
