#include "platform/ksutil/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct OemCase {
    uint16_t page;
    uint8_t ansi;
    uint8_t oem;
};

class CodePageTest : public testing::TestWithParam<OemCase> {
protected:
    void TearDown() override { SetOemCodePage(437); }
};

TEST_P(CodePageTest, ConvertsBothWays)
{
    const OemCase c = GetParam();
    SetOemCodePage(c.page);
    char ansi[2] = {char(c.ansi), 0}, oem[2] = {};
    AnsiToOem(ansi, oem);
    EXPECT_EQ(uint8_t(oem[0]), c.oem);
    OemToAnsi(oem, ansi);
    EXPECT_EQ(uint8_t(ansi[0]), c.ansi);
    // The named page's forms convert the same whichever page is chosen.
    SetOemCodePage(c.page == 437 ? 850 : 437);
    AnsiToOemPageBuff(ansi, oem, 1, c.page);
    EXPECT_EQ(uint8_t(oem[0]), c.oem);
    OemPageToAnsiBuff(oem, ansi, 1, c.page);
    EXPECT_EQ(uint8_t(ansi[0]), c.ansi);
}

INSTANTIATE_TEST_SUITE_P(Pages, CodePageTest,
                         testing::Values(OemCase{437, 'A', 'A'},     // ASCII unchanged
                                         OemCase{437, 0xE9, 0x82},   // e acute
                                         OemCase{437, 0xC7, 0x80},   // C cedilla
                                         OemCase{437, 0xA3, 0x9C},   // pound sign
                                         OemCase{850, 0xA3, 0x9C},
                                         OemCase{850, 0xD8, 0x9D},   // O stroke, not in 437
                                         OemCase{437, 0x83, 0x9F},   // f hook from the 0x80 row
                                         OemCase{850, 0xA9, 0xB8})); // copyright sign

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    SetOemCodePage(437);
    // The euro sign has no place in 437; a box-drawing line has none in 1252.
    char oem[2] = {};
    AnsiToOem("\x80", oem);
    EXPECT_EQ(oem[0], '?');
    char ansi[2] = {};
    OemToAnsi("\xC4", ansi);
    EXPECT_EQ(ansi[0], '?');
}

TEST(CodePage, FitsOemPageFollowsTheChosenPage)
{
    struct Case {
        uint16_t page;
        std::string text;
        bool fits;
    };
    const Case cases[] = {
        {437, "plain ? text", true},        // a question mark of its own is no loss
        {437, "caf\xE9", true},
        {437, "\x80 5", false},             // the euro sign
        {437, "\xD8resund", false},          // O stroke: in 850 only
        {850, "\xD8resund", true},
        {437, std::string("a\0b", 3), true},
    };
    for (const Case& c : cases) {
        SetOemCodePage(c.page);
        EXPECT_EQ(FitsOemPage(c.text), c.fits) << c.page << " " << c.text;
    }
    SetOemCodePage(437);
}

TEST(CodePage, BufferFormsKeepZerosAndWorkInPlace)
{
    std::string text("\xE9\0\xE8", 3);
    AnsiToOemBuff(text.data(), text.data(), text.size());
    EXPECT_EQ(text, std::string("\x82\0\x8A", 3));
    OemToAnsiBuff(text.data(), text.data(), text.size());
    EXPECT_EQ(text, std::string("\xE9\0\xE8", 3));
}

}  // namespace
