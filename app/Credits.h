// The credits screen behind the about box's hot spot (template CREDITS):
// the program's own strings, one per row of 20 pixels, scroll up through a
// black "Space" pane two pixels per tick, blue on black, while two balls
// bounce across it, each drawn by inverting what lies under it. A right
// click or Esc closes the screen. (The old screen also played a sound; this
// system gives the program no sound service, so the screen is silent.)
//
// States of the screen:
//   closed --Execute--> running (the timer ticks: Tick)
//   running --command 1, 2 or 3 (right click)--> closed; the balls and the
//   timer go, the scroll position is -1 again
#pragma once

#include "core/BaseDialog.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class cPort;
class cProgramModule;
class cTimedChore;

// A ball over the credits: its place moves by its steps, which turn at the
// edges by amounts drawn from the random source.
class cBouncingBall {
public:
    using Random = std::function<uint32_t()>;
    static constexpr int16_t kSize = 80;

    // A ball in an area of the size, placed at random in its upper half.
    cBouncingBall(uint16_t speed, int16_t width, int16_t height, Random random);
    virtual ~cBouncingBall() = default;

    // Inverts the ball's ellipse on the port.
    virtual void Draw(cPort& port) const;
    // One step: the steps turn at the edges, then the place moves by them.
    virtual void Move();

    int16_t GetX() const { return x_; }
    int16_t GetY() const { return y_; }
    int16_t GetDx() const { return dx_; }
    int16_t GetDy() const { return dy_; }
    void Place(int16_t x, int16_t y, int16_t dx, int16_t dy);

private:
    uint16_t speed_;
    int16_t width_;
    int16_t height_;
    int16_t x_;
    int16_t y_;
    int16_t dx_;
    int16_t dy_;
    Random random_;
};

class cCreditsDialog;

// The black area the credits scroll through.
class cSpacePane : public cPane {
public:
    cSpacePane(cView* enclosure, const cTemplateItem& item, cCreditsDialog& credits);

    KS_CLASS_IDENTITY(cSpacePane, cPane)

    void Draw(cPort& port, const cRect& area) override;
    // Any other button than the left one closes the credits.
    void DoMouseDown(cPoint point, uint16_t flags) override;

    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDirector& dialog);

private:
    cCreditsDialog& credits_;
};

class cCreditsDialog : public cBaseDialog {
public:
    static constexpr int32_t kRowHeight = 20;
    static constexpr int32_t kScrollLength = 1960;  // pixels of rows before the text starts again

    // Owned by the window (the about box's). The window class "Space" must
    // be registered while the dialog is built.
    cCreditsDialog(cWindow* owner, const cProgramModule& program, cBouncingBall::Random random);
    ~cCreditsDialog() override;

    KS_CLASS_IDENTITY(cCreditsDialog, cBaseDialog)

    // Sized like the about box; the space pane over the whole of it; two
    // balls of speeds 1 and 2; the timer started.
    void OnInitDialog() override;
    // 1, 2 and 3 close the screen.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // One tick of the timer: two pixels on, the balls a step on.
    void Tick();
    // The rows, then the balls, as they stand.
    void DrawCredits(cPort& port, const cRect& area) const;

    int32_t GetScrollPosition() const { return scroll_; }
    const std::vector<std::unique_ptr<cBouncingBall>>& GetBalls() const { return balls_; }
    bool IsRunning() const { return timer_ != nullptr; }

private:
    void Stop();

    const cProgramModule& program_;
    cBouncingBall::Random random_;
    cSpacePane* space_ = nullptr;
    std::vector<std::unique_ptr<cBouncingBall>> balls_;
    std::unique_ptr<cTimedChore> timer_;
    int32_t scroll_ = -1;
};
