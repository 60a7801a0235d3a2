// A user's path through the table view with the program's own commands and
// input: the sample database opened in record entry, the table view chosen,
// a cell edited by keys, the row left with a click (which writes the
// record), a column resized by dragging its border, the layout saved; the
// database closed and opened again shows the value and the width.
#include "records/TableViewPathTesting.h"

#include "controls/TableGrid.h"
#include "controls/OwnerDrawLists.h"
#include "controls/TablePanes.h"
#include "controls/ToolBarButtons.h"
#include "core/MenuManager.h"
#include "documents/DocumentServices.h"
#include "engine/SavedLayout.h"
#include "layout/LayoutServices.h"
#include "platform/ksscl/Font.h"
#include "platform/testkit/PdfReader.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Window.h"
#include "platform/win/Constants.h"
#include "controls/CellEditor.h"
#include "records/Constants.h"
#include "records/FormEditDoc.h"
#include "records/FormEditPanorama.h"
#include "records/TableViewDoc.h"
#include "records/TableViewGrid.h"

#include <functional>
#include <map>
#include <vector>
#include <string>

namespace rectest {
namespace {

TEST_F(TableViewPath, EditACellMoveRowsResizeAColumnAndFindThemAfterReopening)
{
    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr) << "the table view took over the window";
    EXPECT_TRUE(Shown().IsTableViewCurrent());
    cString name;
    Table()->GetDocName(name);
    EXPECT_STREQ(name.Text(), "Table View");
    EXPECT_EQ(Table()->GetHelpContext(), 10045u);
    EXPECT_EQ(Grid().GetRowCount(), 12);
    ASSERT_EQ(Grid().GetColumns().Count(), 8) << "a column per field of the form";
    EXPECT_STREQ(Grid().GetColumns().At(0)->GetTitle().Text(), "Name");
    EXPECT_EQ(Grid().GetColumns().At(ColumnOf("Salary"))->GetFormat() & 3, 2) << "money is right-aligned";
    testkit::Pump();
    testkit::Screenshot shown = testkit::WriteScreenshot(*app->GetMainWindow(), "table-view");
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_TRUE(shown.HasInk(shown.AreaOf(Cells())));

    // Down twice to the third record, Enter edits its City, the keys type.
    const int32_t city = ColumnOf("City");
    testkit::Click(Cells(), CellPoint(0, city));
    testkit::PressVirtualKey(VK_DOWN, 0, &Cells());
    testkit::PressVirtualKey(VK_DOWN, 0, &Cells());
    EXPECT_EQ(Cells().GetCurrentRow(), 2);
    EXPECT_EQ(Shown().GetCurrentPosition(), 2) << "browsing moves the current record with the cell";
    testkit::PressVirtualKey(VK_RETURN, 0, &Cells());
    ASSERT_TRUE(Cells().IsEditing());
    cCellEditor& editor = *Cells().GetEditField();
    editor.SelectAll();
    for (char key : std::string("BOSTON"))
        testkit::PressVirtualKey(uint16_t(key), 0, &editor);
    testkit::Pump();
    testkit::Screenshot editing = testkit::WriteScreenshot(*app->GetMainWindow(), "table-view-editing");
    ASSERT_FALSE(editing.IsEmpty());
    const std::string before = StoredIn(2, "City");
    EXPECT_NE(before, "boston");

    // A click on another row leaves the record: it is written then.
    testkit::Click(Cells(), CellPoint(5, 0));
    testkit::Pump();
    EXPECT_FALSE(Cells().IsEditing());
    EXPECT_EQ(Shown().GetCurrentPosition(), 5);
    EXPECT_EQ(StoredIn(2, "City"), "boston") << "the row change wrote the record";
    cString shownText;
    Grid().GetCellText(2, Grid().GetColumns().At(city)->GetId(), shownText);
    EXPECT_STREQ(shownText.Text(), "boston");

