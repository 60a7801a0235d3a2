// The framework's common font and colour dialogs: what they start from,
// their hooks and Help button, and what they answer.
#include "platform/ksscl/CommonDialog.h"

#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

// Each test queues its user's part with RunSoon before it calls ChooseFont or ChooseColor, because
// those calls block until the dialog closes. The queued lambda runs inside the dialog's own event
// loop, finds the visible dialog through this helper, notes or changes its state and then accepts
// or rejects it. Once the call returns, the test checks the record, the noted state and, where one
// is set, what the hook heard.
template <class Dialog>
Dialog* Shown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Notes what the hook heard and names the dialog as it shows.
struct Hook {
    std::vector<std::string> heard;
    // The function captures this object, so the Hook must outlive the record's use of it. Entries
    // are noted as "message:wParam".
    cCommonDialogHook Make()
    {
        return [this](cCommonDialogWindow& window, uint16_t message, uint16_t wParam, uint32_t) -> uint16_t {
            heard.push_back(std::to_string(message) + ":" + std::to_string(wParam));
            if (message == WM_SHOWWINDOW)
                window.SetTitle("Chosen by hook");
            return 1;
        };
    }
};

// Covers a full round trip: the starting font and colour, the hook, both ways of asking for help,
// and the values written back.
TEST(CommonDialogs, TheFontDialogStartsFromTheLogicalFontAndAnswersTheChoice)
{
    cLogFont font;
    font.height = -16;
    font.weight = 700;
    font.SetFaceName("Liberation Serif");
    Hook hook;
    cChooseFontRecord record;
    record.logFont = &font;
    record.flags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_SHOWHELP;
    record.colors = RGB(0, 0, 128);
    record.hook = hook.Make();
    QFont started;
    QString title;
    testkit::RunSoon([&] {
        auto* dialog = Shown<QFontDialog>();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        started = dialog->currentFont();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons->button(QDialogButtonBox::Help), nullptr);
        buttons->button(QDialogButtonBox::Help)->click();
        // F1 where the caret is asks too; a held key asks only once.
        QWidget* typing = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        // The first pass is a fresh press and the second an auto-repeat, so only the first may
        // reach the hook.
        for (const bool repeat : {false, true}) {
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), repeat);
            QApplication::sendEvent(typing, &f1);
        }
        QFont chosen("Liberation Mono");
        chosen.setPointSize(12);
        chosen.setItalic(true);
        dialog->setCurrentFont(chosen);
        QComboBox* colors = nullptr;
        // The colour list is told by its place in a group box and its sixteen or more entries.
        for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
            if (auto* combo = box->findChild<QComboBox*>(); combo && combo->count() >= 16)
                colors = combo;
        ASSERT_NE(colors, nullptr);
        EXPECT_EQ(colors->currentData().toUInt(), RGB(0, 0, 128));
        colors->setCurrentIndex(9);  // red
        dialog->accept();
    });
    ASSERT_TRUE(ChooseFont(record));
    EXPECT_EQ(title, "Chosen by hook");
    // 24 is WM_SHOWWINDOW with wParam 1; 273 is WM_COMMAND with the help command 1038. One help
    // entry comes from the button and one from F1, and the repeated F1 adds none.
    EXPECT_EQ(hook.heard, (std::vector<std::string>{"24:1", "273:1038", "273:1038"}));
    EXPECT_EQ(started.family(), "Liberation Serif");
    EXPECT_TRUE(started.bold());
    // 16 pixels * 72 / 96 = 12 points; on the way back 12 points become a height of -16 again, and
    // 120 tenths.
    EXPECT_DOUBLE_EQ(started.pointSizeF(), 12.0);
    EXPECT_STREQ(font.faceName, "Liberation Mono");
    EXPECT_EQ(font.height, -16);
    EXPECT_EQ(font.italic, 1);
    // The chosen font was built with the default weight, so the 700 of the starting font must not
    // survive.
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(record.pointSize, 120);
    EXPECT_EQ(record.colors, RGB(255, 0, 0));
}

TEST(CommonDialogs, WithoutEffectsTheFontDialogHidesThemAndACancelChangesNothing)
{
    cLogFont font;
    font.height = -13;
    font.SetFaceName("Liberation Sans");
    const cLogFont before = font;
    cChooseFontRecord record;
    record.logFont = &font;
    record.flags = CF_INITTOLOGFONTSTRUCT;
    record.colors = 7;
    // Both start as true so that the test fails if the queued lambda never runs.
    bool effectsShown = true, help = true;
    testkit::RunSoon([&] {
        auto* dialog = Shown<QFontDialog>();
        ASSERT_NE(dialog, nullptr);
        // Cleared first, then set again by any visible group box that holds a check box.
        effectsShown = false;
        for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
            effectsShown = effectsShown || (box->findChild<QCheckBox*>() && box->isVisible());
        help = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help) != nullptr;
        dialog->reject();
    });
    EXPECT_FALSE(ChooseFont(record));
    EXPECT_FALSE(effectsShown);
    EXPECT_FALSE(help);
    EXPECT_EQ(font.height, before.height);
    EXPECT_STREQ(font.faceName, before.faceName);
    EXPECT_EQ(record.colors, 7u);
}

TEST(CommonDialogs, TheColourDialogStartsFromTheColourAndKeepsTheCustomColours)
{
    uint32_t custom[cChooseColorRecord::kCustomColors];
    // The slots start as palette entry 0, which is white. Slot 0 is expected back as RGB(255, 255,
    // 255), showing that palette entries return as plain colours.
    for (uint32_t& c : custom)
        c = PALETTEINDEX(0);
    custom[3] = RGB(1, 2, 3);
    Hook hook;
    cChooseColorRecord record;
    record.rgbResult = RGB(0, 128, 0);
    record.customColors = custom;
    record.flags = CC_RGBINIT | CC_ENABLEHOOK;
    record.hook = hook.Make();
    QColor started;
    testkit::RunSoon([&] {
        auto* dialog = Shown<QColorDialog>();
        ASSERT_NE(dialog, nullptr);
        started = dialog->currentColor();
        EXPECT_EQ(QColorDialog::customColor(3), QColor(1, 2, 3));
        // Stands in for the user storing a custom colour; slot 5 must reach the caller's array
        // after acceptance.
        QColorDialog::setCustomColor(5, QColor(9, 8, 7));
        dialog->setCurrentColor(QColor(0, 0, 255));
        dialog->accept();
    });
    ASSERT_TRUE(ChooseColor(record));
    EXPECT_EQ(started, QColor(0, 128, 0));
    EXPECT_EQ(record.rgbResult, RGB(0, 0, 255));
    EXPECT_EQ(custom[3], RGB(1, 2, 3));
    EXPECT_EQ(custom[5], RGB(9, 8, 7));
    EXPECT_EQ(custom[0], RGB(255, 255, 255));
    // No help flag was set, so the show message is all the hook hears.
    EXPECT_EQ(hook.heard, (std::vector<std::string>{"24:1"}));

    // The same record runs again and is cancelled, so it must keep the blue accepted the first
    // time.
    testkit::RunSoon([] { Shown<QColorDialog>()->reject(); });
    EXPECT_FALSE(ChooseColor(record));
    EXPECT_EQ(record.rgbResult, RGB(0, 0, 255));
}

}  // namespace
