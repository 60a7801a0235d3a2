// The edit-access panorama: the field editor and its moves, the hot spots
// of script buttons, and scrolling fields and the caret into view.
#include "documents/EditAccessPanorama.h"

#include "core/MenuText.h"
#include "core/MeridianStatusBar.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "documents/EditAccessDocument.h"
#include "documents/EditAccessEditField.h"
#include "documents/FieldHotSpot.h"
#include "documents/LayoutObject.h"
#include "documents/Protected.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"
#include "platform/win/Metrics.h"

namespace {

// Keeps a distance of the caret rectangle from its visible span within
// what the extent allows: no further back than the start, no further on
// than the end.
int32_t Limited(int32_t distance, int32_t visibleStart, int32_t visibleEnd, int32_t extentEnd)
{
    if (distance < 0 && distance < -visibleStart)
        return -visibleStart;
    if (distance > 0 && distance > extentEnd - visibleEnd)
        return extentEnd - visibleEnd;
    return distance;
}

// The editor over a field: boxed, aligned as the field's text. Of the
// field's format word only the alignment bits are edit styles (automatic
// reads as left); its drawing flags are not, and word break (0x10) would
// make the editor lower-case what is typed.
uint32_t EditorStyleOf(uint16_t format)
{
    constexpr uint16_t kAlignmentBits = 0x0003;
    const uint16_t alignment = format & kAlignmentBits;
    return (alignment == kAlignmentBits ? 0 : alignment) | kFieldStyleMultiLine | WS_BORDER;
}

}  // namespace

cPoint CaretScrollSteps(const cRect& visible, const cRect& extent, const cRect& caret, const cRect& editor,
                        cPoint point, uint16_t mode, cPoint steps)
{
    const cRect& v = visible;
    int32_t dx = 0;
    int32_t dy = 0;
    if (mode != 0) {
        if (point.x > v.right && editor.right > v.right)
            dx = point.x - v.right;
        else if (point.x < v.left && editor.left < v.left)
            dx = point.x - v.left;
        if (point.y > v.bottom && editor.bottom > v.bottom)
            dy = point.y - v.bottom;
        else if (point.y < v.top && editor.top < v.top)
            dy = point.y - v.top;
    } else {
        const int32_t halfWidth = (v.right - v.left) / 2;
        const int32_t halfHeight = (v.bottom - v.top) / 2;
        if (caret.right > v.right)
            dx = caret.right - v.right + halfWidth;
        else if (caret.left < v.left)
            dx = caret.left - v.left - halfWidth;
        if (caret.bottom > v.bottom)
            dy = caret.bottom - v.bottom + halfHeight;
        else if (caret.top < v.top)
            dy = caret.top - v.top - halfHeight;
    }
    dx = Limited(dx, v.left, v.right, extent.right);
    dy = Limited(dy, v.top, v.bottom, extent.bottom);
    return {steps.x > 0 ? dx / steps.x : 0, steps.y > 0 ? dy / steps.y : 0};
}

cEditAccessPanorama::cEditAccessPanorama(cView* enclosure, const cRect& frame, cEditAccessDocument* document)
    : cModePanorama(enclosure, frame, document), hotSpots_(kHotSpotRoom)
{
    SetAxisStep(kPanoramaScrollStep, SB_HORZ);
    SetAxisStep(kPanoramaScrollStep, SB_VERT);
}

cEditAccessPanorama::~cEditAccessPanorama()
{
    DropPendingPress();
    delete editor_;
    for (cEditAccessEditField* editor : retired_)
        delete editor;
    ClearHotSpots();
}

cEditAccessDocument* cEditAccessPanorama::GetEditAccessDocument() const
{
    return static_cast<cEditAccessDocument*>(GetDocument());
}

void cEditAccessPanorama::SetOwnedObject(cObject* object)
{
    owned_.reset(object);
}

cRect cEditAccessPanorama::ToLocal(const cRect& rect) const
{
    const cPoint position = GetScrollPosition();
    return rect.Offset(-position.x, -position.y);
}

// ---- The field editor -------------------------------------------------------

