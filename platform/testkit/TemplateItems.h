// Dialog templates written in a test: one item of a window class or a
// registered class, visible, at a place in dialog units.
#pragma once

#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

#include <cstdint>

namespace testkit {

inline cTemplateItem TemplateItem(const char* className, uint16_t id, int16_t x, int16_t y, int16_t cx, int16_t cy,
                                  uint32_t style = 0, const char* text = "")
{
    cTemplateItem item;
    item.className = className;
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.text = text;
    return item;
}

}  // namespace testkit
