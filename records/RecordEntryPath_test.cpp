// A user's path through record entry with the program's own commands: File
// > Open on the sample database, the Records menu's moves, an edit typed
// into a field and written by the next move, a new record added, and the
// screen as it stands then.
#include "records/SamplePathTesting.h"

#include "controls/TableGrid.h"
#include "core/MenuManager.h"
#include "platform/ksscl/Window.h"
#include "platform/win/Constants.h"
#include "records/Constants.h"
#include "records/FormEditPanorama.h"
#include "records/TableViewDoc.h"
#include "records/TableViewGrid.h"

#include <algorithm>

namespace rectest {
namespace {

class RecordEntryPath : public SamplePathTest {
protected:
    cFormEditDoc& ShownView() const
    {
        auto& manager = dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument());
        return dynamic_cast<cFormEditDoc&>(*manager.GetRecordSet()->GetView());
    }
    std::string Position() const { return Pane(2); }
    cRecordEditDoc& ShownRecordView() const
    {
        return *dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument()).GetRecordSet()->GetView();
    }
    void OpenSample()
    {
        SamplePathTest::OpenSample();
        ASSERT_EQ(Current()->GetMode(), kModeRecordEntry);
    }
    uint32_t SampleField(const char* name) const { return Current()->GetSession()->GetDatabase()->FindFieldByName(name); }
    // Clicks the middle of the field on the form, as the user does; the
    // field is in edit then.
    void ClickField(const char* name)
    {
        ClickOn(name);
        ASSERT_EQ(ShownView().GetEditorField(), SampleField(name)) << name;
    }
    void ClickOn(const char* name) { testkit::Click(*ShownView().GetFormPanorama(), FieldPoint(name)); }
    // The middle of the field on the form, in the form pane's coordinates.
    cPoint FieldPoint(const char* name) const
    {
        cFormEditDoc& form = ShownView();
        const cRect rect = form.GetFieldRect(SampleField(name));
        EXPECT_FALSE(rect.IsEmpty()) << name;
        const cPoint at = form.GetFormPanorama()->GetScrollPosition();
        return {(rect.left + rect.right) / 2 - at.x, (rect.top + rect.bottom) / 2 - at.y};
    }
    void Keys(const std::string& keys)
    {
        for (char key : keys)
            testkit::PressVirtualKey(uint16_t(key), 0, ShownView().GetFormPanorama());
    }
    // The stored values of the field, record by record, as a fresh set of
    // the session reads them.
    std::vector<std::string> StoredColumn(cEngineSession& session, const char* field) const
    {
        std::vector<std::string> values;
        std::unique_ptr<cResultSet> set = session.NewWholeDatabaseResultSet();
        const eng::FieldId id = session.GetDatabase()->FindFieldByName(field);
        for (uint32_t position = 0;; ++position) {
            std::unique_ptr<cEngineRecord> record = set->FetchAt(position);
            if (!record)
                return values;
            cString text;
            record->GetFieldText(id, text);
            values.push_back(text.Bytes());
        }
    }
};

