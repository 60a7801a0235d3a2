// The resource library as the program reads it: opened by its library name
// beside the tests, and its records decoded the way their readers do.
#include "platform/kssclutl/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

namespace {

// A record is five words, a length byte at offset 10 and that many bytes of text. The level is the
// depth in the menu; items follow their parent in one flat list.
struct MenuItem {
    uint16_t level, group, command, keyFlags, key;
    std::string text;
};

// Low byte first. There is no bounds check, so the caller must know that at + 1 lies inside the
// data.
uint16_t Word(const std::vector<uint8_t>& b, size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}

// Reads item records until a zero level, as the menu manager does; the
// records must fill the resource exactly.
std::vector<MenuItem> ReadItems(const std::vector<uint8_t>& b)
{
    std::vector<MenuItem> items;
    size_t at = 0;
    // The size test comes first, so data without an end word stops the loop instead of being read
    // past its end; the check after the loop then reports it.
    while (at + 2 <= b.size() && Word(b, at) != 0) {
        EXPECT_LE(at + 11, b.size());
        MenuItem item{Word(b, at), Word(b, at + 2), Word(b, at + 4), Word(b, at + 6), Word(b, at + 8), {}};
        size_t length = b[at + 10];
        EXPECT_LE(at + 11 + length, b.size());
        item.text.assign(b.begin() + at + 11, b.begin() + at + 11 + length);
        items.push_back(item);
        // The text has no terminator or padding: with 5 characters the next record starts 16 bytes
        // on.
        at += 11 + length;
    }
    EXPECT_EQ(at + 2, b.size()) << "the end word is the last thing in the resource";
    return items;
}

class KSWinRes : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        library = cResourceLibrary::Load("KSWinRes.dll", error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // library without checking it.
        ASSERT_TRUE(library) << error;
    }
    std::vector<uint8_t> Data(uint16_t type, uint16_t number)
    {
        std::vector<uint8_t> bytes;
        // The check is not fatal because a fatal one cannot be used in a function that returns a
        // value; callers that index into the data check its size themselves.
        EXPECT_TRUE(library->FindData(type, number, bytes)) << type << "/" << number;
        return bytes;
    }
    std::unique_ptr<cResourceLibrary> library;
};

TEST_F(KSWinRes, MainMenuHoldsTheApplicationCommandsShownAtStart)
{
    std::vector<MenuItem> items = ReadItems(Data(300, 10000));
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().level, 1);
    for (size_t i = 0; i < items.size(); ++i) {
        // A level may fall by any amount but rise by only one, since a deeper item needs a parent
        // just before it. After level 1 comes 1 or 2, never 3; the first item is measured against
        // 0.
        EXPECT_LE(items[i].level, (i ? items[i - 1].level : 0) + 1) << "item " << i << " skips a level";
        // An item opens a submenu when the next one is deeper. Command 0 is allowed for those; on
        // any other item it marks a separator, which must have no text.
        bool popup = i + 1 < items.size() && items[i + 1].level > items[i].level;
        if (items[i].command == 0 && !popup) {
            EXPECT_TRUE(items[i].text.empty()) << "separator " << i;
        }
    }
    // Start-up shows group 0x2000 only, so the application's own commands live there.
    const uint16_t application[] = {0x0100, 0x0101, 0x0102, 0x200B, 0x200C, 0x200E, 0x2014, 0x201F,
                                    0x2020, 0x2021, 0x2022, 0x2E04, 0x1005, 0x2E07, 0x4606, 0x01F0};
    for (uint16_t command : application) {
        auto it = std::find_if(items.begin(), items.end(), [&](const MenuItem& m) { return m.command == command; });
        // Fatal, because the lines below dereference the iterator.
        ASSERT_NE(it, items.end()) << std::hex << command;
        EXPECT_EQ(it->group, 0x2000) << std::hex << command;
        // The three recent entries carry the placeholder %1 in their text, and the other commands
        // listed must not.
        bool isRecent = command >= 0x2020 && command <= 0x2022;
        EXPECT_EQ(it->text.find("%1") != std::string::npos, isRecent) << it->text;
    }
}

