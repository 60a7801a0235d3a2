// Reports of controls.
#include "platform/ksscl/Control.h"

#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Module.h"

#include <QFontInfo>
#include <QWidget>

// Controls keep a command that starts as their item id and send it to the next handler, if there
// is one. Change reports go to the director instead, and only with option bit 0 set. Fonts are set
// on and read from the Qt widget, which must exist by then.
cControl::cControl(cView* enclosure, const cTemplateItem& item) : cView(enclosure, item), command_(item.id) {}

cControl::cControl(cView* enclosure, const cRect& frame, uint16_t id) : cView(enclosure, frame), command_(id)
{
    SetId(id);
}

void cControl::SetFont(const cFont& font)
{
    GetWidget()->setFont(qt::ToQFont(font));
}

cFont cControl::GetFont() const
{
    const QFont font = GetWidget()->font();
    // QFontInfo describes the font really shown. Its pixel size is valid even for a font set in
    // points, where QFont::pixelSize() is -1.
    const QFontInfo shown(font);
    uint8_t style = 0;
    style |= shown.bold() ? kFontBold : 0;
    style |= shown.italic() ? kFontItalic : 0;
    style |= font.underline() ? kFontUnderline : 0;
    style |= font.strikeOut() ? kFontStrikeOut : 0;
    return cFont(qt::FromQString(font.family()).Text(), int16_t(shown.pixelSize()), style);
}

int32_t cControl::LineHeight() const
{
    return GetWidget()->fontMetrics().height();
}

void cControl::ReportCommand()
{
    if (cHandler* next = GetNextHandler())
        next->DoCommand(command_, this, 0);
}

void cControl::ReportChange()
{
    if (options_ & 1)
        if (cDirector* director = GetDirector())
            director->OnControlChanged(this);
}
