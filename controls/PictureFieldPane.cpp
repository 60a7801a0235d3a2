// The picture field's editor: the picture with its Undo, and the panes
// that show it on the form and over a table cell.
#include "controls/PictureFieldPane.h"

#include "controls/TableGrid.h"
#include "controls/TableView.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Pen.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

#include <utility>

// ---- cPictureEdit -----------------------------------------------------------------

cPictureEdit::cPictureEdit(cPictureValue picture) : current_(std::move(picture)) {}

// The registration holds a pointer to this object. Left in place, it would let a later low-memory
// notice call ReleaseMemory on a destroyed editor.
cPictureEdit::~cPictureEdit()
{
    RegisterLowMemoryHandler(0, this);
}

void cPictureEdit::KeepForUndo(cPictureValue picture)
{
    previous_ = std::move(picture);
    undoable_ = true;
    // Runs at each change, so the registration follows the picture that is kept. Pasting into an
    // empty field keeps the empty picture and withdraws the handler; undoing that paste keeps the
    // pasted picture and registers it.
    RegisterLowMemoryHandler(previous_.GetKind() != kPictureEmpty ? 1 : 0, this);
}

void cPictureEdit::SetPicture(cPictureValue picture)
{
    // The exchange puts the new picture in place and hands out the old one in a single step, so
    // current_ is not left in a moved-from state.
    KeepForUndo(std::exchange(current_, std::move(picture)));
    changed_ = true;
}

bool cPictureEdit::Undo()
{
    if (!undoable_)
        return false;
    // The exchange is complete before KeepForUndo starts, so previous_ has already been moved into
    // current_ when it is overwritten with the picture shown until now. A second Undo therefore
    // brings that one back.
    KeepForUndo(std::exchange(current_, std::move(previous_)));
    return true;
}

void cPictureEdit::DropUndo()
{
    RegisterLowMemoryHandler(0, this);
    previous_ = cPictureValue();
    undoable_ = false;
}

uint16_t cPictureEdit::ReleaseMemory()
{
    // Has to be read before the assignment below, after which previous_ is empty in any case. The
    // result tells the caller whether a picture was really given up.
    const bool freed = previous_.GetKind() != kPictureEmpty;
    previous_ = cPictureValue();
    undoable_ = false;
    return freed ? 1 : 0;
}

// ---- cPictureFieldPane ------------------------------------------------------------

cPictureFieldPane::cPictureFieldPane(cView* enclosure, const cRect& frame, uint16_t fieldId, cPictureValue picture)
    : cPane(enclosure, frame), edit_(std::move(picture)), fieldId_(fieldId)
{
}

void cPictureFieldPane::SetPicture(cPictureValue picture)
{
    edit_.SetPicture(std::move(picture));
    // The new picture is already in edit_ at this point, so both the repaint and an override of
    // OnPictureChanged find it there.
    Invalidate();
    OnPictureChanged();
}

bool cPictureFieldPane::Undo()
{
    // With nothing to undo there is no repaint and no notice to the derived class.
    if (!edit_.Undo())
        return false;
    Invalidate();
    OnPictureChanged();
    return true;
}

bool cPictureFieldPane::IsClearKey(uint16_t virtualKey, uint16_t flags)
{
    // Delete counts whatever the flags say; F9 counts only with the control flag set.
    return virtualKey == VK_DELETE || (virtualKey == VK_F9 && (flags & kKeyControl));
}

uint16_t cPictureFieldPane::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (IsClearKey(virtualKey, flags)) {
        SetPicture(cPictureValue());
        return 1;
    }
    return cPane::HandleKey(virtualKey, flags);
}

void cPictureFieldPane::Draw(cPort& port, const cRect& area)
{
    cPane::Draw(port, area);
    const cRect bounds = GetBounds();
    // One pixel is left free on each side, so that the frame drawn afterwards does not cover the
    // picture.
    edit_.GetPicture().Paint(port, cPixelRect{bounds.Inflate(-1, -1)}, cPictureFit{});
    port.SetPen(cPen(1, cColor(RGB(0, 0, 0))));
    // The right and bottom edges lie just outside the pane: with bounds from 0 to 80 the last
    // visible column is 79.
    const int32_t right = bounds.right - 1;
    const int32_t bottom = bounds.bottom - 1;
    port.Polyline({{bounds.left, bounds.top}, {right, bounds.top}, {right, bottom}, {bounds.left, bottom},
                   {bounds.left, bounds.top}});
}

// ---- cTablePictureFieldPane -------------------------------------------------------

cTablePictureFieldPane::cTablePictureFieldPane(cTableGrid& grid, const cRect& frame, uint16_t columnId,
                                               cPictureValue picture)
    : cPictureFieldPane(&grid, frame, columnId, std::move(picture)), grid_(grid)
{
}

uint16_t cTablePictureFieldPane::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    cTableView& table = grid_.GetOwner();
    switch (virtualKey) {
    case VK_ESCAPE:
        // Gives the edit up; the grid deletes this pane.
        grid_.CancelEditAndMove(grid_.GetActiveRow(), grid_.GetActiveColumn());
        // The pane must not be touched any more here, so only a constant is returned.
        return 1;
    case VK_TAB:
        (flags & kKeyShift) ? table.PreviousColumn() : table.NextColumn();
        return 1;
    case VK_RETURN: table.NextColumn(); return 1;
    // Delete and Ctrl+F9 reach the base class this way and clear the picture in a cell as they do
    // on the form.
    default: return cPictureFieldPane::HandleKey(virtualKey, flags);
    }
}

void cTablePictureFieldPane::Draw(cPort& port, const cRect& area)
{
    // Has to come first: filling after the base class has drawn would wipe out the picture and its
    // frame.
    port.FillRect(area, cColor(GetSysColor(COLOR_WINDOW)));
    cPictureFieldPane::Draw(port, area);
}

void cTablePictureFieldPane::OnPictureChanged()
{
    grid_.GetOwner().ClearLayoutChanged();
}
