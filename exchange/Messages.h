// The boxes of import, export and copy: their texts are the room's (group
// 5000 unless another is given), captioned with the program's name, with the one parameter %1
// filled in, and owned by the application's active window; the room's
// help topics.
#pragma once

#include <cstdint>
#include <string>

namespace exchange {

// An information box.
void Say(uint16_t number, const std::string& parameter = std::string());
// A warning box.
void Warn(uint16_t number);
// A stop box with two parameters, %1 and %2.
void Refuse(uint16_t number, const std::string& first, const std::string& second);
// A Yes/No question; answers the button.
uint16_t Ask(uint16_t number, const std::string& parameter = std::string());

// A warning box with a text of the group, and one with Yes and No.
void Warn(int16_t group, uint16_t number, const std::string& parameter);
uint16_t AskWarning(int16_t group, uint16_t number);

// The program's help at the context.
void ShowHelpContext(uint32_t context);

// The number as decimal text, as the boxes and thermometers show it.
std::string DecimalText(uint32_t value);

}  // namespace exchange
