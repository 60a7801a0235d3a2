// The multi-scroll pane: linked panoramas scroll together, the bars follow
// the first, and the panoramas outlive the pane.
#include "framework/ksscladv/MultiScrollPane.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/Templates.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Links three panoramas to one multi-scroll pane, scrolls them through it, then deletes the pane
// and goes on using them. The panoramas are children of the window beside the pane, not inside it,
// so their lifetime does not hang on the pane's.
class MultiScrollPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<cWindow>();
        window->Create(0, cRect{0, 0, 500, 300});
        for (int i = 0; i < 3; ++i) {
            panoramas[i] = new cPanorama(window.get(), cRect::FromSize(10 + 110 * i, 10, 100, 100));
            // Views 100 by 100 over an extent of 400 by 1000 leave room for each scroll below.
            panoramas[i]->SetExtent({0, 0, 400, 1000});
        }
        window->Show(1);
    }
    cMemoryModule module;
    cApplication app{&module, &module};
    std::unique_ptr<cWindow> window;
    cPanorama* panoramas[3] = {};
};

TEST_F(MultiScrollPaneTest, LinkedPanoramasScrollTogetherAndOutliveThePane)
{
    auto* pane = new cMultiScrollPane(window.get(), cRect{340, 10, 480, 200});
    for (cPanorama* panorama : panoramas)
        pane->AddLinked(panorama);
    EXPECT_EQ(pane->GetMainPanorama(), panoramas[0]);
    EXPECT_EQ(pane->GetLinked().Count(), 3);
    pane->ScrollLinked(20, 30);
    for (cPanorama* panorama : panoramas)
        EXPECT_EQ(panorama->GetScrollPosition(), (cPoint{20, 30}));
    // The main panorama's scrolling does not drag the others along.
    panoramas[0]->ScrollBy(0, 10);
    EXPECT_EQ(panoramas[1]->GetScrollPosition(), (cPoint{20, 30}));

    delete pane;
    for (cPanorama* panorama : panoramas) {
        panorama->ScrollBy(0, 5);
        // The linked ones stood at 30 and reach 35; the first had 10 more and reaches 45, hence
        // the lower bound.
        EXPECT_GE(panorama->GetScrollPosition().y, 35);
    }
}

TEST_F(MultiScrollPaneTest, APaneFromAnItemStartsWithNothingLinked)
{
    cMultiScrollPane pane(window.get(), testkit::TemplateItem("cMultiScrollPane", 0, 0, 0, 60, 60));
    EXPECT_TRUE(pane.GetLinked().IsEmpty());
    EXPECT_EQ(pane.GetMainPanorama(), nullptr);
    // With an empty list there is no first panorama, so this call does nothing and the pane keeps
    // its bars.
    pane.UpdateScrollBars();
    EXPECT_TRUE(pane.HasScrollBar(SB_VERT));
}

}  // namespace