TEST_F(RecordEntryPath, OpenMoveEditAddAndSeeTheRecordOnTheScreen)
{
    OpenSample();
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"1", "12"}));
    EXPECT_EQ(Pane(3), Text(kGroupRecordTexts, recmsg::kDatabaseCount, {"12"}));
    testkit::Screenshot opened = testkit::WriteScreenshot(*app->GetMainWindow(), "record-entry-opened");
    ASSERT_FALSE(opened.IsEmpty());
    const cFormEditDoc& view = ShownView();
    ASSERT_NE(view.GetWindow(), nullptr);
    EXPECT_TRUE(opened.HasInk(opened.AreaOf(*view.GetWindow()))) << "the record's fields are drawn";
    EXPECT_EQ(ShownView().GetToolBarSet(), kToolFormViewLayout) << "the tool bar shows the modes and the layout box";

    // The Records menu offers what the first record allows.
    cMenuManager& menus = *app->GetMenuManager();
    app->GetCurrentTarget()->UpdateCommands(menus);
    EXPECT_FALSE(menus.IsEnabled(kCmdPreviousRecord));
    EXPECT_TRUE(menus.IsEnabled(kCmdNextRecord));
    EXPECT_FALSE(menus.IsEnabled(kCmdEditRecord)) << "nothing is locked yet";

    // The Records menu carries the moves.
    Choose(kCmdNextRecord);
    Choose(kCmdNextRecord);
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"3", "12"}));
    Choose(kCmdPreviousRecord);
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"2", "12"}));

    // The user types a new phone number; the next move writes it.
    cFormEditDoc& editing = ShownView();
    const uint32_t phone = Current()->GetSession()->GetDatabase()->FindFieldByName("Phone");
    ASSERT_EQ(editing.EnterField(phone), 0);
    editing.TypeText("312-555-0199");
    Choose(kCmdNextRecord);
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"3", "12"}));
    Choose(kCmdPreviousRecord);
    cString shown;
    ShownView().GetRecordSet().GetCurrentFieldText(phone, shown);
    EXPECT_EQ(std::string(shown.Bytes()), "312-555-0199");

    // A new record, written when the user goes back to the first.
    Choose(kCmdNewRecord);
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"13", "13"}));
    // Typed on the keyboard: the first field takes the keys, Tab goes on to
    // the next.
    const cView* pane = ShownView().GetFormPanorama();
    ASSERT_NE(pane, nullptr);
    for (char key : std::string("IRIS"))
        testkit::PressVirtualKey(uint16_t(key), 0, pane);
    testkit::PressVirtualKey(VK_TAB, 0, pane);
    for (char key : std::string("LUNDX"))
        testkit::PressVirtualKey(uint16_t(key), 0, pane);
    testkit::PressVirtualKey(VK_BACK, 0, pane);
    const uint32_t company = Current()->GetSession()->GetDatabase()->FindFieldByName("Company");
    EXPECT_EQ(ShownView().GetEditorField(), company);
    EXPECT_EQ(std::string(ShownView().GetEditorText().Bytes()), "lund");
    testkit::Screenshot adding = testkit::WriteScreenshot(*app->GetMainWindow(), "record-entry-adding");
    ASSERT_FALSE(adding.IsEmpty());
    Choose(kCmdFirstRecord);
    EXPECT_EQ(Pane(3), Text(kGroupRecordTexts, recmsg::kDatabaseCount, {"13"}));
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"1", "13"}));
    Choose(kCmdLastRecord);
    cString added;
    ShownView().GetRecordSet().GetCurrentFieldText(company, added);
    EXPECT_EQ(std::string(added.Bytes()), "lund");
    EXPECT_TRUE(TakeBoxes().empty());

    Choose(kCmdCloseDatabase);
    EXPECT_EQ(Current(), nullptr);
}

// After each of these the window still takes the user's clicks and keys,
// as the window system delivers them: the progress window that showed
// meanwhile leaves no window blocked behind it.
TEST_F(RecordEntryPath, TheWindowTakesClicksAndKeysAfterOpeningANewRecordAndFormDesign)
{
    OpenSample();
    testkit::MakeActive(*app->GetMainWindow());
    const auto clickAndType = [&](const char* after) {
        SCOPED_TRACE(after);
        testkit::ClickAsUser(*ShownView().GetFormPanorama(), FieldPoint("City"));
        EXPECT_EQ(ShownView().GetEditorField(), SampleField("City")) << "the click entered the field";
        testkit::PressVirtualKeyAsUser('Q');
    };
    clickAndType("opening the database");
    Choose(kCmdNewRecord);
    clickAndType("a new record");
    Choose(kCmdModeBase + kModeFormDesign);
    ASSERT_EQ(Current()->GetMode(), kModeFormDesign);
    Choose(kCmdModeBase + kModeRecordEntry);
    ASSERT_EQ(Current()->GetMode(), kModeRecordEntry);
    clickAndType("leaving form design");
    TakeBoxes();
}

