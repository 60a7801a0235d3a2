// The program's message boxes: dialog objects that show themselves through
// the framework's standard message box instead of a template. A box holds
// its text, its caption and the caller's style (buttons, default button,
// modality); each kind adds its icon to the style with a bitwise or when it
// is run, and answers the button pressed (kBoxAnswerOk, kBoxAnswerYes, ...).
//
//   box            icon
//   cAskBox        question (the answer is also the dialog's result)
//   cInfoBox       information
//   cWarningBox    exclamation
//   cQuestionBox   question
//   cStopBox       stop
//
// Texts come either as text or from the program's resource library by
// (group, number), where group -1 takes the number as a plain string id.
// A caller may fill the text's placeholders between construction and Run.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cMessageBox : public cBaseDialog {
public:
    cMessageBox(cWindow* parent, const char* text, const char* caption, uint16_t style);
    // Throws cResourceException when a text is not in the resource library.
    cMessageBox(cWindow* parent, uint16_t textNumber, int16_t textGroup, uint16_t captionNumber,
                int16_t captionGroup, uint16_t style);

    const cString& GetText() const { return text_; }
    cString& GetText() { return text_; }
    void SetText(const cString& text) { text_.Assign(text); }
    const cString& GetCaption() const { return caption_; }
    void SetCaption(const cString& caption) { caption_.Assign(caption); }
    uint16_t GetStyle() const { return style_; }

    // The box has no controls: every command counts as handled.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // It has no template either.
    void LoadTemplate(uint16_t) override {}

protected:
    // Shows the box with the icon added to the style; answers the button.
    uint16_t Show(uint16_t icon);

private:
    cString text_;
    cString caption_;
    uint16_t style_;
};

// A message box of one icon.
template <uint16_t Icon>
class cIconMessageBox : public cMessageBox {
public:
    using cMessageBox::cMessageBox;
    uint16_t Run() override { return Show(Icon); }
};

class cInfoBox : public cIconMessageBox<kBoxIconInformation> {
public:
    using cIconMessageBox::cIconMessageBox;
};

class cWarningBox : public cIconMessageBox<kBoxIconExclamation> {
public:
    using cIconMessageBox::cIconMessageBox;
};

class cQuestionBox : public cIconMessageBox<kBoxIconQuestion> {
public:
    using cIconMessageBox::cIconMessageBox;
};

class cStopBox : public cIconMessageBox<kBoxIconStop> {
public:
    using cIconMessageBox::cIconMessageBox;
};

// Keeps the button pressed as the dialog's result, and answers the result.
class cAskBox : public cMessageBox {
public:
    using cMessageBox::cMessageBox;
    uint16_t Run() override;
};
