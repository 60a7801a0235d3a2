// The stored records of a free-form report byte for byte, the carrier of
// its parts and columns through the object stream, and the part list's
// order and insertion rules.
#include "reports/FFReportRecords.h"

#include "platform/kssclutl/Stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Calls Write directly, so the bytes are the record's body alone, without the object reference
// that WriteObject puts around it in the carrier test.
Bytes BodyOf(const cPersistentObject& object)
{
    cMemoryStream stream;
    cStreamContext context(stream);
    object.Write(context);
    return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
}

// Besides returning the object, this checks that Read used up the whole record. A word that Read
// leaves out is noticed even if the caller does not compare that field.
template <class T>
T ReadBack(const Bytes& bytes)
{
    cMemoryStream stream;
    stream.Write(bytes.data(), uint32_t(bytes.size()));
    stream.Rewind();
    cStreamContext context(stream);
    T object;
    object.Read(context);
    EXPECT_EQ(stream.GetPosition(), bytes.size());
    return object;
}

TEST(FFReportRecords, EachRecordKeepsItsBytesAndReadsBackTheSame)
{
    // Nearly all words differ, so two fields swapped in Write or Read would show. 0x0102 also
    // proves the byte order: it is stored as 2, 1.
    cPartRecord record{kPartGroupFooter, kBreakOnField, 0x0102, 3, 1, 4, 7};
    // The rectangle is stored in layout units: 48 becomes 1536, or 0x0600, stored as 0, 6, 0, 0,
    // and 3672 becomes 117504, or 0x0001CB00.
    const cFFPart part(record, cPixelRect{{0, 48, 3672, 96}});
    // Layout coordinates are 32 to the pixel.
    const Bytes partBytes = {1,                                            // version
                             6, 0, 0, 0, 2, 1, 3, 0, 1, 0, 4, 0, 7, 0,     // the part record
                             0, 0, 0, 0, 0, 6, 0, 0,                       // left, top
                             0, 0xCB, 1, 0, 0, 0x0C, 0, 0};                // right, bottom
    EXPECT_EQ(BodyOf(part), partBytes);
    const cFFPart partRead = ReadBack<cFFPart>(partBytes);
    EXPECT_EQ(partRead.GetRecord(), record);
    EXPECT_EQ(partRead.GetRect(), part.GetRect());

    // A derived column: the field id is 0 and the number 5 stands in the second word. The last
    // word is the sort kind, 8 for year.
    const cFFSavedColumn column(0, 5, 1, kSortByYear);
    const Bytes columnBytes = {1, 0, 0, 5, 0, 1, 0, 8, 0};
    EXPECT_EQ(BodyOf(column), columnBytes);
    const cFFSavedColumn columnRead = ReadBack<cFFSavedColumn>(columnBytes);
    EXPECT_EQ(columnRead.derivedColumn, 5);
    EXPECT_EQ(columnRead.sortKind, kSortByYear);

    cFFReportOptions options;
    options.countEmptyValues = 1;
    // An arbitrary pattern, which shows that this word passes through unchanged, low byte first.
    options.optionWord2 = 0xBEEF;
    const Bytes optionBytes = {1, 1, 0, 0xEF, 0xBE};
    EXPECT_EQ(BodyOf(options), optionBytes);
    const cFFReportOptions optionsRead = ReadBack<cFFReportOptions>(optionBytes);
    EXPECT_EQ(optionsRead.countEmptyValues, 1);
    EXPECT_EQ(optionsRead.optionWord2, 0xBEEF);
}