// The menu bar as the user meets it: an entry is chosen by the texts shown,
// enabled by what the record allows at the moment the menu opens.
TEST_F(RecordEntryPath, TheMenuBarSendsItsEntriesByTheirTextsAndDisablesWhatCannotRun)
{
    OpenSample();
    EXPECT_TRUE(testkit::HasMenuItem({"Records", "Previous Record"}));
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Records", "Previous Record"})) << "the first record is shown";
    EXPECT_FALSE(testkit::HasMenuItem({"Records", "No Such Entry"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Next Record"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Next Record"}));
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"3", "12"}));
    EXPECT_TRUE(testkit::IsMenuItemEnabled({"Records", "Previous Record"}));
    ASSERT_TRUE(testkit::ChooseMenuCommand(kCmdFirstRecord));
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"1", "12"}));

    const std::vector<testkit::MenuItem> items = testkit::MenuItems();
    const auto next = std::find_if(items.begin(), items.end(),
                                   [](const testkit::MenuItem& item) { return item.command == kCmdNextRecord; });
    ASSERT_NE(next, items.end());
    EXPECT_EQ(next->path, (std::vector<std::string>{"Records", "Next Record"}));
    EXPECT_TRUE(next->enabled);
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Close"}));
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(RecordEntryPath, StepEditTwoFieldsAddDeleteCloseAndReopenKeepsEveryChange)
{
    OpenSample();
    cEngineSession& session = *Current()->GetSession();
    const std::vector<std::string> names = StoredColumn(session, "Name");
    ASSERT_EQ(names.size(), 12u);
    Choose(kCmdNextRecord);
    Choose(kCmdNextRecord);
    Choose(kCmdPreviousRecord);
    Choose(kCmdNextRecord);
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"3", "12"}));
    // Two fields of the third record: the city typed over, the state after
    // Tab; the move on writes both.
    ClickField("City");
    ShownView().TypeText("Denver");
    testkit::PressVirtualKey(VK_TAB, 0, ShownView().GetFormPanorama());
    ASSERT_EQ(ShownView().GetEditorField(), SampleField("State"));
    ShownView().TypeText("");
    Keys("CO");
    const testkit::Screenshot editing = testkit::WriteScreenshot(*app->GetMainWindow(), "form-view-field-in-edit");
    EXPECT_FALSE(editing.IsEmpty());
    Choose(kCmdNextRecord);
    EXPECT_EQ(StoredColumn(session, "City")[2], "Denver");
    EXPECT_EQ(StoredColumn(session, "State")[2], "co");
    // A record added, and the fourth record deleted.
    Choose(kCmdNewRecord);
    ShownView().TypeText("Zed Quill");
    Choose(kCmdFirstRecord);
    for (int i = 0; i < 3; ++i)
        Choose(kCmdNextRecord);
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"4", "13"}));
    boxes->Answer(kBoxAnswerYes);
    Choose(kCmdDeleteRecord);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kDeleteQuestion)}));

    Choose(kCmdCloseDatabase);
    ASSERT_EQ(Current(), nullptr);
    OpenSample();
    cEngineSession& reopened = *Current()->GetSession();
    std::vector<std::string> expected = names;
    expected.erase(expected.begin() + 3);
    expected.push_back("Zed Quill");
    EXPECT_EQ(StoredColumn(reopened, "Name"), expected);
    EXPECT_EQ(StoredColumn(reopened, "City")[2], "Denver");
    EXPECT_EQ(StoredColumn(reopened, "State")[2], "co");
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"1", "12"}));
    const testkit::Screenshot first = testkit::WriteScreenshot(*app->GetMainWindow(), "form-view-first-record");
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_TRUE(first.HasInk(first.AreaOf(*ShownView().GetFormPanorama())));
    Choose(kCmdCloseDatabase);
}

