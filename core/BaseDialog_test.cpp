/*
 * Exercises cBaseDialog by building dialogs from one template registered in a test application,
 * and checks the centring arithmetic of CentredFrame on its own. The fixture sets up the template,
 * two detail strings and the memory reserve for each of its tests. A test then loads the template
 * and either reads and sets controls directly or runs the dialog with a script that issues
 * commands. Expectations are checked on the result word, the window frame, the cursor and the
 * controls' state.
 */
#include "core/BaseDialog.h"

#include "core/AppTesting.h"
#include "core/Constants.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/TemplateItems.h"
#include "platform/win/Constants.h"
#include "platform/win/Cursor.h"
#include "platform/win/Metrics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A template of the program's kind: edit 100, group box 110 holding the
// radio buttons 111 and 112, check box 113, OK and Cancel.
constexpr uint16_t kTemplate = 500;

cDialogTemplate ChoicesTemplate()
{
    cDialogTemplate dialog;
    dialog.number = kTemplate;
    dialog.style = WS_POPUP | WS_CAPTION;
    dialog.cx = 200;
    dialog.cy = 110;
    dialog.caption = "Choices";
    dialog.fontName = "Helv";
    dialog.fontSize = 8;
    // The order matters: WS_GROUP on 111 starts the radio group, and 112 follows without the flag,
    // so both belong to it. The accepting button has id 2 and the cancelling one id 3, the numbers
    // the tests pass to DoCommand.
    dialog.items = {
        testkit::TemplateItem("Edit", 100, 8, 8, 100, 12, WS_TABSTOP, ""),
        testkit::TemplateItem("Button", 110, 8, 26, 100, 44, BS_GROUPBOX, "Order"),
        testkit::TemplateItem("Button", 111, 14, 38, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP, "&Ascending"),
        testkit::TemplateItem("Button", 112, 14, 52, 80, 10, BS_AUTORADIOBUTTON, "&Descending"),
        testkit::TemplateItem("Button", 113, 8, 76, 100, 10, BS_AUTOCHECKBOX, "&Keep"),
        testkit::TemplateItem("Button", 2, 140, 8, 50, 14, BS_DEFPUSHBUTTON, "OK"),
        testkit::TemplateItem("Button", 3, 140, 26, 50, 14, BS_PUSHBUTTON, "Cancel"),
    };
    return dialog;
}

// Answers Validate with a fixed verdict and counts the calls, so a test can tell a command that
// skipped validation from one that passed it.
class cRecordingDialog : public cBaseDialog {
public:
    cRecordingDialog(uint16_t centre, uint16_t verdict) : cBaseDialog(nullptr, centre), verdict(verdict) {}
    uint16_t Validate() override
    {
        ++validations;
        return verdict;
    }
    // Zero refuses the closing command; the cases use 1 to accept it.
    uint16_t verdict;
    int validations = 0;
};

class BaseDialog : public testing::Test {
protected:
    // The strings go in before the reserve is created, because the reserve preloads both of them.
    void SetUp() override
    {
        app.module.AddTemplate(ChoicesTemplate());
        app.module.AddString(kDetailGroup, kDetailErrorCaption, "Caption");
        app.module.AddString(kDetailGroup, kDetailEmergencyText, "Emergency");
        CreateMemoryReserve(&app);
    }
    // Runs before the fixture's members are destroyed, so the reserve is freed while the
    // application it was created with still exists.
    void TearDown() override { FreeMemoryReserve(); }

    cTestApp app;
};

