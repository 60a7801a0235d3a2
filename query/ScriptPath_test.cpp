// A user's path through requests that change records and through scripts,
// on the sample database: a request that changes the State of the records
// found asks first and changes exactly those; the session's requests saved
// as a script in the script dialog, put on the script menu and run from it
// and from a form's button; a request handed from the request dialogue to
// the script dialog, and recalled.
#include "query/QueryTesting.h"
#include "query/RequestTesting.h"

#include "records/Constants.h"
#include "records/FormEditDoc.h"
#include "records/FormEditPanorama.h"

#include "core/MenuManager.h"
#include "layout/ButtonObject.h"
#include "layout/GraphicList.h"
#include "documents/Constants.h"
#include "documents/DatabaseDoc.h"
#include "documents/DocumentServices.h"
#include "query/Constants.h"
#include "query/QRAttach.h"
#include "query/QRDlgDir.h"
#include "query/QRPrefs.h"
#include "query/QRScript.h"
#include "query/QRScriptDlgDir.h"

#include <algorithm>

namespace querytest {
namespace {

using namespace query;

// Walks whole user paths: InDialog queues the work for a dialog class, sends the command that
// opens it and pumps messages, after which the test looks at the records. Shown with a field reads
// the records on display, while Stored reads the whole database, so a change of view can be told
// from a change of data. The sample shows twelve records at first, two of them in Boston, and the
// tests check for twelve before a run so that the two afterwards can only come from that run.
class ScriptPath : public QueryTest {
protected:
    static void Type(cQRDlgDir& dialog, const char* text) { TypeRequest(dialog, text); }
    static std::string Shown(cQRDlgDir& dialog) { return ShownRequest(dialog); }
    // Runs the script in the dialog of the class that the command opens.
    template <class Dialog>
    void InDialog(uint16_t command, std::function<void(Dialog&)> script)
    {
        // The script is captured by value, so the handler holds its own copy and does not depend
        // on this call's parameter.
        WhenUp<Dialog>([script](Dialog& dialog) {
            script(dialog);
            // A script that pressed Go may have closed the dialog already; one still up is
            // cancelled here so that the command can return.
            if (dialog.IsShown())
                testkit::ClickButtonAsUser(dialog, qrdlg::kCancel);
        });
        QueryTest::Choose(command);
        testkit::Pump();
    }
    std::vector<std::string> Shown(const char* field) const
    {
        return Values(*EntryManager().GetRecordSet()->GetResultSet(), Field(field));
    }
    // Every record's value of the field, in database order.
    std::vector<std::string> Stored(const char* field) const
    {
        // A new result set is made at each call and freed on return, so the values are the present
        // ones, whatever records are on display.
        std::unique_ptr<cResultSet> all = Session().NewWholeDatabaseResultSet();
        return Values(*all, Field(field));
    }
};

TEST_F(ScriptPath, ChangingTheStateOfTheRecordsFoundAsksFirstAndChangesExactlyThem)
{
    OpenSample();
    boxes->Answer(kBoxAnswerYes);
    InDialog<cQRDlgDir>(kCmdAskAssistant, [&](cQRDlgDir& dialog) {
        Type(dialog, "show the records in Boston");
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    // These two records are what "their" means in the next request, so the change below depends on
    // this result.
    ASSERT_EQ(Shown("City"), (std::vector<std::string>{"Boston", "Boston"}));
    // Drops the boxes of the first request, so that the lists compared later hold only those of
    // the change.
    TakeBoxes();
    const std::vector<std::string> before = Stored("State");
    // Read in the same database order as the states, so index i is the same record in both lists.
    const std::vector<std::string> cities = Stored("City");
    const std::string confirm = Text(qrdlg::kGroup, qrdlg::kConfirm);
    std::string paraphrase;
    boxes->Answer(kBoxAnswerNo);
    boxes->Answer(kBoxAnswerYes);
    InDialog<cQRDlgDir>(kCmdAskAssistant, [&](cQRDlgDir& dialog) {
        Type(dialog, "change their state to MA");
        // Read while the dialog is open and checked after it has closed.
        paraphrase = Shown(dialog);
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
        EXPECT_TRUE(dialog.IsShown()) << "No keeps the request in the dialogue";
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{confirm}));
        // The whole database is compared, so a change to any record before the Yes would show.
        EXPECT_EQ(Stored("State"), before) << "nothing is changed before the Yes";
        // Yes, and the mass update then asks whether to confirm each
        // record: no, all at once.
        boxes->Answer(kBoxAnswerYes);
        boxes->Answer(kBoxAnswerNo);
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    EXPECT_NE(paraphrase.find("State"), std::string::npos) << paraphrase;
    EXPECT_NE(paraphrase.find("MA"), std::string::npos) << paraphrase;
    // The second Go raises two boxes: the same confirmation, then the mass update's question,
    // filled with 2 for the two Boston records.
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{confirm, Text(kGroupMassTexts, msg::kUpdateAsk, {"2"})}));
    const std::vector<std::string> after = Stored("State");
    // Equal sizes make the indexing below valid for both lists.
    ASSERT_EQ(after.size(), before.size());
    // A record in Boston must now have MA; one in Seattle must keep the state it had before.
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], cities[i] == "Boston" ? std::string("MA") : before[i]) << cities[i];
}

