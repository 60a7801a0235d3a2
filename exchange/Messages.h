// The boxes of import, export and copy: their texts are the room's (group
// 5000), captioned with the program's name, with the one parameter %1
// filled in, and owned by the application's active window.
#pragma once

#include <cstdint>
#include <string>

namespace exchange {

// An information box.
void Say(uint16_t number, const std::string& parameter = std::string());
// A warning box.
void Warn(uint16_t number);
// A Yes/No question; answers the button.
uint16_t Ask(uint16_t number, const std::string& parameter = std::string());

// The number as decimal text, as the boxes and thermometers show it.
std::string DecimalText(uint32_t value);

}  // namespace exchange
