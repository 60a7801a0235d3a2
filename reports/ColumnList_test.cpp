// The columnar report's column record 64336 (every version read) and
// column list 64335 byte for byte, the derived ids a read gives, and the
// list's numbering and lookups.
#include "reports/ColumnList.h"

#include "core/Length.h"
#include "core/ProgramTesting.h"
#include "core/StreamTesting.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using streamtesting::Bytes;
using streamtesting::Joined;
using streamtesting::Le16;
using streamtesting::Le32;

class ColumnListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pixel widths and spacings below are converted at this resolution, so the expected
        // inches hold only at 96 pixels per inch.
        SetScreenResolution(96, 96);
        // The previous module is kept so that TearDown can put it back while resources_ still
        // exists; the fixture's members are destroyed only after TearDown.
        previousModule_ = SetDefaultModule(resources_.get());
    }
    void TearDown() override { SetDefaultModule(previousModule_); }

    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
};

// Write is called directly, so the bytes are the bare body that ReadBody takes, unlike those of
// WrittenList, which writes the list as a root object.
Bytes BodyOf(const cPersistentObject& object)
{
    return streamtesting::Written([&](cStreamContext& c) { object.Write(c); });
}

template <class T>
void ReadBody(const Bytes& bytes, T& object)
{
    const auto stream = streamtesting::StreamOf(bytes);
    cStreamContext context(*stream);
    object.Read(context);
    // The whole input must be used up, so a Read that skips a trailing item fails here even when
    // the values it did read are right.
    EXPECT_EQ(stream->GetPosition(), stream->GetLength());
}

