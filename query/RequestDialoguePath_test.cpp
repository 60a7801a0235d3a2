// A user's path through the plain-English request dialogue on the sample
// database: a request typed, its paraphrase shown and confirmed, and the
// records it names shown in its order; update and delete requests and a
// saved update spec asked for by name run in their documents; an unknown word asked about and
// answered from the choices; a count asked for; a hidden field refused
// without a word that it exists; and the engine's own readings given back
// unchanged through the dialogue.
#include "query/QueryTesting.h"
#include "query/RequestTesting.h"

#include "core/AppServices.h"
#include "documents/Constants.h"
#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "query/Constants.h"
#include "query/MassDelete.h"
#include "query/MassUpdate.h"
#include "query/QRDlgDir.h"
#include "controls/CellEditor.h"
#include "controls/TableGrid.h"
#include "records/FormEditDoc.h"
#include "records/ParsedRequest.h"
#include "records/TableViewDoc.h"
#include "records/TableViewGrid.h"

#include <algorithm>
#include <utility>

namespace querytest {
namespace {

using namespace query;

class RequestDialoguePath : public QueryTest {
protected:
    static void Type(cQRDlgDir& dialog, const char* text) { TypeRequest(dialog, text); }
    // Selects the choice whose value is `value` and answers with it.
    static void Choose(cQRDlgDir& dialog, const std::string& value)
    {
        const std::vector<std::string>& values = dialog.GetAnswer().values;
        const auto at = std::find(values.begin(), values.end(), value);
        ASSERT_NE(at, values.end()) << "no choice " << value << " for " << dialog.GetAnswer().question;
        dialog.FindListItem(qrdlg::kAnswers)->SetCurSel(int32_t(at - values.begin()));
        testkit::ClickButtonAsUser(dialog, qrdlg::kAnswer);
    }
    static std::string Shown(cQRDlgDir& dialog) { return ShownRequest(dialog); }
    // Runs the script in the dialogue the assistant command opens, then
    // the run of what it recorded.
    void Ask(std::function<void(cQRDlgDir&)> script)
    {
        // A script that stops early leaves no dialog up.
        WhenUp<cQRDlgDir>([script](cQRDlgDir& dialog) {
            script(dialog);
            if (dialog.IsShown())
                testkit::ClickButtonAsUser(dialog, qrdlg::kCancel);
        });
        ASSERT_TRUE(testkit::ChooseMenuItem({"Assistant", "Ask Querent..."}));
        testkit::Pump();
    }
    // An update request carried out at once (Yes to the request, No to
    // confirming each record): the mass update manager it ran in, none
    // (failing the test) when it ran in none.
    cMassUpdateDocMgr* UpdateAtOnce(const char* request)
    {
        boxes->Answer(kBoxAnswerYes);
        boxes->Answer(kBoxAnswerNo);
        Ask([request](cQRDlgDir& dialog) {
            Type(dialog, request);
            testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
        });
        auto* updates = dynamic_cast<cMassUpdateDocMgr*>(Current()->GetModeDocument());
        EXPECT_NE(updates, nullptr) << request;
        return updates;
    }
    std::vector<std::string> Shown(const char* field) const
    {
        return Values(*EntryManager().GetRecordSet()->GetResultSet(), Field(field));
    }
};

TEST_F(RequestDialoguePath, ARequestIsParaphrasedConfirmedAndItsRecordsShownInItsOrder)
{
    OpenSample();
    std::string paraphrase;
    Ask([&](cQRDlgDir& dialog) {
        Type(dialog, "show the records whose company is Northwind Mills sorted by salary");
        paraphrase = Shown(dialog);
        testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "request-paraphrase");
        EXPECT_FALSE(shot.IsEmpty());
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    EXPECT_NE(paraphrase.find("Northwind Mills"), std::string::npos) << paraphrase;
    EXPECT_NE(paraphrase.find("Salary"), std::string::npos) << paraphrase;
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    EXPECT_TRUE(TakeBoxes().empty());
    // By salary: 47250, 52000, 55200.
    EXPECT_EQ(Shown("Name"), (std::vector<std::string>{"Tomas Reyes", "Ada Byrne", "Hannah Kim"}));
    testkit::Screenshot result = testkit::WriteScreenshot(*app->GetMainWindow(), "request-result");
    EXPECT_FALSE(result.IsEmpty());
}

// The request carried out, the record entry window takes the user's
// clicks and keys again as the window system delivers them.
TEST_F(RequestDialoguePath, TheWindowTakesClicksAndKeysAfterARequestIsCarriedOut)
{
    OpenSample();
    Ask([&](cQRDlgDir& dialog) {
        Type(dialog, "show the records whose city is Boston");
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    TakeBoxes();
    testkit::MakeActive(*app->GetMainWindow());
    const cView& shown = *EntryManager().GetRecordSet()->GetView()->GetWindow();
    const cRect bounds = shown.GetBounds();
    testkit::ClickAsUser(shown, {bounds.Width() / 2, bounds.Height() / 2});
    testkit::PressVirtualKeyAsUser(VK_TAB);
}

// The table shows the records of a request, in its order, and none of the
// list it showed before, though it had painted every row of that list.
TEST_F(RequestDialoguePath, TheTableShowsARequestsRecordsAndNoneOfTheListBefore)
{
    OpenSample();
    QueryTest::ShowTableView();
    const auto shownNames = [&] {
        auto* table = dynamic_cast<cTableEditDoc*>(EntryManager().GetRecordSet()->GetView());
        std::vector<std::string> names;
        if (!table)
            return names;
        for (int32_t row = 0; row < table->GetGrid()->GetRowCount(); ++row) {
            cString text;
            table->GetGrid()->GetCellText(row, int32_t(Field("Name")), text);
            names.push_back(text.Bytes());
        }
        return names;
    };
    ASSERT_EQ(shownNames(), Shown("Name"));
    for (const char* request : {"show the records sorted by city", "show the records in Seattle sorted by name"}) {
        SCOPED_TRACE(request);
        Ask([request](cQRDlgDir& dialog) {
            Type(dialog, request);
            testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
        });
        ASSERT_TRUE(EntryManager().IsDataCurrent());
        EXPECT_EQ(shownNames(), Shown("Name"));
    }
}

// An update asked for in plain English from the maximised table view, after
// an update spec was saved, runs to its end; the records show the raise and
// the table view still draws its rows.
TEST_F(RequestDialoguePath, AnUpdateConfirmedFromTheMaximisedTableAfterASavedUpdateSpecRuns)
{
    OpenSample();
    QueryTest::ShowTableView();
    ASSERT_NE(UpdateAtOnce("raise salary by 1000 for people in Boston"), nullptr);
    TakeBoxes();
    AnswerSaveAs("Kept Raise");
    QueryTest::Choose(kCmdSaveSpecAs);
    ASSERT_EQ(SavedNames(eng::catalogkind::kMassUpdate), std::vector<std::string>{"Kept Raise"});
    QueryTest::Choose(uint16_t(kCmdModeBase + kModeRecordEntry));
    ASSERT_TRUE(EntryManager().GetRecordSet()->IsTableViewCurrent());
    app->GetMainWindow()->Maximize();
    testkit::Pump();
    const std::vector<std::string> before = Shown("Salary");

    cMassUpdateDocMgr* updates = UpdateAtOnce("increase the Salary of every record by 10 percent");
    ASSERT_NE(updates, nullptr);
    EXPECT_EQ(updates->GetUpdateDocument()->GetLastResult().updated, 12u);
    TakeBoxes();
    boxes->Answer(kBoxAnswerNo);  // the new update is not kept
    QueryTest::Choose(uint16_t(kCmdModeBase + kModeRecordEntry));
    ASSERT_EQ(Current()->GetMode(), kModeRecordEntry);
    const std::vector<std::string> after = Shown("Salary");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "table-after-request-update");
    EXPECT_FALSE(shot.IsEmpty());
}

// A database of the user's own, without the sample's City and Name: the
// dialogue's example names its fields, and the word after "sorted by" that
// names no field is the one asked about.
TEST_F(RequestDialoguePath, TheExampleAndTheQuestionsSpeakOfTheOpenDatabasesFields)
{
    {
        cEngineSession session(PathOf("Plants.kdb").c_str());
        session.CreateNewDatabase();
        const eng::SessionNumber sn = session.GetSessionNumber();
        std::vector<eng::FieldId> ids;
        for (const char* name : {"Plant", "Bed", "Price"}) {
            eng::FieldFormat format;
            format.type = std::string(name) == "Price" ? eng::fieldtype::kMoney : eng::fieldtype::kText;
            ids.push_back(0);
            ASSERT_EQ(session.GetDatabase()->CopyStructure(name, 0, format, ids.back()), 0);
        }
        session.GetDatabase()->CommitDesignChanges();
        for (const auto& row : {std::vector<const char*>{"Lavender", "North", "4.50"}, {"Rosemary", "South", "3.75"}}) {
            eng::RecordHandle h = 0;
            ASSERT_EQ(eng::EngNewRecord(sn, h, eng::recordkind::kPlain), 0);
            for (size_t k = 0; k < ids.size(); ++k)
                ASSERT_EQ(eng::EngPutFieldText(sn, h, ids[k], row[k]), 0);
            ASSERT_EQ(eng::EngAddRecord(sn, h, 0), 0);
            eng::EngFreeRecord(sn, h);
        }
        session.Close();
    }
    chooser.Answer(PathOf("Plants.kdb").c_str());
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Open"}));
    ASSERT_NE(Current(), nullptr);
    std::string opening, asked;
    WhenUp<cQRDlgDir>([&](cQRDlgDir& dialog) {
        opening = Shown(dialog);
        testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "request-example");
        EXPECT_FALSE(shot.IsEmpty());
        Type(dialog, "show the plants sorted by colour");
        asked = Shown(dialog);
        testkit::PressVirtualKey(VK_ESCAPE, 0, dialog.GetWindow());
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Assistant", "Ask Querent"}));
    testkit::Pump();
    EXPECT_NE(opening.find("Find the records whose Plant is Lavender, sorted by Bed."), std::string::npos) << opening;
    EXPECT_EQ(opening.find("City"), std::string::npos) << opening;
    EXPECT_NE(asked.find("Which field do you mean by colour?"), std::string::npos) << asked;
    EXPECT_EQ(asked.substr(0, asked.find(" | ")).find("sorted"), std::string::npos) << "the question: " << asked;
    EXPECT_FALSE(testkit::IsModalWindowUp());
}

TEST_F(RequestDialoguePath, ASavedRetrieveSpecIsRunByName)
{
    OpenSample();
    QueryTest::Choose(kCmdEnterSpec);
    Enter("City", "Boston");
    AnswerSaveAs("Boston Staff");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Save Specification"}));
    Enter("City", "");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    ASSERT_EQ(Shown("Name").size(), 12u);
    Ask([&](cQRDlgDir& dialog) {
        Type(dialog, "run the Boston Staff retrieve");
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    EXPECT_EQ(Shown("City"), (std::vector<std::string>{"Boston", "Boston"}));
}

TEST_F(RequestDialoguePath, AnUnknownWordIsAskedAboutAndAnsweredFromTheChoices)
{
    OpenSample();
    Ask([&](cQRDlgDir& dialog) {
        Type(dialog, "show the records in Seattle xyzzy sorted by name");
        ASSERT_TRUE(dialog.IsChoosing()) << Shown(dialog);
        EXPECT_NE(Shown(dialog).find("xyzzy"), std::string::npos) << "the question names the word";
        testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "request-question");
        EXPECT_FALSE(shot.IsEmpty());
        Choose(dialog, "ignore it");
        ASSERT_FALSE(dialog.IsChoosing()) << Shown(dialog);
        EXPECT_NE(Shown(dialog).find("Seattle"), std::string::npos) << Shown(dialog);
        // The typed request and the choice, in order, are what is kept.
        ASSERT_NE(dialog.GetCurrentItem(), nullptr);
        EXPECT_EQ(dialog.GetCurrentItem()->Count(), 2u);
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    EXPECT_EQ(Shown("Name"), (std::vector<std::string>{"Priya Nair", "Yuki Tanabe"}));
}

TEST_F(RequestDialoguePath, AFieldChoiceIsKeptAsTheFieldAndBackUndoesTheLastAnswer)
{
    OpenSample();
    Ask([&](cQRDlgDir& dialog) {
        Type(dialog, "show the records xyzzy sorted alphabetically");
        Choose(dialog, "ignore it");
        ASSERT_TRUE(dialog.IsChoosing()) << Shown(dialog);
        const std::string asked = Shown(dialog);
        testkit::ClickButtonAsUser(dialog, qrdlg::kBack);
        EXPECT_EQ(dialog.GetCurrentItem()->Count(), 1u) << "Back drops the last answer";
        EXPECT_NE(Shown(dialog).find("xyzzy"), std::string::npos) << Shown(dialog);
        Choose(dialog, "ignore it");
        EXPECT_EQ(Shown(dialog), asked) << "the same answer leads to the same question";
        Choose(dialog, "City");
        const cQRScriptItem& item = *dialog.GetCurrentItem();
        ASSERT_EQ(item.Count(), 3u);
        int16_t field = 0;
        ASSERT_TRUE(ReadFieldToken(item.At(2), field)) << "a field is recorded by its id";
        EXPECT_EQ(field, Field("City"));
        EXPECT_EQ(dialog.DecodeFieldTokens(item.At(2)), "City");
        EXPECT_EQ(dialog.DecodeFieldTokens(FieldToken(999)),
                  std::string(cString(qrdlg::kGroup, qrdlg::kFieldGone, GetAppResourceModule()).Bytes()));
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    const std::vector<std::string> cities = Shown("City");
    EXPECT_EQ(cities.size(), 12u);
    EXPECT_TRUE(std::is_sorted(cities.begin(), cities.end())) << "sorted by the field chosen";
}

TEST_F(RequestDialoguePath, AReplayNamesTheRecordedAnswerThatNoLongerFits)
{
    OpenSample();
    cQRDlgDir dialog(*Current(), Session());
    const auto item = [](std::vector<std::string> strings) {
        cQRScriptItem made;
        for (std::string& text : strings)
            made.AddString(std::move(text));
        return made;
    };
    const std::string request = "show the records xyzzy sorted alphabetically";
    const struct {
        cQRScriptItem item;
        int32_t replayed;
    } cases[] = {
        {item({request, "IGNORE", FieldToken(Field("City"))}), 0},
        {item({request, "no such answer"}), 2},
        {item({request, "IGNORE"}), -1},
        {item({request, "IGNORE", FieldToken(999)}), 3},
    };
    for (const auto& [recorded, replayed] : cases) {
        cParsedRequest* request = nullptr;
        EXPECT_EQ(dialog.RunRequest(request, recorded), replayed) << recorded.Count();
        const std::unique_ptr<cParsedRequest> held(request);
        EXPECT_EQ(held != nullptr, replayed == 0);
        if (held) {
            EXPECT_EQ(held->GetRequestKind(), eng::requestkind::kRetrieve);
        }
    }
}

TEST_F(RequestDialoguePath, HowManyAreThereIsReadAsACount)
{
    OpenSample();
    cQRDlgDir* asked = nullptr;
    WhenUp<cQRDlgDir>([&](cQRDlgDir& dialog) {
        asked = &dialog;
        Type(dialog, "how many are there");
        EXPECT_NE(Shown(dialog).find("number of records"), std::string::npos) << Shown(dialog);
        // Read again from what was recorded, the request is a count.
        cParsedRequest* request = nullptr;
        ASSERT_EQ(dialog.RunRequest(request, *dialog.GetCurrentItem()), 0);
        const std::unique_ptr<cParsedRequest> held(request);
        EXPECT_EQ(held->GetRequestKind(), eng::requestkind::kSummary);
        const auto fields = held->GetFieldSpecs();
        ASSERT_TRUE(fields && !fields->empty());
        EXPECT_TRUE(fields->front()->HasCalculation(cFieldSpec::kCount));
        testkit::ClickButtonAsUser(dialog, qrdlg::kCancel);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Assistant", "Ask Querent..."}));
    EXPECT_NE(asked, nullptr);
}

TEST_F(RequestDialoguePath, AHiddenFieldIsRefusedWithoutSayingThatItExists)
{
    MakeClerk();
    UseLoginDefaults("Clerk", "Ledger");
    OpenSample();
    Ask([&](cQRDlgDir& dialog) {
        Type(dialog, "show the records whose salary is over 50000");
        const std::string refusal = Shown(dialog);
        EXPECT_NE(refusal.find("You may not use the word salary in a request."), std::string::npos) << refusal;
        EXPECT_EQ(refusal.find("field"), std::string::npos) << refusal;
        EXPECT_EQ(refusal.find("Salary"), std::string::npos) << "the field's own name is not shown: " << refusal;
        EXPECT_FALSE(dialog.IsChoosing());
        EXPECT_EQ(dialog.GetCurrentItem()->Count(), 0u) << "the refused request is not kept";
        ASSERT_NE(dialog.FindItem(qrdlg::kGo), nullptr);
        EXPECT_FALSE(dialog.FindItem(qrdlg::kGo)->IsEnabled()) << "nothing to carry out";
    });
    EXPECT_EQ(Shown("Name").size(), 12u) << "the records shown stay as they were";
}

// Requests that change or delete records run in the mass update and mass
// delete documents, and a saved update spec asked for by name in the update
// document; each asks what those documents ask before they change anything.
TEST_F(RequestDialoguePath, UpdateDeleteAndSavedUpdateRequestsRunInTheirDocuments)
{
    OpenSample();
    const auto byCity = [&](const char* field) {
        std::unique_ptr<cResultSet> all = Session().NewWholeDatabaseResultSet();
        const std::vector<std::string> cities = Values(*all, Field("City"));
        const std::vector<std::string> values = Values(*all, Field(field));
        std::vector<std::pair<std::string, std::string>> pairs;
        for (size_t i = 0; i < cities.size(); ++i)
            pairs.emplace_back(cities[i], values[i]);
        return pairs;
    };
    const auto before = byCity("Salary");
    const std::string confirm = Text(qrdlg::kGroup, qrdlg::kConfirm);

    cMassUpdateDocMgr* raising = UpdateAtOnce("raise salary by 1000 for people in Boston");
    ASSERT_NE(raising, nullptr);
    auto& updates = *raising;
    cUpdateModeDocument& update = *updates.GetUpdateDocument();
    EXPECT_EQ(update.GetLastResult().updated, 2u);
    cString program;
    updates.GetSavedUpdateSpec().GetUpdateSpec().GetFieldText(Field("Salary"), program);
    EXPECT_NE(std::string(program.Bytes()).find("1000"), std::string::npos) << program.Bytes();
    const auto raised = byCity("Salary");
    ASSERT_EQ(raised.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(raised[i].second != before[i].second, before[i].first == "Boston") << before[i].first;
    TakeBoxes();

    // Kept by name, then asked for by name from record entry.
    AnswerSaveAs("Boston Raise");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Save Update As..."}));
    ASSERT_EQ(SavedNames(eng::catalogkind::kMassUpdate), std::vector<std::string>{"Boston Raise"});
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Record Entry"}));
    ASSERT_EQ(Current()->GetMode(), kModeRecordEntry);
    boxes->Answer(kBoxAnswerNo);
    Ask([&](cQRDlgDir& dialog) {
        Type(dialog, "run the Boston Raise update");
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    ASSERT_EQ(Current()->GetMode(), kModeMassUpdate);
    auto& again = dynamic_cast<cMassUpdateDocMgr&>(*Current()->GetModeDocument());
    EXPECT_EQ(again.GetSavedUpdateSpec().GetName(), "Boston Raise");
    EXPECT_EQ(again.GetUpdateDocument()->GetLastResult().updated, 2u);
    TakeBoxes();

    // Yes to the request, Yes to the count: the Boston records go.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Record Entry"}));
    boxes->Answer(kBoxAnswerYes);
    boxes->Answer(kBoxAnswerYes);
    Ask([&](cQRDlgDir& dialog) {
        Type(dialog, "delete the records in Boston");
        testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
    });
    ASSERT_EQ(Current()->GetMode(), kModeMassDelete);
    const auto left = byCity("City");
    EXPECT_EQ(left.size(), before.size() - 2);
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const auto& p) { return p.first == "Boston"; }));
    auto& deletion = dynamic_cast<cMassDeleteSpecDoc&>(
        *dynamic_cast<cMassDeleteDoc&>(*Current()->GetModeDocument()).GetSpecDocument());
    EXPECT_EQ(deletion.GetLastResult().deleted, 2u);
    const std::vector<std::string> shown = TakeBoxes();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), confirm);
}

// A field in edit, in the form and in the table: the request's records
// come in, and an editor still open shows the value of the record under
// it, never the one it showed before.
TEST_F(RequestDialoguePath, AfterARequestTheFieldEditorShowsTheRecordUnderIt)
{
    for (const bool inTable : {false, true}) {
        SCOPED_TRACE(inTable ? "table" : "form");
        OpenSample();
        if (inTable) {
            QueryTest::ShowTableView();
            auto& table = dynamic_cast<cTableEditDoc&>(*EntryManager().GetRecordSet()->GetView());
            const int32_t name = table.GetGrid()->GetColumns().IndexOfId(int32_t(Field("Name")));
            ASSERT_EQ(table.GetGrid()->GetGrid()->EnterCell(0, name), 0);
        } else {
            auto& form = dynamic_cast<cFormEditDoc&>(*EntryManager().GetRecordSet()->GetView());
            ASSERT_EQ(form.EnterField(Field("Name")), 0);
        }
        Ask([&](cQRDlgDir& dialog) {
            Type(dialog, "show the records whose company is Northwind Mills sorted by salary");
            testkit::ClickButtonAsUser(dialog, qrdlg::kGo);
        });
        EXPECT_TRUE(TakeBoxes().empty());
        ASSERT_EQ(Shown("Name").front(), "Tomas Reyes");
        cString text;
        if (auto* table = dynamic_cast<cTableEditDoc*>(EntryManager().GetRecordSet()->GetView())) {
            cTableGrid& cells = *table->GetGrid()->GetGrid();
            if (cCellEditor* editor = cells.GetEditField()) {
                editor->GetText(text);
                EXPECT_EQ(cells.GetActiveRow(), EntryManager().GetRecordSet()->GetCurrentPosition());
            }
        } else if (auto* form = dynamic_cast<cFormEditDoc*>(EntryManager().GetRecordSet()->GetView())) {
            text = form->GetEditorText();
        }
        cString current;
        EntryManager().GetRecordSet()->GetCurrentFieldText(Field("Name"), current);
        if (text.Length()) {
            EXPECT_EQ(std::string(text.Bytes()), std::string(current.Bytes())) << "the current record's name";
        }
        QueryTest::Choose(kCmdCloseDatabase);
    }
}

}  // namespace
}  // namespace querytest
