// The credits screen: its rows, its balls and its timer.
#include "app/Credits.h"

#include "app/AboutBox.h"
#include "app/Constants.h"
#include "core/Constants.h"
#include "core/ProgramModule.h"
#include "platform/ksscl/Chore.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Pen.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/win/Constants.h"

#include <algorithm>

namespace {

constexpr int16_t kEdgeSlack = 10;     // how far a ball may leave the area
constexpr int16_t kBottomMargin = 20;  // the strip the balls keep clear of
constexpr int32_t kScrollStep = 2;
constexpr int32_t kRowTextLimit = 132;
const cColor kBlack(RGB(0, 0, 0));
const cColor kRowColour(RGB(0, 0, 255));

// Drives the credits from the message loop, every millisecond it can.
class cCreditsTimer : public cTimedChore {
public:
    explicit cCreditsTimer(cCreditsDialog& credits) : cTimedChore(1), credits_(credits) {}
    const char* GetClassName() const override { return "cCreditsTimer"; }
    int Do() override
    {
        credits_.Tick();
        return 1;
    }

private:
    // The dialog owns this chore through timer_, so the reference lasts as long as the chore does.
    cCreditsDialog& credits_;
};

}  // namespace

// The two maxima keep the divisors at 1 or more, so an empty area puts the ball at 0, 0 instead of
// dividing by zero. A 300 by 200 area gives x from 0 to 299 and y from 0 to 99.
cBouncingBall::cBouncingBall(uint16_t speed, int16_t width, int16_t height, Random random)
    : speed_(speed), width_(width), height_(height), random_(std::move(random))
{
    x_ = int16_t(random_() % uint32_t(std::max<int16_t>(1, width_)));
    y_ = int16_t(random_() % uint32_t(std::max<int16_t>(1, int16_t(height_ / 2))));
    dx_ = int16_t(speed_);
    dy_ = 1;
}

void cBouncingBall::Place(int16_t x, int16_t y, int16_t dx, int16_t dy)
{
    x_ = x;
    y_ = y;
    dx_ = dx;
    dy_ = dy;
}

void cBouncingBall::Draw(cPort& port) const
{
    // R2_NOT flips the pixels underneath whatever the brush's colour, and the null pen leaves no
    // outline. Where two balls overlap, the pixels flip twice and look untouched.
    cPortDrawMode invert(port, R2_NOT);
    cPortSelection pen(port, cPen(1, kBlack, kBlack, kPenNull));
    cPortSelection brush(port, cBrush(kBlack));
    port.Ellipse(cRect::FromSize(x_, y_, kSize, kSize));
}

void cBouncingBall::Move()
{
    // Both numbers are drawn on every step, used or not, so each step takes the same count from
    // the source whether or not the ball turns.
    const uint32_t r1 = random_();
    const uint32_t r2 = random_();
    const int16_t turn = int16_t((r1 % 3) * speed_);
    // At speed 2 in a width of 300, a ball moving right turns once x plus its step passes 300, and
    // its new step is -1, -3 or -5. One moving left turns at -90 or less and gets 1, 3 or 5.
    if (x_ + dx_ > width_ || x_ + dx_ <= -kSize - kEdgeSlack)
        dx_ = dx_ <= 0 ? int16_t(turn + 1) : int16_t(-turn - 1);
    // The vertical step becomes 1 or 2 downwards, or -1 or -2 upwards; speed_ plays no part in it.
    const int16_t candidate = dy_ <= 0 ? int16_t(r2 % 2 + 1) : int16_t(-int16_t(r2 % 2) - 1);
    if (y_ + kSize + dy_ > height_ - kBottomMargin || y_ + dy_ <= -kSize - kEdgeSlack)
        dy_ = candidate;
    x_ = int16_t(x_ + dx_);
    y_ = int16_t(y_ + dy_);
}

cSpacePane::cSpacePane(cView* enclosure, const cTemplateItem& item, cCreditsDialog& credits)
    : cPane(enclosure, item), credits_(credits)
{
    SetBackground(RGB(0, 0, 0));
}

