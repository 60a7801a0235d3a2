// The graphics filter libraries' exports as the graphics manager calls
// them, by name, and the words they exchange. A filter turns a foreign
// picture into a temporary placeable metafile or BMP file, whose full path
// it leaves in the caller's buffer (kHostPathSize bytes); on success the
// file is the caller's, on failure the filter has removed it and the
// buffer is to be ignored.
#pragma once

#include <cstdint>

// ConvertFlags bits.
inline constexpr uint16_t kConvertShowProgress = 4;
inline constexpr uint16_t kConvertReportErrors = 8;

// Results of CVT_IT.
namespace FilterResult {
inline constexpr int16_t kDone = 0;
inline constexpr int16_t kCannotOpen = -1;
inline constexpr int16_t kCannotCreate = -2;
inline constexpr int16_t kDiskFull = -3;
inline constexpr int16_t kCannotWrite = -4;
inline constexpr int16_t kBadHeader = -5;
inline constexpr int16_t kSpecific6 = -6;
inline constexpr int16_t kSpecific7 = -7;
}  // namespace FilterResult

// Nonzero when the file, read from the handle's position, is of the
// filter's format; the handle is not rewound.
using CheckItFunction = int16_t (*)(int16_t file);
// (ConvertFlags, two words the filter ignores, source path, output name
// buffer) -> result.
using CvtItFunction = int16_t (*)(uint16_t flags, uint16_t, uint16_t, const char* source, char* output);

// How a filter library declares its exports.
#define KS_FILTER_EXPORT extern "C" __attribute__((visibility("default")))

inline constexpr const char* kCheckItName = "CHECK_IT";
inline constexpr const char* kCvtItName = "CVT_IT";
