// The colour and pattern lists and the palettes: reading the two list
// resources within their bytes, refusing what is cut short or missing with
// the resource named, the palettes' bounds, pattern brushes, and the focus
// pane that takes the focus only when allowed.
#include "controls/Palettes.h"

#include "controls/Constants.h"
#include "controls/ControlsTesting.h"
#include "platform/kssclutl/ResourceBlock.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/testkit/MetafileBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the list readers and palettes against small resources built in memory and against those
// of the application. The first tests put lists under number 7 into a cMemoryModule; Refusal
// constructs a reader for that number and returns the text of the exception, or "accepted", so
// that one parameterized test can hold both list classes to the same messages. The ControlsTest
// cases work with the fixture's resources instead: they compare the palettes with lists read
// afresh from the same numbers, paint with pattern brushes on a bitmap and ask a pane for the
// focus.
template <class Reader>
std::string Refusal(const cModule& module)
{
    try {
        Reader reader(module, 7);
    } catch (const cDamagedResourceException& refused) {
        return refused.What();
    }
    return "accepted";
}

TEST(ColourList, TakesTheHighBytesOfEachComponent)
{
    cMemoryModule module;
    // The third component, 0x00FF, must come out as 0, which shows that the low byte is dropped
    // and not rounded up. The second colour is blue only, so exchanged red and blue would be
    // noticed.
    module.AddData(ResourceType::kColourList, 7, ResourceWords({2, 0xFF00, 0x1234, 0x00FF, 0, 0, 0xFFFF}));
    const cColorChoiceList list(module, 7);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ColorValueAt(0), RGB(0xFF, 0x12, 0x00));
    EXPECT_EQ(list.ColorValueAt(1), RGB(0, 0, 0xFF));
    EXPECT_EQ(list.ColorValueAt(2), 0u) << "past the count";
}

TEST(PatternList, AnswersItsIdentifiersInOrderAndNothingPastThem)
{
    cMemoryModule module;
    module.AddData(ResourceType::kPatternList, 7, ResourceWords({3, 40, 41, 42}));
    const cPatternChoiceList list(module, 7);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.PatternIdAt(2), 42);
    EXPECT_FALSE(list.PatternIdAt(3).has_value());
    // The module holds no bitmaps at all, so this also shows that the index is turned down before
    // a bitmap is looked for.
    EXPECT_FALSE(list.MakePatternBrush(3).has_value());
}

// One damaged resource; the same bytes are tried as a colour list and as a pattern list.
struct BadListCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fault;  // part of the refusal's text
};

class BadLists : public testing::TestWithParam<BadListCase> {};

