// Dialog templates written by tests: items of a class at a place in dialog
// units, visible children with their text and style bits.
#pragma once

#include "platform/kssclutl/Module.h"

#include <cstdint>
#include <vector>

namespace testkit {

cTemplateItem TemplateItem(const char* className, uint16_t id, int16_t x, int16_t y, int16_t cx, int16_t cy,
                           const char* text = "", uint32_t style = 0);
// A dialog of the items in the 8-point dialog font.
cDialogTemplate DialogTemplate(std::vector<cTemplateItem> items, int16_t cx, int16_t cy, const char* caption = "Test");

}  // namespace testkit
