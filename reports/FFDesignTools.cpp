// The free-form report designer's field tools.
#include "reports/FFDesignTools.h"

#include "core/ErrorReporter.h"
#include "layout/DisplayField.h"
#include "platform/kssclutl/Exception.h"
#include "reports/DerivedColumnDlg.h"
#include "reports/FFFieldDlg.h"
#include "reports/FFLayoutColumns.h"
#include "reports/FFRepDesignDoc.h"
#include "reports/ReportField.h"
#include "reports/SummaryFieldDlg.h"

namespace {

// The dialog runs on the field with the designer's column owner; a
// reported failure counts as a cancel.
template <class Run>
uint16_t OnField(cFFRepDesignDoc& designer, cGraphicObject& object, Run run)
{
    // An object that is no display field, or a designer without a column owner, ends the step with
    // 0 before a dialog opens. The owner lives only until this function returns, so a run must not
    // keep a reference to it.
    auto* field = dynamic_cast<cDisplayField*>(&object);
    const std::unique_ptr<cFFLayoutColumns> owner = designer.GetColumnOwner();
    if (!field || !owner)
        return 0;
    try {
        return run(designer.GetWindow(), *owner, *field);
    } catch (const cException& e) {
        ReportException(e);
        return 0;
    }
}

}  // namespace

// The designer is taken by pointer but kept as a reference, so it must not be null and must
// outlive the tool.
cFFFieldTool::cFFFieldTool(cFFRepDesignDoc* designer) : cDisplayFieldTool(designer), designer_(*designer) {}

uint16_t cFFFieldTool::CompleteObject(cGraphicObject& object, uint16_t)
{
    return OnField(designer_, object, [](cWindow* window, cFFLayoutColumns& owner, cDisplayField& field) -> uint16_t {
        // The first dialog may end with 202 or 203 and the field unwritten; the second dialog then
        // runs on the same field and owner, and its answer decides. Cancelling that one gives 0,
        // as does 3 from the first.
        switch (RunFFNewFieldDlg(window, owner, field)) {
        case cFFFieldDlg::kMakeDerived: return RunNewDerivedColumnDlg(window, owner, field) ? 1 : 0;
        case cFFFieldDlg::kMakeSummary: return RunFFNewSummaryDlg(window, owner, field) ? 1 : 0;
        case 2: return 1;
        default: return 0;
        }
    });
}

uint16_t cFFDataFieldTool::CompleteObject(cGraphicObject& object, uint16_t)
{
    return OnField(Designer(), object, [](cWindow* window, cFFLayoutColumns& owner, cDisplayField& field) {
        // Cancel answers 3, which is nonzero too, so the result is compared with 2 and not just
        // tested.
        return uint16_t(RunFFFieldDlg(window, owner, field) == 2 ? 1 : 0);
    });
}

uint16_t cFFDerivedFieldTool::CompleteObject(cGraphicObject& object, uint16_t)
{
    return OnField(Designer(), object, [](cWindow* window, cFFLayoutColumns& owner, cDisplayField& field) {
        return uint16_t(RunDerivedColumnDlg(window, owner, field) ? 1 : 0);
    });
}

uint16_t cFFSummaryFieldTool::CompleteObject(cGraphicObject& object, uint16_t)
{
    return OnField(Designer(), object, [](cWindow* window, cFFLayoutColumns& owner, cDisplayField& field) {
        return uint16_t(RunFFSummaryDlg(window, owner, field) ? 1 : 0);
    });
}

std::unique_ptr<cGraphicTool> NewFieldTool(cFFRepDesignDoc& designer, cDisplayField& field)
{
    // The field's report class picks the tool, and the caller owns it. Other classes give null,
    // which the caller must check.
    switch (cReportField(field).Class()) {
    case kReportDatabaseField: return std::make_unique<cFFDataFieldTool>(&designer);
    case kReportDerivedColumn: return std::make_unique<cFFDerivedFieldTool>(&designer);
    case kReportSummaryField: return std::make_unique<cFFSummaryFieldTool>(&designer);
    default: return nullptr;
    }
}
