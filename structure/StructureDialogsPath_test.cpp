// A user's path through the structure editor's dialogs with the program's
// own commands: a new database gets its fields; in mode 4 a field is given
// a value list and the required mark, another an index, a third a formula
// (first one that does not read, then one that does); the database gets its
// texts, a group and a member; the database is closed and opened again and
// has it all. Every dialog is photographed while it is up.
#include "records/RecordsTesting.h"

#include "core/Constants.h"
#include "documents/Constants.h"
#include "documents/DatabaseTesting.h"
#include "documents/ProgramDocuments.h"
#include "engine/EngineError.h"
#include "engine/StringList.h"
#include "platform/testkit/DialogScript.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/win/Constants.h"
#include "platform/win/GlobalMemory.h"
#include "platform/testkit/GuiTest.h"
#include "structure/Constants.h"
#include "structure/DatabaseDialogs.h"
#include "structure/FieldDefinitionDlg.h"
#include "structure/FieldFormulaDlg.h"
#include "structure/FieldPropertyDlg.h"
#include "structure/FieldTable.h"
#include "structure/MemberGroupsDlg.h"
#include "structure/PendingFieldStore.h"
#include "structure/StructureDoc.h"
#include "structure/StructureServices.h"
#include "structure/TextTableDlg.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace structure;

// Drives the structure editor by commands and scripted dialogs, then checks the field table, the
// pending store and the engine. A script is armed with WhenUp before the command that opens its
// dialog, because the dialog runs inside that command; a dialog opened from another is armed
// within the outer script. The file chooser likewise needs its answer before a New or Open
// command. Results leave a script through captured locals and are checked after the command
// returns. To show that something was kept, a test leaves the mode and enters it again, or reopens
// the database.
class StructureDialogsPath : public rectest::RecordsTest {
protected:
    void SetUp() override
    {
        // The base comes first, as the lines below work on the application it provides.
        RecordsTest::SetUp();
        // As the program does at its start: engine failures are reported as
        // what they are.
        RegisterEngineExceptionTypes();
        // A fixed frame gives the field table and the photographs the same room on every run.
        app->GetMainWindow()->SetFrame(cRect::FromSize(0, 0, 800, 560), false);
    }
    // Runs the script on the dialog of that class once it is the active
    // window.
    template <class Dialog>
    void WhenUp(std::function<void(Dialog&)> script, int turns = 200)
    {
        testkit::WhenUp<Dialog>(std::move(script), turns);
    }
    void Photograph(cBaseDialog& dialog, const char* name)
    {
        // The pump comes before the shot so that what the script has just changed can be painted.
        testkit::Pump();
        const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), name);
        // Asks only that the dialog's area holds ink; the picture is not compared with an expected
        // one.
        EXPECT_TRUE(shot.HasInk(shot.AreaOf(*dialog.GetWindow()))) << name;
    }
    // Needs an open database in mode 4: the cast to a reference throws std::bad_cast for any other
    // mode document. Tests that leave the mode and return call this again instead of keeping the
    // earlier reference.
    cStructureDoc& Editor() const { return dynamic_cast<cStructureDoc&>(*Current()->GetModeDocument()); }
    // File > New with the fields, then the structure editor on it.
    void NewDatabase(const char* file, std::vector<std::pair<const char*, uint16_t>> fields)
    {
        chooser.Answer(PathOf(file).c_str());
        // Capturing the parameter by reference is sound because the dialog opens and closes within
        // Choose below, before this function returns.
        WhenUp<cFieldDefinitionDlg>([&fields](cFieldDefinitionDlg& dialog) {
            for (auto [name, type] : fields) {
                dialog.SetItemText(kNameEdit, name);
                // The type buttons are numbered by type, so the type is simply added to the base
                // number.
                dialog.SelectRadioButton(uint16_t(kTypeButtonBase + type));
                dialog.AddField();
            }
            testkit::ClickButtonAsUser(dialog, kCmdOk);
        });
        Choose(kCmdNewDatabase);
        // A failed ASSERT returns from this helper only, not from the test. Callers therefore wrap
        // the call in ASSERT_NO_FATAL_FAILURE; without it a test would run on with no database.
        ASSERT_NE(Current(), nullptr);
        // Mode 4 is the structure editor; the cast on the next line proves that it really opened.
        Choose(kCmdModeBase + 4);
        ASSERT_NE(dynamic_cast<cStructureDoc*>(Current()->GetModeDocument()), nullptr);
    }
    // Opens the column's property for the field's row, as the menu does.
    void EditProperty(const char* field, uint16_t command)
    {
        // Finds the row by field id: the position of an entry in Entries() serves as its row in
        // the table. The cell is made current before the command, because the property dialog
        // opens with the field of the current row selected.
        cPendingFieldStore& store = Editor().GetStore();
        const auto& entries = store.Entries();
        for (size_t row = 0; row < entries.size(); ++row)
            if (entries[row]->fieldId == store.FindPendingName(field, 0))
                Editor().GetFieldTable()->GoToCell(int32_t(row), 0);
        Choose(command);
    }
    std::string Cell(const char* field, int32_t column) const
    {
        // Gives the text the table shows in the field's row, which is what the user sees and not
        // necessarily what the engine holds yet.
        cPendingFieldStore& store = Editor().GetStore();
        const auto& entries = store.Entries();
        for (size_t row = 0; row < entries.size(); ++row)
            if (entries[row]->fieldId == store.FindPendingName(field, 0)) {
                cString text;
                Editor().GetFieldTable()->GetCellText(int32_t(row), column, text);
                return text.Bytes();
            }
        // A text no cell is expected to hold, so that a check for an empty cell fails when the
        // field itself is missing.
        return "<no field>";
    }

    cProgramDocuments documents;
    testkit::FakeFileChooser chooser;
    // Declared after the object it hands out, and likewise structureInstalled_ after
    // structureServices. Members are destroyed in reverse order, so each replacement ends while
    // its object still exists; swapping the declarations would leave a pointer to a destroyed
    // object installed for a moment.
    cReplacement<cDocumentsProvider*> providing_{SetDocumentsProvider, &documents};
    cStructureServices structureServices;
    cReplacement<cDocumentServices*> structureInstalled_{SetDocumentServices, &structureServices};
};

// Property commands are offsets from kCmdFirstProperty. The tests use 0 for the field definition,
// 2 for the format, 3 for the display text, 4 for the values, 5 for the index, 6 for the input
// template, 7 for the long text and 8 for the formula.
constexpr uint16_t kCmdValues = kCmdFirstProperty + 4;
constexpr uint16_t kCmdIndex = kCmdFirstProperty + 5;
constexpr uint16_t kCmdFormula = kCmdFirstProperty + 8;

