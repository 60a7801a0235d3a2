// cFFPartTracker: the drag of a report part's lower boundary on the design
// surface. The boundary follows the mouse, snapped to the grid while the
// grid snaps, never above the part's minimum height; at the release the
// part grows or shrinks by the distance dragged (never past the parts'
// limit of 7920 in total) and everything below the old boundary moves with
// it (ApplyPartHeight).
//
//   idle --press on a boundary or a label, selection tool--> tracking
//   tracking --release--> applied (parts and objects moved) --> idle
//
// The geometry is free functions so that it can be checked on its own.
#pragma once

#include "platform/ksscl/Tracker.h"

#include <cstdint>

class cFFPartList;
class cFFRepPanorama;
class cGraphicList;

// The part's smallest height: it still holds its label box (of the height
// given) and every object whose top lies in its band.
int32_t MinimumPartHeight(const cFFPartList& parts, int32_t index, const cGraphicList* layout, int32_t labelHeight);
// The change of height a drag may make: the parts stay within 7920 in all.
int32_t ClampPartDelta(const cFFPartList& parts, int32_t delta);
// The part's bottom moves by delta; every object whose top lies at or below
// the old bottom and above the parts' bottom, and every later part, moves
// with it.
void ApplyPartHeight(cFFPartList& parts, int32_t index, int32_t delta, cGraphicList& layout);

class cFFPartTracker : public cTracker {
public:
    cFFPartTracker(cFFRepPanorama& surface, int32_t part);

    KS_CLASS_IDENTITY(cFFPartTracker, cTracker)

    void BeginTracking(cPoint point, uint16_t flags) override;
    void ContinueTracking(cPoint point, uint16_t flags) override;
    void EndTracking(cPoint point, uint16_t flags) override;

    int32_t GetPart() const { return part_; }
    // Where the boundary is dragged to now.
    int32_t GetDraggedBottom() const { return bottom_; }
    // The change of height at the release (0 before it).
    int32_t GetDelta() const { return delta_; }

private:
    void Follow(cPoint point);

    cFFRepPanorama& surface_;
    int32_t part_;
    int32_t startBottom_ = 0;
    int32_t minimumBottom_ = 0;
    int32_t startY_ = 0;
    int32_t bottom_ = 0;
    int32_t delta_ = 0;
};
