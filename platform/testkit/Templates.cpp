// Templates for tests.
#include "platform/testkit/Templates.h"

#include "platform/win/Constants.h"

namespace testkit {

// Fills in dialog templates directly in memory: TemplateItem makes one control, and DialogTemplate
// gathers such controls into a dialog.
cTemplateItem TemplateItem(const char* className, uint16_t id, int16_t x, int16_t y, int16_t cx, int16_t cy,
                           const char* text, uint32_t style)
{
    cTemplateItem item;
    item.className = className;
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    // The caller's bits are added to these two, so no style argument can make an item hidden or
    // top-level.
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.text = text;
    return item;
}

cDialogTemplate DialogTemplate(std::vector<cTemplateItem> items, int16_t cx, int16_t cy, const char* caption)
{
    cDialogTemplate dialog;
    dialog.number = 500;
    dialog.caption = caption;
    dialog.fontName = "Helv";
    dialog.fontSize = 8;
    dialog.cx = cx;
    dialog.cy = cy;
    // The list was taken by value, so moving it leaves the caller's own vector untouched.
    dialog.items = std::move(items);
    return dialog;
}

}  // namespace testkit
