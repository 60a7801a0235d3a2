// The page setup and its record.
#include "printing/PageSetupInfo.h"

#include "printing/Constants.h"

// Keeps the paper size in screen pixels and the margins in inches, and converts where data enters
// or leaves: to layout units for the record, to pixels for the margin rectangle. Read and the
// rectangle overload both end in the SetMargins that takes four lengths. Write and Read have to go
// through the fields in the same order.
cPageSetupInfo::cPageSetupInfo()
    : paperSize_{LengthToPixels(8.5, kAxisHorizontal).value, LengthToPixels(11.0, kAxisVertical).value}
{
}

cPageSetupInfo::cPageSetupInfo(const cPageSetupInfo& other) : cObject(), cPersistentObject()
{
    *this = other;
}

cPageSetupInfo& cPageSetupInfo::operator=(const cPageSetupInfo& other)
{
    // The reserved word is not copied: a copy starts with 0 whatever the other one had read.
    reserved_ = 0;
    landscape_ = other.landscape_;
    paperSize_ = other.paperSize_;
    left_ = other.left_;
    right_ = other.right_;
    top_ = other.top_;
    bottom_ = other.bottom_;
    return *this;
}

uint16_t cPageSetupInfo::GetStreamId() const
{
    return kStreamIdPageSetup;
}

void cPageSetupInfo::Write(cStreamContext& context) const
{
    // The sizes add up to 1 + 2 + 2 + 4 + 4 + 4 * 8 = 45 bytes.
    context.WriteByte(kPrintRecordVersion);
    context.WriteWord(0);
    context.WriteWord(landscape_);
    context.WriteLong(uint32_t(PixelsToLayout(paperSize_.x, kAxisHorizontal).value));
    context.WriteLong(uint32_t(PixelsToLayout(paperSize_.y, kAxisVertical).value));
    for (const cLength& margin : GetMargins())
        context.WriteDouble(margin.inches);
}

void cPageSetupInfo::Read(cStreamContext& context)
{
    // The version is read only to move past its byte.
    context.ReadByte();
    const uint16_t reserved = context.ReadWord();
    const uint16_t landscape = context.ReadWord();
    const int32_t width = int32_t(context.ReadLong());
    const int32_t height = int32_t(context.ReadLong());
    // Everything is read into locals first, so a read that throws leaves the object as it was.
    double margins[4];
    for (double& margin : margins)
        margin = context.ReadDouble();
    reserved_ = reserved;
    landscape_ = landscape;
    paperSize_ = {LayoutToPixels(width, kAxisHorizontal).value, LayoutToPixels(height, kAxisVertical).value};
    SetMargins(cLength(margins[0], kAxisHorizontal), cLength(margins[1], kAxisHorizontal),
               cLength(margins[2], kAxisVertical), cLength(margins[3], kAxisVertical));
}

void cPageSetupInfo::SetMargins(const cLength& left, const cLength& right, const cLength& top,
                                const cLength& bottom)
{
    // Only the inches are taken; the axis comes from the side, whatever axis the caller's length
    // had.
    left_ = cLength(left.inches, kAxisHorizontal);
    right_ = cLength(right.inches, kAxisHorizontal);
    top_ = cLength(top.inches, kAxisVertical);
    bottom_ = cLength(bottom.inches, kAxisVertical);
}

cRect cPageSetupInfo::GetMarginRect() const
{
    // Four widths, not a rectangle's corners: at 96 pixels per inch, half-inch margins give 48,
    // 48, 48, 48. The order is left, top, right, bottom, unlike GetMargins.
    return {left_.ToPixels().value, top_.ToPixels().value, right_.ToPixels().value, bottom_.ToPixels().value};
}

void cPageSetupInfo::SetMargins(const cRect& pixels)
{
    SetMargins(PixelCountToLength(pixels.left, kAxisHorizontal), PixelCountToLength(pixels.right, kAxisHorizontal),
               PixelCountToLength(pixels.top, kAxisVertical), PixelCountToLength(pixels.bottom, kAxisVertical));
}
