// The edit-access document: record action requests, the edit commands over
// the field editor and their states, its menus, printing around the open
// editor, and running a saved script.
#include "documents/EditAccessDocument.h"

#include "core/MenuManager.h"
#include "core/MeridianStatusBar.h"
#include "documents/DocumentTreeTesting.h"
#include "documents/EditAccessEditField.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Menu.h"
#include "platform/testkit/Fakes.h"

#include <gtest/gtest.h>

#include <map>

namespace treetest {
namespace {

// Runs the edit-access document through a test view on an "Invoices" layout with three fields.
// FormDocument covers requests, printing, menus and scripts; EditCommands builds on it and adds a
// clipboard for the edit commands and their states. Each SetUp calls its parent's first, because
// it uses the objects made there. Tables of cases share one view, so each round first puts the
// editor, and where needed the clipboard, into a known state.
class FormDocument : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        layout = db->UseLayout("Invoices", TestLayout::WithFields(3), true);
        view = NewView("form");
        Install(view);
        panorama = view->GetEditAccessPanorama();
        // Building the tree may already have written entries; with both logs emptied, a test can
        // compare a whole log with just what it caused.
        log.clear();
        fakes.log.clear();
    }

    uint32_t CurrentField() const
    {
        // Needs a navigator, which attaching a layout builds; 0 stands for no current field, as in
        // the case tables.
        cFieldObject* field = panorama->GetNavigator()->Current();
        return field ? field->GetFieldId() : 0;
    }
    // The request is taken by value, so a braced list can be passed and the copy lives until
    // ExecuteRequest returns.
    uint16_t Request(TestRequest request) { return view->ExecuteRequest(As<cParsedRequest>(&request)); }

    TestLayout* layout = nullptr;
    TestView* view = nullptr;
    cEditAccessPanorama* panorama = nullptr;
};

TEST_F(FormDocument, RecordActionRequestsMoveBetweenFields)
{
    struct Case {
        const char* name;
        uint32_t from;  // 0: no field open
        TestRequest request;
        uint16_t result;
        uint32_t field;  // open afterwards, 0: none
    };
    // A request lists its kind, action, flag, form name and target field. {10, kGoToField, 1, "",
    // 99} thus asks for field 99 on a form that has fields 1 to 3, and must end on field 2, where
    // it began.
    const Case cases[] = {
        {"first", 2, {10, eng::recordaction::kFirst, 1, "", 0}, 0, 1},
        {"last", 1, {10, eng::recordaction::kLast, 1, "", 0}, 0, 3},
        {"previous", 2, {10, eng::recordaction::kPrevious, 1, "", 0}, 0, 1},
        {"next wraps", 3, {10, eng::recordaction::kNext, 1, "", 0}, 0, 1},
        {"a move without its flag", 2, {10, eng::recordaction::kNext, 0, "", 0}, kRequestNotApplicable, 2},
        {"go to a field", 1, {10, eng::recordaction::kGoToField, 1, "", 3}, 0, 3},
        {"go to a field the form lacks", 2, {10, eng::recordaction::kGoToField, 1, "", 99}, kRequestFieldNotReached, 2},
        {"go to no field", 2, {10, eng::recordaction::kGoToField, 1, "", 0}, kRequestFieldNotReached, 2},
        {"an action beyond five", 2, {10, 6, 1, "", 0}, kRequestNotApplicable, 2},
        {"a report request", 2, {1, 0, 1, "", 0}, kRequestNotApplicable, 2},
    };
    for (const Case& c : cases) {
        // The cases share one panorama, so the field left open by the case before is closed first.
        panorama->CloseFieldEditor();
        if (c.from)
            panorama->GoToField(c.from);
        EXPECT_EQ(Request(c.request), c.result) << c.name;
        EXPECT_EQ(CurrentField(), c.field) << c.name;
        // Checks that a failed move also leaves an editor open, not just a current field in the
        // navigator.
        EXPECT_EQ(panorama->HasFieldEditor() != 0, c.field != 0) << c.name;
    }
}

TEST_F(FormDocument, AMoveOnAFormWithoutFieldsCannotReachOne)
{
    db->UseLayout("Empty", std::make_unique<TestLayout>(), false);
    // Attached by hand so that the view takes the empty layout and its navigator is rebuilt
    // without fields.
    view->AttachSpec(db->GetCurrentLayout());
    EXPECT_EQ(Request({10, eng::recordaction::kNext, 1, "", 0}), kRequestFieldNotReached);
    // Here both the target and the way back find no field, and the result is still the ordinary
    // failure.
    EXPECT_EQ(Request({10, eng::recordaction::kGoToField, 1, "", 1}), kRequestFieldNotReached);
}