void cEditAccessPanorama::RetireEditor()
{
    for (cEditAccessEditField* editor : retired_)
        delete editor;
    retired_.clear();
    if (!editor_)
        return;
    editor_->Hide();
    retired_.push_back(editor_);
    editor_ = nullptr;
}

void cEditAccessPanorama::EditField(cFieldObject* field)
{
    RetireEditor();
    if (!field)
        return;
    RunProtected<cException>([&] {
        const cRect rect = field->GetFieldRect();
        auto* editor = new cEditAccessEditField(this, ToLocal(rect), EditorStyleOf(field->GetFieldStyle()));
        const std::unique_ptr<cFont> font = field->MakeFieldFont();
        editor->SetFont(font ? *font : GetFont());
        editor_ = editor;
        editorRect_ = rect;
        editor->Show();
        editor->Activate();
    });
}

uint16_t cEditAccessPanorama::CloseFieldEditor()
{
    if (!editor_)
        return 0;
    RetireEditor();
    return 1;
}

void cEditAccessPanorama::BuildFieldNavigator()
{
    navigator_.reset();
    if (cLayoutObject* object = GetEditObject())
        navigator_ = object->CreateFieldNavigator();
    if (navigator_)
        navigator_->Reset();
}

uint16_t cEditAccessPanorama::Open(cFieldObject* field)
{
    if (!field)
        return kNoSuchField;
    EditField(field);
    return 0;
}

uint16_t cEditAccessPanorama::NextField()
{
    if (!navigator_)
        return kNoSuchField;
    cFieldObject* field = navigator_->Next();
    return Open(field ? field : navigator_->First());
}

uint16_t cEditAccessPanorama::PreviousField()
{
    if (!navigator_)
        return kNoSuchField;
    cFieldObject* field = navigator_->Previous();
    return Open(field ? field : navigator_->Last());
}

uint16_t cEditAccessPanorama::FirstField()
{
    return navigator_ ? Open(navigator_->First()) : kNoSuchField;
}

uint16_t cEditAccessPanorama::LastField()
{
    return navigator_ ? Open(navigator_->Last()) : kNoSuchField;
}

uint16_t cEditAccessPanorama::GoToField(uint32_t field)
{
    if (editor_ || field == 0 || !navigator_)
        return kNoSuchField;
    return Open(navigator_->PositionAt(field));
}

uint16_t cEditAccessPanorama::PaintCurrentField()
{
    cFieldObject* field = navigator_ ? navigator_->Current() : nullptr;
    if (!field)
        return 0;
    const cRect area = ToLocal(field->GetFieldRect());
    Refresh(&area);
    return 1;
}

uint16_t cEditAccessPanorama::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey == VK_TAB && !editor_) {
        FirstField();
        return 1;
    }
    return cModePanorama::HandleKey(virtualKey, flags);
}

// ---- Script buttons ---------------------------------------------------------

void cEditAccessPanorama::DropPendingPress()
{
    pressPending_ = 0;
    pendingScript_.Clear();
    pendingObject_ = nullptr;
}

void cEditAccessPanorama::DoMouseDown(cPoint point, uint16_t flags)
{
    DropPendingPress();
    const cPoint at = PointToPanorama(point);
    cFieldObject* field = navigator_ ? navigator_->FieldAt(at) : nullptr;
    if (field) {
        EditField(field);
    } else if (cLayoutObject* object = GetEditObject()) {
        cString script;
        const cObject* pressed = object->ObjectAt(at, script);
        if (pressed && !script.IsEmpty()) {
            pressPending_ = 1;
            pendingScript_ = script;
            pendingObject_ = pressed;
            if (cMeridianStatusBar* statusBar = DocumentServices().GetStatusBar())
                statusBar->SetPane1Text(script);
        }
    }
    cModePanorama::DoMouseDown(point, flags);
}

void cEditAccessPanorama::DoMouseUp(cPoint point, uint16_t flags)
{
    if (pressPending_) {
        cString script;
        cLayoutObject* object = GetEditObject();
        const cObject* released = object ? object->ObjectAt(PointToPanorama(point), script) : nullptr;
        const cString name = pendingScript_;
        const bool same = released == pendingObject_;
        DropPendingPress();
        const uint16_t ran = same ? GetEditAccessDocument()->RunNamedScript(name.Text()) : 1;
        // A script that could not run leaves its message in the bar.
        if (ran != 0)
            if (cMeridianStatusBar* statusBar = DocumentServices().GetStatusBar())
                statusBar->ClearPanes();
    }
    cModePanorama::DoMouseUp(point, flags);
}

