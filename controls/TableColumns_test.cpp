/*
 * Checks the column list of a table in memory and the byte format in which columns and their list
 * are stored. The list tests build positioned columns with ListOf, then look up columns by x, move
 * them or assign one list to another, and compare status codes, out-parameters and positions. The
 * stream tests spell out the stored bytes by hand, read them, and in several cases compare them
 * with what is written. ColumnRecord and HolderRecord compose such bytes, so a change of the
 * stored layout has to be made there and in the literal records together.
 */
#include "controls/TableColumns.h"

#include "core/StreamTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace streamtesting;

// A list of columns of the given widths, positioned.
std::unique_ptr<cTableColumnList> ListOf(std::initializer_list<std::pair<const char*, int16_t>> columns)
{
    // Ids run from 1 in the order given. Columns go in with left 0, and RecomputePositions then
    // lays them side by side: widths 50 and 30 give 0-50 and 50-80.
    auto list = std::make_unique<cTableColumnList>();
    int16_t id = 1;
    for (const auto& [title, width] : columns)
        list->Add(std::make_unique<cTableColumn>(id++, width, 0, title));
    list->RecomputePositions();
    return list;
}

// Joins in index order, so one-letter titles spell out the order of the columns in a single
// string.
std::string Titles(const cTableColumnList& list)
{
    std::string titles;
    for (int32_t i = 0; i < list.Count(); ++i)
        titles += list.At(i)->GetTitle().Text();
    return titles;
}

TEST(TableColumnList, EmptyListAnswersItsCodes)
{
    cTableColumnList list;
    // Must still be 7 at the end: a lookup that fails leaves its out-parameter alone.
    int32_t index = 7;
    list.RecomputePositions();
    EXPECT_EQ(list.TotalWidth(), 0);
    EXPECT_EQ(list.IndexAtX(0, index), kColumnListEmpty);
    EXPECT_EQ(list.IndexAtXClamped(0, index), kColumnListEmpty);
    EXPECT_EQ(list.IdAt(0, index), kColumnBadIdIndex);
    EXPECT_EQ(list.LeftOf(0, index), kColumnBadIndex);
    EXPECT_EQ(list.BorderAtX(0, index), 0);
    EXPECT_EQ(index, 7);
}

TEST(TableColumnList, HitsColumnsByX)
{
    const auto list = ListOf({{"A", 50}, {"B", 30}, {"C", 20}});  // 0-50, 50-80, 80-100
    struct Case {
        int32_t x;
        uint16_t status;
        int32_t index;
        int32_t clamped;
    };
    // A column owns its right edge: x 50 still hits the first column and 51 the second. Outside
    // 0-100 the plain lookup fails and leaves -1, while the clamped one settles for the nearest
    // end column.
    const Case cases[] = {
        {0, kColumnDone, 0, 0},   {50, kColumnDone, 0, 0},    {51, kColumnDone, 1, 1},
        {80, kColumnDone, 1, 1},  {100, kColumnDone, 2, 2},   {101, kColumnBadIndex, -1, 2},
        {-1, kColumnBadIndex, -1, 0},
    };
    for (const Case& c : cases) {
        int32_t index = -1;
        EXPECT_EQ(list->IndexAtX(c.x, index), c.status) << c.x;
        EXPECT_EQ(index, c.index) << c.x;
        int32_t clamped = -1;
        EXPECT_EQ(list->IndexAtXClamped(c.x, clamped), kColumnDone) << c.x;
        EXPECT_EQ(clamped, c.clamped) << c.x;
    }
}

TEST(TableColumnList, BorderToleranceIsClosedOnBothSides)
{
    const auto list = ListOf({{"A", 100}, {"B", 100}});
    list->SetBorderTolerance(4);
    // The border lies at 100, and with tolerance 4 the columns from 95 to 105 count as near.
    for (int32_t x = 90; x <= 110; ++x)
        EXPECT_EQ(list->At(0)->IsNearRightBorder(x, 4), x >= 95 && x <= 105) << x;
    int32_t index = 0;
    EXPECT_EQ(list->BorderAtX(96, index), 1);
    EXPECT_EQ(list->BorderAtX(94, index), 0);
    EXPECT_EQ(list->BorderAtX(104, index), 1) << "just right of the border, over the next column";
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list->BorderAtX(106, index), 0);
    int32_t zone = 0;
    EXPECT_EQ(list->BorderZoneStart(1, zone), kColumnDone);
    // The second column ends at 200, so its zone starts 4 before that.
    EXPECT_EQ(zone, 196);
    EXPECT_EQ(list->BorderZoneStart(2, zone), kColumnBadIndex);
}

