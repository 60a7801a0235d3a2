// The record-entry number dialog: four digits at most, an empty box is 0,
// and Cancel keeps the number.
#include "layout/OnRecordEntryFieldDialog.h"

#include "layout/Constants.h"
#include "layout/DesignDialogTesting.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Tests the dialog twice over: directly, by putting texts into its box and reading the number, and
// through EditRecordEntryNumber with a scripted answer. The fixture's base class supplies the
// setting both tests run in.
class OnRecordEntryFieldDialog : public designtest::ShippedDialogTest {};

TEST_F(OnRecordEntryFieldDialog, ReadsTheNumberTypedWithFourDigitsAtMost)
{
    cOnRecordEntryFieldDialog dialog(nullptr);
    dialog.LoadTemplate(cOnRecordEntryFieldDialog::kTemplate);
    ASSERT_EQ(dialog.FindEditItem(cOnRecordEntryFieldDialog::kNumber)->GetLimit(), 4);
    dialog.SetNumber(125);
    cString shown;
    dialog.GetItemText(cOnRecordEntryFieldDialog::kNumber, shown);
    EXPECT_STREQ(shown.Text(), "125");
    // Reading ends at the first character that is no digit: "7x" keeps its 7, while "x7" ends
    // before any digit and gives 0. Of "12345" just the first four places count.
    const struct {
        const char* typed;
        uint16_t number;
    } cases[] = {{"", 0}, {"  42", 42}, {"7x", 7}, {"x7", 0}, {"12345", 1234}, {"9999", 9999}};
    for (const auto& c : cases) {
        dialog.SetItemText(cOnRecordEntryFieldDialog::kNumber, c.typed);
        EXPECT_EQ(dialog.GetNumber(), c.number) << '"' << c.typed << '"';
    }
}

TEST_F(OnRecordEntryFieldDialog, OkTakesTheNumberAndCancelKeepsIt)
{
    cWindow owner;
    owner.Create(0, cRect{0, 0, 400, 300});
    for (const uint16_t answer : {kDialogConfirmed, kDialogCancelled}) {
        uint16_t number = 30;
        // The script is set up before the call that runs the dialog, because that call returns
        // only after the dialog was answered.
        testkit::WhenUp<cOnRecordEntryFieldDialog>([answer](cOnRecordEntryFieldDialog& dialog) {
            if (answer == kDialogConfirmed)
                testkit::WriteScreenshot(*dialog.GetWindow(), "on-record-entry-dialog");
            // An emptied box reads as 0, which differs from the starting 30, so the two answers
            // can be told apart.
            dialog.SetItemText(cOnRecordEntryFieldDialog::kNumber, "");
            dialog.DoCommand(answer);
        });
        EXPECT_EQ(EditRecordEntryNumber(&owner, number), answer == kDialogConfirmed);
        EXPECT_EQ(number, answer == kDialogConfirmed ? 0 : 30);
    }
}

}  // namespace
