// Drawing ports. A port draws in logical pixels onto a view, a bitmap or,
// inside the framework's paint, a painter. A port opened on a pane draws
// into the pane's backing image at any time, not only while the pane
// paints, and the pane shows the change at the next turn of the loop; so
// drawing twice in an inverting mode restores what was there, and pixels
// can be read back.
//
// Shapes follow the old system's rules: a line leaves out its end point; a
// rectangle's outline lies inside it, drawn with the current pen and
// filled with the current brush; FillRect fills every pixel of the
// rectangle and nothing else.
//
// Mapping. Logical units become device pixels through the mapping mode:
// MM_TEXT maps them one to one (moved by the window and viewport origins);
// MM_ANISOTROPIC maps the window (origin and extent, logical) onto the
// viewport (origin and extent, device), and MM_ISOTROPIC does the same with
// square units. MoveOrigin moves the device pixels after the mapping.
#pragma once

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Geometry.h"
#include "platform/ksscl/Pen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QPainter;
class QRect;
class cBitmap;
class cLineLayout;
class cRegion;
class cView;

struct cTextMetrics {
    int32_t height = 0;        // ascent + descent
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t averageWidth = 0;  // of the letters a-z, A-Z
    int32_t maxWidth = 0;
    int32_t externalLeading = 0;
};

class cPort {
public:
    // On a view: a pane's backing image, or (for a view without one, or a
    // pane not laid out yet) a scratch surface of the view's size whose
    // drawing is not shown.
    explicit cPort(cView& view);
    explicit cPort(cBitmap& bitmap);
    // For the framework's own use: draws with the painter, which must
    // outlive the port. `pixels` is the image behind the painter, when
    // there is one, for the pixel operations.
    cPort(QPainter& painter, QImage* pixels);
    cPort(const cPort&) = delete;
    cPort& operator=(const cPort&) = delete;
    ~cPort();

    // Lines.
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    cPoint GetPenPosition() const { return position_; }
    void Polyline(const std::vector<cPoint>& points);

    // Shapes, outlined with the pen and filled with the brush.
    void Rectangle(const cRect& rect);
    void RoundRect(const cRect& rect, int32_t cornerWidth, int32_t cornerHeight);
    void Ellipse(const cRect& rect);
    void Polygon(const std::vector<cPoint>& points);
    void FillRect(const cRect& rect, const cBrush& brush);
    void FillRect(const cRect& rect, cColor color) { FillRect(rect, cBrush(color)); }
    // Fills with the background colour. Fills copy in every drawing mode.
    void Erase(const cRect& rect);
    // Inverts every pixel of the rectangle, or a dotted frame of device
    // pixels; done twice, either is gone. On a pane, what waits to be drawn
    // is drawn first, as it is when an inverting mode is set.
    void InvertRect(const cRect& rect);
    void DrawFocusRect(const cRect& rect);

    // Copies the source part of the bitmap onto the target rectangle
    // (stretching when the sizes differ), combined with what is there by the
    // raster operation: SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, MERGEPAINT,
    // NOTSRCCOPY.
    void CopyBits(const cBitmap& bitmap, const cRect& source, const cRect& target, uint32_t rop);

    // Pixels: COLORREF values; none on a port without pixels answers
    // 0xFFFFFFFF (CLR_INVALID).
    uint32_t GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, cColor color);

    // Text. DrawText lays the text out in the rectangle by the DT_ flags
    // (DT_CENTER, DT_RIGHT, DT_VCENTER, DT_BOTTOM, DT_WORDBREAK,
    // DT_SINGLELINE; kTextGrow lets the height grow to fit) and answers the
    // height of the text drawn. '&' is drawn as it is.
    static constexpr uint16_t kTextGrow = 0x8000;
    int32_t DrawText(const char* text, cRect& rect, uint16_t flags);
    void DrawTextAt(int32_t x, int32_t y, const char* text);
    // Width and height of the text on one line, or wrapped at `wrapWidth`
    // (10000 and more: no wrapping).
    void MeasureText(const char* text, int32_t& width, int32_t& height, int32_t wrapWidth = 10000) const;
    // Breaks the text into lines no wider than `wrapWidth` (10000 and more:
    // at its line breaks only) at word boundaries, with the port's font; a
    // word wider than the width keeps a line of its own. DrawLines draws it
    // as it was broken.
    void LayoutText(const char* text, int32_t wrapWidth, cLineLayout& lines) const;
    // Draws the lines of the text from the rectangle's top, each placed by
    // DT_CENTER or DT_RIGHT in the rectangle's width and clipped to the
    // rectangle, which kTextGrow lets grow downwards; answers the height of
    // the lines.
    int32_t DrawLines(const char* text, const cLineLayout& lines, const cRect& rect, uint16_t flags);
    int32_t TextWidth(const char* text) const;
    cTextMetrics GetTextMetrics() const;
    // The index of the character under x on a line of the text (its length
    // past the end).
    int32_t CharIndexAt(const char* text, int32_t x) const;

    // Current tools and colours.
    void SetPen(const cPen& pen);
    const cPen& GetPen() const { return pen_; }
    void SetBrush(const cBrush& brush);
    const cBrush& GetBrush() const { return brush_; }
    void SetFont(const cFont& font);
    const cFont& GetFont() const { return font_; }
    cColor SetTextColor(cColor color);
    cColor GetTextColor() const { return textColor_; }
    cColor SetBackColor(cColor color);
    cColor GetBackColor() const { return backColor_; }
    // TRANSPARENT or OPAQUE text backgrounds.
    uint16_t SetBackMode(uint16_t mode);
    // R2_COPYPEN, R2_XORPEN, R2_NOT, R2_NOTXORPEN; answers the previous mode.
    uint16_t SetDrawMode(uint16_t mode);
    uint16_t GetDrawMode() const { return drawMode_; }

    // Clip, origin and state.
    void SetClipRect(const cRect& rect);
    void SelectClipRegion(const cRegion* region);  // none removes the clip
    void AndClipRegion(const cRegion& region);
    void MoveOrigin(int32_t dx, int32_t dy);
    cPoint GetOrigin() const { return origin_; }
    cPoint LogicalToDevice(cPoint p) const;
    // Saves and restores the tools, colours, modes, clip, origin and mapping.
    void SaveState();
    void RestoreState();

    // Mapping; each setter answers the previous value.
    uint16_t SetMapMode(uint16_t mode);
    uint16_t GetMapMode() const { return mapping_.mode; }
    cPoint SetWindowOrg(cPoint origin);
    cPoint GetWindowOrg() const { return mapping_.windowOrg; }
    cPoint SetWindowExt(cPoint extent);
    cPoint GetWindowExt() const { return mapping_.windowExt; }
    cPoint SetViewportOrg(cPoint origin);
    cPoint GetViewportOrg() const { return mapping_.viewportOrg; }
    cPoint SetViewportExt(cPoint extent);
    cPoint GetViewportExt() const { return mapping_.viewportExt; }
    // Multiplies the viewport extent by num / denom on each axis.
    void ScaleViewportExt(int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom);
    // Scales everything drawn, origin moves included, by num / denom on
    // each axis, under the mapping: a printer's port scales screen pixels
    // to its dots, a preview zooms. A denominator of 0 counts as 1.
    void SetScale(int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom);
    // A height in logical units in device pixels, and back (the scale of
    // the mapping only, as a font height is converted).
    int32_t HeightToDevice(int32_t height) const;
    int32_t HeightFromDevice(int32_t height) const;

    // For the framework's own use: the painter, and whether the surface
    // has pixels (raster operations work only there).
    QPainter& GetQPainter() { return *painter_; }
    bool HasPixels() const { return pixels_ != nullptr; }
    // Tells the surface that the logical area, or the area of its pixels,
    // changed.
    void Touched(const cRect& area);
    void TouchedPixels(const cRect& area);

    // The screen's logical pixels per inch on each axis.
    static int32_t PixelsPerInch() { return kLogicalPixelsPerInch; }

