// Lengths: records keep twips (1440 an inch); devices count pixels at
// their resolution (pixels per inch, across and down), seen at the view's
// zoom per cent; objects measure themselves in HIMETRIC (0.01 mm). The
// conversions keep the old rounding exactly, since frames drawn at 50 % or
// 25 % must land on the same pixels as before: halves round up there,
// other zooms truncate.
#pragma once

#include <cstdint>

int16_t TwipsToDevice(int32_t twips, int32_t resolution, int32_t zoom);
int16_t DeviceToTwips(int32_t units, int32_t resolution, int32_t zoom);
int16_t TwipsToPixels(int32_t twips, int32_t resolution);

// MulDiv (v, 144, 254) and back: HIMETRIC and twips.
int32_t HimetricToTwips(int32_t himetric);
int32_t TwipsToHimetric(int32_t twips);

// a * b / c rounded to the nearest, halves away from zero, as MulDiv does;
// -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