TEST(FFReportRecords, TheCarrierTakesPartsAndColumnsInOrderWithNullElements)
{
    RegisterReportStreamClasses();
    cFFPartList parts;
    BuildDefaultParts(parts, 40);
    // The null part comes fourth, after the three default parts, and must come back as null rather
    // than shorten the list.
    parts.Append(nullptr);
    cFFSavedColumnList columns;
    columns.Append(std::make_unique<cFFSavedColumn>(7, 0, 1, 0));
    columns.Append(std::make_unique<cFFSavedColumn>(0, 2, 0, kSortByMonth));
    // The carrier copies both lists, so parts can still serve below as the expected values.
    const cFFPartsAndColumns carrier(parts, columns);

    cMemoryStream stream;
    {
        cStreamContext context(stream);
        context.WriteObject(&carrier, cObjectBody::Written, cObjectNumbering::Anonymous);
    }
    const Bytes written(stream.GetData(), stream.GetData() + stream.GetLength());
    stream.Rewind();
    std::unique_ptr<cFFPartsAndColumns> read;
    {
        // Reading uses a context of its own, so it can rely only on what is in the stream, not on
        // anything the writing context kept.
        cStreamContext context(stream);
        context.ReadObject(read);
    }
    // An assertion rather than an expectation, because the lines below dereference the result. The
    // same holds for the two counts, which guard the calls to At.
    ASSERT_TRUE(read);
    ASSERT_EQ(read->parts.Count(), 4);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read->parts.At(i)->GetRecord(), parts.At(i)->GetRecord()) << i;
        EXPECT_EQ(read->parts.At(i)->GetRect(), parts.At(i)->GetRect()) << i;
    }
    EXPECT_EQ(read->parts.At(3), nullptr);
    ASSERT_EQ(read->columns.Count(), 2);
    EXPECT_EQ(read->columns.At(0)->field, 7);
    EXPECT_EQ(read->columns.At(1)->sortKind, kSortByMonth);

    // Written again, the read carrier gives the same bytes.
    cMemoryStream again;
    {
        cStreamContext context(again);
        context.WriteObject(read.get(), cObjectBody::Written, cObjectNumbering::Anonymous);
    }
    // Comparing the whole stream also covers what is not checked singly above, such as the
    // ascending words and the derived column's number.
    EXPECT_EQ(Bytes(again.GetData(), again.GetData() + again.GetLength()), written);
}

TEST(FFPartList, PartsOfEachKindGoWhereTheOrderWantsThem)
{
    // A full list: first page header, page header, report header, two
    // group headers, record, two group footers, report footer, page
    // footer, first page footer.
    const std::vector<uint16_t> full = {1, 2, 3, 4, 4, 5, 6, 6, 7, 8, 9};
    // Only a page header, a record part and a page footer, so most kinds asked for below are not
    // present yet.
    const std::vector<uint16_t> plain = {2, 5, 8};
    struct Case {
        const std::vector<uint16_t>* kinds;
        uint16_t kind;
        int32_t position;
    };
    // Where the kind is already present, 1, 2, 3, 5 and 7 go in front of it, and 4, 6, 8 and 9 go
    // behind the last of it. In the full list kind 4 gives 5, past the group headers at 3 and 4,
    // while kind 7 gives 8, the report footer's own place.
    const Case cases[] = {
        {&full, 1, 0},  {&full, 2, 1},  {&full, 3, 2},  {&full, 4, 5},   {&full, 5, 5},  {&full, 6, 8},
        {&full, 7, 8},  {&full, 8, 10}, {&full, 9, 11}, {&plain, 1, 0},  {&plain, 2, 0}, {&plain, 3, 1},
        {&plain, 4, 1}, {&plain, 6, 2}, {&plain, 8, 3}, {&plain, 9, 3},
    };
    for (const Case& c : cases) {
        cFFPartList list;
        for (uint16_t kind : *c.kinds)
            list.Append(std::make_unique<cFFPart>(kind, cPixelRect{}));
        // The list size in the message, 11 or 3, tells which of the two lists a failing case used.
        EXPECT_EQ(list.GetInsertPosition(c.kind), c.position) << c.kinds->size() << " kind " << c.kind;
    }
    EXPECT_EQ(cFFPartList().GetInsertPosition(kPartReportHeader), 0);
    EXPECT_EQ(cFFPartList().GetInsertPosition(kPartPageFooter), 0);
}

