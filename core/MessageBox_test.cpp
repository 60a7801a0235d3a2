/*
 * Tests the message boxes without a user: a script object supplies the button to be answered and
 * records what would have been shown. The fixture fills a resource module with texts, so boxes can
 * be built from resource numbers as well as from plain text. The tests cover the style passed on,
 * the source of the texts, changes made before showing, the stored result and the calls that do
 * nothing.
 */
#include "core/MessageBox.h"

#include "core/AppTesting.h"
#include "core/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The members exist before SetUp and outlive TearDown, so the memory reserve is made and freed
// while the application is alive.
class MessageBoxes : public testing::Test {
protected:
    void SetUp() override
    {
        app.module.AddString(kDetailGroup, kDetailErrorCaption, "Caption");
        app.module.AddString(kDetailGroup, kDetailEmergencyText, "Emergency");
        app.module.AddString(kPlainStringGroup, kProgramCaptionString, "Kestrel");
        app.module.AddString(2500, 164, "The table is too long to scroll.");
        app.module.AddString(1020, 20, "Remove %1 fields?");
        app.module.AddString(1020, 10, "Labels");
        CreateMemoryReserve(&app);
    }
    void TearDown() override { FreeMemoryReserve(); }

    cTestApp app;
    cMessageBoxScript script;
};

using BoxMaker = std::function<std::unique_ptr<cMessageBox>(const char*, const char*, uint16_t)>;

// Hides the box class behind one function type, so that a single table can list the different
// kinds.
template <class Box>
BoxMaker Maker()
{
    return [](const char* text, const char* caption, uint16_t style) {
        return std::make_unique<Box>(nullptr, text, caption, style);
    };
}

TEST_F(MessageBoxes, EachKindAddsItsIconToTheCallersStyleAndAnswersTheButton)
{
    struct Case {
        const char* kind;
        BoxMaker make;
        uint16_t style;
        uint16_t shownStyle;
        uint16_t answer;
    } cases[] = {
        {"ask", Maker<cAskBox>(), kBoxYesNoCancel, kBoxYesNoCancel | kBoxIconQuestion, kBoxAnswerCancel},
        {"info", Maker<cInfoBox>(), kBoxOk, kBoxIconInformation, kBoxAnswerOk},
        {"warning", Maker<cWarningBox>(), kBoxOkCancel | kBoxDefaultButton2,
         kBoxOkCancel | kBoxDefaultButton2 | kBoxIconExclamation, kBoxAnswerCancel},
        {"question", Maker<cQuestionBox>(), kBoxYesNo, kBoxYesNo | kBoxIconQuestion, kBoxAnswerNo},
        {"stop", Maker<cStopBox>(), kBoxOk | kBoxSystemModal, kBoxSystemModal | kBoxIconStop, kBoxAnswerOk},
        // The caller's own icon bits stay and combine with the box's.
        {"info with a stop icon", Maker<cInfoBox>(), kBoxIconStop, kBoxIconStop | kBoxIconInformation,
         kBoxAnswerOk},
    };
    // The expected style for the plain information box is the icon alone, because kBoxOk adds no
    // bits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The script keeps the boxes of earlier cases, so the count is compared with the one
        // before this run.
        const size_t before = script.Shown().size();
        // The answer has to be set before Run, which returns it at once.
        script.Answer(c.answer);
        std::unique_ptr<cMessageBox> box = c.make("Save the changes?", "Layout", c.style);
        EXPECT_EQ(box->Run(), c.answer);
        ASSERT_EQ(script.Shown().size(), before + 1);
        const cMessageBoxScript::Box& shown = script.Shown().back();
        EXPECT_EQ(shown.text, "Save the changes?");
        EXPECT_EQ(shown.caption, "Layout");
        EXPECT_EQ(shown.style, c.shownStyle);
        EXPECT_EQ(box->GetStyle(), c.style) << "the icon is added only for the showing";
    }
}

TEST_F(MessageBoxes, TextsComeFromTheResourceLibraryByGroupOrAsPlainStrings)
{
    struct Case {
        uint16_t textNumber;
        int16_t textGroup;
        uint16_t captionNumber;
        int16_t captionGroup;
        const char* text;
        const char* caption;
    } cases[] = {
        {164, 2500, kProgramCaptionString, kPlainStringGroup, "The table is too long to scroll.", "Kestrel"},
        {20, 1020, 10, 1020, "Remove %1 fields?", "Labels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cWarningBox box(nullptr, c.textNumber, c.textGroup, c.captionNumber, c.captionGroup, kBoxYesNo);
        EXPECT_EQ(box.GetText(), c.text);
        EXPECT_EQ(box.GetCaption(), c.caption);
    }
    // Group 2500 holds number 164 but not 999, so the constructor throws and no box comes into
    // being.
    EXPECT_THROW(cStopBox(nullptr, 999, 2500, kProgramCaptionString, kPlainStringGroup, kBoxOk),
                 cResourceException);
}

TEST_F(MessageBoxes, ACallerFillsThePlaceholderBeforeTheBoxIsShown)
{
    cWarningBox box(nullptr, 20, 1020, 10, 1020, kBoxYesNo);
    // GetText on a non-const box returns a reference, so this changes the stored text itself:
    // "Remove %1 fields?" becomes "Remove 3 fields?".
    box.GetText().SubstituteParam(1, "3");
    box.Run();
    // The same box is used again; the second showing must take the new texts and not those of the
    // first.
    box.SetCaption(cString("Other"));
    box.SetText(cString("Second"));
    box.Run();
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].text, "Remove 3 fields?");
    EXPECT_EQ(script.Shown()[1].text, "Second");
    EXPECT_EQ(script.Shown()[1].caption, "Other");
}

TEST_F(MessageBoxes, TheAskBoxKeepsTheButtonAsItsResult)
{
    for (uint16_t answer : {kBoxAnswerYes, kBoxAnswerNo, kBoxAnswerCancel}) {
        // A new box for each answer rules out a result left over from the previous round.
        cAskBox box(nullptr, "Replace the file?", "Kestrel", kBoxYesNoCancel);
        script.Answer(answer);
        EXPECT_EQ(box.Run(), answer);
        EXPECT_EQ(box.GetResult(), answer);
    }
}

TEST_F(MessageBoxes, BoxesHaveNoControlsOrTemplate)
{
    cInfoBox box(nullptr, "Done.", "Kestrel", kBoxOk);
    box.LoadTemplate(12345);  // nothing to load, nothing thrown
    // DoCommand ignores its arguments, so the numbers here only stand for varied input.
    for (uint16_t command : {2, 3, 4, 0x1005, 0x4242})
        EXPECT_EQ(box.DoCommand(command, nullptr, 0), 1);
    // The result is set in cAskBox::Run, not by commands, so it is still 0 here.
    EXPECT_EQ(box.GetResult(), 0) << "no command closes a box";
    EXPECT_TRUE(script.Shown().empty());
    // The lookup by class name must reach the base class and return the same object.
    EXPECT_EQ(box.IsA("cBaseDialog"), &box);
}

}  // namespace
