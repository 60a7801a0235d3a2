// The record commands of the Records and Edit menus as a user reaches them
// on the sample, in the form view and the table view alike: Go to Record
// with its number dialog, Go to Field with its list of fields, Blank Record given up again by Cancel Changes,
// Ditto Record into a new record, the field moves, the tool bar's record
// and field buttons, and the keys of record entry with the DOS keys on.
#include "records/SamplePathTesting.h"

#include "app/MeridianFrame.h"
#include "controls/ToolDirector.h"
#include "core/Preferences.h"
#include "platform/ksscl/ListBox.h"
#include "platform/testkit/DialogScript.h"
#include "platform/win/Constants.h"
#include "records/Constants.h"
#include "records/RecordEntryDialogs.h"
#include "records/TableViewDoc.h"

#include <string>
#include <vector>

namespace rectest {
namespace {

class RecordCommandsPath : public SamplePathTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        SamplePathTest::SetUp();
        OpenSample();
        if (TableView()) {
            ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table View"}));
        }
        ASSERT_EQ(ShownView().GetRecordSet().IsTableViewCurrent(), TableView());
    }
    static bool TableView() { return GetParam(); }
    cEngineSession& Session() const { return *Current()->GetSession(); }
    uint32_t SampleField(const char* name) const { return Session().GetDatabase()->FindFieldByName(name); }
    // The current record's value as the record set holds it, typed changes
    // included.
    std::string Shown(const char* field) const
    {
        cString text;
        ShownView().GetRecordSet().GetCurrentFieldText(SampleField(field), text);
        return text.Bytes();
    }
    std::string StoredName(int32_t position) const
    {
        std::unique_ptr<cResultSet> set = Session().NewWholeDatabaseResultSet();
        std::unique_ptr<cEngineRecord> record = set->FetchAt(uint32_t(position));
        cString text;
        record->GetFieldText(SampleField("Name"), text);
        return text.Bytes();
    }
    std::string Position() const { return Pane(2); }
    std::string PositionText(const char* at, const char* of = "12") const
    {
        return Text(kGroupRecordTexts, recmsg::kPosition, {at, of});
    }
    // Go to Record, from the menu or the tool bar, with the number typed
    // into its dialog; the dialog is confirmed, and cancelled when it stays
    // up after a refusal.
    void GoTo(const char* typed, bool fromToolBar = false)
    {
        testkit::WhenUp<cGoToRecordDlg>([typed](cGoToRecordDlg& dialog) {
            dialog.SetItemText(cGoToRecordDlg::kNumberEdit, typed);
            testkit::ClickButtonAsUser(dialog, kCmdOk);
            if (dialog.GetResult() != kCmdOk)
                testkit::ClickButtonAsUser(dialog, kCmdCancel);
        });
        if (fromToolBar)
            ASSERT_TRUE(testkit::PressToolBarButton(kCmdGoToRecord));
        else
            ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Go to Record..."}));
    }
};

TEST_P(RecordCommandsPath, GoToRecordTakesANumberOfTheRecordsShownAndRefusesAnyOther)
{
    GoTo("5");
    EXPECT_EQ(Position(), PositionText("5"));
    EXPECT_EQ(Shown("Name"), "Marcus Webb");
    EXPECT_TRUE(TakeBoxes().empty());
    const std::string refusal = Text(kGroupRecordTexts, recmsg::kBadRecordNumber, {"12"});
    for (const char* typed : {"13", "0", "two", ""}) {
        SCOPED_TRACE(typed);
        GoTo(typed);
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{refusal});
        EXPECT_EQ(Position(), PositionText("5")) << "the record stays";
    }
    GoTo(" 12 ");
    EXPECT_EQ(Shown("Name"), "Felix Moreau");
    GoTo("5", true);
    EXPECT_EQ(Position(), PositionText("5")) << "from the tool bar";
    EXPECT_EQ(Shown("Name"), "Marcus Webb");
}

TEST_P(RecordCommandsPath, BlankRecordEmptiesTheRecordUntilCancelChangesBringsItBack)
{
    GoTo("2");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Blank Record"}));
    for (const char* field : {"Name", "Company", "City", "Phone", "Hired", "Salary"})
        EXPECT_EQ(Shown(field), "") << field;
    EXPECT_EQ(StoredName(1), "Grace Holm") << "nothing is written yet";
    EXPECT_TRUE(testkit::IsMenuItemEnabled({"Records", "Cancel Changes"}));
    boxes->Answer(kBoxAnswerYes);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Cancel Changes"}));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kCancelQuestion)});
    EXPECT_EQ(Shown("Name"), "Grace Holm");
    EXPECT_EQ(Shown("City"), "Chicago");
    EXPECT_EQ(StoredName(1), "Grace Holm");
}

