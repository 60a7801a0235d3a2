// The report view as a print document: the checks and definitions before a
// run, the run itself, and the answers to the engine's report callbacks.
#include "reports/FFRepDoc.h"

#include "core/MessageBox.h"
#include "documents/RecoverDlg.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/ReportSortSpec.h"
#include "engine/ResultSet.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/Constants.h"
#include "reports/DerivedPlanner.h"
#include "reports/EngineReportSource.h"
#include "reports/ReportBuild.h"
#include "reports/ReportCallbacks.h"
#include "reports/ReportConstants.h"
#include "reports/ReportEngineContext.h"
#include "reports/ReportField.h"
#include "reports/ReportPrinting.h"
#include "reports/SavedFFReport.h"
#include "reports/SortedReportSource.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Answer of the two display field callbacks when there is no run or the run has nothing for the
// field; 0 means that the value was filled in.
constexpr uint16_t kNothingShown = 0xFFFF;

// The visitor gets a field it may change even though the layout is const; DefineDerived writes
// field numbers this way. A visit cannot be broken off, so callers that fail keep a flag and skip
// the rest.
template <class Visit>
void ForEachDerivedField(const cGraphicList& layout, const Visit& visit)
{
    reportfield::ForEachFieldOfClass(layout, eReportFieldClass::Derived, visit);
}

// Turns the engine's operation code into a summary kind. A code outside the range Total to
// StandardDeviation counts as Total, so the cast never yields an undefined kind.
eSummaryKind KindOfCode(uint16_t code)
{
    const uint16_t first = uint16_t(eSummaryKind::Total);
    const uint16_t last = uint16_t(eSummaryKind::StandardDeviation);
    return code >= first && code <= last ? eSummaryKind(code) : eSummaryKind::Total;
}

}  // namespace

cFFRepDoc::cFFRepDoc(cDatabaseDocBase* database, cEngineSession& session, cSavedFFReport& report)
    : cMeridianViewDoc(database, &session), session_(session), report_(report)
{
}

// Leaves the item list empty, which tells BeginPrinting to build the parts from the report's
// layout.
cFFRepDoc::cFFRepDoc(cMeridianDoc* parent, cEngineSession& session, cSavedFFReport& report)
    : cFFRepDoc(parent, session, report, {})
{
}

// With a list of items the run prints those instead of the fields of the layout. An empty list has
// the same effect as none.
cFFRepDoc::cFFRepDoc(cMeridianDoc* parent, cEngineSession& session, cSavedFFReport& report,
                     std::vector<cReportItem> items)
    : cMeridianViewDoc(parent, &session), session_(session), report_(report), items_(std::move(items))
{
}

// Ends a run still open, so that its pieces go in the order EndPrinting needs and the engine's
// callbacks are released before this object is gone.
cFFRepDoc::~cFFRepDoc()
{
    EndPrinting();
}

eng::SessionNumber cFFRepDoc::SessionNumber() const
{
    return session_.GetSessionNumber();
}

cPrinterInfo* cFFRepDoc::GetPrinterInfo() const
{
    return &report_.GetPrinterInfo();
}

// Maps the number of a derived column to its type. A column not defined yet, or one whose type the
// engine cannot tell, is left out, so callers must expect gaps. It is empty until BeginPrinting
// has filled columns_.
std::map<uint16_t, uint16_t> cFFRepDoc::DerivedColumnTypes() const
{
    std::map<uint16_t, uint16_t> types;
    ForEachDerivedField(report_.GetLayout(), [&](cDisplayField& field) {
        const auto column = columns_.find(reportfield::ColumnNumber(field));
        uint16_t type = 0;
        if (column != columns_.end() && eng::EngGetFieldType(SessionNumber(), column->second, type) == 0)
            types[column->first] = type;
    });
    return types;
}

// Shows a warning with `number` put in as its parameter; a negative number leaves the text as it
// is. In quiet mode nothing appears, but the callers fail in the same way.
void cFFRepDoc::Warn(uint16_t message, int32_t number)
{
    if (quiet_)
        return;
    cWarningBox box(messageOwner_, message, kReportMessageGroup, kReportCaption, kReportMessageGroup, kBoxOk);
    if (number >= 0)
        box.GetText().SubstituteParam(1, std::to_string(number).c_str());
    box.Run();
}

