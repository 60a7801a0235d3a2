// The free-form report designer's surface.
#include "reports/FFRepPanorama.h"

#include "core/MessageBox.h"
#include "layout/Constants.h"
#include "layout/GraphicList.h"
#include "layout/GraphicTools.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Pen.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"
#include "core/AppServices.h"
#include "engine/EngineSession.h"
#include "platform/kssclutl/String.h"
#include "reports/FFPart.h"
#include "reports/FFPartTracker.h"
#include "reports/FFRepDesignDoc.h"
#include "reports/ReportField.h"
#include "reports/ReportPartLabel.h"
#include "reports/ReportDesignConstants.h"
#include "reports/SavedFFReport.h"

#include <algorithm>

namespace {

// Draws the report's parts as bands over the layout surface and turns mouse input on their
// boundaries and labels into new part heights or the settings dialog. Part geometry is read from
// the designer's part list on each use and not stored here. The same hit tests serve presses,
// double clicks and the cursor. A press on a part installs a cFFPartTracker, drawing takes the
// pending boundary from it, and the release applies its delta to the parts and the layout. Presses
// and double clicks that hit no part go to the base class.
constexpr uint32_t kPaletteGrey = 0x01000001;
constexpr uint32_t kPaletteLabel = 0x01000004;
constexpr uint32_t kPaletteOutline = 0x01000008;
constexpr uint32_t kPalettePageMark = 0x0100000C;
constexpr uint32_t kWindowColour = 0x00FFFFFF;

// Rectangles that do not meet give crossed edges: {0, 0, 100, 50} with {0, 60, 100, 90} yields top
// 60 and bottom 50. Callers therefore ask IsEmpty before they fill the result.
cRect Clipped(const cRect& rect, const cRect& area)
{
    return {std::max(rect.left, area.left), std::max(rect.top, area.top), std::min(rect.right, area.right),
            std::min(rect.bottom, area.bottom)};
}

bool IsEmpty(const cRect& rect)
{
    return rect.left >= rect.right || rect.top >= rect.bottom;
}

// All four edges count as inside, so a point on the right or bottom line of a label box is still a
// hit.
bool Contains(const cRect& rect, cPoint point)
{
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

// These kinds have no settings to edit; DoDoubleClick shows a message for them instead of calling
// EditPart.
bool IsPagePart(uint16_t kind)
{
    return kind == kPartFirstPageHeader || kind == kPartPageHeader || kind == kPartPageFooter ||
           kind == kPartFirstPageFooter;
}

cPen PartPen(uint16_t style, uint32_t colour)
{
    return cPen(1, cColor(colour), cColor(), style);
}

}  // namespace

std::vector<int32_t> PageMarks(int32_t pageWidth, int32_t left, int32_t right)
{
    std::vector<int32_t> marks;
    // A page of no width (no printer set up yet) has no marks.
    if (pageWidth <= 0)
        return marks;
    // Multiples count from 0, not from the left edge: width 100 between 150 and 350 gives 200 and
    // 300.
    for (int32_t x = pageWidth; x <= right; x += pageWidth)
        if (x >= left)
            marks.push_back(x);
    return marks;
}

cFFRepPanorama::cFFRepPanorama(cView* enclosure, const cRect& frame, cFFRepDesignDoc& designer)
    : cDesignPanorama(enclosure, frame, designer), designer_(designer)
{
}

cFFRepPanorama::~cFFRepPanorama() = default;

cFFPartList* cFFRepPanorama::GetParts() const
{
    return designer_.GetParts();
}

cGraphicList* cFFRepPanorama::Layout() const
{
    return designer_.GetLayoutList();
}

bool cFFRepPanorama::IsDraggingPart() const
{
    // Both tests are needed, since another kind of tracker may be at work, and a part tracker
    // counts only while tracking runs. The cast also covers having no tracker.
    return dynamic_cast<const cFFPartTracker*>(GetTracker()) != nullptr && GetTrackingState();
}

// ---- Labels ---------------------------------------------------------------------

std::string cFFRepPanorama::PartLabel(int32_t index) const
{
    cFFPartList* parts = GetParts();
    if (!parts)
        return {};
    cFFPart& part = *parts->At(index);
    cEngineSession* session = designer_.GetSession();
    const cGraphicList* layout = Layout();
    // The label is worked out anew on each call and stored in the part, so this const method does
    // change the part. The lambda tells the label code whether a field in the layout carries the
    // given report column number.
    UpdatePartLabel(part, session ? session->GetDatabase() : nullptr, [layout](uint16_t column) {
        bool found = false;
        if (layout)
            ForEachMemberDeep(*layout, [&](cGraphicObject& object) {
                // The callback cannot end the walk, so found keeps an earlier hit. HasColumn is
                // asked first, so that only fields with a column have their number compared.
                if (auto* field = dynamic_cast<cDisplayField*>(&object))
                    found = found || (cReportField(*field).HasColumn() && reportfield::ColumnNumber(*field) == column);
            });
        return found;
    });
    return part.GetLabel().Bytes();
}

int32_t cFFRepPanorama::LabelHeight() const
{
    cPort port(const_cast<cFFRepPanorama&>(*this));
    return port.GetTextMetrics().height;
}

cRect cFFRepPanorama::LabelBox(int32_t index) const
{
    const cFFPart& part = *GetParts()->At(index);
    cPort port(const_cast<cFFRepPanorama&>(*this));
    const int32_t bottom = part.GetRect().bottom - 1;
    // For a boundary at 96 and a text height of 13 the box runs from 81 to 95, just above the
    // boundary line. The extra 12 in width leaves room around the text, which starts 5 in from the
    // box's left.
    return {1, bottom - port.GetTextMetrics().height - 1, port.TextWidth(PartLabel(index).c_str()) + 12, bottom};
}

int32_t cFFRepPanorama::LabelAt(cPoint point) const
{
    const cFFPartList* parts = GetParts();
    // LabelBox gives a box even while labels are hidden, so this test is what keeps hidden labels
    // from being hit.
    if (!parts || !cFFRepDesignDoc::GetPartLabelsShown())
        return -1;
    // Where boxes of low parts overlap, the part with the lower index wins.
    for (int32_t i = 0; i < parts->Count(); ++i)
        if (Contains(LabelBox(i), point))
            return i;
    return -1;
}

int32_t cFFRepPanorama::PartAt(cPoint point) const
{
    const cFFPartList* parts = GetParts();
    if (!parts)
        return -1;
    for (int32_t i = 0; i < parts->Count(); ++i) {
        const cPixelRect& rect = parts->At(i)->GetRect();
        // A boundary at 96 catches 95 to 97. All boundaries are tried before any label, so a
        // boundary line that crosses another part's label box can still be grabbed.
        if (point.x >= rect.left && point.x <= rect.right && std::abs(point.y - rect.bottom) <= 1)
            return i;
    }
    return LabelAt(point);
}

// ---- Drawing --------------------------------------------------------------------

void cFFRepPanorama::Draw(cPort& port, const cRect& area)
{
    const cFFPartList* parts = GetParts();
    const int32_t height = parts ? parts->GetPartsBottom() : 0;
    const cRect above = Clipped({0, 0, area.right, height}, area);
    if (!IsEmpty(above)) {
        // The white fill must come before the base class draws, or it would cover the layout's
        // objects.
        port.FillRect(above, cColor(kWindowColour));
        cDesignPanorama::Draw(port, above);
    }
    // Bands come after the layout, so that boundaries and labels lie on top of the objects.
    DrawPartBands(port, area);
    DrawPageMarks(port, area);
    // The grey starts one row below the parts, at 301 for a bottom of 300, and so leaves row 300
    // as drawn. Coming after the page marks, it also covers their lower ends, which run through
    // the whole extent.
    const cRect below = Clipped({0, height + 1, area.right, area.bottom}, area);
    if (!IsEmpty(below))
        port.FillRect(below, cColor(kPaletteGrey));
    // Drawn last, so that a boundary dragged below the parts still shows on the grey.
    DrawDragFeedback(port);
}

void cFFRepPanorama::DrawPartBands(cPort& port, const cRect& area) const
{
    const cFFPartList* parts = GetParts();
    if (!parts)
        return;
    const cRect extent = GetExtent();
    for (int32_t i = 0; i < parts->Count(); ++i) {
        const cFFPart& part = *parts->At(i);
        const cPixelRect& rect = part.GetRect();
        // Bands outside the area are skipped, with one row to spare at the top: for an area top of
        // 200 a band ending at 199 is drawn, one ending at 198 is not.
        if (rect.bottom < area.top - 1 || rect.top > area.bottom)
            continue;
        if (cFFRepDesignDoc::GetPartLabelsShown()) {
            const cRect box = LabelBox(i);
            port.SetPen(PartPen(kPenSolid, kPaletteOutline));
            port.SetBrush(cBrush(cColor(kPaletteOutline)));
            // The same box shifted by one right and down forms a shadow. It must be drawn first,
            // as the label box then covers all but its right and lower edge.
            port.Rectangle({box.left + 1, box.top + 1, box.right + 1, box.bottom + 1});
            port.SetBrush(cBrush(cColor(kPaletteLabel)));
            port.Rectangle(box);
            port.SetTextColor(cColor(kPaletteOutline));
            port.SetBackMode(TRANSPARENT);
            port.DrawTextAt(box.left + 5, box.top + 1, PartLabel(i).c_str());
        }
        port.SetPen(part.GetRecord().boundary == 1 ? PartPen(kPenDot, kPalettePageMark)
                                                    : PartPen(kPenSolid, kPaletteOutline));
        port.MoveTo(extent.left, rect.bottom);
        port.LineTo(extent.right, rect.bottom);
    }
}

void cFFRepPanorama::DrawPageMarks(cPort& port, const cRect& area) const
{
    const cRect& page = designer_.GetPageRect();
    const cRect extent = GetExtent();
    port.SetPen(PartPen(kPenDot, kPalettePageMark));
    // Only marks inside the area's width are drawn, but each runs the full height of the extent.
    for (const int32_t x : PageMarks(page.right - page.left, area.left, area.right)) {
        port.MoveTo(x, extent.top);
        port.LineTo(x, extent.bottom);
    }
}

void cFFRepPanorama::DrawDragFeedback(cPort& port) const
{
    const auto* tracker = dynamic_cast<const cFFPartTracker*>(GetTracker());
    if (!tracker || !GetTrackingState())
        return;
    const cRect extent = GetExtent();
    port.SetPen(PartPen(kPenDot, kPaletteOutline));
    // The part list takes the new height only on release, so until then the moving boundary has to
    // come from the tracker.
    port.MoveTo(extent.left, tracker->GetDraggedBottom());
    port.LineTo(extent.right, tracker->GetDraggedBottom());
}

cRect cFFRepPanorama::GetMoveLimits() const
{
    return designer_.GetSurfaceRect(cDesignPanorama::GetMoveLimits());
}

// ---- Mouse ----------------------------------------------------------------------

void cFFRepPanorama::DoMouseDown(cPoint point, uint16_t flags)
{
    cGraphicTool* tool = designer_.GetCurrentTool();
    cGraphicList* layout = Layout();
    // Any tool but selection, or a missing layout, gives -1 without a hit test, and the press goes
    // to the base class as an ordinary layout action.
    const int32_t part = tool && tool->GetToolKind() == kToolKindSelect && layout ? PartAt(point) : -1;
    if (part < 0) {
        cDesignPanorama::DoMouseDown(point, flags);
        return;
    }
    TakeFocus();
    // Object editing and selection end before the tracker takes over, so that the drag concerns
    // the part alone.
    layout->EndEditing();
    layout->DeselectAll();
    SetCurrentTracker(std::make_unique<cFFPartTracker>(*this, part));
    Invalidate();
}

void cFFRepPanorama::DoMouseUp(cPoint point, uint16_t flags)
{
    auto* tracker = dynamic_cast<cFFPartTracker*>(GetTracker());
    cGraphicList* layout = Layout();
    cFFPartList* parts = GetParts();
    if (!tracker || !layout || !parts) {
        cDesignPanorama::DoMouseUp(point, flags);
        return;
    }
    // Both values are copied before SetCurrentTracker(nullptr) gives up the tracker; the pointer
    // must not be used after that.
    const int32_t delta = tracker->GetDelta();
    const int32_t part = tracker->GetPart();
    SetCurrentTracker(nullptr);
    // A press and release without movement leaves the layout alone and reports no change to the
    // designer.
    if (delta != 0) {
        ApplyPartHeight(*parts, part, delta, *layout);
        layout->Recompute();
        designer_.LayoutChanged();
    }
    Invalidate();
}

void cFFRepPanorama::DoDoubleClick(cPoint point, uint16_t flags)
{
    // Only labels are tested here, not boundaries as in PartAt, so a double click on a boundary
    // line away from any label goes to the base class.
    const int32_t part = LabelAt(point);
    if (part < 0) {
        cDesignPanorama::DoDoubleClick(point, flags);
        return;
    }
    // GetParts needs no null test here: LabelAt returns an index only when there is a part list.
    if (!IsPagePart(GetParts()->At(part)->GetRecord().kind)) {
        designer_.EditPart(part);
        return;
    }
    cWarningBox box(designer_.GetWindow(), kTextPagePartHasNoSettings, kReportDesignTexts, kCaptionReportDesign,
                    kReportDesignTexts, kBoxOk);
    box.Run();
}

void cFFRepPanorama::DoMouseMove(cPoint point, uint16_t flags)
{
    // The base class goes first, so that the cursor set below is the last one chosen. While
    // tracking runs, this method leaves the cursor alone.
    cDesignPanorama::DoMouseMove(point, flags);
    cGraphicTool* tool = designer_.GetCurrentTool();
    if (!GetTrackingState() && tool && tool->GetToolKind() == kToolKindSelect)
        SetCursorKind(PartAt(point) >= 0 ? kCursorBandSplit : kCursorArrow);
}
