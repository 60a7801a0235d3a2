// Text, keys and the framework's look over Qt.
#include "platform/ksscl/QtSupport.h"

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Font.h"
#include "platform/ksutil/Text.h"
#include "platform/win/Constants.h"
#include "platform/win/Metrics.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qt {

// Converts byte by byte; null gives an empty string. The cast to uint8_t matters where char is
// signed: bytes from 0x80 up would otherwise turn negative.
QString ToQString(const char* text)
{
    QString out;
    for (const char* p = text ? text : ""; *p; ++p)
        out.append(QChar(char16_t(UtilAnsiToUnicode(uint8_t(*p)))));
    return out;
}

QString ToQString(const cString& text)
{
    return ToQString(text.Text());
}

// Gives one byte for each UTF-16 unit, so a character that Qt keeps as two units becomes two
// bytes. What the code page lacks turns into '?', which loses the text; IsEncodable tells
// beforehand.
cString FromQString(const QString& text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (QChar c : text) {
        uint8_t byte = '?';
        // Set again after a failure, so the result does not depend on what the failed call left in
        // byte.
        if (!UtilUnicodeToAnsi(c.unicode(), byte))
            byte = '?';
        bytes.push_back(char(byte));
    }
    return cString(bytes);
}

// The empty text is encodable. One unit that does not convert is enough for false.
bool IsEncodable(const QString& text)
{
    uint8_t byte = 0;
    for (QChar c : text)
        if (!UtilUnicodeToAnsi(c.unicode(), byte))
            return false;
    return true;
}

namespace {

// Keys with one virtual key each; where several Qt keys share a virtual
// key, the first is the one a press of that virtual key sends.
struct cKeyPair {
    int qtKey;
    uint16_t virtualKey;
};
constexpr cKeyPair kKeyPairs[] = {
    {Qt::Key_Backspace, VK_BACK},       {Qt::Key_Tab, VK_TAB},           {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},          {Qt::Key_Return, VK_RETURN},     {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},          {Qt::Key_Control, VK_CONTROL},   {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},          {Qt::Key_CapsLock, VK_CAPITAL},  {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},          {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},              {Qt::Key_Home, VK_HOME},         {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},                {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},       {Qt::Key_Insert, VK_INSERT},     {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},            {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Equal, VK_OEM_PLUS},       {Qt::Key_Semicolon, VK_OEM_1},   {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_QuoteLeft, VK_OEM_3},      {Qt::Key_AsciiTilde, VK_OEM_3},  {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},      {Qt::Key_Backslash, VK_OEM_5},   {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},   {Qt::Key_BraceRight, VK_OEM_6},  {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},       {Qt::Key_NumLock, VK_NUMLOCK},   {Qt::Key_ScrollLock, VK_SCROLL},
};

// Keys whose virtual key depends on whether they are on the keypad.
struct cKeypadKey {
    int qtKey;
    uint16_t mainKey;
    uint16_t keypadKey;
};
// Plus on the main keys is VK_OEM_PLUS, on the keypad VK_ADD. QtKeyOf reads the same rows
// backwards and answers which of the two it was.
constexpr cKeypadKey kKeypadKeys[] = {
    {Qt::Key_Plus, VK_OEM_PLUS, VK_ADD},
    {Qt::Key_Minus, VK_OEM_MINUS, VK_SUBTRACT},
    {Qt::Key_Slash, VK_OEM_2, VK_DIVIDE},
    {Qt::Key_Period, VK_OEM_PERIOD, VK_DECIMAL},
};

}  // namespace

// Ranges are worked out by arithmetic, single keys are looked up in the two tables. 0 means that
// the key has no virtual key here.
uint16_t VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return uint16_t('A' + (key - Qt::Key_A));
    // The 5 of the main row gives '5', the 5 of the keypad VK_NUMPAD0 + 5. The main digits and the
    // letters have their ASCII codes as virtual keys.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? uint16_t(VK_NUMPAD0 + (key - Qt::Key_0)) : uint16_t('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return uint16_t(VK_F1 + (key - Qt::Key_F1));
    for (const cKeypadKey& pair : kKeypadKeys)
        if (pair.qtKey == key)
            return keypad ? pair.keypadKey : pair.mainKey;
    for (const cKeyPair& pair : kKeyPairs)
        if (pair.qtKey == key)
            return pair.virtualKey;
    return 0;
}