// Defines each derived column of the layout in the engine and notes its field id in columns_ under
// its column number. Sort columns, group breaks and callbacks find a derived column through that
// entry, so this must come before all of them.
bool cFFRepDoc::DefineDerived()
{
    int32_t count = 0;
    bool valid = true;
    // Counted before the first definition, so a report with too many columns leaves nothing half
    // defined.
    ForEachDerivedField(report_.GetLayout(), [&](cDisplayField&) { ++count; });
    if (count > kMaxDerivedFields) {
        Warn(kReportMessageTooManyDerived);
        return false;
    }
    ForEachDerivedField(report_.GetLayout(), [&](cDisplayField& field) {
        if (!valid)
            return;
        const cString formula = reportfield::Formula(field);
        uint16_t position = 0;
        eng::FieldId id = 0;
        // A formula passes if the check returns 0 and also leaves the error position at 0. The
        // definition is not tried after a failed check.
        if (eng::EngCheckFormula(SessionNumber(), formula.Text(), 1, position) != 0 || position != 0 ||
            eng::EngDefineDerived(SessionNumber(), formula.Text(), int16_t(reportfield::ColumnNumber(field)), id) !=
                0) {
            Warn(kReportMessageInvalidFormula, reportfield::ColumnNumber(field));
            valid = false;
            return;
        }
        // The engine's id is written into the layout field, so that the run parts, built later,
        // carry it like the number of a database field.
        field.SetFieldNumber(uint16_t(id));
        columns_[reportfield::ColumnNumber(field)] = id;
    });
    return valid;
}

// Called twice by BeginPrinting: once so that the planner has types to work with, and again when a
// report record exists, because a derived column's type is settled only then. Items without a
// display field have no type to ask for.
void cFFRepDoc::SetFieldTypes(std::vector<cRunPart>& parts)
{
    for (cRunPart& part : parts)
        for (cReportItem& item : part.items)
            if (item.object)
                eng::EngGetFieldType(SessionNumber(), eng::FieldId(item.field), item.fieldType);
}

// Marks the items that show the first sort column when that one is a database field sorted by
// keyword. A keyword sort on a later column has no effect here. It reads fieldType, so
// SetFieldTypes must have run.
void cFFRepDoc::MarkKeywordColumn(std::vector<cRunPart>& parts) const
{
    const cFFSavedColumn* first = report_.GetColumns().Count() > 0 ? report_.GetColumns().At(0) : nullptr;
    if (!first || first->field == 0 || first->sortKind != kSortByKeyword)
        return;
    for (cRunPart& part : parts)
        for (cReportItem& item : part.items)
            if (item.object && item.kind == eReportItemKind::Field && item.field == first->field &&
                (item.fieldType & kTextLikeTypes))
                item.keyword = true;
}

// The engine fields of the sort columns, in sort order. A derived column that was not defined is
// left out, so positions here may differ from those in the saved list: field 3, unknown column 99
// and field 7 give {3, 7}.
std::vector<uint16_t> cFFRepDoc::SortFields() const
{
    std::vector<uint16_t> fields;
    const cFFSavedColumnList& columns = report_.GetColumns();
    for (int32_t i = 0; i < columns.Count(); ++i) {
        const cFFSavedColumn* column = columns.At(i);
        if (!column)
            continue;
        // A database field goes before a derived column: derivedColumn counts when field is 0.
        if (column->field != 0) {
            fields.push_back(column->field);
        } else if (const auto derived = columns_.find(column->derivedColumn); derived != columns_.end()) {
            fields.push_back(uint16_t(derived->second));
        }
    }
    return fields;
}

// Tells whether the engine's sorted set is enough. If a sort column is a defined derived column,
// BeginPrinting puts the order of SortRecords on top of it.
bool cFFRepDoc::SortsOnDerived() const
{
    const cFFSavedColumnList& columns = report_.GetColumns();
    for (int32_t i = 0; i < columns.Count(); ++i)
        if (const cFFSavedColumn* column = columns.At(i);
            column && column->field == 0 && columns_.count(column->derivedColumn) != 0)
            return true;
    return false;
}

