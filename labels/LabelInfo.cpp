// The label type record: comparing by groups, and its file image.
#include "labels/LabelInfo.h"

#include "labels/LittleEndian.h"

#include <bit>

namespace {

constexpr uint32_t kLengthSize = 10;

bool SameValues(const cLabelInfo& a, const cLabelInfo& b, std::initializer_list<cLabelInfo::Member> members)
{
    for (const cLabelInfo::Member member : members)
        if (!(a.lengths[member].inches == b.lengths[member].inches))
            return false;
    return true;
}

bool SameLabels(const cLabelInfo& a, const cLabelInfo& b)
{
    return a.shape == b.shape &&
           SameValues(a, b, {cLabelInfo::kWidth, cLabelInfo::kHeight, cLabelInfo::kVerticalGap, cLabelInfo::kHorizontalGap});
}

bool SameMargins(const cLabelInfo& a, const cLabelInfo& b)
{
    return SameValues(a, b, {cLabelInfo::kLeftMargin, cLabelInfo::kRightMargin, cLabelInfo::kTopMargin, cLabelInfo::kBottomMargin});
}

bool SamePaper(const cLabelInfo& a, const cLabelInfo& b)
{
    return SameValues(a, b, {cLabelInfo::kPaperWidth, cLabelInfo::kPaperHeight});
}

}  // namespace

cLabelInfo::cLabelInfo()
{
    for (uint16_t member = 0; member < kMemberCount; ++member)
        lengths[member] = cLength(0.0, AxisOf(Member(member)));
}

uint16_t cLabelInfo::AxisOf(Member member)
{
    switch (member) {
    case kHeight:
    case kTopMargin:
    case kBottomMargin:
    case kPaperHeight:
    case kVerticalGap:
        return kAxisVertical;
    default:
        return kAxisHorizontal;
    }
}

uint16_t cLabelInfo::Compare(const cLabelInfo& other, uint16_t kind) const
{
    switch (kind) {
    case kCompareAll:
        return SameLabels(*this, other) && SameMargins(*this, other) && SamePaper(*this, other);
    case kCompareLabelsAndMargins:
        return SameLabels(*this, other) && SameMargins(*this, other);
    case kCompareLabels:
        return SameLabels(*this, other);
    default:
        return 0;
    }
}

void cLabelInfo::CopyTo(const cLabelInfo& source, cLabelInfo& destination)
{
    destination.lengths = source.lengths;
    destination.shape = source.shape;
}

cLabelInfo::Image cLabelInfo::ToImage() const
{
    Image image{};
    for (uint32_t member = 0; member < kMemberCount; ++member) {
        uint8_t* at = image.data() + member * kLengthSize;
        const uint64_t bits = std::bit_cast<uint64_t>(lengths[member].inches);
        for (uint32_t byte = 0; byte < 8; ++byte)
            at[byte] = uint8_t(bits >> (8 * byte));
        PutLittleWord(at + 8, lengths[member].axis);
    }
    PutLittleWord(image.data() + kMemberCount * kLengthSize, shape);
    return image;
}

cLabelInfo cLabelInfo::FromImage(const uint8_t* image)
{
    cLabelInfo info;
    for (uint32_t member = 0; member < kMemberCount; ++member) {
        const uint8_t* at = image + member * kLengthSize;
        uint64_t bits = 0;
        for (uint32_t byte = 0; byte < 8; ++byte)
            bits |= uint64_t(at[byte]) << (8 * byte);
        info.lengths[member] = cLength(std::bit_cast<double>(bits), GetLittleWord(at + 8));
    }
    info.shape = GetLittleWord(image + kMemberCount * kLengthSize);
    return info;
}
