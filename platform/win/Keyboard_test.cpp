// The keyboard's layout: scan codes of virtual keys, with the extended
// keys told apart from the keypad keys whose codes they share, and the
// driver's names of scan codes.
#include "platform/win/Keyboard.h"

#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LayoutCase {
    uint16_t key;
    uint16_t scan;
    bool extended;
    const char* name;
};

class KeyboardLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(KeyboardLayout, NamesEachScanCode)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(MapVirtualKey(c.key, MAPVK_VK_TO_VSC), c.scan);
    EXPECT_EQ(MapVirtualKey(c.key, MAPVK_VK_TO_VSC_EX), c.scan | (c.extended ? 0xE000 : 0));
    char name[65];
    const uint32_t lParam = uint32_t(c.scan) << 16 | (c.extended ? 1u << 24 : 0);
    EXPECT_EQ(GetKeyNameText(lParam, name, sizeof name), int16_t(std::string(c.name).size()));
    EXPECT_STREQ(name, c.name);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardLayout,
                         testing::Values(LayoutCase{'A', 30, false, "A"}, LayoutCase{'1', 2, false, "1"},
                                         LayoutCase{VK_F1, 59, false, "F1"}, LayoutCase{VK_F11, 87, false, "F11"},
                                         LayoutCase{VK_RETURN, 28, false, "Enter"},
                                         LayoutCase{VK_HOME, 71, true, "Home"},
                                         LayoutCase{VK_NUMPAD0 + 7, 71, false, "Num 7"},
                                         LayoutCase{VK_UP, 72, true, "Up"}, LayoutCase{VK_SPACE, 57, false, "Space"}));

TEST(KeyboardLayoutEdges, UnknownKeysAndShortBuffersGiveWhatFits)
{
    EXPECT_EQ(MapVirtualKey(0xFF, MAPVK_VK_TO_VSC), 0);
    EXPECT_EQ(MapVirtualKey('A', 1), 0) << "only the two modes to scan codes";
    char name[4];
    EXPECT_EQ(GetKeyNameText(uint32_t(57) << 16, name, sizeof name), 3);
    EXPECT_STREQ(name, "Spa");
    EXPECT_EQ(GetKeyNameText(uint32_t(0) << 16, name, sizeof name), 0);
    EXPECT_EQ(GetKeyNameText(uint32_t(57) << 16, nullptr, 10), 0);
}

}  // namespace
