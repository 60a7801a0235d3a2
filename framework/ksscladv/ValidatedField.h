// Validated fields: edit fields whose text must pass a test before the
// dialog takes it (the framework asks Validate before an accepting command
// closes the dialog). The date and time fields test their text as a date
// or a time of the international settings (an empty text passes); the
// number field tests it as a number, lets only the characters of its
// character class be typed, and converts its text.
#pragma once

#include "platform/ksscl/EditField.h"

#include <cstdint>

class cValidatedField : public cEditField {
public:
    KS_CLASS_IDENTITY(cValidatedField, cEditField)

    // The edit field's own check, then IsValid.
    uint16_t Validate() override;
    // Nonzero when the text may be accepted.
    virtual uint16_t IsValid() = 0;

protected:
    cValidatedField(cView* enclosure, const cTemplateItem& item);
    // Holds up to 32765 characters.
    cValidatedField(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style);
};

class cDateField : public cValidatedField {
public:
    cDateField(cView* enclosure, const cTemplateItem& item) : cValidatedField(enclosure, item) {}
    cDateField(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style)
        : cValidatedField(enclosure, frame, id, style)
    {
    }

    KS_CLASS_IDENTITY(cDateField, cValidatedField)
    uint16_t IsValid() override;
};

class cTimeField : public cValidatedField {
public:
    cTimeField(cView* enclosure, const cTemplateItem& item) : cValidatedField(enclosure, item) {}
    cTimeField(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style)
        : cValidatedField(enclosure, frame, id, style)
    {
    }

    KS_CLASS_IDENTITY(cTimeField, cValidatedField)
    uint16_t IsValid() override;
};

// Number kinds and the character classes (UtilIsCharClass) they admit:
//
//   kind  flag 0                        flag set
//   0     signed integers and reals     signed integers
//   1     grouped reals                 grouped integers
//   2     date and time characters      the same
//   3+    letters and digits            the same
class cNumberField : public cValidatedField {
public:
    // Kind and flag come from the item's number words.
    cNumberField(cView* enclosure, const cTemplateItem& item);
    cNumberField(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style, uint16_t kind, uint16_t flag);

    KS_CLASS_IDENTITY(cNumberField, cValidatedField)

    void SetNumberKind(uint16_t kind, uint16_t flag);
    // Sets the class mask itself; answers it.
    uint32_t SetCharClass(uint32_t mask);
    uint32_t GetCharClass() const { return charClass_; }
    // The character class of a number kind.
    static uint32_t CharClassOf(uint16_t kind, uint16_t flag);

    // Tab is taken and dropped; Backspace and the characters of the class
    // go to the field; any other is refused with the bell.
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    uint16_t IsValid() override;

    int16_t GetInt() const;
    int32_t GetLong() const;
    double GetReal() const;

private:
    uint32_t charClass_ = 0;
};
