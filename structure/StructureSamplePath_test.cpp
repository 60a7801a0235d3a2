// A user's path through the structure editor on the sample: a formula is
// written with the helper's categories and items and OK'd into its field;
// members are made, moved to another group, renamed and found, a group is
// renamed and deleted; the field table is printed to PDF. The dialogs are
// photographed while they are up.
#include "records/SamplePathTesting.h"

#include "controls/TableGrid.h"
#include "core/Constants.h"
#include "documents/Constants.h"
#include "engine/StringList.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/PdfReader.h"
#include "platform/testkit/Fakes.h"
#include "structure/Constants.h"
#include "structure/FieldFormulaDlg.h"
#include "structure/FieldPropertyDlg.h"
#include "structure/FieldTable.h"
#include "structure/MemberGroupsDlg.h"
#include "structure/PendingFieldStore.h"
#include "structure/StructureDoc.h"
#include "structure/StructureServices.h"

#include <functional>
#include <string>

namespace {

using namespace structure;

// Takes the structure editor through its dialogs on the sample database, which SetUp opens and
// puts in mode 4. A test hands WhenUp a script for the dialog it expects and then chooses the
// command; the script runs while the dialog is up, and the command returns after it closes.
// Scripts nest the same way when a dialog opens another. Results are read from the pending store
// and field table for field properties, and from the database for members and groups. Printing
// goes through fake printers and print dialogs into a file that is read back.
class StructureSamplePath : public rectest::SamplePathTest {
protected:
    void SetUp() override
    {
        SamplePathTest::SetUp();
        RegisterEngineExceptionTypes();
        // A failed ASSERT inside OpenSample only leaves that function, so it is checked here;
        // otherwise SetUp would go on to use a current document that may not exist.
        ASSERT_NO_FATAL_FAILURE(OpenSample());
        Choose(kCmdModeBase + 4);
        ASSERT_NE(dynamic_cast<cStructureDoc*>(Current()->GetModeDocument()), nullptr);
    }
    // The reference cast throws when the mode document is of another type, so this holds only
    // while mode 4 is on, as SetUp asserts.
    cStructureDoc& Editor() const { return dynamic_cast<cStructureDoc&>(*Current()->GetModeDocument()); }
    cEngineDatabase& Database() const { return *Current()->GetSession()->GetDatabase(); }
    // Looks the name up in the pending store, so the id is that of the field as the editor has it
    // now.
    eng::FieldId Field(const char* name) const { return Editor().GetStore().FindPendingName(name, 0); }
    void Photograph(cBaseDialog& dialog, const char* name)
    {
        // Lets waiting paint work run first, so the picture shows what the script has just set.
        testkit::Pump();
        const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), name);
        EXPECT_TRUE(shot.HasInk(shot.AreaOf(*dialog.GetWindow()))) << name;
    }
    // OK, which must close the dialog (else it is cancelled, so that the
    // path goes on).
    static void Confirm(cBaseDialog& dialog)
    {
        testkit::ClickButtonAsUser(dialog, kCmdOk);
        if (dialog.IsShown()) {
            // Reported without leaving the function, so the cancel below still runs and the
            // command that opened the dialog can return.
            ADD_FAILURE() << dialog.GetClassName() << " stayed up after OK";
            testkit::ClickButtonAsUser(dialog, kCmdCancel);
        }
    }
    // Opens the column's property for the field's row, as the menu does.
    void EditProperty(const char* field, uint16_t command)
    {
        // A field's row in the table is its index in the store's entries. The command works on the
        // current row, so the row must be set before the command is chosen; a name that matches no
        // field leaves the current row as it was.
        const auto& entries = Editor().GetStore().Entries();
        for (size_t row = 0; row < entries.size(); ++row)
            if (entries[row]->fieldId == Field(field))
                Editor().GetFieldTable()->GoToCell(int32_t(row), 0);
        Choose(command);
    }
    // Position of the entry with exactly this text, or -1, so callers test for absence with a
    // result below 0.
    static int32_t IndexOf(const cListBox& list, const char* text)
    {
        for (int32_t index = 0; index < list.GetCount(); ++index)
            if (list.ItemText(index) == text)
                return index;
        return -1;
    }
    // Chooses the entry as a click does, and double-clicks it when asked.
    static void Pick(cBaseDialog& dialog, uint16_t id, const char* text, bool twice = false)
    {
        cListBox& list = *dialog.FindListItem(id);
        const int32_t index = IndexOf(list, text);
        // Leaves only Pick when the entry is missing; the calling script goes on with the
        // selection unchanged.
        ASSERT_GE(index, 0) << text;
        list.SetCurSel(index);
        // The handler is called by hand after the selection is set, so that the dialog follows the
        // new choice.
        dialog.OnListNotify(&list);
        if (twice)
            dialog.OnListDoubleClick(&list);
    }

    cStructureServices structureServices;
    cReplacement<cDocumentServices*> structureInstalled_{SetDocumentServices, &structureServices};
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
};

