// cLabelInfo: one kind of label stock (label size, page margins, paper
// size, the gaps between labels and the shape), and its 102-byte image in
// the label-type file: ten lengths of an IEEE double in inches and a 16-bit
// axis word each, then the 16-bit shape, all little-endian.
#pragma once

#include "core/Length.h"
#include "labels/Constants.h"

#include <array>
#include <cstdint>

class cLabelInfo {
public:
    // The lengths in the order of the record.
    enum Member : uint16_t {
        kWidth,
        kHeight,
        kLeftMargin,
        kRightMargin,
        kTopMargin,
        kBottomMargin,
        kPaperWidth,
        kPaperHeight,
        kVerticalGap,
        kHorizontalGap,
        kMemberCount
    };
    // What Compare holds equal: everything; the labels and their place on
    // the page; the labels alone.
    enum Kind : uint16_t {
        kCompareAll = 0,
        kCompareLabelsAndMargins = 1,
        kCompareLabels = 2,
    };
    using Image = std::array<uint8_t, kLabelInfoSize>;

    // Every length 0.0 on its member's axis, rectangular.
    cLabelInfo();

    // 1 when equal under the kind, else 0 (always 0 for an unknown kind).
    // Lengths compare by value alone, exactly, so a NaN equals nothing.
    uint16_t Compare(const cLabelInfo& other, uint16_t kind) const;
    static void CopyTo(const cLabelInfo& source, cLabelInfo& destination);

    Image ToImage() const;
    static cLabelInfo FromImage(const uint8_t* image);

    // The axis the member lies on.
    static uint16_t AxisOf(Member member);

    std::array<cLength, kMemberCount> lengths;
    uint16_t shape = kLabelShapeRectangle;
};
