// The arithmetic is IEEE double in the order given by each conversion, so
// that rounding matches what the stored layouts were measured with: the
// two directions between pixels and layout units are not exact inverses.
#include "core/Length.h"

#include "platform/ksscl/Port.h"
#include "platform/kssclutl/String.h"

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kReferencePixelsPerInch = 96;
constexpr int32_t kLayoutUnitsPerReferencePixel = 32;
// Must stay in step with kLayoutUnitsPerReferencePixel: PixelsToLayout shifts when the resolutions
// are equal and multiplies otherwise.
constexpr int kLayoutShift = 5;  // 32 = 1 << 5
constexpr double kCentimetresPerInch = 2.54;

struct cResolution {
    int32_t x;
    int32_t y;

    int32_t Of(uint16_t axis) const { return axis == kAxisHorizontal ? x : y; }
};

struct cLengthUnits {
    cResolution screen{kReferencePixelsPerInch, kReferencePixelsPerInch};
    cResolution reference{kReferencePixelsPerInch, kReferencePixelsPerInch};
    uint16_t currentUnit = kUnitInch;
};

// The state is built on the first call, so it can also be used while other static objects are
// being initialised.
cLengthUnits& Units()
{
    static cLengthUnits units;
    return units;
}

// Both the stored unit and the unit passed to a conversion go through here, so the factor and the
// printed name agree even for an unknown word.
uint16_t KnownUnit(uint16_t unit)
{
    return unit == kUnitCentimetre ? kUnitCentimetre : kUnitInch;
}

const char* UnitName(uint16_t unit)
{
    return KnownUnit(unit) == kUnitCentimetre ? "cm" : "\"";
}

}  // namespace

// Both axes get the framework's single figure. Calling this again discards a resolution set
// through SetScreenResolution.
void InitLengthUnits(uint16_t unit)
{
    cLengthUnits& units = Units();
    units.screen = {cPort::PixelsPerInch(), cPort::PixelsPerInch()};
    units.reference = {kReferencePixelsPerInch, kReferencePixelsPerInch};
    SetCurrentUnit(unit);
}

void SetCurrentUnit(uint16_t unit)
{
    Units().currentUnit = KnownUnit(unit);
}

uint16_t GetCurrentUnit()
{
    return Units().currentUnit;
}

void SetScreenResolution(int32_t horizontal, int32_t vertical)
{
    // The pair is taken whole or not at all: (120, 0) leaves both axes as they were. This keeps
    // the divisors in the conversions from becoming zero.
    if (horizontal >= 1 && vertical >= 1)
        Units().screen = {horizontal, vertical};
}

int32_t GetScreenResolution(uint16_t axis)
{
    return Units().screen.Of(axis);
}

double GetUnitFactor(uint16_t unit)
{
    return KnownUnit(unit) == kUnitCentimetre ? kCentimetresPerInch : 1.0;
}