void cEditAccessPanorama::ClearHotSpots()
{
    hotSpots_.DeleteAll();
}

void cEditAccessPanorama::BuildHotSpots()
{
    cEditAccessDocument* document = GetEditAccessDocument();
    cLayoutObject* object = document ? LayoutObjectOf(document->GetFormCatalogItem()) : nullptr;
    if (!object)
        return;
    const std::vector<cScriptButton> buttons = object->GetScriptButtons();
    ClearHotSpots();
    uint16_t number = 1;
    for (const cScriptButton& button : buttons) {
        auto* hotSpot = new cFieldHotSpot(this, document, button.scriptName, DoubledAmpersands(button.scriptName),
                                          button.id, ToLocal(button.rect), number++);
        hotSpot->SetLayoutRect(button.rect);
        hotSpots_.Add(hotSpot);
        hotSpot->Show();
    }
}

void cEditAccessPanorama::Draw(cPort& port, const cRect& area)
{
    cModePanorama::Draw(port, area);
    for (cFieldHotSpot* hotSpot : hotSpots_)
        if (!hotSpot->GetLayoutRect().Intersect(area).IsEmpty())
            hotSpot->Invalidate();
}

// ---- Scrolling --------------------------------------------------------------

void cEditAccessPanorama::ScrollBy(int32_t dx, int32_t dy, bool redraw)
{
    cModePanorama::ScrollBy(dx, dy, redraw);
    PlaceChildren();
}

void cEditAccessPanorama::PlaceChildren()
{
    if (editor_)
        editor_->SetFrame(ToLocal(editorRect_));
    for (cFieldHotSpot* hotSpot : hotSpots_)
        hotSpot->SetFrame(ToLocal(hotSpot->GetLayoutRect()));
}

// The unsigned comparisons are deliberate: a field below the visible area
// (negative room) counts as having more than the margin.
int32_t cEditAccessPanorama::ScrollAmountToShow(const cRect& field) const
{
    const int32_t height = field.bottom - field.top;
    cRect visible = GetVisibleRect();
    const cRect extent = GetExtent();
    if (HasScrollBar(SB_HORZ) && extent.Width() > visible.Width())
        visible.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    const int32_t visibleHeight = visible.bottom - visible.top;
    if (uint32_t(height) > uint32_t(visibleHeight))
        return height;
    if (extent.Height() < visibleHeight)
        return visibleHeight - field.top;
    const int32_t room = visible.bottom - field.bottom;
    if (uint32_t(room) > uint32_t(kShowFieldMargin) && visible.bottom <= extent.bottom)
        return visible.bottom - field.top;
    if (int64_t(field.bottom) + room + kShowFieldMargin > extent.bottom)
        return extent.bottom - field.top;
    return kShowFieldMargin;
}

void cEditAccessPanorama::ShowCaret(cEditAccessEditField& editor, cPoint caret, uint16_t mode)
{
    const cPoint position = GetScrollPosition();
    const cRect editorRect = editor.GetFrame().Offset(position.x, position.y);
    const cPoint at{editorRect.left + caret.x, editorRect.top + caret.y};
    const cRect visible = GetVisibleRect();
    cRect rect{at.x, at.y, at.x, at.y};
    if (mode == 0) {
        cPort port(editor);
        rect.bottom += port.GetTextMetrics().height;
        rect = rect.Inflate(2, 2);
    }
    if (visible.left <= rect.left && rect.right <= visible.right && visible.top <= rect.top &&
        rect.bottom <= visible.bottom)
        return;
    const cPoint steps{GetScrollStep(SB_HORZ), GetScrollStep(SB_VERT)};
    const cPoint by = CaretScrollSteps(visible, GetExtent(), rect, editorRect, at, mode, steps);
    if (by.x == 0 && by.y == 0)
        return;
    ScrollBy(by.x * steps.x, by.y * steps.y, true);
    if (HasScrollBar(SB_HORZ))
        UpdateScrollBars();
}
