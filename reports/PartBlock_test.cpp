// The flat part block: what it holds of each part, read back whole, and
// the blocks the reader refuses.
#include "reports/PartBlock.h"

#include "reports/FFPart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a small part list, writes it with WritePartBlock and checks what ReadPartBlock makes of
// the bytes. One test compares the fields after a round trip and the length of the block; the
// other feeds in damaged copies of a good block and expects no result. The shared list has one
// labelled part and one group part without a label, so a filled and an empty label are both
// covered.
cFFPartList TwoParts()
{
    cFFPartList parts;
    parts.Append(std::make_unique<cFFPart>(kPartReportHeader, cPixelRect{{0, 0, kPartWidth, 40}}));
    cPartRecord group;
    group.kind = kPartGroupFooter;
    group.breakMode = 3;
    parts.Append(std::make_unique<cFFPart>(group, cPixelRect{{0, 40, kPartWidth, 100}}));
    parts.At(0)->SetLabel(cString("Report Header"));
    return parts;
}

TEST(PartBlock, EveryPartComesBackWithItsKindModeLabelAndBoxes)
{
    const cFFPartList parts = TwoParts();
    // The box depends on the index, so a wrong index would show: part 1 must come back with {1,
    // 10, 50, 18}.
    const std::vector<uint8_t> block =
        WritePartBlock(parts, [](int32_t index) { return cPixelRect{{1, index * 10, 50, index * 10 + 8}}; });
    const auto read = ReadPartBlock(block.data(), block.size());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].kind, kPartReportHeader);
    EXPECT_EQ((*read)[0].label.Bytes(), "Report Header");
    EXPECT_EQ((*read)[0].rect, (cPixelRect{{0, 0, kPartWidth, 40}}));
    EXPECT_EQ((*read)[1].kind, kPartGroupFooter);
    EXPECT_EQ((*read)[1].breakMode, 3);
    EXPECT_EQ((*read)[1].label.Bytes(), "");
    EXPECT_EQ((*read)[1].labelBox, (cPixelRect{{1, 10, 50, 18}}));
    EXPECT_EQ((*read)[1].rect, (cPixelRect{{0, 40, kPartWidth, 100}}));
    // Kind, mode, "Report Header\0", two rectangles; then the end mark.
    EXPECT_EQ(block.size(), size_t(2 + 2 + 14 + 32) + size_t(2 + 2 + 1 + 32) + 2);
    EXPECT_EQ((std::vector<uint8_t>(block.end() - 2, block.end())), (std::vector<uint8_t>{0xFF, 0xFF}));
}

TEST(PartBlock, ABlockThatIsNotWholeIsRefused)
{
    const std::vector<uint8_t> whole = WritePartBlock(TwoParts(), {});
    ASSERT_TRUE(ReadPartBlock(whole.data(), whole.size()));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    // The first part's kind, mode and label take 18 bytes, so the cut at 30 falls 12 bytes into
    // its label box.
    const Case cases[] = {
        {"nothing", {}},
        {"no end mark", std::vector<uint8_t>(whole.begin(), whole.end() - 2)},
        {"cut inside a rectangle", std::vector<uint8_t>(whole.begin(), whole.begin() + 30)},
        {"a label without its zero byte", {5, 0, 0, 0, 'A', 'B'}},
        {"bytes after the end mark", longer},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadPartBlock(c.bytes.data(), c.bytes.size())) << c.what;
    // The end mark alone is a whole block: it gives an empty list, not a refusal.
    EXPECT_TRUE(ReadPartBlock(std::vector<uint8_t>{0xFF, 0xFF}.data(), 2)) << "no parts";
}

}  // namespace
