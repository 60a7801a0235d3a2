// A user's path through mass update on the sample database: the retrieve
// spec typed in the spec document, an update program typed on the form,
// and the run all at once and record by record, with the counts and the
// messages each gives.
#include "query/QueryTesting.h"

#include "controls/OwnerDrawLists.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "query/Constants.h"
#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "query/MassUpdate.h"
#include "query/SpecOptionsDlg.h"
#include "records/RecordSetDoc.h"
#include "records/TableViewDoc.h"
#include "records/TableViewGrid.h"

#include <map>

namespace querytest {
namespace {

using namespace query;

class MassUpdatePath : public QueryTest {
protected:
    // Mode 5 with the retrieve spec State = IL taken and the program typed.
    void PrepareRaise(const char* program = "Salary + 1000")
    {
        OpenSample();
        ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Mass Update"}));
        ASSERT_EQ(Current()->GetMode(), kModeMassUpdate);
        EXPECT_FALSE(testkit::IsMenuItemEnabled({"Update", "Delete Update"})) << "an unsaved update has no name";
        ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Choose Records..."}));
        ASSERT_FALSE(Manager().IsDataCurrent());
        EXPECT_FALSE(testkit::IsMenuItemEnabled({"Mode", "Record Entry"})) << "the spec is left by Retrieve or Leave";
        auto& spec = dynamic_cast<cRetSortDoc&>(*Manager().GetSpecDocument());
        EnterOn(*spec.GetSpecPanorama(), "State", "IL");
        ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
        ASSERT_TRUE(Manager().IsDataCurrent()) << "the update document is shown again";
        EnterOn(*Update().GetSpecPanorama(), "Salary", program);
        ASSERT_TRUE(TakeBoxes().empty());
    }
    cMassUpdateDocMgr& Manager() const { return dynamic_cast<cMassUpdateDocMgr&>(*Current()->GetModeDocument()); }
    cUpdateModeDocument& Update() const { return *Manager().GetUpdateDocument(); }
    void EnterOn(cSpecPanorama& pane, const char* field, const char* text)
    {
        ASSERT_EQ(pane.GoToFieldById(Field(field)), 1) << field;
        pane.TypeText(text);
        testkit::PressVirtualKey(VK_TAB, 0, pane.GetFieldEditor());
    }
    // Each record's salary by name.
    std::map<std::string, std::string> Salaries() const
    {
        std::unique_ptr<cResultSet> all = Session().NewWholeDatabaseResultSet();
        const std::vector<std::string> names = Values(*all, Field("Name"));
        const std::vector<std::string> salaries = Values(*all, Field("Salary"));
        std::map<std::string, std::string> byName;
        for (size_t i = 0; i < names.size(); ++i)
            byName[names[i]] = salaries[i];
        return byName;
    }
    // The names whose salary differs between the two.
    static std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after)
    {
        std::vector<std::string> changed;
        for (const auto& [name, salary] : before)
            if (after.at(name) != salary)
                changed.push_back(name);
        return changed;
    }
};

// The whole of it through the menus: the records chosen on the retrieve
// spec, the program typed, a run record by record stopped after the first,
// a run of all at once, the update saved, a new one, the saved one opened
// again with its own records, and the salaries seen in record entry's table.
TEST_F(MassUpdatePath, ChooseTypeRunStopRunAgainSaveAndOpenThroughTheMenus)
{
    PrepareRaise();
    auto& spec = dynamic_cast<cRetSortDoc&>(*Manager().GetSpecDocument());
    const auto before = Salaries();

    // Record by record: the first updated, then Cancel stops the walk.
    std::string first;
    testkit::Screenshot walking;
    WhenUp<cUpdateConfirmDlg>([&](cUpdateConfirmDlg& dialog) {
        cString name;
        Update().GetFieldText(Field("Name"), name);
        first = name.Bytes();
        walking = testkit::WriteScreenshot(*app->GetMainWindow(), "mass-update-walk");
        PressButton(dialog, kCmdUpdateThis);
        PressButton(dialog, kCmdCancel);
    });
    boxes->Answer(kBoxAnswerYes);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Run Update..."}));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupMassTexts, msg::kUpdateAsk, {"2"})});
    EXPECT_EQ(Update().GetLastResult().updated, 1u);
    EXPECT_EQ(Update().GetLastResult().skipped, 1u);
    const auto afterWalk = Salaries();
    EXPECT_EQ(Changed(before, afterWalk), std::vector<std::string>{first}) << "just the record confirmed";
    EXPECT_FALSE(walking.IsEmpty());

    // All at once: both again.
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Run Update..."}));
    TakeBoxes();
    EXPECT_EQ(Update().GetLastResult().updated, 2u);
    EXPECT_EQ(StatusText(), Text(kGroupMassTexts, msg::kUpdatedMany, {"2"}));
    const auto after = Salaries();
    EXPECT_EQ(Changed(afterWalk, after), (std::vector<std::string>{"Grace Holm", "Marcus Webb"}));

    // Saved by name; a new update empties the form; the saved one opened
    // again brings its program back, and its own records to the spec.
    AnswerSaveAs("Raise Illinois");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Save Update As..."}));
    EXPECT_EQ(SavedNames(eng::catalogkind::kMassUpdate), std::vector<std::string>{"Raise Illinois"});
    EXPECT_FALSE(Update().IsModified());
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "New Update"}));
    cString program;
    Update().GetFieldText(Field("Salary"), program);
    EXPECT_EQ(program.Length(), 0);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Choose Records..."}));
    cString state;
    spec.GetFieldText(Field("State"), state);
    EXPECT_EQ(state.Length(), 0) << "a new update chooses every record";
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Leave Specification"}));
    AnswerLoad("Raise Illinois");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Open Update..."}));
    Update().GetFieldText(Field("Salary"), program);
    EXPECT_EQ(std::string(program.Bytes()), "Salary + 1000");
    EXPECT_TRUE(testkit::IsMenuItemEnabled({"Update", "Delete Update"}));
    // The tool bar's list offers the saved updates too: a new update is
    // listed as unsaved, and the key down the list opens the saved one.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "New Update"}));
    cOwnerDrawItemList* saved = DocumentServices().GetToolBarList(kCmdSpecList);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Update().GetSpecListEntries(),
              (std::vector<std::string>{Text(kGroupSpecKinds, msg::kUnsavedName), "Raise Illinois"}));
    EXPECT_EQ(saved->GetSelection(), 0);
    testkit::PressVirtualKey(VK_DOWN, 0, saved->GetView());
    testkit::Pump();
    Update().GetFieldText(Field("Salary"), program);
    EXPECT_EQ(std::string(program.Bytes()), "Salary + 1000");
    EXPECT_EQ(Update().GetSpecListEntries(), std::vector<std::string>{"Raise Illinois"});
    const testkit::Screenshot listed = testkit::WriteScreenshot(*app->GetMainWindow(), "mass-update-saved-list");
    EXPECT_FALSE(listed.IsEmpty());
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Choose Records..."}));
    spec.GetFieldText(Field("State"), state);
    EXPECT_EQ(std::string(state.Bytes()), "IL") << "the opened update's records are on the spec";
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Leave Specification"}));
    ASSERT_TRUE(Manager().IsDataCurrent());

    // Record entry's table shows the new salaries.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Record Entry"}));
    ASSERT_EQ(Current()->GetMode(), kModeRecordEntry);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table View"}));
    const testkit::Screenshot table = testkit::WriteScreenshot(*app->GetMainWindow(), "mass-update-results-table");
    EXPECT_FALSE(table.IsEmpty());
    cResultSet* shown = dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument()).GetRecordSet()->GetResultSet();
    ASSERT_NE(shown, nullptr);
    const std::vector<std::string> names = Values(*shown, Field("Name"));
    const std::vector<std::string> salaries = Values(*shown, Field("Salary"));
    ASSERT_EQ(names.size(), 12u) << "every record again";
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(salaries[i], after.at(names[i])) << names[i];
}

