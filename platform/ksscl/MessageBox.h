// The framework's message box on screen: the presenter that ShowMessageBox
// uses while an application object lives.
#pragma once

#include <cstdint>

// Shows a box of the style (buttons, icon, default button) over the active
// window and answers the button (kBoxAnswerOk, ...); Esc answers Cancel, or
// No in a Yes/No box.
uint16_t PresentMessageBox(const char* text, const char* caption, uint16_t style);
