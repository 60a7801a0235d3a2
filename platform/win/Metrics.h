// System metrics (SM_ numbers): the screen's size and the extents of the
// window parts. The window layer registers the extents of its look; a test
// may put in any value, a screen of 640 x 480 say.
#pragma once

#include <cstdint>

int32_t GetSystemMetrics(uint16_t index);
// The value answers for the index from now on; a negative one takes the
// override away.
void SetSystemMetric(uint16_t index, int32_t value);
