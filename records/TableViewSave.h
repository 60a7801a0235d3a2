// What the user is told when the table layout could not be saved with its
// form: a message for each status the catalog answers.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"

#include <cstdint>
#include <string>

struct cSaveLayoutMessage {
    int16_t group = 0;
    uint16_t number = 0;  // 0: nothing to say
    bool stop = false;    // a stop box, else a warning
    // Placeholder 1 is the status in hexadecimal, else the layout's name;
    // placeholder 2 the engine's explanation of its last error.
    bool statusFirst = false;
};

// `explained`: the engine has a text for its last error.
cSaveLayoutMessage SaveLayoutMessageFor(eng::Status status, bool explained);
std::string HexStatus(eng::Status status);