    // The Name column's border dragged 60 pixels right.
    cColumnHeaderPane& header = *Grid().GetHeader();
    const int32_t border = Grid().GetColumns().At(0)->GetRight() - header.GetScrollPosition().x;
    const int32_t width = Grid().GetColumns().At(0)->GetWidth();
    const int32_t y = Grid().GetHeaderHeight() / 2;
    testkit::MousePress(header, {border, y});
    testkit::MouseMove(header, {border + 30, y});
    testkit::MouseMove(header, {border + 60, y});
    testkit::MouseRelease(header, {border + 60, y});
    testkit::Pump();
    EXPECT_EQ(Grid().GetColumns().At(0)->GetWidth(), width + 60);
    EXPECT_TRUE(Table()->IsLayoutUndoable());

    Choose(kCmdSaveTableLayout);
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
    ASSERT_EQ(Current(), nullptr);

    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Grid().GetColumns().At(0)->GetWidth(), width + 60) << "the layout came back with the form";
    Grid().GetCellText(2, Grid().GetColumns().At(city)->GetId(), shownText);
    EXPECT_STREQ(shownText.Text(), "boston");
    ShowFormView();
    EXPECT_EQ(Table(), nullptr) << "and the form view is back";
    Choose(kCmdCloseDatabase);
}

// An edit belongs to the record it was typed in, or to none. After a Tab
// into the next cell, the editor left with Escape (given up) or Return
// (moved on) and a click on another row store nothing into that row's
// record; only the City typed there is stored, and every row clicked shows
// what its record holds.
TEST_F(TableViewPath, AnEditLeftWithEscapeOrReturnIsNeverStoredIntoTheRowClickedNext)
{
    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr);
    testkit::MakeActive(*app->GetMainWindow());
    const std::vector<Row> before = StoredRows();
    const int32_t city = ColumnOf("City");
    for (const uint16_t leave : {uint16_t(VK_ESCAPE), uint16_t(VK_RETURN)}) {
        SCOPED_TRACE(leave == VK_ESCAPE ? "Escape" : "Return");
        testkit::ClickAsUser(Cells(), CellPoint(1, ColumnOf("Phone")));
        testkit::PressVirtualKeyAsUser(VK_RETURN);
        ASSERT_EQ(EditedField(), "Phone");
        testkit::PressVirtualKeyAsUser(VK_TAB);
        ASSERT_EQ(EditedField(), "Hired");
        testkit::PressVirtualKeyAsUser(leave);
        EXPECT_EQ(EditedField(), leave == VK_ESCAPE ? "<none>" : "Salary");
        testkit::ClickAsUser(Cells(), CellPoint(4, 0));
        EXPECT_FALSE(Cells().IsEditing());
        testkit::ClickAsUser(Cells(), CellPoint(4, city));
        testkit::PressVirtualKeyAsUser(VK_RETURN);
        ASSERT_EQ(EditedField(), "City");
        Cells().GetEditField()->SelectAll();
        for (char key : std::string("NOME"))
            testkit::PressVirtualKeyAsUser(uint16_t(key));
        testkit::ClickAsUser(Cells(), CellPoint(6, 0));
        testkit::Pump();

        std::vector<Row> expected = before;
        expected[4][size_t(city)] = "nome";
        const std::vector<Row> stored = StoredRows();
        EXPECT_EQ(stored, expected);
        for (const int32_t row : {1, 4, 6})
            EXPECT_EQ(ShownRow(row), stored[size_t(row)]) << "row " << row << " shows what is stored";
        EXPECT_TRUE(TakeBoxes().empty());
    }
    Choose(kCmdCloseDatabase);
}

