// The thermometer's frame, bar and caption, and the barber pole's ticks and
// stripes.
#include "controls/Thermometer.h"

#include "controls/Constants.h"
#include "controls/Pictures.h"
#include "core/AppServices.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/win/Constants.h"

#include <algorithm>
#include <string>

namespace {

// DT_VCENTER works only together with DT_SINGLELINE, so the caption cannot be broken over lines.
constexpr uint16_t kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
// The pole's picture area lies this far inside the control.
constexpr int32_t kPoleInset = 6;

uint32_t ColourOr(uint32_t given, uint32_t otherwise)
{
    // 0 stands for "not given", so a colour value of 0 cannot be asked for.
    return given ? given : otherwise;
}

void Line(cPort& port, const cPen& pen, std::initializer_list<cPoint> points)
{
    // The list must hold at least one point, because the first is read without a check.
    port.SetPen(pen);
    const cPoint* first = points.begin();
    port.MoveTo(first->x, first->y);
    for (const cPoint* p = first + 1; p != points.end(); ++p)
        port.LineTo(p->x, p->y);
}

}  // namespace

// ---- The thermometer ------------------------------------------------------------

cThermometer::cThermometer(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item), caption_(item.text.c_str()),
      barColour_(ColourOr(item.Long(TemplateItemOffset::kBarColour), kColourInk)),
      textColour_(ColourOr(item.Long(TemplateItemOffset::kTextColour), kColourInk))
{
    Layout();
    BuildShownText();
}

cThermometer::cThermometer(cView* enclosure, const cRect& frame, const char* caption, uint32_t barColour,
                           uint32_t textColour)
    : cPane(enclosure, frame), caption_(caption), barColour_(barColour), textColour_(textColour)
{
    Layout();
    BuildShownText();
}

void cThermometer::Layout()
{
    SetBackground(kColourFace);
    // Each rectangle is cut from the one before, so the order matters. Bounds of 200 by 20 give a
    // well of 190 by 10 and a bar of 188 by 8.
    r0_ = GetBounds();
    r1_ = r0_.Inflate(-1, -1);
    r2_ = r1_.Inflate(-4, -4);
    r3_ = r2_.Inflate(-1, -1);
}

void cThermometer::BuildShownText()
{
    // Starts from the caption each time: substituting in the caption itself would use up the
    // parameter, and the next percent would have no place to go.
    shown_ = caption_;
    shown_.SubstituteParam(1, std::to_string(percent_).c_str());
}

void cThermometer::SetPercent(int16_t percent)
{
    const int16_t held = std::clamp<int16_t>(percent, 0, 100);
    // Compared after clamping, so 150 reported at 100 percent redraws nothing.
    if (held == percent_)
        return;
    percent_ = held;
    BuildShownText();
    // The frame does not depend on the percent, so the well is enough. The text must be rebuilt
    // before Update draws it.
    Invalidate(&r2_);
    Update();
}

void cThermometer::SetText(const char* text)
{
    caption_ = text;
}

int32_t cThermometer::FilledWidth(int32_t barWidth, int16_t percent)
{
    // Multiplied before dividing, or any percent below 100 would give 0. A bar of 188 at 33
    // percent gives 6204 / 100 = 62.
    return barWidth * std::clamp<int32_t>(percent, 0, 100) / 100;
}

void cThermometer::DrawFrame(cPort& port)
{
    port.SetPen(cPen(1, cColor(kColourInk)));
    port.SetBrush(cBrush::Hollow());
    port.Rectangle(r0_);
    const cPen light(1, cColor(kColourFill));
    const cPen shadow(1, cColor(kColourShadow));
    // Light above and left with shadow below and right makes the outer edge look raised; the well
    // swaps the two and looks sunken.
    Line(port, light, {{r1_.left, r1_.bottom - 2}, {r1_.left, r1_.top}, {r1_.right - 2, r1_.top}});
    Line(port, shadow, {{r1_.left, r1_.bottom - 1}, {r1_.right - 1, r1_.bottom - 1}, {r1_.right - 1, r1_.top}});
    Line(port, light, {{r2_.left, r2_.bottom - 1}, {r2_.right - 1, r2_.bottom - 1}, {r2_.right - 1, r2_.top}});
    Line(port, shadow, {{r2_.left, r2_.bottom}, {r2_.left, r2_.top}, {r2_.right, r2_.top}});
}

