// The form designer's design surface.
#include "layout/DesignPanorama.h"

#include "core/FontRegistry.h"
#include "layout/Constants.h"
#include "layout/DesignDoc.h"
#include "layout/DesignGrid.h"
#include "layout/DesignTracker.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/GraphicTools.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <cstdlib>

namespace {

// A click with a text or field tool makes an object this wide; anything
// else drawn as a click is dropped.
constexpr int32_t kClickedTextWidth = 100;
// A text, field or button drawn narrower than this counts as clicked and gets its default size.
// Other kinds are dropped only when both width and height are 0.
constexpr int32_t kSmallestDrawnWidth = 10;
// A button made with a click: the size of a dialog's push button.
constexpr cPoint kClickedButtonSize{80, 25};
constexpr uint32_t kGridDotColour = 0x01000008;

// A locked object is protected unless its list lets locked objects be selected. One without an
// owner is never protected.
bool IsProtected(const cGraphicObject& object)
{
    return object.IsLocked() && object.GetOwner() && !object.GetOwner()->GetLockedSelectable();
}

bool IsTextKind(const cGraphicObject& object)
{
    return object.IsKind(cObjectKind::Text) || object.IsKind(cObjectKind::FieldLabel);
}

}  // namespace

cDesignPanorama::cDesignPanorama(cView* enclosure, const cRect& frame, cDesignDoc& designer)
    : cModePanorama(enclosure, frame, &designer), designer_(designer)
{
    SetExtent(kPage, false);
}

cDesignPanorama::~cDesignPanorama() = default;

// Asked of the designer at each use instead of being kept, and it can be null, so callers check
// it.
cGraphicList* cDesignPanorama::List() const
{
    return designer_.GetLayoutList();
}

// ---- Grid ----------------------------------------------------------------------

bool cDesignPanorama::SnapsToGrid() const
{
    return DesignGridSettings().snapToGrid != 0;
}

// With force the point snaps even when the setting is off; without a layout it stays as it is.
void cDesignPanorama::SnapToGrid(cPoint& point, bool force) const
{
    cGraphicList* list = List();
    if (list && (force || SnapsToGrid()))
        list->SnapPoint(point);
}

cPoint cDesignPanorama::GetMoveThreshold() const
{
    const cDesignGridSettings& grid = DesignGridSettings();
    const cPoint unit = grid.PixelsPerUnit();
    return {MoveThreshold(unit.x, grid.divisionsPerUnit), MoveThreshold(unit.y, grid.divisionsPerUnit)};
}

void cDesignPanorama::DrawGrid(cPort& port, const cRect& area)
{
    const cDesignGridSettings& grid = DesignGridSettings();
    if (!grid.showGrid || grid.divisionsPerUnit == 0)
        return;
    const cPoint unit = grid.PixelsPerUnit();
    const int32_t d = grid.divisionsPerUnit;
    const cColor dot(kGridDotColour);
    // Truncation starts the loop at or before the area's edge, so no dot inside is missed. With 96
    // pixels and 8 divisions, a top of 100 gives index 8 and the row at 96.
    for (int32_t j = area.top * d / unit.y;; ++j) {
        const int32_t y = j * unit.y / d;
        if (y > area.bottom)
            break;
        for (int32_t i = area.left * d / unit.x;; ++i) {
            // Multiplying before dividing keeps rounding errors from adding up. With 37 pixels and
            // 10 divisions the dots fall at 0, 3, 7, 11 and so on, and the tenth lands exactly on
            // 37.
            const int32_t x = i * unit.x / d;
            if (x > area.right)
                break;
            port.SetPixel(x, y, dot);
        }
    }
}

void cDesignPanorama::ScrollBy(int32_t dx, int32_t dy, bool redraw)
{
    cModePanorama::ScrollBy(dx, dy, redraw);
    // The rulers are separate from this surface and must be redrawn to match the new scroll
    // position.
    designer_.InvalidateRulers();
}