// The bytes are copied as they lie in memory, which matches the little-endian record only on a
// little-endian machine.
Bytes Double(double value)
{
    Bytes bytes(8);
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

const Bytes kNullReference = {0xFF, 0xFF};
const Bytes kEmptyText = {1, 0, 0, 0, 0};
const Bytes kDefaultPictureFormat = {1, 1, 0, 1, 0, 1, 0, 0, 0};

// A column record of the version with every item it holds, in the order of
// the record's description; the values are those ExpectRead checks.
Bytes ColumnRecord(uint16_t version)
{
    // Each version check adds its items at the place where they stand in the record, so the order
    // of these steps is the layout itself.
    Bytes bytes = Joined({Le16(version), Le16(7), Le16(30), Le16(1)});
    if (version >= 2)
        bytes = Joined({bytes, Le16(1), Le16(1), Le16(1)});
    if (version >= 3)
        bytes = Joined({bytes, Le16(1), Le16(0), Le16(1), Le16(0)});  // AB, DB, MB, YB
    bytes = Joined({bytes, Le16(kWidthFixed)});
    // Both branches describe the same widths: 144 pixels are 1.5 inches, and the design width 200
    // is stored times 32 from version 4 on. The checks can therefore expect one result for all
    // versions.
    if (version >= 4)
        bytes = Joined({bytes, Double(1.5), Le32(200 * 32)});
    else
        bytes = Joined({bytes, Le32(144), Le32(200)});
    // The flag word differs so that the variant word shows its effect: in versions 2 to 4 the
    // stored 0x4803 has its low bits replaced by 4 and reads as 0x4804, while version 1 keeps
    // 0x4803. Version 5 stores the final value.
    bytes = Joined({bytes, Le16(kColumnDescending), Le16(3), kNullReference, {1, 2, 0, 'H', 'd'}, kNullReference,
                    Le16(kColumnTypeNumber), Le16(version >= 5 ? 0x4804 : 0x4803)});
    if (version >= 2)
        bytes = Joined({bytes, Le16(1), Le16(0x0004)});
    if (version >= 5)
        bytes = Joined({bytes, {1, 2, 0, 0, 0, 2, 0, 1, 0}});
    bytes = Joined({bytes, kEmptyText});
    // Only kind 9 is set and labelled, so a reader that loses its place among the kinds fails the
    // checks on kinds 0 and 9.
    for (int kind = 0; kind < kColumnSummaryKinds; ++kind)
        bytes = Joined({bytes, Le16(kind == 9 ? 1 : 0), kind == 9 ? Bytes{1, 1, 0, 'N'} : kEmptyText,
                        kNullReference, kNullReference});
    return bytes;
}

TEST_F(ColumnListTest, EveryVersionOfTheColumnRecordReadsWhatItHoldsAndKeepsBlankValuesForTheRest)
{
    // The bound is the current version, so raising it brings the new version into this loop;
    // ColumnRecord then has to supply that version's items.
    for (uint16_t version = 1; version <= kColumnSpecVersion; ++version) {
        SCOPED_TRACE(version);
        cColumnSpec column;
        ReadBody(ColumnRecord(version), column);
        EXPECT_EQ(column.fieldId, 7);
        EXPECT_EQ(column.columnNumber, 30);
        EXPECT_EQ(column.optionCS, 1);
        // Where the version lacks an item, the expected value is the one a new column starts with.
        EXPECT_EQ(column.truncate, version >= 2 ? 1 : 0);
        EXPECT_EQ(column.optionK, version >= 2 ? 1 : 0);
        EXPECT_EQ(column.optionP, version >= 2 ? 1 : 0);
        // The record holds 1, 0, 1, 0 for the four break words, so a mix-up of two neighbours
        // would give other flags.
        EXPECT_EQ(column.breakFlags, version >= 3 ? kBreakAB | kBreakMB : 0);
        EXPECT_EQ(column.widthMode, kWidthFixed);
        // Before version 4 both widths are pixels: 144 pixels are 1.5 inches.
        EXPECT_DOUBLE_EQ(column.displayWidth.inches, 1.5);
        EXPECT_EQ(column.designWidth, (cPixelCoordinate{200, kAxisHorizontal}));
        EXPECT_EQ(column.sortOrder, kColumnDescending);
        EXPECT_EQ(column.justification, 3);
        EXPECT_STREQ(column.heading.Text(), "Hd");
        EXPECT_EQ(column.fieldType, kColumnTypeNumber);
        // From version 2 the variant word replaces bits 0-4.
        EXPECT_EQ(column.displayFlags, version >= 2 ? 0x4804 : 0x4803);
        EXPECT_EQ(column.formatType, version >= 2 ? 1 : 0);
        // Before version 5 the record has no picture format, so 1 and 1 are the values of a new
        // column; the version 5 bytes use 2 and 0 to differ from them.
        EXPECT_EQ(column.pictureFormat.sizing, version >= 5 ? 2 : 1);
        EXPECT_EQ(column.pictureFormat.horizontal, version >= 5 ? 0 : 1);
        EXPECT_EQ(column.summaryFlags[9], 1);
        EXPECT_STREQ(column.summaryLabels[9].Text(), "N");
        EXPECT_EQ(column.summaryFlags[0], 0);
        EXPECT_FALSE(column.valueFont);
    }
}

TEST_F(ColumnListTest, TheColumnRecordOfTheCurrentVersionIsWrittenByteForByte)
{
    // Reading a record and writing it again checks both directions against the same bytes, without
    // a second list of values to keep in step.
    cColumnSpec column;
    ReadBody(ColumnRecord(kColumnSpecVersion), column);
    EXPECT_EQ(BodyOf(column), ColumnRecord(kColumnSpecVersion));

    // A derived column's id is never stored; a text never given is stored empty.
    cColumnSpec derived;
    derived.fieldId = -4;
    derived.formula = cPersistentString();
    const Bytes bytes = BodyOf(derived);
    // The first two bytes are the version word and the next two the field id, which is 0 although
    // the column holds -4.
    EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.begin() + 4), Le16(0));
    cColumnSpec readBack;
    ReadBody(bytes, readBack);
    EXPECT_TRUE(readBack.formula.IsEmpty());
    // No list has taken this column over, so nothing has given it a new derived id, and writing it
    // again must yield the same bytes.
    EXPECT_EQ(BodyOf(readBack), bytes);
}

TEST_F(ColumnListTest, AnEmptyListWritesItsSettingsAndACountOfNone)
{
    cColumnList list;
    list.reportMode = kSummaryReport;
    list.converted = 1;
    const Bytes body = BodyOf(list);
    // The registry's bytes come from the same call that Write makes, so the test does not depend
    // on the registry's own layout.
    const Bytes registry = streamtesting::Written([&](cStreamContext& c) {
        c.WriteObject(&list.GetFontRegistry(), cObjectBody::Written, cObjectNumbering::Registered);
    });
    // The flag word is 0x0003 because a new list starts with the spacing band on and the test sets
    // the converted mark.
    EXPECT_EQ(body, Joined({Le16(3), registry, Le16(kSummaryReport), Le16(0x0003), Double(0.2), Le32(0)}));
}

// A list of a field column and derived columns with fonts set, written as
// the definition writes it.
Bytes WrittenList(cColumnList& list)
{
    return streamtesting::WrittenRoot(list);
}

// The column is built for this list but not added to it; the caller may still change it before
// Append hands it over.
std::unique_ptr<cColumnSpec> NewColumn(cColumnList& list, int16_t field, int16_t number)
{
    auto column = std::make_unique<cColumnSpec>(list, field);
    column->columnNumber = number;
    return column;
}