TEST_P(BadLists, AreRefusedNamingTheResource)
{
    const BadListCase& c = GetParam();
    cMemoryModule module;
    // Only the case whose fault is "missing" leaves the module without the resources. Empty bytes
    // with another fault would be added as resources of no length.
    if (!c.bytes.empty() || std::string(c.fault) != "missing") {
        module.AddData(ResourceType::kColourList, 7, c.bytes);
        module.AddData(ResourceType::kPatternList, 7, c.bytes);
    }
    for (const std::string& refusal :
         {Refusal<cColorChoiceList>(module), Refusal<cPatternChoiceList>(module)}) {
        // The text stops at "102" because it has to match both type 1024 and type 1025.
        EXPECT_NE(refusal.find("resource 7 of type 102"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(c.fault), std::string::npos) << refusal;
    }
}

// The single byte of NoCount is half a count. The four words of the 200 case leave room for one
// colour or three patterns after the count. A count of 65535 colours asks for 393212 bytes, which
// a size computed in 16 bits would cut down to a small number.
INSTANTIATE_TEST_SUITE_P(
    Lists, BadLists,
    testing::Values(BadListCase{"Missing", {}, "missing"}, BadListCase{"NoCount", {1}, "before its count"},
                    BadListCase{"FewerEntriesThanItsCount", ResourceWords({200, 1, 2, 3}), "its count says 200"},
                    BadListCase{"ACountOfAllOnes", ResourceWords({0xFFFF}), "its count says 65535"}),
    [](const testing::TestParamInfo<BadListCase>& info) { return info.param.name; });

TEST(ColourPalette, RefusesAListOfAnotherLength)
{
    cMemoryModule module;
    // One black colour is a well-formed list, so the readers accept it and the exception comes
    // from the palette's own demand for 88 entries.
    module.AddData(ResourceType::kColourList, kColorListNumber, ResourceWords({1, 0, 0, 0}));
    EXPECT_THROW(cColorPalette palette(module), cDamagedResourceException);
}

TEST_F(ControlsTest, TheShippedPalettesHold88ColoursAndThePatternList)
{
    cColorPalette& colours = controls.controls.GetColorPalette();
    EXPECT_EQ(colours.Count(), 88);
    // An assertion rather than an expectation, because entries 0, 7 and 40 are dereferenced below;
    // if entry 87 exists, so do they.
    ASSERT_NE(colours.ColorAt(87), nullptr);
    EXPECT_EQ(colours.ColorAt(88), nullptr);
    EXPECT_EQ(colours.ColorAt(-1), nullptr);
    EXPECT_EQ(*colours.ColorAt(0), RGB(255, 255, 255));
    EXPECT_EQ(*colours.ColorAt(7), RGB(0, 0, 0));
    const cColorChoiceList list(*resources, kColorListNumber);
    EXPECT_EQ(*colours.ColorAt(40), list.ColorValueAt(40));

    cPatternPalette& patterns = controls.controls.GetPatternPalette();
    const cPatternChoiceList patternList(*resources, kPatternListNumber);
    EXPECT_EQ(patterns.Count(), patternList.Count());
    // Entry 0 is not among those shown, so 29 visible patterns need a list of at least 30.
    EXPECT_GE(patterns.Count(), 30) << "the pattern grid shows entries 1 to 29";
    for (uint16_t i = 0; i < patterns.Count(); ++i)
        EXPECT_EQ(patterns.PatternAt(i), patternList.PatternIdAt(i));
    EXPECT_FALSE(patterns.PatternAt(patterns.Count()).has_value());
    EXPECT_EQ(&controls.controls.GetColorPalette(), GetAppColorPalette()) << "made once, kept";
}

// A pattern's dark pixels take the ink, its light ones the fill.
TEST_F(ControlsTest, APatternBrushPaintsThePatternsBitmapInTheInkOnTheFill)
{
    const cPatternChoiceList list(*resources, kPatternListNumber);
    const std::optional<cBrush> solid = list.MakePatternBrush(2);
    const std::optional<cBrush> clear = list.MakePatternBrush(1);
    // Stops the test here if either brush is missing, since both are dereferenced below.
    ASSERT_TRUE(solid && clear);
    cBitmap surface(8, 8);
    cPort port(surface);
    port.FillRect(cRect::FromSize(0, 0, 8, 8), *solid);
    // Pixel (3, 3) can speak for the whole square only because each of the two patterns is
    // expected to be of a single tone.
    EXPECT_EQ(port.GetPixel(3, 3), cColor(kColourInk).Resolve());
    port.FillRect(cRect::FromSize(0, 0, 8, 8), *clear);
    EXPECT_EQ(port.GetPixel(3, 3), cColor(kColourFill).Resolve());
}

TEST_F(ControlsTest, TheFocusPaneTakesTheFocusOnlyWhenAllowed)
{
    auto* pane = new cFocusPane(&window, cRect::FromSize(4, 4, 50, 50));
    // Nobody has called SetAcceptFocus yet, so this checks that a new pane starts out refusing.
    EXPECT_EQ(pane->TakeFocus(), 0);
    pane->SetAcceptFocus(true);
    EXPECT_EQ(pane->TakeFocus(), 1);
    pane->SetAcceptFocus(false);
    EXPECT_EQ(pane->TakeFocus(), 0);
}

}  // namespace