// PgDn, PgUp, Ctrl+Home and Ctrl+End move the table's current row between
// the records, from a cell in edit or not, without the DOS keys; the text
// typed into a cell before the move stays in its own record.
TEST_F(TableViewPath, ThePageAndCtrlHomeEndKeysMoveBetweenTheRowsWithoutTheDosKeys)
{
    ASSERT_EQ(app->GetPreferences()->DOSAccelerators, 0);
    OpenSample();
    Choose(kCmdTableView);
    ASSERT_NE(Table(), nullptr);
    testkit::MakeActive(*app->GetMainWindow());
    const int32_t city = ColumnOf("City");
    testkit::ClickAsUser(Cells(), CellPoint(0, city));
    testkit::PressVirtualKeyAsUser(VK_RETURN);
    ASSERT_EQ(EditedField(), "City");
    Cells().GetEditField()->SelectAll();
    testkit::TypeKeys("Paged");
    struct Case {
        const char* keys;
        uint16_t key;
        uint16_t flags;
        int32_t row;
    };
    const Case cases[] = {
        {"PgDn", VK_NEXT, 0, 1},         {"PgDn again", VK_NEXT, 0, 2},         {"PgUp", VK_PRIOR, 0, 1},
        {"Ctrl+End", VK_END, kKeyControl, 11}, {"PgDn on the last", VK_NEXT, 0, 11}, {"Ctrl+Home", VK_HOME, kKeyControl, 0},
    };
    for (const Case& c : cases) {
        testkit::PressVirtualKeyAsUser(c.key, c.flags);
        testkit::Pump();
        EXPECT_EQ(Shown().GetCurrentPosition(), c.row) << c.keys;
        EXPECT_EQ(Cells().GetCurrentRow(), c.row) << c.keys;
    }
    EXPECT_EQ(StoredIn(0, "City"), "Paged") << "the edit stays in the first record";
    TakeBoxes();
}

// A money field refuses letters as they are typed, in the form and in the
// table: each one beeps and goes nowhere; the number's own characters and
// the currency symbol go in. A text field takes letters.
TEST_F(TableViewPath, AMoneyFieldRefusesLettersWhileTheyAreTypedInBothViews)
{
    OpenSample();
    testkit::MakeActive(*app->GetMainWindow());
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
        int beeps;
    };
    const Case cases[] = {
        {"Salary", "5x2o,0O00.5l", "52,000.5", 4},
        {"Salary", "$(1e3)", "$(1e3)", 0},
        {"City", "Oslo 2", "Oslo 2", 0},
    };
    for (const bool table : {false, true}) {
        if (table) {
            ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table View"}));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(table ? "table: " : "form: ") + c.typed);
            if (table) {
                testkit::ClickAsUser(Cells(), CellPoint(2, ColumnOf(c.field)));
                testkit::PressVirtualKeyAsUser(VK_RETURN);
            } else {
                auto& form = dynamic_cast<cFormEditDoc&>(*Shown().GetView());
                const cRect rect = form.GetFieldRect(FieldNamed(c.field));
                const cPoint at = form.GetFormPanorama()->GetScrollPosition();
                testkit::ClickAsUser(*form.GetFormPanorama(),
                                     {(rect.left + rect.right) / 2 - at.x, (rect.top + rect.bottom) / 2 - at.y});
            }
            cFieldEditBase* editor = table ? Cells().GetEditField()
                                       : dynamic_cast<cFormEditDoc&>(*Shown().GetView()).GetTextEditor();
            ASSERT_NE(editor, nullptr);
            editor->SelectAll();
            testkit::BeepCounter beeps;
            testkit::TypeKeys(c.typed);
            cString text;
            editor->GetText(text);
            EXPECT_STREQ(text.Text(), c.shown);
            EXPECT_EQ(beeps.Count(), c.beeps);
            testkit::PressVirtualKeyAsUser(VK_ESCAPE);
        }
    }
    TakeBoxes();
}

