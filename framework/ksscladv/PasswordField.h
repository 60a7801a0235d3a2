// Password fields: edit fields whose text is never shown, whatever their
// template asked for; each character shows as the mask.
#pragma once

#include "platform/ksscl/EditField.h"

class cPasswordField : public cEditField {
public:
    // The password style is added to the item's.
    cPasswordField(cView* enclosure, const cTemplateItem& item);
    // Holds up to 32765 characters.
    cPasswordField(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style);

    KS_CLASS_IDENTITY(cPasswordField, cEditField)

    // The character that stands for each one of the text; 0, which would
    // show the text, is refused.
    void SetPasswordChar(char character);
};
