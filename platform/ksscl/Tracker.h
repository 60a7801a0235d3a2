// Trackers: the feedback of a mouse press that a pane follows until the
// button is released (a selection being dragged, a frame being sized). A
// pane keeps one current tracker, which it owns; when the pane's mouse-down
// entry leaves it with a tracker, the framework tracks that tracker: it
// calls BeginTracking at the press, ContinueTracking at every move while
// the button is held and EndTracking at the release, just before the
// pane's mouse-up entry. The tracker stays the pane's current tracker after
// the release until the pane replaces or removes it.
//
//   idle --press, the pane has a tracker--> tracking --release--> idle
//
// Points are in the pane's coordinates; the flags are the mouse flags of
// Constants.h.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>

class cPane;
class cPort;

class cTracker : public cObject {
public:
    // The options are kept for the tracker's own use.
    explicit cTracker(cPane* pane, uint16_t option1 = 0, uint16_t option2 = 0);
    cTracker(const cTracker&) = delete;
    cTracker& operator=(const cTracker&) = delete;

    KS_CLASS_IDENTITY(cTracker, cObject)

    cPane* GetPane() const { return pane_; }
    uint16_t GetOption(uint16_t which) const { return which == 1 ? option1_ : option2_; }
    // Where the tracking began, and the last point it was given.
    cPoint GetStartPoint() const { return start_; }
    cPoint GetLastPoint() const { return last_; }

    // The base keeps the points.
    virtual void BeginTracking(cPoint point, uint16_t flags);
    virtual void ContinueTracking(cPoint point, uint16_t flags);
    virtual void EndTracking(cPoint point, uint16_t flags);
    // The feedback: drawn, and taken away again.
    virtual void Draw(cPort&) {}
    virtual void Erase(cPort&) {}
    // Around a scroll of the pane while tracking.
    virtual void OnScrollStart() {}
    virtual void OnScrollEnd() {}

private:
    cPane* pane_;
    uint16_t option1_;
    uint16_t option2_;
    cPoint start_;
    cPoint last_;
};
