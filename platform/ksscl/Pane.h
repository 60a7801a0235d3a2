// Panes: views that draw themselves. A pane keeps a backing image of its
// area: invalid parts are drawn into the image (RefreshRect, which fills
// the background and calls Draw) before the image is shown, and a port
// opened on the pane at any time draws into the image too.
//
// Mouse events reach the mouse entries with the point in the pane's
// coordinates and the flags of Constants.h (kMouseButtonHeld, kMouseShift,
// kMouseControl, kMouseInside). A pane may keep a current tracker, which
// the framework tracks from a press that leaves one (Tracker.h), and a
// caret, drawn over what the pane shows (Caret.h).
#pragma once

#include "platform/ksscl/Font.h"
#include "platform/ksscl/View.h"

#include <cstdint>
#include <memory>

class cCaret;
class cCursor;
class cMetafile;
class cPort;
class cTracker;

class cPane : public cView {
public:
    cPane(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr);
    cPane(cView* enclosure, const cTemplateItem& item);
    ~cPane() override;

    KS_CLASS_IDENTITY(cPane, cView)

    // The option word; its meaning is the caller's.
    uint16_t GetOptions() const { return options_; }
    void SetOptions(uint16_t options) { options_ = options; }
    virtual void SetFont(const cFont& font);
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
    // A cursor resource shown over the pane in place of the kind, until
    // SetCursorKind is asked again.
    void SetPaneCursor(const cCursor& cursor);
    // Nonzero when clicks reach the pane.
    virtual uint16_t AcceptsClicks() const { return 1; }
    // True for a pane whose press and release entries are also called just
    // before, with kMouseHook added to the flags (the picture buttons).
    virtual bool WantsMouseHooks() const { return false; }

    void Invalidate(const cRect* area = nullptr, bool erase = true) override;
    void Update() override;
    // Fills the area with the background and calls Draw; answers 1.
    uint16_t RefreshRect(const cRect& area) override;

    virtual void DoMouseDown(cPoint, uint16_t) {}
    virtual void DoDoubleClick(cPoint, uint16_t) {}
    virtual void DoMouseUp(cPoint, uint16_t) {}
    virtual void DoMouseMove(cPoint, uint16_t) {}
    // The pointer left the pane.
    virtual void MouseLeft() {}

    // The current tracker (owned); none removes it. Replacing or removing
    // the tracker ends a tracking under way without EndTracking.
    void SetCurrentTracker(std::unique_ptr<cTracker> tracker);
    cTracker* GetTracker() const { return tracker_.get(); }
    // Nonzero while a press is being tracked.
    uint16_t GetTrackingState() const { return tracking_ ? 1 : 0; }

    // The caret shown over the pane, or none (cCaret sets it).
    void SetCaret(cCaret* caret) { caret_ = caret; }
    cCaret* GetCaret() const { return caret_; }

    QImage* GetBackingImage() override;
    void BackingChanged(const cRect& area) override;
    void RenderInvalid() override;

private:
    friend class PaneWidget;
    struct Backing;
    void Build();

    std::unique_ptr<Backing> backing_;
    std::unique_ptr<cTracker> tracker_;
    bool tracking_ = false;
    cCaret* caret_ = nullptr;
    uint16_t options_ = 0;
    cFont font_;
    cString text_;
};

// A pane with a frame of a given width around its area.
class cDrawingPane : public cPane {
public:
    cDrawingPane(cView* enclosure, const cRect& frame, int16_t frameWidth = 1, cHandler* supervisor = nullptr);
    cDrawingPane(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cDrawingPane, cPane)

    int16_t GetFrameWidth() const { return frameWidth_; }
    void SetFrameWidth(int16_t width);
    void SetBorderColor(uint32_t color);
    uint16_t RefreshRect(const cRect& area) override;

private:
    int16_t frameWidth_ = 1;
    uint32_t border_;
};

// A pane that shows a metafile. The contexts it prepares (ports for
// drawing the picture) map the window onto the viewport (MM_ANISOTROPIC),
// both extents the pane's size, so one logical unit is one pixel until a
// derived pane or the picture's records change the window; the pane's
// window origin is the pixel where the logical point (0, 0) lies. Drawing
// plays the metafile over the logical area that fills the pane, with the
// context prepared for that drawing as the current context.
class cGraphicPane : public cPane {
public:
    cGraphicPane(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr);
    cGraphicPane(cView* enclosure, const cTemplateItem& item);
    ~cGraphicPane() override;

    KS_CLASS_IDENTITY(cGraphicPane, cPane)

    // The picture (owned); none shows nothing. Setting one calls OnAttach
    // with it. A caller may take it out.
    void SetMetafile(std::unique_ptr<cMetafile> metafile);
    const cMetafile* GetMetafile() const { return metafile_.get(); }
    std::unique_ptr<cMetafile> TakeMetafile();

    // A port on the pane as described above, clipped to the pane unless
    // RemoveClip was asked.
    virtual std::unique_ptr<cPort> PrepareContext();
    virtual void SetWindowOrigin(cPoint origin);
    cPoint GetWindowOrigin() const { return origin_; }
    // True when part of the logical rectangle shows in the pane.
    virtual bool IsRectVisible(const cRect& rect) const;
    // Prepared contexts are not clipped to the pane from now on.
    virtual void RemoveClip(uint32_t) { clipped_ = false; }
    // The context of the drawing under way, or none.
    cPort* GetContext() const { return context_; }
    // Plays the metafile so that it fills the logical rectangle (x, y,
    // width, height) of the current context; nothing without a context or
    // a metafile. Throws cGraphicsException for a damaged metafile.
    virtual void PlayPicture(const cMetafile* metafile, int32_t x, int32_t y, int32_t width, int32_t height);
    void Draw(cPort& port, const cRect& area) override;

    // A picture object was attached; the pane's size changed.
    virtual void OnAttach(void*) {}
    virtual void OnResize(void*) {}
    void FrameNotice() override { OnResize(nullptr); }

private:
    std::unique_ptr<cMetafile> metafile_;
    cPort* context_ = nullptr;
    cPoint origin_;
    bool clipped_ = true;
};
