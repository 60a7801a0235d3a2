// Panes: views that draw themselves. A pane keeps a backing image of its
// area: invalid parts are drawn into the image (RefreshRect, which fills
// the background and calls Draw) before the image is shown, and a port
// opened on the pane at any time draws into the image too.
//
// Mouse events reach the mouse entries with the point in the pane's
// coordinates and the flags of Constants.h (kMouseButtonHeld, kMouseShift,
// kMouseControl, kMouseInside).
#pragma once

#include "platform/ksscl/ksscl/Font.h"
#include "platform/ksscl/ksscl/View.h"

#include <cstdint>
#include <memory>

class cPort;

class cPane : public cView {
public:
    cPane(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr);
    cPane(cView* enclosure, const cTemplateItem& item);
    ~cPane() override;

    const cObject* IsA(const char* name) const override;
    const char* GetClassName() const override;

    // The option word; its meaning is the caller's.
    uint16_t GetOptions() const { return options_; }
    void SetOptions(uint16_t options) { options_ = options; }
    void SetFont(const cFont& font);
    const cFont& GetFont() const { return font_; }
    void GetText(cString& text) const override { text = text_; }
    void SetText(const char* text) override;
    using cView::SetText;
    // Metric 1 the border height, 2 the top inset.
    int32_t GetPaneMetric(uint16_t which) const;
    // n pixels of the reference screen on the axis (0 horizontal), in
    // device pixels.
    int32_t DeviceMeasure(uint16_t axis, int32_t n) const;
    // The framework cursor kind shown over the pane (kCursorArrow, ...).
    void SetCursorKind(uint16_t kind);
    // Nonzero when clicks reach the pane.
    virtual uint16_t AcceptsClicks() const { return 1; }

    void Invalidate(const cRect* area = nullptr, bool erase = true) override;
    void Update() override;
    // Fills the area with the background and calls Draw; answers 1.
    uint16_t RefreshRect(const cRect& area) override;

    virtual void DoMouseDown(cPoint, uint16_t) {}
    virtual void DoDoubleClick(cPoint, uint16_t) {}
    virtual void DoMouseUp(cPoint, uint16_t) {}
    virtual void DoMouseMove(cPoint, uint16_t) {}

    QImage* GetBackingImage() override;
    void BackingChanged(const cRect& area) override;
    // Draws what is invalid into the backing image (for the framework).
    void RenderInvalid();

private:
    friend class PaneWidget;
    struct Backing;
    void Build();

    std::unique_ptr<Backing> backing_;
    uint16_t options_ = 0;
    cFont font_;
    cString text_;
};

// A pane with a frame of a given width around its area.
class cDrawingPane : public cPane {
public:
    cDrawingPane(cView* enclosure, const cRect& frame, int16_t frameWidth = 1, cHandler* supervisor = nullptr);
    cDrawingPane(cView* enclosure, const cTemplateItem& item);

    const cObject* IsA(const char* name) const override;
    const char* GetClassName() const override;

    int16_t GetFrameWidth() const { return frameWidth_; }
    void SetFrameWidth(int16_t width);
    void SetBorderColor(uint32_t color);
    uint16_t RefreshRect(const cRect& area) override;

private:
    int16_t frameWidth_ = 1;
    uint32_t border_;
};

// A pane that shows a picture; ports it prepares start at its window
// origin.
class cGraphicPane : public cPane {
public:
    cGraphicPane(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr);
    cGraphicPane(cView* enclosure, const cTemplateItem& item);

    const cObject* IsA(const char* name) const override;
    const char* GetClassName() const override;

    // A port on the pane with the window origin applied.
    std::unique_ptr<cPort> PrepareContext();
    void SetWindowOrigin(cPoint origin) { origin_ = origin; }
    cPoint GetWindowOrigin() const { return origin_; }
    // True when part of the rectangle (in the pane's coordinates) shows.
    bool IsRectVisible(const cRect& rect) const;
    void RemoveClip() { clipped_ = false; }
    // The picture the pane shows (the program's handle).
    void SetPicture(uint32_t picture) { picture_ = picture; }
    uint32_t GetPicture() const { return picture_; }

    // A picture object was attached, the pane's size changed.
    virtual void OnAttach(void*) {}
    virtual void OnResize(void*) {}
    void FrameNotice() override { OnResize(nullptr); }

private:
    cPoint origin_;
    uint32_t picture_ = 0;
    bool clipped_ = true;
};
