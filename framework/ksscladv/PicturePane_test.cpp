// Picture, bitmap and icon panes: what they take from their items, their
// extents and what they draw.
#include "framework/ksscladv/PicturePane.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/MetafileBuilder.h"
#include "platform/testkit/Templates.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Loads bitmaps and icons from a memory module that the fixture fills, and checks the panes by
// their extents and single pixels. Each image has one solid colour, so the pixel just inside an
// edge and the one just outside show its size and place. The module has to be the default one
// while panes are built, because they look up their resources without naming a module.
constexpr uint32_t kRed = RGB(255, 0, 0);
constexpr uint32_t kBlue = RGB(0, 0, 255);
constexpr uint16_t kBitmapType = 2;

// The outer vector holds the rows and the inner one the pixels of a row, so height comes first in
// the construction.
std::vector<std::vector<uint32_t>> Rows(int width, int height, uint32_t color)
{
    return std::vector<std::vector<uint32_t>>(size_t(height), std::vector<uint32_t>(size_t(width), color));
}

cTemplateItem Item(const char* className, const char* text)
{
    return testkit::TemplateItem(className, 0, 0, 0, 40, 30, text);
}

class PicturePaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        module.AddData(kBitmapType, 7, testkit::BitmapFile(Rows(30, 20, kRed)));
        module.AddDataByName(cIcon::kResourceType, "KESTREL", testkit::BitmapFile(Rows(16, 16, kBlue)));
        module.AddData(cIcon::kResourceType, 12, testkit::BitmapFile(Rows(8, 8, kRed)));
        SetDefaultModule(&module);
        window = std::make_unique<cWindow>();
        window->Create(0, cRect{0, 0, 300, 200});
        // Set before any pane exists, since a bitmap pane copies its owner's background while it
        // is being built.
        window->SetBackground(RGB(0, 128, 0));
        window->Show(1);
    }
    // Takes the pointer back before the module, a member of the fixture, is destroyed.
    void TearDown() override { SetDefaultModule(nullptr); }
    cMemoryModule module;
    cApplication app{&module, &module};
    std::unique_ptr<cWindow> window;
};

TEST_F(PicturePaneTest, ABitmapPaneTakesTheBitmapsSizeAndDrawsItAtTheExtentsCorner)
{
    auto* empty = new cBitmapPane(window.get(), cRect{0, 0, 50, 50});
    EXPECT_EQ(empty->GetExtent(), cRect());
    EXPECT_EQ(empty->GetBackground(), RGB(0, 128, 0));  // the owner's

    auto* pane = new cBitmapPane(window.get(), Item("cBitmapPane", "#7"));
    ASSERT_NE(pane->GetBitmap(), nullptr);
    EXPECT_EQ(pane->GetExtent(), (cRect{0, 0, 30, 20}));
    // White differs from both the red bitmap and the window's green, so the pixel beside the
    // bitmap shows the pane's own background.
    pane->SetBackground(RGB(255, 255, 255));
    pane->Update();
    cPort port(*pane);
    EXPECT_EQ(port.GetPixel(0, 0), kRed);
    EXPECT_EQ(port.GetPixel(29, 19), kRed);
    // The bitmap is 30 wide, so column 29 is its last and column 30 the first beyond it.
    EXPECT_EQ(port.GetPixel(30, 19), RGB(255, 255, 255));

    pane->SetBitmap(std::make_unique<cBitmap>(12, 5));
    EXPECT_EQ(pane->GetExtent(), (cRect{0, 0, 12, 5}));
    // Text without the # sign is read as a number too; the module has bitmap 7 but no 8, so the
    // constructor throws.
    EXPECT_THROW(cBitmapPane(window.get(), Item("cBitmapPane", "8")), cResourceException);
}

TEST_F(PicturePaneTest, AnIconPaneShowsTheIconItsItemNamesAndTakesNoClicks)
{
    // The resource was added as KESTREL, so the lookup by name does not depend on case.
    auto* named = new cIconPane(window.get(), Item("cIconPane", "Kestrel"));
    auto* numbered = new cIconPane(window.get(), cRect{100, 0, 140, 30}, "#12");
    ASSERT_NE(named->GetIcon(), nullptr);
    EXPECT_EQ(named->GetIcon()->GetWidth(), 16);
    EXPECT_EQ(numbered->GetIcon()->GetWidth(), 8);
    EXPECT_EQ(named->AcceptsClicks(), 0);
    named->Update();
    cPort port(*named);
    EXPECT_EQ(port.GetPixel(0, 0), kBlue);
    EXPECT_EQ(port.GetPixel(15, 15), kBlue);
    EXPECT_NE(port.GetPixel(16, 16), kBlue);
    EXPECT_THROW(cIconPane(window.get(), Item("cIconPane", "missing")), cResourceException);
}

// Fills its frame with red and counts the draws, so a test can tell whether the pane called it.
class BoxPicture : public cPicture {
public:
    uint16_t Draw(cPort& port) override
    {
        ++draws;
        port.FillRect(GetFrame(), cColor(kRed));
        return 1;
    }
    int draws = 0;
};

TEST_F(PicturePaneTest, APicturePaneDrawsThePictureItShowsWithoutOwningIt)
{
    BoxPicture picture;
    picture.SetFrame({5, 5, 15, 15});
    {
        auto pane = std::make_unique<cPicturePane>(window.get(), cRect{0, 0, 50, 50}, nullptr, &picture);
        EXPECT_EQ(picture.GetPane(), pane.get());
        pane->Update();
        EXPECT_GT(picture.draws, 0);
        cPort port(*pane);
        EXPECT_EQ(port.GetPixel(5, 5), kRed);
        // The fill leaves out the right and bottom edges, so a frame ending at 15 paints up to
        // pixel 14.
        EXPECT_NE(port.GetPixel(15, 15), kRed);
        pane->SetPicture(nullptr);
        pane->Update();
        // With the picture taken away, the update paints the background over the old red.
        EXPECT_NE(port.GetPixel(5, 5), kRed);
    }
    EXPECT_GT(picture.draws, 0);  // the picture outlives the pane
    // An item gives a picture pane its place but no picture; that has to be set later.
    EXPECT_EQ(cPicturePane(window.get(), Item("cPicturePane", "")).GetPicture(), nullptr);
}

}  // namespace
