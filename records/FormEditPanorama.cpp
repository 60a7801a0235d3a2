// The form view's pane: drawing the form and the field in edit, and the
// user's clicks and keys.
#include "records/FormEditPanorama.h"

#include "controls/PictureFieldPane.h"
#include "core/PictureValue.h"
#include "documents/LayoutObject.h"
#include "layout/TextEditor.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"
#include "records/FormEditDoc.h"
#include "records/RecordSetDoc.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The outline of the field in edit lies this far outside its rectangle.
constexpr int32_t kOutline = 2;
constexpr uint32_t kOutlineColor = RGB(0, 90, 200);

// A frame this far outside the rectangle.
void Outline(cPort& port, const cRect& rect, int32_t outside)
{
    // A field that is not on the form has an empty rectangle; without this check a small box would
    // be drawn for it.
    if (rect.IsEmpty())
        return;
    // With outside at 2, a field from (10, 10) to (50, 20) gets a frame from (8, 8) to (52, 22).
    // The lines use the port's current pen, so the caller sets it first.
    const cRect outline{rect.left - outside, rect.top - outside, rect.right + outside, rect.bottom + outside};
    port.MoveTo(outline.left, outline.top);
    port.LineTo(outline.right, outline.top);
    port.LineTo(outline.right, outline.bottom);
    port.LineTo(outline.left, outline.bottom);
    port.LineTo(outline.left, outline.top);
}

}  // namespace

// The pane keeps a reference to the form document and calls it for nearly everything, so the
// document must outlive the pane.
cFormEditPanorama::cFormEditPanorama(cView* enclosure, const cRect& frame, cFormEditDoc& form)
    : cPanorama(enclosure, frame, &form), form_(form)
{
    SetSizing(kSizeStretch, kSizeStretch);
    SetBackground(PALETTEINDEX(kPaletteWindow));
}

bool cFormEditPanorama::GetPlacement(const cRect& paneArea, cRect& frame) const
{
    frame = paneArea;
    return true;
}

void cFormEditPanorama::FitLayout()
{
    cLayoutObject* layout = form_.GetLayout();
    const cRect bounds = layout ? layout->GetBounds() : cRect{};
    // The extent runs from the origin to the layout's far corner, so the space left of and above
    // the objects is kept. Bounds from (20, 10) to (600, 400) give 600 by 400; with no layout the
    // extent is still 1 by 1.
    const cRect extent{0, 0, std::max(bounds.right, int32_t(1)), std::max(bounds.bottom, int32_t(1))};
    if (extent != GetExtent())
        SetExtent(extent, false);
}

// Scrolls just far enough to bring the field and its outline into view. The far edges come first
// and the near edges last, so a field larger than the pane shows its top left part. With 0 to 300
// visible, a field from 310 to 330 scrolls to 332 - 300 = 32.
void cFormEditPanorama::ShowField(const cRect& field)
{
    if (field.IsEmpty())
        return;
    const cRect visible = GetVisibleRect();
    cPoint position = GetScrollPosition();
    if (field.bottom + kOutline > visible.bottom)
        position.y += field.bottom + kOutline - visible.bottom;
    if (field.top - kOutline < position.y)
        position.y = std::max(int32_t(0), field.top - kOutline);
    if (field.right + kOutline > visible.right)
        position.x += field.right + kOutline - visible.right;
    if (field.left - kOutline < position.x)
        position.x = std::max(int32_t(0), field.left - kOutline);
    if (position != GetScrollPosition())
        ScrollTo(position);
}

void cFormEditPanorama::RepaintArea(const cRect& area)
{
    if (area.IsEmpty())
        return;
    const cPoint at = GetScrollPosition();
    // The area is moved to pane coordinates and widened by 3: the outline lies 2 outside the field
    // and its pen is 2 wide, so one more unit is needed to leave no trace of it.
    const cRect local{area.left - at.x - kOutline - 1, area.top - at.y - kOutline - 1, area.right - at.x + kOutline + 1,
                      area.bottom - at.y + kOutline + 1};
    Invalidate(&local);
}

cRect cFormEditPanorama::ToPane(const cRect& area) const
{
    const cPoint at = GetScrollPosition();
    return area.Offset(-at.x, -at.y);
}

void cFormEditPanorama::NextCell()
{
    form_.AdvanceFromEditor();
}

void cFormEditPanorama::PreviousCell()
{
    form_.BackFromEditor();
}

// The edit is given up: no field is current until the user enters one.
void cFormEditPanorama::CancelEdit()
{
    // DoMouseDown looks at the current field: once it is 0, a press on empty ground outlines the
    // fields instead of going to ClickAt.
    form_.GetRecordSet().SetCurrentField(0);
    form_.CloseFieldEditor();
}

bool cFormEditPanorama::MayChange()
{
    return form_.MayChangeEditor();
}

bool cFormEditPanorama::Takes(char character)
{
    return form_.FieldTakes(form_.GetEditorField(), character);
}

