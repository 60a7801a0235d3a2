// The grammar data the program hands to EngQueryOpen (its resource type
// 300, number 400): what the plain-English requests need beyond the
// engine's own vocabulary. Layout, little-endian:
//
//   "KSQG"                     mark
//   byte A                     this grammar's version (scripts keep it)
//   byte B                     the vocabulary version it goes with: the
//                              second header word of the engine's vocabulary
//   word list                  block size, word count, block, sorted index
//                              (as the engine's vocabulary has it); word n
//                              of the list is word number 430 + n
//   u16 count, texts           the dialogue's texts, NUL-terminated, in the
//                              order of QueryText; %1 and %2 stand for the
//                              parts filled in
//
// A block that does not read this way, or holds fewer texts than the
// dialogue uses, is refused as a whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The dialogue's texts, by their place in the grammar data.
enum class QueryText : uint16_t {
    kStartQuestion,
    kStartPrompt,
    kGoQuestion,
    kRetype,
    kUnknownWord,
    kUnknownWords,
    kChoiceValueOf,
    kChoiceRecordNoun,
    kChoiceIgnore,
    kChoiceRetype,
    kWhichFieldFor,
    kChoiceIgnoreWord,
    kValueOfSeveral,
    kChoiceNone,
    kWhichFieldNumber,
    kVagueAmount,
    kVagueDate,
    kSuperlativeField,
    kAlphabeticalField,
    kWhichRecords,
    kChoiceAllRecords,
    kChoiceTypeConditions,
    kTypeConditions,
    kFieldValue,
    kFieldOfWord,
    kCannotUseWord,
    kRefuseTwoActions,
    kRefuseMixedAndOr,
    kRefuseCrosstab,
    kRefuseRatio,
    kRefuseNoSaved,
    kRefuseNoForm,
    kRefuseNotChangeable,
    kRefuseTopTwice,
    kRefuseEmpty,
    kRefuseThisPeriod,
    kRefuseMerge,
    kNounRetrieve,
    kNounUpdate,
    kNounExport,
    kNounReport,
    kNounScript,
    kSayFind,
    kSayList,
    kSaySummarize,
    kSayAllRecords,
    kSayTheRecords,
    kSaySortedBy,
    kSayDescending,
    kSayByMonth,
    kSayByYear,
    kSayInForm,
    kSayWhose,
    kSayAnd,
    kSayOr,
    kSayComma,
    kSayDelete,
    kSayDeleteThis,
    kSayChange,
    kSayChangeThis,
    kSaySetTo,
    kSayAdd,
    kSayFieldIs,
    kSayGoFirst,
    kSayGoLast,
    kSayGoPrevious,
    kSayGoNext,
    kSayRecordWord,
    kSayFieldWord,
    kSayGoToField,
    kSayGoToRecord,
    kSayOpenForm,
    kSayPrint,
    kSayRun,
    kSayShowReport,
    kIsEqual,
    kIsNotEqual,
    kIsOver,
    kIsNotOver,
    kIsAtLeast,
    kIsNotAtLeast,
    kIsUnder,
    kIsNotUnder,
    kIsAtMost,
    kIsNotAtMost,
    kIsBetween,
    kIsNotBetween,
    kIsEmpty,
    kIsNotEmpty,
    kBeginsWith,
    kNotBeginsWith,
    kEndsWith,
    kNotEndsWith,
    kContains,
    kNotContains,
    kIsIn,
    kIsNotIn,
    kIsAfter,
    kIsNotAfter,
    kIsBefore,
    kIsNotBefore,
    kIsOnOrAfter,
    kIsOnOrBefore,
    kInLastDays,
    kNotInLastDays,
    kIsHighest,
    kIsLowest,
    kAggTotal,
    kAggAverage,
    kAggCount,
    kAggHighest,
    kAggLowest,
    kAggDeviation,
    kAggVariance,
    kAggForEach,
    kAggForEachAndAll,
    kSayWith,
    kSayCalled,
    kSayToday,
    kSayDaysFromToday,
    kSayEveryYear,
    kWhichFieldChange,
    kRefuseThisRecordValue,
    kNounForm,
    kRefuseHiddenField,
    kRefuseNotCarried,
    kChangeByHowMuch,
    kSayDidYouMean,
    kRefuseNoField,
    kCount
};

class QueryGrammar {
public:
    // None when the block does not read as grammar data.
    static std::optional<QueryGrammar> Read(std::span<const uint8_t> data);

    uint8_t Version() const { return version_; }
    uint8_t VocabularyVersion() const { return vocabularyVersion_; }
    // The number of a word of the grammar's own list (430 up).
    std::optional<uint16_t> Word(std::string_view word) const;
    const std::string& Text(QueryText text) const { return texts_[static_cast<size_t>(text)]; }
    // The text with %1 and %2 replaced.
    std::string Say(QueryText text, std::string_view first = {}, std::string_view second = {}) const;

private:
    uint8_t version_ = 0;
    uint8_t vocabularyVersion_ = 0;
    std::vector<uint8_t> words_;
    std::vector<std::string> texts_;
};

// The first number of the grammar's own words.
inline constexpr uint16_t kFirstGrammarWord = 430;

}  // namespace eng