void cFFRepDoc::SortRecords()
{
    // A derived column's type is known once the engine holds a report
    // record.
    source_->Fetch(0);
    std::vector<cSortedReportSource::cKey> keys;
    const std::vector<uint16_t> fields = SortFields();
    const cFFSavedColumnList& columns = report_.GetColumns();
    // `next` counts the columns kept, `i` all of them. The condition that skips a column must
    // match the one in SortFields, or keys get the wrong field: with field 3, unknown column 99
    // and field 7, the third column takes fields[1], which is 7.
    for (int32_t i = 0, next = 0; i < columns.Count(); ++i) {
        const cFFSavedColumn* column = columns.At(i);
        if (!column || (column->field == 0 && columns_.count(column->derivedColumn) == 0))
            continue;
        cSortedReportSource::cKey key;
        key.field = fields[size_t(next++)];
        eng::EngGetFieldType(SessionNumber(), eng::FieldId(key.field), key.type);
        // Sorts by month and by year run upwards whatever direction was saved.
        key.ascending = column->ascending != 0 || column->sortKind == kSortByMonth || column->sortKind == kSortByYear;
        key.keyword = i == 0 && column->field != 0 && column->sortKind == kSortByKeyword;
        keys.push_back(key);
    }
    // The sorted source reads through source_, which must therefore outlive it.
    sorted_ = std::make_unique<cSortedReportSource>(*source_, std::move(keys));
}

// Copies the parts the run can use into `parts`. A group whose break column or field no longer
// exists ends the run with a warning; a group that is valid but not sorted on is dropped. Returns
// false if the run must not go on.
bool cFFRepDoc::CheckGroupParts(cFFPartList& parts)
{
    const std::vector<uint16_t> sorted = SortFields();
    cEngineDatabase* database = session_.GetDatabase();
    bool dropped = false;
    for (int32_t i = 0; i < report_.GetParts().Count(); ++i) {
        const cFFPart* part = report_.GetParts().At(i);
        if (!part)
            continue;
        const cPartRecord& record = part->GetRecord();
        if (record.IsGroupPart()) {
            // A break field other than 0 rules out a column break, so at most one of the two flags
            // is true and `field` below is unambiguous.
            const bool columnBreak = record.breakField == 0 && columns_.count(record.breakColumn) != 0;
            const bool fieldBreak = record.breakField != 0 && database &&
                                    database->HasFieldAttribute(eng::FieldId(record.breakField));
            if (record.breakSource == kBreakMissing || !(columnBreak || fieldBreak)) {
                Warn(kReportMessageGroupMissing);
                return false;
            }
            // A group breaks where its sort column does: without one it is
            // left out.
            const auto field = uint16_t(columnBreak ? columns_.at(record.breakColumn) : record.breakField);
            if (std::find(sorted.begin(), sorted.end(), field) == sorted.end()) {
                // Only noted here, so that several dropped groups lead to one question after the
                // loop.
                dropped = true;
                continue;
            }
            // The run breaks a group on a derived column by the field the
            // column was defined as.
            auto run = std::make_unique<cFFPart>(*part);
            // Set in the copy: the saved part keeps its column number, which stays valid when the
            // engine gives out other ids in the next run.
            run->GetRecord().breakField = field;
            parts.Append(std::move(run));
            continue;
        }
        parts.Append(std::make_unique<cFFPart>(*part));
    }
    if (!dropped)
        return true;
    cWarningBox question(messageOwner_, kReportMessageGroupDropped, kReportMessageGroup, kReportQuestionCaption,
                         kReportMessageGroup, kBoxYesNo);
    // Yes prints without the dropped groups; any other answer ends the run.
    return question.Run() == kBoxAnswerYes;
}

