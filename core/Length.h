// Length units and length values. Forms, labels and reports are measured
// three ways at once, and this module converts between them:
//
//   screen pixels   whose size depends on the display's pixels per inch,
//                   separately for each axis;
//   layout units    the integer coordinates of layout objects, rulers,
//                   grids and printing: 1/32 of a reference pixel at 96 per
//                   inch, so 3072 to the inch on either axis on any display;
//   lengths         what the user sees and types: a double in inches with
//                   its axis (cLength), shown in the current unit, inch or
//                   centimetre.
//
// The module's state is process-wide: the screen resolution (taken from the
// framework by InitLengthUnits and fixed from then on), the reference
// resolution (96 x 96) and the current unit (which follows the preferences'
// Units each time they are applied). Until InitLengthUnits runs, the screen
// counts as 96 x 96 and the unit is the inch.
//
// Axis words: 0 is the horizontal axis, any other value the vertical one.
// A unit word other than kUnitInch or kUnitCentimetre (a Units value edited
// by hand) counts as the inch. Conversions to whole numbers truncate toward
// zero; values beyond the 32-bit range are held at its limits.
#pragma once

#include "core/Constants.h"
#include "platform/ksscl/Geometry.h"

#include <cstdint>

class cString;

// A value in screen pixels or in layout units, with its axis.
struct cPixelCoordinate {
    int32_t value = 0;
    uint16_t axis = kAxisHorizontal;

    bool operator==(const cPixelCoordinate&) const = default;
};

struct cLayoutCoordinate {
    int32_t value = 0;
    uint16_t axis = kAxisHorizontal;

    bool operator==(const cLayoutCoordinate&) const = default;
};

// The framework's points and rectangles, typed by what they count. x, left
// and right lie on the horizontal axis; y, top and bottom on the vertical
// one.
struct cPixelPoint : cPoint {
    bool operator==(const cPixelPoint&) const = default;
};

struct cLayoutPoint : cPoint {
    bool operator==(const cLayoutPoint&) const = default;
};

struct cPixelRect : cRect {
    bool operator==(const cPixelRect&) const = default;
};

struct cLayoutRect : cRect {
    bool operator==(const cLayoutRect&) const = default;
};

// A distance the user sees or types: inches and the axis it lies on.
class cLength {
public:
    explicit cLength(double inches = 0.0, uint16_t axis = kAxisHorizontal) : inches(inches), axis(axis) {}
    // That many pixels at the screen resolution of the coordinate's axis.
    explicit cLength(cPixelCoordinate pixels);

    cPixelCoordinate ToPixels() const;
    double InCurrentUnit() const;
    double InUnit(uint16_t unit) const;
    void SetFromCurrentUnit(double value);
    void SetFromUnit(uint16_t unit, double value);

    // The number in the unit, as the framework writes reals with `minDecimals`
    // and `maxDecimals` (every caller passes 2 and 5), directly followed by
    // the unit's name when asked.
    void Format(cString& text, bool appendUnitName, int16_t minDecimals, int16_t maxDecimals) const;
    void FormatIn(uint16_t unit, cString& text, bool appendUnitName, int16_t minDecimals,
                  int16_t maxDecimals) const;
    // Takes the text as a number in the unit. False when it is no number; the
    // length is then 0.0 inches, and in every case it keeps its axis.
    bool Parse(const cString& text);
    bool ParseIn(uint16_t unit, const cString& text);

    bool operator==(const cLength&) const = default;

    double inches;
    uint16_t axis;
};

// Set-up: the unit names, the screen resolution from the framework, the
// reference resolution and the current unit. Called once at start-up with
// the preferences' Units.
void InitLengthUnits(uint16_t unit);
// Called whenever changed preferences are applied.
void SetCurrentUnit(uint16_t unit);
uint16_t GetCurrentUnit();
// The display's pixels per inch, per axis. InitLengthUnits takes the
// framework's; a test may set another display. Values below 1 are refused.
void SetScreenResolution(int32_t horizontal, int32_t vertical);
int32_t GetScreenResolution(uint16_t axis);

// Converts inches into the unit: 1.0 for the inch, 2.54 for the centimetre.
double GetUnitFactor(uint16_t unit);

// A double to a 32-bit integer, dropping the fraction; not a number gives 0.
int32_t TruncateToLong(double value);

cLayoutCoordinate PixelsToLayout(int32_t pixels, uint16_t axis);
cPixelCoordinate LayoutToPixels(int32_t layoutUnits, uint16_t axis);
cPixelCoordinate LengthToPixels(double inches, uint16_t axis);
cLength PixelCountToLength(int32_t pixels, uint16_t axis);
cLength PixelsToLength(cPixelCoordinate pixels);

double LengthInUnit(const cLength& length, uint16_t unit);
double LengthInCurrentUnit(const cLength& length);
cLength LengthFromUnit(double value, uint16_t unit, uint16_t axis);
cLength LengthFromCurrentUnit(double value, uint16_t axis);

void FormatLength(const cLength& length, uint16_t unit, cString& text, bool appendUnitName, int16_t minDecimals,
                  int16_t maxDecimals);
void FormatLengthInCurrentUnit(const cLength& length, cString& text, bool appendUnitName, int16_t minDecimals,
                               int16_t maxDecimals);
// False when the text is no number; the result is then 0.0 inches on the
// axis asked for.
bool ParseLength(const cString& text, uint16_t unit, uint16_t axis, cLength& result);
bool ParseLengthInCurrentUnit(const cString& text, uint16_t axis, cLength& result);

// Plain numbers already in a unit (the length spin edit keeps its value in
// the current unit).
void FormatNumberWithUnit(double value, cString& text, uint16_t unit, bool appendUnitName, int16_t minDecimals,
                          int16_t maxDecimals);
void FormatNumberInCurrentUnit(double value, cString& text, bool appendUnitName, int16_t minDecimals,
                               int16_t maxDecimals);
// The framework's reading of the text as a real, without testing it.
double ParseNumber(const cString& text);

// Whole positions, coordinate by coordinate on each one's axis.
cLayoutCoordinate PixelToLayoutCoordinate(cPixelCoordinate pixels);
cPixelCoordinate LayoutToPixelCoordinate(cLayoutCoordinate layout);
cLayoutPoint PixelPointToLayout(const cPixelPoint& point);
cPixelPoint LayoutPointToPixels(const cLayoutPoint& point);
cLayoutRect PixelRectToLayout(const cPixelRect& rect);
cPixelRect LayoutRectToPixels(const cLayoutRect& rect);
