// The preview's pane: page layout, fitting, zooming at a point and drawing.
#include "printing/PreviewPane.h"

#include "core/AppServices.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Cursor.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/win/Constants.h"
#include "printing/Constants.h"
#include "printing/PreviewDocument.h"

#include <algorithm>

namespace {

// Both the step of the scroll axes and the grid to which ZoomAt rounds its scroll position.
constexpr int32_t kScrollUnit = 40;
constexpr uint32_t kDeskColour = RGB(128, 128, 128);
constexpr uint32_t kShadowColour = RGB(64, 64, 64);
constexpr uint32_t kPaperColour = RGB(255, 255, 255);

// Cursor `number` of the resource library, when it has one.
std::optional<cCursor> LoadCursor(uint16_t number)
{
    const cModule* module = GetAppResourceModule();
    if (!module)
        return std::nullopt;
    // A cursor that fails to load counts as absent, so UpdateCursor falls back to the arrow
    // instead of passing the exception on.
    try {
        return cCursor(*module, number);
    } catch (const cExceptionObject&) {
        return std::nullopt;
    }
}

}  // namespace

cPreviewPane* cPreviewPane::Build(cWindow& window, cPreviewDocument& document)
{
    // The multi-panorama comes first because the pane is built inside it and takes its first frame
    // from its pane area.
    auto* multi = new cMultiPanorama(&window, window.GetBounds());
    multi->SetSizing(kSizeStretch, kSizeStretch);
    auto* pane = new cPreviewPane(multi, multi->GetPaneArea(), document);
    pane->SetSizing(kSizeStretch, kSizeStretch);
    multi->SetMainPanorama(pane);
    // The pane takes its place now, so that the first fit sees its size.
    multi->ArrangePanes(multi->GetBounds());
    pane->SetFlags(0x02 | 0x04);
    pane->SetAxisStep(kScrollUnit, SB_HORZ);
    pane->SetAxisStep(kScrollUnit, SB_VERT);
    multi->Show();
    pane->Show();
    return pane;
}

// There is no layout and no page until Relayout runs; until then FitZoom leaves the zoom alone,
// RelayoutZoomed returns early and Draw paints no paper.
cPreviewPane::cPreviewPane(cView* enclosure, const cRect& frame, cPreviewDocument& document)
    : cPanorama(enclosure, frame), document_(document)
{
    SetBackground(kDeskColour);
}

bool cPreviewPane::GetPlacement(const cRect& paneArea, cRect& frame) const
{
    frame = paneArea;
    return true;
}

cPoint cPreviewPane::VisibleSize() const
{
    const cRect bounds = GetBounds();
    return {bounds.Width(), bounds.Height()};
}

void cPreviewPane::FitZoom()
{
    // The document keeps the zoom in 16 bits, so the fitted value is clamped before the cast; a
    // huge window would otherwise wrap it.
    if (layout_)
        document_.SetZoom(int16_t(std::clamp(layout_->FitZoom(VisibleSize()), 10, 32000)));
    UpdateCursor();
}

void cPreviewPane::Relayout(uint16_t pages)
{
    // The order matters: FitZoom reads the new layout and stores the zoom in the document, and
    // RelayoutZoomed then reads that zoom to place the pages. The zoom mode is not looked at here,
    // so a call fits the pages in any mode.
    layout_.emplace(pages, document_.GetPaperSize(), preview::ScreenGaps());
    ScrollTo({0, 0}, false);
    FitZoom();
    RelayoutZoomed();
    document_.ZoomTextChanged();
    RedrawPages();
}

// Fills pages_ in panorama coordinates, which the hit test, the redraw and the drawing all share.
// It does not invalidate anything; that is left to the callers.
void cPreviewPane::RelayoutZoomed()
{
    if (!layout_)
        return;
    const int32_t zoom = document_.GetZoom();
    const cPoint visible = VisibleSize();
    pages_.clear();
    for (int32_t i = 0; i < layout_->GetPages(); ++i)
        pages_.push_back(layout_->PageRect(i, zoom, visible));
    const cPoint extent = layout_->Extent(zoom);
    // The extent is never smaller than the window, because PageRect centres small grids in the
    // whole visible size.
    SetExtent(cRect::FromSize(0, 0, std::max(extent.x, visible.x), std::max(extent.y, visible.y)));
}

cRect cPreviewPane::GetPageRect(int32_t index) const
{
    return index >= 0 && index < GetPageCount() ? pages_[size_t(index)] : cRect{};
}