// The property commands are numbered from kCmdFirstProperty; 8 is the one that opens the formula
// dialog.
constexpr uint16_t kCmdFormula = kCmdFirstProperty + 8;

TEST_F(StructureSamplePath, AFormulaIsWrittenByPickingACategoryAndAnItemAndKeptInTheField)
{
    testkit::WhenUp<cFieldFormulaDlg>([this](cFieldFormulaDlg& dialog) {
        EXPECT_EQ(dialog.SelectedField(), Field("Active"));
        cListBox& items = *dialog.FindListItem(cFieldFormulaDlg::kItemList);
        EXPECT_GE(IndexOf(items, "Hired"), 0) << "the fields show first";
        // A field, then an operator from its category, then the rest typed.
        Pick(dialog, cFieldFormulaDlg::kItemList, "Salary", true);
        // The formula grows in the edit field piece by piece: the double click puts in "Salary",
        // then come a blank, ">=" and " 50000", giving "Salary >= 50000". Double-clicked items
        // bring no blanks of their own, so these are typed.
        cEditField& edit = *dialog.FindEditItem(kProgramEdit);
        edit.ReplaceSelection(" ");
        Pick(dialog, cFieldFormulaDlg::kCategoryList, "Operators");
        EXPECT_LT(IndexOf(items, "Hired"), 0) << "the category's items replace the fields";
        Pick(dialog, cFieldFormulaDlg::kItemList, ">=", true);
        edit.ReplaceSelection(" 50000");
        // Checked before OK: the row, name and formula parted by a tab, changes while the formula
        // is being written.
        EXPECT_EQ(dialog.RowText(Field("Active")).Bytes(), "Active\tSalary >= 50000")
            << "the field's row follows the formula";
        // Only shows another category for the picture; the formula must come through unchanged, as
        // the checks after the dialog confirm.
        Pick(dialog, cFieldFormulaDlg::kCategoryList, "Numbers");
        Photograph(dialog, "structure-formula-helper");
        Confirm(dialog);
    });
    EditProperty("Active", kCmdFormula);
    cString text;
    // Active is the last of the sample's eight fields, so its row is 7. The table's cell and the
    // store's staged text are both checked, since the table has to follow the store after OK.
    Editor().GetFieldTable()->GetCellText(7, cFieldTable::kProgram, text);
    EXPECT_EQ(text.Bytes(), "Salary >= 50000");
    EXPECT_EQ(Editor().GetStore().StagedText(Field("Active"), eFieldText::kProgram).Bytes(), "Salary >= 50000");
}

