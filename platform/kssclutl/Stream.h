// Byte streams: read and write a number of bytes at the current position,
// seek to a position. Numbers are little-endian. A read that finds fewer
// bytes than it asks for throws cStreamException (the bytes that were there
// are consumed), so that callers never test counts.
//
//   cStream          the interface
//   cMemoryStream    a growable block of bytes read and written like a file
//   cResourceStream  a memory stream filled with one resource of a module
#pragma once

#include "platform/kssclutl/Object.h"

#include <cstdint>
#include <vector>

class cModule;

class cStream : public cObject {
public:
    const char* GetClassName() const override { return "cStream"; }

    void Read(void* buffer, uint32_t count);
    void Write(const void* buffer, uint32_t count);
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadLong();
    void WriteByte(uint8_t value);
    void WriteWord(uint16_t value);
    void WriteLong(uint32_t value);

    virtual uint32_t GetPosition() const = 0;
    // Throws cStreamException for a position past the end.
    virtual void Seek(uint32_t position) = 0;
    virtual uint32_t GetLength() const = 0;

protected:
    // Moves up to `count` bytes and answers how many it moved.
    virtual uint32_t ReadSome(void* buffer, uint32_t count) = 0;
    // Writes all bytes or throws.
    virtual void WriteAll(const void* buffer, uint32_t count) = 0;
};

// Writing past the end grows the stream; memory that cannot be had throws
// cMemoryException.
class cMemoryStream : public cStream {
public:
    explicit cMemoryStream(uint32_t initialRoom = 4096);

    const char* GetClassName() const override { return "cMemoryStream"; }

    uint32_t GetPosition() const override { return position_; }
    void Seek(uint32_t position) override;
    uint32_t GetLength() const override { return uint32_t(bytes_.size()); }
    void Rewind() { position_ = 0; }
    // Cuts the stream or grows it with zero bytes; the position stays within.
    void SetLength(uint32_t length);
    uint8_t* GetData() { return bytes_.data(); }
    const uint8_t* GetData() const { return bytes_.data(); }

protected:
    uint32_t ReadSome(void* buffer, uint32_t count) override;
    void WriteAll(const void* buffer, uint32_t count) override;

private:
    std::vector<uint8_t> bytes_;
    uint32_t position_ = 0;
};

// The bytes of resource `number` of `type` in the module (the default module
// when none is given), from position 0. When a target stream is given, the
// bytes are also written to it at its position. Throws cResourceException
// when there is no module or no such resource.
class cResourceStream : public cMemoryStream {
public:
    cResourceStream(const cModule* module, uint16_t number, uint16_t type, cStream* target = nullptr);

    const char* GetClassName() const override { return "cResourceStream"; }
};
