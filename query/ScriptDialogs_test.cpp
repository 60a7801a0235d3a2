// The script room's dialogs on the sample database: the script dialog's
// steps, saving and grammar check, the script menu's choice and its limit,
// the button's script dialog, and the request dialogue's Recall and its
// hand-over to the script dialog.
#include "query/QueryTesting.h"
#include "query/RequestTesting.h"

#include "core/AppServices.h"
#include "core/MeridianStatusBar.h"
#include "documents/Constants.h"
#include "documents/DatabaseDoc.h"
#include "engine/NamedBlock.h"
#include "query/Constants.h"
#include "query/QRAttach.h"
#include "query/QRPrefs.h"
#include "query/QRScript.h"
#include "query/QRScriptDlgDir.h"
#include "records/ParsedRequest.h"

namespace querytest {
namespace {

using namespace query;

// Each test queues a handler with WhenUp for a dialog class, then chooses the menu item or calls
// the function that brings the dialog up, so the handler runs while the dialog is open. Scripts
// come from SaveScript, which writes straight to the catalog, and a run is judged by Shown, which
// reads a field from the result set on display. Box answers are queued before the step that asks,
// and TakeBoxes hands over the texts shown since it was last called. Most checks therefore depend
// on the order: prepare, queue, open, then read.
class ScriptDialogs : public QueryTest {
protected:
    // A saved script of one step per request.
    void SaveScript(const char* name, const std::vector<std::string>& requests, uint16_t grammar = 0)
    {
        // Two requests give Count() 2, and the text of step i is then At(i).At(0), the form the
        // tests read back.
        cSavedQRScript saved(Session());
        for (const std::string& request : requests) {
            auto item = std::make_unique<cQRScriptItem>();
            item->AddString(request);
            saved.GetScript().Append(std::move(item));
        }
        // The default 0 leaves a script that runs; the first test saves one under 0x7777 to get a
        // script that loads but is refused.
        saved.GetScript().SetValueA(grammar);
        // A failed ASSERT returns from this helper only, so the calling test goes on; the name in
        // the message tells which save it was.
        ASSERT_EQ(saved.WriteToCatalog(name, 0, 0), 0) << name;
    }
    static void Type(cQRDlgDir& dialog, const char* text) { TypeRequest(dialog, text); }
    std::vector<std::string> Shown(const char* field) const
    {
        // Needs a record set with a result set, since both are dereferenced. Equal values are
        // kept: two records in Boston give {"Boston", "Boston"}.
        return Values(*EntryManager().GetRecordSet()->GetResultSet(), Field(field));
    }
};

TEST_F(ScriptDialogs, ASavedScriptReadsBackByNameAndRunsOnlyUnderItsGrammar)
{
    OpenSample();
    SaveScript("Any", {"show the records in Boston", "show the records in Seattle"});
    SaveScript("Other", {"show the records in Boston"}, 0x7777);
    for (const auto& [name, steps, runs] :
         {std::tuple{"Any", size_t(2), true}, std::tuple{"Other", size_t(1), false}}) {
        SCOPED_TRACE(name);
        cQRScriptDlgDir dialog(*Current(), Session(), name);
        // The grammar is no bar to loading: both scripts load by name with their steps, and only
        // RunRequest tells them apart.
        ASSERT_TRUE(dialog.IsLoadedByName());
        ASSERT_EQ(dialog.GetScript().Count(), steps);
        cParsedRequest* request = nullptr;
        const int32_t result = dialog.RunRequest(request, dialog.GetScript().At(0));
        // RunRequest hands back a request through the reference, and the caller must delete it. It
        // stays null when the run is refused, which the last check of the loop relies on.
        const std::unique_ptr<cParsedRequest> held(request);
        EXPECT_EQ(result == 0, runs) << result;
        EXPECT_EQ(held != nullptr, runs);
    }
    // An unknown name still makes a dialog; IsLoadedByName is the way to learn that nothing was
    // read.
    cQRScriptDlgDir missing(*Current(), Session(), "No Such Script");
    EXPECT_FALSE(missing.IsLoadedByName());
}

TEST_F(ScriptDialogs, StepsAreEditedAndTheScriptIsOfferedForSavingBeforeItGoes)
{
    OpenSample();
    SaveScript("Two", {"show the records in Boston", "show the records in Seattle"});
    // Both answers are for the two New commands below, taken in this order. The count of two boxes
    // at the end shows that Go asked nothing more.
    boxes->Answer(kBoxAnswerCancel);
    boxes->Answer(kBoxAnswerNo);
    WhenUp<cQRScriptDlgDir>([&](cQRScriptDlgDir& dialog) {
        Type(dialog, "show the records in Seattle");
        EXPECT_FALSE(dialog.IsSaved());
        // Cancel to the question keeps the script; No lets it go.
        dialog.DoCommand(qrscript::kNew);
        EXPECT_FALSE(dialog.IsSaved());
        EXPECT_GE(dialog.GetScript().Count(), 1u);
        dialog.DoCommand(qrscript::kNew);
        // A new script counts as saved because there is nothing to lose, and it starts with one
        // empty step, so At(0) is valid straight away.
        EXPECT_TRUE(dialog.IsSaved());
        EXPECT_EQ(dialog.GetScript().Count(), 1u);
        EXPECT_EQ(dialog.GetScript().At(0).Count(), 0u);
        // Deleting the only step leaves an empty one.
        dialog.DoCommand(qrscript::kDeleteStep);
        EXPECT_EQ(dialog.GetScript().Count(), 1u);
        // Inserting before a step moves it on.
        Type(dialog, "show the records in Boston");
        // A complete request moves the dialog on to the next step, so it stands at 1 after the
        // typing and this brings it back to 0. The insert there gives {empty, Boston}; a count of
        // 2 leaves no blank step behind Boston.
        dialog.DoCommand(qrscript::kPreviousStep);
        EXPECT_EQ(dialog.GetStepIndex(), 0u);
        dialog.DoCommand(qrscript::kInsertStep);
        EXPECT_EQ(dialog.GetScript().Count(), 2u);
        EXPECT_EQ(dialog.GetScript().At(0).Count(), 0u);
        EXPECT_EQ(dialog.GetScript().At(1).At(0), "show the records in Boston");
        // Go drops the empty steps before the run.
        dialog.DoCommand(qrdlg::kGo);
        EXPECT_EQ(dialog.GetScript().Count(), 1u);
    });
    // The handler above runs during this call, when the menu item brings the dialog up. Pump then
    // handles the messages still waiting before the records are read.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Assistant", "Scripts..."}));
    testkit::Pump();
    EXPECT_EQ(TakeBoxes().size(), 2u);
    EXPECT_EQ(Shown("City"), (std::vector<std::string>{"Boston", "Boston"}));
}

TEST_F(ScriptDialogs, ADeletedScriptLeavesTheUsersMenu)
{
    OpenSample();
    SaveScript("Boston", {"show the records in Boston"});
    SaveScript("Seattle", {"show the records in Seattle"});
    cScriptPreference preference(Session(), ScriptMenuUser(Session()));
    // Seattle goes first on purpose: the names must come back in the order set, not sorted.
    preference.SetFromNames({cString("Seattle"), cString("Boston")});
    EXPECT_EQ(preference.LoadScriptNames(), (std::vector<cString>{cString("Seattle"), cString("Boston")}));
    boxes->Answer(kBoxAnswerYes);
    WhenUp<cQRScriptDlgDir>([&](cQRScriptDlgDir& dialog) {
        cListBox* saved = dialog.FindListItem(qrscript::kSavedScripts);
        // The list has one entry more than there are saved scripts: 3 for two scripts, 2 once one
        // is deleted.
        ASSERT_EQ(saved->GetCount(), 3);
        saved->SetCurSel(saved->FindStringExact(-1, "Seattle"));
        // Stands in for the click that tells the dialog its selection changed; the script chosen
        // is then the one Delete removes.
        dialog.OnListNotify(saved);
        EXPECT_EQ(dialog.GetScript().At(0).At(0), "show the records in Seattle");
        dialog.DoCommand(qrscript::kDelete);
        EXPECT_EQ(saved->GetCount(), 2);
        dialog.DoCommand(qrdlg::kCancel);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Assistant", "Scripts..."}));
    EXPECT_EQ(SavedNames(eng::catalogkind::kAssistantScript), (std::vector<std::string>{"Boston"}));
    // The same preference object is read again without setting it anew, so the deletion alone must
    // have taken Seattle out of the list.
    EXPECT_EQ(preference.LoadScriptNames(), (std::vector<cString>{cString("Boston")}));
}

TEST_F(ScriptDialogs, TheMenuTakesTenScriptsAndShowsAmpersandsAsTyped)
{
    OpenSample();
    std::vector<cString> names;
    // Eleven scripts, one more than the menu takes, so that the last Add meets the limit.
    for (int i = 0; i < 11; ++i) {
        const std::string name = "Script & " + std::to_string(i);
        SaveScript(name.c_str(), {"show the records in Boston"});
        names.emplace_back(name);
    }
    // Opened again, the database has scripts to put on the menu.
    Choose(kCmdCloseDatabase);
    OpenSample();
    WhenUp<cQRprefDlg>([&](cQRprefDlg& dialog) {
        cListBox* all = dialog.FindListItem(cQRprefDlg::kAll);
        for (int i = 0; i < 11; ++i) {
            all->SetCurSel(i);
            dialog.OnListNotify(all);
            dialog.DoCommand(cQRprefDlg::kAdd);
        }
        EXPECT_EQ(dialog.MenuNames().size(), 10u) << "the eleventh is refused";
        dialog.DoCommand(qrdlg::kGo);
    });
    QueryTest::Choose(kCmdScriptPreferences);
    // The refusal is told in the status bar.
    EXPECT_EQ(app->GetStatusBar()->GetMessageText().Bytes(), Text(qrdlg::kGroup, 108)) << "the full menu is told";
    ASSERT_EQ(Current()->GetScriptNames().size(), 10u);
    // Listed scripts have consecutive command ids from kCmdListedScript, so the tenth is at +9.
    // The sum is an int, hence the cast.
    cMenuItemRecord* tenth = DocumentServices().GetMenuManager()->FindCommand(uint16_t(kCmdListedScript + 9));
    ASSERT_NE(tenth, nullptr);
    // The tenth entry is marked "1&0", with 0 as its access key. In "Script & 3" the ampersand is
    // at index 7; doubled, it gives "1&0 Script && 3", which a menu draws with a single one. The
    // name is taken from the document, so the check holds whichever script came tenth.
    EXPECT_EQ(tenth->text.Bytes(), "1&0 " + std::string(Current()->GetScriptNames()[9].Bytes()).replace(7, 1, "&&"));
    EXPECT_EQ(DocumentServices().GetMenuManager()->FindCommand(kCmdListedScript)->state, 1);
}

// The menu is the logged-in user's: another user of the same database has
// a menu of their own.
TEST_F(ScriptDialogs, EachUserHasAMenuOfTheirOwn)
{
    MakeClerk();
    // Must come before OpenSample, so that the session is opened as Admin; ScriptMenuUser confirms
    // it below.
    UseLoginDefaults("Admin", "Secret1");
    OpenSample();
    SaveScript("Boston", {"show the records in Boston"});
    EXPECT_STRCASEEQ(ScriptMenuUser(Session()).c_str(), "Admin");
    cScriptPreference(Session(), "Admin").SetFromNames({cString("Boston")});
    // A user with no menu set yields an empty list.
    EXPECT_EQ(cScriptPreference(Session(), "Clerk").LoadScriptNames(), std::vector<cString>{});
    cNamedBlock block(kBlockUserSettings, Session());
    const std::vector<uint8_t> entry = ReadNamedBlockEntry("Admin", 0, block);
    // Guards the reads of bytes 26 and 27 below. They form a 16-bit number, low byte first: 0x34
    // and 0x12 would give 0x1234. The shift binds tighter than the OR.
    ASSERT_GE(entry.size(), 28u);
    EXPECT_NE(entry[26] | entry[27] << 8, 0) << "the id sits in the user's own entry";
}

TEST_F(ScriptDialogs, TheButtonsScriptIsChosenWithItsCaptionAndADeletedOneIsRefused)
{
    OpenSample();
    cString name, caption;
    WhenUp<cQRAttach>([](cQRAttach& dialog) {
        EXPECT_EQ(dialog.FindListItem(cQRAttach::kScripts)->GetCount(), 0);
        EXPECT_FALSE(dialog.FindItem(2)->IsEnabled()) << "nothing to attach";
        testkit::ClickButtonAsUser(dialog, 3);
    });
    // AttachScript returns the id of the button that closed the dialog: 3 leaves without
    // attaching, 2 attaches.
    EXPECT_EQ(DocumentServices().AttachScript(Session(), name, caption), 3);
    SaveScript("Boston", {"show the records in Boston"});
    SaveScript("Seattle", {"show the records in Seattle"});
    // A caption that is empty or equals the old script's name follows the new choice, so "Boston"
    // turns into "Seattle". One of the button's own, "Go West", stays, and one typed in the dialog
    // wins.
    const struct {
        const char* given;  // the caption the button had
        const char* typed;  // what the user types as the caption, if anything
        const char* caption;
    } cases[] = {
        {"", nullptr, "Seattle"},
        {"Boston", nullptr, "Seattle"},
        {"Go West", nullptr, "Go West"},
        {"", "Rainy", "Rainy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Both strings go in and come out, so each round sets them again; the round before left
        // Seattle in the name.
        name = "Boston";
        caption = c.given;
        WhenUp<cQRAttach>([&](cQRAttach& dialog) {
            cListBox* list = dialog.FindListItem(cQRAttach::kScripts);
            EXPECT_EQ(list->GetCurSel(), 0) << "the button's script is chosen";
            list->SetCurSel(1);
            dialog.OnListNotify(list);
            // Typed after the choice, because choosing a script can itself fill the caption.
            if (c.typed)
                dialog.SetItemText(cQRAttach::kCaption, c.typed);
            testkit::ClickButtonAsUser(dialog, 2);
        });
        ASSERT_EQ(DocumentServices().AttachScript(Session(), name, caption), 2);
        EXPECT_STREQ(name.Text(), "Seattle");
        EXPECT_STREQ(caption.Text(), c.caption);
    }
    WhenUp<cQRAttach>([&](cQRAttach& dialog) {
        // The script goes after the dialog has filled its list, so the entry is still there to be
        // attached. The refusal also refreshes the list, down to 1.
        ASSERT_EQ(cCatalogItem::DeleteEntry(Session(), eng::catalogkind::kAssistantScript, "Boston"), 0);
        testkit::ClickButtonAsUser(dialog, 2);
        EXPECT_TRUE(dialog.IsShown()) << "a script gone meanwhile is refused";
        EXPECT_EQ(dialog.FindListItem(cQRAttach::kScripts)->GetCount(), 1);
        testkit::ClickButtonAsUser(dialog, 3);
    });
    // The handler queued above runs inside the next call, so the script chosen in the dialog is
    // this Boston, the very one it deletes, and not the Seattle left by the loop.
    name = "Boston";
    EXPECT_EQ(DocumentServices().AttachScript(Session(), name, caption), 3);
    // The whole list is compared: the refusal is the one box this test raised.
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(6500, 5, {"Boston"})}));
}

TEST_F(ScriptDialogs, RecallReplaysTheLastRequestAndARequestGoesOnAsAScript)
{
    OpenSample();
    WhenUp<cQRDlgDir>([](cQRDlgDir& dialog) {
        EXPECT_FALSE(dialog.FindItem(qrdlg::kRecall)->IsEnabled()) << "nothing was run yet";
        Type(dialog, "show the records in Boston");
        dialog.DoCommand(qrdlg::kGo);
    });
    boxes->Answer(kBoxAnswerYes);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Assistant", "Ask Querent..."}));
    testkit::Pump();
    TakeBoxes();
    std::string recalled;
    // Queued first though its dialog comes up second: handlers go by dialog class, and the script
    // dialog opens from the hand-over that ends the next handler.
    WhenUp<cQRScriptDlgDir>([&](cQRScriptDlgDir& dialog) {
        recalled = dialog.ScriptText();
        EXPECT_EQ(dialog.GetScript().At(0).At(0), "show the records in Boston");
        dialog.DoCommand(qrdlg::kCancel);
    });
    WhenUp<cQRDlgDir>([](cQRDlgDir& dialog) {
        ASSERT_TRUE(dialog.FindItem(qrdlg::kRecall)->IsEnabled());
        dialog.DoCommand(qrdlg::kRecall);
        // Recall brings the request back as the single string that was typed, complete enough for
        // Go without further typing.
        EXPECT_EQ(dialog.GetCurrentItem()->Strings(), (std::vector<std::string>{"show the records in Boston"}));
        EXPECT_TRUE(dialog.FindItem(qrdlg::kGo)->IsEnabled()) << "the recalled request is complete";
        dialog.DoCommand(qrdlg::kContinueAsScript);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Assistant", "Ask Querent..."}));
    testkit::Pump();
    EXPECT_NE(recalled.find("Boston"), std::string::npos) << recalled;
}

}  // namespace
}  // namespace querytest