void cDesignPanorama::Draw(cPort& port, const cRect& area)
{
    // What is drawn later covers what came before: grid, layout, drag images or handles, the
    // object being made, then the rubber band.
    DrawGrid(port, area);
    cGraphicList* list = List();
    if (!list)
        return;
    const bool dragging = dragImages_ != nullptr;
    list->Draw(port, area);
    if (dragging && dragImages_->CountSelected() > kLargestOutlinedDrag) {
        // Many objects drag as one frame: each outline would cost a redraw.
        port.DrawFocusRect(dragImages_->GetSelectionBounds());
    } else if (dragging) {
        dragImages_->Draw(port, area);
    } else if (list->GetHandlesShown()) {
        // Handles are left out during a drag, when the objects in the layout still stand at their
        // old places.
        for (cGraphicObject* object = list->GetHead(); object != list->GetTailSentinel(); object = list->NextOf(object))
            if (cGraphicList::IsSelectedObject(*object))
                object->DrawHandles(port);
    }
    if (creation_)
        creation_->Draw(port);
    // The band keeps the press point as its first corner, so dragging up or left gives an inverted
    // rectangle that must be put in order first.
    if (action_ == kPressRubberBand || action_ == kPressRubberBandAdding)
        port.DrawFocusRect(NormalizedRect(band_));
}

// ---- Press --------------------------------------------------------------------

uint16_t cDesignPanorama::ActionAtPoint(cPoint point)
{
    cGraphicList* list = List();
    cGraphicTool* tool = designer_.GetCurrentTool();
    // Cleared before the first return, so that nothing from an earlier press remains.
    tracked_ = nullptr;
    handle_ = 0;
    if (!list || !tool)
        return kPressNone;
    const uint16_t kind = tool->GetToolKind();
    // The other tools create even on top of an existing object.
    if (kind != kToolKindSelect && kind != kToolKindText)
        return kPressCreate;
    if (kind == kToolKindSelect) {
        // The number boxes are tried before the objects, so a box wins over an object at the same
        // point.
        tracked_ = TabOrderBoxAt(point);
        if (tracked_)
            return kPressTabNumber;
    }
    const cListHit hit = list->HitTest(point);
    tracked_ = hit.object;
    handle_ = hit.handle;
    // The text tool edits a text it hits; on another kind of object, or on a protected text, it
    // starts a new one.
    if (kind == kToolKindText)
        return tracked_ && IsTextKind(*tracked_) && !IsProtected(*tracked_) ? kPressEditText : kPressCreate;
    if (!tracked_)
        return kPressRubberBand;
    // Tested before the handle, so a protected object cannot be resized.
    if (IsProtected(*tracked_))
        return kPressProtected;
    return handle_ != 0 ? kPressResize : kPressOnObject;
}

// Turns a press into an action and the state that action needs, then starts a tracker for those
// that continue while the button is down. The Track methods change only the band, the clones or
// the unfinished object; DoMouseUp carries the result over to the layout. Actions that are
// complete with the press get no tracker.
void cDesignPanorama::DoMouseDown(cPoint point, uint16_t flags)
{
    // A second press during tracking would overwrite the action and the clones in use.
    if (GetTracker() && GetTrackingState())
        return;
    TakeFocus();
    cGraphicList* list = List();
    if (!list)
        return;
    // Must come before the hit test: ending the typing can remove an empty text, and tracked_
    // could otherwise point to it.
    list->EndEditing();
    pressPoint_ = point;
    action_ = ActionAtPoint(point);
    bool track = true;
    const bool shift = flags & kMouseShift;
    switch (action_) {
    case kPressOnObject:
    case kPressProtected:
        if (shift) {
            tracked_->ToggleSelection();
            // A Shift click that deselected the object must not go on to drag it.
            track = tracked_->IsSelected() && action_ == kPressOnObject;
        } else if (!cGraphicList::IsSelectedObject(*tracked_)) {
            // An object that is selected already keeps the whole selection, so that a group can be
            // dragged by one of its members.
            list->DeselectAll();
            tracked_->Select();
        }
        if (action_ == kPressProtected) {
            // A protected object can be selected, but the release then finds no action to carry
            // out.
            action_ = kPressNone;
            track = false;
        }
        designer_.SelectionChanged();
        break;
    case kPressRubberBand:
        if (shift)
            action_ = kPressRubberBandAdding;
        else
            list->DeselectAll();
        band_ = {point.x, point.y, point.x, point.y};
        break;
    case kPressCreate: {
        list->DeselectAll();
        cPoint corner = point;
        SnapToGrid(corner);
        const cFontDescriptor font(designer_.GetCurrentFont(), list->GetFontRegistry());
        // The object belongs to creation_ until ReleaseCreation appends it to the list. When the
        // tool returns none, nothing is tracked.
        creation_ = designer_.GetCurrentTool()->CreateObject(list, designer_.GetCurrentAttributes(),
                                                             {corner.x, corner.y, corner.x, corner.y}, &font);
        tracked_ = creation_.get();
        track = creation_ != nullptr;
        break;
    }
    case kPressResize:
        // Two copies are needed: dragBase_ keeps the starting state, and dragImages_ is the one
        // drawn and replaced at each step.
        dragBase_ = list->CloneSelection();
        dragImages_ = list->CloneSelection();
        break;
    case kPressEditText:
        list->DeselectAll();
        list->SetEditedObject(tracked_);
        track = false;
        break;
    case kPressTabNumber:
        NumberField(*tracked_);
        track = false;
        break;
    default: track = false; break;
    }
    if (track)
        SetCurrentTracker(std::make_unique<cDesignTracker>(*this, action_));
    else
        SetCurrentTracker(nullptr);
    Invalidate();
}

