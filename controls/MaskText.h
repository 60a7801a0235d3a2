// cMeridianMaskText: the edit field for values with an input template (a
// mask of digit, letter, any-character and literal positions, such as
// "(999) 999-9999"). While a template is on, every key and character goes
// to the template (engine/InputTemplate.h), which keeps what the user
// entered and builds the display text; the field shows that text and puts
// the caret where the template says. Without a template it is a plain
// field edit control.
//
// States:
//   no template --SetInputTemplate(text)--> template on
//   template on --SetInputTemplate(empty), or SetText of a text that does
//                 not fit--> no template
// While the template is on the field's text is validated: undo keeps the
// whole text and a paste goes through SetText.
#pragma once

#include "controls/FieldEditBase.h"
#include "engine/InputTemplate.h"

#include <cstdint>


class cMeridianMaskText : public cFieldEditBase {
public:
    cMeridianMaskText(cView* owner, const cRect& frame, uint16_t id, uint32_t style);
    cMeridianMaskText(cView* owner, const cRect& frame, uint16_t id, uint32_t style, int32_t maxWidth,
                      int32_t maxHeight);
    cMeridianMaskText(cView* owner, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cMeridianMaskText, cEditField)


    // None or an empty text switches the template off.
    void SetInputTemplate(const char* text);
    bool HasTemplate() const { return !noTemplate_; }
    const cInputTemplate& GetTemplate() const { return template_; }

    // With a template: the text becomes the entered characters, shown in
    // the template's form; a text that fits neither as display nor as
    // entered characters switches the template off and shows as it is.
    void SetText(const char* text) override;
    using cView::SetText;
    void SetTextKeepUndo(const char* text, bool keepUndo) override;
    // With a template: the display text.
    void GetText(cString& text) const override;
    // The text to store: with a template the display text, or nothing when
    // nothing was entered; without one, the text with the entered characters
    // taken out of a text in the kept template's form.
    void GetFieldText(cString& text) const;
    void ShowDisplayText();
    void GetSelection(int32_t& start, int32_t& end) const { GetSel(start, end); }

    // With a template the selection's entered characters go, as Delete
    // takes them.
    void Cut() override;
    void Clear() override;
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleKeystroke(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    void MouseReleased(cPoint point, uint16_t flags) override;
    void AttachCaret() override;

private:
    void SwitchTemplateOff();
    // The template's command, then the display and the caret.
    void Command(uint16_t code);
    void ShowTemplateResult();
    void PlaceCaret();
    void DeleteSelection();

    cInputTemplate template_;
    bool noTemplate_ = true;
};
