/*
 * Checks the answers given without a presenter and the way a script takes over from an installed
 * one. The presenter is shared by the whole program, so a test that installs one must remove it
 * again.
 */
#include "platform/kssclutl/MessageBox.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, WithoutAPresenterTheDefaultButtonAnswers)
{
    // Icon and modal bits are mixed into some rows to show that they do not sway the answer.
    struct Case {
        uint16_t style;
        uint16_t answer;
    } cases[] = {
        {kBoxOk | kBoxIconStop, kBoxAnswerOk},
        {kBoxOkCancel, kBoxAnswerOk},
        {kBoxOkCancel | kBoxDefaultButton2, kBoxAnswerCancel},
        {kBoxYesNo | kBoxIconQuestion, kBoxAnswerYes},
        {kBoxYesNo | kBoxDefaultButton2, kBoxAnswerNo},
        {kBoxYesNoCancel, kBoxAnswerYes},
        {kBoxYesNoCancel | kBoxDefaultButton2, kBoxAnswerNo},
        {kBoxYesNoCancel | kBoxDefaultButton3 | kBoxSystemModal, kBoxAnswerCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Capturing anew in each pass leaves exactly one printed line to compare.
        testing::internal::CaptureStderr();
        EXPECT_EQ(ShowMessageBox("Save changes?", "Kestrel", c.style), c.answer);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kestrel: Save changes?\n");
    }
}

TEST(MessageBox, AScriptAnswersInOrderRecordsTheBoxesAndStepsAside)
{
    int shownByPresenter = 0;
    // Cancel is an answer the default of an OK box cannot give, so the last check proves that the
    // presenter was asked.
    SetMessageBoxPresenter([&](const char*, const char*, uint16_t) {
        ++shownByPresenter;
        return uint16_t(kBoxAnswerCancel);
    });
    {
        // The script installs itself when built and puts the earlier presenter back at the closing
        // brace.
        cMessageBoxScript script;
        script.Answer(kBoxAnswerNo);
        EXPECT_EQ(ShowMessageBox("Delete 3 records?", "Mass delete", kBoxYesNo | kBoxIconQuestion), kBoxAnswerNo);
        EXPECT_EQ(ShowMessageBox("Done", nullptr, kBoxOk), kBoxAnswerOk);  // script used up: the default
        ASSERT_EQ(script.Shown().size(), 2u);
        EXPECT_EQ(script.Shown()[0].text, "Delete 3 records?");
        EXPECT_EQ(script.Shown()[0].caption, "Mass delete");
        EXPECT_EQ(script.Shown()[0].style, kBoxYesNo | kBoxIconQuestion);
        // The second box was shown with a null caption, which must be recorded as empty text.
        EXPECT_EQ(script.Shown()[1].caption, "");
    }
    EXPECT_EQ(shownByPresenter, 0);
    EXPECT_EQ(ShowMessageBox("x", "y", kBoxOk), kBoxAnswerCancel);  // the presenter is back
    EXPECT_EQ(shownByPresenter, 1);
    // The lambda refers to a local counter, so it must not stay installed after the test returns.
    SetMessageBoxPresenter(nullptr);
}

}  // namespace