TEST_P(RecordCommandsPath, DittoRecordCopiesTheRecordBeforeTheNewOne)
{
    GoTo("3");
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Records", "Ditto Record"})) << "no new record yet";
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "New Record"}));
    EXPECT_EQ(Position(), PositionText("13", "13"));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Ditto Record"}));
    EXPECT_EQ(Shown("Name"), "Tomas Reyes");
    EXPECT_EQ(Shown("Company"), "Northwind Mills");
    EXPECT_EQ(Shown("Hired"), "6/22/1995");
}

// The same from the menu and from the tool bar's buttons.
TEST_P(RecordCommandsPath, TheFieldMovesPutTheEditorOnTheFieldsInTheFormsOrder)
{
    const struct {
        const char* move;
        uint16_t button;
        const char* field;
    } steps[] = {
        {"Last Field", kCmdLastField, "Active"},
        {"First Field", kCmdFirstField, "Name"},
        {"Next Field", kCmdNextField, "Company"},
        {"Next Field", kCmdNextField, "City"},
        {"Previous Field", kCmdPreviousField, "Company"},
    };
    for (const bool fromToolBar : {false, true})
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.move) + (fromToolBar ? " from the tool bar" : " from the menu"));
            if (fromToolBar)
                ASSERT_TRUE(testkit::PressToolBarButton(step.button));
            else
                ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Move to Field", step.move}));
            EXPECT_EQ(ShownView().GetRecordSet().GetCurrentField(), SampleField(step.field));
            EXPECT_NE(ShownView().HasFieldEditor(), 0);
        }
}

// Go to Field lists the fields in the order the cursor takes them, starts
// on the current one, and puts the editor on the field chosen; Cancel
// leaves the editor where it was.
TEST_P(RecordCommandsPath, GoToFieldOpensTheFieldChosenByName)
{
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Move to Field", "First Field"}));
    const auto goTo = [&](const char* name, bool confirm, bool fromToolBar = false) {
        std::vector<std::string> listed;
        std::string selected;
        testkit::WhenUp<cGoToFieldDlg>([&](cGoToFieldDlg& dialog) {
            cListBox* list = dialog.FindListItem(cGoToFieldDlg::kFieldList);
            ASSERT_NE(list, nullptr);
            selected = list->ItemText(list->GetCurSel()).Bytes();
            if (confirm)
                testkit::WriteScreenshot(*dialog.GetWindow(), TableView() ? "go-to-field-table" : "go-to-field-form");
            for (int32_t row = 0; row < list->GetCount(); ++row) {
                listed.push_back(list->ItemText(row).Bytes());
                if (listed.back() == name)
                    list->SetCurSel(row);
            }
            testkit::ClickButtonAsUser(dialog, confirm ? kCmdOk : kCmdCancel);
        });
        if (fromToolBar)
            EXPECT_TRUE(testkit::PressToolBarButton(kCmdGoToField));
        else
            EXPECT_TRUE(testkit::ChooseMenuItem({"Records", "Move to Field", "Go to Field..."}));
        return std::make_pair(listed, selected);
    };
    const auto [listed, selected] = goTo("Salary", true);
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(listed[0], "Name");
    EXPECT_EQ(listed[1], "Company");
    EXPECT_EQ(selected, "Name") << "the current field";
    EXPECT_EQ(ShownView().GetRecordSet().GetCurrentField(), SampleField("Salary"));
    EXPECT_NE(ShownView().HasFieldEditor(), 0);
    EXPECT_EQ(goTo("City", false).second, "Salary");
    EXPECT_EQ(ShownView().GetRecordSet().GetCurrentField(), SampleField("Salary")) << "Cancel goes nowhere";
    EXPECT_EQ(goTo("City", true, true).second, "Salary");
    EXPECT_EQ(ShownView().GetRecordSet().GetCurrentField(), SampleField("City")) << "from the tool bar";
    EXPECT_TRUE(TakeBoxes().empty());
}

