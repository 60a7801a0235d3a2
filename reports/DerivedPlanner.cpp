// How the derived columns of a report are evaluated: the dependency check,
// the count of passes and the order, from the engine's callbacks.
#include "reports/DerivedPlanner.h"

#include <algorithm>

namespace {

constexpr uint16_t kTypePicture = 128;

bool IsDerived(const cDerivedPlanner::cColumn& column)
{
    return column.derivedNumber != 0;
}

}  // namespace

uint16_t AggregateResultType(eSummaryKind kind, uint16_t sourceType)
{
    switch (kind) {
    case eSummaryKind::Count:
        return kTypeNumber;
    case eSummaryKind::Total:
    case eSummaryKind::Variance:
    case eSummaryKind::StandardDeviation:
        return sourceType == kTypeMoney ? kTypeMoney : kTypeNumber;
    case eSummaryKind::Average:
    case eSummaryKind::Maximum:
    case eSummaryKind::Minimum:
        // Money has its own test, so it keeps its type whatever the mask says: an average of money
        // stays money.
        return (sourceType & kTextLikeTypes) && sourceType != kTypeMoney ? kTypeNumber : sourceType;
    }
    return kTypeNumber;
}

cDerivedPlanner::cColumn& cDerivedPlanner::AddColumn(int16_t field, uint16_t derivedNumber, uint16_t fieldType,
                                                     bool sortColumn)
{
    cColumn column;
    column.field = field;
    column.derivedNumber = derivedNumber;
    column.fieldType = fieldType;
    column.sortColumn = sortColumn;
    column.number = derivedNumber;
    column.evaluated = derivedNumber == 0;
    columns_.push_back(column);
    return columns_.back();
}

void cDerivedPlanner::AddDatabaseColumn(int16_t field, uint16_t fieldType, bool sortColumn, uint16_t number)
{
    AddColumn(field, 0, fieldType, sortColumn).number = number;
}

void cDerivedPlanner::SetFieldType(int16_t field, uint16_t fieldType)
{
    for (cColumn& column : columns_)
        if (column.field == field)
            column.fieldType = fieldType;
}

bool cDerivedPlanner::AddDerivedColumn(int16_t field, uint16_t derivedNumber, uint16_t fieldType, bool sortColumn)
{
    if (std::count_if(columns_.begin(), columns_.end(), IsDerived) >= kMaxDerivedFields)
        return false;
    AddColumn(field, derivedNumber, fieldType, sortColumn);
    return true;
}

const cDerivedPlanner::cColumn* cDerivedPlanner::FindField(int16_t field) const
{
    const auto found =
        std::find_if(columns_.begin(), columns_.end(), [field](const cColumn& c) { return c.field == field; });
    return found == columns_.end() ? nullptr : &*found;
}

cDerivedPlanner::cColumn& cDerivedPlanner::ColumnOfField(int16_t field)
{
    if (const cColumn* found = FindField(field))
        return columns_[size_t(found - columns_.data())];
    // A field a formula uses that no layout field shows.
    return AddColumn(field, 0, kTypeNumber, false);
}

cDerivedPlanner::cColumn* cDerivedPlanner::ColumnOfDerived(uint16_t derived)
{
    // Number 0 means none and may be shared by several columns, so it must not match a lookup of
    // 0.
    const auto found = std::find_if(columns_.begin(), columns_.end(),
                                    [derived](const cColumn& c) { return c.number != 0 && c.number == derived; });
    return found == columns_.end() ? nullptr : &*found;
}

void cDerivedPlanner::MarkAllReady()
{
    for (cColumn& column : columns_)
        column.ready = true;
}

int16_t cDerivedPlanner::OnLookupField(uint16_t derived, int16_t referringField)
{
    const cColumn* found = ColumnOfDerived(derived);
    if (!found)
        return 0;
    // A copy, because ColumnOfField below may add a column and so move the one that found points
    // to.
    const cColumn q = *found;
    if (q.field >= 1 && q.fieldType == kTypePicture)
        error_ = kDerivedErrorPicture;
    cColumn& referring = ColumnOfField(referringField);
    switch (mode_) {
    case eDerivedMode::CheckFormulas:
        break;
    case eDerivedMode::CheckDependencies:
        // Sort column 1 using 2, or using itself, gets error 12. Sort column 2 using 1 goes on to
        // the test of whether column 1 is ready.
        if (referring.sortColumn && IsDerived(referring) && derived >= referring.derivedNumber) {
            error_ = kDerivedErrorSortOrder;
            referring.ready = false;
        } else if (!q.ready) {
            referring.ready = false;
        }
        break;
    case eDerivedMode::Order:
        // Tests evaluated, which OrderDerived changes only between rounds, so a column waits until
        // those it uses were done in an earlier round.
        if (!q.evaluated)
            referring.ready = false;
        break;
    // When passes are counted, a chain of plain formulas settles within one resolve. Ready is
    // first cleared by an aggregate and then spreads to columns resolved after the one they use.
    default:
        if (!q.ready)
            referring.ready = false;
        break;
    }
    return q.field;
}

