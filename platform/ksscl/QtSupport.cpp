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

cString FromQString(const QString& text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (QChar c : text) {
        uint8_t byte = '?';
        if (!UtilUnicodeToAnsi(c.unicode(), byte))
            byte = '?';
        bytes.push_back(char(byte));
    }
    return cString(bytes);
}

bool IsEncodable(const QString& text)
{
    uint8_t byte = 0;
    for (QChar c : text)
        if (!UtilUnicodeToAnsi(c.unicode(), byte))
            return false;
    return true;
}

uint16_t VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return uint16_t('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return event.modifiers() & Qt::KeypadModifier ? uint16_t(VK_NUMPAD0 + (key - Qt::Key_0))
                                                      : uint16_t('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return uint16_t(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return event.modifiers() & Qt::KeypadModifier ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return event.modifiers() & Qt::KeypadModifier ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Slash: return event.modifiers() & Qt::KeypadModifier ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Period: return event.modifiers() & Qt::KeypadModifier ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash: case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return VK_OEM_7;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    default: return 0;
    }
}

uint16_t ModifierFlagsOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers m = event.modifiers();
    return uint16_t((m & Qt::AltModifier ? kKeyAlt : 0) | (m & Qt::ControlModifier ? kKeyControl : 0) |
                    (m & Qt::ShiftModifier ? kKeyShift : 0));
}

QColor ToQColor(const cColor& color)
{
    if (color.IsTransparent())
        return QColor(Qt::transparent);
    const uint32_t rgb = color.Resolve();
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

uint32_t ColorRefOf(const QColor& color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

QFont ToQFont(const cFont& font)
{
    QFont f(ToQString(font.GetFace()));
    f.setPixelSize(std::max<int>(1, font.GetPixelHeight()));
    f.setBold(font.GetStyle() & kFontBold);
    f.setItalic(font.GetStyle() & kFontItalic);
    f.setUnderline(font.GetStyle() & kFontUnderline);
    f.setStrikeOut(font.GetStyle() & kFontStrikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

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
    return pixels || mode == QPainter::CompositionMode_Source ? mode : QPainter::CompositionMode_SourceOver;
}

QFont ToQFont(const cLogFont& log)
{
    QFont f(ToQString(std::string(log.faceName, strnlen(log.faceName, cLogFont::kFaceSize)).c_str()));
    int pixels = std::abs(int(log.height));
    if (log.height > 0) {
        f.setPixelSize(100);
        pixels = int(std::lround(log.height * 100.0 / std::max(1, QFontMetrics(f).height())));
    }
    f.setPixelSize(std::max(1, pixels));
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
    const int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                            : int(std::lround(font.pointSizeF() * kLogicalPixelsPerInch / 72.0));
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

QString& loadedFamily()
{
    static QString family;
    return family;
}

void LoadFonts()
{
    for (const char* file : kFontFiles) {
        const int id = QFontDatabase::addApplicationFont(QString(kFontDirectory) + file);
        if (id >= 0 && loadedFamily().isEmpty() && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            loadedFamily() = QFontDatabase::applicationFontFamilies(id).first();
    }
    if (loadedFamily().isEmpty())
        loadedFamily() = kDialogFamily;
    for (const auto& pair : kFaceSubstitutes)
        QFont::insertSubstitution(pair[0], pair[1]);
}

void PutLookInPlace()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    LoadFonts();
    QApplication::setFont(DialogFont(kDialogPoints));
    QApplication::setQuitOnLastWindowClosed(false);
    SetSystemMetric(SM_CXVSCROLL, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    SetSystemMetric(SM_CYHSCROLL, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

}  // namespace

bool EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "kestrel";
    static char* argv[] = {name, nullptr};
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
    return (points * kLogicalPixelsPerInch + 36) / 72;
}

QFont DialogFont(int points)
{
    QFont font(loadedFamily().isEmpty() ? QString(kDialogFamily) : loadedFamily());
    font.setPixelSize(PointsToPixels(points > 0 ? points : kDialogPoints));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace qt
