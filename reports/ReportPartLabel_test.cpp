// The labels of report parts: a part's kind, and for a group part its break
// mode, what it breaks on and whether it heads or ends its group, with the
// break mode put right for the type of its field.
#include "reports/ReportPartLabel.h"

#include "core/ProgramTesting.h"
#include "engine/EngineDatabase.h"
#include "engine/SessionTestFixture.h"
#include "reports/FFPart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ReportPartLabel : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        previous_ = SetDefaultModule(resources_.get());
        session = CreateDatabase("labels.kdb", {{"State", eng::fieldtype::kText}, {"Hired", eng::fieldtype::kDate}});
        state = uint16_t(FieldAt(*session, 0));
        hired = uint16_t(FieldAt(*session, 1));
    }
    void TearDown() override
    {
        SetDefaultModule(previous_);
        SessionTest::TearDown();
    }

    uint16_t state = 0, hired = 0;

private:
    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previous_ = nullptr;
};

TEST_F(ReportPartLabel, LabelsNameTheKindOrTheGroupsBreakAndMendTheBreakMode)
{
    constexpr uint16_t kGone = 0x6000;
    struct Case {
        uint16_t kind, field, column, mode;
        const char* label;
        uint16_t modeAfter;
    };
    const Case cases[] = {
        {kPartPageHeader, 0, 0, 0, "Page Header", 0},
        {kPartFirstPageFooter, 0, 0, 0, "First Page Footer", 0},
        {kPartGroupHeader, state, 0, 1, "First Letter of State Header", 1},
        {kPartGroupFooter, state, 0, 0, "State Footer", 0},
        // A text field in a date mode takes the plain one; a date field
        // below the day mode takes the day mode.
        {kPartGroupHeader, state, 0, 3, "State Header", 0},
        {kPartGroupHeader, hired, 0, 1, "Day of Hired Header", 2},
        {kPartGroupFooter, hired, 0, 4, "Year of Hired Footer", 4},
        {kPartGroupHeader, kGone, 0, 0, " (missing)", 0},
        {kPartGroupFooter, 0, 30, 0, "#30 Footer", 0},
        {kPartGroupFooter, 0, 40, 0, " (missing)", 0},
    };
    for (const Case& c : cases) {
        cFFPart part(c.kind, cPixelRect{{0, 0, kPartWidth, 48}});
        part.GetRecord().breakField = c.field;
        part.GetRecord().breakColumn = c.column;
        part.GetRecord().breakSource = c.column ? kBreakOnColumn : kBreakOnField;
        part.GetRecord().breakMode = c.mode;
        UpdatePartLabel(part, session->GetDatabase(), [](uint16_t column) { return column == 30; });
        EXPECT_EQ(std::string(part.GetLabel().Text()), c.label) << c.label;
        EXPECT_EQ(part.GetRecord().breakMode, c.modeAfter) << c.label;
    }
}

}  // namespace
