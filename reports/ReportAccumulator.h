// The running summaries of a report column: the whole-report accumulator
// and the group accumulators, which keep one entry per closed group (first
// and last record index with the group's figures) so that a page printed
// again finds its group's figures by record index.
//
// Summary kinds are the engine's codes 100-106: total, average, count,
// maximum, minimum, variance, standard deviation. Empty values are left out
// unless the report counts them, as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class eSummaryKind : uint16_t {
    Total = 100,
    Average = 101,
    Count = 102,
    Maximum = 103,
    Minimum = 104,
    Variance = 105,
    StandardDeviation = 106,
};

// Field types the figures apply to (1 number, 2 money, 4 date, 8 time, 64
// yes/no).
inline constexpr uint16_t kTypeNumber = 1;
inline constexpr uint16_t kTypeMoney = 2;
inline constexpr uint16_t kTypeDate = 4;
inline constexpr uint16_t kTypeTime = 8;
// Text, keywords and yes/no: the types that print as text.
inline constexpr uint16_t kTextLikeTypes = 16 | 32 | 64;

// The decimals a value has, at most 7: read from the number itself, never
// from a text, so that no decimal separator of any locale is assumed.
int16_t DecimalsOf(double value);

struct cSummaryFigures {
    double sum = 0;
    double sumOfSquares = 0;
    double minimum = 0;
    double maximum = 0;
    int32_t count = 0;

    // A value the summary takes; the first sets minimum and maximum.
    void Add(double value);
    // The figure of the kind for a field of the type; 0 when nothing was
    // added or the kind means nothing for the type.
    double Value(eSummaryKind kind, uint16_t fieldType) const;
};

// One column's accumulators; `countEmpty` makes an empty value count as 0.
class cColumnAccumulator {
public:
    explicit cColumnAccumulator(bool countEmpty) : countEmpty_(countEmpty) {}

    // An empty value is one the record did not give.
    void Accumulate(double value, bool empty);
    const cSummaryFigures& Whole() const { return whole_; }
    // The most decimals of the values accumulated.
    int16_t DecimalsSeen() const { return decimals_; }

private:
    bool countEmpty_;
    cSummaryFigures whole_;
    int16_t decimals_ = 0;
};

// The figures of one group column at one break threshold, group by group.
class cGroupAccumulator {
public:
    struct cEntry {
        int32_t first = 0;
        int32_t last = 0;
        cSummaryFigures figures;
    };

    explicit cGroupAccumulator(bool countEmpty) : countEmpty_(countEmpty) {}

    // The value of record `index`; `broken` when the group column breaks
    // there, which closes the open group.
    void Accumulate(int32_t index, double value, bool empty, bool broken);
    // Closes the open group at the end of a pass.
    void Close(int32_t index);
    // The group that holds record `index`, or none; searches from where the
    // last search ended, so that pages read in order search little.
    const cEntry* Find(int32_t index) const;
    int32_t ClosedGroups() const { return int32_t(closed_.size()); }

private:
    bool countEmpty_;
    bool open_ = false;
    cEntry current_;
    std::vector<cEntry> closed_;
    mutable std::size_t cursor_ = 0;
};
