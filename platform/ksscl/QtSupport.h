// Inside the framework (and its test support): the crossings between the
// framework's types and Qt's. Text crosses as Windows-1252 <-> Unicode,
// rectangles keep their exclusive right and bottom edges, keys become
// virtual-key numbers. Not for the program's code.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/String.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>

class QColor;
class QKeyEvent;
class cColor;
class cFont;
struct cLogFont;

namespace qt {

QString ToQString(const char* text);
QString ToQString(const cString& text);
// Characters that Windows-1252 lacks become '?'.
cString FromQString(const QString& text);
// True when every character of the text has a Windows-1252 byte.
bool IsEncodable(const QString& text);

inline QRect ToQRect(const cRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline cRect FromQRect(const QRect& r) { return cRect::FromSize(r.x(), r.y(), r.width(), r.height()); }

// The virtual key of a Qt key event (0 when it has none) and the modifier
// flags (kKeyAlt, kKeyControl, kKeyShift) held with it.
uint16_t VirtualKeyOf(const QKeyEvent& event);
uint16_t ModifierFlagsOf(const QKeyEvent& event);
// The other way: the Qt key that a press of the virtual key sends (0 for
// none), whether it comes from the keypad, and the Qt modifiers of the
// flags.
struct cQtKey {
    int key;
    bool keypad;
};
cQtKey QtKeyOf(uint16_t virtualKey);
Qt::KeyboardModifiers QtModifiersOf(uint16_t flags);

// The composition of a blit's raster operation (SRCCOPY, SRCAND, SRCPAINT,
// SRCINVERT, MERGEPAINT, NOTSRCCOPY); on a surface without pixels every
// operation but the copy draws over what is there.
QPainter::CompositionMode BlitModeOf(uint32_t rop, bool pixels);

QColor ToQColor(const cColor& color);
uint32_t ColorRefOf(const QColor& color);
QFont ToQFont(const cFont& font);
// A logical font at its height in the record's units taken as pixels (a
// cell height becomes the character height that gives that cell).
QFont ToQFont(const cLogFont& font);
// The record of a Qt font, the height negated pixels.
cLogFont FromQFont(const QFont& font);

// Makes the Qt application when there is none, and puts the framework's
// look in place once per Qt application: the standard style and palette,
// and the dialog font. Answers true when it made the application.
bool EnsureGuiApplication();
// The family of the font that ships with the program, at a size in points
// (96 pixels to the inch).
QFont DialogFont(int points);
int PointsToPixels(int points);

}  // namespace qt