// A database of the user's own whose "With Tax" is calculated from the
// price: a price typed into the table and the row left, the row shows the
// new price with its tax, and so does a fresh read of the record; the form
// agrees. A number field of this database refuses letters too.
TEST_F(TableViewPath, ACalculatedFieldFollowsAPriceEditedInTheTable)
{
    fieldTypes = {{"Price", eng::fieldtype::kMoney}, {"Quantity", eng::fieldtype::kNumber},
                  {"With Tax", eng::fieldtype::kMoney}};
    MakeRecords("Nursery", {"Plant", "Price", "Quantity", "With Tax"},
                {{"Rose", "10", "40", "11"}, {"Fern", "4", "12", "4.40"}, {"Lily", "6", "8", "6.60"}},
                {{"With Tax", "Price * 1.1"}});
    chooser.Answer(PathOf("Nursery.kdb").c_str());
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Open..."}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table View"}));
    ASSERT_NE(Table(), nullptr);
    testkit::MakeActive(*app->GetMainWindow());
    const int32_t withTax = ColumnOf("With Tax");

    testkit::ClickAsUser(Cells(), CellPoint(0, ColumnOf("Price")));
    testkit::PressVirtualKeyAsUser(VK_RETURN);
    ASSERT_EQ(EditedField(), "Price");
    Cells().GetEditField()->SelectAll();
    testkit::TypeKeys("20");
    testkit::ClickAsUser(Cells(), CellPoint(2, 0));
    testkit::Pump();
    EXPECT_EQ(StoredIn(0, "With Tax"), "$22.00");
    EXPECT_EQ(ShownRow(0)[size_t(withTax)], "$22.00") << "the row shows the tax of the new price";

    testkit::ClickAsUser(Cells(), CellPoint(1, ColumnOf("Quantity")));
    testkit::PressVirtualKeyAsUser(VK_RETURN);
    Cells().GetEditField()->SelectAll();
    testkit::BeepCounter beeps;
    testkit::TypeKeys("1x5");
    EXPECT_EQ(EditorText(), "15");
    EXPECT_EQ(beeps.Count(), 1);
    testkit::PressVirtualKeyAsUser(VK_ESCAPE);

    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Form View"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "First Record"}));
    cString shown;
    Shown().GetCurrentFieldText(FieldNamed("With Tax"), shown);
    EXPECT_STREQ(shown.Text(), "$22.00");
    EXPECT_TRUE(TakeBoxes().empty());
}

// The empty row of a new record is left every way a user leaves a row: the
// record goes without a word, the table has its rows again and the record
// gone to is current.
TEST_F(TableViewPath, AnEmptyNewRowIsDroppedWithoutAWordWhenTheUserLeavesIt)
{
    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr);
    testkit::MakeActive(*app->GetMainWindow());
    struct Case {
        const char* way;
        std::function<void()> leave;
        int32_t lands;
    };
    const Case cases[] = {
        {"a click on another row", [&] { testkit::ClickAsUser(Cells(), CellPoint(3, 0)); }, 3},
        {"Previous Record", [&] { ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Previous Record"})); }, 11},
        {"Up", [&] { testkit::PressVirtualKeyAsUser(VK_UP); }, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "New Record"}));
        ASSERT_EQ(Grid().GetRowCount(), 13) << "the new record's row";
        if (Cells().IsEditing())
            testkit::PressVirtualKeyAsUser(VK_ESCAPE);
        EXPECT_FALSE(Cells().IsEditing()) << "Escape gives the cell up, the row stays";
        EXPECT_EQ(Grid().GetRowCount(), 13);
        c.leave();
        testkit::Pump();
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
        EXPECT_EQ(Grid().GetRowCount(), 12);
        EXPECT_EQ(Shown().GetCurrentPosition(), c.lands);
        EXPECT_EQ(StoredRows().size(), 12u);
    }
    Choose(kCmdCloseDatabase);
}

