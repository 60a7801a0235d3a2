// cNumberedWarningBox: a warning whose text carries a number in place of
// its placeholder %1 (a column number, a count of passes).
#pragma once

#include "core/MessageBox.h"

#include <cstdint>

class cNumberedWarningBox : public cWarningBox {
public:
    cNumberedWarningBox(cWindow* parent, int32_t number, uint16_t text, int16_t textGroup, uint16_t caption,
                        int16_t captionGroup, uint16_t style);
};
