/*
 * Passes a message box to the installed presenter or, without one, prints it and answers from the
 * style alone. A script's Present uses the same default once its queued answers run out.
 */
#include "platform/kssclutl/MessageBox.h"

#include <cstdio>
#include <utility>

namespace {

constinit cReplaceable<cMessageBoxPresenter> installedPresenter;

}  // namespace

cMessageBoxPresenter SetMessageBoxPresenter(cMessageBoxPresenter presenter)
{
    return installedPresenter.Replace(std::move(presenter));
}

uint16_t DefaultMessageBoxAnswer(uint16_t style)
{
    // The style carries the button set and the default button in separate bits, so each is masked
    // out by itself. Yes-No-Cancel with the second button as default answers No; with neither the
    // second nor the third, Yes.
    const uint16_t defaultButton = style & kBoxDefaultMask;
    switch (style & kBoxButtonMask) {
    case kBoxOkCancel:
        return defaultButton == kBoxDefaultButton2 ? kBoxAnswerCancel : kBoxAnswerOk;
    case kBoxYesNoCancel:
        if (defaultButton == kBoxDefaultButton2)
            return kBoxAnswerNo;
        return defaultButton == kBoxDefaultButton3 ? kBoxAnswerCancel : kBoxAnswerYes;
    case kBoxYesNo:
        return defaultButton == kBoxDefaultButton2 ? kBoxAnswerNo : kBoxAnswerYes;
    default:
        return kBoxAnswerOk;
    }
}

uint16_t ShowMessageBox(const char* text, const char* caption, uint16_t style)
{
    // Null texts become empty ones, because neither "%s" nor the std::string of a recorded box may
    // be given null.
    text = text ? text : "";
    caption = caption ? caption : "";
    // The local copy keeps the presenter alive during the call, even if it installs another one
    // meanwhile.
    if (const cMessageBoxPresenter presenter = installedPresenter.Get())
        return presenter(text, caption, style);
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return DefaultMessageBoxAnswer(style);
}

uint16_t cMessageBoxScript::Present(const char* text, const char* caption, uint16_t style)
{
    shown_.push_back({text, caption, style});
    if (answers_.empty())
        return DefaultMessageBoxAnswer(style);
    const uint16_t answer = answers_.front();
    answers_.pop_front();
    return answer;
}
