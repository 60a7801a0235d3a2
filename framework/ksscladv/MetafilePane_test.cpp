// The metafile pane: the context it prepares, the record filter's origin
// arithmetic, what it shows of a picture, and its copy to the clipboard.
#include "framework/ksscladv/MetafilePane.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Metafile.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/MetafileBuilder.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testkit::MetafileBuilder;

// Checks a metafile pane whose frame, (100, 100) to (300, 200), starts away from the origin, so
// that a lost or doubled offset shows up in the results. The tests go from the prepared context to
// the record filter fed with single records, then to whole pictures drawn through Update and read
// back as pixels, and end with the clipboard copy. A live window owns the pane, while the filter
// test needs just a port on a bitmap.
constexpr uint32_t kRed = RGB(255, 0, 0);
constexpr uint32_t kWhite = RGB(255, 255, 255);

class MetafilePaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<cWindow>();
        window->Create(0, cRect{0, 0, 400, 300});
        // Created with the window as its owner and not deleted by the fixture. The window is
        // declared after the application, so it is destroyed before it.
        pane = new cMetafilePane(window.get(), cRect{100, 100, 300, 200});
        window->Show(1);
        // Lets the messages queued by showing the window run before the test body starts.
        testkit::Pump();
    }
    cMemoryModule module;
    cApplication app{&module, &module};
    std::unique_ptr<cWindow> window;
    cMetafilePane* pane = nullptr;
};

