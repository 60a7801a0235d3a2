// The columnar report manager and the columnar report of a plain-English
// request.
#include "reports/ColRepMgrDoc.h"

#include "core/ErrorReporter.h"
#include "documents/DocumentServices.h"
#include "documents/TextBox.h"
#include "printing/Constants.h"
#include "printing/PrinterInfo.h"
#include "reports/ColDerived.h"
#include "reports/ColRepDesignDoc.h"
#include "reports/ColRepDoc.h"
#include "reports/ColRepGridPrintDoc.h"
#include "reports/ColRepTask.h"
#include "reports/StoredReportConvert.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "records/ParsedRequest.h"
#include "reports/ColumnList.h"
#include "core/MessageBox.h"
#include "platform/kssclutl/Replaceable.h"
#include "reports/SavedColReport.h"

#include <array>

namespace {

// Fills a columnar report definition from a parsed request or a stored report, and lets the
// manager print it, preview it or save it as a free-form report. The definition is shared with the
// designer, so loading ends by attaching it again and marking the designer modified. Before the
// columns are run, CheckRun takes over the grid's column order, checks the columns against the
// printable width and rebuilds the saved columns that the run uses. Printing through
// GetPrintDocument keeps its document in the manager, while Print and PrintPreview use a local
// one.
constexpr int16_t kFirstNumber = 10;
constexpr int16_t kNumberStep = 10;
// A derived field of a request has no database field to ask for a type, so its column starts as
// text.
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
// The position is the calculation and the value its summary kind: calculation 2 sets kind 13 for
// the report and kind 6 for a group. Both tables must keep the same order; a report kind is the
// group kind plus 7.
constexpr std::array<int, cFieldSpec::kCalculations> kGroupKinds = {1, 2, 6, 3, 4, 0, 5};

int16_t SortOrderOf(int16_t direction)
{
    return direction == 1 ? kColumnAscending : direction == -1 ? kColumnDescending : kColumnNotSorted;
}

// Makes the column of one requested field without adding it to the list. The list must already
// hold the columns before it, because a repeated field is recognised by looking its id up there.
std::unique_ptr<cColumnSpec> ColumnOf(const cFieldSpec& spec, cColumnList& list, cEngineDatabase& database,
                                      int16_t number)
{
    const bool derived = spec.GetFieldId() < 0;
    auto column = std::make_unique<cColumnSpec>(list, derived ? int16_t(0) : spec.GetFieldId());
    if (derived) {
        column->fieldType = kDerivedRequestType;
        // For a derived field the display text is the formula; without one the formula is left
        // unset.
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
    // Replaces just these two break bits by the request's grouping; other bits the column already
    // has are kept.
    column->breakFlags = uint16_t((column->breakFlags & ~(kBreakMB | kBreakYB)) |
                                  (spec.HasGrouping(cFieldSpec::kGroupM) ? kBreakMB : 0) |
                                  (spec.HasGrouping(cFieldSpec::kGroupY) ? kBreakYB : 0));
    column->columnNumber = number;
    column->optionK = spec.GetK();
    if (column->fieldType == kColumnTypePicture) {
        column->widthMode = kWidthFixed;
        column->displayWidth = cLength(kPictureInches, kAxisHorizontal);
    }
    // Column ids must differ, so a field that is already in the list comes back as a derived
    // column. If a field is column 10 and is asked for again as column 30, the second one gets a
    // formula text with 10 filled in, the first one's type and a new derived id. A third use also
    // finds column 10, as the second no longer carries the field's id. The heading set above
    // stays.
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
    // Nothing stands before the first column to break on, so its group summaries are cleared. Its
    // report summaries lie behind them in the array and stay.
    std::fill(first.summaryFlags.begin(), first.summaryFlags.begin() + kGroupSummaryKinds, int16_t(0));
    // Looks for whichever comes first, a sorted column or one with a group summary. With Name,
    // State and a subtotal on Salary, none of them sorted, Name becomes ascending; if State is
    // sorted, the loop ends there and Name is left alone. The summary is tested before the sort
    // because a column's own sort does not count as a break before it.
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

// Replaces the whole list by the requested fields in their order, numbered 10, 20, 30 and so on.
// The specs must not be null. The break is settled last, since it depends on the complete set of
// columns.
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
    // A request without field specs empties the list instead of keeping the earlier columns. The
    // session must have its database open, as it is dereferenced here.
    BuildColumnsFromFieldSpecs(list, specs ? *specs : none, *definition.GetSession().GetDatabase());
    list.reportMode = request.GetRequestKind() == eng::requestkind::kSummary ? kSummaryReport : kRecordReport;
    // The request's parts replace any the definition had, so that a second
    // request does not add a second page header.
    cFFPartList& parts = definition.GetParts();
    parts = cFFPartList();
    // The two bands meet: the header covers 0 to 50 and the footer 50 to 100. The runs below
    // refuse a definition that lacks its page bands.
    parts.Append(std::make_unique<cFFPart>(kPartPageHeader, cPixelRect{{0, 0, kPartWidth, kPartHeight}}));
    parts.Append(std::make_unique<cFFPart>(kPartPageFooter, cPixelRect{{0, kPartHeight, kPartWidth, 2 * kPartHeight}}));
    definition.SetSpec(request.GetRetrieveSpec());
    definition.SetName(cString(kReportNames, kUnsavedReport).Text());
}

// ---- The manager -------------------------------------------------------------------

namespace {

constexpr uint16_t kNoStoredColumns = 2123;
constexpr uint16_t kStoredReportDamaged = 2124;
constexpr uint16_t kCaptionString = 1000;
constexpr uint16_t kUnmeasuredWidths = 2122;
// Three texts for three choices: GetPrintDocument takes 1 as the grid, 2 as the layout and any
// other number as the report itself.
constexpr uint16_t kPrintChoiceTexts[] = {30, 31, 32};
constexpr uint16_t kPrintGrid = 1;
constexpr uint16_t kPrintLayout = 2;

cStoredReportSourceMaker StandardSourceMaker()
{
    return [](cEngineSession& session) -> std::unique_ptr<cStoredReportSource> {
        return std::make_unique<cEngineStoredReportSource>(session);
    };
}

// Initialised at compile time, so it is ready even for code that runs while other globals are
// still being constructed.
constinit cReplaceable<cStoredReportSourceMaker> storedReportSources{StandardSourceMaker};

// Header and footer lines measured in the report's font as it is at the
// time (the stored pitch's, once the columns are read).
class cReportFontLineMeasurer : public cStoredLineMeasurer {
public:
    // The conversion resets the definition, which makes its list anew.
    explicit cReportFontLineMeasurer(const cSavedColReport& definition) : definition_(definition) {}
    cPoint TextExtent(const cString& text) override
    {
        const cTextExtent extent = port_.Measure(definition_.GetColumnList().GetFontRegistry().GetDefaultFont(), text);
        return {extent.width, extent.height};
    }

private:
    const cSavedColReport& definition_;
    cPortTextMeasurer port_;
};

}  // namespace

cStoredReportSourceMaker SetStoredReportSourceMaker(cStoredReportSourceMaker maker)
{
    return storedReportSources.Replace(std::move(maker));
}

cColRepMgrDoc::cColRepMgrDoc(cMeridianDoc* parent, cEngineSession* session) : cFFRepMgrDoc(parent, session) {}

cColRepMgrDoc::~cColRepMgrDoc() = default;

// Loads into a definition of its own and touches the open one only once that has worked, so a
// failed import leaves the current report and its designer as they were. Returns 1 when the report
// was taken over, otherwise 0.
uint16_t cColRepMgrDoc::ImportStoredReport(const char* name)
{
    cSavedColReport* definition = GetColumnarDefinition();
    cEngineSession* session = GetSession();
    if (!definition || !session || !name)
        return 0;
    cColRepDesignDoc* designer = GetColumnarDesigner();
    cWindow* window = designer ? designer->GetWindow() : nullptr;
    auto imported = std::make_unique<cSavedColReport>(*session);
    cStoredConversionResult result;
    if (const std::unique_ptr<cStoredReportSource> source = storedReportSources.Get()(*session)) {
        cReportFontLineMeasurer measurer(*imported);
        result = LoadFromStoredReport(*imported, *source, name, measurer);
    }
    // A load without a problem that yields no columns is refused as well, with its own message.
    if (result.problem != StoredReportProblem::None || imported->GetColumnList().Empty()) {
        const uint16_t message = result.problem != StoredReportProblem::None ? kStoredReportDamaged : kNoStoredColumns;
        cWarningBox(window, message, kColumnTexts, kCaptionString, -1, kBoxOk).Run();
        return 0;
    }
    // The derived columns take their formulas' types, as the designer gives
    // them, so that their figures are measured and shown as they come out.
    try {
        RefreshDerivedColumns(imported->GetColumnList(), *session);
    } catch (const cException& e) {
        // A formula that fails here is reported, but the import goes on.
        ReportException(e);
    }
    // The designer must let go before the column list is exchanged, because its grid points into
    // the old list. AttachDefinition joins them again below.
    if (designer)
        designer->DetachDefinition();
    definition->Assign(*imported);
    // The list changes hands here, so the columns can no longer be reached through the imported
    // definition.
    definition->SetColumnList(imported->TakeColumnList());
    definition->SetName(cString(kReportNames, kUnsavedReport).Text());
    AttachDefinition();
    // Not in the catalog yet: closing asks before the converted report goes.
    MarkDesignerModified();
    return 1;
}

void cColRepMgrDoc::AddPrintChoices(cCollection<cObject>& list)
{
    for (const uint16_t text : kPrintChoiceTexts)
        list.Add(new cString(kColumnTexts, text));
}

cMeridianDoc* cColRepMgrDoc::GetPrintDocument(uint16_t choice)
{
    cSavedColReport* definition = GetColumnarDefinition();
    cEngineSession* session = GetSession();
    cColRepDesignDoc* designer = GetColumnarDesigner();
    // Dropped before any check, so a pointer from an earlier call is no longer good even when this
    // call returns null. Otherwise the caller's pointer lasts until the next call or until
    // ChildDone names that document.
    printRun_.reset();
    if (!definition || !session)
        return nullptr;
    if (choice == kPrintLayout)
        return cFFRepMgrDoc::GetPrintDocument(choice);
    if (choice == kPrintGrid) {
        if (!designer || !designer->GetGrid())
            return nullptr;
        printRun_ = std::make_unique<cColRepGridPrintDoc>(this, *designer->GetGrid());
    } else {
        // Without its page bands the run could not start: the print manager
        // then says that nothing was printed.
        if (!HasPageBands(*definition) || !CheckRun())
            return nullptr;
        printRun_ = std::make_unique<cColRepDoc>(this, *session, *definition);
    }
    return printRun_.get();
}

void cColRepMgrDoc::ChildDone(cObject* object, uint16_t code)
{
    // The print document belongs to printRun_ and is released here; other children are left to the
    // base class.
    if (object && object == printRun_.get())
        printRun_.reset();
    else
        cFFRepMgrDoc::ChildDone(object, code);
}

std::unique_ptr<cSavedFFReport> cColRepMgrDoc::MakeDefinition(cEngineSession& session)
{
    return std::make_unique<cSavedColReport>(session);
}

std::unique_ptr<cFFRepTask> cColRepMgrDoc::MakeTask(cEngineSession& session, cSavedFFReport& report)
{
    return std::make_unique<cColRepTask>(nullptr, session, static_cast<cSavedColReport&>(report));
}

cSavedColReport* cColRepMgrDoc::GetColumnarDefinition() const
{
    // The cast is unchecked and relies on MakeDefinition, which creates a cSavedColReport. A null
    // definition stays null.
    return static_cast<cSavedColReport*>(GetDefinition());
}

cColRepDesignDoc* cColRepMgrDoc::GetColumnarDesigner() const
{
    // Null when the data document is missing or of another type, so callers test it before use.
    return dynamic_cast<cColRepDesignDoc*>(GetDataDocument());
}

cMeridianDoc* cColRepMgrDoc::CreateDataDocument()
{
    return new cColRepDesignDoc(this, GetSession());
}

uint16_t cColRepMgrDoc::CheckRun()
{
    cSavedColReport* definition = GetColumnarDefinition();
    if (!definition)
        return 0;
    cColRepDesignDoc* designer = GetColumnarDesigner();
    // Comes first because the check and the saved columns both work from the list, which must have
    // the order the grid shows.
    if (designer)
        designer->SyncGridOrder();
    if (!CheckColumns(designer ? designer->GetWindow() : nullptr, definition->GetColumnList(), PrintableRect().Width()))
        return 0;
    // Done after the check, so a refused run leaves the earlier saved columns in place.
    BuildSavedColumns(definition->GetColumnList(), definition->GetColumns());
    return 1;
}

uint16_t cColRepMgrDoc::SaveAsFreeForm()
{
    cSavedColReport* definition = GetColumnarDefinition();
    cEngineSession* session = GetSession();
    if (!definition || !session)
        return 0;
    cColRepDesignDoc* designer = GetColumnarDesigner();
    cWindow* window = designer ? designer->GetWindow() : nullptr;
    if (designer)
        designer->SyncGridOrder();
    // Automatic widths never measured are kept as designed only if the user agrees.
    const bool measured = !FindUnmeasuredColumn(definition->GetColumnList());
    // Asked only when some width is unmeasured; any answer but yes ends the call with nothing
    // saved.
    if (!measured && cQuestionBox(window, kUnmeasuredWidths, kColumnTexts, kCaptionString, -1, kBoxYesNo).Run() !=
                         kBoxAnswerYes)
        return 0;
    uint16_t saved = 0;
    try {
        cPortTextMeasurer measurer;
        // After a yes, measured is still false, which tells the copy that some widths were never
        // measured.
        const std::unique_ptr<cSavedFFReport> copy = FreeFormCopyOf(*definition, measurer, measured, window);
        if (!copy)
            return 0;
        // Saves the free-form copy; the columnar definition stays the one open in the designer.
        cFFRepTask task(window, *session, *copy);
        saved = task.SaveAs();
    } catch (const cException& e) {
        ReportException(e);
        return 0;
    }
    if (auto* reports = dynamic_cast<cReportDesignMgrDoc*>(GetParentDocument()); reports && saved)
        reports->RefreshReportList(0);
    return saved;
}

// Returns 0 when the request was taken over and 1 when it or the definition is missing, the
// reverse of ImportStoredReport.
uint16_t cColRepMgrDoc::ExecuteRequest(cParsedRequest* request)
{
    cSavedColReport* definition = GetColumnarDefinition();
    if (!definition || !request)
        return 1;
    BuildReportFromRequest(*definition, *request);
    AttachDefinition();
    MarkDesignerModified();
    return 0;
}

uint16_t cColRepMgrDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdSaveAsFreeForm:
        // The result is dropped: the command counts as handled even when the user declined or the
        // save failed.
        SaveAsFreeForm();
        return 1;
    case kCmdSortSpec:
        // Each column carries its own sort, set in the grid.
        return 1;
    default:
        return cFFRepMgrDoc::DoCommand(command, source, value);
    }
}