private:
    struct State;
    struct Mapping {
        uint16_t mode = 1;  // MM_TEXT
        cPoint windowOrg;
        cPoint windowExt{1, 1};
        cPoint viewportOrg;
        cPoint viewportExt{1, 1};
        // Device pixels per logical unit on each axis.
        void Scale(double& sx, double& sy) const;
    };

    void Open(QPainter* painter, QImage* pixels);
    void DrawPending();
    // Draws text in the box with the text colour, clipped to the box
    // unless it fits.
    void DrawTextIn(const QRect& box, bool fits, const std::function<void()>& draw);
    void ApplyPen();
    void ApplyBrush();
    void ApplyMode();
    void ApplyTransform();
    // Sets a point of the mapping (an extent only when neither part is 0);
    // answers the previous one.
    cPoint ChangeMapping(cPoint Mapping::*field, cPoint value, bool extent);

    std::unique_ptr<QPainter> ownPainter_;
    std::unique_ptr<QImage> scratch_;
    QPainter* painter_ = nullptr;
    QImage* pixels_ = nullptr;
    cView* view_ = nullptr;
    bool shared_ = false;  // draws with another open port's painter
    cPoint position_;
    cPoint origin_;
    Mapping mapping_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    // The painter's transform when the port was opened on it (m11, m12,
    // m21, m22, dx, dy).
    double base_[6] = {1, 0, 0, 1, 0, 0};
    cPen pen_;
    cBrush brush_;
    cFont font_;
    cColor textColor_ = cColor(RGB(0, 0, 0));
    cColor backColor_ = cColor(RGB(255, 255, 255));
    uint16_t backMode_ = 2;
    uint16_t drawMode_ = 13;
    std::vector<State> saved_;
};

// Selects a pen, brush or font into a port for its lifetime.
class cPortSelection {
public:
    cPortSelection(cPort& port, const cPen& pen);
    cPortSelection(cPort& port, const cBrush& brush);
    cPortSelection(cPort& port, const cFont& font);
    ~cPortSelection();
    cPortSelection(const cPortSelection&) = delete;
    cPortSelection& operator=(const cPortSelection&) = delete;

private:
    enum class Kind { Pen, Brush, Font };
    cPort& port_;
    Kind kind_;
    cPen pen_;
    cBrush brush_;
    cFont font_;
};

// Sets a port's drawing mode for its lifetime.
class cPortDrawMode {
public:
    cPortDrawMode(cPort& port, uint16_t mode) : port_(port), previous_(port.SetDrawMode(mode)) {}
    ~cPortDrawMode() { port_.SetDrawMode(previous_); }
    cPortDrawMode(const cPortDrawMode&) = delete;
    cPortDrawMode& operator=(const cPortDrawMode&) = delete;

private:
    cPort& port_;
    uint16_t previous_;
};

// Keeps a port's state (tools, colours, modes, clip) for its lifetime.
class cPortState {
public:
    explicit cPortState(cPort& port) : port_(port) { port_.SaveState(); }
    ~cPortState() { port_.RestoreState(); }
    cPortState(const cPortState&) = delete;
    cPortState& operator=(const cPortState&) = delete;

private:
    cPort& port_;
};
