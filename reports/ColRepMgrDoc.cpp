// The columnar report of a plain-English request.
#include "reports/ColRepMgrDoc.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "records/ParsedRequest.h"
#include "reports/ColumnList.h"
#include "reports/SavedColReport.h"

#include <array>

namespace {

constexpr int16_t kFirstNumber = 10;
constexpr int16_t kNumberStep = 10;
constexpr int16_t kDerivedRequestType = kColumnTypeText;
constexpr double kPictureInches = 2.0;
constexpr int32_t kPartHeight = 50;
constexpr int16_t kColumnTexts = 7004;
constexpr uint16_t kRepeatedColumnFormula = 2008;
constexpr int16_t kReportNames = 6000;
constexpr uint16_t kUnsavedReport = 41;

// The summary kinds of a request's calculations (in their letter order),
// for the whole report and for each group.
constexpr std::array<int, cFieldSpec::kCalculations> kReportKinds = {8, 9, 13, 10, 11, 7, 12};
constexpr std::array<int, cFieldSpec::kCalculations> kGroupKinds = {1, 2, 6, 3, 4, 0, 5};

int16_t SortOrderOf(int16_t direction)
{
    return direction == 1 ? kColumnAscending : direction == -1 ? kColumnDescending : kColumnNotSorted;
}

std::unique_ptr<cColumnSpec> ColumnOf(const cFieldSpec& spec, cColumnList& list, cEngineDatabase& database,
                                      int16_t number)
{
    const bool derived = spec.GetFieldId() < 0;
    auto column = std::make_unique<cColumnSpec>(list, derived ? int16_t(0) : spec.GetFieldId());
    if (derived) {
        column->fieldType = kDerivedRequestType;
        if (spec.GetDisplay())
            column->formula = cPersistentString(*spec.GetDisplay());
    } else {
        column->fieldType = int16_t(database.GetFieldType(spec.GetFieldId()));
    }
    // Without a heading of its own a field column is headed by its name.
    if (spec.GetHeading())
        column->heading = cPersistentString(*spec.GetHeading());
    else if (!derived)
        column->heading = cPersistentString(database.GetFieldNameString(spec.GetFieldId()));
    column->sortOrder = SortOrderOf(spec.GetDirection());
    for (size_t c = 0; c < cFieldSpec::kCalculations; ++c) {
        const auto calculation = cFieldSpec::cCalculation(c);
        column->summaryFlags[size_t(kReportKinds[c])] = spec.HasCalculation(calculation);
        column->summaryFlags[size_t(kGroupKinds[c])] = spec.HasGroupCalculation(calculation);
    }
    column->breakFlags = uint16_t((column->breakFlags & ~(kBreakMB | kBreakYB)) |
                                  (spec.HasGrouping(cFieldSpec::kGroupM) ? kBreakMB : 0) |
                                  (spec.HasGrouping(cFieldSpec::kGroupY) ? kBreakYB : 0));
    column->columnNumber = number;
    column->optionK = spec.GetK();
    if (column->fieldType == kColumnTypePicture) {
        column->widthMode = kWidthFixed;
        column->displayWidth = cLength(kPictureInches, kAxisHorizontal);
    }
    if (const cColumnSpec* first = derived ? nullptr : list.FindColumnById(spec.GetFieldId())) {
        cString formula(kColumnTexts, kRepeatedColumnFormula);
        cString firstNumber;
        firstNumber.FormatInt(first->columnNumber);
        formula.SubstituteParam(1, firstNumber);
        column->formula = cPersistentString(formula);
        column->fieldType = first->fieldType;
        column->fieldId = list.NextDerivedId();
    }
    return column;
}

// Sub-summaries break on a sorted column before them.
void GiveSubSummariesABreak(cColumnList& list)
{
    if (list.Empty())
        return;
    cColumnSpec& first = *list.ColumnAt(0);
    std::fill(first.summaryFlags.begin(), first.summaryFlags.begin() + kGroupSummaryKinds, int16_t(0));
    for (int32_t i = 0; i < list.Count(); ++i) {
        const cColumnSpec& column = *list.ColumnAt(i);
        if (column.PrintsAnyGroupSummary()) {
            first.sortOrder = kColumnAscending;
            return;
        }
        if (column.IsSorted())
            return;
    }
}

}  // namespace

void BuildColumnsFromFieldSpecs(cColumnList& list, const std::vector<std::unique_ptr<cFieldSpec>>& specs,
                                cEngineDatabase& database)
{
    list.DeleteAll();
    int16_t number = kFirstNumber;
    for (const std::unique_ptr<cFieldSpec>& spec : specs) {
        list.Append(ColumnOf(*spec, list, database, number));
        number = int16_t(number + kNumberStep);
    }
    GiveSubSummariesABreak(list);
}

void BuildReportFromRequest(cSavedColReport& definition, const cParsedRequest& request)
{
    cColumnList& list = definition.GetColumnList();
    const std::vector<std::unique_ptr<cFieldSpec>> none;
    const auto specs = request.GetFieldSpecs();
    BuildColumnsFromFieldSpecs(list, specs ? *specs : none, *definition.GetSession().GetDatabase());
    list.reportMode = request.GetRequestKind() == eng::requestkind::kSummary ? kSummaryReport : kRecordReport;
    // The request's parts replace any the definition had, so that a second
    // request does not add a second page header.
    cFFPartList& parts = definition.GetParts();
    parts = cFFPartList();
    parts.Append(std::make_unique<cFFPart>(kPartPageHeader, cPixelRect{{0, 0, kPartWidth, kPartHeight}}));
    parts.Append(std::make_unique<cFFPart>(kPartPageFooter, cPixelRect{{0, kPartHeight, kPartWidth, 2 * kPartHeight}}));
    definition.SetSpec(request.GetRetrieveSpec());
    definition.SetName(cString(kReportNames, kUnsavedReport).Text());
}