TEST_F(MassUpdatePath, AllRecordsEmptiesTheRecordsChosenAndTheSpecShowsItSo)
{
    PrepareRaise();
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "All Records"}));
    EXPECT_TRUE(Manager().GetSavedUpdateSpec().GetSpec().IsEmpty());
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Run Update..."}));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupMassTexts, msg::kUpdateAsk, {"12"})});
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Choose Records..."}));
    cString state;
    dynamic_cast<cRetSortDoc&>(*Manager().GetSpecDocument()).GetFieldText(Field("State"), state);
    EXPECT_EQ(state.Length(), 0) << "the spec shows no choice any more";
}

TEST_F(MassUpdatePath, AllAtOnceUpdatesTheSelectedRecordsAndSaysHowMany)
{
    PrepareRaise();
    const auto before = Salaries();
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Run Update..."}));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupMassTexts, msg::kUpdateAsk, {"2"})});
    const auto& result = Update().GetLastResult();
    EXPECT_EQ(result.selected, 2u);
    EXPECT_EQ(result.updated, 2u);
    EXPECT_EQ(Changed(before, Salaries()), (std::vector<std::string>{"Grace Holm", "Marcus Webb"}));
    EXPECT_EQ(StatusText(), Text(kGroupMassTexts, msg::kUpdatedMany, {"2"}));
    EXPECT_FALSE(Update().GetUpdateFlags() & cUpdateModeDocument::kRecordShown) << "the form shows the spec again";

    // Cancel to the count changes nothing and shows no count.
    const auto raised = Salaries();
    boxes->Answer(kBoxAnswerCancel);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Run Update..."}));
    TakeBoxes();
    EXPECT_EQ(Update().GetLastResult().updated, 0u);
    EXPECT_EQ(Salaries(), raised);
}

