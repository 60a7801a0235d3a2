// The text filter libraries' exports as the word processor calls them, by
// name. A text filter turns a foreign text file into RTF (CONVERTFROM)
// and RTF into a foreign file (CONVERTTO). RTF comes and goes either as a
// file or as a memory block of at most kRtfMemoryLimit bytes; a block
// handed in is read up to its first zero byte.
#pragma once

#include <cstdint>
#include <string>

// ConvertFlags bit: the conversion status window is shown.
inline constexpr uint16_t kTextShowStatus = 4;
// The only version word a filter accepts.
inline constexpr uint16_t kTextFilterVersion = 1;
inline constexpr size_t kRtfMemoryLimit = 64000;

namespace TextResult {
inline constexpr int16_t kDone = 0;
inline constexpr int16_t kNoStatus = -1;      // status set-up, version, temporary name
inline constexpr int16_t kCannotCreate = -2;
inline constexpr int16_t kCannotOpen = -3;    // or not of the filter's format
inline constexpr int16_t kCannotLock = -4;    // or a memory block where a path must be
inline constexpr int16_t kCannotGrow = -5;
inline constexpr int16_t kTooLong = -6;       // above kRtfMemoryLimit, or an empty block
inline constexpr int16_t kDamagedRtf = -8;
inline constexpr int16_t kCannotWrite = -9;
inline constexpr int16_t kNoEntry = -10;      // a converter without its entry point
}  // namespace TextResult

// Where CONVERTFROM puts its RTF: a new temporary file, whose full path it
// leaves in `path` (kHostPathSize bytes), or, with no path, the block.
struct cRtfTarget {
    char* path = nullptr;
    std::string* memory = nullptr;
};

// Where CONVERTTO takes its RTF from: a file, or, with no path, the block.
struct cRtfSource {
    const char* path = nullptr;
    const std::string* memory = nullptr;
};

// Nonzero when the file, from the handle's position, is of the format.
using TextCheckFunction = int16_t (*)(int16_t file);
using ConvertFromFunction = int16_t (*)(uint16_t flags, const uint16_t* version, const char* source,
                                        const cRtfTarget* target);
using ConvertToFunction = int16_t (*)(uint16_t flags, const uint16_t* version, const cRtfSource* source,
                                      const char* target);

#define KS_TEXT_FILTER_EXPORT extern "C" __attribute__((visibility("default")))

inline constexpr const char* kTextCheckName = "CHECKIT";
inline constexpr const char* kConvertFromName = "CONVERTFROM";
inline constexpr const char* kConvertToName = "CONVERTTO";
