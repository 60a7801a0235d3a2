// The column-number spin edit as a dialog template builds it: its steps
// skip the numbers other columns use and turn back at the range's ends,
// the column's own number is free, a full range leaves the text and rings
// the bell, and it does not step before it has an owner.
#include "reports/DerivedSpinEdit.h"
#include "reports/ReportDialogTesting.h"

#include "core/BaseDialog.h"
#include "platform/ksutil/IntlSettings.h"
#include "platform/testkit/Fakes.h"

#include <set>

namespace reportdlgtest {
namespace {

constexpr uint16_t kDataFieldTemplate = 31880;
constexpr uint16_t kNumberEdit = 158;

class DerivedSpinEdit : public ReportDialogTest {
protected:
    cDerivedSpinEditControl& BuiltControl()
    {
        dialog.LoadTemplate(kDataFieldTemplate);
        auto* control = dynamic_cast<cDerivedSpinEditControl*>(dialog.FindItem(kNumberEdit));
        EXPECT_NE(control, nullptr) << "the template's class name builds the control";
        return *control;
    }

    cBaseDialog dialog{nullptr, 0};
};

TEST_F(DerivedSpinEdit, StepsLandOnTheNextNumberNoOtherColumnUses)
{
    // The range is 1 to 10 in steps of 1. Up from 10 with 9 and 10 taken stays on 10, turns, tries
    // 9 and lands on 8. Own number 0 lies outside the range, so with all ten taken none is exempt,
    // and the search ends after 2 * ((10 - 1) / 1 + 1) = 20 tries with one beep.
    const struct {
        const char* what;
        std::set<uint16_t> used;
        uint16_t own;
        const char* text;
        bool up;
        const char* shown;
        int beeps;
    } cases[] = {
        {"3 and 4 used: up from 2 shows 5", {3, 4}, 2, "2", true, "5", 0},
        {"the own number is free", {3}, 3, "2", true, "3", 0},
        {"down skips a used number", {4}, 9, "5", false, "3", 0},
        {"taken at the maximum: up turns down", {9, 10}, 1, "10", true, "8", 0},
        {"taken at the minimum: down turns up", {1, 2}, 7, "1", false, "3", 0},
        {"free at the maximum: up stays", {}, 1, "10", true, "10", 0},
        {"every number taken: the text stays and the bell rings", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, "4", true,
         "4", 1},
        {"every number taken, stepping down too", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, "4", false, "4", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, so that no text, range or owner carries over from the one
        // before.
        cBaseDialog shown(nullptr, 0);
        shown.LoadTemplate(kDataFieldTemplate);
        // The reference cast throws std::bad_cast if the template built another class, so a case
        // cannot run on the wrong control.
        auto& control = dynamic_cast<cDerivedSpinEditControl&>(*shown.FindItem(kNumberEdit));
        layout = std::make_unique<cGraphicList>();
        owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
        for (uint16_t number : c.used)
            AddDerived(number, "1");
        control.SetRange(1, 10, 1);
        control.SetOwner(owner.get(), c.own);
        // Must follow SetOwner, which writes the own number into the field and would replace the
        // starting text.
        control.SetText(c.text);
        // Made after the setup, so that it spans the step alone.
        testkit::BeepCounter beeps;
        if (c.up)
            control.StepUp();
        else
            control.StepDown();
        cString text;
        control.GetText(text);
        EXPECT_STREQ(text.Text(), c.shown);
        EXPECT_EQ(beeps.Count(), c.beeps);
    }
}

TEST_F(DerivedSpinEdit, TheOwnerShowsTheNumberAndWithoutOneNothingSteps)
{
    cDerivedSpinEditControl& control = BuiltControl();
    control.SetText("7");
    // StepSkippingUsed returns at once while owner_ is null, before it looks at the value or the
    // range.
    control.StepUp();
    cString text;
    control.GetText(text);
    EXPECT_STREQ(text.Text(), "7") << "no owner yet";

    // With a comma as separator a grouped format would give 1,250, so the 1250 expected below
    // shows that SetOwner writes the number without grouping.
    UtilGetIntlSettings()->number.thousandsSeparator.Set(",");
    control.SetOwner(owner.get(), 1250);
    control.GetText(text);
    EXPECT_STREQ(text.Text(), "1250") << "plain digits the field takes back as a number";
    EXPECT_EQ(control.GetOwnNumber(), 1250);
}

}  // namespace
}  // namespace reportdlgtest