// The reverse of VirtualKeyOf; the second value tells whether the key is on the keypad. Where
// several Qt keys share a virtual key, only one comes back: VK_RETURN gives Key_Return, not
// Key_Enter.
cQtKey QtKeyOf(uint16_t virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return {Qt::Key_A + (virtualKey - 'A'), false};
    if (virtualKey >= '0' && virtualKey <= '9')
        return {Qt::Key_0 + (virtualKey - '0'), false};
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
        return {Qt::Key_0 + (virtualKey - VK_NUMPAD0), true};
    if (virtualKey >= VK_F1 && virtualKey <= VK_F1 + 23)
        return {Qt::Key_F1 + (virtualKey - VK_F1), false};
    // Searched before the pairs, which decides for VK_OEM_PLUS: it is in both tables and gives
    // Key_Plus, not Key_Equal.
    for (const cKeypadKey& pair : kKeypadKeys) {
        if (pair.mainKey == virtualKey)
            return {pair.qtKey, false};
        if (pair.keypadKey == virtualKey)
            return {pair.qtKey, true};
    }
    for (const cKeyPair& pair : kKeyPairs)
        if (pair.virtualKey == virtualKey)
            return {pair.qtKey, false};
    // Key 0 tells the caller that nothing matches.
    return {0, false};
}

Qt::KeyboardModifiers QtModifiersOf(uint16_t flags)
{
    return Qt::KeyboardModifiers((flags & kKeyAlt ? Qt::AltModifier : Qt::NoModifier) |
                                 (flags & kKeyControl ? Qt::ControlModifier : Qt::NoModifier) |
                                 (flags & kKeyShift ? Qt::ShiftModifier : Qt::NoModifier));
}

// The reverse of QtModifiersOf. Other modifiers, such as the keypad's, are dropped.
uint16_t ModifierFlagsOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers m = event.modifiers();
    return uint16_t((m & Qt::AltModifier ? kKeyAlt : 0) | (m & Qt::ControlModifier ? kKeyControl : 0) |
                    (m & Qt::ShiftModifier ? kKeyShift : 0));
}