TEST_F(MassUpdatePath, RecordByRecordUpdatesWhatIsConfirmedAndSkipsTheRest)
{
    PrepareRaise();
    const auto before = Salaries();
    std::string shownWhileAsked;
    testkit::Screenshot confirmation, buttons;
    WhenUp<cUpdateConfirmDlg>([&](cUpdateConfirmDlg& dialog) {
        cString name;
        Update().GetFieldText(Field("Name"), name);
        shownWhileAsked = name.Bytes();
        confirmation = testkit::WriteScreenshot(*app->GetMainWindow(), "mass-update-record-shown");
        buttons = testkit::WriteScreenshot(*dialog.GetWindow(), "mass-update-confirm");
        PressButton(dialog, kCmdUpdateThis);
        PressButton(dialog, kCmdSkipThis);
    });
    boxes->Answer(kBoxAnswerYes);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Run Update..."}));
    TakeBoxes();
    const auto& result = Update().GetLastResult();
    EXPECT_EQ(result.updated, 1u);
    EXPECT_EQ(result.skipped, 1u);
    EXPECT_EQ(Changed(before, Salaries()).size(), 1u);
    EXPECT_EQ(StatusText(), Text(kGroupMassTexts, msg::kUpdatedOne));
    EXPECT_TRUE(shownWhileAsked == "Grace Holm" || shownWhileAsked == "Marcus Webb")
        << "the form shows the record at hand: " << shownWhileAsked;
    EXPECT_FALSE(confirmation.IsEmpty());
    EXPECT_FALSE(buttons.IsEmpty());
}

