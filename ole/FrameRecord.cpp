// The frame record's bytes.
#include "ole/FrameRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns frame records and border specs into their file bytes and back. Numbers pass through the
// small helpers one byte at a time, low byte first, so the layout does not depend on the machine's
// byte order or on struct padding. Encode and Decode must name the same offsets. Decode takes a
// bare pointer and cannot check the length, so the caller must provide all kSize bytes.
void PutU16(uint8_t* at, uint16_t v)
{
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* at, uint32_t v)
{
    PutU16(at, static_cast<uint16_t>(v));
    PutU16(at + 2, static_cast<uint16_t>(v >> 16));
}

uint16_t U16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint32_t U32(const uint8_t* at)
{
    // The upper half is widened before the shift, so a top bit of 1 does not land in the sign bit
    // of an int.
    return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16;
}

void PutName(uint8_t* at, const std::string& name)
{
    // Clearing the whole field first supplies the terminator and zero padding. A name of 300
    // characters or more is cut to 299.
    std::memset(at, 0, cOleFrameRecord::kNameSize);
    std::memcpy(at, name.data(), std::min(name.size(), cOleFrameRecord::kNameSize - 1));
}

// The text before the first NUL, and never past the field's last byte but one.
std::string Name(const uint8_t* at)
{
    const auto* end = std::find(at, at + cOleFrameRecord::kNameSize - 1, 0);
    return std::string(at, end);
}

}  // namespace

std::array<uint8_t, 4> cBorderSpec::Encode() const
{
    // Each value is masked to four bits so that it cannot spill into its neighbour. All sides (15)
    // at location 2 give 0x2F.
    return {static_cast<uint8_t>((borderColour & 15) | (patternColour & 15) << 4),
            static_cast<uint8_t>((sides & 15) | (location & 15) << 4),
            static_cast<uint8_t>((style & 15) | (pattern & 15) << 4), static_cast<uint8_t>(backgroundColour & 15)};
}

cBorderSpec cBorderSpec::Decode(const uint8_t* b)
{
    cBorderSpec spec;
    spec.borderColour = b[0] & 15;
    spec.patternColour = b[0] >> 4;
    spec.sides = b[1] & 15;
    // A document can hold any location from 0 to 15 here; it is not limited to 4.
    spec.location = b[1] >> 4;
    spec.style = b[2] & 15;
    spec.pattern = b[2] >> 4;
    spec.backgroundColour = b[3] & 15;
    return spec;
}

void InitBorderSpec(cBorderSpec& spec)
{
    spec = cBorderSpec();
}

std::array<uint8_t, cOleFrameRecord::kSize> cOleFrameRecord::Encode() const
{
    std::array<uint8_t, kSize> bytes{};
    PutName(&bytes[0], classDescription);
    PutName(&bytes[300], className);
    // The order is that of the offsets 600 to 610 and must match the list in Decode. A width of -2
    // is stored as FE FF.
    const int16_t words[] = {frameWidth, frameHeight, marginLeft, marginTop, marginRight, marginBottom};
    for (size_t i = 0; i < 6; ++i)
        PutU16(&bytes[600 + 2 * i], static_cast<uint16_t>(words[i]));
    const auto spec = border.Encode();
    std::copy(spec.begin(), spec.end(), &bytes[612]);
    PutU16(&bytes[616], frameFlags);
    PutU16(&bytes[618], ownerWindow);
    PutU32(&bytes[620], objectId);
    PutU32(&bytes[628], objectType);
    return bytes;
}

cOleFrameRecord cOleFrameRecord::Decode(const uint8_t* bytes)
{
    cOleFrameRecord record;
    record.classDescription = Name(&bytes[0]);
    record.className = Name(&bytes[300]);
    int16_t* words[] = {&record.frameWidth,  &record.frameHeight, &record.marginLeft,
                        &record.marginTop,   &record.marginRight, &record.marginBottom};
    for (size_t i = 0; i < 6; ++i)
        *words[i] = static_cast<int16_t>(U16(&bytes[600 + 2 * i]));
    record.border = cBorderSpec::Decode(&bytes[612]);
    record.frameFlags = U16(&bytes[616]);
    record.ownerWindow = U16(&bytes[618]);
    record.objectId = U32(&bytes[620]);
    record.objectType = U32(&bytes[628]);
    return record;
}