// Tab and Shift+Tab in a cell editor go through the form's fields in the
// form's order, whatever the order of the columns, and a field's exit
// program that names another field sends the editor there.
TEST_F(TableViewPath, TabAndShiftTabFollowTheFormsOrderAndAProgramsRedirect)
{
    WritePrograms({{"Company", "GOTO [Salary]"}});
    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr);
    // Phone's column dragged to the front: the columns are no longer in
    // the form's order.
    ASSERT_EQ(Grid().MoveColumn(0, ColumnOf("Phone")), 0);
    ASSERT_EQ(ColumnOf("Phone"), 0);

    testkit::Click(Cells(), CellPoint(1, ColumnOf("Phone")));
    testkit::PressVirtualKey(VK_RETURN, 0, &Cells());
    ASSERT_EQ(EditedField(), "Phone");
    const auto press = [&](uint16_t flags) {
        testkit::PressVirtualKey(VK_TAB, flags, Cells().GetEditField());
        testkit::Pump();
        return EditedField();
    };
    struct Step {
        uint16_t flags;
        const char* lands;
        const char* why;
    };
    const Step steps[] = {
        {0, "Hired", "the field after Phone on the form, not the next column"},
        {kKeyShift, "Phone", "back the form's way"},
        {kKeyShift, "State", ""},
        {kKeyShift, "City", ""},
        {kKeyShift, "Company", ""},
        {0, "Salary", "Company's exit program sends the caret to Salary"},
        {0, "Active", ""},
        {0, "Name", "round from the last field to the first, in the same row"},
        {kKeyShift, "Active", "and back round from the first to the last"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(press(step.flags), step.lands) << step.why;
        EXPECT_EQ(Cells().GetActiveRow(), 1) << step.lands;
        EXPECT_EQ(Shown().GetCurrentField(), FieldNamed(step.lands));
    }
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

// A record added in the table after one was edited: Ditto Field gives the
// cell in edit the edited record's value, Ditto Record its whole row, and
// the new record is written with them.
TEST_F(TableViewPath, DittoFieldAndDittoRecordFillTheNewRowFromTheRecordEditedBefore)
{
    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr);
    EditCell(2, "City");
    Cells().GetEditField()->SelectAll();
    Cells().GetEditField()->ReplaceSelection("Evanston");
    EXPECT_FALSE(Offered(kCmdDittoField)) << "no record was current before this one";
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Edit", "Ditto Field"}));
    EXPECT_EQ(EditorText(), "Evanston");

    Choose(kCmdNewRecord);
    const int32_t added = Shown().GetCurrentPosition();
    ASSERT_EQ(added, 12);
    ASSERT_EQ(Grid().GetRowCount(), 13) << "the new record's row";
    EXPECT_TRUE(Offered(kCmdDittoRecord));
    EXPECT_FALSE(Offered(kCmdDittoField)) << "no cell in edit";
    EditCell(added, "City");
    EXPECT_EQ(EditorText(), "");
    EXPECT_TRUE(Offered(kCmdDittoField));
    Choose(kCmdDittoField);
    ASSERT_TRUE(Cells().IsEditing());
    EXPECT_EQ(EditorText(), "Evanston") << "the value the record edited before was written with";
    EXPECT_TRUE(Cells().GetEditField()->GetModify()) << "marked as changed";
    EXPECT_TRUE(Offered(kCmdCancelChanges));

    Choose(kCmdDittoRecord);
    EXPECT_EQ(EditedField(), "City") << "the field in edit is in edit again";
    EXPECT_EQ(EditorText(), "Evanston");
    const std::vector<std::string> fields{"Name", "Company", "City", "State", "Phone", "Salary"};
    for (const std::string& field : fields) {
        cString shown;
        Grid().GetCellText(added, int32_t(FieldNamed(field.c_str())), shown);
        EXPECT_EQ(shown.Bytes(), StoredIn(2, field.c_str())) << field << " shown in the new row";
    }
    // A click on another row writes the new record.
    testkit::Click(Cells(), CellPoint(0, 0));
    testkit::Pump();
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);

    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Grid().GetRowCount(), 13);
    for (const std::string& field : fields)
        EXPECT_EQ(StoredIn(12, field.c_str()), StoredIn(2, field.c_str())) << field << " written";
    EXPECT_EQ(StoredIn(12, "City"), "Evanston");
    Choose(kCmdCloseDatabase);
}

