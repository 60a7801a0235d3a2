// The framework's standard message box. The window layer installs the
// presenter that shows it; without one (a program without windows, a test)
// the text goes to the standard error stream and the default button is the
// answer. Tests script the answers with cMessageBoxScript.
#pragma once

#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/Replaceable.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Shows the box and answers the button it was closed with.
using cMessageBoxPresenter = std::function<uint16_t(const char* text, const char* caption, uint16_t style)>;

// Answers the presenter it replaces; an empty one removes the presenter.
cMessageBoxPresenter SetMessageBoxPresenter(cMessageBoxPresenter presenter);

// Style: buttons (kBoxOk, kBoxOkCancel, kBoxYesNoCancel, kBoxYesNo), an
// icon, the default button, kBoxSystemModal. Answers kBoxAnswerOk,
// kBoxAnswerCancel, kBoxAnswerYes or kBoxAnswerNo.
uint16_t ShowMessageBox(const char* text, const char* caption, uint16_t style);

// The button that Enter would press in a box of the style.
uint16_t DefaultMessageBoxAnswer(uint16_t style);

// Stands in for the user while it lives: records every box and answers the
// queued buttons in order, then the default button.
class cMessageBoxScript {
public:
    struct Box {
        std::string text;
        std::string caption;
        uint16_t style;
    };

    void Answer(uint16_t button) { answers_.push_back(button); }
    const std::vector<Box>& Shown() const { return shown_; }

private:
    uint16_t Present(const char* text, const char* caption, uint16_t style);

    std::deque<uint16_t> answers_;
    std::vector<Box> shown_;
    cReplacement<cMessageBoxPresenter> presenting_{
        SetMessageBoxPresenter,
        [this](const char* text, const char* caption, uint16_t style) { return Present(text, caption, style); }};
};
