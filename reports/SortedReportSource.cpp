// Report records in an order the program sorts them into.
#include "reports/SortedReportSource.h"

#include "platform/ksdbeng/Engine.h"
#include "reports/ReportAccumulator.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace {

constexpr uint16_t kNoBreak = 0;
constexpr uint16_t kDayBreak = 1;
constexpr uint16_t kMonthBreak = 2;
constexpr uint16_t kYearBreak = 3;

bool ComparesByValue(uint16_t type)
{
    return (type & (kTypeNumber | kTypeMoney | kTypeDate | kTypeTime)) != 0;
}

int CompareText(const std::string& a, const std::string& b)
{
    const size_t length = std::min(a.size(), b.size());
    for (size_t i = 0; i < length; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

cSortedReportSource::cSortedReportSource(cReportRecordSource& source, std::vector<cKey> keys)
    : source_(source), keys_(std::move(keys))
{
    const int32_t count = source_.Count();
    values_.resize(size_t(count) * keys_.size());
    for (int32_t position = 0; position < count; ++position) {
        source_.Fetch(position);
        for (size_t k = 0; k < keys_.size(); ++k) {
            cValue& value = values_[size_t(position) * keys_.size() + k];
            const cKey& key = keys_[k];
            const cString text = key.keyword ? source_.KeywordText(key.field) : source_.FieldText(key.field);
            value.text = text.Bytes();
            value.empty = text.IsEmpty();
            if (!value.empty && ComparesByValue(key.type))
                value.number = source_.FieldValue(key.field, value.empty);
        }
    }
    order_.resize(size_t(count));
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [this](int32_t a, int32_t b) { return Before(a, b); });
}

bool cSortedReportSource::Before(int32_t a, int32_t b) const
{
    for (size_t k = 0; k < keys_.size(); ++k) {
        const cValue& x = ValueOf(a, k);
        const cValue& y = ValueOf(b, k);
        int order = 0;
        // Empty values come first.
        if (x.empty || y.empty)
            order = x.empty == y.empty ? 0 : x.empty ? -1 : 1;
        else if (ComparesByValue(keys_[k].type))
            order = x.number == y.number ? 0 : x.number < y.number ? -1 : 1;
        else
            order = CompareText(x.text, y.text);
        if (order != 0)
            return keys_[k].ascending ? order < 0 : order > 0;
    }
    return false;
}

void cSortedReportSource::Fetch(int32_t index)
{
    current_ = index;
    source_.Fetch(order_[size_t(index)]);
}

uint16_t cSortedReportSource::BreakLevel(uint16_t field)
{
    const auto key = std::find_if(keys_.begin(), keys_.end(), [field](const cKey& k) { return k.field == field; });
    if (key == keys_.end())
        return source_.BreakLevel(field);
    if (current_ <= 0)
        return kYearBreak;
    const size_t k = size_t(key - keys_.begin());
    const cValue& now = ValueOf(order_[size_t(current_)], k);
    const cValue& before = ValueOf(order_[size_t(current_) - 1], k);
    if (now.empty != before.empty)
        return kYearBreak;
    const bool same = ComparesByValue(key->type) ? now.number == before.number : CompareText(now.text, before.text) == 0;
    if (now.empty || same)
        return kNoBreak;
    if (key->type != kTypeDate)
        return kDayBreak;
    int year[2] = {}, month[2] = {}, day[2] = {};
    if (!eng::EngDateOfDayNumber(now.number, year[0], month[0], day[0]) ||
        !eng::EngDateOfDayNumber(before.number, year[1], month[1], day[1]) || year[0] != year[1])
        return kYearBreak;
    return month[0] != month[1] ? kMonthBreak : kDayBreak;
}
