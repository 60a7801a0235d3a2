// The progress indicators of the progress dialogs:
//
//   cThermometer  a bar that fills from the left by percent, with a centred
//                 caption in which parameter 1 is the percent ("%1%")
//   cBarberPole   a bar whose striped picture moves sideways as its owner
//                 ticks it, for work whose count is not known
//
// Geometry: r0 is the control's area, r1 r0 less one pixel all round, r2 r1
// less four (the sunken well), r3 r2 less one (the bar). The thermometer's
// filled part is r3's width times the percent over 100; its text shows in
// the text colour over the rest of the bar and in the rest's colour over the
// filled part, so that it reads on both. The percent is held to 0-100.
//
// The pole draws nothing until it has a picture; it moves on every
// (delay + 1)-th tick (delay 2 at first). From a template, the bar and text
// colours come from the barColour= and textColour= words (palette entry 8
// when 0) and the pole's picture from the picture= word.
#pragma once

#include "core/ControlsProvider.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <memory>

class cThermometer : public cPane, public cProgressBar {
public:
    cThermometer(cView* enclosure, const cTemplateItem& item);
    cThermometer(cView* enclosure, const cRect& frame, const char* caption, uint32_t barColour, uint32_t textColour);

    KS_CLASS_IDENTITY(cThermometer, cPane)

    // Nothing for the percent it holds; redraws the bar at once.
    void SetPercent(int16_t percent) override;
    int16_t GetPercent() const { return percent_; }
    // The caption; the shown text follows at the next new percent.
    void SetText(const char* text) override;
    using cView::SetText;
    const cString& GetShownText() const { return shown_; }
    // The filled part's width for a bar of the width.
    static int32_t FilledWidth(int32_t barWidth, int16_t percent);
    const cRect& GetBarRect() const { return r3_; }
    uint32_t GetBarColour() const { return barColour_; }
    uint32_t GetTextColour() const { return textColour_; }

    void Draw(cPort& port, const cRect& area) override;
    void FrameNotice() override { Layout(); }
    uint16_t TakeFocus() override { return 0; }

protected:
    // r0 to r3 from the control's area (the percent stays).
    void Layout();
    // The raised frame and the sunken well.
    void DrawFrame(cPort& port);
    const cRect& GetWell() const { return r2_; }

private:
    void BuildShownText();

    cString caption_;
    cString shown_;
    int16_t percent_ = 0;
    uint32_t barColour_;
    uint32_t textColour_;
    cRect r0_, r1_, r2_, r3_;
};

class cBarberPole : public cThermometer {
public:
    cBarberPole(cView* enclosure, const cTemplateItem& item);
    cBarberPole(cView* enclosure, const cRect& frame);

    KS_CLASS_IDENTITY(cBarberPole, cThermometer)

    // The picture the pole moves (not owned); its width is the count of
    // positions.
    void SetPicture(const cBitmap* picture);
    // The ticks without a move before each move; the counter restarts.
    void SetDelay(uint16_t ticks);
    // Counts a tick: the counter's value before it while below the delay,
    // else 0 after moving one position on.
    uint16_t Tick();
    uint16_t GetPosition() const { return position_; }
    // Lays the picture area out in the rectangle.
    void LayoutPole(const cRect& rect);

    // The pole has no count to show: a percent reported to it is a sign of
    // activity, and ticks the pole.
    void SetPercent(int16_t percent) override;
    void ShowActivity() override;
    void Draw(cPort& port, const cRect& area) override;
    void FrameNotice() override;

private:
    std::unique_ptr<cBitmap> ownPicture_;
    const cBitmap* picture_ = nullptr;
    uint16_t position_ = 0;
    uint16_t count_ = 0;
    uint16_t ticks_ = 0;
    uint16_t delay_ = 2;
    int32_t width_ = 0, height_ = 0;
    uint16_t slice_ = 0, remainder_ = 0;
    bool laidOut_ = false;
};