// The tool bar's record buttons, clicked as the window system delivers a
// click, move as their menu twins do, and stand enabled as the position
// allows; New adds a record and Delete asks before it deletes one.
TEST_P(RecordCommandsPath, TheToolBarButtonsMoveThroughTheRecordsAddAndDelete)
{
    auto* tools = dynamic_cast<cAppToolBar*>(app->GetToolDirector());
    ASSERT_NE(tools, nullptr);
    const auto usable = [&](uint16_t id) {
        const cView* control = tools->GetDirector().FindControl(id);
        return control && control->IsVisible() && control->IsEnabled();
    };
    const auto expectEnabled = [&](bool back, bool forward) {
        EXPECT_EQ(usable(kCmdFirstRecord), back);
        EXPECT_EQ(usable(kCmdPreviousRecord), back);
        EXPECT_EQ(usable(kCmdNextRecord), forward);
        EXPECT_EQ(usable(kCmdLastRecord), forward);
    };
    expectEnabled(false, true);
    if (!TableView()) {
        const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "record-entry-tool-bar");
        EXPECT_TRUE(shot.HasInk(shot.AreaOf(*tools->GetDirector().FindControl(kCmdNextRecord))));
    }
    struct Step {
        uint16_t button;
        const char* at;
    };
    const Step steps[] = {{kCmdNextRecord, "2"}, {kCmdLastRecord, "12"}, {kCmdPreviousRecord, "11"},
                          {kCmdFirstRecord, "1"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        EXPECT_TRUE(testkit::PressToolBarButton(step.button));
        EXPECT_EQ(Position(), PositionText(step.at));
        EXPECT_EQ(Shown("Name"), StoredName(std::stoi(step.at) - 1));
        expectEnabled(std::string(step.at) != "1", std::string(step.at) != "12");
    }

    // A new record is past the last: only the way back is open.
    EXPECT_TRUE(testkit::PressToolBarButton(kCmdNewRecord));
    EXPECT_EQ(Position(), PositionText("13", "13"));
    EXPECT_EQ(Shown("Name"), "");
    expectEnabled(true, false);

    EXPECT_TRUE(testkit::PressToolBarButton(kCmdPreviousRecord));
    EXPECT_EQ(Position(), PositionText("12"));
    const std::string last = StoredName(11);
    boxes->Answer(kBoxAnswerYes);
    EXPECT_TRUE(testkit::PressToolBarButton(kCmdDeleteRecord));
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kDeleteQuestion)}));
    EXPECT_EQ(Session().NewWholeDatabaseResultSet()->FetchAt(11), nullptr) << "eleven records are left";
    EXPECT_NE(StoredName(10), last);
}

INSTANTIATE_TEST_SUITE_P(BothViews, RecordCommandsPath, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Table" : "Form"; });

// With the DOS keys on, the record view's keys move through the records
// whether or not a field is in edit; with them off too.
TEST_F(SamplePathTest, TheDosKeysOfRecordEntryMoveThroughTheRecords)
{
    OpenSample();
    cMeridianFrame& frame = *app->GetFrame();
    const auto press = [&](uint16_t key, uint16_t flags = 0) {
        testkit::PressVirtualKey(key, flags, app->GetMainWindow());
        testkit::Pump();
    };
    app->GetPreferences()->DOSAccelerators = 1;
    frame.ReadAcceleratorSetting();
    // What the opening posted runs first, as it does before a user's key.
    testkit::Pump();
    press(VK_NEXT);
    press(VK_NEXT);
    EXPECT_EQ(Pane(2), Text(kGroupRecordTexts, recmsg::kPosition, {"3", "12"}));
    press(VK_END, kKeyControl);
    EXPECT_EQ(Pane(2), Text(kGroupRecordTexts, recmsg::kPosition, {"12", "12"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Move to Field", "First Field"}));
    press(VK_PRIOR);
    EXPECT_EQ(Pane(2), Text(kGroupRecordTexts, recmsg::kPosition, {"11", "12"})) << "from a field in edit too";
    app->GetPreferences()->DOSAccelerators = 0;
    frame.ReadAcceleratorSetting();
    press(VK_HOME, kKeyControl);
    EXPECT_EQ(Pane(2), Text(kGroupRecordTexts, recmsg::kPosition, {"1", "12"}));
}

}  // namespace
}  // namespace rectest
