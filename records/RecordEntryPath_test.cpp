// A user's path through record entry with the program's own commands: File
// > Open on the sample database, the Records menu's moves, an edit typed
// into a field and written by the next move, a new record added, and the
// screen as it stands then.
#include "records/SamplePathTesting.h"

#include "core/MenuManager.h"
#include "platform/win/Constants.h"
#include "records/Constants.h"

namespace rectest {
namespace {

class RecordEntryPath : public SamplePathTest {
protected:
    std::string Position() const { return Pane(2); }
};

TEST_F(RecordEntryPath, OpenMoveEditAddAndSeeTheRecordOnTheScreen)
{
    OpenSample();
    ASSERT_NE(Current(), nullptr);
    ASSERT_EQ(Current()->GetMode(), kModeRecordEntry);
    EXPECT_EQ(Position(), Text(kGroupRecordTexts, recmsg::kPosition, {"1", "12"}));
    EXPECT_EQ(Pane(3), Text(kGroupRecordTexts, recmsg::kDatabaseCount, {"12"}));
    testkit::Screenshot opened = testkit::WriteScreenshot(*app->GetMainWindow(), "record-entry-opened");
    ASSERT_FALSE(opened.IsEmpty());
    const cRecordView& view = ShownView();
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
    cRecordView& editing = ShownView();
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
    const cView* pane = ShownView().GetWindow()->FirstChild();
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

}  // namespace
}  // namespace rectest
