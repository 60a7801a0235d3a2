// The selection of a selectable text: the tracker that follows the mouse
// from the press, and stays as the control's selection. It runs from the
// anchor to the end, either way round, and is shown by inverting the
// characters between them: on one line from the anchor's x to the end's,
// across several lines from the first x to the extent's right edge, whole
// lines between, and the last line from the extent's left edge.
//
// While it lives the control's caret is hidden; its highlight is drawn as
// it is made and taken away (drawn once more) as it goes.
#pragma once

#include "framework/ksscladv/SelectText.h"
#include "platform/ksscl/Tracker.h"

class cTextSelection : public cTracker {
public:
    // Anchor and end at the control's caret.
    explicit cTextSelection(cSelectText& control);
    cTextSelection(cSelectText& control, cTextPosition anchor, cTextPosition end);
    ~cTextSelection() override;

    KS_CLASS_IDENTITY(cTextSelection, cTracker)

    cTextPosition GetAnchor() const { return anchor_; }
    cTextPosition GetEnd() const { return end_; }
    void SetAnchor(cTextPosition anchor) { anchor_ = anchor; }
    void SetEnd(cTextPosition end) { end_ = end; }
    // The two ends in text order.
    void OrderedRange(cTextPosition& first, cTextPosition& last) const;
    // Anchor and end come to the same place of the text.
    bool IsEmpty() const;

    // The end moves to the position under the point (logical); only the
    // part between the old and the new end is inverted.
    void TrackTo(cPoint point);
    // Inverts the characters between two positions (clamped into the text).
    void InvertRange(cPort& port, cTextPosition a, cTextPosition b) const;

    void Draw(cPort& port) override { InvertRange(port, anchor_, end_); }
    void Erase(cPort& port) override { InvertRange(port, anchor_, end_); }
    // Both call the framework's, then extend the control's selection to
    // the mouse.
    void ContinueTracking(cPoint point, uint16_t flags) override;
    void EndTracking(cPoint point, uint16_t flags) override;

private:
    void Init();

    cSelectText& control_;
    cTextPosition anchor_;
    cTextPosition end_;
};
