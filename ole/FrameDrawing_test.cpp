// A frame drawn onto a pane as the word processor's view would show it:
// the background pattern, a double border in the middle of the margin and
// the object's picture inside the margins, checked by its pixels and kept
// as a screenshot under the build tree.
#include "ole/FrameDrawing.h"

#include "ole/Constants.h"
#include "ole/OleTesting.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

constexpr uint16_t kOwner = 3;
constexpr uint32_t kBlue = RGB(0, 0, 255);
constexpr uint32_t kWhite = RGB(255, 255, 255);
constexpr uint32_t kYellow = RGB(255, 255, 0);
constexpr uint32_t kLabelFill = RGB(236, 240, 248);

class FrameDrawingTest : public oletest::cDriverTest {
protected:
    void SetUp() override
    {
        window = std::make_unique<cWindow>();
        window->SetFrame(cRect{0, 0, 300, 220});
        pane = new cPane(window.get(), cRect{0, 0, 300, 220});
        window->Show(1);
        testkit::Pump();
    }

    cNewObject Insert()
    {
        const auto file = scratch.path() / "budget.txt";
        std::ofstream(file) << "Budget";
        cNewObject made;
        EXPECT_TRUE(driver.InsertFromFile(kOwner, file.string(), made));
        return made;
    }

    static cDrawRequest RequestFor(uint32_t id, const cRect& frame)
    {
        cDrawRequest request;
        request.owner = kOwner;
        request.objectId = id;
        request.frame = frame;
        return request;
    }

    void SetBorder(uint32_t id, const cBorderSpec& spec)
    {
        std::vector<uint8_t>& block = *host.FindObject(kOwner, id);
        cOleFrameRecord record = cOleFrameRecord::Decode(block.data());
        record.border = spec;
        const auto bytes = record.Encode();
        block.assign(bytes.begin(), bytes.end());
    }

    cMemoryModule module;
    cApplication app{&module, &module};
    std::unique_ptr<cWindow> window;
    cPane* pane = nullptr;
    cTestDirectory scratch;
};

}  // namespace

TEST_F(FrameDrawingTest, TheFrameShowsItsPatternBorderAndObject)
{
    const cNewObject made = Insert();
    // Double wide border (45, gap 45, 45) in blue, in the middle of the
    // 180-twip margins, over yellow dense dots in white.
    SetBorder(made.objectId, cBorderSpec{4, 1, cBorderSpec::kAllSides, 2, 7, 9, 5});
    const cRect frame{20, 20, 280, 200};
    cPort port(*pane);
    port.FillRect(pane->GetBounds(), cColor(kWhite));
    EXPECT_EQ(driver.Draw(port, RequestFor(made.objectId, frame)), 0);
    const testkit::Screenshot shot = testkit::WriteScreenshot(*pane, "ole-frame-double-border");
    ASSERT_FALSE(shot.IsEmpty());
    // At 96 dpi: margins 12 px, the border from 6 px minus half its 9 px
    // thickness in, lines of 3 px with a 3 px gap.
    EXPECT_EQ(shot.Pixel(10, 10), kWhite) << "outside the frame";
    EXPECT_EQ(shot.Pixel(frame.left + 2, 100), kBlue) << "the outer line";
    EXPECT_EQ(shot.Pixel(frame.left + 8, 100), kBlue) << "the inner line";
    const cRect gap{frame.left + 5, frame.top + 20, frame.left + 8, frame.bottom - 20};
    EXPECT_GT(shot.CountUnlike(gap, kWhite), 0) << "the pattern's dots between the lines";
    EXPECT_EQ(shot.CountUnlike(gap, kWhite) + shot.CountUnlike(gap, kYellow), gap.Width() * gap.Height())
        << "white and yellow dots only";
    EXPECT_EQ(shot.Pixel(150, frame.top + 40), kLabelFill) << "the object's picture inside the margins";
    EXPECT_TRUE(shot.HasInk(cRect{frame.left + 20, frame.top + 20, frame.right - 20, frame.bottom - 20}))
        << "the picture names the object";
}

TEST_F(FrameDrawingTest, AShadowAndTheZoomDrawWhereTheGeometrySays)
{
    const cNewObject made = Insert();
    SetBorder(made.objectId, cBorderSpec{4, 0, 12, 4, 15, 0, 1});
    cPort port(*pane);
    port.FillRect(pane->GetBounds(), cColor(kWhite));
    cDrawRequest request = RequestFor(made.objectId, cRect{20, 20, 150, 110});
    request.zoom = 50;
    EXPECT_EQ(driver.Draw(port, request), 0);
    const testkit::Screenshot shot = testkit::WriteScreenshot(*pane, "ole-frame-shadow-half-size");
    ASSERT_FALSE(shot.IsEmpty());
    // 72 twips at 96 dpi and 50 %: a 3 px shadow at the right and bottom.
    EXPECT_EQ(shot.Pixel(148, 60), kBlue);
    EXPECT_EQ(shot.Pixel(80, 108), kBlue);
    EXPECT_EQ(shot.Pixel(22, 108), kWhite) << "the shadow leaves the far end free";
}

TEST_F(FrameDrawingTest, ADrawWithTheNothingFlagOrForAnUnknownObjectDrawsNothing)
{
    const cNewObject made = Insert();
    cPort port(*pane);
    port.FillRect(pane->GetBounds(), cColor(kWhite));
    cDrawRequest request = RequestFor(made.objectId, cRect{20, 20, 150, 110});
    request.flags = kDrawNothing;
    EXPECT_EQ(driver.Draw(port, request), 0);
    request.flags = 0;
    request.objectId = 999;
    EXPECT_EQ(driver.Draw(port, request), 0);
    EXPECT_EQ(port.GetPixel(80, 60), kWhite);
}