// The caret scroll rule of the design surface's text editor: after typing,
// a caret out of sight comes to the middle of the form, in whole units.
void cFormEditPanorama::FollowCaret(cCellEditor& editor, cPoint caret)
{
    if (caret.x < 0 || caret.y < 0)
        return;
    const cPoint at = GetScrollPosition();
    // The editor's frame is in pane coordinates. Adding the scroll position puts it in the form's,
    // which the visible rectangle and the extent use.
    const cRect frame = editor.GetFrame().Offset(at.x, at.y);
    const caretscroll::cSurface surface{GetVisibleRect(), GetExtent(), GetScrollStep(SB_HORZ),
                                        GetScrollStep(SB_VERT)};
    // A font's pixel height can be negative, so its size is taken, and at least 1 keeps the line
    // from having no height.
    const int32_t line = std::max<int32_t>(1, std::abs(editor.GetFont().GetPixelHeight()));
    const cPoint units = caretscroll::Distance(surface, {frame.left + caret.x, frame.top + caret.y}, line, 0, frame);
    if (units.x || units.y)
        ScrollBy(units.x * surface.unitX, units.y * surface.unitY);
}

void cFormEditPanorama::ScrollBy(int32_t dx, int32_t dy, bool redraw)
{
    cPanorama::ScrollBy(dx, dy, redraw);
    // The editor is placed after the base class has scrolled, as its place depends on the new
    // scroll position.
    form_.PlaceEditor();
}

void cFormEditPanorama::DoMouseDown(cPoint point, uint16_t)
{
    const cPoint at = PointToPanorama(point);
    // The document gets the press when it hits a field or a button, or when a field is current and
    // has to be left. Any other press outlines the fields until the button comes up.
    if (form_.FieldAt(at) || form_.GetRecordSet().GetCurrentField() || !form_.ScriptButtonAt(at).IsEmpty()) {
        form_.ClickAt(at);
        // The caret goes where the field was clicked.
        if (cCellEditor* editor = form_.GetTextEditor(); editor && editor->GetFrame().Contains(point)) {
            // The editor is asked for after ClickAt, which may have opened it. Field programs may
            // also have sent the caret to another field; the point then lies outside the editor
            // and the caret is left alone. Frame and point are both in pane coordinates.
            const cRect frame = editor->GetFrame();
            const int32_t position = editor->CharFromPoint({point.x - frame.left, point.y - frame.top});
            editor->SetSelection(position, position);
        }
        return;
    }
    showingFields_ = true;
    Invalidate();
}

void cFormEditPanorama::DoMouseUp(cPoint, uint16_t)
{
    // The release after a click on a field or button ends here, without drawing the form again.
    if (!showingFields_)
        return;
    showingFields_ = false;
    Invalidate();
}

uint16_t cFormEditPanorama::HandleKeystroke(uint16_t virtualKey, uint16_t flags)
{
    // The picture field's keys, as its editor pane takes them.
    if (form_.GetPictureEditor() && cPictureFieldPane::IsClearKey(virtualKey, flags)) {
        form_.DoCommand(kCmdEditClear);
        return 1;
    }
    if (virtualKey != VK_TAB)
        return cPanorama::HandleKeystroke(virtualKey, flags);
    if (flags & kKeyShift)
        form_.BackFromEditor();
    else
        form_.AdvanceFromEditor();
    return 1;
}

uint16_t cFormEditPanorama::HandleChar(uint16_t character, uint16_t, uint16_t)
{
    // The control characters have the codes of their keys.
    switch (character) {
    case VK_TAB:
    case VK_RETURN: form_.AdvanceFromEditor(); break;
    case VK_ESCAPE: CancelEdit(); break;
    default:
        // Backspace is let through although it is a control character, since the editor handles
        // it. Codes above 0xFF would not fit the single byte passed on.
        if ((character < ' ' && character != VK_BACK) || character > 0xFF)
            return 0;
        form_.TypeCharacter(char(character));
        break;
    }
    return 1;
}

void cFormEditPanorama::PaintPicture(cPort& port, uint32_t field)
{
    cPixelRect frame;
    // Just the rectangle part of the frame is assigned; whatever else the frame type holds keeps
    // its default.
    static_cast<cRect&>(frame) = form_.GetFieldRect(field);
    if (frame.IsEmpty())
        return;
    form_.ShownPicture(field).Paint(port, frame, cPictureFit{});
}

// The order is what lies on top: white ground, the layout, the pictures, the grey frames while the
// button is down, and the outline of the field in edit last, so nothing covers it.
void cFormEditPanorama::Draw(cPort& port, const cRect& area)
{
    port.FillRect(area, cColor(RGB(255, 255, 255)));
    if (cLayoutObject* layout = form_.GetLayout())
        layout->Draw(port, area);
    // Pictures come through ShownPicture, so a picture pasted into the field in edit shows before
    // it is stored.
    for (uint32_t shown : form_.GetFieldOrder())
        if (form_.IsPictureField(shown))
            PaintPicture(port, shown);
    if (showingFields_) {
        port.SetPen(cPen(1, cColor(RGB(128, 128, 128))));
        for (uint32_t shown : form_.GetFieldOrder())
            Outline(port, form_.GetFieldRect(shown), 1);
    }
    const uint32_t field = form_.GetEditorField();
    const cRect rect = form_.GetFieldRect(field);
    if (!field || rect.IsEmpty())
        return;
    port.SetPen(cPen(2, cColor(kOutlineColor)));
    Outline(port, rect, kOutline);
}