TEST(TableColumnList, MovesColumnsAndTheirPositionsFollow)
{
    struct Case {
        int32_t to, from;
        const char* order;
        uint16_t status;
        bool changed;
    };
    // The target is the index the column has afterwards: moving 0 to 2 turns WXYZ into XYWZ.
    // Moving a column onto itself succeeds without marking the list changed; 4 is one past the
    // last index and is refused like -1.
    const Case cases[] = {
        {2, 0, "XYWZ", kColumnDone, true},  {1, 3, "WZXY", kColumnDone, true},
        {1, 1, "WXYZ", kColumnDone, false}, {4, 0, "WXYZ", kColumnBadIndex, false},
        {0, -1, "WXYZ", kColumnBadIndex, false},
    };
    for (const Case& c : cases) {
        // Each case needs a new list, because a move alters both the order and the changed flag.
        const auto list = ListOf({{"W", 10}, {"X", 20}, {"Y", 30}, {"Z", 40}});
        EXPECT_EQ(list->MoveColumn(c.to, c.from), c.status) << c.order;
        EXPECT_EQ(Titles(*list), c.order);
        EXPECT_EQ(list->IsChanged(), c.changed) << c.order;
        for (int32_t i = 1; i < list->Count(); ++i)
            EXPECT_EQ(list->At(i)->GetLeft(), list->At(i - 1)->GetRight()) << c.order;
    }
}

TEST(TableColumnList, AssignMatchesCountsFromTheFront)
{
    const auto source = ListOf({{"P", 40}, {"Q", 50}});
    source->SetXOrigin(-7);
    source->SetWidthsFixed(true);
    const auto target = ListOf({{"A", 1}, {"B", 2}, {"C", 3}});
    // The reserved words tag the target's own column objects. Assign doesn't overwrite them, so a
    // tag tells which object was kept and refilled.
    target->At(0)->SetReserved(11);
    target->At(2)->SetReserved(33);
    target->Assign(*source);
    ASSERT_EQ(target->Count(), 2);
    EXPECT_EQ(Titles(*target), "PQ");
    // The surplus went from the front: the last column's word stays.
    EXPECT_EQ(target->At(1)->GetReserved(), 33);
    EXPECT_EQ(target->At(1)->GetWidth(), 50);
    EXPECT_EQ(target->GetXOrigin(), -7);
    EXPECT_TRUE(target->WidthsFixed());
    EXPECT_TRUE(target->IsChanged());

    cTableColumnList empty;
    empty.Assign(*source);
    EXPECT_EQ(Titles(empty), "PQ");
    EXPECT_EQ(empty.At(0)->GetId(), 1);
}

TEST(TableColumnStream, ColumnBodyHasItsBytes)
{
    cTableColumn column(0x0102, 80, 0x01020304, "Name");
    column.SetReserved(0xBEEF);
    // Five header bytes and the version, then id, width, left and reserved word, low byte first,
    // then the title with its length before the letters. The values differ, so swapped fields or a
    // reversed byte order can't pass.
    const Bytes expected = Joined({{0xF0, 0x60, 0x01, 0x00, 0x80, 0x02},
                                   Le16(0x0102),
                                   Le16(80),
                                   Le32(0x01020304),
                                   Le16(0xBEEF),
                                   {0x01, 0x04, 0x00, 'N', 'a', 'm', 'e'}});
    EXPECT_EQ(WrittenRoot(column), expected);
    ExpectEveryTruncationRefused<cTableColumn>(expected);
    const auto back = ReadRoot<cTableColumn>(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetLeft(), 0x01020304);
    EXPECT_EQ(back->GetReserved(), 0xBEEF);
    EXPECT_STREQ(back->GetTitle().Text(), "Name");
    EXPECT_TRUE(back->IsModified());
}

