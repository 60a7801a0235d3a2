// The ruler and grid settings that every designer shares: whether the grid
// is shown and points snap to it, how many divisions a unit (inch or
// centimetre) has, whether rulers are shown and text snaps to its font
// height. They come from the user's preferences, which are outside input:
// a division count out of range is brought back into it when loaded, so
// no ruler, grid or snap ever divides by zero. Also the rules the rulers and
// the tracker draw from these settings: the length of a ruler's tick, and
// how far the mouse goes before a press becomes a move.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>

class cGraphicList;
class cPreferences;

struct cDesignGridSettings {
    uint16_t snapToGrid = 1;
    uint16_t showGrid = 1;
    uint16_t showRulers = 1;
    uint16_t snapToFontHeight = 1;
    uint16_t divisionsPerUnit = 8;
    uint16_t centimetres = 0;

    bool operator==(const cDesignGridSettings&) const = default;

    uint16_t MostDivisions() const;
    // The screen pixels of one unit on both axes (a centimetre truncated).
    cPoint PixelsPerUnit() const;
    // The settings of the preferences, the divisions brought into range.
    void Load(const cPreferences& preferences);
    // The five that the user sets go back to the preferences (not the unit).
    void Store(cPreferences& preferences) const;
    // A layout keeps its own copy of the settings.
    void ApplyTo(cGraphicList& list) const;
};

// The settings of the running program.
cDesignGridSettings& DesignGridSettings();

// A division count of 0 or above the unit's most becomes half the most.
uint16_t ValidDivisions(int32_t divisions, bool centimetres);

// Where the tick of division `index` starts across a ruler 18 pixels thick
// (17 for none, 0 for a whole unit); inches halve in powers of two when the
// count allows, other counts have one minor tick length.
int32_t RulerTickStart(int32_t index, uint16_t divisions, bool centimetres);

// How far (per axis) the mouse must leave the press point before a press on
// an object becomes a move while snapping: half a grid step less a pixel.
int32_t MoveThreshold(int32_t pixelsPerUnit, uint16_t divisions);
