// The field selection dialog built from the real template over a real
// database: what Add, Remove and their "all" forms leave in both lists, the
// buttons' states after each step, the chosen ids in order and the state of
// the option box.
#include "layout/FieldSelectDlg.h"

#include "controls/OwnerDrawLists.h"
#include "documents/DocumentsTesting.h"
#include "platform/ksdbeng/EngineConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every test here builds its dialog from this one template, so list boxes, buttons and the option
// box are the real controls.
constexpr uint16_t kTemplate = 31630;

class FieldSelectDialog : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // The fields are created in an order that differs from their name order. The dialog is
        // expected to list Born City Name Salary, so a list in creation order would fail the
        // tests.
        session = CreateDatabase("fields.kdb", {{"Name", eng::fieldtype::kText},
                                                {"City", eng::fieldtype::kText},
                                                {"Salary", eng::fieldtype::kMoney},
                                                {"Born", eng::fieldtype::kDate}});
    }

    // The list's texts, a used field in brackets.
    static std::string Rows(const cBaseOwnerDrawListBox& list)
    {
        std::string rows;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            // Items are read back as string objects because the enabled state, which marks a field
            // as free or used, belongs to the item and not to its text.
            const auto* item = dynamic_cast<const cOwnerDrawStrObject*>(list.ItemAt(i));
            const std::string text = item->Text().Bytes();
            rows += (rows.empty() ? "" : " ") + (item->IsEnabled() ? text : "[" + text + "]");
        }
        return rows;
    }
    // The enabled ones of Add, Remove, Add all and Remove all.
    static std::string Buttons(cLayoutFieldDialog& dialog)
    {
        // The ids come out in the loop's order, so the expected strings read Add 120, Remove 130,
        // Add all 140, Remove all 144. "120 140" therefore means that only the two adding buttons
        // are on.
        std::string on;
        for (const uint16_t id : {cLayoutFieldDialog::kAdd, cLayoutFieldDialog::kRemove, cLayoutFieldDialog::kAddAll,
                                  cLayoutFieldDialog::kRemoveAll})
            if (dialog.FindItem(id)->IsEnabled())
                on += (on.empty() ? "" : " ") + std::to_string(id);
        return on;
    }
    static void Select(cBaseOwnerDrawListBox& list, std::vector<int32_t> rows)
    {
        // Clears the selection first, since the dialog opens with row 0 of the field list selected
        // and SetSel adds to what is there.
        list.SetCurSel(cListBox::kNone);
        for (const int32_t row : rows)
            list.SetSel(row, true);
    }
    // Translates names to the engine's ids through the current session, so cases can be written by
    // name. The order is kept because the chosen ids are compared in order.
    std::vector<int32_t> Ids(std::vector<std::string> names)
    {
        std::vector<int32_t> ids;
        for (const std::string& name : names)
            ids.push_back(int32_t(session->GetDatabase()->FindFieldByName(name.c_str())));
        return ids;
    }
};

TEST_F(FieldSelectDialog, StartsWithTheFirstFieldSelectedAndNothingChosen)
{
    cLayoutFieldDialog dialog(nullptr, session.get(), kTemplate, 1);
    // No command has run yet, so the button states are asked for explicitly. The cases below don't
    // need this, as each of them ends with a command.
    dialog.UpdateButtons();
    EXPECT_EQ(Rows(dialog.GetFieldList()), "Born City Name Salary");
    EXPECT_EQ(dialog.GetFieldList().GetCurSel(), 0);
    EXPECT_EQ(Rows(dialog.GetChosenList()), "");
    // A free field is selected and others are free, so both adding buttons are on. With nothing
    // chosen, both removing ones are off.
    EXPECT_EQ(Buttons(dialog), "120 140");
    EXPECT_TRUE(dialog.GetChosenFieldIds().empty());
}

