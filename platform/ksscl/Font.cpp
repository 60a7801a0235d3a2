// Font values; their Qt form is made where they are drawn.
#include "platform/ksscl/Font.h"

#include "platform/ksscl/QtSupport.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>

// Keeps a font as face name, pixel height and style bits, and converts it to a logical font record
// and between points and pixels. The default face comes from Qt's dialog font; the constructor
// that takes a kind borrows that face and then replaces height and style.
cFont::cFont() : face_(qt::FromQString(qt::DialogFont(8).family())), height_(PointsToPixels(10)) {}

cFont::cFont(const char* face, int16_t pixelHeight, uint8_t style) : face_(face), height_(pixelHeight), style_(style)
{
}

cFont cFont::Dialog(uint16_t points)
{
    const QFont font = qt::DialogFont(points);
    return cFont(qt::FromQString(font.family()).Text(), int16_t(font.pixelSize()));
}

cFont::cFont(uint16_t kind, int16_t size, uint8_t style) : cFont()
{
    // With the points-or-pixels kind, 10 is converted from points while 100 is above the limit and
    // is taken as pixels.
    const bool points = kind == kFontKindPointsOrPixels && size <= kFontLargestPointSize;
    height_ = points ? PointsToPixels(size) : size;
    style_ = style;
}

void cLogFont::SetFaceName(const char* face)
{
    // Clearing the array and copying at most 31 characters keeps the last byte zero, so a long
    // name is cut but still terminated. Null gives an empty name.
    std::fill(std::begin(faceName), std::end(faceName), '\0');
    if (face)
        std::strncpy(faceName, face, kFaceSize - 1);
}

void cFont::Set(const char* face, int16_t pixelHeight, uint8_t style)
{
    face_ = face;
    height_ = pixelHeight;
    style_ = style;
}

cLogFont cFont::ToLogFont() const
{
    cLogFont log;
    log.height = int16_t(-height_);
    log.weight = style_ & kFontBold ? 700 : 400;
    log.italic = style_ & kFontItalic ? 1 : 0;
    log.underline = style_ & kFontUnderline ? 1 : 0;
    log.strikeOut = style_ & kFontStrikeOut ? 1 : 0;
    log.SetFaceName(face_.Text());
    return log;
}

int16_t cFont::PointsToPixels(int16_t points)
{
    return int16_t(qt::PointsToPixels(points));
}

int16_t cFont::PixelsToPoints(int16_t pixels)
{
    // Half the divisor is added to round to the nearest point: 13 pixels give (936 + 48) / 96 =
    // 10, where plain division would give 9.
    return int16_t((pixels * 72 + kLogicalPixelsPerInch / 2) / kLogicalPixelsPerInch);
}

std::vector<cString> cFont::GetFaceNames()
{
    std::vector<cString> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(qt::FromQString(family));
    return names;
}

bool cFont::operator==(const cFont& other) const
{
    return face_.Compare(other.face_, kCompareIgnoreCase) == 0 && height_ == other.height_ && style_ == other.style_;
}