// ---- Feedback ---------------------------------------------------------------------

bool cDesignPanorama::IsTrackingLine() const
{
    return tracked_ && tracked_->IsKind(cObjectKind::Line);
}

cRect cDesignPanorama::GetTrackedRect() const
{
    return tracked_ ? NormalizedRect(tracked_->GetRect()) : cRect{};
}

// A press on an object becomes a move only here. A plain click still has kPressOnObject at the
// release, so DoMouseUp moves nothing.
void cDesignPanorama::BeginMove()
{
    action_ = kPressMove;
    if (cGraphicList* list = List()) {
        dragBase_ = list->CloneSelection();
        dragImages_ = list->CloneSelection();
    }
}

void cDesignPanorama::TrackRubberBand(cPoint corner)
{
    band_.right = corner.x;
    band_.bottom = corner.y;
    Invalidate();
}

void cDesignPanorama::TrackCreation(cPoint anchor, cPoint corner)
{
    if (!creation_)
        return;
    // Collapsing the object to the anchor first makes each step independent of the last one, also
    // when the mouse crosses to the other side.
    creation_->SetRectAndUpdate({anchor.x, anchor.y, anchor.x, anchor.y}, 0);
    creation_->SetEndPoint(corner);
    Invalidate();
}

void cDesignPanorama::TrackMove(cPoint offset)
{
    if (!dragBase_)
        return;
    // The offset counts from the start of the drag, so each step begins with a fresh copy. Offsets
    // of 5 and then 8 leave the images at 8, not 13.
    dragImages_ = dragBase_->Clone();
    dragImages_->SelectAll();
    dragImages_->MoveSelectionBy(offset);
    Invalidate();
}

void cDesignPanorama::TrackResize(double xFactor, double yFactor)
{
    if (!dragBase_)
        return;
    // The factors also apply to the starting size: 1.5 followed by 2.0 gives twice the size, not
    // three times.
    dragImages_ = dragBase_->Clone();
    dragImages_->SelectAll();
    dragImages_->ResizeSelection(xFactor, yFactor, handle_);
    Invalidate();
}

void cDesignPanorama::EndFeedback()
{
    dragBase_.reset();
    dragImages_.reset();
    creation_.reset();
    // During a creation this points into creation_, which is gone by now.
    tracked_ = nullptr;
    handle_ = 0;
    action_ = kPressNone;
    Invalidate();
}

void cDesignPanorama::Changed()
{
    designer_.LayoutChanged();
}

cGraphicObject* cDesignPanorama::TabOrderBoxAt(cPoint point) const
{
    cGraphicList* list = List();
    if (!list)
        return nullptr;
    const std::unique_ptr<cFieldCollection> fields = list->CollectDisplayFields(false, false);
    // An empty rectangle stands for the point. If several boxes contain it, the first field in the
    // collection's order is taken.
    const cRect at{point.x, point.y, point.x, point.y};
    for (int32_t i = 0; i < fields->Count(); ++i)
        if (fields->FieldAt(i)->HitsSequenceMarker(at))
            return fields->FieldAt(i);
    return nullptr;
}

