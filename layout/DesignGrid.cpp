// The designers' ruler and grid settings.
#include "layout/DesignGrid.h"

#include "core/Preferences.h"
#include "layout/Constants.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Port.h"

namespace {

// Keeps the one settings object that the designers share, copies it from and to the preferences
// and into layouts, and computes ruler ticks and the move threshold. Load must run a count through
// ValidDivisions before it is stored, because grid code divides by it. The unit decides the range
// of the count, so the two belong together.
constexpr int32_t kRulerNoTick = 17;
constexpr int32_t kRulerMinorTick = 11;

}  // namespace

cDesignGridSettings& DesignGridSettings()
{
    static cDesignGridSettings settings;
    return settings;
}

uint16_t ValidDivisions(int32_t divisions, bool centimetres)
{
    // The signed parameter lets a negative count be caught before it is narrowed; -3 as uint16_t
    // would be 65533.
    const uint16_t most = centimetres ? kMostDivisionsPerCentimetre : kMostDivisionsPerInch;
    return divisions < 1 || divisions > most ? uint16_t(most / 2) : uint16_t(divisions);
}

uint16_t cDesignGridSettings::MostDivisions() const
{
    return centimetres ? kMostDivisionsPerCentimetre : kMostDivisionsPerInch;
}

cPoint cDesignGridSettings::PixelsPerUnit() const
{
    const int32_t inch = cPort::PixelsPerInch();
    // At 96 pixels an inch a centimetre becomes 37 pixels, the fraction dropped.
    const int32_t unit = centimetres ? int32_t(inch / kCentimetresPerInch) : inch;
    return {unit, unit};
}

void cDesignGridSettings::Load(const cPreferences& preferences)
{
    centimetres = preferences.Units != 0 ? 1 : 0;
    // Uses the unit set on the line before, so the order matters.
    divisionsPerUnit = ValidDivisions(preferences.DivisionsPerUnit, centimetres != 0);
    showGrid = preferences.ShowGrid != 0 ? 1 : 0;
    showRulers = preferences.ShowRulers != 0 ? 1 : 0;
    snapToFontHeight = preferences.SnapToFontHeight != 0 ? 1 : 0;
    snapToGrid = preferences.SnapToGrid != 0 ? 1 : 0;
}

void cDesignGridSettings::Store(cPreferences& preferences) const
{
    preferences.DivisionsPerUnit = int16_t(divisionsPerUnit);
    preferences.ShowGrid = int16_t(showGrid);
    preferences.ShowRulers = int16_t(showRulers);
    preferences.SnapToFontHeight = int16_t(snapToFontHeight);
    preferences.SnapToGrid = int16_t(snapToGrid);
}

void cDesignGridSettings::ApplyTo(cGraphicList& list) const
{
    list.SetUnits(centimetres);
    list.SetDivisionsPerUnit(divisionsPerUnit);
    list.SetShowGrid(showGrid);
    list.SetSnapToGrid(snapToGrid);
    list.SetShowRulers(showRulers);
    list.SetSnapToFontHeight(snapToFontHeight);
}

int32_t RulerTickStart(int32_t index, uint16_t divisions, bool centimetres)
{
    // The test for zero must come first, as the remainder would divide by it.
    if (divisions == 0 || index % divisions == 0)
        return 0;
    int shift = -1;
    if (!centimetres) {
        switch (divisions) {
        case 2: shift = 3; break;
        case 4: shift = 2; break;
        case 8: shift = 1; break;
        case 16: shift = 0; break;
        default: break;
        }
    }
    if (shift < 0)
        return kRulerMinorTick;
    // The shift turns the index into sixteenths, so one set of bit tests serves all four counts.
    // Index 3 of 8 becomes 6: bit 1 is clear, bit 2 is set, and the tick starts at 11.
    const int32_t bits = index << shift;
    if ((bits & 1) && divisions == 16)
        return 14;
    if ((bits & 2) && divisions >= 8)
        return 11;
    if ((bits & 4) && divisions >= 4)
        return 8;
    if (bits & 8)
        return 5;
    return kRulerNoTick;
}

int32_t MoveThreshold(int32_t pixelsPerUnit, uint16_t divisions)
{
    // A unit of 96 with 4 divisions gives 24 / 2 - 1 = 11; 37 with 10 gives 3 / 2 - 1 = 0, as each
    // division truncates.
    return divisions == 0 ? 0 : pixelsPerUnit / divisions / 2 - 1;
}
