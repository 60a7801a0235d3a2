// The value-list and record-options dialogs, run as the user runs them:
// choosing a value, a list that is only shown, the options shown from the
// engine's flags, a new number of at most nine digits, a text that is not
// a number; and the record-options command writing only what changed.
#include "records/RecordEntryDialogs.h"

#include "platform/testkit/DialogScript.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/ksutil/IntlSettings.h"
#include "platform/testkit/GuiTest.h"
#include "records/Constants.h"
#include "records/RecordsTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rectest {
namespace {

// Each test starts with the database "people" open: two fields, Name and Color, and one record,
// Ann with Red.
class RecordEntryDialogs : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        MakeRecords("people", {"Name", "Color"}, {{"Ann", "Red"}});
        Open("people");
    }
    // Casting to a reference makes a control of the wrong class throw std::bad_cast instead of
    // handing back a null pointer. The parameter is the base cDialog because that is what the
    // scripted callback receives.
    static cListBox& List(cDialog& d) { return dynamic_cast<cListBox&>(*d.FindItem(cFieldValueListDlg::kValueList)); }
    static cEditField& NumberEdit(cDialog& d)
    {
        return dynamic_cast<cEditField&>(*d.FindItem(cRecordEntryOptionsDlg::kNumberEdit));
    }
    // Runs the script on the dialog of the class once it is up.
    template <class Dialog>
    void WhenUp(std::function<void(Dialog&)> script, int turns = 200)
    {
        // Call it before the command that opens the dialog: the command does not return until the
        // modal dialog has ended, so a script set afterwards would come too late.
        testkit::WhenUp<Dialog>(std::move(script), turns);
    }
};

