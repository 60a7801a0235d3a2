// cDesignPanorama: the design surface of the form designer, the scrolling
// view in which the layout's objects are drawn over a dotted grid and the
// user selects, draws, moves, resizes, nudges, deletes and edits them in
// place. A press is classified by the tool and what lies under the mouse
// (an object's body, one of its handles, empty surface); the drag that
// follows is a cDesignTracker, whose feedback the surface draws over the
// layout until the release applies it. Every completed change is recorded
// in the designer's undo record; a change of the selection alone only
// refreshes it.
#pragma once

#include "documents/ModePanorama.h"
#include "layout/DrawAttributes.h"

#include <cstdint>
#include <memory>

class cDesignDoc;
class cGraphicList;
class cGraphicObject;

class cDesignPanorama : public cModePanorama {
public:
    // The page the objects lie on.
    static constexpr cRect kPage{0, 0, 3672, 7920};

    cDesignPanorama(cView* enclosure, const cRect& frame, cDesignDoc& designer);
    ~cDesignPanorama() override;

    KS_CLASS_IDENTITY(cDesignPanorama, cModePanorama)

    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;
    void DoDoubleClick(cPoint point, uint16_t flags) override;
    // The rulers' marks follow the mouse, snapped as a press would be.
    void DoMouseMove(cPoint point, uint16_t flags) override;
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    void Draw(cPort& port, const cRect& area) override;
    // The rulers follow.
    void ScrollBy(int32_t dx, int32_t dy, bool redraw = true) override;

    // The press action a press at the point would take with the current
    // tool; the object and handle it found are kept for the press.
    uint16_t ActionAtPoint(cPoint point);
    uint16_t GetAction() const { return action_; }

    // ---- What the tracker asks --------------------------------------------------

    bool SnapsToGrid() const;
    void SnapToGrid(cPoint& point, bool force = false) const;
    cPoint GetMoveThreshold() const;
    // Where moved objects may go: the page, or less where a designer's
    // surface says so.
    virtual cRect GetMoveLimits() const { return kPage; }
    bool IsTrackingLine() const;
    cRect GetTrackedRect() const;
    // More than this many objects dragged show as the frame around them.
    static constexpr int32_t kLargestOutlinedDrag = 20;
    uint16_t GetTrackedHandle() const { return handle_; }
    void BeginMove();
    void TrackRubberBand(cPoint corner);
    void TrackCreation(cPoint anchor, cPoint corner);
    void TrackMove(cPoint offset);
    void TrackResize(double xFactor, double yFactor);

protected:
    // The grid dots in the area, as the settings say.
    virtual void DrawGrid(cPort& port, const cRect& area);

private:
    cGraphicList* List() const;
    void ReleaseCreation();
    // The drag feedback ends; the layout shows again as it is.
    void EndFeedback();
    void Changed();
    // The display field whose tab-order box is at the point, when the boxes
    // are shown.
    cGraphicObject* TabOrderBoxAt(cPoint point) const;
    // A press on a tab-order box: a field without a number takes the next.
    void NumberField(cGraphicObject& field);
    // Ctrl with Home, End, Page Up and Page Down scroll the surface; false
    // for other keys.
    bool ScrollKey(uint16_t virtualKey);

    cDesignDoc& designer_;
    uint16_t action_ = 0;
    cGraphicObject* tracked_ = nullptr;
    uint16_t handle_ = 0;
    cPoint pressPoint_;
    cRect band_;
    std::unique_ptr<cGraphicObject> creation_;
    // The selection as it was at the press, and its image as dragged.
    std::unique_ptr<cGraphicList> dragBase_;
    std::unique_ptr<cGraphicList> dragImages_;
};
