// cPreviewPane: the scrolling pane of the print preview's window, which
// lays the pages shown side by side out for the zoom, fits the zoom to the
// window, zooms around a clicked point and shows the zoom tool's cursor.
// Each page is drawn as paper with a frame (the border of its width) at
// its place in the grid; its contents come from the preview document.
//
// Clicks on a page zoom with the tool in use; Page Up and Page Down scroll.
// In fit mode every change of the window's size fits the zoom again.
#pragma once

#include "platform/ksscl/Panorama.h"
#include "printing/PreviewLayout.h"

#include <cstdint>
#include <optional>
#include <vector>

class cPreviewDocument;
class cWindow;

class cPreviewPane : public cPanorama {
public:
    // The pane inside a multi-panorama that fills the window.
    static cPreviewPane* Build(cWindow& window, cPreviewDocument& document);
    cPreviewPane(cView* enclosure, const cRect& frame, cPreviewDocument& document);

    KS_CLASS_IDENTITY(cPreviewPane, cPanorama)

    // The pages shown change: fits the zoom and lays them out.
    void Relayout(uint16_t pages);
    // Lays the pages out again for the document's zoom.
    void RelayoutZoomed();
    // Zooms one level with the tool in use around the panorama point.
    void ZoomAt(cPoint point);
    void UpdateCursor();
    // Draws every page again at once.
    void RedrawPages();

    // Where page `index` lies in the panorama, frame included.
    cRect GetPageRect(int32_t index) const;
    int32_t GetPageCount() const { return int32_t(pages_.size()); }

    void Draw(cPort& port, const cRect& area) override;
    void FrameNotice() override;
    void DoMouseDown(cPoint point, uint16_t flags) override;
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t TakeFocus() override { return 1; }
    bool GetPlacement(const cRect& paneArea, cRect& frame) const override;

private:
    cPoint VisibleSize() const;
    void FitZoom();
    void DrawPaper(cPort& port, int32_t index);

    cPreviewDocument& document_;
    std::optional<preview::cPageLayout> layout_;
    std::vector<cRect> pages_;
};
