// The palette. Its roles follow the system colours of the framework's fixed
// look, so the face grey is exactly what dialogs paint.
#include "platform/ksscl/Color.h"

#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

namespace {

// Turns a stored colour value into the COLORREF to draw with. Some palette entries are read from
// the system colours at each call, the rest are fixed, and any index is first wrapped into the
// palette's range.
uint32_t Entry(uint16_t index)
{
    switch (index) {
    case 0: return GetSysColor(COLOR_WINDOW);
    case 1: return GetSysColor(COLOR_BTNSHADOW);
    case 2: return RGB(192, 192, 192);
    case 3: return RGB(128, 128, 128);
    case 4: return GetSysColor(COLOR_BTNFACE);
    case 5: return RGB(128, 0, 0);
    case 6: return RGB(0, 128, 0);
    case 7: return RGB(128, 128, 0);
    case 8: return RGB(0, 0, 0);
    case 9: return RGB(0, 0, 128);
    case 10: return RGB(128, 0, 128);
    case 11: return RGB(0, 128, 128);
    case 12: return GetSysColor(COLOR_BTNFACE);
    case 13: return RGB(255, 0, 0);
    case 14: return RGB(0, 255, 0);
    case 15: return RGB(255, 255, 0);
    case 16: return RGB(0, 0, 255);
    case 17: return RGB(255, 0, 255);
    case 18: return RGB(0, 255, 255);
    default: return RGB(0, 0, 128);  // 19
    }
}

}  // namespace

uint32_t cColor::PaletteEntry(uint16_t index)
{
    // With 20 entries, index 25 gives entry 5; Entry's default case thus only meets 19.
    return Entry(uint16_t(index % kPaletteSize));
}

uint32_t cColor::Resolve() const
{
    // Transparent is a marker, not a colour, so it is sorted out before its bits are read as an
    // index or as red, green and blue.
    if (IsTransparent())
        return 0;
    if (IsPaletteEntry())
        return PaletteEntry(uint16_t(value_ & 0xFFFF));
    return value_ & 0x00FFFFFF;
}
