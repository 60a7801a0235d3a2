// The engine's language tables, read from its resource library at start-up:
// messages, the collating sequences, the yes and no words, month and day
// names, the sound-alike table, the keyword table of the formula language
// and the vocabulary of the natural-language queries.
//
// Until a library is loaded (or when it lacks an item) the tables are
// empty and the collation is the plain byte order with A-Z folded. The
// library is opened once, at start-up; later start-ups keep what was read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class cResourceLibrary;

namespace eng {

namespace resid {
inline constexpr uint16_t kSoundGroups = 501;
inline constexpr uint16_t kSoundConsonants = 502;
inline constexpr uint16_t kDeletedField = 519;
inline constexpr uint16_t kEscapeCharacter = 503;     // makes the next character of an entry plain
inline constexpr uint16_t kCloseBracket = 504;        // ends a field name in brackets
inline constexpr uint16_t kTemplateCharacters = 523;  // digit, digit or sign, any, letter, literal, keep
inline constexpr uint16_t kKeywords = 500;
inline constexpr uint16_t kYesWords = 505;
inline constexpr uint16_t kNoWords = 506;
inline constexpr uint16_t kMonthNames = 510;
inline constexpr uint16_t kDayNames = 511;
inline constexpr uint16_t kCollationNames = 518;
inline constexpr uint16_t kGosubLimit = 522;          // how deep GOSUBs of form programs nest
inline constexpr uint16_t kFirstTriple = 600;
inline constexpr uint16_t kVocabularyType = 400;
inline constexpr const char* kVocabularyName = "NL_GRAMMAR";
inline constexpr const char* kLibraryName = "EngRes.dll";
}  // namespace resid

// One collating sequence: character classes, case partners and weights.
struct CollatingTriple {
    std::array<uint8_t, 257> classes{};  // [0] end of input, [c + 1] character c
    std::array<uint8_t, 256> caseMap{};
    std::array<uint8_t, 256> sortMap{};
};

class EngineResources {
public:
    EngineResources();

    // Takes every table the library has; answers false when it has none.
    bool Load(const cResourceLibrary& library);
    bool Loaded() const { return loaded_; }

    std::string String(uint16_t id) const;

    // Collating sequence k is triple k (1..10); position 0 reads as 1.
    size_t TripleCount() const { return triples_.size(); }
    const CollatingTriple& Triple(size_t position) const;
    const std::vector<std::string>& CollationNames() const { return collationNames_; }

    bool IsYes(std::string_view word) const;
    bool IsNo(std::string_view word) const;
    // The first word of each list, as values are shown.
    std::string YesWord() const;
    std::string NoWord() const;
    // 24 names, the twelve short ones first; and 7, Sunday first.
    const std::vector<std::string>& MonthNames() const { return months_; }
    const std::vector<std::string>& DayNames() const { return days_; }
    // The sound-alike group letter of a consonant; 0 for any other byte.
    char SoundGroup(uint8_t c) const;
    std::optional<uint8_t> KeywordToken(std::string_view keyword) const;
    // The number of a query word; none when the vocabulary lacks it.
    std::optional<uint16_t> VocabularyWord(std::string_view word) const;
    // The vocabulary's version word (its second header word); 0 without one.
    uint16_t VocabularyVersion() const;
    // How deep GOSUBs of form programs may nest.
    int GosubLimit() const { return gosubLimit_; }

private:
    bool loaded_ = false;
    std::vector<std::pair<uint16_t, std::string>> strings_;
    std::vector<CollatingTriple> triples_;
    CollatingTriple plain_;
    std::vector<std::string> collationNames_;
    std::vector<std::string> yesWords_, noWords_, months_, days_;
    std::array<char, 256> soundGroups_{};
    std::vector<std::pair<std::string, uint8_t>> keywords_;  // sorted by keyword
    std::vector<uint8_t> vocabulary_;
    int gosubLimit_ = 25;
};

// A word of a word list (its block size and word count, the block, and
// the index sorted by the words' bytes): its number, found by binary search.
std::optional<uint16_t> FindWord(std::span<const uint8_t> list, std::string_view word);

// The tables of this process.
EngineResources& Resources();

// Comparisons under a collating triple.
int CompareChars(const CollatingTriple& triple, uint8_t a, uint8_t b);
int CompareTexts(const CollatingTriple& triple, std::string_view a, std::string_view b);

}  // namespace eng