// A Tab whose target cannot be entered (the entry programs of City and
// State send the caret round between them) keeps the editor where it was,
// and the record set still names the field in edit, not one the walk
// reached; the same both ways.
TEST_F(TableViewPath, ATabThatCannotEnterItsTargetLeavesTheCurrentFieldAsItWas)
{
    WritePrograms({{"City", "<GOTO [State]"}, {"State", "<GOTO [City]"}});
    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr);
    struct Case {
        const char* from;
        uint16_t flags;
    };
    const Case cases[] = {
        {"Company", 0},        // on to City
        {"Phone", kKeyShift},  // back to State
    };
    for (const Case& step : cases) {
        EditCell(1, step.from);
        testkit::PressVirtualKey(VK_TAB, step.flags, Cells().GetEditField());
        testkit::Pump();
        EXPECT_EQ(EditedField(), step.from);
        EXPECT_EQ(Shown().GetCurrentField(), FieldNamed(step.from)) << step.from;
        TakeBoxes();
    }
    Choose(kCmdCloseDatabase);
}

// Edit > Paste while a cell is in edit puts the clipboard's text into the
// cell's editor, where it is stored like typed text when the row is left.
TEST_F(TableViewPath, AValuePastedIntoAnOpenCellLandsThere)
{
    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr);
    const int32_t city = ColumnOf("City");
    testkit::Click(Cells(), CellPoint(3, city));
    testkit::PressVirtualKey(VK_RETURN, 0, &Cells());
    ASSERT_EQ(EditedField(), "City");
    Cells().GetEditField()->SelectAll();
    cClipboard().PutText("Reykjavik");
    Choose(kCmdPaste);
    cString text;
    ASSERT_TRUE(Cells().IsEditing()) << "the editor stays open";
    Cells().GetEditField()->GetText(text);
    EXPECT_STREQ(text.Text(), "Reykjavik");
    testkit::Click(Cells(), CellPoint(6, city));
    testkit::Pump();
    EXPECT_EQ(StoredIn(3, "City"), "Reykjavik");
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

