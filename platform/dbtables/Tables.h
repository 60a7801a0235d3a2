// What the readers of foreign table files share: the faults they report,
// a problem naming the file and the fault, and a field's value read by its
// type.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace dbtables {

enum class Fault {
    kNone,
    kCannotOpen,
    kCutHeader,
    kUnknownVersion,
    kEncrypted,
    kUnknownCodePage,
    kFieldsBeyondRecord,
    kRecordsBeyondFile,
    kMemoMissing,
    kMemoBeyondFile,
    kInvalidDate,
    kUnplacedCharacter,
};

struct Problem {
    Fault fault = Fault::kNone;
    std::string text;  // "file: what"
    explicit operator bool() const { return fault != Fault::kNone; }
};

// A field's value, read by its type.
struct Cell {
    enum class Kind { kEmpty, kText, kNumber, kDate, kLogical } kind = Kind::kEmpty;
    std::string text;  // the text as stored (trimmed), or a memo's
    double number = 0;
    int year = 0, month = 0, day = 0;
    bool yes = false;
};

// Unsigned numbers of `bytes` bytes (at most 4), least or most significant first.
uint32_t Little(const uint8_t* p, size_t bytes);
uint32_t Big(const uint8_t* p, size_t bytes);
// Exactly `size` bytes from `at`: false when the file holds fewer.
bool ReadAt(std::FILE* file, uint64_t at, void* out, size_t size);

// The civil date of a day number (1 January of year 1 = day 1).
void CivilOf(int64_t day, int& y, int& m, int& d);

// Two names alike but for the case of the letters a to z.
bool SameName(std::string_view a, std::string_view b);

// A file in the folder of `path` with the name of `path` and one of the
// extensions (each with its dot), matched without regard to case.
std::optional<std::filesystem::path> FindBeside(const std::filesystem::path& path,
                                                std::initializer_list<std::string_view> extensions);

}  // namespace dbtables