TEST_F(RecordEntryDialogs, TheValueListTakesTheValueChosenOrNothing)
{
    // Each row gives the `choose` flag, what the user does, the expected result and the expected
    // value, where nullptr means none taken. The two results differ on purpose: OK without a row
    // is still OK, while OK on a list only shown is Cancel.
    const struct {
        const char* what;
        uint16_t choose;
        std::function<void(cFieldValueListDlg&)> act;
        uint16_t result;
        const char* chosen;
    } cases[] = {
        {"OK on a row", 1,
         [](cFieldValueListDlg& d) {
             // Rows count from 0, so row 1 of Red, Blue, Green is Blue.
             List(d).SetCurSel(1);
             testkit::ClickButtonAsUser(d, kCmdOk);
         },
         kCmdOk, "Blue"},
        {"a double click", 1, [](cFieldValueListDlg& d) { List(d).SetCurSel(2); d.OnListDoubleClick(&List(d)); },
         kCmdOk, "Green"},
        {"OK without a row", 1, [](cFieldValueListDlg& d) { testkit::ClickButtonAsUser(d, kCmdOk); }, kCmdOk, nullptr},
        {"OK on a list only shown", 0,
         [](cFieldValueListDlg& d) {
             // A row is selected first, so the missing value shows that the selection was ignored
             // and not that there was none.
             List(d).SetCurSel(0);
             testkit::ClickButtonAsUser(d, kCmdOk);
         },
         kCmdCancel, nullptr},
        {"Cancel", 1,
         [](cFieldValueListDlg& d) {
             // Selected for the same reason: Cancel must drop a row that OK would have taken.
             List(d).SetCurSel(0);
             testkit::ClickButtonAsUser(d, kCmdCancel);
         },
         kCmdCancel, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, so a value taken in one cannot show up in the next.
        cFieldValueListDlg dialog(nullptr, cString("Color"), {cString("Red"), cString("Blue"), cString("Green")},
                                  c.choose);
        dialog.Create();
        std::vector<std::string> rows;
        cString caption;
        EXPECT_EQ(testkit::ExecuteScripted(dialog,
                                           [&](cDialog& d) {
                                               // The rows and the caption are read inside the
                                               // script, since Execute fills them and the controls
                                               // are there while the dialog is up. They are
                                               // compared after it has closed.
                                               for (int32_t i = 0; i < List(d).GetCount(); ++i)
                                                   rows.push_back(List(d).ItemText(i).Bytes());
                                               dialog.GetItemText(cFieldValueListDlg::kCaption, caption);
                                               c.act(dialog);
                                           }),
                  c.result);
        EXPECT_EQ(rows, (std::vector<std::string>{"Red", "Blue", "Green"}));
        // The field name has replaced the caption's placeholder; the ampersand marks the access
        // key and is part of the text.
        EXPECT_STREQ(caption.Text(), "&Values of Color:");
        if (c.chosen) {
            ASSERT_NE(dialog.GetChosenValue(), nullptr);
            EXPECT_STREQ(dialog.GetChosenValue()->Text(), c.chosen);
        } else {
            EXPECT_EQ(dialog.GetChosenValue(), nullptr);
        }
    }
}

TEST_F(RecordEntryDialogs, TheValueListDialogAsTheUserSeesIt)
{
    cFieldValueListDlg dialog(nullptr, cString("Color"), {cString("Red"), cString("Blue"), cString("Green")}, 1);
    dialog.Create();
    // The picture is taken with Blue selected, before OK closes the dialog.
    testkit::ExecuteScripted(dialog, [&](cDialog& d) {
        List(d).SetCurSel(1);
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("record-value-list");
        EXPECT_FALSE(shot.IsEmpty());
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
}

TEST_F(RecordEntryDialogs, TheOptionsShowTheFlagsAndTakeANumberOfAtMostNineDigits)
{
    // Sets an unusual separator, so the caption check shows that the settings are used, whatever
    // the machine's own separator is.
    UtilGetIntlSettings()->number.thousandsSeparator.Set("'");
    const struct {
        uint16_t second, first;
        uint16_t shownRadio;
        bool shownCheck;
    } shown[] = {{0, 1, cRecordEntryOptionsDlg::kFirstOn, true}, {1, 0, cRecordEntryOptionsDlg::kFirstOff, false}};
    for (const auto& c : shown) {
        cRecordEntryOptionsDlg dialog(nullptr, c.second, c.first, 1234);
        dialog.Create();
        uint16_t radio = 0;
        bool checked = false;
        cString caption;
        std::string typed;
        EXPECT_EQ(testkit::ExecuteScripted(dialog,
                                           [&](cDialog&) {
                                               radio = dialog.GetSelectedRadio(cRecordEntryOptionsDlg::kFirstGroup);
                                               checked = dialog.IsItemChecked(cRecordEntryOptionsDlg::kSecondOff);
                                               dialog.GetItemText(cRecordEntryOptionsDlg::kNumberCaption, caption);
                                               // Ten digits go in and the limit set by Execute
                                               // keeps nine. The edit also counts as modified now,
                                               // without which OK would ignore the number.
                                               NumberEdit(dialog).ReplaceSelection("1234567890");
                                               // Read before OK is clicked, so it shows that the
                                               // edit itself cut the text and not the check that OK
                                               // makes.
                                               cString text;
                                               dialog.GetItemText(cRecordEntryOptionsDlg::kNumberEdit, text);
                                               typed = text.Bytes();
                                               testkit::ClickButtonAsUser(dialog, kCmdOk);
                                           }),
                  kCmdOk);
        EXPECT_EQ(radio, c.shownRadio);
        EXPECT_EQ(checked, c.shownCheck);
        EXPECT_STREQ(caption.Text(), "Next number for programs: 1'234") << "a whole number with the settings' separator";
        EXPECT_EQ(typed, "123456789") << "a tenth digit cannot be typed";
        EXPECT_TRUE(dialog.IsNumberChanged());
        EXPECT_EQ(dialog.GetNumber(), 123456789u);
        // Neither button nor box was touched, so both flags must come back as they went in,
        // through the inverted box as well.
        EXPECT_EQ(dialog.GetFirstOption(), c.first);
        EXPECT_EQ(dialog.GetSecondOption(), c.second);
    }
    // 123456789 lies within the accepted range, so no stop box may have appeared in either round.
    EXPECT_TRUE(TakeBoxes().empty());
    // The separator was set in settings that other code reads too, so it is put back for the tests
    // that follow.
    UtilResetIntlSettings();
}

TEST_F(RecordEntryDialogs, ATextThatIsNoNumberKeepsTheOptionsOpen)
{
    cRecordEntryOptionsDlg dialog(nullptr, 1, 1, 5);
    dialog.Create();
    bool stillUp = false;
    EXPECT_EQ(testkit::ExecuteScripted(dialog,
                                       [&](cDialog&) {
                                           // Digits followed by a letter: the text as a whole must
                                           // be refused, not read as 12.
                                           NumberEdit(dialog).ReplaceSelection("12x");
                                           testkit::ClickButtonAsUser(dialog, kCmdOk);
                                           // Noted inside the script, because after
                                           // ExecuteScripted returns the dialog is closed in any
                                           // case.
                                           stillUp = testkit::IsModalWindowUp();
                                           int32_t start = -1, end = -1;
                                           NumberEdit(dialog).GetSel(start, end);
                                           EXPECT_EQ(start, 0);
                                           // The dialog asks for a selection up to the default
                                           // limit, and the edit reports it as ending at the
                                           // text's length, 3.
                                           EXPECT_EQ(end, 3) << "the whole text is selected";
                                           // The refused OK left the dialog running, so the script
                                           // has to end it; the result is then that of Cancel.
                                           testkit::ClickButtonAsUser(dialog, kCmdCancel);
                                       }),
              kCmdCancel);
    EXPECT_TRUE(stillUp);
    EXPECT_FALSE(dialog.IsNumberChanged());
    // Exactly one box: the refusal shows one and the Cancel after it shows none.
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kBadOptionNumber)}));
}

