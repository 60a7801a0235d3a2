// Savable values: a point, a rectangle and a string that layouts, form and
// report definitions and scripts keep their geometry and texts in. Each is
// the plain value with the persistent interface added, and its body begins
// with a version byte (1), which the readers take without testing it.
// Numbers in the bodies are little-endian; the coordinates are stored as
// the holder keeps them (layout units).
//
//   point      version, x, y (32-bit each)
//   rectangle  version, left, top, right, bottom (32-bit each)
//   string     version, length n (16-bit), then the n characters; for n = 0
//              a 16-bit word instead: 1 for the null string, 0 for empty
//
// RegisterValueStreamClasses files these three and the two pictures
// (PictureValue.h) with the stream class registry; this module's static
// initialiser calls it, and calling it again changes nothing.
#pragma once

#include "core/StreamContext.h"
#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cModule;

void RegisterValueStreamClasses();

class cPersistentPoint : public cPoint, public cPersistentObject {
public:
    cPersistentPoint() = default;
    cPersistentPoint(int32_t x, int32_t y) : cPoint{x, y} {}
    explicit cPersistentPoint(const cPoint& point) : cPoint(point) {}

    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
};

class cPersistentRect : public cRect, public cPersistentObject {
public:
    cPersistentRect() = default;
    cPersistentRect(int32_t left, int32_t top, int32_t right, int32_t bottom) : cRect{left, top, right, bottom} {}
    explicit cPersistentRect(const cRect& rect) : cRect(rect) {}

    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
};

// A string that also knows whether it was ever given a text: a null string
// (never given one) and an empty one are stored apart and read back apart.
// The texts given through this class's own operations end the null state;
// texts of more than 65535 characters are stored cut to that length.
class cPersistentString : public cString, public cPersistentObject {
public:
    // The null string.
    cPersistentString() = default;
    // None gives the null string.
    explicit cPersistentString(const char* text);
    explicit cPersistentString(const cString& text);
    cPersistentString(uint16_t resourceId, const cModule* module);
    cPersistentString(int16_t group, uint16_t number, const cModule* module);
    cPersistentString(const cPersistentString& other);
    cPersistentString& operator=(const cPersistentString& other);

    KS_CLASS_IDENTITY(cPersistentString, cString)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    // None makes the string null.
    cPersistentString& Assign(const char* text);
    cPersistentString& CopyFrom(const cString& text);
    bool IsNull() const { return null_ && IsEmpty(); }

private:
    bool null_ = true;
};