// The letter after the '&' of a menu text, in lower case; 0 for none.
char Mnemonic(const std::string& text)
{
    // A doubled '&' is a literal character and is stepped over as a pair: "R&&D &Go" gives 'g'. A
    // lone '&' at the end has no letter after it and gives 0.
    for (size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size(); at = text.find('&', at + 2))
        if (text[at + 1] != '&')
            return char(std::tolower(static_cast<unsigned char>(text[at + 1])));
    return 0;
}

// A shortcut letter shared by two entries of one menu only selects them in
// turn, so neither can be chosen by its letter.
TEST_F(KSWinRes, NoTwoEntriesOfAMenuShareTheirShortcutLetter)
{
    const std::vector<MenuItem> items = ReadItems(Data(300, 10000));
    // The entries directly below the item at `parent` (-1: the menu bar).
    const auto entriesBelow = [&](int parent) {
        // For an item without a submenu the next level is never below its own plus one, so the
        // loop ends at once with no entries.
        const uint16_t level = parent < 0 ? 1 : items[size_t(parent)].level + 1;
        std::vector<const MenuItem*> entries;
        // Deeper items are passed over as belonging to submenus; the first shallower one ends the
        // menu.
        for (size_t i = size_t(parent + 1); i < items.size() && items[i].level >= level; ++i)
            if (items[i].level == level)
                entries.push_back(&items[i]);
        return entries;
    };
    for (int parent = -1; parent < int(items.size()); ++parent) {
        std::map<char, std::string> taken;
        for (const MenuItem* entry : entriesBelow(parent)) {
            const char letter = Mnemonic(entry->text);
            if (!letter)
                continue;
            // emplace leaves an existing entry alone, so on a clash at->second is still the text
            // that took the letter first and both can be named.
            const auto [at, fresh] = taken.emplace(letter, entry->text);
            EXPECT_TRUE(fresh) << "\"" << entry->text << "\" and \"" << at->second << "\" share '" << letter << "'";
        }
    }
}

TEST_F(KSWinRes, ToolBarLayoutsEndWithTheEndRecord)
{
    EXPECT_EQ(Data(600, 100), (std::vector<uint8_t>{0xFF, 0xFF}));
    std::vector<uint8_t> form = Data(600, 200);
    // Records of 12 bytes and one end word of 2 leave a remainder of 2. This is fatal because the
    // reads below rely on it.
    ASSERT_EQ(form.size() % 12, 2u);
    EXPECT_EQ(Word(form, form.size() - 2), 0xFFFF);
    const std::set<uint16_t> toolBarControls = {18482, 12801, 12802, 12803, 18502, 18503, 18504, 18505, 18506, 18507,
                                                18483, 10519, 10520, 0x290D, 0x290C, 0x290B, 0x290E,
                                                0x2901, 0x2902, 0x291F, 0x2920, 0x291D, 0x291C, 0x2921, 0x291E};
    // Stops short of the end word: with 26 bytes the records are at 0 and 12, and 24 is left out.
    for (size_t at = 0; at + 2 < form.size(); at += 12) {
        EXPECT_TRUE(toolBarControls.count(Word(form, at))) << Word(form, at);
        EXPECT_EQ(Word(form, at + 2) & 0x8000, 0) << "bit 15 is the tool bar's scratch mark";
    }
}

