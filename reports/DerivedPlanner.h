// cDerivedPlanner: decides how a report's derived columns are evaluated.
// The engine evaluates the formulas (its resolve step) and, while it does,
// asks which field stands for derived column n and what an aggregate is
// worth; the planner answers and marks which columns could not be
// evaluated yet, and from that finds whether the sort columns are sound,
// how many passes over the records the derived columns need, whether a
// whole-report figure needs a pass before the first page, and which
// columns cannot be put in order and must be captured as they print.
//
// A column is ready while nothing it needs is missing in the current
// resolve, evaluated when its values are complete, and groups complete
// when its group figures are. Database columns start evaluated.
//
// Checks made while resolving, each failing the run with its error:
//   12 a sort column that uses a derived column numbered at or after itself
//   10 a group aggregate whose group column is not sorted on
//   11 a group aggregate by month or year on a field that is not a date
//    7 a derived column that uses a picture field
#pragma once

#include "reports/ReportAccumulator.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// At most this many derived fields in a report.
inline constexpr int32_t kMaxDerivedFields = 159;

enum class eDerivedMode : uint8_t { CheckFormulas, CheckDependencies, CountPasses, Order, Print };

enum : uint16_t {
    kDerivedErrorPicture = 7,
    kDerivedErrorGroupNotSorted = 10,
    kDerivedErrorGroupNotDate = 11,
    kDerivedErrorSortOrder = 12,
};

// The engine's result type for an empty text.
inline constexpr uint16_t kResultEmpty = 64;

// The type of an aggregate's value: a count is a number, a total or spread
// of money is money, an average or extreme keeps the field's type (texts
// and yes/no give numbers).
uint16_t AggregateResultType(eSummaryKind kind, uint16_t sourceType);

class cDerivedPlanner {
public:
    struct cColumn {
        int16_t field = 0;
        uint16_t derivedNumber = 0;  // 0 for a database column
        uint16_t number = 0;         // the column number "#n" names, 0 for none
        uint16_t fieldType = kTypeNumber;
        bool sortColumn = false;
        bool ready = true;
        bool evaluated = false;
        bool groupsComplete = false;
        bool summarised = false;
        bool needsCapture = false;
        std::vector<std::pair<int16_t, uint16_t>> groups;  // (group field, threshold)
    };

    // `resolve` lets the engine evaluate every derived column once; it
    // calls back OnLookupField and OnAggregate.
    explicit cDerivedPlanner(std::function<void()> resolve) : resolve_(std::move(resolve)) {}

    // `number` the column number formulas may name it by.
    void AddDatabaseColumn(int16_t field, uint16_t fieldType, bool sortColumn, uint16_t number = 0);
    // False for one derived field too many.
    bool AddDerivedColumn(int16_t field, uint16_t derivedNumber, uint16_t fieldType, bool sortColumn);

    // The field standing for derived column `derived`, 0 for none.
    int16_t OnLookupField(uint16_t derived, int16_t referringField);
    // The result type of the aggregate; an empty text when it cannot be
    // given.
    uint16_t OnAggregate(int16_t target, eSummaryKind kind, uint16_t sourceDerived, int16_t sourceField,
                         uint16_t groupDerived, int16_t groupField, uint16_t threshold);

    // Sort columns and group aggregates sound; false with the error set.
    bool CheckDependencies();
    // The passes over the records the derived columns need.
    int32_t CountPasses();
    // False when some columns cannot be put in order: they are marked to
    // be captured.
    bool OrderDerived();
    // A column's field type once the engine told it.
    void SetFieldType(int16_t field, uint16_t fieldType);

    uint16_t GetError() const { return error_; }
    bool NeedsPrepass() const { return needsPrepass_; }
    const std::vector<cColumn>& GetColumns() const { return columns_; }
    const cColumn* FindField(int16_t field) const;

private:
    cColumn& AddColumn(int16_t field, uint16_t derivedNumber, uint16_t fieldType, bool sortColumn);
    cColumn& ColumnOfField(int16_t field);
    cColumn* ColumnOfDerived(uint16_t derived);
    void MarkAllReady();

    std::function<void()> resolve_;
    std::vector<cColumn> columns_;
    eDerivedMode mode_ = eDerivedMode::CheckFormulas;
    uint16_t error_ = 0;
    bool needsPrepass_ = false;
};
