// The query room's texts.
#include "query/QueryTexts.h"

#include "core/AppServices.h"
#include "core/MeridianStatusBar.h"
#include "documents/DocumentServices.h"

cString DecimalText(int64_t number)
{
    cString text;
    text.Format("%lld", static_cast<long long>(number));
    return text;
}

void ClearStatus()
{
    if (cMeridianStatusBar* bar = DocumentServices().GetStatusBar())
        bar->SetPane1Text(cString());
}

void ShowStatus(uint16_t message, int16_t group, const cString& first, const cString& second)
{
    cMeridianStatusBar* bar = DocumentServices().GetStatusBar();
    if (!bar)
        return;
    cString text(group, message, GetAppResourceModule());
    text.SubstituteParam(1, first);
    text.SubstituteParam(2, second);
    bar->SetPane1Text(text);
}
