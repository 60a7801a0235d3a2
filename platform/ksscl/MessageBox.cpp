// Message boxes over QMessageBox.
#include "platform/ksscl/MessageBox.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Constants.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>
#include <vector>

namespace {

QMessageBox::Icon IconOf(uint16_t style)
{
    switch (style & kBoxIconMask) {
    case kBoxIconStop: return QMessageBox::Critical;
    case kBoxIconQuestion: return QMessageBox::Question;
    case kBoxIconExclamation: return QMessageBox::Warning;
    case kBoxIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The buttons of the style in order, each with its answer.
std::vector<std::pair<QMessageBox::StandardButton, uint16_t>> ButtonsOf(uint16_t style)
{
    // Any button style not named here, including a plain OK box, gets the single OK button, so the
    // list is never empty.
    switch (style & kBoxButtonMask) {
    case kBoxOkCancel: return {{QMessageBox::Ok, kBoxAnswerOk}, {QMessageBox::Cancel, kBoxAnswerCancel}};
    case kBoxYesNoCancel:
        return {{QMessageBox::Yes, kBoxAnswerYes}, {QMessageBox::No, kBoxAnswerNo},
                {QMessageBox::Cancel, kBoxAnswerCancel}};
    case kBoxYesNo: return {{QMessageBox::Yes, kBoxAnswerYes}, {QMessageBox::No, kBoxAnswerNo}};
    default: return {{QMessageBox::Ok, kBoxAnswerOk}};
    }
}

}  // namespace

uint16_t PresentMessageBox(const char* text, const char* caption, uint16_t style)
{
    cApplication* application = GetApplication();
    cWindow* owner = application ? application->GetActiveWindow() : nullptr;
    QMessageBox box(IconOf(style), qt::ToQString(caption), qt::ToQString(text), QMessageBox::NoButton,
                    owner ? owner->GetWidget()->window() : nullptr);
    const auto buttons = ButtonsOf(style);
    for (const auto& [button, answer] : buttons)
        box.addButton(button);
    const size_t defaultIndex = (style & kBoxDefaultMask) >> 8;
    // The default number counts from 0 in the order of ButtonsOf, and a number past the end falls
    // to the last button: 2 in a Yes/No box picks No.
    box.setDefaultButton(buttons[std::min(defaultIndex, buttons.size() - 1)].first);
    // The last button doubles as the way out: Cancel where there is one, No in a Yes/No box, OK
    // when it stands alone.
    box.setEscapeButton(buttons.back().first);
    if (style & kBoxSystemModal)
        box.setWindowModality(Qt::ApplicationModal);
    int clicked = 0;
    {
        // The frame spans just the nested event loop that exec runs, and is gone before
        // RethrowPending is called.
        loops::Frame foreign(loops::Frame::Kind::Foreign);
        clicked = box.exec();
    }
    // This comes before the answer is looked up, so if it throws, the caller gets the exception
    // and no answer.
    loops::RethrowPending();
    for (const auto& [button, answer] : buttons)
        if (clicked == button)
            return answer;
    // Reached when exec reports none of the listed buttons; the box then answers as it does for
    // Esc.
    return buttons.back().second;
}
