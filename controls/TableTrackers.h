// The column trackers of the table header: a press on a column's right
// border drags a new width, a press on its title drags it to a new place.
// Feedback is drawn inverted into the header and the grid, so drawing it
// twice takes it away; the change itself goes through the table view,
// which saves the layout for undo first.
//
//   press --BeginTracking--> dragging --ContinueTracking--> dragging
//   dragging --EndTracking--> width or place set (or nothing, see below)
//
// A width is set only when the border was dropped more than the minimum
// width right of the column's left edge and inside the header; a column is
// moved only when dropped inside the header on another column.
#pragma once

#include "platform/ksscl/Tracker.h"

#include <cstdint>
#include <functional>

class cTableView;

class cTableMouseTracker : public cTracker {
public:
    cTableMouseTracker(cTableView& table, int32_t column);
    KS_CLASS_IDENTITY(cTableMouseTracker, cTracker)

    int32_t GetColumn() const { return column_; }
    bool IsFeedbackShown() const { return shown_; }
    virtual void EraseFeedback();

protected:
    // Draws into the header's and the grid's ports, inverted.
    void DrawInverted(const std::function<void(cPort& header, cPort& grid)>& draw) const;
    // The header's visible area, in its coordinates.
    cRect HeaderArea() const;
    virtual void DrawFeedbackAt(cPoint point) = 0;
    // Takes the feedback drawn away and draws it at the point.
    void ShowFeedbackAt(cPoint point);

    cTableView& table_;
    int32_t column_;
    bool shown_ = false;
    cPoint drawnAt_;
};

class cColumnResizeTracker : public cTableMouseTracker {
public:
    static constexpr int32_t kMinimumWidth = 20;
    cColumnResizeTracker(cTableView& table, int32_t column);
    KS_CLASS_IDENTITY(cColumnResizeTracker, cTableMouseTracker)

    void BeginTracking(cPoint point, uint16_t flags) override;
    void ContinueTracking(cPoint point, uint16_t flags) override;
    void EndTracking(cPoint point, uint16_t flags) override;

private:
    bool Takes(int32_t x) const;
    void DrawFeedbackAt(cPoint point) override;

    int32_t minimumX_;
};

class cColumnMoveTracker : public cTableMouseTracker {
public:
    using cTableMouseTracker::cTableMouseTracker;
    KS_CLASS_IDENTITY(cColumnMoveTracker, cTableMouseTracker)

    void BeginTracking(cPoint point, uint16_t flags) override;
    void ContinueTracking(cPoint point, uint16_t flags) override;
    void EndTracking(cPoint point, uint16_t flags) override;

private:
    void DrawFeedbackAt(cPoint point) override;
};