TEST_F(ColumnListTest, AListComesBackByteForByteWithItsFontsAndFreshDerivedIds)
{
    // Derived ids come from position and not from their old values. In the third case -7, 4, -2
    // are read as -2, 4, -1, since numbering starts at the last column and passes the field over.
    struct Case {
        const char* name;
        std::vector<int16_t> ids;       // as in memory before the write
        std::vector<int16_t> idsRead;   // after the read
    } cases[] = {
        {"one derived column and a field", {-3, 5}, {-1, 5}},
        {"two derived columns keep their order", {-1, -2}, {-2, -1}},
        {"derived columns around a field", {-7, 4, -2}, {-2, 4, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cColumnList list;
        list.columnSpacing = cLength(0.25, kAxisHorizontal);
        int16_t number = 10;
        for (int16_t id : c.ids) {
            // The column is created for a database field and its id is overwritten afterwards, so
            // the list holds exactly the ids of the case. Passing field 0 would let the column
            // pick a derived id by itself.
            auto column = NewColumn(list, 9, number);
            column->fieldId = id;
            number = int16_t(number + 10);
            column->heading.Assign("Heading");
            // Fonts are set on the heading and on one summary label so that their references to
            // the registry have to survive the round trip.
            column->SetHeadingFont(cFont("Arial", 14, 1));
            column->SetSummaryLabelFont(8, cFont("Times", 12, 0));
            column->summaryFlags[8] = 1;
            if (id < 0)
                column->formula.Assign("#10 * 2");
            list.Append(std::move(column));
        }
        const Bytes bytes = WrittenList(list);
        const auto read = streamtesting::ReadRoot<cColumnList>(bytes);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->Count(), int32_t(c.ids.size()));
        for (int32_t i = 0; i < read->Count(); ++i) {
            EXPECT_EQ(read->ColumnAt(i)->fieldId, c.idsRead[size_t(i)]);
            // The owner has to be the list just read, not the one that was written.
            EXPECT_EQ(read->ColumnAt(i)->GetOwner(), read.get());
            EXPECT_STREQ(read->ColumnAt(i)->GetHeadingFontObject().GetFace().Text(), "Arial");
            EXPECT_STREQ(read->ColumnAt(i)->GetSummaryLabelFontObject(8).GetFace().Text(), "Times");
        }
        EXPECT_DOUBLE_EQ(read->columnSpacing.inches, 0.25);
        // The ids in memory may differ from the first list's, yet the bytes agree because derived
        // ids are stored as 0.
        EXPECT_EQ(WrittenList(*read), bytes);
    }
}

TEST_F(ColumnListTest, OlderListsReadTheirPixelSpacingAndTheirOlderObject)
{
    const Bytes registry = streamtesting::Written([](cStreamContext& c) {
        cFontRegistry fonts;
        c.WriteObject(&fonts, cObjectBody::Written, cObjectNumbering::Registered);
    });
    // A text stands in the place of the older object; the test needs only something that can be
    // read back by reference.
    const Bytes older = streamtesting::Written([](cStreamContext& c) {
        cPersistentString text("old");
        c.WriteObject(&text, cObjectBody::Written, cObjectNumbering::Anonymous);
    });
    struct Case {
        uint16_t version;
        // Version 1 gives the spacing as 48 pixels, which is 0.5 inch at 96 per inch; version 2
        // already stores inches. Both versions still carry the older object.
        Bytes spacing;
        double inches;
    } cases[] = {{1, Le32(48), 0.5}, {2, Double(0.3), 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The blank list has no registry and no spacing, so what the checks find must come from
        // the record.
        cColumnList list(cColumnList::cBlank{});
        ReadBody(Joined({Le16(c.version), registry, older, Le16(0), Le16(0x0001), c.spacing, Le32(0)}), list);
        EXPECT_DOUBLE_EQ(list.columnSpacing.inches, c.inches);
        EXPECT_TRUE(list.legacyObject);
        EXPECT_EQ(list.listOption1, 1);
        EXPECT_EQ(list.converted, 0);
        // Written again it is a list of the current version without the older object.
        EXPECT_EQ(BodyOf(list), Joined({Le16(3), registry, Le16(0), Le16(0x0001), Double(c.inches), Le32(0)}));
    }
}

TEST_F(ColumnListTest, EveryCutListIsRefused)
{
    cColumnList list;
    // With a column in the list, the cuts also fall inside a column's record and not only in the
    // list's settings.
    list.Append(NewColumn(list, 3, 10));
    streamtesting::ExpectEveryTruncationRefused<cColumnList>(WrittenList(list));
}

// The rows cover an empty list, numbers on and off a multiple of five, and both ways past 9999.
// For 9996 the next multiple is 10000, so the search runs from 1 and returns the gap at 3.
TEST_F(ColumnListTest, TheNextColumnNumberIsTheNextMultipleOfFiveOrTheFirstFreeNumber)
{
    struct Case {
        std::vector<int16_t> numbers;
        int16_t next;
    } cases[] = {
        {{}, 5}, {{3}, 5}, {{5}, 10}, {{7}, 10}, {{10, 20}, 25}, {{10, 20, 9998}, 1}, {{1, 2, 4, 9996}, 3},
    };
    for (const Case& c : cases) {
        cColumnList list;
        for (int16_t number : c.numbers)
            list.Append(NewColumn(list, 3, number));
        EXPECT_EQ(list.NextColumnNumber(), c.next) << ::testing::PrintToString(c.numbers);
    }
}

TEST_F(ColumnListTest, LookupsTellAColumnNotFoundFromTheFirstColumn)
{
    cColumnList list;
    list.Append(NewColumn(list, 3, 10));
    // Field 0 asks for a derived column, which takes the list's next derived id, here -1.
    list.Append(NewColumn(list, 0, 20));
    list.Append(NewColumn(list, 4, 30));
    EXPECT_EQ(list.ColumnAt(1)->fieldId, -1);
    EXPECT_EQ(list.NextDerivedId(), -2);
    EXPECT_EQ(list.IndexOfColumnId(3), 0);
    EXPECT_EQ(list.IndexOfColumnId(4), 2);
    EXPECT_EQ(list.IndexOfColumnId(99), -1);
    EXPECT_EQ(list.FindColumnById(99), nullptr);
    // As an id, -1 finds the derived column at index 1; as the index returned for field 99, it
    // means that nothing was found.
    EXPECT_EQ(list.FindColumnById(-1), list.ColumnAt(1));
}

TEST_F(ColumnListTest, SummaryLabelsAndFontsComeFromTheFirstColumnFromTheStartThatPrintsTheKind)
{
    cColumnList list;
    list.Append(NewColumn(list, 3, 10));
    list.Append(NewColumn(list, 4, 20));
    list.Append(NewColumn(list, 5, 30));
    list.ColumnAt(0)->summaryFlags[7] = 1;
    list.ColumnAt(0)->summaryLabels[7].Assign("All");
    // The third column prints the kind without a label of its own, so the default text is expected
    // from it, while its own font is set.
    list.ColumnAt(2)->summaryFlags[7] = 1;
    list.ColumnAt(2)->SetSummaryLabelFont(7, cFont("Courier", 11, 0));
    cString label;
    list.GetSummaryLabelFrom(7, 0, label);
    EXPECT_STREQ(label.Text(), "All");
    // From column 1 on the third column prints it with the default label.
    list.GetSummaryLabelFrom(7, 1, label);
    EXPECT_STREQ(label.Text(), "Total");
    EXPECT_STREQ(list.GetSummaryLabelFontFrom(7, 1).GetFace().Text(), "Courier");
    // No column prints kind 3.
    list.GetSummaryLabelFrom(3, 0, label);
    EXPECT_TRUE(label.IsEmpty());
    EXPECT_STREQ(list.GetSummaryLabelFontFrom(3, 0).GetFace().Text(), list.GetFontRegistry().GetDefaultFont().GetFace().Text());
    // The start 0 comes first in this call and the kind 3 second.
    const cFontDescriptor* none = list.GetSummaryLabelFontDescriptorFrom(0, 3);
    ASSERT_TRUE(none);
    // The fallback descriptor has no font of its own and takes its color from the registry.
    EXPECT_FALSE(none->HasOwnFont());
    EXPECT_EQ(none->GetColor(), list.GetFontRegistry().GetDefaultColor());
    EXPECT_TRUE(list.HasSummaryKind(7));
    EXPECT_FALSE(list.HasSummaryKind(3));
}

TEST_F(ColumnListTest, AutomaticWidthQuestionsPassHiddenColumnsOver)
{
    cColumnList list;
    list.Append(NewColumn(list, 3, 10));
    list.Append(NewColumn(list, 0, 20));
    // Both columns are made fixed first, so that the later answers depend on the derived column
    // alone.
    for (int32_t i = 0; i < list.Count(); ++i)
        list.ColumnAt(i)->widthMode = kWidthFixed;
    EXPECT_FALSE(list.HasVisibleAutoWidthColumn());
    list.ColumnAt(1)->widthMode = kWidthAutomatic;
    EXPECT_TRUE(list.HasVisibleAutoWidthColumn());
    EXPECT_TRUE(list.HasVisibleDerivedAutoWidthColumn());
    // The flag is added with or, which keeps the column's other display flags. Its width stays
    // automatic, so hiding alone must turn both answers to false.
    list.ColumnAt(1)->displayFlags |= kColumnHidden;
    EXPECT_FALSE(list.HasVisibleAutoWidthColumn());
    EXPECT_FALSE(list.HasVisibleDerivedAutoWidthColumn());
}

}  // namespace