void cSpacePane::Draw(cPort& port, const cRect&)
{
    // The whole pane is drawn, not just the area passed in: the balls invert what they cover, so
    // drawing them again over old pixels would wipe them out.
    credits_.DrawCredits(port, GetBounds());
}

void cSpacePane::DoMouseDown(cPoint, uint16_t flags)
{
    if (!(flags & kMouseButtonHeld))
        credits_.DoCommand(kOwnBoxOkButton, this, 0);
}

cView* cSpacePane::Create(uint32_t windowId, const cTemplateItem& item, cDialog& dialog)
{
    cView* owner = ResolveParentObject(LookupWindowObject(windowId));
    auto* credits = dynamic_cast<cCreditsDialog*>(&dialog);
    return owner && credits ? new cSpacePane(owner, item, *credits) : nullptr;
}

cCreditsDialog::cCreditsDialog(cWindow* owner, const cProgramModule& program, cBouncingBall::Random random)
    : cBaseDialog(owner, 1), program_(program), random_(std::move(random))
{
    BuildFromTemplate(&program_, kCreditsTemplate);
}

cCreditsDialog::~cCreditsDialog()
{
    Stop();
}

void cCreditsDialog::OnInitDialog()
{
    const std::unique_ptr<cBitmap> picture = LoadSignOn(program_);
    SizeAboutBox(*this, program_, picture.get());
    space_ = dynamic_cast<cSpacePane*>(FindItem(kCreditsSpace));
    // Without the pane there are no balls and no timer, and IsRunning stays false.
    if (!space_)
        return;
    const cRect area = GetWindow()->GetClientView()->GetBounds();
    space_->SetFrame(area);
    balls_.clear();
    for (uint16_t speed : {1, 2})
        balls_.push_back(std::make_unique<cBouncingBall>(speed, int16_t(area.Width()), int16_t(area.Height()), random_));
    timer_ = std::make_unique<cCreditsTimer>(*this);
}

uint16_t cCreditsDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kOwnBoxOkButton || command == kCmdOk || command == kCmdCancel) {
        Stop();
        SetResult(command);
        EndDialog();
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

void cCreditsDialog::Stop()
{
    // The timer goes before the balls because its tick walks them. A second call, as when the
    // destructor follows a closing command, finds nothing left to do.
    timer_.reset();
    balls_.clear();
    scroll_ = -1;
}

void cCreditsDialog::Tick()
{
    scroll_ += kScrollStep;
    for (const auto& ball : balls_)
        ball->Move();
    if (space_)
        space_->Refresh();
}

void cCreditsDialog::DrawCredits(cPort& port, const cRect& area) const
{
    port.FillRect(area, kBlack);
    const int32_t height = area.Height();
    // In an area 400 high the text starts again after 1960 - 400 = 1560 pixels; the maximum keeps
    // the divisor positive when the area is taller than the text. A paint before the first tick
    // finds scroll_ at -1 and counts it as 0.
    const int32_t cycle = std::max(kRowHeight, kScrollLength - height);
    const int32_t offset = std::max(0, scroll_) % cycle;
    const cColor text = port.SetTextColor(kRowColour);
    const cColor back = port.SetBackColor(kBlack);
    // At offset 45 the first row is string 3, drawn at y = -5. A height of 400 then takes rows 3
    // to 24, enough to cover the partly hidden rows at both ends.
    int32_t y = -(offset % kRowHeight);
    for (int32_t row = offset / kRowHeight + 1; row <= height / kRowHeight + offset / kRowHeight + 2; ++row) {
        std::string line;
        if (program_.FindString(kPlainStringGroup, uint16_t(row), line) && !line.empty()) {
            line.resize(std::min<size_t>(line.size(), kRowTextLimit));
            cRect place = cRect::FromSize(area.left, y, area.Width(), kRowHeight);
            port.DrawText(line.c_str(), place, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        y += kRowHeight;
    }
    port.SetTextColor(text);
    port.SetBackColor(back);
    for (const auto& ball : balls_)
        ball->Draw(port);
}
