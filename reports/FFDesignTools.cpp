// The free-form report designer's field tools.
#include "reports/FFDesignTools.h"

#include "layout/DisplayField.h"
#include "reports/FFRepDesignDoc.h"

cFFFieldTool::cFFFieldTool(cFFRepDesignDoc* designer) : cDisplayFieldTool(designer), designer_(*designer) {}

uint16_t cFFFieldTool::CompleteObject(cGraphicObject& object, uint16_t existing)
{
    if (!ChooseField(object, existing))
        return 0;
    // A field just chosen takes its column as the dialogs' fields do.
    designer_.CheckFields({&object}, false);
    return 1;
}

uint16_t cFFDataFieldTool::CompleteObject(cGraphicObject& object, uint16_t)
{
    return cFFFieldTool::CompleteObject(object, 1);
}

std::unique_ptr<cGraphicTool> NewFieldTool(cFFRepDesignDoc& designer, const cDisplayField& field)
{
    switch (ReportFieldClass(field)) {
    case kReportDatabaseField: return std::make_unique<cFFDataFieldTool>(&designer);
    case kReportDerivedColumn: return std::make_unique<cFFDerivedFieldTool>(&designer);
    case kReportSummaryField: return std::make_unique<cFFSummaryFieldTool>(&designer);
    default: return nullptr;
    }
}