void cThermometer::Draw(cPort& port, const cRect& area)
{
    cPane::Draw(port, area);
    DrawFrame(port);
    const int32_t filled = FilledWidth(r3_.Width(), percent_);
    const cRect done{r3_.left, r3_.top, r3_.left + filled, r3_.bottom};
    // Starts where the filled part ends, so the two cover the bar without a gap or an overlap.
    const cRect rest{done.right, r3_.top, r3_.right, r3_.bottom};
    port.FillRect(done, cColor(barColour_));
    port.FillRect(rest, cColor(kColourFace));
    cFont font = GetFont();
    // A font too high for the well is made smaller in this local copy: a well 10 high gets a font
    // of 6, and the height never falls below 1.
    if (r2_.Height() <= font.GetPixelHeight())
        font.SetPixelHeight(int16_t(std::max(1, r2_.Height() - 4)));
    port.SetFont(font);
    port.SetBackMode(TRANSPARENT);
    port.SetBackColor(cColor(kColourHollow));
    struct Part {
        cRect area;
        uint32_t colour;
    };
    // The whole caption is drawn twice, each time clipped to one part, so a letter on the edge
    // changes colour in the middle. At 0 or 100 percent one part is empty and skipped.
    for (const Part& part : {Part{rest, textColour_}, Part{done, kColourFace}}) {
        if (part.area.IsEmpty())
            continue;
        port.SaveState();
        port.SetClipRect(part.area);
        port.SetTextColor(cColor(part.colour));
        // The full well in both passes, not the part's own area, so that the two halves of the
        // text meet.
        cRect box = r2_;
        port.DrawText(shown_.Text(), box, kCaptionFormat);
        port.RestoreState();
    }
}

// ---- The barber pole ------------------------------------------------------------

cBarberPole::cBarberPole(cView* enclosure, const cTemplateItem& item) : cThermometer(enclosure, item)
{
    ownPicture_ = LoadControlPicture(item.Word(TemplateItemOffset::kPicture));
    // With no picture loaded the pole keeps a count of 0 and draws just its frame.
    if (ownPicture_)
        SetPicture(ownPicture_.get());
}

cBarberPole::cBarberPole(cView* enclosure, const cRect& frame) : cThermometer(enclosure, frame, "", kColourInk, kColourInk)
{
}

void cBarberPole::SetPicture(const cBitmap* picture)
{
    picture_ = picture;
    count_ = picture ? uint16_t(std::max(0, picture->GetWidth())) : 0;
    laidOut_ = false;
    // The old position could lie beyond the width of a narrower picture.
    position_ = 0;
}

void cBarberPole::SetDelay(uint16_t ticks)
{
    delay_ = ticks;
    ticks_ = 0;
}

uint16_t cBarberPole::Tick()
{
    // With a delay of 2 the calls return 0, 1 and 0, and the third one moves. A 0 alone therefore
    // does not tell whether the pole moved.
    const uint16_t before = ticks_++;
    if (before < delay_)
        return before;
    ticks_ = 0;
    // Without a picture the count is 0, and the remainder by it must not be taken.
    if (count_ > 0)
        position_ = uint16_t((position_ + 1) % count_);
    return 0;
}

void cBarberPole::SetPercent(int16_t)
{
    ShowActivity();
}

void cBarberPole::ShowActivity()
{
    Tick();
    Invalidate();
    Update();
}

void cBarberPole::FrameNotice()
{
    cThermometer::FrameNotice();
    // The slices depend on the control's size, so the next Draw works them out again.
    laidOut_ = false;
}

void cBarberPole::LayoutPole(const cRect& rect)
{
    width_ = rect.Width() - 2 * kPoleInset;
    height_ = rect.Height() - 2 * kPoleInset;
    // A control 200 wide leaves 188 for the picture; with 50 positions the slice is 3 and the
    // remainder 38. A control smaller than its insets gets slices of 0.
    slice_ = count_ ? uint16_t(std::max(0, width_) / count_) : 0;
    remainder_ = count_ ? uint16_t(std::max(0, width_) - slice_ * count_) : 0;
    laidOut_ = true;
}

// The picture is split at the position: its last columns first, then the
// others, so that the stripes seem to move to the right.
void cBarberPole::Draw(cPort& port, const cRect& area)
{
    // Goes past the thermometer's Draw to the pane's, since the pole shows neither bar nor
    // caption.
    cPane::Draw(port, area);
    DrawFrame(port);
    if (!picture_ || count_ == 0)
        return;
    if (!laidOut_)
        LayoutPole(GetBounds());
    const int32_t p = position_;
    const int32_t pictureHeight = picture_->GetHeight();
    // At position 0 there are no last columns to put first, so the picture goes over in one piece.
    if (p == 0) {
        port.CopyBits(*picture_, cRect::FromSize(0, 0, count_, pictureHeight),
                      cRect::FromSize(kPoleInset, kPoleInset, width_, height_), SRCCOPY);
        return;
    }
    // With slice 3 and remainder 38, position 10 gives 30 + 19 = 49: the last 10 columns fill 49
    // pixels and the other 40 the remaining 139.
    const int32_t split = p * slice_ + remainder_ / 2;
    port.CopyBits(*picture_, cRect{count_ - p, 0, count_, pictureHeight},
                  cRect::FromSize(kPoleInset, kPoleInset, split, height_), SRCCOPY);
    port.CopyBits(*picture_, cRect{0, 0, count_ - p, pictureHeight},
                  cRect::FromSize(kPoleInset + split, kPoleInset, width_ - split, height_), SRCCOPY);
}
