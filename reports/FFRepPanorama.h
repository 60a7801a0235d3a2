// cFFRepPanorama: the free-form report designer's surface. Over the layout
// designer's surface it draws the report's parts as bands (each part's
// lower boundary across the surface and, while part labels are shown, the
// part's name in a box at its bottom left), the area below the parts in
// the palette's grey, and a mark at every page width across, so that the
// user sees where the printed page ends. A press with the selection tool on
// a boundary or a label drags the boundary (cFFPartTracker); a double click
// on a label opens the part's settings.
#pragma once

#include "layout/DesignPanorama.h"

#include <cstdint>
#include <string>
#include <vector>

class cFFPartList;
class cFFRepDesignDoc;
class cGraphicList;

class cFFRepPanorama : public cDesignPanorama {
public:
    cFFRepPanorama(cView* enclosure, const cRect& frame, cFFRepDesignDoc& designer);
    ~cFFRepPanorama() override;

    KS_CLASS_IDENTITY(cFFRepPanorama, cDesignPanorama)

    void Draw(cPort& port, const cRect& area) override;
    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;
    void DoDoubleClick(cPoint point, uint16_t flags) override;
    // The band-split cursor over a boundary or a label.
    void DoMouseMove(cPoint point, uint16_t flags) override;
    // Objects stay in the parts.
    cRect GetMoveLimits() const override;

    cFFPartList* GetParts() const;
    cGraphicList* Layout() const;
    // The part whose boundary (within 1) or shown label box holds the point;
    // -1 for none.
    int32_t PartAt(cPoint point) const;
    int32_t LabelAt(cPoint point) const;
    // The part's name and where its label box lies.
    std::string PartLabel(int32_t index) const;
    cRect LabelBox(int32_t index) const;
    int32_t LabelHeight() const;
    bool IsDraggingPart() const;

private:
    void DrawPartBands(cPort& port, const cRect& area) const;
    void DrawPageMarks(cPort& port, const cRect& area) const;
    void DrawDragFeedback(cPort& port) const;

    cFFRepDesignDoc& designer_;
};

// Where the page-width marks go between the left and right edges: every
// whole multiple of the page width; none for a page of no width.
std::vector<int32_t> PageMarks(int32_t pageWidth, int32_t left, int32_t right);