// The common gate of Print and PrintPreview. It gives a definition only when the page bands are
// there and CheckRun has rebuilt the saved columns; missing bands are told to the user here, so
// callers just stop on null.
cSavedColReport* cColRepMgrDoc::RunnableDefinition()
{
    cSavedColReport* definition = GetColumnarDefinition();
    if (!definition)
        return nullptr;
    if (!HasPageBands(*definition)) {
        cColRepDesignDoc* designer = GetColumnarDesigner();
        ShowTextBox<cStopBox>(designer ? designer->GetWindow() : nullptr, kPrintMessageGroup, kMessageNothingToPrint,
                              {definition->GetName().c_str()});
        return nullptr;
    }
    return CheckRun() ? definition : nullptr;
}

void cColRepMgrDoc::PrintPreview(cCollection<cObject>* extraCommands)
{
    cSavedColReport* definition = RunnableDefinition();
    if (!definition)
        return;
    // A local document that ends with this call, apart from the one kept in printRun_.
    cColRepDoc view(this, *GetSession(), *definition);
    DocumentServices().PrintPreview(view, extraCommands);
}

void cColRepMgrDoc::Print(uint16_t first, uint16_t second)
{
    cSavedColReport* definition = RunnableDefinition();
    if (!definition)
        return;
    // Made after the gate, so it starts from the column order and saved columns just brought up to
    // date.
    cColRepDoc view(this, *GetSession(), *definition);
    DocumentServices().Print(view, first, second);
}
