// The structure editor's settings: their bytes, and the columns they give
// the table and take back from it.
#include "structure/StructureSettings.h"

#include "controls/TableColumns.h"
#include "core/StreamTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace streamtesting;

// Checks cStructureSettings in two ways: its stream body byte for byte, and the round trip through
// a column list. Body and IdsAndWidths reduce settings and columns to plain values that one
// EXPECT_EQ can compare.
Bytes Body(const cStructureSettings& settings)
{
    return Written([&](cStreamContext& context) { settings.Write(context); });
}

std::vector<std::pair<int16_t, int16_t>> IdsAndWidths(const cTableColumnList& columns)
{
    std::vector<std::pair<int16_t, int16_t>> shown;
    for (int32_t i = 0; i < columns.Count(); ++i)
        shown.emplace_back(columns.At(i)->GetId(), columns.At(i)->GetWidth());
    return shown;
}

TEST(StructureSettings, TheBodyHoldsVersionOrderMaskAndNineWidthsWithTheirColumns)
{
    cStructureSettings settings;
    settings.orderCode = 0x81;
    settings.visibleColumns = 0x0000000Bu;
    settings.widths[1] = 2.5;
    // Position 0 now shows column 1 and position 1 shows column 0, so a mix-up of position and id
    // would change the bytes.
    std::swap(settings.order[0], settings.order[1]);
    Bytes expected = Joined({Le16(1), Le16(0x81), Le32(0x0000000B)});
    // The doubles 1.0 and 2.5, lowest byte first. The body is 8 bytes of head and nine entries of
    // 10, 98 in all.
    const Bytes one = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    const Bytes twoAndAHalf = {0, 0, 0, 0, 0, 0, 0x04, 0x40};
    for (uint16_t position = 0; position < 9; ++position) {
        expected = Joined({expected, position == 1 ? twoAndAHalf : one});
        expected = Joined({expected, Le16(position == 0 ? 1 : position == 1 ? 0 : position)});
    }
    EXPECT_EQ(Body(settings), expected);

    const auto stream = StreamOf(expected);
    cStreamContext context(*stream);
    cStructureSettings read;
    read.Read(context);
    EXPECT_EQ(Body(read), expected) << "what is written reads back";
}

TEST(StructureSettings, ColumnsFollowTheMaskAndTheOrderAndComeBackWithTheirNewWidths)
{
    cStructureSettings settings;
    settings.visibleColumns = 0x00000006u;  // the name column shows anyway
    // The order becomes 2, 1, 0, 3 and so on. Mask 6 admits ids 1 and 2, and id 0 is added.
    std::swap(settings.order[0], settings.order[2]);
    std::unique_ptr<cTableColumnList> columns = settings.BuildColumns(96, [](uint16_t) { return cString("title"); });
    EXPECT_EQ(IdsAndWidths(*columns), (std::vector<std::pair<int16_t, int16_t>>{{2, 96}, {1, 96}, {0, 96}}));

    columns->At(0)->SetWidth(192);
    // The list 2, 1, 0 becomes 0, 2, 1. Column 2, now 192 pixels wide, therefore lands at position
    // 1 with 192 / 96 = 2.0 inches.
    columns->Insert(0, columns->Remove(2));
    settings.TakeColumns(*columns, 96);
    EXPECT_EQ(settings.order[0], 0);
    EXPECT_EQ(settings.order[1], 2);
    EXPECT_EQ(settings.widths[1], 2.0);
    EXPECT_EQ(settings.order[3], 3) << "the hidden columns keep their places after the shown ones";
}

}  // namespace