TEST_F(BaseDialog, EndsWithTheCommandThatClosedItAndValidatesOnlyTheAcceptingOnes)
{
    // In {2, 0, 3, 1} command 2 asks Validate once and is refused, then the script's command 3
    // closes the dialog unasked: result 3, one validation. In {3, 0, 3, 0} the refusing verdict is
    // never consulted.
    struct Case {
        uint16_t command;
        uint16_t verdict;        // what Validate answers
        uint16_t result;         // the dialog's result word
        int validations;
    } cases[] = {
        {2, 1, 2, 1}, {5, 1, 5, 1}, {3, 1, 3, 0}, {6, 1, 6, 0},
        // Refused: the dialog stays open and keeps its result; Cancel then ends it.
        {2, 0, 3, 1}, {5, 0, 3, 1},
        {3, 0, 3, 0}, {6, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << ", Validate " << c.verdict);
        cRecordingDialog dialog(1, c.verdict);
        dialog.LoadTemplate(kTemplate);
        // No case expects 99, so a refused command that touched the result would show.
        dialog.SetResult(99);
        const uint16_t result = testkit::ExecuteScripted(dialog, [&](cDialog& d) {
            // The answer is 1 even for a refused command: it counts as handled although the dialog
            // stays open.
            EXPECT_EQ(d.DoCommand(c.command, nullptr, 0), 1);
            if (d.IsShown()) {
                EXPECT_EQ(d.GetResult(), 99) << "a refused command leaves the result alone";
                d.DoCommand(3, nullptr, 0);
            }
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.validations, c.validations);
    }
}

TEST_F(BaseDialog, RunExecutesAndAnswersTheResult)
{
    cBaseDialog dialog(nullptr, 0);
    dialog.LoadTemplate(kTemplate);
    // Queued before Run, which returns the result only after the dialog has ended.
    testkit::RunSoon([&] { dialog.DoCommand(2, nullptr, 0); });
    EXPECT_EQ(dialog.Run(), 2);
    EXPECT_EQ(dialog.GetResult(), 2);
}

TEST_F(BaseDialog, AMissingTemplateThrowsTheResourceException)
{
    // The fixture registers only template 500, so number 1 cannot be found.
    cBaseDialog dialog(nullptr, 1);
    EXPECT_THROW(dialog.LoadTemplate(1), cResourceException);
}

TEST(CentredFrame, CentresAcrossAndPutsTheTopAtAThirdOfTheFreeHeight)
{
    // The frame's own position is ignored. Across, screen and frame are halved separately: 640/2 -
    // 201/2 is 320 - 100 = 220, where halving the difference 439 would give 219. Down, the free
    // height is divided by three: (480 - 151)/3 gives 109. A negative free height truncates toward
    // zero, so (480 - 500)/3 gives -6.
    struct Case {
        cRect frame;
        int32_t screenWidth, screenHeight;
        cRect expected;
    } cases[] = {
        {cRect::FromSize(0, 0, 200, 150), 640, 480, cRect::FromSize(220, 110, 200, 150)},
        {cRect::FromSize(37, 5, 201, 151), 640, 480, cRect::FromSize(220, 109, 201, 151)},  // halves truncate
        {cRect::FromSize(10, 10, 700, 500), 640, 480, cRect::FromSize(-30, -6, 700, 500)},  // larger than the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredFrame(c.frame, c.screenWidth, c.screenHeight), c.expected);
}

TEST_F(BaseDialog, ExecuteHidesTheCursorAndCentresOnlyWhenAsked)
{
    SetSystemMetric(SM_CXSCREEN, 640);
    SetSystemMetric(SM_CYSCREEN, 480);
    for (uint16_t centre : {0, 1}) {
        SCOPED_TRACE(centre);
        cBaseDialog dialog(nullptr, centre);
        dialog.LoadTemplate(kTemplate);
        // Taken before the run, since centring moves the window.
        const cRect built = dialog.GetWindow()->GetFrame();
        const HCURSOR wait = LoadCursor(0, IDC_WAIT);
        SetCursor(wait);
        // Starts as the wait cursor, so the check for 0 also fails if the script never ran.
        HCURSOR duringRun = wait;
        cRect shown;
        testkit::ExecuteScripted(dialog, [&](cDialog& d) {
            duringRun = GetCursor();
            shown = d.GetWindow()->GetFrame();
            d.DoCommand(3, nullptr, 0);
        });
        EXPECT_EQ(duringRun, 0u);
        EXPECT_EQ(GetCursor(), wait);
        EXPECT_EQ(shown.Width(), built.Width());
        EXPECT_EQ(shown.Height(), built.Height());
        // Without centring only the size is checked; the position is left open.
        if (centre) {
            EXPECT_EQ(shown, CentredFrame(built, 640, 480));
        }
    }
    SetSystemMetric(SM_CXSCREEN, -1);
    SetSystemMetric(SM_CYSCREEN, -1);
}

TEST_F(BaseDialog, ReadsAndSetsItsControlsById)
{
    cBaseDialog dialog(nullptr, 1);
    dialog.LoadTemplate(kTemplate);

    EXPECT_EQ(dialog.GetSelectedRadio(110), 0) << "nothing selected yet";
    dialog.SelectRadioButton(112);
    EXPECT_EQ(dialog.GetSelectedRadio(110), 112);
    EXPECT_EQ(dialog.GetSelectedRadio(111), 112) << "a button answers for its group";
    dialog.SelectRadioButton(111);
    EXPECT_EQ(dialog.GetSelectedRadio(110), 111);
    // Selecting 111 must also have cleared 112.
    EXPECT_EQ(dialog.IsItemChecked(112), 0);

    dialog.CheckItem(113);
    EXPECT_EQ(dialog.IsItemChecked(113), 1);
    dialog.SetItemCheck(113, 0);
    EXPECT_EQ(dialog.IsItemChecked(113), 0);
    // Any nonzero value checks the box, and it reads back as 1.
    dialog.SetItemCheck(113, 7);
    EXPECT_EQ(dialog.IsItemChecked(113), 1);
    dialog.UncheckItem(113);
    EXPECT_EQ(dialog.IsItemChecked(113), 0);
    EXPECT_EQ(dialog.IsItemChecked(999), 0);

    cString text("left over");
    dialog.SetItemText(100, "Invoices");
    dialog.GetItemText(100, text);
    EXPECT_EQ(text, "Invoices");
    // A missing control empties the string; otherwise "Invoices" would remain and pass for its
    // text.
    dialog.GetItemText(999, text);
    EXPECT_EQ(text, "");

    dialog.SetItemInt(100, -1234);
    dialog.GetItemText(100, text);
    EXPECT_EQ(text, "-1234");
    EXPECT_EQ(dialog.GetItemInt(100), -1234);
}

TEST_F(BaseDialog, GetItemIntTellsWhetherTheTextIsANumber)
{
    // The value and the flag are independent: "12abc" yields the leading 12 but is no number,
    // while blanks around "-7" are accepted. 70000 is held to 32767 and flagged false, which sets
    // it apart from a genuine "32767".
    struct Case {
        const char* text;
        int16_t value;
        bool isNumber;
    } cases[] = {
        {"42", 42, true},         {" -7 ", -7, true},       {"32767", 32767, true},
        {"-32768", -32768, true}, {"12abc", 12, false},     {"abc", 0, false},
        {"", 0, false},           {"3.5", 3, false},        {"70000", 32767, false},
    };
    cBaseDialog dialog(nullptr, 1);
    dialog.LoadTemplate(kTemplate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.SetItemText(100, c.text);
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails.
        bool isNumber = !c.isNumber;
        EXPECT_EQ(dialog.GetItemInt(100, &isNumber), c.value);
        EXPECT_EQ(isNumber, c.isNumber);
    }
    bool isNumber = true;
    EXPECT_EQ(dialog.GetItemInt(999, &isNumber), 0);
    EXPECT_FALSE(isNumber) << "a missing control holds no number";
}

TEST_F(BaseDialog, AnswersForItsClassName)
{
    cBaseDialog dialog(nullptr, 1);
    EXPECT_STREQ(dialog.GetClassName(), "cBaseDialog");
    // IsA answers the object itself for its own class name and for a base's, and null for an
    // unrelated class.
    EXPECT_EQ(dialog.IsA("cBaseDialog"), &dialog);
    EXPECT_EQ(dialog.IsA("cDialog"), &dialog);
    EXPECT_EQ(dialog.IsA("cMessageBox"), nullptr);
}

}  // namespace