int32_t TruncateToLong(double value)
{
    // This test comes first because comparisons with a NaN are false: it would pass both range
    // checks and reach the cast, whose result would be undefined.
    if (std::isnan(value))
        return 0;
    // The range checks must precede the cast, which is undefined for values an int32_t cannot
    // hold. Both limits are exact as doubles.
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

cLayoutCoordinate PixelsToLayout(int32_t pixels, uint16_t axis)
{
    const int32_t screen = Units().screen.Of(axis);
    const int32_t reference = Units().reference.Of(axis);
    // At equal resolutions the result is exact and needs no rounding. The shift works on the
    // unsigned bits, so negative counts come out right too: -3 gives -96.
    if (screen == reference)
        return {int32_t(uint32_t(pixels) << kLayoutShift), axis};
    const double scaled = double(pixels) * double(kLayoutUnitsPerReferencePixel);
    // The half is added whatever the sign, and truncation follows. At 120 per inch, 1 pixel gives
    // 25.6 + 0.5 = 26.1, so 26, while -1 gives -25.6 + 0.5 = -25.1, so -25.
    return {TruncateToLong(scaled * (double(reference) / double(screen)) + 0.5), axis};
}

cPixelCoordinate LayoutToPixels(int32_t layoutUnits, uint16_t axis)
{
    const int32_t screen = Units().screen.Of(axis);
    const int32_t reference = Units().reference.Of(axis);
    // Division rather than a right shift, because it truncates toward zero: -31 gives 0, where a
    // shift would give -1.
    if (screen == reference)
        return {layoutUnits / kLayoutUnitsPerReferencePixel, axis};
    // Here the half is half a layout unit, added before scaling, not half a pixel. At 120 per
    // inch, 26 units give 26.5 / 32 * 1.25 = 1.04, so pixel 1, which is the pixel that
    // PixelsToLayout turns into 26; 25 units give 0.996, so 0.
    const double referencePixels = (double(layoutUnits) + 0.5) / double(kLayoutUnitsPerReferencePixel);
    return {TruncateToLong(referencePixels * (double(screen) / double(reference))), axis};
}

// Adding the half before truncating rounds positive lengths to the nearest pixel, but moves whole
// negative ones: -1.0 inch at 96 per inch becomes -95.5 and then -95.
cPixelCoordinate LengthToPixels(double inches, uint16_t axis)
{
    return {TruncateToLong(inches * double(Units().screen.Of(axis)) + 0.5), axis};
}

// Nothing is rounded here: 60 pixels at 120 per inch are 0.5 inches.
cLength PixelCountToLength(int32_t pixels, uint16_t axis)
{
    return cLength(double(pixels) / double(Units().screen.Of(axis)), axis);
}

cLength PixelsToLength(cPixelCoordinate pixels)
{
    return PixelCountToLength(pixels.value, pixels.axis);
}

double LengthInUnit(const cLength& length, uint16_t unit)
{
    return length.inches * GetUnitFactor(unit);
}

double LengthInCurrentUnit(const cLength& length)
{
    return LengthInUnit(length, GetCurrentUnit());
}

cLength LengthFromUnit(double value, uint16_t unit, uint16_t axis)
{
    return cLength(value / GetUnitFactor(unit), axis);
}

cLength LengthFromCurrentUnit(double value, uint16_t axis)
{
    return LengthFromUnit(value, GetCurrentUnit(), axis);
}

// The value must already be in the unit, which here only selects the name to append. FormatLength
// is the variant that converts from inches first.
void FormatNumberWithUnit(double value, cString& text, uint16_t unit, bool appendUnitName, int16_t minDecimals,
                          int16_t maxDecimals)
{
    text.FormatReal(value, 0, 1, 0, 0, minDecimals, maxDecimals, -1);
    if (appendUnitName)
        text.Append(UnitName(unit));
}

void FormatNumberInCurrentUnit(double value, cString& text, bool appendUnitName, int16_t minDecimals,
                               int16_t maxDecimals)
{
    FormatNumberWithUnit(value, text, GetCurrentUnit(), appendUnitName, minDecimals, maxDecimals);
}

void FormatLength(const cLength& length, uint16_t unit, cString& text, bool appendUnitName, int16_t minDecimals,
                  int16_t maxDecimals)
{
    FormatNumberWithUnit(LengthInUnit(length, unit), text, unit, appendUnitName, minDecimals, maxDecimals);
}

void FormatLengthInCurrentUnit(const cLength& length, cString& text, bool appendUnitName, int16_t minDecimals,
                               int16_t maxDecimals)
{
    FormatLength(length, GetCurrentUnit(), text, appendUnitName, minDecimals, maxDecimals);
}

bool ParseLength(const cString& text, uint16_t unit, uint16_t axis, cLength& result)
{
    // The result is reset before the text is tested, so a failure leaves no old value behind.
    // Parse and ParseIn pass their own object as the result; the axis survives because it arrives
    // by value.
    result = cLength(0.0, axis);
    // The whole text must be a number, so a text formatted with its unit name is refused.
    if (!text.IsNumeric())
        return false;
    result.inches = text.ToReal() / GetUnitFactor(unit);
    return true;
}

bool ParseLengthInCurrentUnit(const cString& text, uint16_t axis, cLength& result)
{
    return ParseLength(text, GetCurrentUnit(), axis, result);
}

double ParseNumber(const cString& text)
{
    return text.ToReal();
}

// PixelsToLength builds its result with the constructor taking inches and axis, so this delegation
// does not come back to itself.
cLength::cLength(cPixelCoordinate pixels) : cLength(PixelsToLength(pixels)) {}

cPixelCoordinate cLength::ToPixels() const
{
    return LengthToPixels(inches, axis);
}

double cLength::InCurrentUnit() const
{
    return LengthInCurrentUnit(*this);
}

double cLength::InUnit(uint16_t unit) const
{
    return LengthInUnit(*this, unit);
}

// The whole object is replaced, so its own axis is handed on to be kept.
void cLength::SetFromCurrentUnit(double value)
{
    *this = LengthFromCurrentUnit(value, axis);
}

void cLength::SetFromUnit(uint16_t unit, double value)
{
    *this = LengthFromUnit(value, unit, axis);
}

void cLength::Format(cString& text, bool appendUnitName, int16_t minDecimals, int16_t maxDecimals) const
{
    FormatLengthInCurrentUnit(*this, text, appendUnitName, minDecimals, maxDecimals);
}

void cLength::FormatIn(uint16_t unit, cString& text, bool appendUnitName, int16_t minDecimals,
                       int16_t maxDecimals) const
{
    FormatLength(*this, unit, text, appendUnitName, minDecimals, maxDecimals);
}

bool cLength::Parse(const cString& text)
{
    return ParseLengthInCurrentUnit(text, axis, *this);
}

bool cLength::ParseIn(uint16_t unit, const cString& text)
{
    return ParseLength(text, unit, axis, *this);
}

cLayoutCoordinate PixelToLayoutCoordinate(cPixelCoordinate pixels)
{
    return PixelsToLayout(pixels.value, pixels.axis);
}

cPixelCoordinate LayoutToPixelCoordinate(cLayoutCoordinate layout)
{
    return LayoutToPixels(layout.value, layout.axis);
}

cLayoutPoint PixelPointToLayout(const cPixelPoint& point)
{
    return {PixelsToLayout(point.x, kAxisHorizontal).value, PixelsToLayout(point.y, kAxisVertical).value};
}

cPixelPoint LayoutPointToPixels(const cLayoutPoint& point)
{
    return {LayoutToPixels(point.x, kAxisHorizontal).value, LayoutToPixels(point.y, kAxisVertical).value};
}

// Each edge is converted by itself, not the width or height, so rectangles that share an edge
// still share it afterwards.
cLayoutRect PixelRectToLayout(const cPixelRect& rect)
{
    return {PixelsToLayout(rect.left, kAxisHorizontal).value, PixelsToLayout(rect.top, kAxisVertical).value,
            PixelsToLayout(rect.right, kAxisHorizontal).value, PixelsToLayout(rect.bottom, kAxisVertical).value};
}

// Edges are truncated one by one, so a narrow rectangle can become empty: at 120 per inch, layout
// edges 0 and 25 both fall on pixel 0.
cPixelRect LayoutRectToPixels(const cLayoutRect& rect)
{
    return {LayoutToPixels(rect.left, kAxisHorizontal).value, LayoutToPixels(rect.top, kAxisVertical).value,
            LayoutToPixels(rect.right, kAxisHorizontal).value, LayoutToPixels(rect.bottom, kAxisVertical).value};
}
