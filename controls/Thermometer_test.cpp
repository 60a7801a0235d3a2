// The progress indicators: the thermometer's percent held to its range, its
// fill width and caption, and the barber pole's ticks, which move it only
// every few ticks and not at all before it has a picture.
#include "controls/Thermometer.h"

#include "controls/Constants.h"
#include "controls/ControlsTesting.h"
#include "platform/ksscl/Bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the thermometer's fill arithmetic on its own, then a thermometer and a barber pole built
// on the fixture's window. The thermometer test follows one object through a series of percents
// and captions, so each expectation rests on the calls before it. The pole test likewise carries
// its tick count and position from step to step, first without a picture and then with one.
TEST(ThermometerFill, IsTheBarsWidthTimesThePercentHeldToItsRange)
{
    struct Case {
        int32_t width;
        int16_t percent;
        int32_t filled;
    };
    // The fill is rounded down: 168 at 40 percent is 67.2 and gives 67, and 7 at 50 percent is 3.5
    // and gives 3.
    for (const Case& c : {Case{100, 40, 40}, Case{168, 40, 67}, Case{7, 50, 3}, Case{100, -5, 0},
                          Case{100, 150, 100}, Case{0, 60, 0}}) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(cThermometer::FilledWidth(c.width, c.percent), c.filled);
    }
}

TEST_F(ControlsTest, TheThermometerHoldsItsPercentAndShowsItInItsCaption)
{
    auto* bar = new cThermometer(&window, cRect::FromSize(10, 10, 200, 24), "%1%", kColourInk, kColourInk);
    EXPECT_EQ(bar->GetBarRect(), (cRect{6, 6, 194, 18})) << "inside the frame and the well";
    for (int16_t percent : {40, -5, 150}) {
        bar->SetPercent(percent);
        EXPECT_EQ(bar->GetPercent(), std::clamp<int16_t>(percent, 0, 100));
    }
    bar->SetPercent(40);
    EXPECT_EQ(std::string(bar->GetShownText().Text()), "40%");
    bar->SetText("Done %1 of 100");
    EXPECT_EQ(std::string(bar->GetShownText().Text()), "40%") << "the new caption shows at the next percent";
    // A new percent is what brings the new caption in: %1 becomes 41, where SetText alone left
    // "40%" showing.
    bar->SetPercent(41);
    EXPECT_EQ(std::string(bar->GetShownText().Text()), "Done 41 of 100");
}

TEST_F(ControlsTest, TheBarberPoleMovesEveryThirdTickAndWrapsAroundItsPicture)
{
    auto* pole = new cBarberPole(&window, cRect::FromSize(10, 10, 200, 24));
    // The wait is counted even without a picture, as the answers 0, 1, 0 show. These three ticks
    // make one whole round.
    EXPECT_EQ(pole->Tick(), 0);
    EXPECT_EQ(pole->Tick(), 1);
    EXPECT_EQ(pole->Tick(), 0);
    EXPECT_EQ(pole->GetPosition(), 0) << "no picture, nowhere to move";
    pole->Refresh();
    testkit::Pump();

    const cBitmap stripes(*resources, kPoleStripes);
    ASSERT_GT(stripes.GetWidth(), 1);
    pole->SetPicture(&stripes);
    std::vector<uint16_t> answers, positions;
    for (int i = 0; i < 6; ++i) {
        answers.push_back(pole->Tick());
        positions.push_back(pole->GetPosition());
    }
    EXPECT_EQ(answers, (std::vector<uint16_t>{0, 1, 0, 0, 1, 0})) << "two ticks wait, the third moves";
    EXPECT_EQ(positions, (std::vector<uint16_t>{0, 0, 1, 1, 1, 2}));
    // With no delay each tick moves one step, so as many ticks as the picture is wide lead from 2
    // back to 2.
    pole->SetDelay(0);
    for (int i = 0; i < stripes.GetWidth(); ++i)
        pole->Tick();
    EXPECT_EQ(pole->GetPosition(), 2) << "once round the picture";
    pole->SetPercent(30);
    EXPECT_EQ(pole->GetPosition(), 3) << "a percent is a sign of activity";
    EXPECT_EQ(pole->GetPercent(), 0);
}

}  // namespace
