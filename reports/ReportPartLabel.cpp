// The labels of report parts.
#include "reports/ReportPartLabel.h"

#include "core/AppServices.h"
#include "engine/EngineDatabase.h"
#include "reports/FFPart.h"
#include "reports/ReportConstants.h"

#include <string>

namespace {

// Puts a part's label together from resource texts and the thing the part breaks on.
// UpdatePartLabel also corrects the break mode in the part's record, and does so before it picks
// the mode's text, so label and record agree.
constexpr uint16_t kBreakModeDay = 2;

cString Resource(int16_t group, uint16_t number)
{
    return cString(group, number, GetAppResourceModule());
}

}  // namespace

void UpdatePartLabel(cFFPart& part, cEngineDatabase* database, const std::function<bool(uint16_t)>& columnOnLayout)
{
    cPartRecord& record = part.GetRecord();
    if (!record.IsGroupPart()) {
        part.SetLabel(Resource(kPartLabelGroup, record.kind));
        return;
    }
    cString what;
    bool found = false;
    // A nonzero break column decides alone. When it is not on the layout the part counts as
    // missing, and the break field is not tried.
    if (record.breakColumn != 0) {
        if (columnOnLayout && columnOnLayout(record.breakColumn)) {
            what = cString(("#" + std::to_string(record.breakColumn)).c_str());
            found = true;
        }
    } else if (record.breakSource == kBreakOnField && record.breakField != 0 && database &&
               database->HasFieldAttribute(eng::FieldId(record.breakField))) {
        const bool date = (database->GetFieldType(eng::FieldId(record.breakField)) & eng::fieldtype::kDate) != 0;
        // A date field in mode 1 moves up to 2. A text field in mode 3 drops to 0 in the branch
        // below.
        if (date && record.breakMode < kBreakModeDay)
            record.breakMode = kBreakModeDay;
        else if (!date && record.breakMode >= kBreakModeDay)
            record.breakMode = 0;
        what = database->GetFieldNameString(eng::FieldId(record.breakField));
        found = true;
    }
    cString label = Resource(kPartLabelGroup, uint16_t(kPartLabelBreakModes + record.breakMode));
    label.Append(what.Text());
    // A missing break gets the same suffix for headers and footers.
    const uint16_t suffix = !found ? kPartLabelMissing
                            : record.kind == kPartGroupFooter ? kPartLabelFooter
                                                              : kPartLabelHeader;
    label.Append(Resource(kPartLabelSuffixGroup, suffix).Text());
    part.SetLabel(label);
}