TEST_F(ScriptPath, ASessionsRequestsSavedAsAScriptRunFromTheMenuAndFromAFormButton)
{
    OpenSample();
    std::string text;
    InDialog<cQRScriptDlgDir>(kCmdScripts, [&](cQRScriptDlgDir& dialog) {
        Type(dialog, "show the records in Seattle");
        EXPECT_EQ(dialog.GetStepIndex(), 1u) << "a complete request goes on to the next step";
        Type(dialog, "show the records in Boston");
        text = dialog.ScriptText();
        testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "script-dialogue");
        EXPECT_FALSE(shot.IsEmpty());
        // Queued before the click, because the dialog asking for the name comes up during it.
        AnswerSaveAs("Boston Staff");
        testkit::ClickButtonAsUser(dialog, qrscript::kSaveAs);
        EXPECT_TRUE(dialog.IsSaved());
        testkit::ClickButtonAsUser(dialog, qrdlg::kCancel);
    });
    EXPECT_NE(text.find("Seattle"), std::string::npos) << text;
    EXPECT_NE(text.find("Boston"), std::string::npos) << text;
    ASSERT_EQ(SavedNames(eng::catalogkind::kAssistantScript), (std::vector<std::string>{"Boston Staff"}));

    InDialog<cQRprefDlg>(kCmdScriptPreferences, [&](cQRprefDlg& dialog) {
        // One script is saved, so entry 0 is Boston Staff.
        dialog.FindListItem(cQRprefDlg::kAll)->SetCurSel(0);
        testkit::ClickButtonAsUser(dialog, cQRprefDlg::kAdd);
        EXPECT_EQ(dialog.MenuNames().size(), 1u);
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    EXPECT_EQ(Current()->GetScriptNames(), (std::vector<cString>{cString("Boston Staff")}));
    cMenuManager* menus = DocumentServices().GetMenuManager();
    ASSERT_NE(menus, nullptr);
    cMenuItemRecord* entry = menus->FindCommand(kCmdListedScript);
    ASSERT_NE(entry, nullptr);
    // The first listed script gets 1 as its access key, marked by the ampersand before the digit.
    EXPECT_EQ(entry->text.Bytes(), "&1 Boston Staff");
    EXPECT_EQ(entry->state, 1);
    // The menu bar's Assistant menu, with the script on it.
    cString shown;
    bool assistant = false;
    // The Assistant menu is found by its Scripts entry, not by position: a popup without that
    // command fails the condition and is passed over, as is a null one.
    for (int32_t i = 0; i < menus->GetCount(); ++i)
        if (cMenu* popup = menus->GetPopup(i); popup && popup->GetEntryText(kCmdScripts, shown)) {
            assistant = true;
            EXPECT_TRUE(popup->GetEntryText(kCmdListedScript, shown));
            EXPECT_EQ(shown.Bytes(), "&1 Boston Staff");
            // Queued before TrackPopup, which does not return until the menu is closed; the queued
            // work takes the picture and closes it.
            testkit::RunSoon([] {
                testkit::Pump();
                EXPECT_FALSE(testkit::WritePopupScreenshotAndClose("script-menu").IsEmpty());
            });
            popup->TrackPopup(cPoint{20, 20});
        }
    EXPECT_TRUE(assistant);

    // Typing and saving the steps ran none of them, so all twelve records are still on display.
    ASSERT_EQ(Shown("City").size(), 12u);
    QueryTest::Choose(kCmdListedScript);
    testkit::Pump();
    EXPECT_EQ(Shown("City"), (std::vector<std::string>{"Boston", "Boston"})) << "the last step's records";

    // The form's button runs the script by its name.
    QueryTest::Choose(kCmdAllRecords);
    // Back to all records, so that the two found at the end come from the button and not from the
    // menu run above.
    ASSERT_EQ(Shown("City").size(), 12u);
    // The cast to a reference throws if the view is no form, which ends the test here; the layout
    // is cast as a pointer and checked.
    auto& form = dynamic_cast<cFormEditDoc&>(*EntryManager().GetRecordSet()->GetView());
    auto* layout = dynamic_cast<cGraphicList*>(form.GetLayout());
    ASSERT_NE(layout, nullptr);
    const cRect place{420, 10, 520, 40};
    auto button = std::make_unique<cButtonObject>(layout, cDrawAttributes(), place);
    button->SetScriptName("Boston Staff");
    // The layout takes ownership, so the button is reached from here on through its place in the
    // form.
    layout->Append(std::move(button));
    // For this rectangle the middle is (470, 25).
    const cPoint middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    ASSERT_STREQ(form.ScriptButtonAt(middle).Text(), "Boston Staff");
    // ScriptButtonAt takes a point of the layout, the click one of the visible area, so the scroll
    // origin is taken off: with an origin of (0, 20) the click would go to (470, 5).
    const cPoint origin = form.GetFormPanorama()->GetVisibleRect().TopLeft();
    testkit::Click(*form.GetFormPanorama(), cPoint{middle.x - origin.x, middle.y - origin.y});
    testkit::Pump();
    EXPECT_EQ(Shown("City"), (std::vector<std::string>{"Boston", "Boston"}));
}

// A script's step runs another saved script: the records shown at the end
// are those of the inner script's last step.
TEST_F(ScriptPath, AScriptStepRunsAnotherSavedScript)
{
    OpenSample();
    InDialog<cQRScriptDlgDir>(kCmdScripts, [&](cQRScriptDlgDir& dialog) {
        // The inner script is saved first, so that its name exists when the outer script's step
        // refers to it.
        Type(dialog, "show the records in Boston");
        AnswerSaveAs("Boston Staff");
        testkit::ClickButtonAsUser(dialog, qrscript::kSaveAs);
        EXPECT_TRUE(dialog.IsSaved());
    });
    InDialog<cQRScriptDlgDir>(kCmdScripts, [&](cQRScriptDlgDir& dialog) {
        Type(dialog, "show the records in Seattle");
        Type(dialog, "run the script Boston Staff");
        // If the step is not understood, the failure prints the question the dialog asked back.
        EXPECT_NE(dialog.ScriptText().find("Boston Staff"), std::string::npos) << dialog.GetAnswer().question;
        AnswerSaveAs("Two Cities");
        testkit::ClickButtonAsUser(dialog, qrscript::kSaveAs);
        EXPECT_TRUE(dialog.IsSaved());
    });
    ASSERT_EQ(SavedNames(eng::catalogkind::kAssistantScript),
              (std::vector<std::string>{"Boston Staff", "Two Cities"}));
    ASSERT_EQ(Shown("City").size(), 12u);
    // Two Cities shows Seattle, then runs Boston Staff. Had the inner script been skipped or run
    // first, Seattle's records would be left on display.
    InDialog<cQRDlgDir>(kCmdAskAssistant, [&](cQRDlgDir& dialog) {
        Type(dialog, "run the script Two Cities");
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    EXPECT_EQ(Shown("City"), (std::vector<std::string>{"Boston", "Boston"})) << "the inner script ran last";
}

}  // namespace
}  // namespace querytest
