// Retrieve entries read into tests: what one field's entry says, with its
// operands already parsed by the field's type into SQL values, or
// compiled from expressions. A fault is thrown as an EntryFault with the
// 0-based place of the element that failed and the whole-spec code it
// stands for.
#pragma once

#include "platform/ksdbeng/store/Sql.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Field;
class Session;

// Whole-spec codes.
namespace speccode {
inline constexpr uint16_t kHidden = 1;          // an entry on a field the user may not see
inline constexpr uint16_t kUnreadable = 2;      // an entry that does not read
inline constexpr uint16_t kTooManyTests = 3;
inline constexpr uint16_t kTopTwice = 5;        // MAX or MIN twice, or with "any field"
inline constexpr uint16_t kBadReference = 7;    // a field an expression names is gone, hidden or a picture
inline constexpr uint16_t kBadFunction = 10;    // a function a retrieve cannot run
}  // namespace speccode

struct EntryFault {
    size_t at;
    uint16_t code;
};

enum class Relation { kEqual, kLess, kLessEqual, kGreater, kGreaterEqual };
enum class Side { kOpen, kInclusive, kStrict };

// An operand's values: one, or a run of them (a date period).
struct Interval {
    Sql low;
    Sql high;
    bool single = true;
};

struct Test {
    enum class Kind { kEmpty, kCompare, kRange, kPattern, kSounds, kMonth } kind = Kind::kEmpty;
    bool negated = false;
    Relation relation = Relation::kEqual;
    Interval value;
    Interval low, high;
    Side lowSide = Side::kOpen, highSide = Side::kOpen;
    std::vector<uint16_t> pattern;  // weights with the wildcard marks
    std::string sound;              // the sound-alike code
    int month = 0;                  // of every year
};

struct TopN {
    bool highest = true;
    int64_t count = 1;
};

// Alternatives (OR) of tests (AND), or MAX/MIN alone.
struct ParsedEntry {
    std::vector<std::vector<Test>> alternatives;
    std::optional<TopN> top;
    size_t tests = 0;
};

// Throws EntryFault when the entry does not read.
ParsedEntry ReadEntry(Session& session, const Field& field, std::string_view text);

}  // namespace eng