// Tells the planner which columns exist, has the engine evaluate each formula so that the planner
// learns what the formulas use, then checks that the dependencies can be met. Needs columns_ and
// the item types. The planner stays in place afterwards for BeginPrinting to read.
bool cFFRepDoc::PlanDerived(const std::vector<cRunPart>& parts)
{
    planner_ = std::make_unique<cDerivedPlanner>([sn = SessionNumber()] { eng::EngResolveDerived(sn); });
    std::set<uint16_t> sortFields;
    for (uint16_t field : SortFields())
        sortFields.insert(field);
    bool tooMany = false;
    std::set<eng::FieldId> added;
    for (const cRunPart& part : parts)
        for (const cReportItem& item : part.items) {
            // A field shown in several parts, or twice in one, is entered once; insert() reports
            // false for the repeats.
            if (!item.object || item.kind != eReportItemKind::Field || !added.insert(eng::FieldId(item.field)).second)
                continue;
            const auto field = eng::FieldId(item.field);
            const uint16_t column = reportfield::ColumnNumber(*item.object);
            const bool sorted = sortFields.count(item.field) != 0;
            if (reportfield::ClassOf(*item.object) == eReportFieldClass::Derived)
                tooMany = tooMany || !planner_->AddDerivedColumn(field, column, item.fieldType, sorted);
            else
                planner_->AddDatabaseColumn(field, item.fieldType, sorted, column);
        }
    // Sort fields that are not shown anywhere must be known to the planner too. They are entered
    // without a column number.
    for (uint16_t field : sortFields)
        if (added.insert(eng::FieldId(field)).second) {
            uint16_t type = 0;
            eng::EngGetFieldType(SessionNumber(), eng::FieldId(field), type);
            planner_->AddDatabaseColumn(eng::FieldId(field), type, true);
        }
    if (tooMany) {
        Warn(kReportMessageTooManyDerived);
        return false;
    }
    bool usable = true;
    ForEachDerivedField(report_.GetLayout(), [&](cDisplayField& field) {
        uint16_t unusable = 0, typeError = 0, type = 0;
        const cString formula = reportfield::Formula(field);
        // While planner_ is set, OnRplrf and OnAggrCell answer from it, so the lookups and
        // summaries of the formula reach the planner during this call.
        eng::EngEvaluateFormula(SessionNumber(), formula.Text(), unusable, typeError, type);
        // The remaining formulas are still evaluated after a failure, but `usable` lets just the
        // first one warn.
        if (usable && (unusable || typeError)) {
            Warn(planner_->GetError() == kDerivedErrorPicture ? kReportMessagePictureField
                                                               : kReportMessageUnusableFormula,
                 reportfield::ColumnNumber(field));
            usable = false;
        }
    });
    if (!usable)
        return false;
    // Comes after the evaluation, because the dependencies are gathered there.
    if (!planner_->CheckDependencies()) {
        switch (planner_->GetError()) {
        case kDerivedErrorGroupNotSorted:
            Warn(kReportMessageGroupNotSorted);
            break;
        case kDerivedErrorGroupNotDate:
            Warn(kReportMessageGroupNotDate);
            break;
        case kDerivedErrorSortOrder:
            Warn(kReportMessageSortOrder);
            break;
        default:
            Warn(kReportMessageSortNotReady);
            break;
        }
        return false;
    }
    return true;
}

// Sets the run up and returns 1 when pages can be asked for, otherwise 0. Each failure goes
// through EndPrinting, so no half-built run stays behind. The order is fixed: define the derived
// columns, check the groups, build the parts, plan, select the records, then start the run.
uint16_t cFFRepDoc::BeginPrinting(uint16_t, const cRect& page)
{
    // A run left from an earlier call is taken down first, because two sets of callbacks must not
    // overlap.
    EndPrinting();
    // Kept for GetPageCount and PrintPage, which cut a wide layout into strips of this width.
    pageWidth_ = page.right - page.left;
    // The callbacks are in place before the first formula reaches the engine, as a formula may ask
    // for a column.
    callbacks_ = std::make_unique<cReportHandlerScope>(session_, *this);
    engineContext_ = std::make_unique<cReportEngineContext>(SessionNumber());
    columns_.clear();
    aggregates_.clear();
    if (!DefineDerived()) {
        EndPrinting();
        return 0;
    }
    cFFPartList runParts;
    if (!CheckGroupParts(runParts)) {
        EndPrinting();
        return 0;
    }
    std::vector<cRunPart> parts =
        items_.empty() ? BuildRunParts(runParts, report_.GetLayout()) : BuildRunParts(runParts, items_);
    // Every column named first: a derived column's type may depend on the
    // columns its formula names.
    for (cRunPart& part : parts) {
        if (part.objects)
            part.objects->SetDocument(this);
        for (const cReportItem& item : part.items)
            if (item.object && reportfield::ClassOf(*item.object) == eReportFieldClass::Database)
                columns_.try_emplace(reportfield::ColumnNumber(*item.object), eng::FieldId(item.field));
    }
    // 0 means "no column number". Fields without one were entered under it and must not be found
    // by a lookup.
    columns_.erase(0);
    SetFieldTypes(parts);
    if (!PlanDerived(parts)) {
        EndPrinting();
        return 0;
    }
    // The planner's results are read here because it is given up a few lines below.
    const int32_t passes = planner_->CountPasses();
    std::vector<uint16_t> captured;
    // If the derived columns cannot be put in order, those marked needsCapture are handed to the
    // run as captured fields; otherwise the list stays empty.
    if (!planner_->OrderDerived())
        for (const cDerivedPlanner::cColumn& column : planner_->GetColumns())
            if (column.needsCapture)
                captured.push_back(uint16_t(column.field));
    const bool prepass = planner_->NeedsPrepass();
    // This switches the callbacks over: from here on OnRplrf looks in columns_ and OnAggrCell asks
    // run_ for figures.
    planner_.reset();

    sort_ = std::make_unique<cReportSortSpec>(&session_);
    BuildSortSpec(report_.GetColumns(), *sort_);
    set_ = session_.NewResultSet(report_.GetSpec(), sort_.get());
    source_ = std::make_unique<cEngineReportSource>(session_, *set_);
    if (source_->Count() == 0) {
        Warn(kReportMessageNoRecords);
        EndPrinting();
        return 0;
    }
    if (SortsOnDerived())
        SortRecords();
    // A derived column's type is its values', known once the engine holds
    // a report record.
    SetFieldTypes(parts);
    MarkKeywordColumn(parts);
    // The records come sorted by SortRecords if that was needed, otherwise straight from the
    // engine's set.
    cReportRecordSource& records = sorted_ ? static_cast<cReportRecordSource&>(*sorted_) : *source_;
    // The parts are moved into the run, so nothing below may use `parts`.
    run_ = std::make_unique<cReportRun>(records, std::move(parts), SortFields(),
                                        page.bottom - page.top, report_.GetOptions().countEmptyValues != 0);
    if (!run_->HasBodyRoom()) {
        Warn(kReportMessageNoRoom);
        EndPrinting();
        return 0;
    }
    // The keys were gathered by OnAggrCell during planning. They are registered before Begin(),
    // whose passes over the records have to know them.
    for (const cAggregateKey& key : aggregates_)
        run_->AddAggregate(key);
    // A needed prepass makes it at least one: 0 passes with a prepass gives 1, while 2 passes stay
    // 2.
    run_->SetPrepasses(std::max(passes, prepass ? 1 : 0));
    run_->SetCapturedFields(std::move(captured));
    run_->SetPassProgress(
        [this](int32_t pass, int32_t count, int32_t percent) { return OnPassProgress(pass, count, percent); });
    const bool begun = run_->Begin();
    // The progress window closes whether the passes were finished or cancelled.
    progress_.reset();
    if (begun)
        return 1;
    EndPrinting();
    return 0;
}

