// Panoramas: panes that show part of a larger logical area (the extent),
// scrolled by a position. Draw receives the area in panorama coordinates
// and a port whose origin follows the scroll position. A multi-panorama
// holds panes and the two scroll bars that move its main panorama.
//
// Scroll requests take the SB_ codes: SB_PAGEUP (2) and SB_PAGEDOWN (3) a
// page back or on, SB_THUMBPOSITION (4) to the value, SB_TOP (6) the start
// and SB_BOTTOM (7) the end; SB_LINEUP and SB_LINEDOWN one step.
#pragma once

#include "platform/ksscl/Pane.h"

#include <cstdint>

class QScrollBar;
class cMultiPanorama;

class cPanorama : public cPane {
public:
    cPanorama(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr);
    cPanorama(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cPanorama, cPane)

    // The logical area; the position stays inside it.
    void SetExtent(const cRect& extent, bool redraw = true);
    const cRect& GetExtent() const { return extent_; }
    // The panorama point at the pane's top-left corner.
    cPoint GetScrollPosition() const { return position_; }
    void ScrollTo(cPoint position, bool redraw = true);
    virtual void ScrollBy(int32_t dx, int32_t dy, bool redraw = true);
    void ScrollRequest(uint16_t code, uint16_t axis, int32_t value);
    // Steps per axis (SB_HORZ, SB_VERT) in panorama units; 0 means 16.
    int32_t GetScrollStep(uint16_t axis) const;
    void SetAxisStep(int32_t step, uint16_t axis);
    // Pixels of a panorama unit, the page step and the scrolling range per
    // axis; panoramas with units of their own override them.
    virtual int32_t UnitToPixels(uint16_t, int32_t units) const { return units; }
    virtual int32_t PageStep(uint16_t axis) const;
    virtual int32_t ScrollRange(uint16_t axis) const;
    // The part of the extent in view.
    cRect GetVisibleRect() const;
    cPoint PointToPanorama(cPoint local) const;
    // Flag bits of the panorama: 0x02 keeps the origin on resize, 0x04
    // scrolls while tracking.
    void SetFlags(uint16_t flags) { flags_ = flags; }
    uint16_t GetFlags() const { return flags_; }
    void UpdateScrollBars();
    void LinkScrollBars(QScrollBar* horizontal, QScrollBar* vertical);
    // Whether a scroll bar of the axis (SB_HORZ, SB_VERT) moves the panorama.
    bool HasScrollBar(uint16_t axis) const { return bars_[axis == 0 ? 0 : 1] != nullptr; }

    // Its placement record: where it goes in the pane area of the
    // multi-panorama that holds it (coordinates of that area); false keeps
    // the frame it has.
    virtual bool GetPlacement(const cRect& paneArea, cRect& frame) const;

    uint16_t RefreshRect(const cRect& area) override;
    void FrameNotice() override;

private:
    void Clamp();

    cRect extent_;
    cPoint position_;
    int32_t steps_[2] = {0, 0};
    uint16_t flags_ = 0;
    QScrollBar* bars_[2] = {nullptr, nullptr};
};

class cMultiPanorama : public cView {
public:
    cMultiPanorama(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr);
    cMultiPanorama(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cMultiPanorama, cView)

    // The panorama the scroll bars move and follow.
    void SetMainPanorama(cPanorama* panorama);
    cPanorama* GetMainPanorama() const { return main_; }
    // The panorama scrolls, too, when the bars of the axes named move; the
    // bars go on following the main panorama only.
    void FollowScrollBars(cPanorama* panorama, bool horizontal, bool vertical);
    bool HasScrollBar(uint16_t axis) const;
    // The area left for the panes, inside the scroll bars.
    cRect GetPaneArea() const;
    QWidget* GetChildHost() const override;
    // Places the bars, then every panorama that gives a placement record.
    void ArrangePanes(const cRect& oldBounds) override;

private:
    void Build();

    cPanorama* main_ = nullptr;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    QWidget* area_;
};