QColor ToQColor(const cColor& color)
{
    // Asked first, because the resolved value has only red, green and blue and could not show
    // transparency.
    if (color.IsTransparent())
        return QColor(Qt::transparent);
    const uint32_t rgb = color.Resolve();
    // Red is in the lowest byte: 0x000080FF is red 255, green 128, blue 0.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// The same byte order as in ToQColor; the colour's alpha is lost.
uint32_t ColorRefOf(const QColor& color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

QFont ToQFont(const cFont& font)
{
    QFont f(ToQString(font.GetFace()));
    // Qt refuses a pixel size of 0 or less, so the height is kept at 1 or more.
    f.setPixelSize(std::max<int>(1, font.GetPixelHeight()));
    f.setBold(font.GetStyle() & kFontBold);
    f.setItalic(font.GetStyle() & kFontItalic);
    f.setUnderline(font.GetStyle() & kFontUnderline);
    f.setStrikeOut(font.GetStyle() & kFontStrikeOut);
    // Without hinting the glyphs keep their designed shapes instead of being fitted to the pixel
    // grid.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Picks Qt's mode for a raster operation; an operation not listed is a plain copy.
QPainter::CompositionMode BlitModeOf(uint32_t rop, bool pixels)
{
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    switch (rop) {
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
    case MERGEPAINT: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; break;
    default: break;
    }
    // Qt's raster operations need a paint device that can combine pixels bit by bit. Where pixels
    // is false, each operation but the plain copy becomes normal drawing over the background, so
    // NOTSRCCOPY does not invert there.
    return pixels || mode == QPainter::CompositionMode_Source ? mode : QPainter::CompositionMode_SourceOver;
}

QFont ToQFont(const cLogFont& log)
{
    // The face name may fill its whole array without a closing zero, so its length is limited to
    // the array's.
    QFont f(ToQString(std::string(log.faceName, strnlen(log.faceName, cLogFont::kFaceSize)).c_str()));
    int pixels = std::abs(int(log.height));
    // A positive height means the whole line, a negative one the characters alone, which is Qt's
    // pixel size. The line is measured at 100 pixels and scaled: for height 20 and a measured 115,
    // 2000 / 115 = 17.39 gives 17 pixels. A height of -16 is 16 pixels directly.
    if (log.height > 0) {
        f.setPixelSize(100);
        pixels = int(std::lround(log.height * 100.0 / std::max(1, QFontMetrics(f).height())));
    }
    f.setPixelSize(std::max(1, pixels));
    // Weight 0 means "not given" and becomes 400, the normal weight; others are held between 100
    // and 900.
    f.setWeight(QFont::Weight(std::clamp(int(log.weight == 0 ? 400 : log.weight), 100, 900)));
    f.setItalic(log.italic);
    f.setUnderline(log.underline);
    f.setStrikeOut(log.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

cLogFont FromQFont(const QFont& font)
{
    cLogFont log;
    // A font that was sized in points answers -1 as its pixel size, so the size is worked out from
    // the points: 9 points at 96 pixels per inch are 12 pixels.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                            : int(std::lround(font.pointSizeF() * kLogicalPixelsPerInch / 72.0));
    // Negative, so that ToQFont takes it as the character height and gets the same pixel size back
    // without measuring.
    log.height = int16_t(-pixels);
    log.weight = int16_t(font.weight());
    log.italic = font.italic() ? 1 : 0;
    log.underline = font.underline() ? 1 : 0;
    log.strikeOut = font.strikeOut() ? 1 : 0;
    log.SetFaceName(FromQString(font.family()).Text());
    return log;
}

namespace {

const char* const kFontDirectory = "/usr/share/fonts/truetype/liberation/";
const char* const kFontFiles[] = {
    "LiberationSans-Regular.ttf",  "LiberationSans-Bold.ttf",  "LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic.ttf", "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
    "LiberationSerif-Italic.ttf", "LiberationSerif-BoldItalic.ttf", "LiberationMono-Regular.ttf",
    "LiberationMono-Bold.ttf"};
// Faces the old system's templates and layouts name, and the shipped font
// that shows each.
const char* const kFaceSubstitutes[][2] = {
    {"Helv", "Liberation Sans"},       {"Helvetica", "Liberation Sans"}, {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},      {"System", "Liberation Sans"},    {"Tms Rmn", "Liberation Serif"},
    {"Times New Roman", "Liberation Serif"}, {"MS Serif", "Liberation Serif"}, {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"}};
const char* const kDialogFamily = "Liberation Sans";
const int kDialogPoints = 8;

// Shared by LoadFonts, which fills it, and DialogFont, which reads it; empty until the fonts are
// loaded. As a local static it is made at its first use.
QString& loadedFamily()
{
    static QString family;
    return family;
}

void LoadFonts()
{
    for (const char* file : kFontFiles) {
        const int id = QFontDatabase::addApplicationFont(QString(kFontDirectory) + file);
        // A file that cannot be loaded answers -1 and is passed over. The first that loads with a
        // family names the dialog font, so the order of kFontFiles matters.
        if (id >= 0 && loadedFamily().isEmpty() && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            loadedFamily() = QFontDatabase::applicationFontFamilies(id).first();
    }
    // With none of the files loaded the family is still named, and Qt finds the closest font it
    // has.
    if (loadedFamily().isEmpty())
        loadedFamily() = kDialogFamily;
    // Qt turns to a substitute only when the named face itself is not there.
    for (const auto& pair : kFaceSubstitutes)
        QFont::insertSubstitution(pair[0], pair[1]);
}

// The order counts: the palette and scroll bar widths are read from the style just set, and
// DialogFont needs the family that LoadFonts finds.
void PutLookInPlace()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    LoadFonts();
    QApplication::setFont(DialogFont(kDialogPoints));
    // Otherwise closing the last window would end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    SetSystemMetric(SM_CXVSCROLL, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    SetSystemMetric(SM_CYHSCROLL, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

}  // namespace

// Makes the application if there is none and puts the look in place once for each application,
// also for one made elsewhere. True only when this call made it.
bool EnsureGuiApplication()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does; hence
    // the statics.
    static int argc = 1;
    static char name[] = "kestrel";
    static char* argv[] = {name, nullptr};
    // Becomes null by itself when the application is deleted, so a later one gets its look too,
    // even at the same address.
    static QPointer<QCoreApplication> dressed;
    bool made = false;
    if (!QCoreApplication::instance()) {
        new QApplication(argc, argv);
        made = true;
    }
    if (dressed != QCoreApplication::instance()) {
        PutLookInPlace();
        dressed = QCoreApplication::instance();
    }
    return made;
}

int PointsToPixels(int points)
{
    // Adding 36, half of 72, rounds to the nearest pixel for sizes that are not negative: 8 points
    // are (8 * 96 + 36) / 72 = 11 pixels.
    return (points * kLogicalPixelsPerInch + 36) / 72;
}

// A size of 0 or less takes the dialog's 8 points. Before the fonts are loaded the fixed family
// name stands in.
QFont DialogFont(int points)
{
    QFont font(loadedFamily().isEmpty() ? QString(kDialogFamily) : loadedFamily());
    font.setPixelSize(PointsToPixels(points > 0 ? points : kDialogPoints));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace qt