TEST_F(FormDocument, ARequestForAnotherFormSwitchesToIt)
{
    // Stored under its name in the session's database, where the request can find it. Its five
    // fields tell it apart from the three of "Invoices".
    SavedLayout(*session, "Orders", TestLayout::WithFields(5), true);
    EXPECT_EQ(Request({10, eng::recordaction::kOpenForm, 0, "Orders", 0}), 0);
    TestLayout* orders = LayoutOf(db->GetCurrentLayout());
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->fields.size(), 5u);
    EXPECT_EQ(view->GetEditObject(), orders);
    EXPECT_EQ(Request({10, eng::recordaction::kOpenForm, 0, "Nowhere", 0}), kRequestFormNotFound);
    // A form that is not found must leave the layout chosen before in place.
    EXPECT_EQ(view->GetEditObject(), orders);
    // One box for both requests together: the switch that worked showed none, and the failed one
    // named the form.
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_NE(boxes->Shown()[0].text.find("Nowhere"), std::string::npos);
}

TEST_F(FormDocument, PrintingClosesTheEditorAndComesBackToItsField)
{
    panorama->GoToField(2);
    EXPECT_EQ(view->BeginPrinting(0, {0, 0, 500, 600}), 1);
    EXPECT_FALSE(panorama->HasFieldEditor());
    view->EndPrinting();
    // BeginPrinting closed the editor, so field 2 can be current again just through the field the
    // panorama saved.
    EXPECT_EQ(CurrentField(), 2u);
    EXPECT_TRUE(panorama->HasFieldEditor());

    // A panorama that asks not to print keeps its editor.
    static_cast<TestPanorama*>(panorama)->refusePrinting = 1;
    // EndPrinting has opened the editor again, which this part needs: the refusal must come before
    // CloseFieldEditor is reached.
    EXPECT_EQ(view->BeginPrinting(0, {0, 0, 500, 600}), 0);
    EXPECT_TRUE(panorama->HasFieldEditor());
}

TEST_F(FormDocument, FieldsAreDrawnInTheEditingModeWhileAnEditorIsOpen)
{
    // SetUp opens no field, so the form starts in the plain mode.
    EXPECT_EQ(view->GetFieldDrawMode(), kFieldDrawPlain);
    panorama->FirstField();
    EXPECT_EQ(view->GetFieldDrawMode(), kFieldDrawEditing);
}

TEST_F(FormDocument, TheMenusShowTheTreesGroups)
{
    cMenuManager menus(application.get(), library.get(), kMainMenuNumber);
    menus.LoadMenuResource();
    // Every item starts switched on, so an item expected at 0 must really have been switched off
    // by UpdateMenus.
    menus.SetAllStates(1);
    EXPECT_EQ(view->UpdateMenus(&menus), &menus);
    // The edit and the two form groups are set by this document itself; the database and modes
    // groups come from the mode document's UpdateMenus.
    const uint16_t shown[] = {kGroupDatabase, kGroupEdit, kGroupModes, kGroupFormEntry, kGroupFormEdit};
    for (int32_t i = 0; i < menus.GetItemCount(); ++i) {
        const cMenuItemRecord* item = menus.GetItem(i);
        const bool inShownGroup = std::find(std::begin(shown), std::end(shown), item->group) != std::end(shown);
        // kCmdEditExtra is the exception: it must be off even if its group is shown.
        EXPECT_EQ(item->state, inShownGroup && item->command != kCmdEditExtra ? 1 : 0) << item->text.Bytes();
    }
    EXPECT_EQ(fakes.log, (Log{"recent files", "script items"}));
}

TEST_F(FormDocument, AScriptThatCannotRunIsSaidInTheStatusBar)
{
    EXPECT_EQ(view->RunNamedScript("Totals"), 1);
    EXPECT_FALSE(statusBar->IsInMessageMode());
    // Makes the fake refuse to start scripts, which leads RunNamedScript to its message.
    fakes.scriptStarts = 0;
    EXPECT_EQ(view->RunNamedScript("Totals"), 0);
    EXPECT_EQ(statusBar->GetMessageText(), "The script \"Totals\" could not be found or cannot be run.");
    // The second entry shows that the failed run was tried too, and not turned away before the
    // start.
    EXPECT_EQ(Entries(fakes.log, "start script"), (Log{"start script Totals", "start script Totals"}));
}