// A page lists every field; the fields it does not edit are greyed, and
// each row shows the name and the value apart.
// The property dialogs of the Structure menu open on the field whose row
// the user clicked in the table, whatever the dialog.
TEST_F(StructureSamplePath, ThePropertyDialogsOpenOnTheRowClickedInTheTable)
{
    cFieldTable& table = *Editor().GetFieldTable();
    const auto& entries = Editor().GetStore().Entries();
    int32_t row = -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->fieldId == Field("City"))
            row = int32_t(i);
    // Fails when City was not found, which leaves -1, and also when it is the first row, where a
    // current row of 0 would say little about the click.
    ASSERT_GT(row, 0);
    cRect cell;
    ASSERT_EQ(table.GetGrid()->CellRect(row, 0, cell), 0);
    testkit::MakeActive(*app->GetMainWindow());
    // The cell's rectangle is in the grid's own coordinates, so the click is sent to the grid, at
    // the middle of the cell.
    testkit::ClickThroughWindow(*table.GetGrid(), {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    ASSERT_EQ(table.GetCurrentRow(), row);
    for (const char* item : {"Values...", "Input Template...", "Formulas..."}) {
        // The row is clicked once and must stay current through all three dialogs, each of which
        // is cancelled.
        eng::FieldId shown = 0;
        // The script asks for the common base type, so it fits whichever of the three dialogs
        // comes up. The id starts at 0 in each round, so an answer from the round before cannot
        // pass for this one.
        testkit::WhenUp<cFieldPropertyDlg>([&shown](cFieldPropertyDlg& dialog) {
            shown = dialog.SelectedField();
            testkit::ClickButtonAsUser(dialog, kCmdCancel);
        });
        ASSERT_TRUE(testkit::ChooseMenuItem({"Structure", item})) << item;
        EXPECT_EQ(shown, Field("City")) << item;
    }
}

TEST_F(StructureSamplePath, AFieldThePageDoesNotEditIsListedGreyed)
{
    testkit::WhenUp<cFieldDisplayTextDlg>([this](cFieldDisplayTextDlg& dialog) {
        cListBox& list = *dialog.FindListItem(kFieldList);
        ASSERT_EQ(list.GetCount(), 8);
        // Without a selection no row is drawn highlighted, which would disturb the measuring of
        // the ink below.
        list.SetCurSel(-1);
        testkit::Pump();
        const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "structure-greyed-rows");
        const cRect area = shot.AreaOf(list);
        uint32_t enabledInk = 0, greyedInk = 0;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            const cFieldListItem& item = *dialog.ItemAt(i);
            // This page edits the display texts of text fields only, so exactly the rows whose
            // staged type is text must be enabled.
            const bool text = Editor().GetStore().StagedTypeBlock(item.Field()).type == eng::fieldtype::kText;
            EXPECT_EQ(item.IsEnabled(), text) << list.ItemText(i).Bytes();
            // Item rectangles are relative to the list; the offset moves them to the list's place
            // in the screenshot.
            const cRect row = list.ItemRect(i).Offset(area.left, area.top);
            const int32_t at = cFieldListItem::SeparatorAt(row);
            (text ? enabledInk : greyedInk) = shot.Ink({row.left, row.top, at - 2, row.bottom});
            // The separator line stands between the name and the value.
            EXPECT_TRUE(shot.HasInk({at - 1, row.top, at + 2, row.bottom}));
            // The strip just left of the separator must stay blank. With the separator at 100, ink
            // is expected between 99 and 102 and none between 96 and 99, so a long name may not
            // run up to the line.
            EXPECT_FALSE(shot.HasInk({at - 4, row.top, at - 1, row.bottom}));
        }
        EXPECT_NE(enabledInk, greyedInk) << "the greyed rows are drawn in another colour";
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    // Goes to the row of Name and opens the display text page, the property command with number 3.
    EditProperty("Name", kCmdFirstProperty + 3);
}

TEST_F(StructureSamplePath, TheFieldTablePrintsWithItsFieldsAndProperties)
{
    // The file has to be named before the command, because printing is finished when Choose
    // returns.
    dialogs.outputFile = PathOf("fields.pdf");
    Choose(kCmdPrint);
    const std::vector<testkit::PdfPage> pages = testkit::ReadPdf(dialogs.outputFile);
    ASSERT_FALSE(pages.empty()) << "the field table printed";
    std::string text;
    // The table may spread over several pages across and down, so the texts of the pages are
    // joined and each word may stand on any of them.
    for (const testkit::PdfPage& page : pages)
        text += page.text;
    // The first eight are the sample's fields. "Money" and "Date" are names of types, so finding
    // them shows that the property columns are printed as well as the names.
    for (const char* shown : {"Name", "Company", "City", "State", "Phone", "Hired", "Salary", "Active", "Money", "Date"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    EXPECT_EQ(Editor().GetFieldTable()->GetRowCount(), 8) << "printing leaves the screen table as it was";
}

// Two groups, an administrator and a member; the member moves to the other
// group, is renamed and found again; the group she is in is renamed and
// hides a field; the empty group goes.
TEST_F(StructureSamplePath, AMemberIsMovedToAnotherGroupRenamedAndFound)
{
    namespace entries = eng::entries;
    testkit::WhenUp<cMemberGroupsDlg>([this](cMemberGroupsDlg& dialog) {
        // Each round queues the group dialog's script before clicking the button that opens it;
        // the click returns when that dialog has closed.
        for (const char* group : {"Sales", "Office"}) {
            testkit::WhenUp<cGroupDlg>([group](cGroupDlg& made) {
                made.SetItemText(kTextEdit, group);
                // The change handler is called by hand, so the dialog takes note of the new text
                // before OK is clicked.
                made.OnTextChanged(nullptr);
                Confirm(made);
            });
            testkit::ClickButtonAsUser(dialog, kCmdNewGroup);
        }
        dialog.SelectGroup(cMemberGroupsDlg::kAdministrators);
        testkit::WhenUp<cMemberDlg>([](cMemberDlg& member) {
            member.SetItemText(kTextEdit, "Boss");
            member.OnTextChanged(nullptr);
            member.CheckItem(kNoPasswordBox);
            Confirm(member);
        });
        testkit::ClickButtonAsUser(dialog, kCmdNewMember);
        const uint8_t sales = Database().FindEntryIndex("Sales");
        const uint8_t office = Database().FindEntryIndex("Office");
        // FindEntryIndex answers 0 for a name that is not there, so 0 can never stand for a group.
        // The indexes found here are used to the end of the script.
        ASSERT_NE(sales, 0);
        ASSERT_NE(office, 0);
        // A new member goes into the group that is selected, so Sales is chosen before Ada is
        // made.
        dialog.SelectGroup(sales);
        testkit::WhenUp<cMemberDlg>([](cMemberDlg& member) {
            member.SetItemText(kTextEdit, "Ada");
            member.OnTextChanged(nullptr);
            // Ada gets a password, entered the same way twice, so that the move further down has
            // one to keep.
            member.SetItemText(kPasswordEdit, "lark");
            member.SetItemText(kPasswordAgainEdit, "lark");
            Confirm(member);
        });
        testkit::ClickButtonAsUser(dialog, kCmdNewMember);
        // The member just made must be the selected one, because the move and the edit that follow
        // work on the selection.
        ASSERT_EQ(dialog.SelectedMember().Bytes(), "Ada");

        // Moving: every group but hers is offered.
        testkit::WhenUp<cMoveMembersDlg>([this](cMoveMembersDlg& move) {
            cListBox& groups = *move.FindListItem(kTargetGroupList);
            EXPECT_LT(IndexOf(groups, "Sales"), 0) << "the group she is in is not offered";
            Pick(move, kTargetGroupList, "Office");
            Photograph(move, "structure-move-members");
            // A double click confirms.
            move.OnListDoubleClick(&groups);
            EXPECT_FALSE(move.IsShown());
        });
        testkit::ClickButtonAsUser(dialog, kCmdMoveMembers);
        // After the move the dialog shows the target group, with Ada still selected in it.
        EXPECT_EQ(dialog.SelectedGroup(), office);
        EXPECT_EQ(dialog.SelectedMember().Bytes(), "Ada");
        // GetEntryData answers 0 when the name exists. The group byte holds the index of the
        // member's group, so it must now equal the index of Office.
        std::array<uint8_t, entries::kDataSize> data{};
        ASSERT_EQ(Database().GetEntryData("Ada", data), 0);
        EXPECT_EQ(data[entries::kGroupByte], office);
        EXPECT_EQ(data[entries::kHiddenPassword], 1) << "the move keeps her password";

        testkit::WhenUp<cMemberDlg>([](cMemberDlg& member) {
            // Only the name changes. The password fields are left alone.
            member.SetItemText(kTextEdit, "Ada Byrne");
            Confirm(member);
        });
        testkit::ClickButtonAsUser(dialog, kCmdEditMember);

        // Finding: a name nobody has is refused and the dialog stays.
        dialog.SelectGroup(cMemberGroupsDlg::kAdministrators);
        testkit::WhenUp<cFindMemberDlg>([this](cFindMemberDlg& find) {
            find.SetItemText(kTextEdit, "Ada");
            find.OnTextChanged(nullptr);
            // A plain click instead of Confirm, which would count a dialog that stays up as a
            // failure.
            testkit::ClickButtonAsUser(find, kCmdOk);
            EXPECT_FALSE(boxes->Shown().empty()) << "the old name is no member's any more";
            find.SetItemText(kTextEdit, "Ada Byrne");
            Photograph(find, "structure-find-member");
            Confirm(find);
        });
        testkit::ClickButtonAsUser(dialog, kCmdFindMember);
        EXPECT_EQ(dialog.SelectedGroup(), office);
        EXPECT_EQ(dialog.SelectedMember().Bytes(), "Ada Byrne");

        // Her group renamed, and the salary hidden from it.
        testkit::WhenUp<cGroupDlg>([this](cGroupDlg& group) {
            EXPECT_EQ(group.TrimmedText(kTextEdit).Bytes(), "Office");
            group.SetItemText(kTextEdit, "Front Office");
            // Set in the dialog as kHiddenAsGiven and read back from the database as kHidden after
            // OK.
            group.SetState(Field("Salary"), entries::kHiddenAsGiven);
            Photograph(group, "structure-edit-group");
            Confirm(group);
        });
        testkit::ClickButtonAsUser(dialog, kCmdEditGroup);
        // Renaming must keep the group's index, since members refer to their group by index and
        // not by name.
        EXPECT_EQ(Database().FindEntryIndex("Front Office"), office);
        EXPECT_EQ(Database().ReadFieldState(office, uint16_t(Field("Salary"))), entries::kHidden);
        // Opened once more only to see that it starts with the new name; Cancel leaves the group
        // as it is.
        testkit::WhenUp<cGroupDlg>([](cGroupDlg& group) {
            EXPECT_EQ(group.TrimmedText(kTextEdit).Bytes(), "Front Office");
            testkit::ClickButtonAsUser(group, kCmdCancel);
        });
        testkit::ClickButtonAsUser(dialog, kCmdEditGroup);

        // Sales is empty since Ada was moved, so no answer about members is prepared here, unlike
        // in the test that deletes a group with members.
        dialog.SelectGroup(sales);
        testkit::ClickButtonAsUser(dialog, kCmdDeleteGroup);
        EXPECT_EQ(Database().FindEntryIndex("Sales"), 0);
        Photograph(dialog, "structure-members-moved");
        Confirm(dialog);
    });
    Choose(kCmdMembersAndGroups);
    // Read after the dialog has closed, from the database. Exactly one name means that the rename
    // did not leave the old "Ada" behind as a second entry.
    std::unique_ptr<cStringList> office = Database().ListEntryNames(Database().FindEntryIndex("Front Office"));
    ASSERT_EQ(office->Count(), 1) << "committed at OK";
    EXPECT_EQ(office->At(0)->Bytes(), "Ada Byrne");
}

// Deleting a group with members: the members stay in no group, or go with
// it, as the user answers.
TEST_F(StructureSamplePath, DeletingAGroupKeepsOrDeletesItsMembersAsAnswered)
{
    namespace entries = eng::entries;
    const struct {
        uint16_t answer;
        bool kept;
    } cases[] = {{kBoxAnswerYes, true}, {kBoxAnswerNo, false}};
    // Each round makes Temps and Kit under the same names and ends with Cancel, so neither case
    // confirms its changes with OK.
    for (const auto& c : cases) {
        testkit::WhenUp<cMemberGroupsDlg>([&](cMemberGroupsDlg& dialog) {
            testkit::WhenUp<cGroupDlg>([](cGroupDlg& made) {
                made.SetItemText(kTextEdit, "Temps");
                made.OnTextChanged(nullptr);
                Confirm(made);
            });
            testkit::ClickButtonAsUser(dialog, kCmdNewGroup);
            testkit::WhenUp<cMemberDlg>([](cMemberDlg& member) {
                member.SetItemText(kTextEdit, "Kit");
                member.OnTextChanged(nullptr);
                member.CheckItem(kNoPasswordBox);
                Confirm(member);
            });
            // No group is selected by the script: the group just made is the current one, so Kit
            // goes into Temps and the delete below applies to Temps.
            testkit::ClickButtonAsUser(dialog, kCmdNewMember);
            // Both answers are set before the click, because the boxes come up while it is being
            // handled. The first is the case's own: yes keeps the members, no deletes them.
            boxes->Answer(c.answer);
            boxes->Answer(kBoxAnswerYes);
            testkit::ClickButtonAsUser(dialog, kCmdDeleteGroup);
            EXPECT_EQ(Database().FindEntryIndex("Temps"), 0);
            // Starts as zeros, so the group byte is 0 for a deleted Kit if the failed read writes
            // nothing. For a kept Kit, 0 means that he is in no group.
            std::array<uint8_t, entries::kDataSize> data{};
            EXPECT_EQ(Database().GetEntryData("Kit", data) == 0, c.kept) << c.kept;
            EXPECT_EQ(data[entries::kGroupByte], 0);
            testkit::ClickButtonAsUser(dialog, kCmdCancel);
        });
        Choose(kCmdMembersAndGroups);
    }
}

}  // namespace