// The other program instance is a second session on the same database, as
// at another station.
// A field with an input template: entering it, in the form and in the
// table, shows the pattern in the status bar; a character the pattern's
// place does not take is refused, and what fits is stored as shown.
TEST_F(RecordEntryPath, ATemplateFieldShowsItsPromptAndRefusesAWrongCharacter)
{
    const std::string pattern = "999-999-9999";
    {
        cEngineSession session(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        const eng::SessionNumber sn = session.GetSessionNumber();
        eng::RecordHandle templates = 0;
        ASSERT_EQ(eng::EngReadOptionRecordA(sn, templates), 0);
        ASSERT_EQ(eng::EngPutFieldText(sn, templates, session.GetDatabase()->FindFieldByName("Phone"), pattern), 0);
        ASSERT_EQ(eng::EngWriteOptionRecordA(sn, templates), 0);
        eng::EngFreeRecord(sn, templates);
        session.Close();
    }
    OpenSample();
    const std::string prompt = Text(kGroupRecordTexts, recmsg::kTemplatePrompt, {pattern});
    ClickField("Phone");
    EXPECT_EQ(StatusText(), prompt);
    EXPECT_EQ(ShownView().GetEditorText().Bytes(), "617-555-0142") << "the stored value, shaped";
    Choose(kCmdSelectAll);
    Choose(kCmdEditClear);
    Keys("X");
    EXPECT_EQ(ShownView().GetEditorText().Bytes(), "   -   -    ") << "a letter where the pattern wants a digit";
    Keys("4155550199");
    EXPECT_EQ(ShownView().GetEditorText().Bytes(), "415-555-0199");
    testkit::Pump();
    testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "form-template-prompt");
    ASSERT_FALSE(shot.IsEmpty());
    Choose(kCmdNextRecord);
    std::unique_ptr<cResultSet> set = Current()->GetSession()->NewWholeDatabaseResultSet();
    cString stored;
    set->FetchAt(0)->GetFieldText(SampleField("Phone"), stored);
    EXPECT_STREQ(stored.Text(), "415-555-0199");

    // The table's cell editor shapes the value and prompts the same way.
    ShowTableView();
    auto* table = dynamic_cast<cTableEditDoc*>(&ShownRecordView());
    ASSERT_NE(table, nullptr);
    cTableGrid& cells = *table->GetGrid()->GetGrid();
    ASSERT_EQ(table->GetGrid()->CellActionById(1, int32_t(SampleField("Phone")), 0), 0);
    ASSERT_TRUE(cells.IsEditing());
    EXPECT_EQ(StatusText(), prompt);
    cString shown;
    cells.GetEditField()->GetText(shown);
    EXPECT_STREQ(shown.Text(), "312-555-0117");
    testkit::PressVirtualKey('X', 0, cells.GetEditField());
    cells.GetEditField()->GetText(shown);
    EXPECT_STREQ(shown.Text(), "312-555-0117") << "refused in the table too";
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

TEST_F(RecordEntryPath, ARecordEditedInOneInstanceShowsAsHeldInTheOtherAndNoEditIsLost)
{
    OpenSample();
    OpenOther("Contacts");
    const std::unique_ptr<cEngineRecord> theirs = LockElsewhere(0);
    theirs->SetFieldString(other->GetDatabase()->FindFieldByName("Phone"), "555-0000");
    // Entering the record they hold, and typing into it, is refused naming
    // the holder.
    ClickOn("Company");
    Keys("X");
    const std::vector<std::string> shown = TakeBoxes();
    ASSERT_EQ(shown.size(), 2u);
    for (const std::string& box : shown)
        EXPECT_NE(box.find(Text(kGroupRecordTexts, recmsg::kLockHeldBy)), std::string::npos) << box;
    EXPECT_EQ(ShownView().GetEditorField(), 0u) << "no field is in edit on a record held elsewhere";
    cString company;
    ShownView().GetRecordSet().GetCurrentFieldText(SampleField("Company"), company);
    EXPECT_EQ(std::string(company.Bytes()), "Northwind Mills") << "the refused key is not kept";
    // They write their change; then this instance edits the record.
    ASSERT_EQ(theirs->Update(1), 0);
    Choose(kCmdNextRecord);
    Choose(kCmdPreviousRecord);
    ClickField("Company");
    ShownView().TypeText("Northwind Looms");
    // Now the other instance finds it held.
    std::unique_ptr<cEngineRecord> again = otherSet->FetchAt(0);
    EXPECT_NE(again->Lock(), 0) << "the record is held by this instance";
    Choose(kCmdNextRecord);
    EXPECT_EQ(StoredColumn(*other, "Company")[0], "Northwind Looms");
    EXPECT_EQ(StoredColumn(*other, "Phone")[0], "555-0000") << "their edit stays";
    EXPECT_TRUE(TakeBoxes().empty());
    again.reset();
    Choose(kCmdCloseDatabase);
}

// PgDn, PgUp, Ctrl+Home and Ctrl+End move between the records as the
// Records menu does, from a field in edit, without the DOS keys; an edit
// typed before the move is kept in the record it was typed in.
TEST_F(RecordEntryPath, ThePageAndCtrlHomeEndKeysMoveBetweenRecordsWithoutTheDosKeys)
{
    ASSERT_EQ(app->GetPreferences()->DOSAccelerators, 0);
    OpenSample();
    testkit::MakeActive(*app->GetMainWindow());
    testkit::ClickAsUser(*ShownView().GetFormPanorama(), FieldPoint("City"));
    testkit::TypeKeys("Paged");
    struct Case {
        const char* keys;
        uint16_t key;
        uint16_t flags;
        const char* position;
    };
    const Case cases[] = {
        {"PgDn", VK_NEXT, 0, "2"},          {"PgDn again", VK_NEXT, 0, "3"},
        {"PgUp", VK_PRIOR, 0, "2"},         {"Ctrl+End", VK_END, kKeyControl, "12"},
        {"PgDn on the last", VK_NEXT, 0, "12"}, {"Ctrl+Home", VK_HOME, kKeyControl, "1"},
        {"PgUp on the first", VK_PRIOR, 0, "1"},
    };
    for (const Case& c : cases) {
        testkit::PressVirtualKeyAsUser(c.key, c.flags);
        testkit::Pump();
        EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {c.position, "12"})) << c.keys;
    }
    EXPECT_EQ(StoredColumn(*Current()->GetSession(), "City")[0], "BostonPaged") << "the edit stays in the first record";
    TakeBoxes();
}