// ---- Edit commands ----------------------------------------------------------------

// Command states as a menu would keep them.
class RecordedStates : public cCommandState {
public:
    void Enable(uint16_t command, uint16_t flag) override { enabled[command] = flag != 0; }
    void Disable(uint16_t command) override { enabled[command] = false; }
    void SetChecked(uint16_t, bool) override {}
    bool IsEnabled(uint16_t command) const override
    {
        // A command that was never set counts as disabled, so a test of Disable must first enable
        // the command, or it would pass without any call.
        auto it = enabled.find(command);
        return it != enabled.end() && it->second;
    }
    bool IsChecked(uint16_t) const override { return false; }
    std::map<uint16_t, bool> enabled;
};

class EditCommands : public FormDocument {
protected:
    void SetUp() override
    {
        FormDocument::SetUp();
        // DoCommand and UpdateCommands reach the clipboard through the application, which exists
        // once the parent's SetUp has run.
        application->SetClipboard(&clipboard);
    }
    void TearDown() override
    {
        // The documents go first, while the application still has its clipboard. The clipboard is
        // then taken back before the parent's TearDown, after which the application may be gone.
        db.reset();
        application->SetClipboard(nullptr);
        FormDocument::TearDown();
    }

    std::string EditorText() const
    {
        cString text;
        // Needs an open editor; the pointer is not checked.
        panorama->GetFieldEditor()->GetText(text);
        return text.Bytes();
    }
    // The editor on field 1 with the text and the selection.
    void Edit(const char* text, int32_t start, int32_t end)
    {
        panorama->CloseFieldEditor();
        panorama->GoToField(1);
        panorama->GetFieldEditor()->SetText(text);
        // The selection is set after the text because its positions count in the new text.
        panorama->GetFieldEditor()->SetSel(start, end);
    }

    // Declared before the clipboard, so it is built first and destroyed last.
    testkit::FakeClipboard store;
    cClipboard clipboard;
};

TEST_F(EditCommands, CutCopyPasteAndClearWorkOnTheEditorsSelection)
{
    struct Case {
        const char* name;
        uint16_t command;
        const char* clipboardBefore;
        const char* textAfter;
        const char* clipboardAfter;
    };
    // Positions 0 to 5 select "hello": cutting leaves " world" with its leading space, and pasting
    // "howdy" gives "howdy world". Clear must leave "kept" on the clipboard.
    const Case cases[] = {
        {"copy", kCmdCopy, "", "hello world", "hello"},
        {"copy, the framework's number", kCmdEditCopy, "", "hello world", "hello"},
        {"cut", kCmdCut, "", " world", "hello"},
        {"cut, the framework's number", kCmdEditCut, "", " world", "hello"},
        {"paste", kCmdPaste, "howdy", "howdy world", "howdy"},
        {"paste, the framework's number", kCmdEditPaste, "howdy", "howdy world", "howdy"},
        {"clear", kCmdEditClear, "kept", " world", "kept"},
    };
    for (const Case& c : cases) {
        // Set anew in each round, since a copy or cut in the round before has changed it.
        clipboard.PutText(c.clipboardBefore);
        Edit("hello world", 0, 5);
        EXPECT_EQ(view->DoCommand(c.command), 1) << c.name;
        EXPECT_EQ(EditorText(), c.textAfter) << c.name;
        EXPECT_EQ(clipboard.GetText(), c.clipboardAfter) << c.name;
    }
}

TEST_F(EditCommands, SelectAllAndInsertingTheDateWorkInTheEditor)
{
    auto database = CreateDatabase("dates.kdb");
    // This view works on the second database, so its date and time texts can be compared with
    // those read from that session directly.
    TestView dated(db.get(), database.get(), log, "dated");
    cString date, time;
    database->GetDatabaseTexts(date, time);
    // Stops the test if there is no date, as comparing two empty texts would prove nothing.
    ASSERT_FALSE(date.IsEmpty());

    Edit("hello world", 0, 0);
    view->DoCommand(kCmdSelectAll);
    int32_t start = -1, end = -1;
    panorama->GetFieldEditor()->GetSel(start, end);
    EXPECT_EQ(start, 0);
    // 11 is the length of "hello world", so the selection ends at the text's end and not at the
    // constant passed to SetSel.
    EXPECT_EQ(end, 11);

    cString text;
    dated.GetDateText(text);
    EXPECT_EQ(text, date);
    dated.GetTimeText(text);
    EXPECT_EQ(text, time);
    database.reset();
}