void cPreviewPane::ZoomAt(cPoint point)
{
    // Kept before StepZoom changes the document's zoom, since ScrollForZoom needs the ratio of new
    // to old.
    const int32_t before = document_.GetZoom();
    if (document_.StepZoom()) {
        // Zooming out shrinks the extent, and the old scroll position could lie past its end; the
        // origin is valid for any extent.
        ScrollTo({0, 0}, false);
        RelayoutZoomed();
        const cRect extent = GetExtent();
        const cPoint target = preview::ScrollForZoom(point, before, document_.GetZoom(), VisibleSize(),
                                                     {extent.Width(), extent.Height()});
        // Rounded down to whole scroll steps: a target of 650 becomes 640.
        ScrollTo({target.x / kScrollUnit * kScrollUnit, target.y / kScrollUnit * kScrollUnit});
        Invalidate();
    }
    UpdateCursor();
    document_.ZoomTextChanged();
}

// The tool's cursor shows only while the tool can still step, so at 4000 the zoom in tool has the
// arrow, as the fit mode does.
void cPreviewPane::UpdateCursor()
{
    const uint16_t mode = document_.GetZoomMode();
    const int16_t zoom = document_.GetZoom();
    std::optional<cCursor> cursor;
    if (mode == cPreviewDocument::kZoomInTool && zoom < preview::kLargestZoom)
        cursor = LoadCursor(kCursorZoomIn);
    else if (mode == cPreviewDocument::kZoomOutTool && zoom > preview::kSmallestZoom)
        cursor = LoadCursor(kCursorZoomOut);
    if (cursor)
        SetPaneCursor(*cursor);
    else
        SetCursorKind(kCursorArrow);
}

void cPreviewPane::RedrawPages()
{
    for (const cRect& page : pages_) {
        // The page rectangles are in panorama coordinates and Invalidate takes the window's, so
        // the scroll position is taken off: a page top at 100 scrolled by 40 is invalidated from
        // 60.
        const cRect shown = page.Offset(-GetScrollPosition().x, -GetScrollPosition().y);
        Invalidate(&shown);
    }
    Update();
}

void cPreviewPane::DrawPaper(cPort& port, int32_t index)
{
    const cRect page = pages_[size_t(index)];
    // The page's rectangle includes the border at its right and bottom only. Taking it off leaves
    // the paper, and the shadow, shifted by the same border, fills the strip that is left.
    const int32_t border = preview::PageBorder(page.Width());
    const cRect paper{page.left, page.top, page.right - border, page.bottom - border};
    port.FillRect(paper.Offset(border, border), cColor(kShadowColour));
    port.FillRect(paper, cColor(kPaperColour));
    port.SetPen(cPen(1, cColor(RGB(0, 0, 0))));
    port.SetBrush(cBrush(cColor(kPaperColour)));
    port.Rectangle(paper);
    // The state is restored at the end of the scope, so this page's clipping and the zoom set by
    // DrawPage don't reach the shadow of the next page.
    cPortState state(port);
    port.SetClipRect(paper);
    document_.DrawPage(index, port, paper.TopLeft());
}

void cPreviewPane::Draw(cPort& port, const cRect& area)
{
    cPanorama::Draw(port, area);
    for (int32_t i = 0; i < GetPageCount(); ++i)
        DrawPaper(port, i);
}

void cPreviewPane::FrameNotice()
{
    cPanorama::FrameNotice();
    // With a zoom tool in use the zoom stays as it is when the window changes, but the pages are
    // still laid out again below, as their centring depends on the window's size.
    if (document_.GetZoomMode() == cPreviewDocument::kZoomFit) {
        FitZoom();
        document_.ZoomTextChanged();
    }
    RelayoutZoomed();
}

void cPreviewPane::DoMouseDown(cPoint point, uint16_t)
{
    // The pages lie in panorama coordinates, so a scrolled click must be converted before it is
    // compared with them.
    const cPoint at = PointToPanorama(point);
    if (std::any_of(pages_.begin(), pages_.end(), [&](const cRect& page) { return page.Contains(at); }))
        ZoomAt(at);
}

uint16_t cPreviewPane::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey == VK_PRIOR || virtualKey == VK_NEXT) {
        ScrollRequest(virtualKey == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, SB_VERT, 0);
        return 1;
    }
    return cPanorama::HandleKey(virtualKey, flags);
}
