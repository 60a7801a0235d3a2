// cDesignTracker: one mouse drag on a design surface, from the press the
// surface classified to the release. Each point is snapped to the grid and
// constrained (Shift: squares and circles, lines flat, upright or at 45
// degrees, a move along the first axis it leaves on) and held inside the
// page, then handed to the surface as feedback. A press on an object turns
// into a move only once the mouse leaves the press point by half a grid
// step. At the end the surface reads the move offset or the two resize
// factors.
//
// The geometry is free functions so that it can be checked on its own.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/ksscl/Tracker.h"

#include <cstdint>

class cDesignPanorama;

// The press actions of the design surface.
enum : uint16_t {
    kPressNone = 0,
    kPressOnObject = 1,
    kPressRubberBand = 2,
    kPressRubberBandAdding = 3,
    kPressProtected = 4,
    kPressCreate = 5,
    kPressMove = 7,
    kPressResize = 10,
    kPressTabNumber = 11,
    kPressEditText = 15,
};

// The fixed corner of a resize from the handle (1 top-left, 2 top-right,
// 3 bottom-right, 4 bottom-left); any other handle keeps `current`.
cPoint ResizeAnchor(const cRect& rect, uint16_t handle, cPoint current);
// Shift while drawing or resizing: a square on the anchor with the larger
// distance, or for a line the nearest of flat, upright and diagonal.
cPoint ConstrainToSquare(cPoint point, cPoint anchor, bool line);
// The factors that scale the rectangle so that the handle lands on the
// point; a side of 1 or less counts as 1.
void ResizeFactors(const cRect& rect, uint16_t handle, cPoint point, double& xFactor, double& yFactor);
// Whether the point left the start by the threshold on either axis.
bool LeftStart(cPoint start, cPoint point, cPoint threshold);
cPoint ClampToRect(cPoint point, const cRect& limits);
// Left at most right, top at most bottom.
cRect NormalizedRect(const cRect& rect);

// Shift during a move: the first axis the move leaves on is kept until a
// step without Shift.
class cAxisLock {
public:
    // The point with the axis held; the anchor follows points without Shift.
    cPoint Apply(cPoint point, cPoint& anchor, bool shift);
    int16_t Lock() const { return lock_; }

private:
    int16_t lock_ = 0;  // 1 x held (upright), -1 y held (flat)
};

class cDesignTracker : public cTracker {
public:
    cDesignTracker(cDesignPanorama& surface, uint16_t action);

    KS_CLASS_IDENTITY(cDesignTracker, cTracker)

    void BeginTracking(cPoint point, uint16_t flags) override;
    void ContinueTracking(cPoint point, uint16_t flags) override;
    void EndTracking(cPoint point, uint16_t flags) override;

    uint16_t GetAction() const { return action_; }
    // Where the images ended less where they started.
    cPoint GetMoveOffset() const { return moveOffset_; }
    void GetScale(double& xFactor, double& yFactor) const
    {
        xFactor = xFactor_;
        yFactor = yFactor_;
    }

private:
    // The point snapped and constrained for the action.
    cPoint Process(cPoint point, uint16_t flags);
    void Feedback(cPoint raw, cPoint processed);

    cDesignPanorama& surface_;
    uint16_t action_;
    cPoint start_;
    cPoint anchor_;
    cAxisLock lock_;
    bool line_ = false;
    cPoint moveOrigin_;
    cPoint moveOffset_;
    double xFactor_ = 0.0;
    double yFactor_ = 0.0;
};