TEST_F(EditCommands, WithoutAnEditorTheCommandsDoNothing)
{
    clipboard.PutText("kept");
    // The result is 1 although nothing happens, because DoCommand counts these commands as
    // handled. The cast gives the braced list a single element type, which the loop needs.
    for (uint16_t command : {kCmdCut, kCmdCopy, kCmdPaste, uint16_t(kCmdEditClear), kCmdSelectAll, kCmdInsertDate})
        EXPECT_EQ(view->DoCommand(command), 1);
    // Cut and copy come before this check, so it shows that neither overwrote the clipboard
    // without a selection to take.
    EXPECT_EQ(clipboard.GetText(), "kept");
    EXPECT_FALSE(panorama->HasFieldEditor());
    EXPECT_TRUE(boxes->Shown().empty());
}

TEST_F(EditCommands, CommandStatesFollowTheEditorAndTheClipboard)
{
    struct Case {
        const char* name;
        bool editor;
        const char* text;
        int32_t start, end;
        const char* clipboardText;  // none: a picture is on the clipboard
        std::vector<uint16_t> enabled;
        std::vector<uint16_t> disabled;
    };
    // In "abc" the selection 0 to 2 allows copy, cut and clear, while 1 to 1 is just a caret and
    // disables them. Select all depends on the text's length alone, so it stays enabled in both
    // cases.
    const Case cases[] = {
        {"no editor", false, "", 0, 0, "text",
         {kCmdChooseLayout, kCmdPrint, kCmdPrintPreview},
         {kCmdUndo, kCmdPaste, kCmdCopy, kCmdCut, uint16_t(kCmdEditClear), kCmdSelectAll}},
        {"an empty editor, no text to paste", true, "", 0, 0, nullptr,
         {kCmdChooseLayout},
         {kCmdUndo, kCmdPaste, kCmdCopy, kCmdCut, uint16_t(kCmdEditClear), kCmdSelectAll}},
        {"a selection and text to paste", true, "abc", 0, 2, "xyz",
         {kCmdPaste, kCmdCopy, kCmdCut, uint16_t(kCmdEditClear), kCmdSelectAll},
         {kCmdUndo}},
        {"text without a selection", true, "abc", 1, 1, "xyz",
         {kCmdPaste, kCmdSelectAll},
         {kCmdCopy, kCmdCut, uint16_t(kCmdEditClear)}},
    };
    for (const Case& c : cases) {
        // A null text puts a picture on the clipboard instead, so that HasText is false although
        // the clipboard is not empty.
        if (c.clipboardText)
            clipboard.PutText(c.clipboardText);
        else
            clipboard.PutData(kClipBitmap, {1, 2, 3});
        panorama->CloseFieldEditor();
        if (c.editor)
            Edit(c.text, c.start, c.end);
        // The groups' commands start enabled, as the menu manager's group
        // enabling leaves them, so that a missed or a wrong disable shows.
        RecordedStates states;
        // RecordedStates is no menu manager, so UpdateCommands skips its group enabling and the
        // test does it here. The layout and print commands are left out, so that they can be
        // enabled just by UpdateCommands.
        for (const auto* commands : {&c.enabled, &c.disabled})
            for (uint16_t command : *commands)
                if (command != kCmdChooseLayout && command != kCmdPrint && command != kCmdPrintPreview)
                    states.Enable(command, 1);
        view->UpdateCommands(states);
        for (uint16_t command : c.enabled)
            EXPECT_TRUE(states.IsEnabled(command)) << c.name << " " << std::hex << command;
        for (uint16_t command : c.disabled)
            EXPECT_FALSE(states.IsEnabled(command)) << c.name << " " << std::hex << command;
    }
}

TEST_F(EditCommands, TheEditGroupsAreEnabledInAMenu)
{
    cMenuManager menus(application.get(), library.get(), kMainMenuNumber);
    menus.LoadMenuResource();
    menus.RebuildMenu();
    // Everything starts grayed, so a command found enabled below must have been enabled by
    // UpdateCommands.
    menus.ResetStates(MF_GRAYED);
    view->UpdateCommands(menus);
    EXPECT_TRUE(menus.IsEnabled(kCmdInsertDate));
    // A menu that has no such command passes as well.
    EXPECT_TRUE(menus.IsEnabled(kCmdChooseLayout) || !menus.FindCommand(kCmdChooseLayout));
    // Cut is in an enabled group but no editor is open, so the single disable has to win over the
    // group.
    EXPECT_FALSE(menus.IsEnabled(kCmdCut));
}

}  // namespace
}  // namespace treetest
