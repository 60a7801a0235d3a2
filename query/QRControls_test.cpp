// The request dialogues' own controls driven with synthetic keys and
// clicks: the request field's stepping keys and refused Paste and Clear,
// the answer list's type-ahead and hidden widths report, and a click in
// the script text going to its step.
#include "query/QueryTesting.h"
#include "query/RequestTesting.h"

#include "documents/Constants.h"
#include "platform/ksscl/Constants.h"
#include "platform/win/Constants.h"
#include "query/Constants.h"
#include "query/QRAnswerList.h"
#include "query/QRRequestField.h"
#include "query/QRScript.h"
#include "query/QRScriptDlgDir.h"

#include <tuple>

namespace querytest {
namespace {

using namespace query;

// Opens the dialogues over a sample and checks their controls by what they show, return and draw.
// Each fixture test hands WhenUp a callback first and then calls Choose, which brings the dialogue
// up; the callback does the checking and closes the dialogue with its own Cancel command. The
// static helpers find a control by its id and cast it to the class under test, so a template that
// makes another class is reported. The paragraph test stands apart and needs no dialogue.
class QRControls : public QueryTest {
protected:
    static cMeridianQRMultiEditText& RequestField(cQRDlgDir& dialog)
    {
        auto* field = dynamic_cast<cMeridianQRMultiEditText*>(dialog.FindEditItem(qrdlg::kRequest));
        EXPECT_NE(field, nullptr) << "the template makes the request field";
        return *field;
    }
    static cOwnerDrawQRListBox& Answers(cQRDlgDir& dialog)
    {
        auto* list = dynamic_cast<cOwnerDrawQRListBox*>(dialog.FindListItem(qrdlg::kAnswers));
        EXPECT_NE(list, nullptr) << "the template makes the answer list";
        return *list;
    }
    static std::string Text(const cEditField& field)
    {
        cString text;
        field.GetText(text);
        return text.Bytes();
    }
};

// Each pair is a position and the paragraph expected for it. The steps lie at 0 to 10, 15 to 21
// and 26 to 35, with four characters of line ends between them, so 11, the first position after
// the first step, still belongs to it. Positions outside the text go to the nearest end: -3 gives
// 0 and 500 gives 2.
TEST(QRRequestFieldParagraphs, APositionFallsInTheStepWhoseParagraphHoldsIt)
{
    const std::string text = "First step.\r\n\r\nSecond.\r\n\r\nThird one.";
    for (const auto& [position, paragraph] : {std::pair{0, 0}, {5, 0}, {11, 0}, {15, 1}, {20, 1}, {26, 2},
                                              {int32_t(text.size()), 2}, {-3, 0}, {500, 2}}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(cMeridianQRMultiEditText::ParagraphAt(text, position), paragraph);
    }
    EXPECT_EQ(cMeridianQRMultiEditText::ParagraphAt("one line", 4), 0);
}

TEST_F(QRControls, TheRequestFieldStepsWithTheArrowsAndRefusesPasteAndClear)
{
    OpenSample();
    WhenUp<cQRDlgDir>([&](cQRDlgDir& dialog) {
        cMeridianQRMultiEditText& field = RequestField(dialog);
        field.SetText("show the records");
        field.SetSel(4, 4);
        // Nothing to step through in the plain dialogue: the keys are
        // taken and change neither the text, the caret nor the dialogue.
        for (const uint16_t key : {VK_UP, VK_DOWN, VK_RETURN, VK_LEFT, VK_RIGHT, VK_INSERT}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(field.HandleKey(key, 0), 1);
            testkit::PressVirtualKey(key, 0, &field);
            int32_t start = 0, end = 0;
            field.GetSel(start, end);
            EXPECT_EQ(start, 4);
            EXPECT_EQ(Text(field), "show the records");
            EXPECT_FALSE(dialog.IsChoosing());
            // An empty item shows that Return did not send the text as an answer, since Answer
            // records the text before it steps.
            EXPECT_EQ(dialog.GetCurrentItem()->Count(), 0u);
        }
        // Typed characters go into the field and no further.
        EXPECT_EQ(field.HandleChar('X', 1, 0), 1);
        EXPECT_EQ(Text(field), "showX the records");
        // With everything selected, a Clear that was carried out would leave the field empty.
        field.SetSel(0, -1);
        for (const uint16_t command : {kCmdEditPaste, kCmdEditClear}) {
            EXPECT_EQ(field.DoCommand(command), 1);
            EXPECT_EQ(Text(field), "showX the records") << command;
        }
        dialog.DoCommand(qrdlg::kCancel);
    });
    QueryTest::Choose(kCmdAskAssistant);
    testkit::Pump();
}

TEST_F(QRControls, ALetterPicksItsChoiceAndTheHiddenKeysReportTheWidths)
{
    OpenSample();
    WhenUp<cQRDlgDir>([&](cQRDlgDir& dialog) {
        TypeRequest(dialog, "show the records in Seattle xyzzy sorted by name");
        ASSERT_TRUE(dialog.IsChoosing()) << ShownRequest(dialog);
        cOwnerDrawQRListBox& list = Answers(dialog);
        const std::vector<std::string>& values = dialog.GetAnswer().values;
        ASSERT_EQ(list.GetCount(), int32_t(values.size()));
        EXPECT_GT(list.GetVisibleRows(), 0);
        // Each letter picks the next choice it starts, wrapping round.
        for (size_t i = 0; i < values.size(); ++i) {
            const char letter = values[i].empty() ? 0 : values[i][0];
            if (!letter)
                continue;
            SCOPED_TRACE(values[i]);
            // HandleListChar searches from the row after the selection. With none selected the
            // search starts at row 0, as (-1 + 1 + 3) % 3 is 0 for three rows.
            list.SetCurSel(-1);
            EXPECT_EQ(list.HandleChar(uint8_t(letter), 1, 0), 1);
            const int32_t picked = list.GetCurSel();
            ASSERT_GE(picked, 0);
            EXPECT_EQ(values[size_t(picked)][0], letter);
            EXPECT_LE(size_t(picked), i) << "the first choice of the letter is picked";
        }
        // This character lies within the accepted range, so the false comes from the search and
        // not from the range check.
        EXPECT_EQ(dialog.HandleListChar('#'), false) << "no choice starts with it";
        testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "request-controls");
        EXPECT_FALSE(shot.IsEmpty());
        // Ctrl+A, Ctrl+J, Ctrl+A shows the report; another key between
        // starts the sequence again.
        using Keys = std::vector<uint16_t>;
        // A second A in a row counts as a new start, so A, A, J, A still reports once.
        for (const auto& [keys, shown] : {std::tuple{Keys{'A', 'J', 'A'}, size_t(1)},
                                          std::tuple{Keys{'A', 'X', 'J', 'A'}, size_t(0)},
                                          std::tuple{Keys{'J', 'A'}, size_t(0)},
                                          std::tuple{Keys{'A', 'A', 'J', 'A'}, size_t(1)}}) {
            // A key outside the sequence clears what the last case left behind. The second case
            // ends in A, which together with the J and A of the third would complete the sequence
            // and show a report where none is expected.
            list.HandleKey(VK_DOWN, 0);
            for (const uint16_t key : keys)
                list.HandleKey(key, kKeyControl);
            const std::vector<std::string> boxes = TakeBoxes();
            EXPECT_EQ(boxes.size(), shown) << keys.size();
            if (shown && !boxes.empty()) {
                EXPECT_NE(boxes[0].find("Width of widest string is"), std::string::npos) << boxes[0];
            }
        }
        dialog.DoCommand(qrdlg::kCancel);
    });
    QueryTest::Choose(kCmdAskAssistant);
    testkit::Pump();
}

// The rows: one line of the list's font each, a key letter in its column
// at the left, the value, the description right-aligned; the row's text is
// the value as shown.
TEST_F(QRControls, TheAnswerRowsShowKeyLettersValuesAndRightAlignedDescriptions)
{
    OpenSample();
    WhenUp<cQRDlgDir>([&](cQRDlgDir& dialog) {
        TypeRequest(dialog, "show the records in Seattle xyzzy sorted by name");
        ASSERT_TRUE(dialog.IsChoosing()) << ShownRequest(dialog);
        cOwnerDrawQRListBox& list = Answers(dialog);
        EXPECT_EQ(list.GetItemHeight(), list.LineHeight());
        // A last row that lacks up to two units of height still counts: with a line height of 20,
        // a client height of 98 gives (98 + 2) / 20 = 5 rows, where 98 / 20 would give 4.
        EXPECT_EQ(list.GetVisibleRows(), (list.GetClientArea().Height() + 2) / list.LineHeight());
        EXPECT_EQ(list.GetVisibleRows(), dialog.ShownRows()) << "the engine pages its choices by them";
        const cQRAnswer& answer = dialog.GetAnswer();
        ASSERT_EQ(list.GetCount(), int32_t(answer.values.size()));
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            // The rows and the answer's parallel arrays share one index, which Answer relies on
            // when it turns the selected row into a recorded text.
            EXPECT_EQ(list.ItemText(i).Bytes(), answer.values[size_t(i)]);
            EXPECT_EQ(list.EntryAt(i)->Description(), answer.descriptions[size_t(i)]);
        }
        // Rows of a keyed answer, as the dialogue adds them.
        list.ClearEntries();
        // The rows cover keyed values with and without a separator after the letter, and unkeyed
        // ones, each kind with and without a description. The key letter leaves the shown text: A
        // - Boston is shown as Boston, Bseattle as seattle.
        const struct {
            const char* value;
            const char* description;
            bool keyed;
            const char* shown;
        } rows[] = {{"A - Boston", "3 records", true, "Boston"},
                    {"Bseattle", "", true, "seattle"},
                    {"Chicago", "2 records", false, "Chicago"},
                    {"Denver", "", false, "Denver"}};
        for (const auto& row : rows)
            list.AddEntry(row.value, row.description, row.keyed);
        list.SetCurSel(-1);
        testkit::Pump();
        const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "request-answer-rows");
        const cRect area = shot.AreaOf(list);
        const int32_t key = list.GetKeyColumnWidth();
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            const auto& row = rows[size_t(i)];
            SCOPED_TRACE(row.value);
            EXPECT_EQ(list.ItemText(i).Bytes(), row.shown);
            EXPECT_EQ(list.EntryAt(i)->Key(), row.keyed ? row.value[0] : 0);
            const cRect at = list.ItemRect(i);
            // ItemRect counts from the list's own corner, so the list's place in the picture is
            // added: a row at 40 in a list at 100 is looked for at 140.
            const int32_t top = area.top + at.top, bottom = area.top + at.bottom;
            const int32_t left = area.left + at.left, right = area.left + at.right;
            // Every row's first text starts two units in; a keyed value
            // starts two units after the key column, with a gap before it.
            EXPECT_FALSE(shot.HasInk({left, top, left + 1, bottom}));
            EXPECT_TRUE(shot.HasInk({left + 1, top, left + 6, bottom}));
            if (row.keyed) {
                // With a key column of 16 units the strip from 15 to 17 must be blank, and the
                // value's ink must appear between 17 and 26.
                EXPECT_FALSE(shot.HasInk({left + key - 1, top, left + key + 1, bottom}));
                EXPECT_TRUE(shot.HasInk({left + key + 1, top, left + key + 10, bottom}));
            }
            // The description ends two units from the right edge.
            EXPECT_EQ(shot.HasInk({right - 14, top, right - 2, bottom}), *row.description != 0);
            EXPECT_FALSE(shot.HasInk({right - 2, top, right, bottom}));
        }
        dialog.DoCommand(qrdlg::kCancel);
    });
    QueryTest::Choose(kCmdAskAssistant);
    testkit::Pump();
}