TEST(FFPartList, InsertingAndRemovingKeepsTheBandsTouching)
{
    cFFPartList list;
    // The first part of an empty list starts at the top.
    list.InsertPart(0, std::make_unique<cFFPart>(kPartRecord, cPixelRect{{0, 500, 3672, 560}}));
    // Only the height of 60 is taken from the rectangle passed in; its top of 500 is dropped.
    EXPECT_EQ(list.At(0)->GetRect(), (cPixelRect{{0, 0, 3672, 60}}));
    EXPECT_TRUE(list.CanAddPart());

    // At the end: below the last part.
    list.InsertPart(1, std::make_unique<cFFPart>(kPartPageFooter, cPixelRect{{0, 0, 3672, 48}}));
    // An appended part starts one row past the last bottom: 60 + 1 = 61, and its height of 48
    // takes it to 109.
    EXPECT_EQ(list.At(1)->GetRect(), (cPixelRect{{0, 61, 3672, 109}}));

    // In the middle: in the place of the following part, which moves down.
    list.InsertPart(0, std::make_unique<cFFPart>(kPartPageHeader, cPixelRect{{0, 0, 3672, 30}}));
    EXPECT_EQ(list.At(0)->GetRect(), (cPixelRect{{0, 0, 3672, 30}}));
    // The following parts move down by the new part's height of 30, so 0 to 60 becomes 30 to 90
    // and 61 to 109 becomes 91 to 139. Here the two neighbours share row 30, unlike after an
    // append.
    EXPECT_EQ(list.At(1)->GetRect(), (cPixelRect{{0, 30, 3672, 90}}));
    EXPECT_EQ(list.At(2)->GetRect(), (cPixelRect{{0, 91, 3672, 139}}));

    // RemovePart hands the part over to the caller, so it can still be examined after it has left
    // the list.
    const auto removed = list.RemovePart(0);
    EXPECT_EQ(removed->GetRecord().kind, kPartPageHeader);
    // The rest moves up by the removed height of 30, which undoes the shift of the insertion
    // before.
    EXPECT_EQ(list.At(0)->GetRect(), (cPixelRect{{0, 0, 3672, 60}}));
    EXPECT_EQ(list.RemovePart(1)->GetRecord().kind, kPartPageFooter);
    EXPECT_EQ(list.Count(), 1);
}

TEST(FFPartList, NoPartIsAddedPastTheDesignSurface)
{
    cFFPartList list;
    // The part ends at the last bottom that still leaves room for another one, kPartsMaxHeight -
    // 49.
    list.Append(std::make_unique<cFFPart>(kPartRecord, cPixelRect{{0, 0, kPartWidth, kPartsMaxHeight - 49}}));
    EXPECT_TRUE(list.CanAddPart());
    // Moving the part down one row puts its bottom at kPartsMaxHeight - 48, just past the limit.
    // Together the two checks pin the exact edge.
    list.At(0)->Offset(0, 1);
    EXPECT_FALSE(list.CanAddPart());
}

TEST(FFSavedColumnList, SortingByNumberKeepsTheOrderOfEqualNumbers)
{
    cFFSavedColumnList columns;
    // The field ids rise in the order of insertion and so show where each column came from. The
    // numbers 3 and 1 occur twice.
    for (auto [field, number] : {std::pair{11, 3}, {12, 1}, {13, 3}, {14, 2}, {15, 1}})
        columns.Append(std::make_unique<cFFSavedColumn>(uint16_t(field), uint16_t(number), 1, 0));
    columns.SortByColumnNumber();
    std::vector<uint16_t> fields;
    for (int32_t i = 0; i < columns.Count(); ++i)
        fields.push_back(columns.At(i)->field);
    // Number 1 gives 12 then 15, number 2 gives 14, and number 3 gives 11 then 13. A sort that is
    // not stable could swap either pair.
    EXPECT_EQ(fields, (std::vector<uint16_t>{12, 15, 14, 11, 13}));
}

}  // namespace
