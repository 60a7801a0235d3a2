/*
 * Checks the menu manager by feeding it records in the binary resource format and comparing the
 * built menu, rendered as one line of text, with an expected string. RecordBytes writes the
 * records, the fixture serves them from a module in memory, and Render walks the finished menu.
 * Two tables drive most cases: one for how states, separators and hidden items shape the menu, one
 * for how keys are translated into commands. A last test builds the menu of the real resource
 * library.
 */
#include "core/MenuManager.h"

#include "core/Constants.h"
#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourceLibrary.h"
#include "platform/kssclutl/Stream.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The fields stand in the order of the resource layout; the state is missing because it is not
// stored there.
struct Record {
    uint16_t level, group, command, keyFlags, virtualKey;
    std::string text;
};

constexpr uint16_t kGroupA = 0x2000;
constexpr uint16_t kGroupB = 0x2100;

// Must match what ReadItems reads, field by field. Each record takes 11 bytes plus its text, and
// the list ends with 2 more.
std::vector<uint8_t> RecordBytes(const std::vector<Record>& records)
{
    cMemoryStream stream;
    for (const Record& r : records) {
        stream.WriteWord(r.level);
        stream.WriteWord(r.group);
        stream.WriteWord(r.command);
        stream.WriteWord(r.keyFlags);
        stream.WriteWord(r.virtualKey);
        // The length has one byte, so a test text may have at most 255 characters.
        stream.WriteByte(uint8_t(r.text.size()));
        stream.Write(r.text.data(), uint32_t(r.text.size()));
    }
    stream.WriteWord(0);
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetLength());
}

// The menu as text: entries by their text, "-" for separators, pop-ups as
// title[entries].
std::string Render(const cMenu& menu)
{
    // A File pop-up with New, a separator and Exit, followed by an Edit pop-up with Undo, gives
    // "File[New|-|Exit]|Edit[Undo]".
    std::string out;
    for (int32_t i = 0; i < menu.GetCount(); ++i) {
        if (!out.empty())
            out += "|";
        if (const cMenu* popup = menu.GetPopup(i)) {
            out += popup->GetTitle().Bytes() + "[" + Render(*popup) + "]";
        } else if (menu.IsSeparator(i)) {
            out += "-";
        } else {
            cString text;
            // The text is asked for by command and not by position, so a test that shows two
            // entries with one command could not tell them apart.
            menu.GetEntryText(menu.GetCommand(i), text);
            out += text.Bytes();
        }
    }
    return out;
}

void FakeKeyName(uint16_t keyFlags, uint16_t virtualKey, cString& target)
{
    if (keyFlags & kKeyControl)
        target.Append("Ctrl+");
    if (keyFlags & kKeyShift)
        target.Append("Shift+");
    if (virtualKey >= VK_F1 && virtualKey <= VK_F15)
        target.Append("F").Append(std::to_string(virtualKey - VK_F1 + 1).c_str());
    else
        target.Append(char(virtualKey));
}

// The key name function is static and outlives each manager, so it is set and cleared around every
// test; otherwise it would carry over into tests without this fixture.
class MenuFixture : public testing::Test {
protected:
    void SetUp() override { cMenuManager::SetKeyNameFunction(&FakeKeyName); }
    void TearDown() override { cMenuManager::SetKeyNameFunction(nullptr); }

    // Reads the items but builds no menu, so a test can change states before its first
    // RebuildMenu.
    void Load(const std::vector<Record>& records)
    {
        module_.AddData(kMenuResourceType, kMainMenuNumber, RecordBytes(records));
        EXPECT_EQ(menu_.LoadMenuResource(), 0);
    }

    // Declared before the manager, which keeps its address and so must be destroyed first.
    cMemoryModule module_;
    cMenuManager menu_{nullptr, &module_, kMainMenuNumber};
};