TEST_F(QRControls, AClickInTheScriptTextGoesToTheStepOfItsParagraph)
{
    OpenSample();
    WhenUp<cQRScriptDlgDir>([&](cQRScriptDlgDir& dialog) {
        for (const char* request : {"show the records in Boston", "show the records in Seattle",
                                    "show the records in Denver"}) {
            TypeRequest(dialog, request);
            dialog.NextStep();
        }
        auto* script = dynamic_cast<cMeridianQRMultiEditText*>(dialog.FindEditItem(qrdlg::kPrompt));
        ASSERT_NE(script, nullptr);
        // The order goes back, forward and back again, so each click has to change the step, and
        // the last leaves step 1 for the check after the loop.
        for (const size_t step : {size_t(0), size_t(2), size_t(1)}) {
            SCOPED_TRACE(step);
            const std::string text = dialog.ScriptText();
            size_t at = 0;
            // Each pass skips one gap between paragraphs, whose four characters end where the next
            // step begins. If the first paragraph is 11 characters long, the gap starts at 11 and
            // step 1 at 15.
            for (size_t i = 0; i < step; ++i)
                at = text.find("\r\n\r\n", at) + 4;
            script->SetSel(int32_t(at + 2), int32_t(at + 2));
            script->MouseReleased({}, 0);
            EXPECT_EQ(dialog.GetStepIndex(), step);
        }
        // A click in the request field itself stays on the step.
        RequestField(dialog).MouseReleased({}, 0);
        EXPECT_EQ(dialog.GetStepIndex(), 1u);
        dialog.DoCommand(qrdlg::kCancel);
    });
    boxes->Answer(kBoxAnswerNo);
    QueryTest::Choose(kCmdScripts);
    testkit::Pump();
    TakeBoxes();
}

}  // namespace
}  // namespace querytest