void cDesignPanorama::NumberField(cGraphicObject& object)
{
    cGraphicList* list = List();
    auto* field = dynamic_cast<cDisplayField*>(&object);
    // Zero means not numbered yet; a field with a number keeps it and uses up no new one. If the
    // next number is 3, the field gets 3 and the list goes on with 4.
    if (!list || !field || field->GetSequenceNumber() != 0)
        return;
    const uint16_t number = list->GetNextTabOrder();
    field->SetSequenceNumber(number);
    list->SetNextTabOrder(uint16_t(number + 1));
    Changed();
}

// ---- Release ----------------------------------------------------------------------

void cDesignPanorama::ReleaseCreation()
{
    cGraphicList* list = List();
    // Ownership moves to this local, so each early return below destroys the unfinished object.
    std::unique_ptr<cGraphicObject> object = std::move(creation_);
    if (!object || !list)
        return;
    cRect rect = NormalizedRect(object->GetRect());
    const bool textual = IsTextKind(*object) || object->IsKind(cObjectKind::DisplayField);
    if (rect.Width() < kSmallestDrawnWidth && textual) {
        // Only the width is replaced: a text drawn 4 wide and 30 high becomes 100 by 30.
        rect.right = rect.left + kClickedTextWidth;
        object->SetRectAndUpdate(rect, 0);
    } else if (rect.Width() < kSmallestDrawnWidth && object->IsKind(cObjectKind::Button)) {
        // A narrow button loses its drawn height as well: 4 by 60 becomes 80 by 25.
        rect = cRect::FromSize(rect.left, rect.top, kClickedButtonSize.x, kClickedButtonSize.y);
        object->SetRectAndUpdate(rect, 0);
    } else if (rect.Width() == 0 && rect.Height() == 0) {
        return;
    }
    object->Normalise();
    object->ComputeBounds();
    cGraphicTool* tool = designer_.GetCurrentTool();
    // The tool can still refuse the object, which then never reaches the list.
    if (!tool || !tool->CompleteObject(*object, 0))
        return;
    // Taken before the move, after which object is null.
    cGraphicObject* added = object.get();
    list->Append(std::move(object));
    added->Select();
    const bool text = IsTextKind(*added);
    if (added->IsKind(cObjectKind::Text))
        added->SetFormatWord(designer_.GetTextAlignment());
    if (text) {
        list->DeselectAll();
        list->SetEditedObject(added);
    }
    // A text keeps its tool because its typing has just begun. Other kinds go back to the select
    // tool unless the user keeps the current one.
    if (!designer_.GetKeepTool() && !text)
        designer_.SelectTool(kCmdSelectTool);
    Changed();
}

void cDesignPanorama::DoMouseUp(cPoint point, uint16_t)
{
    cGraphicList* list = List();
    auto* tracker = dynamic_cast<cDesignTracker*>(GetTracker());
    if (!list) {
        EndFeedback();
        return;
    }
    switch (action_) {
    case kPressRubberBand:
    case kPressRubberBandAdding:
        // The press cleared the selection for a plain band, while a band begun with Shift works on
        // the selection as it was.
        list->ToggleSelectionInRect(NormalizedRect(band_));
        designer_.SelectionChanged();
        break;
    case kPressCreate: ReleaseCreation(); break;
    case kPressMove:
        // A move that ends where it began does not mark the layout as changed.
        if (tracker && (tracker->GetMoveOffset().x != 0 || tracker->GetMoveOffset().y != 0)) {
            list->MoveSelectionBy(tracker->GetMoveOffset());
            Changed();
        }
        break;
    case kPressResize:
        if (tracker && (point.x != pressPoint_.x || point.y != pressPoint_.y)) {
            double xFactor = 1.0, yFactor = 1.0;
            tracker->GetScale(xFactor, yFactor);
            // The layout's own objects are resized here for the first time. EndFeedback clears
            // handle_, so it has to come later.
            list->ResizeSelection(xFactor, yFactor, handle_);
            Changed();
        }
        break;
    default: break;
    }
    list->SetHandlesShown(1);
    EndFeedback();
    // Comes after the last use of tracker, which this call may destroy.
    SetCurrentTracker(nullptr);
    designer_.ShowSelectionState();
}

