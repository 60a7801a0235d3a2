// What every column owner does the same way: the heading label of a field
// just placed.
#include "reports/ReportColumnOwner.h"

#include "layout/GraphicList.h"
#include "platform/kssclutl/String.h"

void cReportColumnOwner::AddHeadingLabel(cDisplayField& field, const cString& heading)
{
    if (heading.IsEmpty())
        return;
    SetLabelsWithNewFields(true);
    GetLayout().CreateFieldLabel(field, heading);
}
