// Reports of controls.
#include "platform/ksscl/Control.h"

#include "platform/ksscl/Director.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Module.h"

#include <QWidget>

cControl::cControl(cView* enclosure, const cTemplateItem& item) : cView(enclosure, item), command_(item.id) {}

cControl::cControl(cView* enclosure, const cRect& frame, uint16_t id) : cView(enclosure, frame), command_(id)
{
    SetId(id);
}

void cControl::SetFont(const cFont& font)
{
    GetWidget()->setFont(qt::ToQFont(font));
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
