// The merge driver: what the word processor's mail merge asks of a merge
// translator (a source of records: a foreign table file, or one of our own
// databases), and the merge itself over one, choosing records by
// restrictions, ordering them by sort fields and giving each chosen
// record's field texts as they go into the letter.
//
// Restrictions are typed predicates (a test and its values), never a text
// to be parsed, so no value can change what is asked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace MergeType {
inline constexpr uint8_t kUnmapped = 0;
inline constexpr uint8_t kText = 1;
inline constexpr uint8_t kDate = 2;
inline constexpr uint8_t kNumber = 3;
inline constexpr uint8_t kMoney = 4;
inline constexpr uint8_t kYesNo = 5;
inline constexpr uint8_t kTime = 6;
}  // namespace MergeType

struct cMergeField {
    uint16_t number = 0;  // the translator's own number, from 1
    uint8_t type = MergeType::kText;
    std::string name;
};

enum class MergeTest : uint16_t {
    kEquals,
    kEmpty,
    kNotEmpty,
    kLess,
    kGreater,
    kLessOrEqual,
    kGreaterOrEqual,
    kRange,
    kContains,
};

struct cMergeDate {
    int year = 0, month = 0, day = 0;
};

struct cMergeRestriction {
    size_t field = 0;  // index into the translator's fields
    MergeTest test = MergeTest::kEquals;
    std::string value, second;  // texts, numbers and money
    cMergeDate date, secondDate;
    bool yes = false;
};

struct cMergeSort {
    size_t field = 0;
    bool descending = false;
};

struct cMergeSpec {
    std::vector<cMergeRestriction> restrictions;  // a record passes them all
    std::vector<cMergeSort> sorts;
};

class cMergeTranslator {
public:
    virtual ~cMergeTranslator() = default;

    virtual const std::vector<cMergeField>& Fields() const = 0;
    virtual uint32_t TotalRecords() const = 0;
    // Offset 0 loads the next record in file order, a positive offset the
    // record there. The answer is the record's offset (positive), 0 when
    // none is left, or -1 when it cannot be read.
    virtual int64_t LoadRecord(int64_t offset) = 0;
    // Back to the first record.
    virtual void Restart() = 0;
    // The loaded record's text of the field, without padding.
    virtual std::string FieldText(const cMergeField& field) = 0;
    // The text the field is compared by.
    virtual std::string Key(const cMergeField& field, const std::string& text) const = 0;
    // Negative, 0 or positive: keys of the field compared.
    virtual int Compare(const cMergeField& field, const std::string& a, const std::string& b) const = 0;
    // False, with the reason, when the restriction's values are not of
    // its field's type (a number that is no number, a date that is none).
    virtual bool Understands(const cMergeRestriction& restriction, std::string& why) const = 0;
    // Whether the loaded record passes.
    virtual bool Passes(const cMergeRestriction& restriction) = 0;
    // The field's text as it goes into the letter.
    virtual std::string Output(const cMergeField& field, const std::string& text) const = 0;
    // Why the records stopped early; empty when they did not.
    virtual std::string Failure() const = 0;
};

struct cMergedRecord {
    int64_t offset = 0;
    std::vector<std::string> texts;  // one per field, ready for the letter
};

// Asked now and then with the records read so far of all; false stops the
// merge.
using MergeProgress = std::function<bool(uint32_t done, uint32_t total)>;

// False, with the reason, when a restriction or sort names no field, a
// restriction is not understood, the records cannot be read, or the
// progress asked to stop.
bool RunMerge(cMergeTranslator& translator, const cMergeSpec& spec, std::vector<cMergedRecord>& merged,
              std::string& why, const MergeProgress& progress = {});