// The value list takes a value a line: Return there starts the next line
// and leaves the dialog open; Strict stays with its field while another
// field is chosen in the dialog and back.
TEST_F(StructureDialogsPath, TheValueListTakesReturnAndStrictStaysWithItsField)
{
    using namespace eng::fieldtype;
    ASSERT_NO_FATAL_FAILURE(NewDatabase("Sizes.kdb", {{"Item", kText}, {"Size", kText}}));
    // The ids are taken before the dialog opens, and the script then chooses fields by id.
    const eng::FieldId size = Editor().GetStore().FindPendingName("Size", 0);
    const eng::FieldId item = Editor().GetStore().FindPendingName("Item", 0);
    // The flags start as false so that the checks at the end also fail if the script never ran.
    bool stillUp = false;
    std::string typed;
    bool strictKept = false;
    WhenUp<cFieldMarkedTextDlg>([&](cFieldMarkedTextDlg& dialog) {
        ASSERT_TRUE(dialog.ChooseField(size));
        // The keys go to whatever has the focus, so the edit must have it before the first one is
        // sent.
        dialog.FocusItem(kValuesEdit);
        testkit::Pump();
        // For letters the virtual key code is that of the capital, but a key pressed without Shift
        // types the small letter. The three keys S, Return and M therefore give "s", a line end
        // and "m".
        for (const uint16_t key : {uint16_t('S'), uint16_t(VK_RETURN), uint16_t('M')})
            testkit::PressVirtualKey(key);
        // Read at once after the keys: had Return acted as the default button, the dialog would be
        // gone by now.
        stillUp = dialog.IsShown();
        cString values;
        dialog.GetItemText(kValuesEdit, values);
        typed = values.Bytes();
        dialog.CheckItem(kStrictBox);
        // CheckItem sets the mark and DoCommand passes on the box's command; a user's click would
        // do both. The same pair stands wherever a script changes a box or a radio button that the
        // dialog has to react to.
        dialog.DoCommand(kStrictBox);
        // Going to Item and back makes the dialog fill its controls from what it holds for Size,
        // so a mark that lived only in the check box would be lost here.
        ASSERT_TRUE(dialog.ChooseField(item));
        ASSERT_TRUE(dialog.ChooseField(size));
        strictKept = dialog.IsItemChecked(kStrictBox) != 0;
        // Cancel, as the test is about the dialog itself and stores nothing.
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    EditProperty("Size", kCmdValues);
    EXPECT_TRUE(stillUp) << "Return starts a new line in the list";
    EXPECT_EQ(typed, "s\r\nm");
    EXPECT_TRUE(strictKept) << "Strict stays with the field";
}

TEST_F(StructureDialogsPath, PropertiesFormulasTextsMembersAndGroupsAreSetAndKeptOverAReopen)
{
    using namespace eng::fieldtype;
    ASSERT_NO_FATAL_FAILURE(
        NewDatabase("Shop.kdb", {{"Item", kText}, {"Size", kText}, {"Price", kMoney}, {"Total", kMoney}}));

    // The values of Size: a list, and required; the list's row follows the
    // typing at once.
    WhenUp<cFieldMarkedTextDlg>([this](cFieldMarkedTextDlg& dialog) {
        EXPECT_EQ(dialog.SelectedField(), Editor().GetStore().FindPendingName("Size", 0));
        // The edit takes one value a line. The text set next, S..L, is what the row shows for the
        // list in place of the three values.
        dialog.SetItemText(kValuesEdit, "S\r\nM\r\nL");
        dialog.SetItemText(kTextEdit, "S..L");
        dialog.CheckItem(kRequiredBox);
        dialog.DoCommand(kRequiredBox);
        // A row's text is the field's name, a tab and the description of the property. It is read
        // before OK, so it comes from the dialog's own state and not from the store.
        EXPECT_EQ(dialog.RowText(dialog.SelectedField()).Bytes(), "Size\tS..L; Required");
        Photograph(dialog, "structure-values-dialog");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("Size", kCmdValues);
    EXPECT_EQ(Cell("Size", cFieldTable::kMarked), "S..L; Required");
    // The dialog was opened for the values, so the long text in the neighbouring column must not
    // have been touched by its OK.
    EXPECT_EQ(Cell("Size", cFieldTable::kLong), "") << "only the values changed";

    WhenUp<cFieldChoiceDlg>([this](cFieldChoiceDlg& dialog) {
        // The choice buttons too are numbered by value: 1 on top of the base means indexed, and
        // the engine is asked for that same 1 after the reopen.
        dialog.SelectRadioButton(kChoiceButtonBase + 1);
        dialog.DoCommand(kChoiceButtonBase + 1);
        Photograph(dialog, "structure-index-dialog");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("Item", kCmdIndex);
    EXPECT_EQ(Cell("Item", cFieldTable::kChoice), "Indexed");

    // A formula that does not read keeps the field and puts the caret at
    // the fault; one that reads is stored with the program table.
    WhenUp<cFieldFormulaDlg>([this](cFieldFormulaDlg& dialog) {
        dialog.SetItemText(kProgramEdit, "Price * * 2");
        // The result is not looked at, because the choice is meant to fail: leaving a field takes
        // in its formula, and this one has two operators in a row.
        dialog.ChooseField(Editor().GetStore().FindPendingName("Item", 0));
        EXPECT_EQ(dialog.SelectedField(), Editor().GetStore().FindPendingName("Total", 0))
            << "the field whose formula does not read stays selected";
        // With -1 as the start value the check below cannot pass unless GetSel has really
        // delivered a position.
        int32_t start = -1, end = -1;
        dialog.FindEditItem(kProgramEdit)->GetSel(start, end);
        EXPECT_GT(start, 0) << "the caret is at the fault";
        Photograph(dialog, "structure-formula-error");
        // Replaces the faulty text in the same dialog, which shows that a refused formula can be
        // corrected without starting again.
        dialog.SetItemText(kProgramEdit, "Price * 2");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("Total", kCmdFormula);
    // The formula that did not read must have been reported in a message box, not just kept in the
    // edit.
    ASSERT_FALSE(boxes->Shown().empty());
    EXPECT_EQ(Cell("Total", cFieldTable::kProgram), "Price * 2");

    // An input template the engine names shows its name in the table.
    WhenUp<cFieldPatternDlg>([this](cFieldPatternDlg& dialog) {
        // Button kPatternNone itself stands for no template; the second one after it is the one
        // the table names "Postal code".
        dialog.SelectRadioButton(structure::kPatternNone + 2);
        dialog.DoCommand(structure::kPatternNone + 2);
        Photograph(dialog, "structure-template-dialog");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("Item", kCmdFirstProperty + 6);
    EXPECT_EQ(Cell("Item", cFieldTable::kPattern), "Postal code");

    WhenUp<cFieldTextDlg>([](cFieldTextDlg& dialog) {
        dialog.SetItemText(kTextEdit, "What it costs,\r\nwithout tax");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("Price", kCmdFirstProperty + 7);
    EXPECT_EQ(Cell("Price", cFieldTable::kLong), "What it costs,  without tax") << "a line end shows as two blanks";

    WhenUp<cTextTableDlg>([this](cTextTableDlg& dialog) {
        // The row is appended before anything is written, since the cells of row 1 are filled
        // below.
        testkit::ClickButtonAsUser(dialog, cTextTableDlg::kCmdAppendRow);
        dialog.GetTable().SetCell(0, 0, "NY");
        dialog.GetTable().SetCell(1, 0, "CA");
        // Cells 1 to 3 of this row stay empty on purpose, so that the stored form has to keep the
        // place of a cell between empty ones.
        dialog.GetTable().SetCell(1, 4, "West");
        // The cells were set on the table directly, past the view, which is therefore told to draw
        // itself anew for the photograph.
        dialog.GetView()->RefreshAll();
        Photograph(dialog, "structure-text-table");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdTextTable);

    WhenUp<cPasswordOptionsDlg>([this](cPasswordOptionsDlg& dialog) {
        dialog.CheckItem(cPasswordOptionsDlg::kProtectBox);
        dialog.SetItemText(kPasswordEdit, "Moon");
        // The password is given twice, as a user has to; the engine is asked about the same text
        // after the reopen.
        dialog.SetItemText(kPasswordAgainEdit, "Moon");
        Photograph(dialog, "structure-protection-dialog");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdPasswordOptions);

    WhenUp<cDatabaseTextsDlg>([this](cDatabaseTextsDlg& dialog) {
        // The blanks at both ends are there to be cut off: after the reopen the title is expected
        // as "The shop".
        dialog.SetItemText(kTextEdit, "  The shop ");
        dialog.SetItemText(kTextEdit + 1, "SHOP");
        Photograph(dialog, "structure-database-texts");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdDatabaseTexts);

    // A group, and a member of it with a password typed twice.
    WhenUp<cMemberGroupsDlg>([this](cMemberGroupsDlg& dialog) {
        // Armed before the click on New Group, because the group dialog runs inside that click.
        // The member dialogs below follow the same pattern.
        WhenUp<cGroupDlg>([this](cGroupDlg& group) {
            group.SetItemText(kTextEdit, "Staff");
            // The name was set by the script and not typed, so the notice of a changed text is
            // given by hand.
            group.OnTextChanged(nullptr);
            // Hides Price from the group. It is set here as kHiddenAsGiven and read back from the
            // engine as kHidden.
            group.SetState(Editor().GetStore().FindPendingName("Price", 0), eng::entries::kHiddenAsGiven);
            Photograph(group, "structure-group-dialog");
            testkit::ClickButtonAsUser(group, kCmdOk);
        });
        testkit::ClickButtonAsUser(dialog, kCmdNewGroup);
        WhenUp<cMemberDlg>([this](cMemberDlg& member) {
            member.SetItemText(kTextEdit, "Ada");
            member.OnTextChanged(nullptr);
            member.SetItemText(kPasswordEdit, "secret");
            member.SetItemText(kPasswordAgainEdit, "secret");
            Photograph(member, "structure-member-dialog");
            testkit::ClickButtonAsUser(member, kCmdOk);
        });
        testkit::ClickButtonAsUser(dialog, kCmdNewMember);
        // The members need one who may manage them.
        dialog.SelectGroup(cMemberGroupsDlg::kAdministrators);
        WhenUp<cMemberDlg>([](cMemberDlg& member) {
            member.SetItemText(kTextEdit, "Boss");
            member.OnTextChanged(nullptr);
            // This member has no password, which is why the login after the reopen answers with an
            // empty one.
            member.CheckItem(kNoPasswordBox);
            testkit::ClickButtonAsUser(member, kCmdOk);
        });
        testkit::ClickButtonAsUser(dialog, kCmdNewMember);
        dialog.SelectGroup(dialog.SelectedGroup());
        Photograph(dialog, "structure-members-dialog");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdMembersAndGroups);

    // Changed just before the database is closed, so the width found at the end must have been
    // stored by closing the editor.
    Editor().GetFieldTable()->SetColumnWidth(1, 150);
    const testkit::Screenshot table = testkit::WriteScreenshot(*app->GetMainWindow(), "structure-field-table");
    EXPECT_TRUE(table.HasInk(table.AreaOf(*Editor().GetFieldTable())));
    Choose(kCmdCloseDatabase);
    ASSERT_EQ(Current(), nullptr);
    chooser.Answer(PathOf("Shop.kdb").c_str());
    // Opening asks who the user is, now that the database has members. The answer has to be armed
    // before the open command, as the login dialog runs inside it.
    dbtest::LoginAnswers logins;
    logins.Ok("Boss", "");
    logins.Arm();
    Choose(kCmdOpenDatabase);
    // Not only must the database open, the login must have been asked for; a database that lost
    // its members would open without it.
    EXPECT_TRUE(logins.Done()) << "the database asks who opens it";
    ASSERT_NE(Current(), nullptr) << "the database opens again";

    // From here on the engine itself is asked, so the checks no longer depend on what the editor's
    // store or table remembers.
    cEngineSession& session = *Current()->GetSession();
    cEngineDatabase& db = *session.GetDatabase();
    const eng::FieldId size = db.FindFieldByName("Size");
    EXPECT_EQ(db.GetValueLines(size), "S\r\nM\r\nL");
    EXPECT_TRUE(db.IsFieldRequired(size));
    EXPECT_EQ(db.GetFieldChoice(db.FindFieldByName("Item")), 1);
    uint16_t first = 0, second = 0;
    std::unique_ptr<cEngineRecord> programs = db.ReadFieldTable(first, second);
    cString formula;
    EXPECT_EQ(programs->GetFieldText(db.FindFieldByName("Total"), formula), "Price * 2");
    cString title, shortName;
    session.GetTextPair(title, shortName);
    EXPECT_EQ(title, "The shop");
    EXPECT_EQ(shortName, "SHOP");
    std::vector<uint8_t> texts = db.ReadTextTable();
    // Each cell ends with a zero byte and each row has five cells. Row 0 is NY and five zeros, 7
    // bytes; row 1 is CA and four zeros, 6 bytes, then West and its zero, 5 bytes: 18 in all. The
    // length is given outright because the zeros would otherwise end the expected string after NY.
    EXPECT_EQ(std::string(texts.begin(), texts.end()), std::string("NY\0\0\0\0\0CA\0\0\0\0West\0", 18));
    uint8_t protects = 0;
    // The engine call gives 0 for success and reports through the last argument whether the text
    // is the one that protects the database.
    ASSERT_EQ(eng::EngVerifyKeyedText(session.GetSessionNumber(), "Moon", protects), 0);
    EXPECT_EQ(protects, 1);
    // An index of 0 means that no such entry exists, so it must be ruled out before the index is
    // used as a slot below.
    const uint8_t staff = db.FindEntryIndex("Staff");
    ASSERT_NE(staff, 0) << "the group is kept";
    // The request is filled with the group as slot and the field as argument; the engine then
    // leaves the state in it, which Value reads.
    eng::EntryRequest state(eng::entryop::kFieldState);
    state.SetSlot(staff);
    state.SetArgument(uint16_t(db.FindFieldByName("Price")));
    ASSERT_EQ(eng::EngRequestEntry(session.GetSessionNumber(), &state), 0);
    EXPECT_EQ(state.Value(), eng::entries::kHidden) << "the group's members do not see the price";
    std::unique_ptr<cStringList> members = db.ListEntryNames(staff);
    // Only Ada is listed, because Boss was added while the administrators were selected.
    ASSERT_EQ(members->Count(), 1);
    EXPECT_EQ(*members->At(0), "Ada");

    // The table's layout is the one the editor closed with.
    Choose(kCmdModeBase + 4);
    ASSERT_NE(dynamic_cast<cStructureDoc*>(Current()->GetModeDocument()), nullptr);
    int32_t width = 0;
    // WidthOf writes into width, which starts at 0 so that a column it does not find cannot pass
    // for one of 150.
    Editor().GetFieldTable()->GetColumns().WidthOf(1, width);
    EXPECT_EQ(width, 150);
}

// A store whose properties cannot be read back from the engine.
class cUnreadableStore : public cPendingFieldStore {
public:
    using cPendingFieldStore::cPendingFieldStore;
    // Off while the store and the table are built, so that their first reading succeeds; the test
    // switches it on just before the edit.
    bool unreadable = false;
    // Throws the engine error a damaged database would give instead of reading the property again.
    // With the flag off it behaves as the base does, so both rounds of the test can use one class.
    void ReloadProperty(eFieldProperty property) override
    {
        if (unreadable)
            throw cEngineError(GetSession().GetSessionNumber(), eng::status::kDamaged);
        cPendingFieldStore::ReloadProperty(property);
    }
};

// Makes the engine refuse an index on a picture field and follows what the table does next. If the
// property can be read back, the cell shows the engine's state again and no notice is given; if
// reading back fails as well, the notice is called exactly once, as the store's contents can no
// longer be relied on.
TEST_F(StructureDialogsPath, AnApplyTheEngineRefusesIsReadBackOrElseTheTableSaysTheStoreIsLost)
{
    using namespace eng::fieldtype;
    for (bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "the store cannot be read back" : "the store is read back");
        // Each round has its own database, so nothing the first one did can show up in the second.
        const std::string name = unreadable ? "Lost" : "Kept";
        MakeDatabase(name, {"Item"});
        chooser.Answer(PathOf(name + ".kdb").c_str());
        Choose(kCmdOpenDatabase);
        ASSERT_NE(Current(), nullptr);
        cEngineSession& session = *Current()->GetSession();
        eng::FieldId photo = 0;
        eng::FieldFormat picture;
        picture.type = kPicture;
        // The picture field is added through the engine, after Item, which makes it row 1 of the
        // table built below.
        ASSERT_EQ(eng::EngCopyStructure(session.GetSessionNumber(), "Photo", 0, picture, photo), 0);

        // Store and table are built here instead of by the editor, because the editor would bring
        // its own store and not the one that can be made unreadable.
        cUnreadableStore store(session);
        auto* table = new cFieldTable(app->GetMainWindow(), cRect::FromSize(0, 0, 600, 300), store,
                                      std::make_unique<cTableViewInfo>(cFont()));
        int broken = 0;
        // Counts the calls, so that a notice given twice would fail the test too.
        table->SetBrokenNotice([&] { ++broken; });
        // An index the engine refuses: pictures are not indexed.
        store.FindEntry(photo)->choice = 1;
        // Switched on only now: the refused apply is then the first thing to run into it.
        store.unreadable = unreadable;
        // The entry was changed directly in the store, so the column's handler has to be told that
        // there is something to apply.
        table->GetHandler(cFieldTable::kChoice)->NoteChanged(1);
        // The dialog itself is cancelled; what gets applied is the index entered into the store
        // above.
        WhenUp<cFieldChoiceDlg>([](cFieldChoiceDlg& dialog) { testkit::ClickButtonAsUser(dialog, kCmdCancel); });
        const size_t boxesBefore = boxes->Shown().size();
        table->EditCell(1, cFieldTable::kChoice);
        // The engine's own answer, to show that the refused index left no trace there, whichever
        // way the reading back went.
        EXPECT_EQ(session.GetDatabase()->GetFieldChoice(photo), 0) << "the engine keeps what it had";
        // Compared with the count before the edit, since the list of shown boxes goes on growing
        // over both rounds.
        EXPECT_GT(boxes->Shown().size(), boxesBefore) << "the failure is reported";
        EXPECT_EQ(broken, unreadable ? 1 : 0);
        if (!unreadable) {
            cString cell;
            table->GetCellText(1, cFieldTable::kChoice, cell);
            EXPECT_EQ(cell, "") << "the table shows what the engine holds";
        }
        // Deleted before the store it refers to goes out of scope and before the database under
        // both is closed.
        delete table;
        Choose(kCmdCloseDatabase);
    }
}

// At most 115 fields are indexed: OK with a 116th marked is refused and the
// dialog stays for the user to choose; with 115 it is taken.
TEST_F(StructureDialogsPath, TheIndexDialogTakes115IndexedFieldsAndRefusesA116th)
{
    // The names run from F0 to F115, so F114 is the 115th field and F115 the one too many.
    std::vector<std::string> names;
    for (int i = 0; i < 116; ++i)
        names.push_back("F" + std::to_string(i));
    MakeDatabase("Wide", names);
    chooser.Answer(PathOf("Wide.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    Choose(kCmdModeBase + 4);
    ASSERT_NE(dynamic_cast<cStructureDoc*>(Current()->GetModeDocument()), nullptr);
    // The result is dropped: this only empties the list, so that later calls give just the boxes
    // of the dialog.
    TakeBoxes();
    std::vector<std::string> refused;
    WhenUp<cFieldChoiceDlg>([&](cFieldChoiceDlg& dialog) {
        const auto index = [&](const std::string& name, uint16_t choice) {
            // The fatal check leaves only this small function, so a field that cannot be chosen
            // fails the test but does not stop the script.
            ASSERT_TRUE(dialog.ChooseField(Editor().GetStore().FindPendingName(name.c_str(), 0)));
            dialog.SelectRadioButton(uint16_t(kChoiceButtonBase + choice));
            dialog.DoCommand(uint16_t(kChoiceButtonBase + choice));
        };
        // Marks all 116 in the dialog without objection; the limit is looked at only on OK.
        for (const std::string& name : names)
            index(name, 1);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
        refused = TakeBoxes();
        // The dialog is still up after the refusal. Taking the mark off the last field leaves 115,
        // and the second OK has to pass.
        index(names.back(), 0);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("F0", kCmdIndex);
    // The whole list is compared, so a second box, or a box already shown while the fields were
    // being marked, would fail the check.
    EXPECT_EQ(refused, std::vector<std::string>{Text(kGroupFieldMessages, msg::kTooManyIndexed)});
    EXPECT_TRUE(TakeBoxes().empty()) << "115 are taken";
    EXPECT_EQ(Cell("F114", cFieldTable::kChoice), "Indexed");
    EXPECT_EQ(Cell("F115", cFieldTable::kChoice), "");
}

// A group holds at most 120 members: 120 are taken, OK with a 121st is
// refused naming the group, which is shown, and the dialog stays.
TEST_F(StructureDialogsPath, AGroupTakes120MembersAndRefusesA121st)
{
    MakeDatabase("Club", {"Name"});
    chooser.Answer(PathOf("Club.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    Choose(kCmdModeBase + 4);
    ASSERT_NE(dynamic_cast<cStructureDoc*>(Current()->GetModeDocument()), nullptr);
    // Adds members named by number, from M0 on, to the selected group. A script is armed for each
    // member in turn, just before the click that opens its dialog, and the number is captured by
    // value so that each script keeps its own.
    const auto addMembers = [this](cMemberGroupsDlg& dialog, int first, int count) {
        for (int i = first; i < first + count; ++i) {
            WhenUp<cMemberDlg>([i](cMemberDlg& member) {
                member.SetItemText(kTextEdit, ("M" + std::to_string(i)).c_str());
                member.OnTextChanged(nullptr);
                member.CheckItem(kNoPasswordBox);
                testkit::ClickButtonAsUser(member, kCmdOk);
            });
            testkit::ClickButtonAsUser(dialog, kCmdNewMember);
        }
    };
    // Outlives the first dialog on purpose: the second run finds the group again by this number.
    uint16_t staff = 0;
    WhenUp<cMemberGroupsDlg>([&](cMemberGroupsDlg& dialog) {
        WhenUp<cGroupDlg>([](cGroupDlg& group) {
            group.SetItemText(kTextEdit, "Staff");
            group.OnTextChanged(nullptr);
            testkit::ClickButtonAsUser(group, kCmdOk);
        });
        testkit::ClickButtonAsUser(dialog, kCmdNewGroup);
        // Taken directly after the group is made, while the new group is the selected one.
        staff = dialog.SelectedGroup();
        addMembers(dialog, 0, 120);
        // The administrator goes into another group and so does not count towards the 120 of
        // Staff.
        dialog.SelectGroup(cMemberGroupsDlg::kAdministrators);
        WhenUp<cMemberDlg>([](cMemberDlg& member) {
            member.SetItemText(kTextEdit, "Boss");
            member.OnTextChanged(nullptr);
            member.CheckItem(kNoPasswordBox);
            testkit::ClickButtonAsUser(member, kCmdOk);
        });
        testkit::ClickButtonAsUser(dialog, kCmdNewMember);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    // Empties the list before the command, so that the check after it sees the boxes of this run
    // alone.
    TakeBoxes();
    Choose(kCmdMembersAndGroups);
    EXPECT_TRUE(TakeBoxes().empty()) << "120 members are taken";

    std::vector<std::string> refused;
    uint16_t shown = 0;
    WhenUp<cMemberGroupsDlg>([&](cMemberGroupsDlg& dialog) {
        dialog.SelectGroup(staff);
        // Adds M120, the 121st member. Adding it raises no objection of its own; refused is filled
        // after OK and holds a single box.
        addMembers(dialog, 120, 1);
        // Another group is selected before OK. Otherwise Staff would be the selected group anyway,
        // and the check of shown would not prove that the refusal went back to it.
        dialog.SelectGroup(cMemberGroupsDlg::kAdministrators);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
        refused = TakeBoxes();
        shown = dialog.SelectedGroup();
        // The refused dialog is still up and has to be ended, or the command below would not
        // return.
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    Choose(kCmdMembersAndGroups);
    EXPECT_EQ(refused, std::vector<std::string>{Text(kGroupMemberTexts, msg::kGroupTooLarge, {"Staff"})});
    EXPECT_EQ(shown, staff) << "the group that is too large is shown";
}

// The structure editor needs the database for itself. With a second user on it, the change to mode
// 4 must fail with a message, fall back to the mode before and leave the database open.
TEST_F(StructureDialogsPath, TheEditorRefusedForLackOfExclusiveUseLeavesTheModeAndTheProgramGoesOn)
{
    MakeDatabase("Shared", {"Item"});
    chooser.Answer(PathOf("Shared.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    const uint16_t before = Current()->GetMode();
    // Opens the same database a second time, which is what makes exclusive use impossible.
    OpenOther("Shared");
    Choose(kCmdModeBase + 4);
    ASSERT_NE(Current(), nullptr) << "the database stays open";
    EXPECT_EQ(Current()->GetMode(), before);
    // The cast to a pointer gives null instead of throwing, so it can test that no editor was left
    // behind.
    EXPECT_EQ(dynamic_cast<cStructureDoc*>(Current()->GetModeDocument()), nullptr);
    ASSERT_FALSE(boxes->Shown().empty());
    EXPECT_EQ(boxes->Shown().back().text, Text(kGroupFieldMessages, msg::kEditorInUse));
}

// Hands the editor memory blocks as the clipboard would. A block of exactly the needed size is
// filled and reported with 1; one a single byte too small is reported with 0 and left untouched.
// The second part sends a cell position the same way and expects the table to go there.
TEST_F(StructureDialogsPath, TheColumnDescriptionsGoOnlyIntoABlockThatHoldsThemAndACellBlockMakesItsCellCurrent)
{
    MakeDatabase("Render", {"Item", "Price"});
    chooser.Answer(PathOf("Render.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    Choose(kCmdModeBase + 4);
    ASSERT_NE(dynamic_cast<cStructureDoc*>(Current()->GetModeDocument()), nullptr);
    // Serves both as the expected contents and as the measure for the two block sizes.
    const std::vector<uint8_t> descriptions = Editor().GetFieldTable()->WriteColumnDescriptions();
    for (auto [size, rendered] : {std::pair{uint32_t(descriptions.size()), 1}, {uint32_t(descriptions.size() - 1), 0}}) {
        // Zeroed when allocated, so that any byte written into the block that is too small would
        // be seen as not 0.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        EXPECT_EQ(Editor().RenderClipboardFormat(kRenderColumnDescriptions, block), rendered) << size;
        // The handle of a movable block is not an address; the block must be locked while its
        // bytes are read.
        const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + size),
                  rendered ? descriptions : std::vector<uint8_t>(size, 0)) << "nothing is written past the block";
        GlobalUnlock(block);
        // The block stays the test's own after the call, whether it was filled or not, and is
        // freed here.
        GlobalFree(block);
    }
    // Two 16-bit words with the low byte first: the bytes 1 0 3 0 stand for row 1 and column 3.
    // The high bytes are already 0 from the allocation, so only bytes 0 and 2 are set.
    HGLOBAL cell = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
    auto* words = static_cast<uint8_t*>(GlobalLock(cell));
    words[0] = 1;
    words[2] = 3;
    GlobalUnlock(cell);
    EXPECT_EQ(Editor().RenderClipboardFormat(kRenderCurrentCell, cell), 1);
    EXPECT_EQ(Editor().GetFieldTable()->GetCurrentRow(), 1);
    EXPECT_EQ(Editor().GetFieldTable()->GetCurrentColumn(), 3);
    GlobalFree(cell);
}

// Runs the member dialog once for each way of filling in the password. A new member needs the same
// password twice or the box for none; an edit may leave both fields empty and then keeps the
// password it had. A copy is opened as a new member, so it keeps nothing even if its source had
// one.
TEST_F(StructureDialogsPath, AMemberHasAPasswordOnlyWhenOneIsTypedTwiceOrNoneIsChosenAndACopyHasItsOwn)
{
    namespace entries = eng::entries;
    const struct {
        // Names the case in a failure message, since all cases share the checks below.
        const char* what;
        cMemberDlg::Mode mode;
        bool kept;  // the member has a password the engine keeps
        const char* password;
        const char* again;
        // Whether the box for no password is checked; it is set in every case, so no case depends
        // on how the dialog starts.
        bool none;
        bool accepted;
        std::string sent;  // the password bytes sent
        // 1 asks the engine to keep the password it has. No password bytes are sent then, so this
        // mark alone tells keeping from removing: both have an empty sent text.
        uint8_t keepMark;
    } cases[] = {
        {"a new member, nothing typed", cMemberDlg::Mode::kNew, false, "", "", false, false, "", 0},
        {"a copy keeps nothing of its source", cMemberDlg::Mode::kNew, true, "", "", false, false, "", 0},
        {"typed differently", cMemberDlg::Mode::kNew, false, "Moon", "Mood", false, false, "", 0},
        {"typed twice", cMemberDlg::Mode::kNew, false, "Moon", "Moon", false, true, "Moon", 0},
        {"none chosen", cMemberDlg::Mode::kNew, false, "", "", true, true, "", 0},
        {"an edit that types nothing keeps it", cMemberDlg::Mode::kEdit, true, "", "", false, true, "", 1},
        {"an edit that chooses none removes it", cMemberDlg::Mode::kEdit, true, "", "", true, true, "", 0},
        {"an edit that types a new one", cMemberDlg::Mode::kEdit, true, "Sun", "Sun", false, true, "Sun", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The braces zero the whole array, so that the checks below find only what was put in here
        // or by the dialog.
        std::array<uint8_t, entries::kDataSize> data{};
        // What the engine hands out: no password bytes, only the mark.
        data[entries::kHiddenPassword] = c.kept ? 1 : 0;
        // One permission flag is set to see whether the dialog hands on data it does not itself
        // change.
        data[entries::kPermissionFlags + 6] = 1;
        cMemberDlg dialog(app->GetMainWindow(), c.mode, cString("Ada"), data);
        const size_t boxesBefore = boxes->Shown().size();
        uint16_t afterOk = 0;
        // The dialog was built by the test and not by a command, so it is executed together with
        // its script here.
        testkit::ExecuteScripted(dialog, [&](cDialog&) {
            dialog.SetItemText(kPasswordEdit, c.password);
            dialog.SetItemText(kPasswordAgainEdit, c.again);
            dialog.SetItemCheck(kNoPasswordBox, c.none);
            testkit::ClickButtonAsUser(dialog, kCmdOk);
            // Read right after OK, before the Cancel that follows a refusal can put its own result
            // there.
            afterOk = dialog.GetResult();
            // A refusal leaves the dialog up.
            if (afterOk != 1)
                testkit::ClickButtonAsUser(dialog, kCmdCancel);
        });
        EXPECT_EQ(afterOk, c.accepted ? 1 : 0);
        EXPECT_EQ(boxes->Shown().size() > boxesBefore, !c.accepted) << "a refusal says why";
        // A refused dialog has sent nothing, so there is no data to check.
        if (!c.accepted)
            continue;
        // The password stands at the start of the data and is read up to its first zero byte; with
        // nothing sent, that is the empty text.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(dialog.Data().data())), c.sent);
        EXPECT_EQ(dialog.Data()[entries::kHiddenPassword], c.keepMark);
        EXPECT_EQ(dialog.Data()[entries::kPermissionFlags + 6], 1) << "the flags stay";
    }
}

// The three fields are made in an order that is not alphabetical, so that sorting by name and
// sorting by position give different tables and neither can pass for the other.
TEST_F(StructureDialogsPath, TheRowOrderChosenSortsTheTableAndIsKeptForTheNextTime)
{
    MakeDatabase("Order", {"Zeta", "Alpha", "Mid"});
    chooser.Answer(PathOf("Order.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    // Reads the names from the table row by row, which shows the order the user sees and not that
    // of the store.
    auto names = [this] {
        std::vector<std::string> shown;
        for (int32_t row = 0; row < Editor().GetFieldTable()->GetRowCount(); ++row) {
            cString text;
            Editor().GetFieldTable()->GetCellText(row, cFieldTable::kName, text);
            shown.push_back(text.Bytes());
        }
        return shown;
    };
    // The order's number is captured by value and added to the base number of the radio buttons.
    auto choose = [this](uint16_t order) {
        WhenUp<cRowOrderDlg>([order](cRowOrderDlg& dialog) {
            dialog.SelectRadioButton(uint16_t(kOrderButtonBase + order));
            testkit::ClickButtonAsUser(dialog, kCmdOk);
        });
        Choose(kCmdRowOrder);
    };
    Choose(kCmdModeBase + 4);
    ASSERT_NE(dynamic_cast<cStructureDoc*>(Current()->GetModeDocument()), nullptr);
    choose(uint16_t(eRowOrder::kName));
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Mid", "Zeta"}));

    // Leaving for mode 1 and returning opens the editor anew, so the order it then shows must have
    // been kept outside the table.
    Choose(kCmdModeBase + 1);
    Choose(kCmdModeBase + 4);
    ASSERT_NE(dynamic_cast<cStructureDoc*>(Current()->GetModeDocument()), nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Mid", "Zeta"})) << "the order is kept";
    // Sorting by position brings back the order in which the fields were made.
    choose(uint16_t(eRowOrder::kPosition));
    EXPECT_EQ(names(), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
}

// Runs the format dialog three times: a cancelled change must write nothing, an accepted one must
// arrive in the engine's block, and going back to the system's formats must leave the plain number
// under them. The numbers in the lists count from 0 and those in the block from 1.
TEST_F(StructureDialogsPath, TheDatabaseFormatsAreShownAsTheEngineKeepsThemAndWrittenBackOnlyAfterOk)
{
    MakeDatabase("Formats", {"Name"});
    chooser.Answer(PathOf("Formats.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    Choose(kCmdModeBase + 4);
    ASSERT_NE(dynamic_cast<cStructureDoc*>(Current()->GetModeDocument()), nullptr);
    cEngineSession& session = *Current()->GetSession();

    // A new database follows the system: numbers, dates and times.
    WhenUp<cDatabaseFormatDlg>([](cDatabaseFormatDlg& dialog) {
        EXPECT_EQ(dialog.GetSelectedRadio(kNumberStyleGroup), kSystemNumberStyle);
        // Entry 20 of the date list and entry 3 of the time list are the ones that follow the
        // system; the last part of the test selects the same two again.
        EXPECT_EQ(dialog.FindListItem(kDateFormatList)->GetCurSel(), 20);
        EXPECT_EQ(dialog.FindListItem(kTimeFormatList)->GetCurSel(), 3);
        dialog.SelectRadioButton(kNumberStyleBase + 1);
        dialog.FindListItem(kDateFormatList)->SetCurSel(12);
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    Choose(kCmdDatabaseFormats);
    eng::FormatBlock block;
    session.GetDatabase()->GetFieldSet(block);
    // In the block, following the system is a flag of its own beside the plain style, and it is 1
    // as long as the system is followed.
    EXPECT_EQ(block.numberStyle3, 1) << "Cancel writes nothing";
    EXPECT_NE(block.dateFormatHigh, 0);

    WhenUp<cDatabaseFormatDlg>([this](cDatabaseFormatDlg& dialog) {
        dialog.SelectRadioButton(kNumberStyleBase + 1);
        dialog.SelectRadioButton(kSymbolPlaceBase + 2);
        dialog.SetItemCheck(kSymbolBlankBox, 1);
        // The blanks around the symbol are cut off before it is stored. Whether a blank separates
        // it from the amount is told by the box above, not by the text.
        dialog.SetItemText(kSymbolEdit, " EUR ");
        dialog.FindListItem(kMoneyDecimalsList)->SetCurSel(0);
        // Entry 12 is date format 13 in the block, and entry 1 of the times is time format 2.
        // Choosing a plain entry also turns off the flag that follows the system.
        dialog.FindListItem(kDateFormatList)->SetCurSel(12);
        dialog.FindListItem(kTimeFormatList)->SetCurSel(1);
        Photograph(dialog, "structure-formats-dialog");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdDatabaseFormats);
    session.GetDatabase()->GetFieldSet(block);
    EXPECT_EQ(block.numberStyle3, 0);
    EXPECT_EQ(block.numberStyle, 1);
    EXPECT_EQ(block.symbolPosition, 2);
    EXPECT_EQ(block.symbolBlank, 1);
    EXPECT_STREQ(block.currency, "EUR");
    // Entry 0 of the decimals is stored as 1, shifted in the same way as the dates and times.
    EXPECT_EQ(block.moneyDecimals, 1);
    EXPECT_EQ(block.dateFormatHigh, 0);
    EXPECT_EQ(block.dateFormat, 13);
    EXPECT_EQ(block.timeFormat4, 0);
    EXPECT_EQ(block.timeFormat, 2);
    // The next run shows what was stored; the system's date entry again.
    WhenUp<cDatabaseFormatDlg>([](cDatabaseFormatDlg& dialog) {
        // The way back from block to dialog: the stored 13 must select entry 12 again, or each
        // visit with OK would move the format on by one.
        EXPECT_EQ(dialog.GetSelectedRadio(kNumberStyleGroup), kNumberStyleBase + 1);
        EXPECT_EQ(dialog.GetSelectedRadio(kSymbolPlaceGroup), kSymbolPlaceBase + 2);
        EXPECT_EQ(dialog.FindListItem(kDateFormatList)->GetCurSel(), 12);
        EXPECT_EQ(dialog.FindListItem(kTimeFormatList)->GetCurSel(), 1);
        dialog.FindListItem(kDateFormatList)->SetCurSel(20);
        dialog.FindListItem(kTimeFormatList)->SetCurSel(3);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdDatabaseFormats);
    session.GetDatabase()->GetFieldSet(block);
    EXPECT_EQ(block.dateFormatHigh, 1);
    EXPECT_EQ(block.timeFormat4, 1);
    EXPECT_EQ(block.dateFormat, 13) << "the plain format stays under the system's";
}

// Changing the sort order needs the user's consent, so the dialog asks first. No leaves it open
// with nothing written; Yes stores the new order. After that the first order is missing from the
// list, and an OK without a change asks nothing.
TEST_F(StructureDialogsPath, AnotherSortOrderIsAskedAboutFirstAndOnceChosenTheFirstIsNoLongerOffered)
{
    MakeDatabase("Orders", {"Name"});
    chooser.Answer(PathOf("Orders.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    cEngineSession& session = *Current()->GetSession();
    const std::vector<std::string> names = session.ReadNameList1159();
    // With a single order there would be nothing to change to, and the rest of the test would have
    // no meaning.
    ASSERT_GE(names.size(), 2u) << "the engine offers more than one sort order";
    Choose(kCmdModeBase + 4);

    // Each entry carries its order's position as item data. Entries are searched by it and not by
    // row, because the rows shift by one when the first order is not offered.
    auto selectOrder = [](cDatabaseFormatDlg& dialog, uint32_t position) {
        cListBox& list = *dialog.FindListItem(kSortOrderList);
        for (int32_t index = 0; index < list.GetCount(); ++index)
            if (list.GetItemData(index) == position)
                list.SetCurSel(index);
    };
    auto offered = [](cDatabaseFormatDlg& dialog) {
        std::vector<uint32_t> positions;
        cListBox& list = *dialog.FindListItem(kSortOrderList);
        for (int32_t index = 0; index < list.GetCount(); ++index)
            positions.push_back(list.GetItemData(index));
        return positions;
    };
    auto selected = [](cDatabaseFormatDlg& dialog) {
        cListBox& list = *dialog.FindListItem(kSortOrderList);
        // 0xFFFF stands for no selection, so that it cannot be mistaken for the order at position
        // 0.
        return list.GetCurSel() < 0 ? uint32_t(0xFFFF) : list.GetItemData(list.GetCurSel());
    };
    // Unless the first order is the database's, it is not offered.
    const uint16_t current = session.GetValue1216();
    // Takes the next order, or goes back to 1 after the last. With three orders, 0 leads to 1, 1
    // to 2 and 2 to 1. It does not go back to 0, because that order is no longer offered by then.
    const uint16_t other = size_t(current) + 1 < names.size() ? uint16_t(current + 1) : uint16_t(1);
    bool stillUp = false;
    WhenUp<cDatabaseFormatDlg>([&](cDatabaseFormatDlg& dialog) {
        const std::vector<uint32_t> positions = offered(dialog);
        // One entry fewer than the engine has names when the first order is left out; the next
        // line checks that it is position 0 that is absent.
        EXPECT_EQ(positions.size(), current ? names.size() - 1 : names.size());
        EXPECT_EQ(std::count(positions.begin(), positions.end(), 0u), current ? 0L : 1L);
        EXPECT_EQ(selected(dialog), current);
        selectOrder(dialog, other);
        // The answer is set before the click, as the question comes up and is answered within it.
        boxes->Answer(kBoxAnswerNo);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
        stillUp = dialog.GetWindow()->IsVisible();
        boxes->Answer(kBoxAnswerYes);
        // The selection is not set again: the refused OK must have left the dialog with the other
        // order still chosen.
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdDatabaseFormats);
    EXPECT_TRUE(stillUp) << "No keeps the dialog open";
    ASSERT_FALSE(boxes->Shown().empty());
    EXPECT_EQ(boxes->Shown().back().text, Text(kGroupFieldMessages, msg::kConfirmSortOrder));
    EXPECT_EQ(session.GetValue1216(), other);

    WhenUp<cDatabaseFormatDlg>([&](cDatabaseFormatDlg& dialog) {
        EXPECT_EQ(selected(dialog), other);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    // The count is taken before the command, so the check below covers the whole run of the
    // dialog.
    const size_t asked = boxes->Shown().size();
    Choose(kCmdDatabaseFormats);
    EXPECT_EQ(boxes->Shown().size(), asked) << "the same order asks nothing";
}

// The dialog has a box for each column. Those unchecked must vanish from the table, except the
// name column, which stays even when its box is unchecked, and the choice must hold over Cancel
// and over a new start of the editor.
TEST_F(StructureDialogsPath, TheVisibleColumnsChosenAreShownWithTheirWidthsAndTheNameColumnAlways)
{
    MakeDatabase("Columns", {"Name", "City"});
    chooser.Answer(PathOf("Columns.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    Choose(kCmdModeBase + 4);
    cFieldTable& table = *Editor().GetFieldTable();
    // Collects the ids of the columns in the order the table has them, so the comparisons check
    // the order along with the choice.
    auto shownIds = [&table] {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < table.GetColumns().Count(); ++i)
            ids.push_back(table.GetColumns().At(i)->GetId());
        return ids;
    };
    // Everything is shown to begin with; without that, the columns missing later might never have
    // been there.
    ASSERT_EQ(shownIds().size(), size_t(cFieldTable::kColumnCount));

    WhenUp<cVisibleColumnsDlg>([this](cVisibleColumnsDlg& dialog) {
        // The boxes are numbered by column id, counted up from the base number.
        for (uint16_t bit = 0; bit < cFieldTable::kColumnCount; ++bit)
            EXPECT_TRUE(dialog.IsItemChecked(uint16_t(kColumnBoxBase + bit))) << bit;
        dialog.UncheckItem(kColumnBoxBase + cFieldTable::kName);
        // Six columns go. With the name kept against its box, type and marked are what remains
        // beside it.
        for (int32_t id : {cFieldTable::kFormat, cFieldTable::kChoice, cFieldTable::kPattern, cFieldTable::kLong,
                           cFieldTable::kProgram, cFieldTable::kDisplay})
            dialog.UncheckItem(uint16_t(kColumnBoxBase + id));
        Photograph(dialog, "structure-visible-columns-dialog");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdVisibleColumns);
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{cFieldTable::kName, cFieldTable::kType, cFieldTable::kMarked}));
    // The current cell must still be a valid one after columns were taken away from under it.
    EXPECT_EQ(table.GetCurrentRow(), 0);

    // Cancel keeps the columns as they are.
    WhenUp<cVisibleColumnsDlg>([](cVisibleColumnsDlg& dialog) {
        EXPECT_FALSE(dialog.IsItemChecked(kColumnBoxBase + cFieldTable::kFormat));
        // A change that is then cancelled, so the check below would see the format column if
        // Cancel had let it through.
        dialog.CheckItem(kColumnBoxBase + cFieldTable::kFormat);
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    Choose(kCmdVisibleColumns);
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{cFieldTable::kName, cFieldTable::kType, cFieldTable::kMarked}));

    // Kept for the next time the editor opens.
    Choose(kCmdModeBase + 1);
    Choose(kCmdModeBase + 4);
    // Fetched anew, because the first table belongs to the editor that was left. The function
    // above is bound to that one and cannot be used here either.
    cFieldTable& again = *Editor().GetFieldTable();
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < again.GetColumns().Count(); ++i)
        ids.push_back(again.GetColumns().At(i)->GetId());
    EXPECT_EQ(ids, (std::vector<int32_t>{cFieldTable::kName, cFieldTable::kType, cFieldTable::kMarked}));
}

// A formula may begin with a statement number, as in #10. The dialog for choosing such numbers
// must offer those in formulas not yet stored, and what is chosen must pass through two dialogs:
// it is staged when the inner one is accepted and reaches the store only when the outer one is.
TEST_F(StructureDialogsPath, TheStatementNumbersAreChosenFromTheFormulasAsEditedAndKeptOnlyAfterOk)
{
    MakeDatabase("Statements", {"Price", "Total", "Tax"});
    chooser.Answer(PathOf("Statements.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    Choose(kCmdModeBase + 4);
    cPendingFieldStore& store = Editor().GetStore();
    const eng::FieldId total = store.FindPendingName("Total", 0);
    const eng::FieldId tax = store.FindPendingName("Tax", 0);

    std::vector<std::string> offered;
    WhenUp<cFieldFormulaDlg>([&](cFieldFormulaDlg& dialog) {
        // The formula for Tax is typed first and then left by choosing Total. It is thus staged in
        // the dialog, while that of Total is still only in the edit when the numbers are asked
        // for.
        dialog.ChooseField(tax);
        dialog.SetItemText(kProgramEdit, "#20 Price + 1");
        dialog.ChooseField(total);
        // The selected field's formula is offered as it is typed.
        dialog.SetItemText(kProgramEdit, "#10 Price + 2");
        WhenUp<cStatementOrderDlg>([&](cStatementOrderDlg& numbers) {
            cListBox& enter = *numbers.FindListItem(kEnterStatementList);
            // All entries are copied out, since the list is gone by the time they are checked.
            for (int32_t i = 0; i < enter.GetCount(); ++i)
                offered.push_back(enter.ItemText(i).Bytes());
            EXPECT_EQ(enter.GetCurSel(), 0) << "none at first";
            // Entry 0 is none, entry 1 the statement 10 of Total and entry 2 the statement 20 of
            // Tax. The two lists get different entries, so that exchanging them would be noticed.
            enter.SetCurSel(1);
            numbers.FindListItem(kLeaveStatementList)->SetCurSel(2);
            Photograph(numbers, "structure-statement-numbers-dialog");
            testkit::ClickButtonAsUser(numbers, kCmdOk);
        });
        testkit::ClickButtonAsUser(dialog, kCmdStatementNumbers);
        // The inner dialog has been accepted at this point, yet the store must still hold 0.
        EXPECT_EQ(Editor().GetStore().ProgramWord(0), 0) << "the store takes the numbers only at OK";
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("Total", kCmdFormula);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0], Text(kGroupFieldMessages, msg::kNoStatement));
    // Only the number and the field's name are looked for, so the wording around them may change.
    EXPECT_NE(offered[1].find("10"), std::string::npos);
    EXPECT_NE(offered[1].find("Total"), std::string::npos);
    EXPECT_NE(offered[2].find("Tax"), std::string::npos);
    // Word 0 holds the number chosen in the first list and word 1 the one from the second.
    EXPECT_EQ(store.ProgramWord(0), 10);
    EXPECT_EQ(store.ProgramWord(1), 20);

    // Chosen again and cancelled with the formulas: the numbers stay.
    WhenUp<cFieldFormulaDlg>([&](cFieldFormulaDlg& dialog) {
        WhenUp<cStatementOrderDlg>([](cStatementOrderDlg& numbers) {
            EXPECT_EQ(numbers.FindListItem(kEnterStatementList)->GetCurSel(), 1) << "the current number selected";
            // Chooses none and accepts that in the inner dialog; the Cancel of the outer one must
            // still throw it away.
            numbers.FindListItem(kEnterStatementList)->SetCurSel(0);
            testkit::ClickButtonAsUser(numbers, kCmdOk);
        });
        testkit::ClickButtonAsUser(dialog, kCmdStatementNumbers);
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    EditProperty("Total", kCmdFormula);
    EXPECT_EQ(store.ProgramWord(0), 10);

    // The engine keeps them with the formulas.
    Choose(kCmdModeBase + 1);
    Choose(kCmdModeBase + 4);
    // The store is fetched anew after the change of mode, so the values come from what the engine
    // kept.
    EXPECT_EQ(Editor().GetStore().ProgramWord(0), 10);
    EXPECT_EQ(Editor().GetStore().ProgramWord(1), 20);
}

// The format dialog swaps a part of itself for a page that fits the type of the selected field.
// Edits are staged for each field while moving between them; OK stores them all, Cancel none, and
// Clear All takes the format but not the type away.
TEST_F(StructureDialogsPath, EachFieldsFormatIsEditedOnThePageOfItsTypeAndKeptOnlyAfterOk)
{
    using namespace eng::fieldtype;
    ASSERT_NO_FATAL_FAILURE(
        NewDatabase("Formatted.kdb", {{"Count", kNumber}, {"Price", kMoney}, {"Day", kDate}, {"Name", kText}}));
    auto id = [this](const char* name) { return Editor().GetStore().FindPendingName(name, 0); };
    constexpr uint16_t kCmdFormat = kCmdFirstProperty + 2;

    WhenUp<cFieldFormatPropertyDlg>([&](cFieldFormatPropertyDlg& dialog) {
        EXPECT_EQ(dialog.SelectedField(), id("Count"));
        // The page's number is the type added to a base, so a wrong page shows up as a wrong
        // number.
        EXPECT_EQ(dialog.ShownPage(), kTemplateFormat + kNumber);
        EXPECT_EQ(dialog.FindListItem(kDecimalsList)->GetCurSel(), 0) << "no decimals chosen is the first entry";
        // Entry 0 means that no number of decimals is chosen and entry 1 means 0 decimals, so
        // entry 3 gives the "2 decimals" expected below.
        dialog.FindListItem(kDecimalsList)->SetCurSel(3);
        dialog.CheckItem(kSeparatorBox);
        dialog.DoCommand(kSeparatorBox);
        // Price is only visited. Its cell must stay empty at the end, which shows that merely
        // showing a page does not stage anything.
        dialog.ChooseField(id("Price"));
        EXPECT_EQ(dialog.RowText(id("Count")).Bytes(), "Count\t2 decimals, thousands separated");
        EXPECT_EQ(dialog.ShownPage(), kTemplateFormat + kMoney);
        // The lookup gives null once the page with the list has been replaced, which proves that
        // the controls are really exchanged and not just hidden.
        EXPECT_EQ(dialog.FindListItem(kDecimalsList), nullptr) << "the number page is gone";
        dialog.ChooseField(id("Name"));
        EXPECT_EQ(dialog.ShownPage(), kTemplateFormat + kText);
        dialog.SelectRadioButton(kCaseButtonBase + 1);
        dialog.DoCommand(kCaseButtonBase + 1);
        dialog.ChooseField(id("Day"));
        EXPECT_EQ(dialog.ShownPage(), kTemplateFormat + kDate);
        cString example;
        dialog.GetItemText(kFormatExample, example);
        EXPECT_FALSE(example.IsEmpty()) << "the database's date format is shown";
        // Returning builds the number page again, and it must be filled with the staged choice and
        // not with what the store still has.
        dialog.ChooseField(id("Count"));
        EXPECT_EQ(dialog.FindListItem(kDecimalsList)->GetCurSel(), 3) << "the staged choice shows again";
        Photograph(dialog, "structure-format-dialog");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("Count", kCmdFormat);
    EXPECT_EQ(Cell("Count", cFieldTable::kFormat), "2 decimals, thousands separated");
    EXPECT_EQ(Cell("Name", cFieldTable::kFormat), "Upper case");
    EXPECT_EQ(Cell("Price", cFieldTable::kFormat), "") << "the money field was only looked at";

    // Cancel drops what was edited; Clear All answered yes clears every
    // field but its type.
    WhenUp<cFieldFormatPropertyDlg>([&](cFieldFormatPropertyDlg& dialog) {
        // Another case button than the one stored, so a Cancel that kept the edit would change the
        // cell.
        dialog.SelectRadioButton(kCaseButtonBase + 2);
        dialog.DoCommand(kCaseButtonBase + 2);
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    EditProperty("Name", kCmdFormat);
    EXPECT_EQ(Cell("Name", cFieldTable::kFormat), "Upper case");

    Choose(kCmdModeBase + 1);
    Choose(kCmdModeBase + 4);
    EXPECT_EQ(Cell("Count", cFieldTable::kFormat), "2 decimals, thousands separated") << "the engine keeps it";
    // Clear All asks back; the answer must be waiting before the dialog's script clicks the
    // button.
    boxes->Answer(kBoxAnswerYes);
    WhenUp<cFieldFormatPropertyDlg>([&](cFieldFormatPropertyDlg& dialog) {
        testkit::ClickButtonAsUser(dialog, kCmdClearAll);
        EXPECT_EQ(dialog.FindListItem(kDecimalsList)->GetCurSel(), 0);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("Count", kCmdFormat);
    EXPECT_EQ(Cell("Count", cFieldTable::kFormat), "");
    // Only Count was selected when all was cleared, so the empty cell of Name shows that the other
    // fields were included.
    EXPECT_EQ(Cell("Name", cFieldTable::kFormat), "");
    // -1 stands for no decimals chosen, unlike 0, which would be a choice. The type next to it in
    // the same block must have survived.
    EXPECT_EQ(Editor().GetStore().FindEntry(id("Count"))->typeBlock.decimals, -1);
    EXPECT_EQ(Editor().GetStore().FindEntry(id("Count"))->typeBlock.type, kNumber);
}

// Three settings are tried: the normal one a new database starts with, the safest and the fast
// one. The engine's own value is read after each change, and a message is expected only when
// something changed.
TEST_F(StructureDialogsPath, TheWriteSafetyChosenIsStoredAndAChangeIsToldOf)
{
    MakeDatabase("Safety", {"Name"});
    chooser.Answer(PathOf("Safety.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    Choose(kCmdModeBase + 4);
    const eng::SessionNumber sn = Current()->GetSession()->GetSessionNumber();
    // The photograph is optional, so the same function serves both changes and takes a picture of
    // only one.
    auto choose = [this](uint16_t button, const char* shot = nullptr) {
        WhenUp<cEngineOptionDlg>([this, button, shot](cEngineOptionDlg& dialog) {
            dialog.SelectRadioButton(button);
            if (shot)
                Photograph(dialog, shot);
            testkit::ClickButtonAsUser(dialog, kCmdOk);
        });
        Choose(kCmdEngineOption);
    };
    WhenUp<cEngineOptionDlg>([](cEngineOptionDlg& dialog) {
        EXPECT_EQ(dialog.GetSelectedRadio(kButtonGroup), kSafetyButtonNormal);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    // Counted before the command: pressing OK on the setting already in force must not add a box.
    const size_t before = boxes->Shown().size();
    Choose(kCmdEngineOption);
    EXPECT_EQ(boxes->Shown().size(), before) << "no change, nothing said";

    choose(kSafetyButtonSafest, "structure-write-safety-dialog");
    uint16_t safety = 0;
    EXPECT_EQ(eng::EngGetWriteSafety(sn, safety), 0);
    // The engine keeps the safest setting as 2 and the fast one as 0. Safety starts at 0, so this
    // first change is the one that proves the call fills it in.
    EXPECT_EQ(safety, 2);
    ASSERT_FALSE(boxes->Shown().empty());
    EXPECT_EQ(boxes->Shown().back().text, Text(kGroupFieldMessages, msg::kSafetyChanged));

    choose(kSafetyButtonFast);
    EXPECT_EQ(eng::EngGetWriteSafety(sn, safety), 0);
    EXPECT_EQ(safety, 0);
}

// A display text is either one of the named ones, chosen by button, or the user's own, typed into
// the edit. Both are staged while moving between fields. At the end a change of type is tried,
// which must be refused because only a text field may have a display text.
TEST_F(StructureDialogsPath, ADisplayTextIsNamedOrTypedKeptAfterOkAndHoldsTheFieldToTheTextType)
{
    MakeDatabase("Display", {"Name", "City"});
    chooser.Answer(PathOf("Display.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    Choose(kCmdModeBase + 4);
    auto id = [this](const char* name) { return Editor().GetStore().FindPendingName(name, 0); };
    constexpr uint16_t kCmdDisplayText = kCmdFirstProperty + 3;
    // The button's number is also the number of its text in the resource group, so the expected
    // cell text can be looked up instead of written out.
    const std::string unknown = Text(kGroupFieldMessages, kDisplayNone + 2);

    WhenUp<cFieldDisplayTextDlg>([&](cFieldDisplayTextDlg& dialog) {
        EXPECT_EQ(dialog.GetSelectedRadio(kButtonGroup), kDisplayNone);
        dialog.SelectRadioButton(kDisplayNone + 2);
        dialog.DoCommand(kDisplayNone + 2);
        dialog.ChooseField(id("City"));
        dialog.SetItemText(kTextEdit, "n/a");
        // Typing is reported with the edit as its source, and that report is what makes the dialog
        // switch to the button for an own text.
        dialog.OnTextChanged(dialog.FindEditItem(kTextEdit));
        EXPECT_EQ(dialog.GetSelectedRadio(kButtonGroup), kDisplayOwn) << "typing chooses the own text";
        EXPECT_EQ(dialog.RowText(id("City")).Bytes(), "City\tn/a");
        // Back to the field with a named text: it must come up as its button and not as an own
        // text with the same wording.
        dialog.ChooseField(id("Name"));
        EXPECT_EQ(dialog.GetSelectedRadio(kButtonGroup), kDisplayNone + 2) << "a named text shows as its button";
        Photograph(dialog, "structure-display-text-dialog");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("Name", kCmdDisplayText);
    EXPECT_EQ(Cell("Name", cFieldTable::kDisplay), unknown);
    EXPECT_EQ(Cell("City", cFieldTable::kDisplay), "n/a");

    Choose(kCmdModeBase + 1);
    Choose(kCmdModeBase + 4);
    EXPECT_EQ(Cell("City", cFieldTable::kDisplay), "n/a") << "the engine keeps it";

    // A field with a display text stays a text field.
    WhenUp<cFieldDefinitionDlg>([&](cFieldDefinitionDlg& dialog) {
        dialog.SelectRadioButton(uint16_t(kTypeButtonBase + eng::fieldtype::kNumber));
        // The change to a number is entered in the field definition dialog and must be turned down
        // with a message.
        dialog.ChangeField();
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    EditProperty("City", kCmdFirstProperty);
    ASSERT_FALSE(boxes->Shown().empty());
    EXPECT_EQ(boxes->Shown().back().text, Text(kGroupTypeMessages, msg::kDisplayTextNeedsText));
    // The message alone would not do; the type in the store must still be text after the dialog is
    // closed.
    EXPECT_EQ(Editor().GetStore().FindEntry(id("City"))->typeBlock.type, eng::fieldtype::kText);
}

// A database may name a date format by a number that the lists have no entry for. The format page
// must then open as usual and leave the example empty.
TEST_F(StructureDialogsPath, AFormatBlockNamingAFormatTheListsLackShowsNoExample)
{
    using namespace eng::fieldtype;
    ASSERT_NO_FATAL_FAILURE(NewDatabase("Foreign.kdb", {{"Day", kDate}}));
    eng::FormatBlock block;
    Editor().GetStore().GetFieldSet(block);
    // With the system's format switched off, the plain number below is the one that counts; if it
    // were left on, the 99 would have no effect.
    block.dateFormatHigh = 0;
    block.dateFormat = 99;
    // Put back into the editor's store before the dialog opens, as the page takes the database's
    // format for its example when it is shown.
    Editor().GetStore().PutFieldSet(block);
    WhenUp<cFieldFormatPropertyDlg>([](cFieldFormatPropertyDlg& dialog) {
        EXPECT_EQ(dialog.ShownPage(), kTemplateFormat + kDate);
        cString example;
        dialog.GetItemText(kFormatExample, example);
        EXPECT_TRUE(example.IsEmpty());
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    EditProperty("Day", kCmdFirstProperty + 2);
}

}  // namespace
