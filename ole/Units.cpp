// The conversions, with the intermediate values in 32 bits.
#include "ole/Units.h"

namespace {

// Converts lengths between twips, device units and HIMETRIC. The zoomed conversions round at 100 %
// first, replace a result outside 16 bits with 32767, and only then apply the zoom. That order
// shows in the results: 1455 twips at 96 per inch make 97, and 49 at 50 %.
constexpr int32_t kTwipsPerInch = 1440;
constexpr int32_t kTooLarge = 32767;

bool FitsWord(int32_t v)
{
    return v >= -32768 && v <= 32767;
}

// v / 2^shift, rounded half up: shift right, then add the last bit shifted out.
int32_t HalveRounded(int32_t v, int shift)
{
    // For 98 and shift 2 this is 24 plus the bit 1, giving 25. The shift must be at least 1.
    return (v >> shift) + ((v >> (shift - 1)) & 1);
}

}  // namespace

int16_t TwipsToDevice(int32_t twips, int32_t resolution, int32_t zoom)
{
    int32_t v = (twips * resolution + kTwipsPerInch / 2) / kTwipsPerInch;
    if (!FitsWord(v))
        v = kTooLarge;
    switch (zoom) {
    case 100: break;
    case 200: v *= 2; break;
    case 50: v = HalveRounded(v, 1); break;
    case 25: v = HalveRounded(v, 2); break;
    default: v = v * zoom / 100; break;
    }
    return static_cast<int16_t>(v);
}

int16_t DeviceToTwips(int32_t units, int32_t resolution, int32_t zoom)
{
    if (resolution == 0)
        return kTooLarge;
    int32_t t = (units * kTwipsPerInch + (resolution + 1) / 2) / resolution;
    if (!FitsWord(t))
        t = kTooLarge;
    switch (zoom) {
    case 100: break;
    case 200: t = HalveRounded(t, 1); break;
    case 50: t *= 2; break;
    case 25: t *= 4; break;
    // Zoom 0 has no inverse and gives the too-large value instead of dividing.
    default: t = zoom ? t * 100 / zoom : kTooLarge; break;
    }
    return static_cast<int16_t>(t);
}

int16_t TwipsToPixels(int32_t twips, int32_t resolution)
{
    // There is no range check here, so the result must fit 16 bits.
    return static_cast<int16_t>((twips * resolution + kTwipsPerInch / 2) / kTwipsPerInch);
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = (c < 0 ? -c : c) / 2;
    // The sign is set aside so that halves round away from zero: for -5 * 1 / 2, (5 + 1) / 2 is 3,
    // giving -3.
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t HimetricToTwips(int32_t himetric)
{
    return MulDiv(himetric, 144, 254);
}

int32_t TwipsToHimetric(int32_t twips)
{
    return MulDiv(twips, 254, 144);
}
