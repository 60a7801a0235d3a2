// A user's path through mass update on the sample database: the retrieve
// spec typed in the spec document, an update program typed on the form,
// and the run all at once and record by record, with the counts and the
// messages each gives.
#include "query/QueryTesting.h"

#include "documents/Constants.h"
#include "query/Constants.h"
#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "query/MassUpdate.h"
#include "query/SpecOptionsDlg.h"

#include <map>

namespace querytest {
namespace {

using namespace query;

class MassUpdatePath : public QueryTest {
protected:
    // Mode 5 with the retrieve spec State = IL taken and the program typed.
    void PrepareRaise()
    {
        OpenSample();
        Choose(uint16_t(kCmdModeBase + kModeMassUpdate));
        ASSERT_EQ(Current()->GetMode(), kModeMassUpdate);
        Choose(kCmdEnterSpec);
        ASSERT_FALSE(Manager().IsDataCurrent());
        auto& spec = dynamic_cast<cRetSortDoc&>(*Manager().GetSpecDocument());
        EnterOn(*spec.GetSpecPanorama(), "State", "IL");
        Choose(kCmdRetrieve);
        ASSERT_TRUE(Manager().IsDataCurrent()) << "the update document is shown again";
        EnterOn(*Update().GetSpecPanorama(), "Salary", "Salary + 1000");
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

TEST_F(MassUpdatePath, AllAtOnceUpdatesTheSelectedRecordsAndSaysHowMany)
{
    PrepareRaise();
    const auto before = Salaries();
    boxes->Answer(kBoxAnswerNo);
    Choose(kCmdRunMassUpdate);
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
    Choose(kCmdRunMassUpdate);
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
        dialog.DoCommand(kCmdUpdateThis);
        dialog.DoCommand(kCmdSkipThis);
    });
    boxes->Answer(kBoxAnswerYes);
    Choose(kCmdRunMassUpdate);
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

TEST_F(MassUpdatePath, TheOptionsChooseTheProgramStepsAndTheStatusLineSaysWhich)
{
    PrepareRaise();
    WhenUp<cUpdateOptionsDlg>([](cUpdateOptionsDlg& dialog) {
        dialog.CheckItem(updateoptionsdlg::kRecordStep);
        dialog.DoCommand(kCmdOk);
    });
    Choose(kCmdSpecOptions);
    const cUpdateSpec& spec = Manager().GetSavedUpdateSpec().GetUpdateSpec();
    EXPECT_EQ(spec.RunsRecordStep(), 1);
    EXPECT_EQ(spec.RunsEntryProgram(), 0);
    EXPECT_TRUE(Update().IsModified());
    EXPECT_EQ(StatusText(), Text(kGroupSpecTexts, msg::kOptionsLead) +
                                Text(kGroupUpdateOptionTexts, msg::kRunsRecordStep));
    // The run takes the steps and still writes each selected record.
    boxes->Answer(kBoxAnswerNo);
    Choose(kCmdRunMassUpdate);
    TakeBoxes();
    EXPECT_EQ(Update().GetLastResult().updated, 2u);
}

}  // namespace
}  // namespace querytest
