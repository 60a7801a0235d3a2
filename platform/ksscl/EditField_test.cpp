// Edit fields: the text in Windows-1252 with CR LF line breaks, limits,
// password fields, refused characters and the clipboard operations.
#include "platform/ksscl/EditField.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Members are destroyed in reverse order, so the fake clipboard goes first, then the window, and
// only then the application and module that were made before it.
class EditTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<cWindow>();
        window->GetWidget()->resize(300, 200);
        testkit::MakeActive(*window);
    }
    // Tests get a reference and nothing here deletes the field; it is made with the fixture's
    // window as its enclosure, so call this only after SetUp has made that window.
    cEditField& Make(uint32_t style, int32_t limit = cEditField::kDefaultLimit)
    {
        auto* edit = new cEditField(window.get(), cRect{10, 10, 200, 80}, 120, style | WS_BORDER, limit);
        edit->Activate();
        return *edit;
    }
    static cString TextOf(const cEditField& edit)
    {
        cString text;
        edit.GetText(text);
        return text;
    }
    cMemoryModule module;
    cApplication app{&module, &module};
    std::unique_ptr<cWindow> window;
    testkit::FakeClipboard clipboard;
};

TEST_F(EditTest, AMultiLineFieldCountsLineBreaksAsTwoCharacters)
{
    cEditField& edit = Make(ES_MULTILINE);
    edit.SetText("ab\r\ncd");
    EXPECT_EQ(TextOf(edit), "ab\r\ncd");
    EXPECT_EQ(edit.GetTextLength(), 6);
    EXPECT_FALSE(edit.GetModify());
    // In "ab\r\ncd" CR and LF take positions 2 and 3, so c is 4 and d is 5. Selecting 4 up to 5
    // covers just c, and the caret ends after the X, at 5. SetText left the modified flag clear;
    // ReplaceSelection sets it.
    edit.SetSel(4, 5);
    edit.ReplaceSelection("X");
    EXPECT_EQ(TextOf(edit), "ab\r\nXd");
    EXPECT_TRUE(edit.GetModify());
    int32_t start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(edit.LineCount(), 2);
    EXPECT_EQ(edit.LineFromChar(5), 1);
    EXPECT_EQ(edit.LineIndex(1), 4);
    EXPECT_EQ(edit.LineIndex(5), -1);
    // Backspace takes the whole line break.
    edit.SetSel(4, 4);
    testkit::PressKey(Qt::Key_Backspace, 0, &edit);
    EXPECT_EQ(TextOf(edit), "abXd");
}

TEST_F(EditTest, ASingleLineFieldKeepsOneLineWithinItsLimit)
{
    cEditField& edit = Make(ES_AUTOHSCROLL, 5);
    edit.SetSel(0, 0);
    // Seven keys against a limit of five: f and g are refused while the first five characters
    // stay.
    QTest::keyClicks(edit.GetWidget(), "abcdefg");
    EXPECT_EQ(TextOf(edit), "abcde");
    edit.SetText("");
    // The text is emptied first so that the whole limit is free. The LF turns into one blank,
    // giving the seven characters "1 23456", of which the first five fit.
    clipboard.Replace({{"text/plain", {'1', '\n', '2', '3', '4', '5', '6'}}});
    edit.Paste();
    EXPECT_EQ(TextOf(edit), "1 234") << "a pasted line break becomes a blank; the rest is cut";
    edit.SetSel(0, 1);
    edit.Cut();
    EXPECT_EQ(TextOf(edit), " 234");
    EXPECT_EQ(cClipboard().GetText(), "1");
}

TEST_F(EditTest, CharactersTheCodePageLacksAreRefused)
{
    cEditField& edit = Make(ES_AUTOHSCROLL);
    // Each character goes in as a key event carrying only its text, so no keyboard layout is
    // involved. Windows-1252 has the euro sign at 0x80 and é at 0xE9, but no Cyrillic letter
    // U+0416.
    for (QChar c : QString::fromUtf8("a\u20ac\u0416b\u00e9")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit.GetWidget(), &press);
    }
    // The literal is split because a hex escape takes every hex digit that follows: "\x80b" would
    // read the b as part of the number.
    EXPECT_EQ(TextOf(edit), "a\x80" "b\xe9");
}

TEST_F(EditTest, APasswordFieldShowsBulletsAndNeverCopiesItsText)
{
    cEditField& edit = Make(ES_PASSWORD);
    // Typing and erasing must change the kept text, not just the bullets: "s3cr" less its last
    // character, plus "et", makes "s3cet", shown as five bullets.
    QTest::keyClicks(edit.GetWidget(), "s3cr");
    testkit::PressKey(Qt::Key_Backspace, 0, &edit);
    QTest::keyClicks(edit.GetWidget(), "et");
    EXPECT_EQ(TextOf(edit), "s3cet");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(edit.GetWidget())->toPlainText(), QString(5, QChar(0x2022)));
    edit.SetSel(0, -1);
    edit.Copy();
    EXPECT_FALSE(cClipboard().HasText());
    edit.SetPasswordChar(0);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(edit.GetWidget())->toPlainText(), "s3cet");
}

TEST_F(EditTest, AFieldShownWhileDisabledLooksEnabledOnceEnabled)
{
    cWindow other;
    other.GetWidget()->resize(300, 200);
    auto* wasDisabled = new cEditField(&other, cRect{10, 10, 200, 20}, 121, WS_BORDER);
    auto* enabled = new cEditField(&other, cRect{10, 40, 200, 20}, 122, WS_BORDER);
    // The order matters: the field is disabled before its window is shown and enabled afterwards.
    // Its neighbour is never disabled and supplies the colours to compare with.
    wasDisabled->Disable();
    testkit::MakeActive(other);
    wasDisabled->Enable();
    const QPalette& looks = wasDisabled->GetWidget()->palette();
    const QPalette& should = enabled->GetWidget()->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
        EXPECT_EQ(looks.color(QPalette::Active, role), should.color(QPalette::Active, role)) << role;
}

TEST_F(EditTest, AListKeepsSortedItemsAndFindsThemIgnoringCase)
{
    auto* list = new cListBox(window.get(), cRect{10, 100, 200, 190}, 150, LBS_SORT);
    for (const char* name : {"pears", "Apples", "figs", "apricots"})
        list->AddString(name);
    std::vector<std::string> order;
    for (int32_t i = 0; i < list->GetCount(); ++i)
        order.push_back(list->ItemText(i).Text());
    EXPECT_EQ(order, (std::vector<std::string>{"Apples", "apricots", "figs", "pears"}));
    // The search starts after the given index, so -1 begins at item 0. From 0 it finds "apricots"
    // at 1; from 1 it passes 2 and 3 and comes round to "Apples" at 0.
    EXPECT_EQ(list->FindString(-1, "AP"), 0);
    EXPECT_EQ(list->FindString(0, "ap"), 1);
    EXPECT_EQ(list->FindString(1, "ap"), 0) << "the search wraps round";
    EXPECT_EQ(list->FindStringExact(-1, "FIGS"), 2);
    EXPECT_EQ(list->FindString(-1, "kiwi"), cListBox::kNone);
    // The data belongs to the item at index 2, "figs", and is read back through the current
    // selection.
    list->SetItemData(2, 77);
    list->SetCurSel(2);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(list->GetItemData(list->GetCurSel()), 77u);
    list->SetCurSel(-1);
    EXPECT_EQ(list->GetCurSel(), cListBox::kNone);
}

}  // namespace