// A handler that enables the commands it is given.
class EnablingTarget : public cHandler {
public:
    explicit EnablingTarget(std::set<uint16_t> enabled) : enabled_(std::move(enabled)) {}
    // TranslateKey calls this after clearing all enabling, so exactly the commands in the set are
    // enabled when the key is looked up.
    void UpdateCommands(cCommandState& target) override
    {
        for (uint16_t command : enabled_)
            target.Enable(command, 1);
    }

private:
    std::set<uint16_t> enabled_;
};

// The function changes states between loading and building, and may be null; the expected string
// is in the form Render gives.
struct TreeCase {
    const char* name;
    std::vector<Record> records;
    std::function<void(cMenuManager&)> states;
    std::string expected;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of raw bytes.
void PrintTo(const TreeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MenuTree : public MenuFixture, public testing::WithParamInterface<TreeCase> {};

TEST_P(MenuTree, BuildsTheMenuFromTheRecordsAndStates)
{
    Load(GetParam().records);
    // States have to be set before the build, because a built menu does not follow later changes
    // to them.
    if (GetParam().states)
        GetParam().states(menu_);
    menu_.RebuildMenu();
    EXPECT_EQ(Render(menu_), GetParam().expected);
}

// The two pop-up titles both have command 0, so SetCommandState(0, ...) reaches both at once.
const Record kFile{1, kGroupA, 0, 0, 0, "File"};
const Record kEdit{1, kGroupB, 0, 0, 0, "Edit"};
const Record kSeparator{2, kGroupA, kMenuSeparatorCommand, 0, 0, ""};

// The defaults describe an ordinary entry directly below the menu bar in the first group; level 3
// puts it inside the pop-up before it.
Record Entry(uint16_t command, const char* text, uint16_t level = 2, uint16_t group = kGroupA)
{
    return {level, group, command, 0, 0, text};
}

// In the case with a pop-up between separator and entry, the pending separator is not written for
// "Recent" but kept until "Open", which gives "-" after the pop-up.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuTree,
    testing::Values(
        TreeCase{"EmptyResource", {}, nullptr, ""},
        TreeCase{"PopupsWithEntries",
                 {kFile, Entry(0x100, "New"), Entry(0x101, "Open"), kEdit, Entry(0x2106, "Undo", 2, kGroupB)},
                 nullptr, "File[New|Open]|Edit[Undo]"},
        TreeCase{"RunOfSeparatorsGivesOneAndATrailingOneNone",
                 {kFile, Entry(0x100, "New"), kSeparator, kSeparator, Entry(0x1F0, "Exit"), kSeparator},
                 nullptr, "File[New|-|Exit]"},
        TreeCase{"PopupBetweenSeparatorAndEntryComesBeforeTheSeparator",
                 {kFile, Entry(0x100, "New"), kSeparator, Entry(0, "Recent"), Entry(0x2020, "One", 3),
                  Entry(0x101, "Open")},
                 nullptr, "File[New|Recent[One]|-|Open]"},
        TreeCase{"StateZeroHidesTheWholePopup",
                 {kFile, Entry(0x100, "New"), kEdit, Entry(0x2106, "Undo", 2, kGroupB)},
                 [](cMenuManager& m) {
                     // Hides File and Edit together, as both have command 0.
                     m.SetCommandState(0, 0);
                     // The entry's own state does not bring it back, since its pop-up is skipped
                     // with the whole subtree.
                     m.SetCommandState(0x100, 1);
                 },
                 ""},
        TreeCase{"GroupStateZeroHidesTheGroupOnly",
                 {kFile, Entry(0x100, "New"), kEdit, Entry(0x2106, "Undo", 2, kGroupB)},
                 [](cMenuManager& m) { m.SetGroupState(kGroupB, 0); }, "File[New]"},
        TreeCase{"HiddenItemShowsItsSubtreeInItsPlace",
                 {kFile, Entry(0x100, "New"), Entry(kMenuHiddenCommand, "Scripts"), Entry(0x4620, "Script 1", 3),
                  Entry(0x4621, "Script 2", 3), Entry(0x1F0, "Exit")},
                 nullptr, "File[New|Script 1|Script 2|Exit]"},
        TreeCase{"HiddenItemOnTheMenuBarShowsItsPopupsThere",
                 {{1, kGroupA, kMenuHiddenCommand, 0, 0, "All"}, Entry(0, "File"), Entry(0x100, "New", 3),
                  Entry(0, "Edit"), Entry(0x2106, "Undo", 3)},
                 nullptr, "File[New]|Edit[Undo]"},
        TreeCase{"AllStatesZeroGiveAnEmptyBar",
                 {kFile, Entry(0x100, "New")}, [](cMenuManager& m) { m.SetAllStates(0); }, ""},
        TreeCase{"ShortcutTextsFollowAnEqualsSignOnTheBarAndATabBelow",
                 {{1, kGroupA, 0x1005, 0, VK_F1, "Help"}, kFile, {2, kGroupA, 0x101, kKeyControl, 'O', "Open"}},
                 nullptr, "Help=F1|File[Open\tCtrl+O]"}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

// The group is hidden and shown again without another load: the records stay, and only the
// framework menu is emptied and refilled.
TEST_F(MenuFixture, RebuildingReplacesTheEntriesOfThePreviousBuild)
{
    Load({kFile, Entry(0x100, "New"), kEdit, Entry(0x2106, "Undo", 2, kGroupB)});
    menu_.RebuildMenu();
    menu_.SetGroupState(kGroupB, 0);
    menu_.RebuildMenu();
    EXPECT_EQ(Render(menu_), "File[New]");
    menu_.SetGroupState(kGroupB, 1);
    menu_.RebuildMenu();
    EXPECT_EQ(Render(menu_), "File[New]|Edit[Undo]");
}

TEST_F(MenuFixture, ReadingSetsEveryStateAndStopsAtLevelZero)
{
    std::vector<uint8_t> bytes = RecordBytes({kFile, Entry(0x100, "&New")});
    bytes.insert(bytes.end(), {0xFF, 0xFF});  // after the end: never read
    cMemoryStream stream;
    stream.Write(bytes.data(), uint32_t(bytes.size()));
    // Writing leaves the position at the end, so the stream must go back to the start before it is
    // read.
    stream.Rewind();
    menu_.ReadItems(stream);
    ASSERT_EQ(menu_.GetItemCount(), 2);
    EXPECT_EQ(menu_.GetItem(1)->text.Bytes(), "&New");
    EXPECT_EQ(menu_.GetItem(1)->state, 1);
    EXPECT_EQ(menu_.GetItem(1)->level, 2);
    // Two records of 15 bytes and the 2-byte end mark make 32 of the 34 bytes; the position shows
    // that the two appended ones were left alone.
    EXPECT_EQ(stream.GetPosition(), uint32_t(bytes.size() - 2));
}

TEST_F(MenuFixture, ATruncatedResourceThrowsTheStreamException)
{
    std::vector<uint8_t> bytes = RecordBytes({kFile});
    // The record and end mark take 17 bytes. The 13 that remain hold the fixed fields and "Fi",
    // while the length byte still promises four characters.
    bytes.resize(bytes.size() - 4);
    module_.AddData(kMenuResourceType, kMainMenuNumber, bytes);
    EXPECT_THROW(menu_.LoadMenuResource(), cStreamException);
}

TEST_F(MenuFixture, AMissingResourceThrowsTheResourceException)
{
    // The fixture's module is still empty here, as Load was not called.
    EXPECT_THROW(menu_.LoadMenuResource(), cResourceException);
}

TEST_F(MenuFixture, AlternateTextsComeFromTheItemsAfterTheCommand)
{
    Load({kFile, Entry(0x2207, "Show &Grid"), Entry(0x2207, "Hide &Grid"), Entry(0x101, "Open")});
    // Hides "Hide &Grid", which then serves only as a source of text: offset 1 counts items in the
    // list, whatever their state.
    menu_.GetItem(2)->state = 0;
    menu_.RebuildMenu();
    menu_.SetAlternateText(0x2207, 1);
    EXPECT_EQ(Render(menu_), "File[Hide &Grid|Open]");
    menu_.SetAlternateText(0x2207, 0);
    EXPECT_EQ(Render(menu_), "File[Show &Grid|Open]");
    // Item 1 plus 7 is index 8 in a list of four, so the entry keeps its text.
    menu_.SetAlternateText(0x2207, 7);  // past the last item
    menu_.SetAlternateText(0x9999, 1);  // no such command
    EXPECT_EQ(Render(menu_), "File[Show &Grid|Open]");
}

TEST_F(MenuFixture, GroupEnablingLeavesTheStatesAlone)
{
    Load({kFile, Entry(0x100, "New"), Entry(0x101, "Open"), kEdit, Entry(0x2106, "Undo", 2, kGroupB)});
    menu_.RebuildMenu();
    // Reaches New and Open through their group, while Undo in the other group stays enabled. The
    // loop at the end shows that no state word was touched.
    menu_.EnableGroup(kGroupA, 0);
    EXPECT_FALSE(menu_.IsEnabled(0x100));
    EXPECT_FALSE(menu_.IsEnabled(0x101));
    EXPECT_TRUE(menu_.IsEnabled(0x2106));
    menu_.EnableGroup(kGroupA, 1);
    EXPECT_TRUE(menu_.IsEnabled(0x101));
    for (int32_t i = 0; i < menu_.GetItemCount(); ++i)
        EXPECT_EQ(menu_.GetItem(i)->state, 1);
}

TEST_F(MenuFixture, CheckMarksAreAnsweredByCommand)
{
    Load({kFile, Entry(0x100, "New"), Entry(0x101, "Open")});
    menu_.RebuildMenu();
    // The mark belongs to the built entry, so the menu has to be built first.
    menu_.SetChecked(0x101, true);
    EXPECT_EQ(menu_.IsCommandChecked(0x101), 1);
    EXPECT_EQ(menu_.IsCommandChecked(0x100), 0);
    EXPECT_EQ(menu_.IsCommandChecked(0x4444), 0);
}

TEST_F(MenuFixture, FindingAndRemovingItems)
{
    Load({kFile, Entry(0x100, "New"), Entry(0x100, "New again"), Entry(0x101, "Open")});
    // Two items have the command, and the first in list order is the answer; once it is removed,
    // the second one takes its place.
    EXPECT_EQ(menu_.FindCommand(0x100), menu_.GetItem(1));
    EXPECT_EQ(menu_.FindCommand(0x4444), nullptr);
    menu_.RemoveItem(1);
    EXPECT_EQ(menu_.FindCommand(0x100)->text.Bytes(), "New again");
    // An index outside the list is ignored, so three of the four items remain.
    menu_.RemoveItem(99);
    EXPECT_EQ(menu_.GetItemCount(), 3);
}

// The function changes states before the build; the set names the commands the target enables, and
// an expected 0 means that the key is not taken.
struct KeyCase {
    const char* name;
    uint16_t keyFlags, virtualKey;
    std::function<void(cMenuManager&)> states;
    std::set<uint16_t> enabled;
    uint16_t expected;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class TranslateKeyCases : public MenuFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(TranslateKeyCases, AnswersTheCommandOfTheShortcut)
{
    // The positions matter to the cases: Edit is item 8 and Undo item 9. "First" and "Second"
    // share Ctrl+A on purpose to show which of them answers.
    Load({kFile,
          {2, kGroupA, 0x101, kKeyControl, 'O', "Open"},
          {2, kGroupA, 0x102, kKeyShift, VK_F2, "Close"},
          {2, kGroupA, 0x103, kKeyShift, 'A', "Shifted"},
          {2, kGroupA, 0x104, kKeyControl, 'A', "First"},
          {2, kGroupA, 0x105, kKeyControl, 'A', "Second"},
          {2, kGroupA, 0, kKeyControl, 'P', "Popup with a key"},
          {3, kGroupA, 0x106, 0, 0, "Inside"},
          kEdit,
          {2, kGroupB, 0x2106, kKeyControl, 'Z', "Undo"},
          {2, kGroupA, 0x1B00, 0, VK_ESCAPE, "Leave"}});
    if (GetParam().states)
        GetParam().states(menu_);
    // Building first decides where enabling is read: shown commands from the framework menu, and
    // those in a hidden pop-up from the manager's map.
    menu_.RebuildMenu();
    EnablingTarget target(GetParam().enabled);
    EXPECT_EQ(menu_.TranslateKey(&target, GetParam().keyFlags, GetParam().virtualKey), GetParam().expected);
}

// Every command of the records above except 0, which the pop-up titles carry.
const std::set<uint16_t> kAll{0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x2106, 0x1B00};

// With Edit hidden by GetItem(8), Undo keeps state 1 and Ctrl+Z still answers 0x2106. With state 0
// on Undo itself, the same key gives 0 even though Edit is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranslateKeyCases,
    testing::Values(
        KeyCase{"ControlShortcut", kKeyControl, 'O', nullptr, kAll, 0x101},
        KeyCase{"ShiftedFunctionKeyIsLookedUp", kKeyShift, VK_F2, nullptr, kAll, 0x102},
        KeyCase{"ShiftedLetterIsNot", kKeyShift, 'A', nullptr, kAll, 0},
        KeyCase{"EscapeAloneIsLookedUp", 0, VK_ESCAPE, nullptr, kAll, 0x1B00},
        KeyCase{"ModifiersMustMatchExactly", kKeyControl | kKeyShift, 'O', nullptr, kAll, 0},
        KeyCase{"FirstOfTwoItemsWins", kKeyControl, 'A', nullptr, kAll, 0x104},
        KeyCase{"FirstDisabledGivesTheSecond", kKeyControl, 'A', nullptr, {0x105}, 0x105},
        KeyCase{"FirstWithStateZeroGivesTheSecond", kKeyControl, 'A',
                [](cMenuManager& m) { m.SetCommandState(0x104, 0); }, kAll, 0x105},
        KeyCase{"DisabledCommandGivesNothing", kKeyControl, 'O', nullptr, {}, 0},
        KeyCase{"ItemsWithASubtreeAreSkipped", kKeyControl, 'P', nullptr, kAll, 0},
        KeyCase{"ShortcutWorksInsideAHiddenPopup", kKeyControl, 'Z',
                [](cMenuManager& m) { m.GetItem(8)->state = 0; }, kAll, 0x2106},
        KeyCase{"ItemWithStateZeroInsideAShownPopupDoesNot", kKeyControl, 'Z',
                [](cMenuManager& m) { m.SetCommandState(0x2106, 0); }, kAll, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, WithoutATargetNothingIsEnabled)
{
    Load({kFile, {2, kGroupA, 0x101, kKeyControl, 'O', "Open"}});
    menu_.RebuildMenu();
    // This enabling does not last: TranslateKey resets it before the lookup, and with no target
    // nothing sets it again.
    menu_.Enable(0x101, 1);
    EXPECT_EQ(menu_.TranslateKey(nullptr, kKeyControl, 'O'), 0);
}

TEST(ProgramMenu, TheResourceLibraryMenuBuilds)
{
    std::string error;
    auto library = cResourceLibrary::Load("KSWinRes.dll", error);
    // Stops the test when the library cannot be loaded, since the lines below use the pointer. The
    // check of the entry count protects GetPopup(0) in the same way.
    ASSERT_TRUE(library) << error;
    cMenuManager menu(nullptr, library.get(), kMainMenuNumber);
    menu.LoadMenuResource();
    menu.RebuildMenu();
    ASSERT_GT(menu.GetCount(), 0);
    EXPECT_EQ(menu.GetPopup(0)->GetTitle().Bytes(), "&File");
    // FindCommand searches the item records and not the built menu, so it would find the command
    // even if no entry showed it.
    EXPECT_NE(menu.FindCommand(0x2020), nullptr);  // the recent-file templates
    EXPECT_NE(menu.FindCommand(0x01F0), nullptr);
}

}  // namespace
