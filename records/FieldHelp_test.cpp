// The field help window as the user meets it in record entry: asked for
// with the help command it shows the field's help text and keeps it while
// the user moves on; it follows the fields the user enters otherwise; a
// new record closes it; its own Close button lets it go.
#include "records/RecordsTesting.h"

#include "core/Constants.h"
#include "engine/EngineDatabase.h"
#include "platform/ksscl/Constants.h"
#include "platform/testkit/GuiTest.h"
#include "records/Constants.h"
#include "records/FormEditDoc.h"
#include "records/RecordCommands.h"
#include "records/TextViewDlg.h"

#include <gtest/gtest.h>

#include <string>

namespace rectest {
namespace {

class FieldHelp : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        MakeRecords("people", {"Name", "Color", "City"}, {{"Ann", "Red", "Oslo"}, {"Bo", "Blue", "Rome"}});
        Open("people");
        cEngineDatabase& database = *Session().GetDatabase();
        ASSERT_EQ(database.SetFieldHelp(Field("Name"), cString("The person's full name.")), 0);
        ASSERT_EQ(database.SetFieldHelp(Field("City"), cString("Where the person lives.")), 0);
    }
    cTextViewWindow* Window() const { return Records().GetTextWindow(); }
    std::string Shown() const
    {
        cString text;
        Window()->GetItemText(kTextViewControl, text);
        return text.Bytes();
    }
    bool HelpOffered()
    {
        const cRecordCommandDecisions decisions = RecordCommandsFor(RecordCommandStateOf(View()));
        for (const auto& [command, offered] : decisions.commands)
            if (command == kCmdFieldHelp)
                return offered;
        return false;
    }
};

TEST_F(FieldHelp, AskedForItIsKeptUntilTheNextFieldAndOtherwiseFollowsTheFieldEntered)
{
    EXPECT_FALSE(HelpOffered()) << "no field";
    ASSERT_EQ(View().EnterField(uint32_t(Field("Color"))), 0);
    EXPECT_FALSE(HelpOffered()) << "a field without help";
    ASSERT_EQ(View().EnterField(uint32_t(Field("Name"))), 0);
    ASSERT_TRUE(HelpOffered());
    Choose(kCmdFieldHelp);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Shown(), "The person's full name.");
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*Window()->GetWindow(), "record-field-help");
    EXPECT_TRUE(shot.HasInk(shot.AreaOf(*Window()->GetWindow())));

    // Asked for, the text stays on the next field, which has no help.
    ASSERT_EQ(View().EnterField(uint32_t(Field("Color"))), 0);
    EXPECT_EQ(Shown(), "The person's full name.");
    // Then the window follows the fields entered.
    ASSERT_EQ(View().EnterField(uint32_t(Field("City"))), 0);
    EXPECT_EQ(Shown(), "Where the person lives.");
    View().CloseFieldEditor();
    EXPECT_EQ(Shown(), cString(kDefaultTextString).Bytes()) << "no field, the default text";

    // A new record closes the window; the help command opens it again.
    Choose(kCmdNewRecord);
    EXPECT_EQ(Window(), nullptr);
    ASSERT_EQ(View().EnterField(uint32_t(Field("Name"))), 0);
    Choose(kCmdFieldHelp);
    ASSERT_NE(Window(), nullptr);

    // Its Close button: the record set lets it go, and it comes back when
    // asked for.
    Window()->DoCommand(kCmdCancel);
    testkit::Pump();
    EXPECT_EQ(Window(), nullptr);
    Choose(kCmdFieldHelp);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Shown(), "The person's full name.");
}

}  // namespace
}  // namespace rectest