// A formula that divides by zero gives no value: the records stay as they
// were, all at once or confirmed one by one, and the run's end says how many.
TEST_F(MassUpdatePath, RecordsTheFormulaGivesNoValueStayAsTheyWereAndTheRunSaysSo)
{
    PrepareRaise("Salary / (Salary - Salary)");
    const auto before = Salaries();
    for (bool confirmEach : {false, true}) {
        SCOPED_TRACE(confirmEach ? "record by record" : "all at once");
        if (confirmEach) {
            WhenUp<cUpdateConfirmDlg>([&](cUpdateConfirmDlg& dialog) {
                PressButton(dialog, kCmdUpdateThis);
                PressButton(dialog, kCmdUpdateThis);
            });
        }
        boxes->Answer(confirmEach ? kBoxAnswerYes : kBoxAnswerNo);
        ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Run Update..."}));
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupMassTexts, msg::kUpdateAsk, {"2"}),
                                                         Text(kGroupMassTexts, msg::kNoValueMany, {"2"})}));
        const auto& result = Update().GetLastResult();
        EXPECT_EQ(result.updated, 0u);
        EXPECT_EQ(result.noValue, 2u);
        EXPECT_EQ(result.refused, 0u);
        EXPECT_EQ(Salaries(), before);
    }
}

TEST_F(MassUpdatePath, TheOptionsChooseTheProgramStepsAndTheStatusLineSaysWhich)
{
    PrepareRaise();
    WhenUp<cUpdateOptionsDlg>([](cUpdateOptionsDlg& dialog) {
        dialog.CheckItem(updateoptionsdlg::kRecordStep);
        PressButton(dialog, kCmdOk);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Update Options..."}));
    const cUpdateSpec& spec = Manager().GetSavedUpdateSpec().GetUpdateSpec();
    EXPECT_EQ(spec.RunsRecordStep(), 1);
    EXPECT_EQ(spec.RunsEntryProgram(), 0);
    EXPECT_TRUE(Update().IsModified());
    EXPECT_EQ(StatusText(), Text(kGroupSpecTexts, msg::kOptionsLead) +
                                Text(kGroupUpdateOptionTexts, msg::kRunsRecordStep));
    // The run takes the steps and still writes each selected record.
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Run Update..."}));
    TakeBoxes();
    EXPECT_EQ(Update().GetLastResult().updated, 2u);
}

// A database of the user's own whose "With Tax" is calculated from the
// price: a mass update of the prices leaves every record's tax following
// its new price, as the table shows it afterwards.
TEST_F(MassUpdatePath, ACalculatedFieldFollowsThePricesAMassUpdateChanges)
{
    fieldTypes = {{"Price", eng::fieldtype::kMoney}, {"With Tax", eng::fieldtype::kMoney}};
    MakeRecords("Nursery", {"Plant", "Price", "With Tax"}, {{"Rose", "10", "11"}, {"Fern", "4", "4.40"}},
                {{"With Tax", "Price * 1.1"}});
    chooser.Answer(PathOf("Nursery.kdb").c_str());
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Open..."}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Mass Update"}));
    EnterOn(*Update().GetSpecPanorama(), "Price", "Price * 2");
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Run Update..."}));
    TakeBoxes();
    EXPECT_EQ(Update().GetLastResult().updated, 2u);
    boxes->Answer(kBoxAnswerNo);  // the update is not kept
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Record Entry"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table View"}));
    std::unique_ptr<cResultSet> all = Session().NewWholeDatabaseResultSet();
    EXPECT_EQ(Values(*all, Field("Price")), (std::vector<std::string>{"$20.00", "$8.00"}));
    EXPECT_EQ(Values(*all, Field("With Tax")), (std::vector<std::string>{"$22.00", "$8.80"}));
    auto* table = dynamic_cast<cTableEditDoc*>(EntryManager().GetRecordSet()->GetView());
    ASSERT_NE(table, nullptr);
    cString shown;
    table->GetGrid()->GetCellText(1, int32_t(Field("With Tax")), shown);
    EXPECT_STREQ(shown.Text(), "$8.80");
    TakeBoxes();
}

}  // namespace
}  // namespace querytest
