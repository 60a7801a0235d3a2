// cFieldReference: what binds a display field or a field label to a
// database field: a field number (kNoField for none), an identifier mode (0
// compares by field number, any other value by field identifier) and a
// field identifier. Two references are equal when their modes are equal and
// then their identifiers (a non-zero mode) or their numbers (mode 0) are.
// Records hold it as its three words in that order.
#pragma once

#include "core/StreamContext.h"
#include "layout/Constants.h"

#include <cstdint>

struct cFieldReference {
    uint16_t fieldNumber = kNoField;
    uint16_t identifierMode = 0;
    uint16_t fieldIdentifier = 0;

    bool operator==(const cFieldReference& other) const
    {
        if (identifierMode != other.identifierMode)
            return false;
        return identifierMode != 0 ? fieldIdentifier == other.fieldIdentifier : fieldNumber == other.fieldNumber;
    }
    bool operator!=(const cFieldReference& other) const { return !(*this == other); }

    static cFieldReference Read(cStreamContext& context)
    {
        cFieldReference reference;
        reference.fieldNumber = context.ReadWord();
        reference.identifierMode = context.ReadWord();
        reference.fieldIdentifier = context.ReadWord();
        return reference;
    }
    void Write(cStreamContext& context) const
    {
        context.WriteWord(fieldNumber);
        context.WriteWord(identifierMode);
        context.WriteWord(fieldIdentifier);
    }
};
