// System metrics (SM_ numbers): the screen's size in pixels. Without a GUI
// application the classic 640 by 480 screen answers; other numbers answer 0.
#pragma once

#include <cstdint>

int32_t GetSystemMetrics(uint16_t index);
