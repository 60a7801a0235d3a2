// The arithmetic of the small sheet pictures in the label dialogs, apart
// from their panes: placing a page of a given size in a box (its longer
// side as long as the box's shorter one, centred), and numbering the labels
// of a sheet in print order, with the start label found by its number and
// kept when the order switches.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <optional>

// Where the page lies in the box; page units per pixel along each axis.
struct cSheetPlacement {
    cRect sheet;
    float xScale = 0;
    float yScale = 0;
};
cSheetPlacement PlaceSheet(const cRect& box, int32_t pageWidth, int32_t pageHeight);

// A label of a sheet by its row and column, both from 1.
struct cSheetLabel {
    uint16_t row = 0;
    uint16_t column = 0;
    bool operator==(const cSheetLabel&) const = default;
};

class cSheetOrder {
public:
    cSheetOrder(uint16_t across, uint16_t down) : across_(across), down_(down) {}

    // The label's number in the order (across first: kLabelFillAcross; down
    // first: kLabelFillDown), from 1.
    uint32_t NumberOf(cSheetLabel label, uint16_t order) const;
    // The label of the number; none beyond the sheet.
    std::optional<cSheetLabel> LabelOf(uint32_t number, uint16_t order) const;
    // The start label's number once the order has switched: the same label,
    // numbered the other way. A start beyond the sheet stays as it is.
    uint32_t StartAfterSwitch(uint32_t start, uint16_t order) const;

private:
    uint16_t across_;
    uint16_t down_;
};
