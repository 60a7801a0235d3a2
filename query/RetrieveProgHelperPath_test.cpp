// A user's path through the program helpers on the sample database: a
// retrieve entry built in the helper, refused where the engine stops
// reading it, then taken into the field's box and run; OK on an unchanged
// text leaves the box alone; the update helper takes a longer program.
#include "query/QueryTesting.h"

#include "documents/Constants.h"
#include "documents/EditAccessEditField.h"
#include "engine/EngineSpec.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "query/Constants.h"
#include "query/MassUpdate.h"
#include "query/RetrieveProgHelper.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace querytest {
namespace {

using namespace query;

// Drives both helpers through the menus as a user would, and compares what ends up in the field's
// editor and in the retrieved records. Each test registers a handler with WhenUp and then chooses
// the menu item, so the handler works on the dialog while it is up. The outer test body then looks
// at the result. Message boxes are collected and read with TakeBoxes.
class ProgHelperPath : public QueryTest {
protected:
    std::string EditorText() const
    {
        cString text;
        SpecPane().GetFieldEditor()->GetText(text);
        return text.Bytes();
    }
    // Selects everything with 0 and -1, then replaces the selection. Text put in this way is
    // subject to the edit's limit, which the 300-character case below relies on.
    static void Replace(cProgHelperDlg& dialog, const std::string& text)
    {
        cEditField* edit = dialog.FindEditItem(cProgHelperDlg::kProgramEdit);
        edit->SetSel(0, -1);
        edit->ReplaceSelection(text.c_str());
    }
};

TEST_F(ProgHelperPath, TheRetrieveHelperBuildsAnEntryTheEngineAcceptsAndTheRetrieveRunsIt)
{
    OpenSample();
    Choose(kCmdEnterSpec);
    // With the field editor closed there is no current field, so the menu item gives a message box
    // instead of a helper.
    SpecPane().CloseFieldEditor();
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Program Helper..."}));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupSpecTexts, msg::kNoFieldForHelper)});

    ASSERT_EQ(SpecPane().GoToFieldById(Field("Salary")), 1);
    SpecPane().TypeText(">=");
    // Set inside the handler and asserted after the menu call; without it, a helper that never
    // opened would skip all the checks in the handler unnoticed.
    bool shown = false;
    WhenUp<cRetrieveProgHelper>([&](cRetrieveProgHelper& helper) {
        shown = true;
        cString name, program;
        helper.GetItemText(cRetrieveProgHelper::kFieldName, name);
        EXPECT_STREQ(name.Text(), "Salary");
        EXPECT_STREQ(helper.GetProgramText().Text(), ">=") << "the box's text to start from";
        const std::vector<cString>& fields = helper.GetNameList();
        EXPECT_NE(std::find_if(fields.begin(), fields.end(), [](const cString& f) { return f == "Hired"; }),
                  fields.end());
        // No more than an entry holds.
        Replace(helper, std::string(300, '1'));
        EXPECT_EQ(helper.GetProgramText().Length(), cRetrieveProgHelper::kEntryLimit);
        // The engine stops reading at the x: the helper stays, the caret there.
        Replace(helper, ">=5000x");
        testkit::Screenshot up = testkit::WriteScreenshot(*helper.GetWindow(), "retrieve-program-helper");
        EXPECT_FALSE(up.IsEmpty());
        testkit::ClickButtonAsUser(helper, kCmdOk);
        // Exactly one box for the refused text. The helper is still usable afterwards, as the next
        // Replace and OK show.
        EXPECT_EQ(TakeBoxes().size(), 1u);
        uint16_t wrongAt = 0;
        // Asks the engine directly for the position, so the caret check doesn't depend on a fixed
        // number. The return value is 0 even though the text is refused; the position carries the
        // error.
        ASSERT_EQ(SpecDoc().GetSpec()->CheckText(Field("Salary"), ">=5000x", &wrongAt), 0);
        ASSERT_GT(wrongAt, 0);
        int32_t start = 0, end = 0;
        helper.FindEditItem(cProgHelperDlg::kProgramEdit)->GetSel(start, end);
        // Engine positions count from 1 and the edit's selection from 0, so position 1 means a
        // caret at 0.
        EXPECT_EQ(start, wrongAt - 1);
        Replace(helper, ">=50000");
        testkit::ClickButtonAsUser(helper, kCmdOk);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Program Helper..."}));
    ASSERT_TRUE(shown);
    EXPECT_EQ(EditorText(), ">=50000");
    EXPECT_TRUE(SpecPane().IsEntryModified());
    testkit::PressVirtualKey(VK_TAB, 0, SpecPane().GetFieldEditor());
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    const std::vector<std::string> salaries =
        Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("Salary"));
    std::unique_ptr<cResultSet> all = Session().NewWholeDatabaseResultSet();
    // Money shows with its symbol and digit grouping.
    const auto amount = [](const std::string& shown) {
        // Keeps only digits and the point, so "$50,000.00" becomes "50000.00" and compares as
        // 50000. A blank salary gives an empty string, which strtod reads as 0, below the bound. A
        // minus sign would be dropped too.
        std::string digits;
        std::copy_if(shown.begin(), shown.end(), std::back_inserter(digits),
                     [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
        return std::strtod(digits.c_str(), nullptr);
    };
    // The expected list is filtered here from the whole database, independently of the retrieve's
    // own condition, and keeps the displayed strings so both lists compare as text.
    std::vector<std::string> expected;
    for (const std::string& salary : Values(*all, Field("Salary")))
        if (amount(salary) >= 50000)
            expected.push_back(salary);
    // Two empty lists would compare equal and prove nothing. The comparison that follows also
    // requires the same order.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(salaries, expected);
}

TEST_F(ProgHelperPath, OkOnAnUnchangedTextIsACancelAndTheUpdateHelperTakesALongProgram)
{
    OpenSample();
    Choose(kCmdEnterSpec);
    ASSERT_EQ(SpecPane().GoToFieldById(Field("State")), 1);
    SpecPane().TypeText("MA");
    // Clicks OK without touching the text, so the "MA" passed in equals the "MA" read back and the
    // helper ends as a cancel.
    WhenUp<cRetrieveProgHelper>([](cRetrieveProgHelper& helper) { testkit::ClickButtonAsUser(helper, kCmdOk); });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Program Helper..."}));
    EXPECT_EQ(EditorText(), "MA");
    EXPECT_TRUE(TakeBoxes().empty());
    testkit::PressVirtualKey(VK_TAB, 0, SpecPane().GetFieldEditor());
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));

    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Mass Update"}));
    ASSERT_EQ(Current()->GetMode(), kModeMassUpdate);
    // The cast to a reference throws if the mode's document is of another type, so the test can't
    // go on with the wrong manager.
    auto& manager = dynamic_cast<cMassUpdateDocMgr&>(*Current()->GetModeDocument());
    cSpecPanorama& pane = *manager.GetUpdateDocument()->GetSpecPanorama();
    ASSERT_EQ(pane.GoToFieldById(Field("Salary")), 1);
    bool shown = false;
    // "Salary + " is 9 characters, which makes 309 with the digits: over the retrieve helper's 240
    // and well under 32767.
    const std::string program = "Salary + " + std::string(300, '1');
    WhenUp<cUpdateProgHelper>([&](cUpdateProgHelper& helper) {
        shown = true;
        Replace(helper, program);
        EXPECT_EQ(helper.GetProgramText().Bytes(), program) << "an update program may be long";
        // The long program only tests the edit's limit. It is replaced before OK, so the engine
        // check runs on this short one.
        Replace(helper, "Salary * 1.1");
        testkit::ClickButtonAsUser(helper, kCmdOk);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Program Helper..."}));
    ASSERT_TRUE(shown);
    cString text;
    pane.GetFieldEditor()->GetText(text);
    EXPECT_STREQ(text.Text(), "Salary * 1.1");
    EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
}  // namespace querytest
