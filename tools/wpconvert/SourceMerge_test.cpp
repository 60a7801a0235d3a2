// The host's merge over a copy of the sample database, driven as the user
// drives it: the login typed, a retrieve and a sort chosen in the merge
// source's dialogs (each read back as typed), and the merged records
// printed in the chosen order; saved retrieves and sorts chosen in the
// dialogs instead; a programmed field written in the Program Helper; the
// dialogs' pictures looked at.
#include "tools/wpconvert/SourceMerge.h"

#include "merge/MergeSourceTesting.h"
#include "merge/SourceDialogs.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace mergesource;

namespace {

// Drives whole merges through the real dialogs and compares the printed lines. A dialog runs
// inside the call that opens it, so each test first leaves its actions with WhenUp and then makes
// that call; a dialog opened from another gets its actions inside the first one's. The helpers
// below find controls by number, change them and notify the dialog, as a user's action would. The
// fixture supplies the application, the user who answers through dialogs, and the script that
// records message boxes.
class HostSourceMerge : public mergetest::cSampleSourceTest {
protected:
    // Declared before app, which is given its address: members are built in this order and
    // destroyed in the reverse one.
    cMemoryModule module;
    cApplication app{&module, &module};
    cDialogSourceUser user;
    // Keeps the message boxes shown, so a test can require that there were none, and holds answers
    // set in advance.
    cMessageBoxScript boxes;
};

// The user's actions on the dialogs' controls.
void Type(cDialog& dialog, uint16_t id, const char* text)
{
    // The cast gives null for a missing control and for one of another kind. The assertion then
    // leaves this helper only; the test itself runs on.
    auto* edit = dynamic_cast<cEditField*>(dialog.FindItem(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->SetText(text);
    dialog.OnTextChanged(edit);
}

// Serves list boxes and combo boxes alike, choosing the entry whose whole text matches.
void Pick(cDialog& dialog, uint16_t id, const std::string& text)
{
    cView* item = dialog.FindItem(id);
    if (auto* list = dynamic_cast<cListBox*>(item)) {
        const int32_t at = list->FindStringExact(-1, text.c_str());
        ASSERT_GE(at, 0) << text;
        list->SetCurSel(at);
    } else {
        auto* combo = dynamic_cast<cComboBox*>(item);
        ASSERT_NE(combo, nullptr) << id;
        const int32_t at = combo->FindStringExact(-1, text.c_str());
        ASSERT_GE(at, 0) << text;
        combo->SetCurSel(at);
    }
    // Sent after the selection is set, so that the dialog's handler finds the new choice.
    dialog.OnListNotify(item);
}

// A number that is not a list box's gives an empty result, since the loop tests the pointer first.
std::vector<std::string> Items(const cDialog& dialog, uint16_t id)
{
    std::vector<std::string> items;
    const auto* list = dynamic_cast<const cListBox*>(dialog.FindItem(id));
    for (int32_t i = 0; list && i < list->GetCount(); ++i)
        items.push_back(list->ItemText(i).Bytes());
    return items;
}

// The control must exist, for the result of FindItem is used at once.
std::string Shown(const cDialog& dialog, uint16_t id)
{
    cString text;
    dialog.FindItem(id)->GetText(text);
    return text.Bytes();
}

// A restriction added in the retrieve dialog, as the user adds it.
void Restrict(cDialog& d, const char* field, const char* type)
{
    // 30 lists the fields, 40 adds the chosen one, and 80 sets the type of the restriction just
    // added. The value is left to the caller, whose boxes depend on the type.
    Pick(d, 30, field);
    d.DoCommand(40);
    Pick(d, 80, type);
}

TEST_F(HostSourceMerge, ALoggedInRetrieveAndSortPrintTheChosenRecordsInOrder)
{
    // Gives the database its login. The tests that leave this out meet the retrieve dialog first.
    MakeMembers();
    testkit::WhenUp<cLoginDialog>([](cLoginDialog& d) {
        Type(d, 202, "Clerk");
        Type(d, 203, "Ledger");
        testkit::Pump();
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("merge-source-login");
        EXPECT_FALSE(shot.IsEmpty());
        // In these dialogs command 2 accepts and command 3 cancels.
        d.DoCommand(2);
    });
    testkit::WhenUp<cRetrieveDialog>([](cRetrieveDialog& d) {
        const std::vector<std::string> fields = Items(d, 30);
        EXPECT_EQ(std::find(fields.begin(), fields.end(), "Salary"), fields.end()) << "hidden from the clerk";
        EXPECT_FALSE(d.FindItem(50)->IsEnabled()) << "nothing to remove yet";
        // A range has two ends, typed into 95 and 105; the single box 90 of the other types is
        // hidden meanwhile.
        Restrict(d, "State", "Range");
        EXPECT_TRUE(d.FindItem(95)->IsVisible());
        EXPECT_FALSE(d.FindItem(90)->IsVisible());
        Type(d, 95, "IA");
        Type(d, 105, "MA");
        Restrict(d, "Active", "Equals");
        EXPECT_TRUE(d.FindItem(114)->IsVisible()) << "a yes/no field is True or False";
        d.DoCommand(114);
        // Added only to be taken away: 50 removes the selected restriction, which is the newest,
        // and leaves State and Active.
        Restrict(d, "Company", "Contains");
        Type(d, 90, "a..b");
        d.DoCommand(50);
        EXPECT_EQ(Items(d, 70), (std::vector<std::string>{"State", "Active"}));
        // Each restriction reads back as it was typed.
        Pick(d, 70, "State");
        EXPECT_EQ(Shown(d, 80), "Range");
        EXPECT_EQ(Shown(d, 95), "IA");
        EXPECT_EQ(Shown(d, 105), "MA");
        Pick(d, 70, "Active");
        EXPECT_EQ(Shown(d, 80), "Equals");
        EXPECT_TRUE(dynamic_cast<cRadioButton*>(d.FindItem(114))->IsChecked());
        Pick(d, 70, "State");
        testkit::Pump();
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("merge-source-retrieve");
        EXPECT_FALSE(shot.IsEmpty());
        // Left here, while the retrieve dialog is up, because command 500 below opens the sort
        // dialog and returns only when that has closed.
        testkit::WhenUp<cSortDialog>([](cSortDialog& s) {
            Pick(s, 30, "State");
            s.DoCommand(40);
            // In the sort dialog 90 is the button for descending and 80 the one for ascending; in
            // the retrieve dialog 90 is a text box. It acts on State, the field just added.
            s.DoCommand(90);
            Pick(s, 30, "Name");
            s.DoCommand(40);
            EXPECT_TRUE(dynamic_cast<cRadioButton*>(s.FindItem(80))->IsChecked()) << "a new sort field ascends";
            testkit::Pump();
            const testkit::Screenshot picture = testkit::WriteModalScreenshot("merge-source-sort");
            EXPECT_FALSE(picture.IsEmpty());
            s.DoCommand(2);
        });
        d.DoCommand(500);
        // The sort reads back too: a second look shows it unchanged.
        testkit::WhenUp<cSortDialog>([](cSortDialog& s) {
            EXPECT_EQ(Items(s, 70), (std::vector<std::string>{"State", "Name"}));
            Pick(s, 70, "State");
            EXPECT_TRUE(dynamic_cast<cRadioButton*>(s.FindItem(90))->IsChecked());
            // Cancelled, so this look leaves the sort as it was accepted before.
            s.DoCommand(3);
        });
        d.DoCommand(500);
        d.DoCommand(2);
    });
    std::ostringstream out, errors;
    // The last entry starts with "=", so it is requested as a formula without that sign, though
    // the heading line prints it as given.
    ASSERT_EQ(wpconvert::MergeDatabase(Path(), {"Name", "City", "State", "Salary", "=City + \", \" + State"}, user,
                                       out, errors),
              0)
        << errors.str();
    // The range IA to MA takes in IA, IL and MA but not ME, and the only IA record is not active,
    // which leaves four. State descends, so MA precedes IL, and names ascend within each. Salary
    // is hidden from this login, so its column holds the error text.
    EXPECT_EQ(out.str(), "Name\tCity\tState\tSalary\t=City + \", \" + State\n"
                         "Ada Byrne\tBoston\tMA\t#MAIL MERGE ERROR!\tBoston, MA\n"
                         "Tomas Reyes\tBoston\tMA\t#MAIL MERGE ERROR!\tBoston, MA\n"
                         "Grace Holm\tChicago\tIL\t#MAIL MERGE ERROR!\tChicago, IL\n"
                         "Marcus Webb\tChicago\tIL\t#MAIL MERGE ERROR!\tChicago, IL\n");
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(HostSourceMerge, ADateTypedInItsBoxesIsStoredInTheUsersOrder)
{
    // A scripted user takes the place of the dialogs' user, so the test can build the retrieve
    // dialog itself with a fixed date order, separator and year.
    mergetest::cScriptedSourceUser scripted;
    scripted.choose = [](cSourceSpecs& specs) {
        cRetrieveDialog dialog(specs, {2, "-"}, 2026);
        dialog.Build();
        // Answers the command that closed the dialog, so choose reports true only when it was
        // accepted.
        return testkit::ExecuteScripted(dialog, [](cDialog& d) {
                   Restrict(d, "Hired", "Greater Than/Equals");
                   EXPECT_TRUE(d.FindItem(130)->IsVisible());
                   EXPECT_EQ(Shown(d, 132), "-");
                   // With order 2 the boxes run year, month, day, and 132 between them shows the
                   // separator.
                   Type(d, 130, "2001");
                   Type(d, 134, "2");
                   Type(d, 138, "31");
                   // Choosing something else and then the restriction again shows the stored date:
                   // 2001 is no leap year, so day 31 of month 2 has become 28.
                   Pick(d, 30, "Name");
                   Pick(d, 70, "Hired");
                   EXPECT_EQ(Shown(d, 138), "28") << "the 31st of February is its last day";
                   d.DoCommand(2);
               }) == 2;
    };
    std::ostringstream out, errors;
    ASSERT_EQ(wpconvert::MergeDatabase(Path(), {"Name", "Hired"}, scripted, out, errors), 0) << errors.str();
    // Only two records were hired on or after 28 February 2001; the next latest is from 1999.
    // Without a sort they keep the order of the table.
    EXPECT_EQ(out.str(), "Name\tHired\nYuki Tanabe\t4/3/2001\nDaniel Ortiz\t5/5/2003\n");
}

TEST_F(HostSourceMerge, TheProgressShowsThePhaseAndStopsAtCancel)
{
    cMergeProgressDialog progress;
    // Open returns while the dialog stays up, so the test can go on changing it.
    progress.Open();
    progress.SetPhase("Searching");
    progress.SetPercent(40);
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*progress.GetWindow(), "merge-source-progress");
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_EQ(progress.Percent(), 40);
    progress.SetPercent(-5);
    EXPECT_EQ(progress.Percent(), 100) << "a negative percentage shows a full bar";
    EXPECT_FALSE(progress.Cancelled());
    // Cancelling only raises a flag, which whoever runs the merge has to ask for.
    progress.DoCommand(3);
    EXPECT_TRUE(progress.Cancelled());
}

TEST_F(HostSourceMerge, ACancelledLoginMergesNothing)
{
    MakeMembers();
    testkit::WhenUp<cLoginDialog>([](cLoginDialog& d) { d.DoCommand(3); });
    std::ostringstream out, errors;
    EXPECT_EQ(wpconvert::MergeDatabase(Path(), {"Name"}, user, out, errors), 1);
    // Not even the heading is printed, because it is written only after the retrieve has
    // succeeded.
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(boxes.Shown().empty()) << "a cancelled login is not an error to tell";
}

TEST_F(HostSourceMerge, ASavedRetrieveAndSortChosenInTheDialogsMergeTheirRecordsInTheirOrder)
{
    // Both specs are saved before the merge opens its dialogs, which then find them by these
    // names. The true given to SortText makes the sort descending.
    SaveSpec(eng::catalogkind::kRetrieve, "In Illinois", {{"State", "IL"}});
    SaveSpec(eng::catalogkind::kSort, "By name, Z first", {{"Name", mergesource::SortText(1, true)}});
    testkit::WhenUp<cRetrieveDialog>([](cRetrieveDialog& d) {
        // Control 401 names the saved retrieve in use, and shows this text when there is none.
        EXPECT_EQ(Shown(d, 401), "< Untitled >");
        EXPECT_TRUE(d.ChooseSaved("In Illinois"));
        EXPECT_EQ(Items(d, 70), (std::vector<std::string>{"State"})) << "the saved retrieve's restrictions";
        Pick(d, 70, "State");
        EXPECT_EQ(Shown(d, 80), "Equals");
        EXPECT_EQ(Shown(d, 90), "IL");
        testkit::WhenUp<cSortDialog>([](cSortDialog& s) {
            EXPECT_TRUE(s.ChooseSaved("By name, Z first"));
            EXPECT_EQ(Items(s, 70), (std::vector<std::string>{"Name"}));
            testkit::Pump();
            const testkit::Screenshot picture = testkit::WriteModalScreenshot("merge-source-saved-sort");
            EXPECT_FALSE(picture.IsEmpty());
            s.DoCommand(2);
        });
        d.DoCommand(500);
        testkit::Pump();
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("merge-source-saved-retrieve");
        EXPECT_FALSE(shot.IsEmpty());
        d.DoCommand(2);
    });
    std::ostringstream out, errors;
    ASSERT_EQ(wpconvert::MergeDatabase(Path(), {"Name", "State"}, user, out, errors), 0) << errors.str();
    // The saved sort descends by name, so M comes before G.
    EXPECT_EQ(out.str(), "Name\tState\nMarcus Webb\tIL\nGrace Holm\tIL\n");
    EXPECT_TRUE(boxes.Shown().empty());

    // A change by hand leaves the saved retrieve: back to "< Untitled >".
    testkit::WhenUp<cRetrieveDialog>([](cRetrieveDialog& d) {
        EXPECT_TRUE(d.ChooseSaved("In Illinois"));
        // The saved restriction on State stays and City is added to it, so both must hold.
        Restrict(d, "City", "Equals");
        EXPECT_EQ(Shown(d, 401), "< Untitled >");
        Type(d, 90, "Springfield");
        d.DoCommand(2);
    });
    std::ostringstream none, said;
    wpconvert::MergeDatabase(Path(), {"Name"}, user, none, said);
    // A merge that matches no record still prints its heading line.
    EXPECT_EQ(none.str(), "Name\n") << "State IL and City Springfield: no one";
}

TEST_F(HostSourceMerge, TheMergeInfoIsWrittenOnlyWithItsFirstTwoPlaces)
{
    uint16_t first = 0, second = 0, third = 0;
    // The first two places are required and the third is optional: a null in either of the first
    // two makes the call answer false.
    EXPECT_FALSE(GetMergeInfo(nullptr, &second, &third));
    EXPECT_FALSE(GetMergeInfo(&first, nullptr, &third));
    EXPECT_EQ(third, 0) << "nothing written";
    EXPECT_TRUE(GetMergeInfo(&first, &second, nullptr));
    EXPECT_EQ(std::vector<uint16_t>({first, second}), (std::vector<uint16_t>{1, 100}));
    EXPECT_TRUE(GetMergeInfo(&first, &second, &third));
    EXPECT_EQ(third, 7);
}

TEST_F(HostSourceMerge, AProgrammedFieldIsWrittenInTheProgramHelperAndCheckedByTheEngine)
{
    // The source is used directly here, since editing a formula is a step apart from a merge.
    cEngineMergeSource source(user);
    testkit::WhenUp<cProgramHelperDialog>([this](cProgramHelperDialog& d) {
        // 302 lists field names and 303 functions; the categories in 305 apply to the functions
        // only.
        EXPECT_TRUE(dynamic_cast<cRadioButton*>(d.FindItem(302))->IsChecked());
        EXPECT_FALSE(d.FindItem(305)->IsEnabled()) << "no categories for the field names";
        EXPECT_FALSE(d.FindItem(2)->IsEnabled()) << "nothing written yet";
        const std::vector<std::string> fields = Items(d, 306);
        EXPECT_NE(std::find(fields.begin(), fields.end(), "City"), fields.end());
        // Each double-click puts its entry and a blank in place of the
        // selection: a field's name, a function's text to fill in, or the
        // name itself where the function has none.
        const struct {
            // The category is null for the step with field names, which skips the choice in 305.
            // The formula is the whole text expected after the step, so it grows from row to row.
            uint16_t button;
            const char* category;
            const char* entry;
            const char* formula;
        } steps[] = {
            {302, nullptr, "City", "City "},
            {303, "Date/Time", "@D()", "City @D(date) "},
            {303, "All", "@DATE", "City @D(date) @DATE "},
            {303, "Operators", "+", "City @D(date) @DATE + "},
        };
        for (const auto& step : steps) {
            d.DoCommand(step.button);
            if (step.category)
                Pick(d, 305, step.category);
            Pick(d, 306, step.entry);
            // Selecting an entry changes nothing in the formula; the double-click inserts it.
            d.OnListDoubleClick(d.FindItem(306));
            EXPECT_EQ(Shown(d, 301), step.formula) << step.entry;
        }
        EXPECT_TRUE(d.FindItem(2)->IsEnabled());
        testkit::Pump();
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("merge-program-helper");
        EXPECT_FALSE(shot.IsEmpty());
        // Not understood: asked, No stays with the fault on selected.
        Type(d, 301, "Nowhere + City");
        // The answer is set before the command, because the box comes up while DoCommand runs.
        boxes.Answer(kBoxAnswerNo);
        d.DoCommand(2);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        int32_t from = 0, to = 0;
        dynamic_cast<cEditField*>(d.FindItem(301))->GetSel(from, to);
        EXPECT_LT(from, to);
        // "Nowhere + City" has 14 characters: 7, then 3 for the plus and its blanks, then 4.
        EXPECT_EQ(to, 14) << "selected from the fault to the end";
        // The dialog is still up after the No, so the formula can be replaced and accepted.
        Type(d, 301, "City + \", \" + State");
        d.DoCommand(2);
    });
    std::string formula;
    ASSERT_TRUE(source.EditProgrammedField(info, formula));
    EXPECT_EQ(formula, "City + \", \" + State");
    // Checking the formula leaves no connection to the database open.
    EXPECT_FALSE(source.IsConnected());

    testkit::WhenUp<cProgramHelperDialog>([](cProgramHelperDialog& d) {
        EXPECT_EQ(Shown(d, 301), "Name") << "the formula it was given";
        d.DoCommand(3);
    });
    formula = "Name";
    // Cancelling answers false and leaves the caller's formula as it was.
    EXPECT_FALSE(source.EditProgrammedField(info, formula));
    EXPECT_EQ(formula, "Name");
}

}  // namespace
