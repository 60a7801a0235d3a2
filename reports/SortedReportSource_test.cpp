// Records a report sorts itself: the order by each key (numbers by value,
// texts without case, empty values first, ties kept in the order they came
// in) and the break levels of the sort columns in that order, dates by
// day, month and year.
#include "reports/SortedReportSource.h"

#include "platform/ksdbeng/Engine.h"
#include "reports/ReportAccumulator.h"
#include "reports/ReportTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace reporttest;

constexpr uint16_t kName = 1, kAmount = 2, kDay = 3;

std::vector<std::string> Names(cSortedReportSource& sorted)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < sorted.Count(); ++i) {
        sorted.Fetch(i);
        names.push_back(sorted.FieldText(kName).Bytes());
    }
    return names;
}

TEST(SortedReportSource, RecordsComeInTheOrderOfTheirKeys)
{
    const std::vector<MemorySource::Record> records = {
        {{kName, "bea"}, {kAmount, "20"}}, {{kName, "Al"}, {kAmount, "3"}},  {{kName, "cy"}, {kAmount, "100"}},
        {{kName, "Dee"}},                  {{kName, "al"}, {kAmount, "20"}},
    };
    struct Case {
        const char* what;
        std::vector<cSortedReportSource::cKey> keys;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"numbers by value, the empty one first", {{kAmount, kTypeNumber, true}}, {"Dee", "Al", "bea", "al", "cy"}},
        {"descending", {{kAmount, kTypeNumber, false}}, {"cy", "bea", "al", "Al", "Dee"}},
        {"texts without case, ties as they came", {{kName, kTextLikeTypes, true}}, {"Al", "al", "bea", "cy", "Dee"}},
        {"a second key orders the ties of the first",
         {{kAmount, kTypeNumber, true}, {kName, kTextLikeTypes, true}},
         {"Dee", "Al", "al", "bea", "cy"}},
    };
    for (const Case& c : cases) {
        MemorySource source(records);
        cSortedReportSource sorted(source, c.keys);
        EXPECT_EQ(Names(sorted), c.order) << c.what;
    }
}

// The day number of a 1 January.
int64_t NewYearsDay()
{
    for (int64_t day = 700000;; ++day) {
        int year = 0, month = 0, date = 0;
        if (eng::EngDateOfDayNumber(double(day), year, month, date) && month == 1 && date == 1)
            return day;
    }
}

TEST(SortedReportSource, SortColumnsBreakWhereTheirValuesChange)
{
    const int64_t first = NewYearsDay();
    const auto day = [](int64_t number) { return std::to_string(number); };
    // Given out of order; sorted by the day, then the amount.
    MemorySource source({{{kName, "e"}, {kDay, day(first + 400)}, {kAmount, "1"}},
                         {{kName, "a"}, {kDay, day(first)}, {kAmount, "1"}},
                         {{kName, "c"}, {kDay, day(first + 5)}, {kAmount, "1"}},
                         {{kName, "b"}, {kDay, day(first)}, {kAmount, "2"}},
                         {{kName, "d"}, {kDay, day(first + 40)}, {kAmount, "2"}}});
    cSortedReportSource sorted(source, {{kDay, kTypeDate, true}, {kAmount, kTypeNumber, true}});
    ASSERT_EQ(Names(sorted), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // Day: the first record, same day, another day, another month, another
    // year. Amount: any change is a break.
    const std::vector<std::vector<uint16_t>> levels = {{3, 3}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
    for (int32_t i = 0; i < sorted.Count(); ++i) {
        sorted.Fetch(i);
        EXPECT_EQ((std::vector<uint16_t>{sorted.BreakLevel(kDay), sorted.BreakLevel(kAmount)}), levels[size_t(i)])
            << "record " << i;
    }
}

}  // namespace
