// Password fields over the framework's masked edit field.
#include "framework/ksscladv/PasswordField.h"

#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

namespace {

// Makes sure the password style is set before the edit field is built, on a copy of the item or in
// the style argument, so the caller's template stays unchanged. A zero mask character is ignored
// and the current mask stays.
cTemplateItem WithPasswordStyle(const cTemplateItem& item)
{
    cTemplateItem masked = item;
    masked.style |= ES_PASSWORD;
    return masked;
}

}  // namespace

cPasswordField::cPasswordField(cView* enclosure, const cTemplateItem& item)
    : cEditField(enclosure, WithPasswordStyle(item))
{
}

cPasswordField::cPasswordField(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style)
    : cEditField(enclosure, frame, id, style | ES_PASSWORD, kDefaultLimit)
{
}

void cPasswordField::SetPasswordChar(char character)
{
    if (character)
        cEditField::SetPasswordChar(character);
}
