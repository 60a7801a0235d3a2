// The system colours come from the application's palette, which the
// framework fixes at start-up, so they are the same on every machine.
// Without a GUI application the classic defaults answer.
#include "platform/win/SysColor.h"

#include "platform/win/Constants.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Packs the colour with blue highest: red 0x12, green 0x34 and blue 0x56 give 0x563412. Bits 24-31
// stay zero, and the colour's alpha is dropped.
uint32_t ColorRef(const QColor& c)
{
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

// Serves two cases of GetSysColor: no GUI application, and a number with no palette role there.
// Black answers for the text colours and for unknown numbers alike.
uint32_t Classic(uint16_t index)
{
    switch (index) {
    case COLOR_WINDOW: case COLOR_BTNHIGHLIGHT: case COLOR_HIGHLIGHTTEXT: case COLOR_CAPTIONTEXT: case COLOR_MENU:
        return 0xFFFFFF;
    case COLOR_BTNFACE: case COLOR_SCROLLBAR: case COLOR_ACTIVEBORDER: case COLOR_INACTIVEBORDER:
        return 0xC0C0C0;
    case COLOR_BTNSHADOW: case COLOR_GRAYTEXT: case COLOR_APPWORKSPACE:
        return 0x808080;
    case COLOR_HIGHLIGHT: case COLOR_ACTIVECAPTION:
        // Blue sits in bits 16-23, so this is a dark blue, not a dark red.
        return 0x800000;
    default:
        return 0x000000;
    }
}

}  // namespace

uint32_t GetSysColor(uint16_t index)
{
    // The cast gives null both when there is no application object and when it is a plain
    // QCoreApplication, which has no palette.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Classic(index);
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case COLOR_WINDOW: return ColorRef(palette.color(QPalette::Base));
    case COLOR_WINDOWTEXT: return ColorRef(palette.color(QPalette::Text));
    case COLOR_HIGHLIGHT: return ColorRef(palette.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT: return ColorRef(palette.color(QPalette::HighlightedText));
    // Only grey text names a colour group; the other roles are read from the palette's current
    // group.
    case COLOR_GRAYTEXT: return ColorRef(palette.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNFACE: return ColorRef(palette.color(QPalette::Button));
    case COLOR_BTNSHADOW: return ColorRef(palette.color(QPalette::Dark));
    case COLOR_BTNHIGHLIGHT: return ColorRef(palette.color(QPalette::Light));
    case COLOR_BTNTEXT: return ColorRef(palette.color(QPalette::ButtonText));
    case COLOR_MENU: return ColorRef(palette.color(QPalette::Window));
    case COLOR_MENUTEXT: return ColorRef(palette.color(QPalette::WindowText));
    case COLOR_APPWORKSPACE: return ColorRef(palette.color(QPalette::Mid));
    case COLOR_WINDOWFRAME: return ColorRef(palette.color(QPalette::Shadow));
    // Captions, borders and the scroll bar end here, so COLOR_SCROLLBAR is 0xC0C0C0 whatever the
    // palette holds.
    default: return Classic(index);
    }
}