// The designers' tool cursors and the table header's are PNG pictures
// whose hot spot lies inside them; the views' key tables are whole records with their views' commands.
TEST_F(KSWinRes, ToolCursorsAndAcceleratorTablesAreWhole)
{
    // PNG stores its numbers high byte first, unlike the words of the resource, so Word cannot
    // read them.
    const auto big = [](const std::vector<uint8_t>& b, size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
    };
    for (uint16_t number : {600, 601, 602, 603, 604, 605, 606, 6080, 6081}) {
        const std::vector<uint8_t> cursor = Data(ResourceType::kCursor, number);
        // Four bytes of hot spot come before the picture. In the PNG, the width at 16 and the
        // height at 20 end at byte 24, so this size covers the reads below.
        ASSERT_GT(cursor.size(), 4u + 24u) << number;
        EXPECT_EQ(std::string(cursor.begin() + 5, cursor.begin() + 8), "PNG") << number;
        // Strictly less, as the hot spot counts from 0: in a picture 32 wide, 31 is the last
        // column.
        EXPECT_LT(Word(cursor, 0), big(cursor, 4 + 16)) << number << " hot spot x inside the width";
        EXPECT_LT(Word(cursor, 2), big(cursor, 4 + 20)) << number << " hot spot y inside the height";
    }
    // Each view's table by the commands its view takes: their groups.
    const std::map<uint16_t, std::set<uint16_t>> tables = {
        {100, {0x4300}}, {110, {0x4300}}, {120, {0x2900}}, {140, {0x4300}}, {150, {0x3900, 0x2000}}, {160, {0x2300, 0x2400, 0x2200}}};
    for (const auto& [number, groups] : tables) {
        const std::vector<uint8_t> keys = Data(ResourceType::kAccelerators, number);
        ASSERT_GE(keys.size(), 2u) << number;
        // A count word and then 6 bytes an entry, so 3 entries make 20 bytes. An exact size means
        // no entry is cut short and nothing follows the last.
        ASSERT_EQ(keys.size(), 2u + 6u * Word(keys, 0)) << number;
        EXPECT_GT(Word(keys, 0), 0) << number;
        // The command is the third word of an entry, and its high byte is its group: 0x4312 would
        // belong to 0x4300.
        for (size_t at = 2; at < keys.size(); at += 6)
            EXPECT_TRUE(groups.count(Word(keys, at + 4) & 0xFF00)) << number << ": " << std::hex << Word(keys, at + 4);
    }
}

TEST_F(KSWinRes, DefaultsRecordGolden)
{
    // The whole record is compared, so a byte not set below must be zero. The last word, at 626,
    // ends exactly at 628.
    std::vector<uint8_t> expected(628, 0);
    // Copies no terminator; the zero fill supplies it.
    auto text = [&](size_t at, const char* s) { std::memcpy(expected.data() + at, s, std::strlen(s)); };
    auto word = [&](size_t at, uint16_t v) {
        expected[at] = uint8_t(v);
        expected[at + 1] = uint8_t(v >> 8);
    };
    word(34, 1);  // ShowStatusBar
    text(42, "Arial,10,0");
    word(618, 8);  // DivisionsPerUnit
    word(620, 1);  // SnapToGrid
    word(626, 1);  // ShowRulers
    EXPECT_EQ(Data(40000, 100), expected);
}

TEST_F(KSWinRes, CaptionStringAndSampleDialog)
{
    std::string caption;
    EXPECT_TRUE(library->FindString(-1, 1000, caption));
    EXPECT_EQ(caption, "Kestrel");

    cDialogTemplate dialog;
    ASSERT_TRUE(library->FindTemplate(32750, dialog));
    EXPECT_EQ(dialog.caption, "Control Sampler");
    // A set drops repeats, so the comparison asks which classes occur, not how often or in what
    // order.
    std::set<std::string> classes;
    for (const auto& item : dialog.items)
        classes.insert(item.className);
    EXPECT_EQ(classes, (std::set<std::string>{"Static", "Edit", "Button", "ListBox", "ComboBox", "ScrollBar",
                                              "cShortSpinEditControl", "cMeridianShadeBox"}));
    auto spin = std::find_if(dialog.items.begin(), dialog.items.end(), [](auto& i) { return i.id == 150; });
    // Fatal, because the checks below read through the iterator.
    ASSERT_NE(spin, dialog.items.end());
    EXPECT_EQ(spin->Word(TemplateItemOffset::kSpinPicture), 21530);
    EXPECT_EQ(spin->Word(TemplateItemOffset::kMinimum), 1);
    EXPECT_EQ(spin->Word(TemplateItemOffset::kMaximum), 99);
    EXPECT_EQ(spin->Word(TemplateItemOffset::kStep), 2);
}

}  // namespace
