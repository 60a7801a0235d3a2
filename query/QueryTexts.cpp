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
    ShowStatus(cString());
}

void ShowStatus(const cString& text)
{
    if (cMeridianStatusBar* bar = DocumentServices().GetStatusBar())
        bar->SetPane1Text(text);
}

void ShowStatus(uint16_t message, int16_t group, const cString& first, const cString& second)
{
    cString text(group, message, GetAppResourceModule());
    text.SubstituteParam(1, first);
    text.SubstituteParam(2, second);
    ShowStatus(text);
}