TEST_F(RecordEntryDialogs, TheOptionsCommandWritesTheFlagsAloneWhenOnlyTheyChanged)
{
    const eng::SessionNumber sn = Session().GetSessionNumber();
    // Known values are stored first: 77 to recognise an unchanged number, and both flags 0 so that
    // switching the first one on is a visible change.
    ASSERT_EQ(eng::EngSetRecordOptionNumber(sn, 77), 0);
    ASSERT_EQ(eng::EngSetRecordOptions(sn, 0, 0), 0);
    // The script is set up before Choose, which runs the dialog and comes back once it is closed.
    WhenUp<cRecordEntryOptionsDlg>([](cRecordEntryOptionsDlg& d) {
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("record-options");
        EXPECT_FALSE(shot.IsEmpty());
        d.SelectRadioButton(cRecordEntryOptionsDlg::kFirstOn);
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    Choose(kCmdRecordOptions);
    // Starts from 9, a value neither flag can take here, so a read that filled in nothing would
    // fail the checks below.
    uint16_t first = 9, second = 9;
    uint32_t number = 0;
    EXPECT_EQ(eng::EngGetRecordOptions(sn, first, second), 0);
    EXPECT_EQ(eng::EngGetRecordOptionNumber(sn, number), 0);
    EXPECT_EQ(first, 1);
    // The box came up checked for 0 and was left alone, so OK gives 0 again.
    EXPECT_EQ(second, 0);
    // Nothing was typed into the number edit, so IsNumberChanged is false and the stored number
    // must still be 77.
    EXPECT_EQ(number, 77u);
}

// The database keeps no list for the field: the Records menu offers no
// value list while it is in edit, and the field keeps its value.
TEST_F(RecordEntryDialogs, AFieldWithoutAValueListOffersNone)
{
    // The menu is checked with Color in edit, as the value list belongs to the current field. Red
    // is the value SetUp stored.
    ASSERT_EQ(View().EnterField(Field("Color")), 0);
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Records", "Value List"}));
    EXPECT_EQ(std::string(View().GetEditorText().Bytes()), "Red");
    EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
}  // namespace rectest