TEST(TableColumnStream, OlderVersionsRead)
{
    // Version 1 keeps left in 16 bits; written again it is version 2.
    const Bytes version1 = Joined({{0xF0, 0x60, 0x01, 0x00, 0x80, 0x01},
                                   Le16(9),
                                   Le16(60),
                                   Le16(0xFFF0),
                                   Le16(5),
                                   {0x01, 0x01, 0x00, 'T'}});
    const auto column = ReadRoot<cTableColumn>(version1);
    ASSERT_TRUE(column);
    // The old 16-bit left is widened without a sign: 0xFFF0 comes back as 65520, not -16.
    EXPECT_EQ(column->GetLeft(), 0xFFF0);
    EXPECT_EQ(column->GetWidth(), 60);
    EXPECT_STREQ(column->GetTitle().Text(), "T");
    const Bytes again = WrittenRoot(*column);
    EXPECT_EQ(again[5], 2);
    // The header takes 5 bytes. The next 11 are version 1, id 2, width 2, left 4 and reserved word
    // 2. The title takes 4: three bytes before its one letter.
    EXPECT_EQ(again.size(), 5u + 11u + 4u);

    const auto version0 = ReadRoot<cTableColumn>({0xF0, 0x60, 0x01, 0x00, 0x80, 0x00});
    ASSERT_TRUE(version0);
    // A version 0 body ends after the version byte, so there is no title to read and the column
    // doesn't count as modified.
    EXPECT_FALSE(version0->IsModified());
    EXPECT_TRUE(version0->GetTitle().IsEmpty());
}

// The callers number the columns of a holder from 2, as the holder's own record carries 1 in that
// byte. The casts keep the bit pattern, so a width of -1 is written as 0xFFFF.
Bytes ColumnRecord(int16_t id, int16_t width, uint8_t number, int32_t left = 0)
{
    return Joined({{0xF0, 0x60, number, 0x00, 0xA0, 0x02},
                   Le16(uint16_t(id)),
                   Le16(uint16_t(width)),
                   Le32(uint32_t(left)),
                   Le16(0),
                   {0x01, 0x00, 0x00, 0x00, 0x00}});
}

Bytes HolderRecord(std::initializer_list<Bytes> columns)
{
    // The count follows the five header bytes, so its low byte is at index 5.
    Bytes bytes = Joined({{0xF0, 0x61, 0x01, 0x00, 0x80}, Le32(uint32_t(columns.size()))});
    for (const Bytes& column : columns)
        bytes.insert(bytes.end(), column.begin(), column.end());
    return bytes;
}

TEST(TableColumnStream, HolderWritesTheListAnonymously)
{
    const auto list = ListOf({{"", 30}, {"", 40}});
    cTableColumnListHolder holder(list.get());
    const Bytes withLefts = HolderRecord({ColumnRecord(1, 30, 2), ColumnRecord(2, 40, 3, 30)});
    EXPECT_EQ(WrittenRoot(holder), withLefts);
    ExpectEveryTruncationRefused<cTableColumnListHolder>(withLefts);

    const auto back = ReadRoot<cTableColumnListHolder>(withLefts);
    ASSERT_TRUE(back);
    auto read = back->TakeList();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Count(), 2);
    EXPECT_EQ(read->At(1)->GetLeft(), 30);
    EXPECT_TRUE(read->WidthsFixed());
}

TEST(TableColumnStream, DamagedDescriptionsAreRefused)
{
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"a column named twice", HolderRecord({ColumnRecord(4, 30, 2), ColumnRecord(4, 40, 3)})},
        {"a negative width", HolderRecord({ColumnRecord(4, -1, 2)})},
        {"a null column", HolderRecord({{0xFF, 0xFF}})},
        {"more columns counted than held",
         [] {
             Bytes bytes = HolderRecord({ColumnRecord(1, 30, 2)});
             // The count now promises two columns where one follows, so reading must run out of
             // bytes and throw.
             bytes[5] = 2;
             return bytes;
         }()},
    };
    for (const auto& c : cases)
        EXPECT_THROW(ReadRoot<cTableColumnListHolder>(c.bytes), cStreamException) << c.what;
}

}  // namespace
