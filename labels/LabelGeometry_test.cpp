// The label geometry: its 43-byte record (golden bytes, any version byte,
// copies never 0), taking a label type, and its pixel conversions.
#include "labels/LabelGeometry.h"

#include "core/StreamTesting.h"
#include "labels/LabelInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace streamtesting;

Bytes Double(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    return Joined({Le32(uint32_t(bits)), Le32(uint32_t(bits >> 32))});
}

// The reference and body of a geometry whose object number is 1.
Bytes Record(uint8_t version, double width, double height, double vgap, double hgap, uint16_t shape, uint16_t order,
             uint16_t copies)
{
    return Joined({{0xE8, 0x90, 0x01, 0x00, 0x80, version}, Double(width), Double(height), Double(vgap),
                   Double(hgap), Le16(0), Le16(0), Le16(shape), Le16(order), Le16(copies)});
}

TEST(LabelGeometry, TheDefaultIsWrittenAsFortyThreeBytes)
{
    const Bytes bytes = WrittenRoot(cLabelGeometry());
    EXPECT_EQ(bytes, Record(2, 4.0, 2.0, 0.0, 0.0, 1, 1, 1));
    EXPECT_EQ(bytes.size(), 5u + 43u);

    const auto back = ReadRoot<cLabelGeometry>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWidth(), cLength(4.0, kAxisHorizontal));
    EXPECT_EQ(back->GetHeight(), cLength(2.0, kAxisVertical));
    EXPECT_EQ(back->GetVerticalGap(), cLength(0.0, kAxisVertical));
    EXPECT_EQ(back->GetHorizontalGap(), cLength(0.0, kAxisHorizontal));
    EXPECT_EQ(back->GetShape(), kLabelShapeRectangle);
    EXPECT_EQ(back->GetFillOrder(), kLabelFillAcross);
    EXPECT_EQ(back->GetCopies(), 1);
    EXPECT_EQ(back->GetReserved1(), 0);
    EXPECT_EQ(back->GetReserved2(), 0);
}

TEST(LabelGeometry, EveryFieldComesBackAndTheVersionByteIsNotTested)
{
    for (const uint8_t version : {2, 0, 1, 3, 0xFF}) {
        const Bytes bytes = Joined({{0xE8, 0x90, 0x01, 0x00, 0x80, version}, Double(2.625), Double(1.0),
                                    Double(0.0625), Double(0.125), Le16(7), Le16(9), Le16(2), Le16(0), Le16(3)});
        const auto back = ReadRoot<cLabelGeometry>(bytes);
        ASSERT_TRUE(back) << int(version);
        EXPECT_EQ(back->GetWidth(), cLength(2.625, kAxisHorizontal));
        EXPECT_EQ(back->GetHeight(), cLength(1.0, kAxisVertical));
        EXPECT_EQ(back->GetVerticalGap(), cLength(0.0625, kAxisVertical));
        EXPECT_EQ(back->GetHorizontalGap(), cLength(0.125, kAxisHorizontal));
        EXPECT_EQ(back->GetReserved1(), 7);
        EXPECT_EQ(back->GetReserved2(), 9);
        EXPECT_TRUE(back->IsOval());
        EXPECT_EQ(back->GetFillOrder(), kLabelFillDown);
        EXPECT_EQ(back->GetCopies(), 3);
        // Written again, the record is the version-2 form of the same values.
        Bytes again = bytes;
        again[5] = 2;
        EXPECT_EQ(WrittenRoot(*back), again) << int(version);
    }
}

TEST(LabelGeometry, NoCopiesReadOrSetBecomesOne)
{
    const auto back = ReadRoot<cLabelGeometry>(Record(2, 4.0, 2.0, 0.0, 0.0, 1, 1, 0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetCopies(), 1);
    cLabelGeometry geometry;
    geometry.SetCopies(0);
    EXPECT_EQ(geometry.GetCopies(), 1);
}

TEST(LabelGeometry, ACutRecordIsRefused)
{
    ExpectEveryTruncationRefused<cLabelGeometry>(Record(2, 4.0, 2.0, 0.0, 0.0, 1, 1, 1));
}

TEST(LabelGeometry, ALabelTypeGivesSizeGapsAndShapeOnly)
{
    cLabelInfo info;
    info.lengths[cLabelInfo::kWidth].inches = 3.5;
    info.lengths[cLabelInfo::kHeight].inches = 1.5;
    info.lengths[cLabelInfo::kVerticalGap].inches = 0.25;
    info.lengths[cLabelInfo::kHorizontalGap].inches = 0.125;
    info.lengths[cLabelInfo::kPaperWidth].inches = 8.5;
    info.shape = kLabelShapeOval;

    cLabelGeometry geometry;
    geometry.SetCopies(3);
    geometry.SetFillOrder(kLabelFillDown);
    geometry.SetFromLabelInfo(info);
    EXPECT_EQ(geometry.GetWidth(), cLength(3.5, kAxisHorizontal));
    EXPECT_EQ(geometry.GetHeight(), cLength(1.5, kAxisVertical));
    EXPECT_EQ(geometry.GetVerticalGap(), cLength(0.25, kAxisVertical));
    EXPECT_EQ(geometry.GetHorizontalGap(), cLength(0.125, kAxisHorizontal));
    EXPECT_TRUE(geometry.IsOval());
    EXPECT_EQ(geometry.GetCopies(), 3);
    EXPECT_EQ(geometry.GetFillOrder(), kLabelFillDown);

    const cLabelGeometry fresh(info);
    EXPECT_EQ(fresh.GetWidth(), geometry.GetWidth());
    EXPECT_EQ(fresh.GetCopies(), 1);
    EXPECT_EQ(fresh.GetFillOrder(), kLabelFillAcross);
}

TEST(LabelGeometry, PixelSizeAndGapsFollowEachAxisResolution)
{
    SetScreenResolution(96, 72);
    cLabelGeometry geometry;
    geometry.SetGaps(0.5, 0.25);
    EXPECT_EQ(geometry.GetPixelSize(), (cPixelPoint{{384, 144}}));
    EXPECT_EQ(geometry.GetPixelGaps(), (cPixelPoint{{24, 36}}));
    geometry.SetPixelSize(cPixelPoint{{192, 36}});
    geometry.SetPixelGaps(cPixelPoint{{48, 18}});
    EXPECT_EQ(geometry.GetWidth(), cLength(2.0, kAxisHorizontal));
    EXPECT_EQ(geometry.GetHeight(), cLength(0.5, kAxisVertical));
    EXPECT_EQ(geometry.GetHorizontalGap(), cLength(0.5, kAxisHorizontal));
    EXPECT_EQ(geometry.GetVerticalGap(), cLength(0.25, kAxisVertical));
    SetScreenResolution(96, 96);
}

}  // namespace