TEST_F(FieldSelectDialog, EachStepLeavesBothListsAndTheButtonsInStep)
{
    using Dialog = cLayoutFieldDialog;
    // One row of the table: the steps run on a newly opened dialog, then what both lists, the
    // chosen list's selection, the buttons and the ids must be.
    struct Case {
        const char* what;
        std::function<void(Dialog&)> steps;
        std::string fields, chosen;
        std::vector<int32_t> chosenSelected;
        std::string buttons;
        std::vector<std::string> ids;
    } cases[] = {
        // The database's list is in the engine's name order: Born City Name Salary.
        {"add the selection, lowest first",
         [](Dialog& d) {
             // Rows are selected as 3, then 1, yet City (row 1) must come before Salary (row 3):
             // adding follows the rows, not the order of selecting. Both new entries end up
             // selected in the chosen list.
             Select(d.GetFieldList(), {3, 1});
             d.DoCommand(Dialog::kAdd);
         },
         "Born [City] Name [Salary]", "City Salary", {0, 1}, "130 140 144", {"City", "Salary"}},
        {"a selection mixing free and used fields adds only the free ones",
         [](Dialog& d) {
             // Name goes first. The second selection covers Born, Name and Salary, of which Name
             // is already used, so just Born and Salary are appended and become the selected rows
             // 1 and 2.
             Select(d.GetFieldList(), {2});
             d.DoCommand(Dialog::kAdd);
             Select(d.GetFieldList(), {0, 2, 3});
             d.DoCommand(Dialog::kAdd);
         },
         "[Born] City [Name] [Salary]", "Name Born Salary", {1, 2}, "130 140 144", {"Name", "Born", "Salary"}},
        {"add all after a choice keeps the chosen order",
         [](Dialog& d) {
             // Salary is chosen by hand and stays in front; Add all appends the free ones in list
             // order and selects them. No free field is left, so 120 and 140 are off.
             Select(d.GetFieldList(), {3});
             d.DoCommand(Dialog::kAdd);
             d.DoCommand(Dialog::kAddAll);
         },
         "[Born] [City] [Name] [Salary]", "Salary Born City Name", {1, 2, 3}, "130 144",
         {"Salary", "Born", "City", "Name"}},
        {"removing the first entries selects the new first one",
         [](Dialog& d) {
             // The chosen list is Born City Name Salary. Without its rows 0 and 1 there is no
             // entry before the gap, so the selection falls on Name, the new row 0.
             d.DoCommand(Dialog::kAddAll);
             Select(d.GetChosenList(), {0, 1});
             d.DoCommand(Dialog::kRemove);
         },
         "Born City [Name] [Salary]", "Name Salary", {0}, "120 130 140 144", {"Name", "Salary"}},
        {"removing from the middle selects the entry before",
         [](Dialog& d) {
             // Rows 2 and 3 go, and City in row 1 is selected as the entry before them. Add stays
             // off although Name and Salary are free again, unlike the case above, where Born came
             // free.
             d.DoCommand(Dialog::kAddAll);
             Select(d.GetChosenList(), {2, 3});
             d.DoCommand(Dialog::kRemove);
         },
         "[Born] [City] Name Salary", "Born City", {1}, "130 140 144", {"Born", "City"}},
        {"removing the last entry leaves nothing to remove",
         [](Dialog& d) {
             // Add without a Select call works on the opening selection, Born. Once it is removed
             // again, lists and buttons are back in the opening state.
             d.DoCommand(Dialog::kAdd);
             Select(d.GetChosenList(), {0});
             d.DoCommand(Dialog::kRemove);
         },
         "Born City Name Salary", "", {}, "120 140", {}},
        {"remove all frees every field",
         [](Dialog& d) {
             d.DoCommand(Dialog::kAddAll);
             d.DoCommand(Dialog::kRemoveAll);
         },
         "Born City Name Salary", "", {}, "120 140", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case keeps one case's choices from reaching the next; the trace
        // above names the case that failed.
        cLayoutFieldDialog dialog(nullptr, session.get(), kTemplate, 1);
        c.steps(dialog);
        EXPECT_EQ(Rows(dialog.GetFieldList()), c.fields);
        EXPECT_EQ(Rows(dialog.GetChosenList()), c.chosen);
        // Rows are gathered from the top, so chosenSelected has to be written in ascending order.
        std::vector<int32_t> selected;
        for (int32_t row = 0; row < dialog.GetChosenList().GetCount(); ++row)
            if (dialog.GetChosenList().GetSel(row))
                selected.push_back(row);
        EXPECT_EQ(selected, c.chosenSelected);
        EXPECT_EQ(dialog.GetChosenCount(), uint16_t(dialog.GetChosenList().GetCount()));
        EXPECT_EQ(Buttons(dialog), c.buttons);
        EXPECT_EQ(dialog.GetChosenFieldIds(), Ids(c.ids));
    }
}

TEST_F(FieldSelectDialog, ADatabaseWithoutFieldsOffersNothing)
{
    // Takes the place of the session on the four-field database that SetUp opened.
    session = CreateDatabase("empty.kdb");
    cLayoutFieldDialog dialog(nullptr, session.get(), kTemplate, 1);
    dialog.UpdateButtons();
    EXPECT_EQ(dialog.GetFieldList().GetCount(), 0);
    // There is no first row to select, and Add all is off as well, because it needs at least one
    // free field.
    EXPECT_EQ(dialog.GetFieldList().GetCurSel(), cListBox::kNone);
    EXPECT_EQ(Buttons(dialog), "");
}

TEST_F(FieldSelectDialog, TheOptionBoxStartsAsTheFlagSaysAndAnswersItsState)
{
    // No command runs before the state is read, so the answer comes from the constructor's flag
    // alone.
    for (const uint16_t flag : {0, 1}) {
        cLayoutFieldDialog dialog(nullptr, session.get(), kTemplate, flag);
        EXPECT_EQ(dialog.GetOptionState(), flag ? cLayoutFieldDialog::kOptionChecked : cLayoutFieldDialog::kOptionUnchecked);
    }
}

TEST_F(FieldSelectDialog, OkAndCancelEndTheDialogWithTheirCommand)
{
    // Each command gets its own dialog, because the result is kept in the dialog. It is the
    // command's number itself, which lets a caller tell the two endings apart.
    for (const uint16_t command : {2, 3}) {
        cLayoutFieldDialog dialog(nullptr, session.get(), kTemplate, 1);
        EXPECT_EQ(dialog.DoCommand(command), 1);
        EXPECT_EQ(dialog.GetResult(), command);
    }
}

}  // namespace
