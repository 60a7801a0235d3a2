#include "controls/TableViewInfo.h"

#include "core/StreamTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using namespace streamtesting;

class cFakeCatalog : public cTableFieldCatalog {
public:
    std::map<eng::FieldId, std::string> names{{1, "Name"}, {2, "City"}, {3, "Salary"}, {4, "Born"}};
    std::set<eng::FieldId> hidden;

    cString FieldName(eng::FieldId field) override { return names.at(field).c_str(); }
    bool HasField(eng::FieldId field) override { return names.contains(field); }
    bool IsFieldHidden(eng::FieldId field) override { return hidden.contains(field); }
};

std::string Columns(const cTableViewInfo& info)
{
    std::string text;
    const cTableColumnList& list = *info.GetColumnList();
    for (int32_t i = 0; i < list.Count(); ++i)
        text += std::string(i ? " " : "") + list.At(i)->GetTitle().Text() + ":" + std::to_string(list.At(i)->GetWidth());
    return text;
}

const cFont kFont("Sans", 13);

TEST(TableViewInfo, BuildsColumnsFromTheLayoutsFields)
{
    cFakeCatalog catalog;
    catalog.hidden = {4};
    cTableViewInfo info(kFont);
    // A field hidden on the layout keeps its column at first; a field the
    // user may not see, a field-less object and a repeated field never
    // become columns.
    info.BuildColumnsFromLayout(catalog, {{2, false}, {1, true}, {INT16_MIN, false}, {4, false}, {2, false}});
    EXPECT_EQ(Columns(info), "City:80 Name:80");
}

TEST(TableViewInfo, SyncKeepsOrderAndWidthsAndFollowsTheLayout)
{
    cFakeCatalog catalog;
    cTableViewInfo info(kFont);
    info.BuildColumnsFromLayout(catalog, {{3, false}, {1, true}, {2, false}});
    info.GetColumnList()->At(0)->SetWidth(120);
    catalog.names[3] = "Pay";
    catalog.names.erase(2);
    info.SyncWithLayout(catalog, {{1, true}, {3, false}, {4, false}, {2, false}});
    // Hidden on the layout now loses its column; a field gone from the
    // database too; the renamed one keeps place and width.
    EXPECT_EQ(Columns(info), "Pay:120 Born:80");
    EXPECT_EQ(info.GetColumnList()->At(1)->GetLeft(), 120);

    catalog.hidden = {3};
    info.SyncWithLayout(catalog, {{3, false}, {4, false}});
    EXPECT_EQ(Columns(info), "Born:80");
    info.SyncWithLayout(catalog, {});
    EXPECT_EQ(Columns(info), "");
}

std::unique_ptr<cTableViewInfo> SampleInfo()
{
    cFakeCatalog catalog;
    auto info = std::make_unique<cTableViewInfo>(kFont);
    info->BuildColumnsFromLayout(catalog, {{1, false}, {2, false}});
    info->GetColumnList()->RecomputePositions();
    info->SetColor(0x00123456);
    cFontRegistry fonts(kFont, kDefaultFontColor);
    cFontDescriptor bold(cFont("Sans", 15, 1), &fonts);
    info->SetHeaderFont(bold);
    return info;
}

TEST(TableViewInfoStream, BodyHasItsParts)
{
    const auto info = SampleInfo();
    const Bytes bytes = WrittenRoot(*info);
    // The info's own reference, then the registry's.
    ASSERT_GE(bytes.size(), 10u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), Bytes({0xF0, 0x5E, 0x01, 0x00, 0x80, 0xF8, 0x24, 0x02, 0x00, 0x80}));
    // It ends with the colour and the holder of the two columns.
    const Bytes tail = Joined({Le32(0x00123456),
                               {0xF0, 0x61, 0x07, 0x00, 0x80},
                               Le32(2),
                               {0xF0, 0x60, 0x08, 0x00, 0xA0, 0x02},
                               Le16(1),
                               Le16(80),
                               Le32(0),
                               Le16(0),
                               {0x01, 0x04, 0x00, 'N', 'a', 'm', 'e'},
                               {0xF0, 0x60, 0x09, 0x00, 0xA0, 0x02},
                               Le16(2),
                               Le16(80),
                               Le32(80),
                               Le16(0),
                               {0x01, 0x04, 0x00, 'C', 'i', 't', 'y'}});
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - std::ptrdiff_t(tail.size()), bytes.end()), tail);

    const auto back = ReadRoot<cTableViewInfo>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(Columns(*back), "Name:80 City:80");
    EXPECT_EQ(back->GetColor(), 0x00123456u);
    EXPECT_EQ(back->GetHeaderFont()->GetFont()->GetPixelHeight(), 15);
    EXPECT_EQ(back->GetHeaderFont()->GetRegistry(), back->GetFontRegistry());
    EXPECT_TRUE(back->GetColumnList()->WidthsFixed());
    EXPECT_EQ(WrittenRoot(*back), bytes);
}

TEST(TableViewInfoStream, DamagedDescriptionChangesNothing)
{
    const auto source = SampleInfo();
    const Bytes bytes = WrittenRoot(*source);
    ExpectEveryTruncationRefused<cTableViewInfo>(bytes);

    // Read into a live info, a description with a column named twice is
    // refused and the info keeps what it had.
    Bytes twice = bytes;
    const size_t secondId = twice.size() - 7 - 2 - 4 - 2 - 2;
    twice[secondId] = 1;
    cFakeCatalog catalog;
    cTableViewInfo target(kFont);
    target.BuildColumnsFromLayout(catalog, {{3, false}});
    const auto stream = StreamOf(twice);
    cStreamContext context(*stream);
    context.ReadByte();  // past the info's own reference
    context.ReadWord();
    context.ReadWord();
    EXPECT_THROW(target.Read(context), cStreamException);
    EXPECT_EQ(Columns(target), "Salary:80");
    EXPECT_EQ(target.GetColor(), kDefaultFontColor);
}

TEST(TableViewInfo, CopyFromTakesFontsColourAndColumns)
{
    const auto source = SampleInfo();
    cTableViewInfo copy(kFont);
    copy.CopyFrom(*source);
    EXPECT_EQ(Columns(copy), "Name:80 City:80");
    EXPECT_EQ(copy.GetColor(), 0x00123456u);
    EXPECT_EQ(copy.GetHeaderFont()->GetRegistry(), copy.GetFontRegistry());
    EXPECT_EQ(copy.GetHeaderFont()->GetFont()->GetPixelHeight(), 15);
    // The copy's columns are its own.
    source->GetColumnList()->At(0)->SetWidth(5);
    EXPECT_EQ(copy.GetColumnList()->At(0)->GetWidth(), 80);
}

}  // namespace
