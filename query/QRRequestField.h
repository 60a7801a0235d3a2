// cMeridianQRMultiEditText: the request dialogues' multi-line field. The
// request is typed in it as in any field, but the arrows, Enter and Insert
// step through the dialogue instead of moving the caret, Paste and Clear
// are refused (a request is typed so the engine reads what was keyed), and
// a click tells the owner dialog which step's paragraph it landed in.
#pragma once

#include "platform/ksscl/EditField.h"

#include <cstdint>
#include <string>

class cDirector;
class cQRDlgDir;

class cMeridianQRMultiEditText : public cEditField {
public:
    cMeridianQRMultiEditText(cView* enclosure, const cTemplateItem& item, cQRDlgDir* owner);

    KS_CLASS_IDENTITY(cMeridianQRMultiEditText, cEditField)

    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void MouseReleased(cPoint point, uint16_t flags) override;

    // The step a position of the text falls in: steps are separated by an
    // empty line.
    static int32_t ParagraphAt(const std::string& text, int32_t position);

    // The factory entered in the class registry under the class's name.
    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDirector& dialog);

private:
    cQRDlgDir* owner_;
};
