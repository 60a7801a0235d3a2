// The word processor's RTF token reader: RTF text from a memory block or
// an open host file, cut into tokens (text runs, control words and
// symbols, group beginnings and ends) for the text filters.
//
// A text run holds at most 256 bytes and never a line break of the source
// (RTF ignores them). A control word's number comes from RtfKeywords.h; a
// word that follows \* is announced as a destination, so that a reader
// can skip a group it does not know. \binN's N bytes are passed over as
// data, never read as RTF.
//
// Damaged text stops the reading with a reason instead of a token: a group
// closed that never opened, groups left open at the end, groups nested
// deeper than kRtfDeepestGroup, \bin data past the end, a control word or
// parameter too long, and a read failure.
//
//   open --NextToken--> ... --NextToken answers false--> ended (Failure()
//   empty at a clean end)
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace RtfToken {
inline constexpr uint8_t kText = 0x80;
inline constexpr uint8_t kControl = 0x40;
inline constexpr uint8_t kGroupBegins = 0x20;
inline constexpr uint8_t kGroupEnds = 0x10;
inline constexpr uint8_t kDestination = 0x04;
}  // namespace RtfToken

inline constexpr int kRtfDeepestGroup = 200;

struct cRtfToken {
    uint8_t flags = 0;
    uint16_t number = 0;      // of a control word
    int32_t parameter = 0;    // of a control word; the byte of \'hh
    bool hasParameter = false;
    std::string_view text;    // a text run, or a control word's name
    char buffer[256] = {};
};

class cRtfReader {
public:
    explicit cRtfReader(std::span<const uint8_t> text);
    // Reads from the file's position on; the file stays the caller's.
    explicit cRtfReader(int16_t file);
    cRtfReader(const cRtfReader&) = delete;
    cRtfReader& operator=(const cRtfReader&) = delete;

    // False at the end of the text or when the text is damaged.
    bool NextToken();
    const cRtfToken& Token() const { return token_; }
    // Passes over the rest of the current group, its end included.
    void SkipGroup();
    // Why reading stopped early; empty at a clean end or while reading.
    const std::string& Failure() const { return failure_; }
    int Depth() const { return depth_; }

private:
    int Peek();
    int Get();
    bool Fill();
    bool Fail(std::string why);
    bool ReadControl();
    bool ReadWord();
    bool ReadHex();
    bool SkipBinary(int32_t count);
    bool ReadText(int first);

    std::span<const uint8_t> memory_;
    int16_t file_ = -1;
    uint8_t chunk_[2048] = {};
    size_t at_ = 0;
    size_t end_ = 0;
    bool exhausted_ = false;
    int depth_ = 0;
    bool afterIgnorable_ = false;
    cRtfToken token_;
    std::string failure_;
};