void cDesignPanorama::DoDoubleClick(cPoint point, uint16_t)
{
    cGraphicList* list = List();
    cGraphicTool* tool = designer_.GetCurrentTool();
    if (!list || !tool || tool->GetToolKind() != kToolKindSelect)
        return;
    const cListHit hit = list->HitTest(point);
    if (!hit.object || IsProtected(*hit.object))
        return;
    if (hit.object->IsKind(cObjectKind::DisplayField)) {
        // The layout counts as changed only when the designer reports that the field was changed.
        if (designer_.ChangeField(*hit.object))
            Changed();
    } else if (IsTextKind(*hit.object)) {
        // A double click on a text acts as a shortcut to the text tool and opens that text for
        // typing.
        designer_.SelectTool(kCmdTextTool);
        list->DeselectAll();
        list->SetEditedObject(hit.object);
        Changed();
    }
    Invalidate();
}

// ---- Keys -------------------------------------------------------------------------

bool cDesignPanorama::ScrollKey(uint16_t virtualKey)
{
    switch (virtualKey) {
    case VK_HOME:
        ScrollRequest(SB_TOP, SB_HORZ, 0);
        ScrollRequest(SB_TOP, SB_VERT, 0);
        return true;
    case VK_END: ScrollRequest(SB_BOTTOM, SB_VERT, 0); return true;
    // HandleKey comes here only with Control down, and the page keys then scroll sideways.
    // SB_PAGEUP and SB_PAGEDOWN have the same values as SB_PAGELEFT and SB_PAGERIGHT.
    case VK_PRIOR: ScrollRequest(SB_PAGEUP, SB_HORZ, 0); return true;
    case VK_NEXT: ScrollRequest(SB_PAGEDOWN, SB_HORZ, 0); return true;
    default: return false;
    }
}

void cDesignPanorama::DoMouseMove(cPoint point, uint16_t flags)
{
    cPoint snapped = point;
    SnapToGrid(snapped);
    designer_.MoveRulerMarks(snapped);
    // The ruler marks follow the snapped point, but the base class gets the mouse's real position.
    cModePanorama::DoMouseMove(point, flags);
}

uint16_t cDesignPanorama::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    cGraphicList* list = List();
    if (list && list->GetEditedObject() && virtualKey == VK_ESCAPE) {
        // Escape ends the typing; a text left empty goes.
        list->EndEditing();
        designer_.SelectionChanged();
        designer_.ShowSelectionState();
        return 1;
    }
    // While a text is being edited, Delete, Tab and the arrows belong to the typing and must not
    // reach the object commands below.
    if (!list || list->GetEditedObject())
        return cModePanorama::HandleKey(virtualKey, flags);
    if ((flags & kKeyControl) && !(flags & kKeyShift) && ScrollKey(virtualKey))
        return 1;
    const bool plain = !(flags & (kKeyControl | kKeyShift));
    const auto nudge = [&](cPoint delta) {
        // A nudge is one pixel and does not snap to the grid.
        list->MoveSelectionBy(delta);
        Changed();
    };
    switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        // With Control or Shift, or with nothing selected, the arrows are left to the base class.
        if (!plain || list->CountSelected() == 0)
            return cModePanorama::HandleKey(virtualKey, flags);
        nudge({virtualKey == VK_LEFT ? -1 : virtualKey == VK_RIGHT ? 1 : 0,
               virtualKey == VK_UP ? -1 : virtualKey == VK_DOWN ? 1 : 0});
        break;
    case VK_ESCAPE:
        list->DeselectAll();
        designer_.SelectionChanged();
        break;
    case VK_DELETE:
    case VK_BACK:
        if (!plain)
            return cModePanorama::HandleKey(virtualKey, flags);
        designer_.DeleteSelection();
        break;
    case VK_TAB:
        // Control+Tab leaves the selection alone but still counts as handled.
        if (!(flags & kKeyControl)) {
            if (flags & kKeyShift)
                list->SelectPrevious();
            else
                list->SelectNext();
        }
        designer_.SelectionChanged();
        break;
    default: return cModePanorama::HandleKey(virtualKey, flags);
    }
    // Reached only by keys handled in the switch; the others have returned already.
    designer_.ShowSelectionState();
    Invalidate();
    return 1;
}