// Called during the passes; false asks the run to stop. The window is made at the first call, so a
// report without passes never shows one. In quiet mode there is no window and so no way to cancel.
bool cFFRepDoc::OnPassProgress(int32_t pass, int32_t passes, int32_t percent)
{
    if (quiet_)
        return true;
    if (!progress_) {
        progress_ = std::make_unique<cRecoverDlg>(messageOwner_, kTemplateReportPasses, uint16_t(passes));
        progress_->Execute();
    }
    progress_->SetPhase(uint16_t(pass));
    progress_->SetProgress(uint16_t(percent));
    return progress_->IsCancelled() == 0;
}

uint16_t cFFRepDoc::GetPageCount(const cRect&, int32_t& across, int32_t& down)
{
    // A layout wider than the page prints on pages side by side; pages are
    // laid out as they are asked for, so PreparePage tells the end.
    int32_t right = 0;
    ForEachMemberDeep(report_.GetLayout(), [&right](cGraphicObject& object) {
        right = std::max(right, object.GetRect().right);
    });
    // Rounds up: a layout reaching to 1100 on pages 500 wide needs (1100 + 499) / 500 = 3 pages,
    // one reaching to 1000 needs 2. An empty layout or an unknown page width gives 1.
    across = right > 0 && pageWidth_ > 0 ? (right + pageWidth_ - 1) / pageWidth_ : 1;
    down = 0;
    return uint16_t(across);
}

// Reports the end of the report by setting stopDown; it is left untouched while there are pages.
// Without a run it ends at once.
void cFFRepDoc::PreparePage(uint16_t, uint16_t row, uint16_t, uint16_t&, uint16_t& stopDown)
{
    if (!run_ || !run_->PreparePage(row))
        stopDown = 1;
}

// Columns count from 1, and 0 is treated as 1. With pages 500 wide, column 1 is drawn at offset 0
// and column 3 at -1000, which brings the third strip of the layout onto the page.
void cFFRepDoc::PrintPage(cPort& port, uint16_t column, uint16_t row)
{
    if (!run_)
        return;
    // Each page across shows the next page width of the layout.
    cPortPageDrawer drawer(port, cPoint{-(std::max<int32_t>(column, 1) - 1) * pageWidth_, 0});
    run_->PrintPage(row, drawer);
}

