// Helpers for the byte forms the engine reads and writes: little-endian
// words, results copied into the caller's blocks without overrun, and the
// field tokens that stand for fields inside texts.
#pragma once

#include "platform/ksdbeng/Buffer.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/Failure.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

inline uint16_t ReadWord(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline void AppendWord(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

inline void WriteWord(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value & 0xFF);
    p[1] = static_cast<uint8_t>(value >> 8);
}

inline std::string_view AsText(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A zero-terminated copy of `text` in the caller's block, cut to fit;
// status::kNoMemory when the block has no room even for the terminator.
inline void PutText(std::span<char> block, std::string_view text)
{
    if (block.empty())
        Fail(status::kNoMemory);
    size_t count = std::min(text.size(), block.size() - 1);
    text.copy(block.data(), count);
    block[count] = 0;
}

// `bytes` at `offset` of the buffer, which grows to hold them;
// status::kNoMemory when a fixed block cannot.
inline void PutBytes(Buffer& buffer, size_t offset, std::string_view bytes)
{
    if (!buffer.Write(offset, bytes.data(), bytes.size()))
        Fail(status::kNoMemory);
}

// A field inside a text: 0xFF 0xFD and the word 2 * id + 257, which never
// holds a zero byte.
inline constexpr uint8_t kTokenLead = 0xFF;
inline constexpr uint8_t kTokenMark = 0xFD;
inline constexpr size_t kTokenSize = 4;

inline std::string FieldToken(FieldId id)
{
    std::string token{char(kTokenLead), char(kTokenMark)};
    AppendWord(token, static_cast<uint16_t>(2 * id + 257));
    return token;
}

// The field a token at the start of `text` names.
inline std::optional<FieldId> ReadFieldToken(std::string_view text)
{
    if (text.size() < kTokenSize || uint8_t(text[0]) != kTokenLead || uint8_t(text[1]) != kTokenMark)
        return std::nullopt;
    uint16_t word = ReadWord(reinterpret_cast<const uint8_t*>(text.data()) + 2);
    if (word < 257 || (word - 257) % 2)
        return std::nullopt;
    return static_cast<FieldId>((word - 257) / 2);
}

}  // namespace eng