TEST_F(MetafilePaneTest, TheContextMapsTheFrameOntoThePane)
{
    EXPECT_EQ(pane->GetWindowOrigin(), (cPoint{-100, -100}));
    const std::unique_ptr<cPort> context = pane->PrepareContext();
    EXPECT_EQ(context->GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(context->GetWindowExt(), (cPoint{200, 100}));
    EXPECT_EQ(context->GetWindowOrg(), (cPoint{0, 0}));
    // The point lies 50 right of and 20 below the frame's corner (100, 100), and that distance is
    // its place in the pane.
    EXPECT_EQ(context->LogicalToDevice({150, 120}), (cPoint{50, 20}));
    EXPECT_TRUE(pane->IsRectVisible({100, 100, 300, 200}));
    // This rectangle meets the frame at the corner (100, 100) alone, and right and bottom edges do
    // not belong to a rectangle.
    EXPECT_FALSE(pane->IsRectVisible({0, 0, 100, 100}));
    EXPECT_STREQ(pane->GetClassName(), "cGraphicPane");  // no name of its own
}

// The record filter keeps the picture's origin where the destination's
// corner is, in the picture's units.
TEST_F(MetafilePaneTest, TheFilterMovesThePicturesOriginToTheDestination)
{
    struct Case {
        cRect destination;
        cPoint keptExtent;
        cPoint recordOrigin;
        cPoint windowOrigin;
    };
    // Traced as record origin less extent * offset / size. Second: x = 50 - 200 * 100 / 100 =
    // -150. Third: x = 50 - 200 * 100 / 400 = 0 and y = 20 - 50 * 40 / 100 = 0. Fourth, with a
    // negative left: x = 0 - 600 * -30 / 60 = 300.
    const Case cases[] = {
        {{0, 0, 100, 50}, {200, 100}, {50, 20}, {50, 20}},
        {{100, 0, 200, 50}, {200, 100}, {50, 20}, {-150, 20}},
        {{100, 40, 500, 140}, {200, 50}, {50, 20}, {0, 0}},  // a destination larger than the picture's extent
        {{-30, 0, 30, 60}, {600, 60}, {0, 0}, {300, 0}},
    };
    for (const Case& c : cases) {
        cBitmap bitmap(10, 10);
        cPort port(bitmap);
        port.SetMapMode(MM_ANISOTROPIC);
        cMetafilePlayback playback(port, c.destination);
        // The filter reads the kept extent, so it has to be in place before the origin record
        // arrives.
        playback.SetKeptExtent(c.keptExtent);
        // Laid out as in a metafile, y first. The record just points at these words, so they must
        // stay alive through the FilterRecord call.
        const uint16_t words[] = {uint16_t(c.recordOrigin.y), uint16_t(c.recordOrigin.x)};
        cMetaRecord record;
        record.function = MetaRecord::kSetWindowOrg;
        record.params = reinterpret_cast<const uint8_t*>(words);
        record.paramWords = 2;
        EXPECT_TRUE(cMetafilePane::FilterRecord(playback, record));
        EXPECT_EQ(port.GetWindowOrg(), c.windowOrigin) << c.destination.left << "," << c.destination.top;
        // The kept origin stays as the record gave it; the moved one goes to the port alone.
        EXPECT_EQ(playback.GetKeptOrigin(), c.recordOrigin);
    }
}

TEST_F(MetafilePaneTest, ThePaneShowsTheFramedPartOfThePicture)
{
    // Objects are numbered in order of creation, so the pen is 0 and the brush 1. Less the frame's
    // corner, the rectangle (150, 120) to (200, 150) lands at (50, 20) to (100, 50), which the
    // pixel checks below probe from both sides.
    pane->SetMetafile(std::make_unique<cMetafile>(MetafileBuilder()
                                                      .SetWindowOrg(100, 100)
                                                      .SetWindowExt(200, 100)
                                                      .CreatePen(5, 0, 0)
                                                      .CreateBrush(0, kRed)
                                                      .SelectObject(0)
                                                      .SelectObject(1)
                                                      .Rectangle(150, 120, 200, 150)
                                                      .Build()));
    EXPECT_EQ(pane->GetWindowOrigin(), (cPoint{-100, -100}));  // again after the attach
    pane->Update();
    cPort port(*pane);
    EXPECT_EQ(port.GetPixel(50, 20), kRed);
    EXPECT_EQ(port.GetPixel(98, 48), kRed);
    EXPECT_EQ(port.GetPixel(49, 20), kWhite);
    EXPECT_EQ(port.GetPixel(100, 50), kWhite);
    EXPECT_EQ(pane->GetContext(), nullptr);  // only while drawing

    // Bytes that cannot be played yet do not count as empty: an empty metafile would be passed
    // over without an exception.
    pane->SetMetafile(std::make_unique<cMetafile>(std::vector<uint8_t>{1, 0, 9, 0, 0}));
    EXPECT_THROW(pane->Update(), cGraphicsException);
}

TEST_F(MetafilePaneTest, TheCopyOnTheClipboardIsAnAnisotropicPictureOfTheFramesSize)
{
    testkit::FakeClipboard store;
    cClipboard clipboard;
    // Nothing has been attached yet, and the exception comes before the clipboard is touched.
    EXPECT_THROW(pane->CopyToClipboard(clipboard), cException);
    EXPECT_FALSE(clipboard.IsAvailable(kClipMetafile));

    const cMetafile picture = MetafileBuilder().SetWindowExt(200, 100).Rectangle(0, 0, 10, 10).Build();
    pane->SetMetafile(std::make_unique<cMetafile>(picture));
    pane->CopyToClipboard(clipboard);
    cMetafilePicture copied;
    ASSERT_TRUE(clipboard.GetMetafilePicture(copied));
    EXPECT_EQ(copied.mapMode, MM_ANISOTROPIC);
    // 200 by 100 is the frame's size, 300 - 100 by 200 - 100; the picture's own window extent
    // happens to be the same.
    EXPECT_EQ(copied.xExt, PixelsToHimetric(200));
    EXPECT_EQ(copied.yExt, PixelsToHimetric(100));
    EXPECT_EQ(copied.metafile, picture);
    EXPECT_NE(pane->GetMetafile(), nullptr);  // the pane keeps its own
}

}  // namespace