// Takes the run down from the user to the used: the run reads its record source, the sorted source
// reads the engine source, and that reads the result set. The callbacks go last, so they can still
// answer while the rest is closed. Calling it with nothing open does no harm. columns_ and
// aggregates_ stay until the next BeginPrinting.
void cFFRepDoc::EndPrinting()
{
    progress_.reset();
    run_.reset();
    sorted_.reset();
    source_.reset();
    set_.reset();
    sort_.reset();
    planner_.reset();
    engineContext_.reset();
    callbacks_.reset();
}

uint16_t cFFRepDoc::GetFieldContentMode()
{
    return kContentRecordValues;
}

uint16_t cFFRepDoc::GetDisplayFieldText(eng::FieldId, cDisplayField* displayField, cString& text)
{
    return run_ && displayField && run_->DisplayFieldText(*displayField, text) ? 0 : kNothingShown;
}

uint16_t cFFRepDoc::GetDisplayFieldPicture(eng::FieldId, cDisplayField* displayField, cPictureValue& picture)
{
    return run_ && displayField && run_->DisplayFieldPicture(*displayField, picture) ? 0 : kNothingShown;
}

uint16_t cFFRepDoc::GetPageNumber()
{
    // The run counts its pages from 0, so the first page shows 1; without a run the answer is 1 as
    // well.
    return uint16_t(run_ ? run_->GetDrawingPage() + 1 : 1);
}

// Gives the engine the field behind a column number in a formula. During planning the planner
// answers and can note the dependency; afterwards columns_ does. An unknown column gives 0, which
// is no field.
int16_t cFFRepDoc::OnRplrf(int16_t column, int16_t field)
{
    if (planner_)
        return planner_->OnLookupField(uint16_t(column), field);
    const auto found = columns_.find(uint16_t(column));
    return found == columns_.end() ? 0 : found->second;
}

uint16_t cFFRepDoc::OnPreReport(cEngineRecord&)
{
    // The mark is set at the first call and left alone after that.
    if (engineContext_ && !engineContext_->IsPrereportStarted())
        engineContext_->SetPrereportStarted(true);
    return 0;
}

// Serves a summary in a formula in two phases. During planning it notes which source and group are
// wanted and passes the request to the planner. During the run it looks up the figure for the
// record being worked on, under the same key.
uint16_t cFFRepDoc::OnAggrCell(eng::SessionNumber, int16_t target, uint16_t code, int16_t sourceDerived,
                               int16_t sourceField, int16_t groupDerived, int16_t groupField, uint16_t threshold,
                               double* value)
{
    const eSummaryKind kind = KindOfCode(code);
    const auto fieldOf = [this](int16_t derived, int16_t field) {
        // A database field goes before a derived column; a column that is not known becomes 0.
        if (field != 0)
            return field;
        const auto found = columns_.find(uint16_t(derived));
        return found == columns_.end() ? int16_t(0) : found->second;
    };
    // The key must come out the same in both phases, or the run would not find the figure. The
    // threshold is 0 when there is no group, so it cannot split one ungrouped summary into several
    // keys. The kind is not part of the key: a total and another figure over the same field and
    // group share one.
    const cAggregateKey key{uint16_t(fieldOf(sourceDerived, sourceField)), uint16_t(fieldOf(groupDerived, groupField)),
                            groupField != 0 || groupDerived != 0 ? threshold : uint16_t(0)};
    if (planner_) {
        aggregates_.insert(key);
        return planner_->OnAggregate(target, kind, uint16_t(sourceDerived), sourceField, uint16_t(groupDerived),
                                     groupField, threshold);
    }
    uint16_t type = 0;
    eng::EngGetFieldType(SessionNumber(), eng::FieldId(key.field), type);
    // Without a run, or without a figure in the run, the formula gets an empty result and not a
    // number.
    const std::optional<double> figure = run_ ? run_->AggregateValue(key, kind, type) : std::nullopt;
    if (!figure) {
        // An empty text: the first word of the result is 0.
        if (value)
            *value = 0;
        return kResultEmpty;
    }
    if (value)
        *value = *figure;
    return AggregateResultType(kind, type);
}

// Copies the report's name, cut to fit and ended by a zero: a buffer of 8 takes 7 characters of a
// longer name.
bool cFFRepDoc::OnLayoutName(std::span<char> buffer)
{
    // Nothing can be written here, not even the zero, and size() - 1 below would wrap round to a
    // huge length.
    if (buffer.empty())
        return true;
    const std::string name = report_.GetName();
    const size_t length = std::min(name.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), name.data(), length);
    buffer[length] = '\0';
    return true;
}
