// The message box on screen: its buttons, icon and default follow the
// style, and the button pressed is the answer.
#include "platform/ksscl/MessageBox.h"

#include "platform/ksscl/Application.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

TEST(MessageBoxOnScreen, ShowsTheStyleAndAnswersTheButtonPressed)
{
    cMemoryModule module;
    // ShowMessageBox reaches the on-screen presenter only while an application object lives, so
    // app must exist although the test does not use it again.
    cApplication app(&module, &module);
    QString text;
    bool secondIsDefault = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    testkit::Screenshot shown;
    // Queued before the box opens, because ShowMessageBox blocks until a button is pressed; the
    // lambda runs inside the box's own event loop. It may fill the locals by reference, since they
    // outlive that call.
    testkit::RunSoon([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        icon = box->icon();
        secondIsDefault = static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::No);
        box->adjustSize();
        shown = testkit::WriteModalScreenshot("message-box-question");
        // The click must come last: it ends the box, which lives on the presenter's stack, so
        // everything read from it is copied out beforehand.
        box->button(QMessageBox::No)->click();
    });
    const uint16_t answer =
        ShowMessageBox("Save the changes to \"Sales\"?", "Kestrel", kBoxYesNo | kBoxIconQuestion | kBoxDefaultButton2);
    EXPECT_EQ(answer, kBoxAnswerNo);
    EXPECT_EQ(text, "Save the changes to \"Sales\"?");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_TRUE(secondIsDefault);
    EXPECT_FALSE(shown.IsBlank());
}

}  // namespace
