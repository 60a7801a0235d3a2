// Validated fields: the checks and conversions are the utility library's;
// checks read the text into a long string, conversions into a short one,
// as the fields always did.
#include "framework/ksscladv/ValidatedField.h"

#include "platform/ksscl/Application.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/ksutil/DateTime.h"
#include "platform/ksutil/Number.h"
#include "platform/ksutil/Text.h"

namespace {

// Hands the text of a field to the utility library, which judges it or converts it. Validate runs
// the edit field's own check and then the IsValid of the concrete class. The number field also
// filters typing in HandleChar by charClass_, but its IsValid does not look at that mask: the
// filter sees single characters, and only the check sees the whole text.
cLongString CheckedText(const cEditField& field)
{
    cString text;
    field.GetText(text);
    return cLongString(text);
}

// An empty text passes; any other must pass the check.
uint16_t EmptyOrPasses(const cEditField& field, uint16_t (*check)(const char* text))
{
    const cLongString text = CheckedText(field);
    // The check is not called for an empty text, so the date and time fields can be left blank.
    return text.IsEmpty() ? 1 : check(text.Text());
}

cShortString ConvertedText(const cEditField& field)
{
    cString text;
    field.GetText(text);
    return cShortString(text);
}

}  // namespace

cValidatedField::cValidatedField(cView* enclosure, const cTemplateItem& item) : cEditField(enclosure, item)
{
    SetCheckOnAccept(true);
}

cValidatedField::cValidatedField(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style)
    : cEditField(enclosure, frame, id, style, kDefaultLimit)
{
    SetCheckOnAccept(true);
}

uint16_t cValidatedField::Validate()
{
    // IsValid is not asked when the edit field's own check has already failed.
    return cEditField::Validate() && IsValid() ? 1 : 0;
}

uint16_t cDateField::IsValid()
{
    return EmptyOrPasses(*this, &UtilIsDateText);
}

uint16_t cTimeField::IsValid()
{
    return EmptyOrPasses(*this, &UtilIsTimeText);
}

cNumberField::cNumberField(cView* enclosure, const cTemplateItem& item) : cValidatedField(enclosure, item)
{
    SetNumberKind(item.Word(TemplateItemOffset::kNumberKind), item.Word(TemplateItemOffset::kNumberFlag));
}

cNumberField::cNumberField(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style, uint16_t kind,
                           uint16_t flag)
    : cValidatedField(enclosure, frame, id, style)
{
    SetNumberKind(kind, flag);
}

uint32_t cNumberField::CharClassOf(uint16_t kind, uint16_t flag)
{
    // For kinds 0 and 1 a set flag leaves out the class for reals. The default takes every kind
    // from 3 up, so kind 9 admits the same characters as kind 3.
    switch (kind) {
    case 0: return flag ? kCharInteger : kCharInteger | kCharReal;
    case 1: return flag ? kCharGroupedInteger : kCharGroupedInteger | kCharGroupedReal;
    case 2: return kCharDateTime;
    default: return kCharLetterOrDigit;
    }
}

void cNumberField::SetNumberKind(uint16_t kind, uint16_t flag)
{
    // Only the mask is kept, not the kind or flag, so the latest call of SetNumberKind or
    // SetCharClass decides what can be typed. Text already in the field is not looked at again.
    charClass_ = CharClassOf(kind, flag);
}

uint32_t cNumberField::SetCharClass(uint32_t mask)
{
    charClass_ = mask;
    return mask;
}

uint16_t cNumberField::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    // Tested before the class, so that Tab is dropped without the bell.
    if (character == '\t')
        return 1;
    // Backspace is let through whatever the mask holds; otherwise a narrow class could keep the
    // user from deleting.
    if (character == '\b' || UtilIsCharClass(uint8_t(character), charClass_))
        return cValidatedField::HandleChar(character, repeat, flags);
    MessageBeep(0);
    return 1;
}

uint16_t cNumberField::IsValid()
{
    // Unlike the date and time checks, this one passes an empty text on to the library and lets it
    // decide.
    return UtilIsNumberText(CheckedText(*this).Text(), 0, 0);
}

int16_t cNumberField::GetInt() const
{
    // The temporary string lives until the call returns, so the pointer from Text stays good for
    // the conversion. None of the three conversions asks IsValid first; a caller that needs a
    // checked number must do so itself.
    return UtilTextToInt(ConvertedText(*this).Text());
}

int32_t cNumberField::GetLong() const
{
    return UtilTextToLong(ConvertedText(*this).Text());
}

double cNumberField::GetReal() const
{
    return UtilTextToReal(ConvertedText(*this).Text());
}
