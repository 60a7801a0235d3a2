// The hooks of owner-drawn list and combo boxes. Each row of such a box
// holds an item object of the program's; the box asks the helper to order,
// measure, draw and name the items, and shows the names it answers as the
// rows' texts (keyboard search and ItemText read those). Neither the box
// nor the helper owns the items, and the box does not own the helper.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cControl;
class cPort;

class cListItemHelper : public cObject {
public:
    KS_CLASS_IDENTITY(cListItemHelper, cObject)

    // Negative, 0 or positive as the first item orders before, with or
    // after the second; either may be none.
    virtual int16_t CompareItems(const cObject* first, const cObject* second) = 0;
    // The size of the item's row in the box: the height is answered and
    // both are set.
    virtual int32_t MeasureItem(cControl& box, cObject* item, int32_t& width, int32_t& height) = 0;
    // Draws the item in the rectangle of the port, highlighted when it is
    // selected. The port draws on a picture of the row that holds the box's
    // background, so raster operations combine with what is there.
    virtual void DrawItem(cPort& port, const cRect& rect, cObject* item, bool selected) = 0;
    // The focus frame of the item that has the box's focus.
    virtual void DrawFocus(cPort& port, const cRect& rect, cObject* item) = 0;
    virtual cString ItemText(const cObject* item) = 0;
};
