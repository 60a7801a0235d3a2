// Where pasted objects go: the first paste in the middle of the view, each
// further one 10 right and down, pulled back into view, and never past the
// page's right or bottom edge.
#include "layout/DesignDoc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DesignPaste, ThePastePointStartsInViewMovesOnAndStaysOnThePage)
{
    const cRect view{0, 0, 600, 400};
    struct Case {
        const char* what;
        cPoint pastePoint;
        cRect pasted;
        cRect visible;
        cPoint expected;
    };
    for (const Case& c : std::vector<Case>{
             {"first paste: centred", {-1, -1}, {0, 0, 100, 50}, view, {250, 175}},
             {"first paste wider than the view: at 0", {-1, -1}, {0, 0, 900, 50}, view, {0, 175}},
             {"second paste: 10 on", {250, 175}, {0, 0, 100, 50}, view, {260, 185}},
             {"out of view: pulled in", {700, 100}, {0, 0, 100, 50}, view, {600, 110}},
             {"scrolled view", {-1, -1}, {0, 0, 100, 50}, {1000, 2000, 1600, 2400}, {1250, 2175}},
             {"past the right edge", {3600, 100}, {0, 0, 100, 50}, {3100, 0, 3672, 400}, {3572, 110}},
             {"past the bottom edge", {100, 7900}, {0, 0, 100, 50}, {0, 7600, 600, 7920}, {110, 7870}},
             {"wider than the page", {100, 100}, {0, 0, 4000, 50}, view, {10, 110}},
         }) {
        EXPECT_EQ(NextPastePoint(c.pastePoint, c.pasted, c.visible), c.expected) << c.what;
    }
}

}  // namespace
