// Multi-panoramas: the bars follow the main panorama, and the user's moves
// of a bar scroll the main panorama and every one that follows the bars;
// panes that give placement records are placed by them.
#include "platform/ksscl/Panorama.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>

namespace {

class MultiPanorama : public testing::Test {
protected:
    MultiPanorama() { window.Create(0, cRect{0, 0, 400, 300}); }

    cMemoryModule module;
    cApplication app{&module, &module};
    cWindow window;
};

TEST_F(MultiPanorama, TheBarsMoveTheMainPanoramaAndItsFollowers)
{
    auto* multi = new cMultiPanorama(&window, cRect{0, 0, 200, 200});
    auto* main = new cPanorama(multi, cRect{0, 0, 150, 150});
    auto* follower = new cPanorama(&window, cRect{250, 0, 350, 150});
    for (cPanorama* panorama : {main, follower})
        panorama->SetExtent({0, 0, 600, 900});
    multi->SetMainPanorama(main);
    multi->FollowScrollBars(follower, false, true);
    QScrollBar* vertical = nullptr;
    for (QScrollBar* bar : multi->GetWidget()->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical)
            vertical = bar;
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->maximum(), 900 - 150);

    vertical->setValue(120);  // as the user drags it
    EXPECT_EQ(main->GetScrollPosition().y, 120);
    EXPECT_EQ(follower->GetScrollPosition().y, 120);

    main->ScrollBy(0, 30);  // the program's own scrolling moves the bar only
    EXPECT_EQ(vertical->value(), 150);
    EXPECT_EQ(follower->GetScrollPosition().y, 120);

    delete multi;  // the follower outlives the bars
    follower->ScrollBy(0, 10);
    EXPECT_EQ(follower->GetScrollPosition().y, 130);
}

// A pane that fills the pane area right of a band.
class cPlacedPanorama : public cPanorama {
public:
    using cPanorama::cPanorama;
    bool GetPlacement(const cRect& paneArea, cRect& frame) const override
    {
        frame = {20, 0, paneArea.right, paneArea.bottom};
        return true;
    }
};

TEST_F(MultiPanorama, PanesWithPlacementRecordsArePlacedByThem)
{
    auto* multi = new cMultiPanorama(&window, cRect{0, 0, 200, 200});
    auto* placed = new cPlacedPanorama(multi, cRect{0, 0, 10, 10});
    auto* kept = new cPanorama(multi, cRect{0, 0, 10, 10});
    window.Show(1);
    multi->SetFrame(cRect{0, 0, 300, 250});
    testkit::Pump();
    const cRect area = multi->GetPaneArea();
    EXPECT_EQ(placed->GetFrame(), (cRect{20, 0, area.Width(), area.Height()}));
    EXPECT_EQ(kept->GetFrame(), (cRect{0, 0, 10, 10}));
}

}  // namespace
