// The label geometry and its stream record.
#include "labels/LabelGeometry.h"

#include "labels/LabelInfo.h"

#include <algorithm>

namespace {

const bool geometryRegistered = (RegisterLabelGeometryStreamClass(), true);

}  // namespace

void RegisterLabelGeometryStreamClass()
{
    static const bool registered = [] {
        RegisterStreamClass(kStreamIdLabelGeometry,
                            []() -> cPersistentObject* { return new cLabelGeometry(cLabelGeometry::cBlank{}); });
        return true;
    }();
    (void)registered;
}

cLabelGeometry::cLabelGeometry() = default;

cLabelGeometry::cLabelGeometry(cBlank) : width_(0.0, kAxisHorizontal), height_(0.0, kAxisVertical) {}

cLabelGeometry::cLabelGeometry(const cLabelInfo& info)
{
    SetFromLabelInfo(info);
}

cLabelGeometry::cLabelGeometry(const cLabelGeometry& other) : cObject(), cPersistentObject()
{
    Assign(other);
}

cLabelGeometry& cLabelGeometry::operator=(const cLabelGeometry& other)
{
    Assign(other);
    return *this;
}

void cLabelGeometry::Assign(const cLabelGeometry& source)
{
    width_ = source.width_;
    height_ = source.height_;
    verticalGap_ = source.verticalGap_;
    horizontalGap_ = source.horizontalGap_;
    reserved1_ = source.reserved1_;
    reserved2_ = source.reserved2_;
    shape_ = source.shape_;
    fillOrder_ = source.fillOrder_;
    copies_ = source.copies_;
}

void cLabelGeometry::SetFromLabelInfo(const cLabelInfo& info)
{
    SetSize(info.lengths[cLabelInfo::kWidth].inches, info.lengths[cLabelInfo::kHeight].inches);
    SetGaps(info.lengths[cLabelInfo::kVerticalGap].inches, info.lengths[cLabelInfo::kHorizontalGap].inches);
    shape_ = info.shape;
}

void cLabelGeometry::SetSize(double widthInches, double heightInches)
{
    width_.inches = widthInches;
    height_.inches = heightInches;
}

void cLabelGeometry::SetGaps(double verticalInches, double horizontalInches)
{
    verticalGap_.inches = verticalInches;
    horizontalGap_.inches = horizontalInches;
}

void cLabelGeometry::SetCopies(uint16_t copies)
{
    copies_ = std::max<uint16_t>(copies, 1);
}

cPixelPoint cLabelGeometry::GetPixelSize() const
{
    return {{width_.ToPixels().value, height_.ToPixels().value}};
}

cPixelPoint cLabelGeometry::GetPixelGaps() const
{
    return {{horizontalGap_.ToPixels().value, verticalGap_.ToPixels().value}};
}

void cLabelGeometry::SetPixelSize(const cPixelPoint& size)
{
    width_ = PixelCountToLength(size.x, kAxisHorizontal);
    height_ = PixelCountToLength(size.y, kAxisVertical);
}

void cLabelGeometry::SetPixelGaps(const cPixelPoint& gaps)
{
    horizontalGap_ = PixelCountToLength(gaps.x, kAxisHorizontal);
    verticalGap_ = PixelCountToLength(gaps.y, kAxisVertical);
}

uint16_t cLabelGeometry::GetStreamId() const
{
    return kStreamIdLabelGeometry;
}

void cLabelGeometry::Write(cStreamContext& context) const
{
    context.WriteByte(kLabelGeometryVersion);
    for (const cLength* length : {&width_, &height_, &verticalGap_, &horizontalGap_})
        context.WriteDouble(length->inches);
    for (const uint16_t word : {reserved1_, reserved2_, shape_, fillOrder_, copies_})
        context.WriteWord(word);
}

void cLabelGeometry::Read(cStreamContext& context)
{
    context.ReadByte();
    double values[4];
    for (double& value : values)
        value = context.ReadDouble();
    uint16_t words[5];
    for (uint16_t& word : words)
        word = context.ReadWord();
    SetSize(values[0], values[1]);
    SetGaps(values[2], values[3]);
    reserved1_ = words[0];
    reserved2_ = words[1];
    shape_ = words[2];
    fillOrder_ = words[3];
    SetCopies(words[4]);
}
