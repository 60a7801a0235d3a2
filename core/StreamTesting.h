// Helpers for the tests of persistent classes: the bytes a writer leaves in
// a fresh memory stream, and an object graph read back from bytes.
#pragma once

#include "core/StreamContext.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Stream.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace streamtesting {

using Bytes = std::vector<uint8_t>;

inline Bytes Written(const std::function<void(cStreamContext&)>& write)
{
    cMemoryStream stream;
    cStreamContext context(stream);
    write(context);
    return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
}

// The bytes of one object reference to the object with its body.
inline Bytes WrittenRoot(const cPersistentObject& root)
{
    return Written([&](cStreamContext& c) { c.WriteObject(&root, cObjectBody::Written, cObjectNumbering::Registered); });
}

// A stream holding the bytes, positioned at their start.
inline std::unique_ptr<cMemoryStream> StreamOf(const Bytes& bytes)
{
    auto stream = std::make_unique<cMemoryStream>();
    stream->Write(bytes.data(), uint32_t(bytes.size()));
    stream->Rewind();
    return stream;
}

// Reads one object reference from the bytes, which it must use up.
template <class T>
std::unique_ptr<T> ReadRoot(const Bytes& bytes)
{
    const auto stream = StreamOf(bytes);
    cStreamContext context(*stream);
    std::unique_ptr<T> root;
    context.ReadObject(root);
    EXPECT_EQ(stream->GetPosition(), stream->GetLength());
    return root;
}

// Every shorter prefix of the bytes is a truncated stream.
template <class T>
void ExpectEveryTruncationRefused(const Bytes& bytes)
{
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(ReadRoot<T>(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))), cStreamException)
            << "cut after " << length << " bytes";
}

// Little-endian pieces for building expected bytes.
inline Bytes Le16(uint16_t value)
{
    return {uint8_t(value), uint8_t(value >> 8)};
}

inline Bytes Le32(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

inline Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace streamtesting
