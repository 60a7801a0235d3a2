// The message boxes of the documents: a text of the resource library by
// (group, number) with its placeholders filled in order, captioned with the
// program's caption (string 1000).
#pragma once

#include "core/Constants.h"
#include "core/MessageBox.h"
#include "platform/kssclutl/Constants.h"

#include <cstdint>
#include <initializer_list>

class cWindow;

// Shows a box of the kind (cStopBox, cQuestionBox, ...) and answers the
// button pressed; throws cResourceException when a text is missing.
template <class Box>
uint16_t ShowTextBox(cWindow* owner, int16_t group, uint16_t number, std::initializer_list<const char*> params = {},
                     uint16_t style = kBoxOk)
{
    Box box(owner, number, group, kProgramCaptionString, kPlainStringGroup, style);
    uint16_t placeholder = 1;
    for (const char* param : params)
        box.GetText().SubstituteParam(placeholder++, param);
    return box.Run();
}