// A value that fails its field's validation is questioned in words that
// state the rule; Return (the default answer) does not keep the value, the
// field stays in edit with the record as it was; Yes keeps it.
TEST_F(RecordEntryPath, AValueFailingItsValidationIsQuestionedWithTheRuleAndNotKeptByDefault)
{
    {
        cEngineSession session(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        std::unique_ptr<cEngineRecord> texts = session.GetDatabase()->ReadOptionRecordB();
        texts->SetFieldString(session.GetDatabase()->FindFieldByName("Salary"), "40000..60000");
        ASSERT_EQ(session.GetDatabase()->WriteOptionRecordB(*texts), 0);
        session.Close();
    }
    OpenSample();
    testkit::MakeActive(*app->GetMainWindow());
    const auto typeSalary = [&](const char* text) {
        testkit::ClickAsUser(*ShownView().GetFormPanorama(), FieldPoint("Salary"));
        ASSERT_EQ(ShownView().GetEditorField(), SampleField("Salary"));
        testkit::PressVirtualKeyAsUser('A', kKeyControl);
        testkit::TypeKeys(text);
        testkit::PressVirtualKeyAsUser(VK_TAB);
    };
    typeSalary("99000");
    const std::vector<cMessageBoxScript::Box> asked = boxes->Shown();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find("40000..60000"), std::string::npos) << asked[0].text;
    EXPECT_EQ(DefaultMessageBoxAnswer(asked[0].style), kBoxAnswerNo) << "Return does not keep the value";
    EXPECT_EQ(ShownView().GetEditorField(), SampleField("Salary")) << "the field stays in edit";
    testkit::PressVirtualKeyAsUser(VK_ESCAPE);
    TakeBoxes();
    cString kept;
    ShownView().GetRecordSet().GetCurrentFieldText(SampleField("Salary"), kept);
    EXPECT_STREQ(kept.Text(), "$52,000.00") << "the record keeps its value";
    boxes->Answer(kBoxAnswerYes);
    typeSalary("99000");
    EXPECT_NE(ShownView().GetEditorField(), SampleField("Salary")) << "Yes keeps the value and goes on";
    Choose(kCmdNextRecord);
    EXPECT_EQ(StoredColumn(*Current()->GetSession(), "Salary")[0], "$99,000.00");
    TakeBoxes();
}

}  // namespace
}  // namespace rectest