// The tool bar of record entry: its view buttons show and switch the view,
// the Records menu's switch entry names the other view, and a form picked
// in the layout box gives the table that form's columns.
TEST_F(TableViewPath, TheLayoutBoxGivesTheTableAnotherFormsColumns)
{
    const std::map<std::string, std::vector<std::string>> forms{{"Phone list", {"Name", "City", "Phone"}},
                                                                {"Places", {"City", "State", "Company"}}};
    WriteForms(forms);
    OpenSample();
    cAppToolDirector& tools = *app->GetToolDirector();
    auto* views = dynamic_cast<cModalButtonGroup*>(tools.FindItem(kToolViewGroup));
    ASSERT_NE(views, nullptr);
    const auto button = [&](uint16_t id) -> cView* {
        for (cMeridianModalButton* member : views->GetModalButtons())
            if (member->GetId() == id)
                return member;
        return nullptr;
    };
    cView* tableButton = button(kCmdTableView);
    ASSERT_NE(tableButton, nullptr);
    ASSERT_TRUE(tableButton->IsVisible()) << "record entry's tool bar shows the view buttons";
    const auto shownView = [&] { return views->GetCurrent() ? views->GetCurrent()->GetId() : 0; };
    cMenuManager& menus = *app->GetMenuManager();
    const auto switchText = [&] {
        app->GetCurrentTarget()->UpdateCommands(menus);
        cString text;
        menus.GetEntryText(kCmdSwitchView, text);
        return std::string(text.Bytes());
    };
    EXPECT_EQ(shownView(), kCmdFormView);
    EXPECT_EQ(switchText(), "&Table View");

    // Clicked as the window system delivers it, through the main window.
    ASSERT_TRUE(testkit::PressToolBarButton(kCmdTableView));
    testkit::Pump();
    ASSERT_NE(Table(), nullptr) << "the table button shows the table";
    EXPECT_EQ(shownView(), kCmdTableView);
    EXPECT_EQ(switchText(), "For&m View");
    const auto titles = [&] {
        std::vector<std::string> shown;
        for (int32_t i = 0; i < Grid().GetColumns().Count(); ++i)
            shown.push_back(Grid().GetColumns().At(i)->GetTitle().Bytes());
        return shown;
    };

    // The layout box lists both forms, the one shown selected; the other
    // one is picked.
    cOwnerDrawItemList* box = DocumentServices().GetToolBarList(kToolLayoutBox);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetCount(), 2);
    const auto formAt = [&](int32_t row) {
        cString name;
        box->ItemAt(row)->GetText(name);
        return std::string(name.Bytes());
    };
    const int32_t shownForm = box->GetSelection();
    ASSERT_GE(shownForm, 0) << "the box shows the form shown";
    EXPECT_EQ(titles(), forms.at(formAt(shownForm)));
    const int32_t otherForm = 1 - shownForm;
    testkit::Click(Cells(), CellPoint(2, ColumnOf("City")));
    testkit::PressVirtualKey(VK_RETURN, 0, &Cells());
    ASSERT_EQ(EditedField(), "City");
    testkit::PickInToolBarBox(kCmdLayoutBox, otherForm);
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(titles(), forms.at(formAt(otherForm))) << "the columns of the form picked";
    EXPECT_EQ(EditedField(), "City") << "the field in edit stays in edit";
    EXPECT_EQ(Cells().GetActiveRow(), 2);
    EXPECT_EQ(box->GetSelection(), otherForm);
    testkit::Pump();
    testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "table-view-layout-box");
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(shot.HasInk(shot.AreaOf(*tableButton)));

    // The form button: the form view, on the form picked.
    ASSERT_NE(button(kCmdFormView), nullptr);
    ASSERT_TRUE(testkit::PressToolBarButton(kCmdFormView));
    testkit::Pump();
    EXPECT_EQ(Table(), nullptr);
    EXPECT_EQ(shownView(), kCmdFormView);
    EXPECT_EQ(ShownView().GetFieldOrder().size(), 3u);
    EXPECT_EQ(std::string(Current()->GetCurrentLayout()->GetName()), formAt(otherForm)) << "on the form picked";
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

// File > Print in the table view prints the table: the column titles and
// every record's row, the field in edit stored first.
TEST_F(TableViewPath, TheTablePrintsItsRows)
{
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
    OpenSample();
    ShowTableView();
    ASSERT_NE(Table(), nullptr);
    testkit::Click(Cells(), CellPoint(4, ColumnOf("City")));
    testkit::PressVirtualKey(VK_RETURN, 0, &Cells());
    ASSERT_EQ(EditedField(), "City");
    Cells().GetEditField()->SelectAll();
    Cells().GetEditField()->ReplaceSelection("Evanston");
    dialogs.outputFile = PathOf("table.pdf");
    Choose(kCmdPrint);
    std::string printed;
    for (const testkit::PdfPage& page : testkit::ReadPdf(dialogs.outputFile))
        printed += page.text;
    for (const char* shown : {"Name", "Company", "Salary", "Ada Byrne", "Des Moines", "Felix Moreau",
                              "Portland", "Evanston"})
        EXPECT_NE(printed.find(shown), std::string::npos) << shown;
    EXPECT_EQ(printed.find("Marcus Webb"), printed.rfind("Marcus Webb")) << "each row once";
    EXPECT_EQ(Grid().GetColumns().Count(), 8) << "the screen's table as it was";
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

}  // namespace
}  // namespace rectest
