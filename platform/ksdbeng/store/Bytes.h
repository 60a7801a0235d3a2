// Helpers for the byte forms the engine reads and writes: little-endian
// words, results copied into the caller's blocks without overrun, and the
// field tokens that stand for fields inside texts.
#pragma once

#include "platform/ksdbeng/Buffer.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/store/Failure.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Texts by field, in field order.
using FieldTexts = std::vector<std::pair<FieldId, std::string>>;

// Field texts as a counted list: u16 count, then {u16 field id, u16 length,
// bytes} for each.
inline std::string PackFieldTexts(const FieldTexts& texts)
{
    std::string packed;
    AppendWord(packed, static_cast<uint16_t>(texts.size()));
    for (const auto& [id, text] : texts) {
        AppendWord(packed, static_cast<uint16_t>(id));
        AppendWord(packed, static_cast<uint16_t>(text.size()));
        packed += text;
    }
    return packed;
}

// The counted list at the start of `bytes`; none when it does not end
// inside them. `used` = the bytes it took.
inline std::optional<FieldTexts> UnpackFieldTexts(std::span<const uint8_t> bytes, size_t& used)
{
    if (bytes.size() < 2)
        return std::nullopt;
    size_t count = ReadWord(bytes.data());
    size_t at = 2;
    FieldTexts texts;
    for (size_t i = 0; i < count; ++i) {
        if (at + 4 > bytes.size())
            return std::nullopt;
        auto id = static_cast<FieldId>(ReadWord(bytes.data() + at));
        size_t length = ReadWord(bytes.data() + at + 2);
        at += 4;
        if (at + length > bytes.size())
            return std::nullopt;
        texts.emplace_back(id, std::string(AsText(bytes.subspan(at, length))));
        at += length;
    }
    used = at;
    return texts;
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
