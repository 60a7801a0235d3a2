// Summary figures of report columns, whole-report and group by group.
#include "reports/ReportAccumulator.h"

#include <algorithm>
#include <cmath>

namespace {

// Yes/no (64) counts with number and money here, so it has totals, averages and deviations too.
bool TakesArithmetic(uint16_t type)
{
    return type == 1 || type == 2 || type == 64;
}

// Dates and times add only maximum and minimum; text and keywords have neither and are left with
// the count.
bool TakesOrder(uint16_t type)
{
    return TakesArithmetic(type) || type == 4 || type == 8;
}

}  // namespace

void cSummaryFigures::Add(double value)
{
    // Running sums are enough for mean and variance, so no value has to be kept.
    sum += value;
    sumOfSquares += value * value;
    // The first value sets both ends, so that all-negative values give
    // their largest as the maximum.
    minimum = count == 0 ? value : std::min(minimum, value);
    maximum = count == 0 ? value : std::max(maximum, value);
    // Raised last, because both lines above test for a count of 0.
    ++count;
}

double cSummaryFigures::Value(eSummaryKind kind, uint16_t fieldType) const
{
    if (count == 0)
        return 0;
    const double n = count;
    // Divides by n, not n - 1: for 2, 4, 4, 4, 5, 5, 7, 9 the sums are 40 and 232, so 232 / 8 - 5
    // * 5 = 4.
    const double mean = sum / n;
    // Rounding can leave a constant column's variance just below 0.
    const double variance = std::max(0.0, sumOfSquares / n - mean * mean);
    switch (kind) {
    case eSummaryKind::Count:
        return n;
    case eSummaryKind::Total:
        return TakesArithmetic(fieldType) ? sum : 0;
    case eSummaryKind::Average:
        return TakesArithmetic(fieldType) ? mean : 0;
    case eSummaryKind::Variance:
        return TakesArithmetic(fieldType) ? variance : 0;
    case eSummaryKind::StandardDeviation:
        return TakesArithmetic(fieldType) ? std::sqrt(variance) : 0;
    case eSummaryKind::Maximum:
        return TakesOrder(fieldType) ? maximum : 0;
    case eSummaryKind::Minimum:
        return TakesOrder(fieldType) ? minimum : 0;
    }
    return 0;
}

int16_t DecimalsOf(double value)
{
    constexpr int16_t kMostDecimals = 7;
    double scaled = std::fabs(value);
    for (int16_t decimals = 0; decimals < kMostDecimals; ++decimals) {
        // Within what the binary fraction of a decimal text leaves.
        const double tolerance = 1e-9 * std::max(1.0, scaled);
        // 0.1 + 0.2 becomes just over 3 after one step and gives 1; 1.0 / 3.0 never comes close
        // and gives 7.
        if (std::fabs(scaled - std::round(scaled)) <= tolerance)
            return decimals;
        scaled *= 10;
    }
    return kMostDecimals;
}

void cColumnAccumulator::Accumulate(double value, bool empty)
{
    // An empty value counted as 0 still adds no decimals.
    if (!empty)
        decimals_ = std::max(decimals_, DecimalsOf(value));
    if (!empty || countEmpty_)
        whole_.Add(empty ? 0 : value);
}

void cGroupAccumulator::Accumulate(int32_t index, double value, bool empty, bool broken)
{
    // The breaking record belongs to the new group, so the old one closes first, ending at index -
    // 1. The first record opens a group even without a break.
    if (broken || !open_) {
        if (open_)
            Close(index);
        current_ = cEntry{index, index, {}};
        open_ = true;
    }
    if (!empty || countEmpty_)
        current_.figures.Add(empty ? 0 : value);
}

void cGroupAccumulator::Close(int32_t index)
{
    if (!open_)
        return;
    // Keeps a group closed at its own first index from ending before it starts.
    current_.last = std::max(current_.first, index - 1);
    closed_.push_back(current_);
    open_ = false;
}

const cGroupAccumulator::cEntry* cGroupAccumulator::Find(int32_t index) const
{
    if (closed_.empty())
        return nullptr;
    // Steps back past groups that start after index, then forward past those that end before it. A
    // group still open is not found.
    cursor_ = std::min(cursor_, closed_.size() - 1);
    while (cursor_ > 0 && closed_[cursor_].first > index)
        --cursor_;
    while (cursor_ + 1 < closed_.size() && closed_[cursor_].last < index)
        ++cursor_;
    const cEntry& entry = closed_[cursor_];
    return entry.first <= index && index <= entry.last ? &entry : nullptr;
}