uint16_t cDerivedPlanner::OnAggregate(int16_t target, eSummaryKind kind, uint16_t sourceDerived, int16_t sourceField,
                                      uint16_t groupDerived, int16_t groupField, uint16_t threshold)
{
    // Made first: a column made later would move the others.
    ColumnOfField(target);
    if (sourceField)
        ColumnOfField(sourceField);
    if (groupField)
        ColumnOfField(groupField);
    // The fields now all exist, so these calls add nothing and the three stay valid together. A
    // source field takes precedence over a derived number.
    cColumn& t = ColumnOfField(target);
    cColumn* s = sourceField ? &ColumnOfField(sourceField) : ColumnOfDerived(sourceDerived);
    cColumn* g = groupField ? &ColumnOfField(groupField) : groupDerived ? ColumnOfDerived(groupDerived) : nullptr;
    if (!s)
        return kResultEmpty;
    const uint16_t type = AggregateResultType(kind, s->fieldType);
    const bool whole = !g;
    switch (mode_) {
    case eDerivedMode::CheckDependencies:
        // In this mode evaluated simply means not derived, so an aggregate of a derived column
        // makes its target unready, and CheckDependencies returns false if that target is a sort
        // column.
        if (!s->evaluated)
            t.ready = false;
        if (whole)
            return type;
        if (!g->sortColumn) {
            error_ = kDerivedErrorGroupNotSorted;
            return kResultEmpty;
        }
        // Threshold 0 is accepted for any type of sorted column; threshold 1 on a text column
        // gives error 11.
        if (g->fieldType == kTypeDate || threshold == 0)
            return type;
        error_ = kDerivedErrorGroupNotDate;
        return kResultEmpty;
    case eDerivedMode::CountPasses:
        if (!s->evaluated)
            t.ready = false;
        s->summarised = true;
        if (whole) {
            needsPrepass_ = true;
        } else {
            // No column has its groups complete in the first round, so a group total waits at
            // least one pass, even over a database column.
            if (!s->groupsComplete)
                t.ready = false;
            const std::pair<int16_t, uint16_t> group{g->field, threshold};
            // The formulas are resolved again in each round, so the same group comes back and must
            // be stored once.
            if (std::find(s->groups.begin(), s->groups.end(), group) == s->groups.end())
                s->groups.push_back(group);
        }
        return type;
    case eDerivedMode::Order:
        if (!(s->evaluated && (whole || g->evaluated)))
            t.ready = false;
        return type;
    default:
        return type;
    }
}

bool cDerivedPlanner::CheckDependencies()
{
    mode_ = eDerivedMode::CheckDependencies;
    for (cColumn& column : columns_) {
        column.ready = true;
        column.evaluated = !IsDerived(column);
    }
    resolve_();
    if (error_)
        return false;
    return std::none_of(columns_.begin(), columns_.end(), [](const cColumn& c) { return c.sortColumn && !c.ready; });
}

// Each round settles the columns whose needs were met by earlier rounds, and a round that leaves
// some over costs one pass. With two database columns and one group total, left starts at 3: round
// one settles two and passes becomes 1, round two settles the total and ends the loop.
int32_t cDerivedPlanner::CountPasses()
{
    mode_ = eDerivedMode::CountPasses;
    for (cColumn& column : columns_) {
        column.evaluated = !IsDerived(column);
        column.groupsComplete = false;
    }
    int32_t passes = 0;
    size_t left = columns_.size();
    while (true) {
        // The callbacks only clear ready, so each round has to start with it set.
        MarkAllReady();
        resolve_();
        size_t counted = 0;
        for (cColumn& column : columns_)
            if (column.ready && !(column.evaluated && column.groupsComplete)) {
                column.evaluated = column.groupsComplete = true;
                ++counted;
            }
        // Columns added by the callbacks during resolve_ can be counted without being in left, so
        // the cap keeps the unsigned value from wrapping.
        left -= std::min(left, counted);
        if (left == 0 || counted == 0)
            break;
        ++passes;
    }
    return passes;
}

// Works in rounds. If 3 uses 2 and 2 uses 1, round one frees 1, round two 2 and round three 3. Two
// formulas using each other are not freed: the first round makes no progress and both are marked
// for capture.
bool cDerivedPlanner::OrderDerived()
{
    mode_ = eDerivedMode::Order;
    size_t left = 0;
    for (cColumn& column : columns_) {
        column.evaluated = !IsDerived(column);
        left += IsDerived(column) ? 1 : 0;
    }
    while (left > 0) {
        MarkAllReady();
        resolve_();
        size_t progress = 0;
        for (cColumn& column : columns_)
            if (column.ready && !column.evaluated) {
                column.evaluated = true;
                ++progress;
            }
        if (progress == 0)
            break;
        left -= std::min(left, progress);
    }
    // This takes in columns that merely depend on a cycle as well as its members.
    for (cColumn& column : columns_)
        column.needsCapture = !column.evaluated;
    return left == 0;
}
