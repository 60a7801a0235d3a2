// The caret: the blinking bar that shows where typing goes. It is drawn
// over the pane's picture when the picture is shown, never into it, so
// drawing, inverting and reading pixels of the pane do not meet it.
//
// Hide and Show nest: the caret shows while every Hide has been matched by
// a Show (a new caret shows at once). A pane has at most one caret; a new
// one takes the place of the old, which then shows nowhere.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <memory>

class cPane;

class cCaret {
public:
    cCaret(cPane& pane, int32_t width, int32_t height);
    ~cCaret();
    cCaret(const cCaret&) = delete;
    cCaret& operator=(const cCaret&) = delete;

    // The top-left corner, in the pane's coordinates.
    void MoveTo(cPoint point);
    cPoint GetPosition() const { return position_; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    void Show();
    void Hide();
    bool IsVisible() const { return hidden_ == 0; }
    // The area the caret covers in the pane.
    cRect GetArea() const { return cRect::FromSize(position_.x, position_.y, width_, height_); }
    // For the framework: whether the caret is in the lit half of its blink.
    bool IsLit() const;

private:
    struct Blink;
    void Repaint();

    cPane& pane_;
    int32_t width_;
    int32_t height_;
    cPoint position_;
    int hidden_ = 0;
    std::unique_ptr<Blink> blink_;
};

// The number of pixels of window part `which`: 1 the border, 2 the caret's
// width.
int32_t GetWindowMetric(uint16_t which);
