// Derived columns planned from scripted engine callbacks: the passes over
// the records each kind of formula needs, the order of dependent formulas,
// the columns that must be captured, the checks of sort columns and group
// aggregates, and the bound on derived fields.
#include "reports/DerivedPlanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int16_t kState = 1, kSalary = 2;
constexpr uint16_t kText = 16, kMoney = 2;

struct Aggregate {
    eSummaryKind kind;
    uint16_t sourceDerived;
    int16_t sourceField;
    int16_t groupField;
    uint16_t threshold;
};

// A derived column as the engine sees its formula: the derived columns it
// refers to and the aggregates it asks for.
struct Formula {
    uint16_t number;
    std::vector<uint16_t> uses;
    std::vector<Aggregate> aggregates;
    bool sorted = false;
};

int16_t FieldOf(uint16_t number)
{
    return int16_t(-int16_t(number));
}

// The planner calls back into itself through the engine's resolve step; the
// script needs to know where it lives.
struct Planned {
    explicit Planned(std::vector<Formula> f, bool stateSorted = true) : formulas(std::move(f))
    {
        planner = std::make_unique<cDerivedPlanner>([this] {
            for (const Formula& f : formulas) {
                for (uint16_t used : f.uses)
                    planner->OnLookupField(used, FieldOf(f.number));
                for (const Aggregate& a : f.aggregates)
                    planner->OnAggregate(FieldOf(f.number), a.kind, a.sourceDerived, a.sourceField, 0,
                                         a.groupField, a.threshold);
            }
        });
        planner->AddDatabaseColumn(kState, kText, stateSorted);
        planner->AddDatabaseColumn(kSalary, kMoney, false);
        for (const Formula& f : formulas)
            planner->AddDerivedColumn(FieldOf(f.number), f.number, kMoney, f.sorted);
    }
    std::vector<Formula> formulas;
    std::unique_ptr<cDerivedPlanner> planner;
};

TEST(DerivedPlanner, EachKindOfFormulaTakesItsPasses)
{
    const Aggregate wholeTotal{eSummaryKind::Total, 0, kSalary, 0, 0};
    const Aggregate groupTotal{eSummaryKind::Total, 0, kSalary, kState, 0};
    const Aggregate totalOfFirst{eSummaryKind::Total, 1, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<Formula> formulas;
        int32_t passes;
        bool prepass;
        bool ordered;
    };
    const Case cases[] = {
        {"simple formulas", {{1, {}, {}}, {2, {}, {}}}, 0, false, true},
        {"a whole-report total", {{1, {}, {wholeTotal}}}, 0, true, true},
        {"a group total", {{1, {}, {groupTotal}}}, 1, false, true},
        {"a total of a derived column", {{1, {}, {}}, {2, {}, {totalOfFirst}}}, 1, true, true},
        {"a chain of formulas", {{1, {}, {}}, {2, {1}, {}}, {3, {2}, {}}}, 0, false, true},
        {"formulas using each other", {{1, {2}, {}}, {2, {1}, {}}}, 0, false, false},
    };
    for (const Case& c : cases) {
        Planned planned(c.formulas);
        cDerivedPlanner& planner = *planned.planner;
        ASSERT_TRUE(planner.CheckDependencies()) << c.what;
        EXPECT_EQ(planner.CountPasses(), c.passes) << c.what;
        EXPECT_EQ(planner.NeedsPrepass(), c.prepass) << c.what;
        EXPECT_EQ(planner.OrderDerived(), c.ordered) << c.what;
        for (const auto& column : planner.GetColumns())
            EXPECT_EQ(column.needsCapture, !c.ordered && column.derivedNumber != 0) << c.what;
    }
}

TEST(DerivedPlanner, UnsoundSortColumnsAndGroupAggregatesAreRefused)
{
    struct Case {
        const char* what;
        std::vector<Formula> formulas;
        bool stateSorted;
        uint16_t error;
    };
    const Case cases[] = {
        {"a sort column using a later one", {{1, {2}, {}, true}, {2, {}, {}}}, true, kDerivedErrorSortOrder},
        {"a sort column using itself", {{1, {1}, {}, true}}, true, kDerivedErrorSortOrder},
        {"a group not sorted on", {{1, {}, {{eSummaryKind::Total, 0, kSalary, kState, 0}}}}, false,
         kDerivedErrorGroupNotSorted},
        {"by month on a text", {{1, {}, {{eSummaryKind::Total, 0, kSalary, kState, 1}}}}, true,
         kDerivedErrorGroupNotDate},
    };
    for (const Case& c : cases) {
        Planned planned(c.formulas, c.stateSorted);
        EXPECT_FALSE(planned.planner->CheckDependencies()) << c.what;
        EXPECT_EQ(planned.planner->GetError(), c.error) << c.what;
    }
    // A sort column using an earlier one is sound.
    Planned sound({{1, {}, {}}, {2, {1}, {}, true}});
    EXPECT_TRUE(sound.planner->CheckDependencies());
}

TEST(DerivedPlanner, TheHundredAndSixtiethDerivedFieldIsRefused)
{
    cDerivedPlanner planner([] {});
    for (uint16_t n = 1; n <= kMaxDerivedFields; ++n)
        ASSERT_TRUE(planner.AddDerivedColumn(FieldOf(n), n, kMoney, false)) << n;
    EXPECT_FALSE(planner.AddDerivedColumn(FieldOf(160), 160, kMoney, false));
}

}  // namespace
