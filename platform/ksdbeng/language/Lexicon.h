// The words of plain-English requests: the engine's vocabulary (numbers 0 to
// 429, kept as the engine's resources give them) and the grammar's own words
// (430 up), found with their regular inflections; and the tokens a request
// is cut into: words, numbers, dates, times, texts in quotes and signs.
//
// A word is looked up as typed (letters A-Z folded), then without 'S, S,
// ES, IES (for Y), IED (for Y), ED, D, ING and ING (for E), the first form
// found winning. A stripped form must keep three letters, so short names
// (TED, FED) never read as words they are not. Given the lexical database,
// a stripped form must also be one of the word's base forms there, so
// NOTES is never NOT and SHED never SHE.
#pragma once

#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Values.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class QueryGrammar;
class LexicalDatabase;

// Word numbers the rules name.
namespace word {
inline constexpr uint16_t kB = 0, kK = 1, kM = 2, kA = 3, kAn = 4, kPlusSign = 5, kMinusSign = 6, kLess = 7,
                          kMinus = 8, kPlus = 9, kAdd = 10, kAverage = 11, kCount = 12, kMean = 13,
                          kSubaverage = 14, kSubtotal = 15, kSum = 16, kSumming = 17, kTotal = 18, kTotalling = 19,
                          kVariance = 20, kStar = 21, kAnd = 22, kTimes = 23, kSlash = 24, kAre = 25, kBe = 27,
                          kIs = 28, kEqualSign = 29, kAs = 30, kFor = 31, kIn = 32, kOn = 33, kCan = 34, kCould = 35, kDid = 36,
                          kDo = 37, kDoes = 38, kHad = 39, kHas = 40, kHave = 41, kWas = 42, kWere = 43, kAfter = 47,
                          kBefore = 48, kBeginning = 49, kCommencing = 50, kEnding = 51, kFollowing = 52,
                          kPreceding = 53, kSince = 54, kStarting = 55, kSucceeding = 56, kArent = 57, kWerent = 60,
                          kAbsent = 61, kNull = 65, kF = 66, kNo = 71, kNon = 72, kYes = 78, kBy = 79, kCall = 80, kDubbed = 83,
                          kNamed = 84, kComma = 85, kSemicolon = 86, kAbout = 87, kAlso = 90, kBoth = 91, kBut = 92,
                          kCalculate = 93, kAlphabetically = 94, kDatabase = 99, kEither = 101, kGet = 104,
                          kGiven = 106, kI = 110, kInclude = 113, kJust = 114, kLets = 117, kMe = 121, kNow = 123, kOk = 124, kOnly = 125,
                          kPlease = 127, kRun = 128, kStill = 132, kThank = 133, kUs = 141, kWe = 145, kWill = 150, kWish = 151,
                          kWould = 152, kYou = 153,
                          kThat = 134, kThe = 135, kThen = 136, kThere = 137, kTo = 139, kUse = 142, kVs = 143,
                          kWant = 144, kWhat = 147, kWhich = 149, kNot = 155, kNumber = 156, kCreate = 157,
                          kEnter = 158, kMake = 159, kProduce = 160, kFrom = 161, kHow = 162, kLet = 163,
                          kMuch = 164, kOf = 165, kSee = 166, kWhen = 167, kWhere = 169, kWheres = 170, kWho = 171,
                          kWhom = 172, kWhose = 173, kAgainst = 174, kVersus = 175, kCrossLast = 182, kDone = 188,
                          kDelete = 183, kErase = 184, kRemove = 185, kRid = 186, kDidnt = 189, kDont = 191,
                          kEarlier = 192, kLater = 193, kEarliest = 194, kFirst = 195, kLast = 196, kLatest = 197,
                          kColumn = 198, kData = 199, kEntry = 200, kField = 201, kInfo = 202, kInformation = 203,
                          kValue = 204, kAny = 205, kAnyone = 206, kEverybody = 207, kEveryone = 208,
                          kEverything = 209, kSome = 210, kThing = 213, kExclusive = 214, kExclusively = 215, kInclusive = 216,
                          kInclusively = 217, kForm = 218, kRecord = 219, kFraction = 220, kPercentSign = 223,
                          kPercent = 224, kPercentage = 225, kBreak = 226, kGroup = 227, kGrouping = 228,
                          kHadnt = 229, kHaving = 232, kItsWord = 235, kTheir = 236, kDuring = 239, kWithin = 240,
                          kCut = 241, kDecrease = 242, kIncrease = 243, kLower = 244, kRaise = 245, kReduce = 246,
                          kUp = 247, kDivide = 248, kMultiply = 249, kAlpha = 250, kAlphabetical = 251,
                          kAscending = 252, kDecreasing = 253, kDescending = 254, kIncreasing = 255,
                          kNotEqualSign = 256, kSlashEqual = 257, kNotEqualBack = 258, kEqual = 259,
                          kExclude = 260, kExcluding = 261, kIncluding = 262, kMatch = 263, kNeither = 264,
                          kNor = 265, kBig = 266, kFew = 267, kGreat = 268, kHigh = 269, kLarge = 270,
                          kLittle = 271, kLow = 272, kMany = 273, kSmall = 274, kApr = 275, kSeptember = 297,
                          kAbove = 298, kBelow = 299, kBetter = 300, kBigger = 301, kExceed = 302, kFewer = 303,
                          kGreater = 304, kHigher = 305, kLarger = 306, kLittler = 307, kMore = 308, kOver = 309,
                          kPoorer = 310, kSmaller = 311, kUnder = 312, kWorse = 313, kLessSign = 314,
                          kLessEqualSign = 315, kGreaterSign = 316, kGreaterEqualSign = 317, kBest = 318,
                          kBiggest = 319, kBottom = 320, kFewest = 321, kGreatest = 322, kHighest = 323,
                          kLargest = 324, kLeast = 325, kLittlest = 326, kLowest = 327, kMax = 328, kMaxes = 329,
                          kMaximum = 330, kMin = 331, kMinimum = 332, kMost = 333, kPoorest = 334,
                          kSmallest = 335, kTop = 336, kWorst = 337, kNext = 338, kPast = 339, kPrevious = 340,
                          kCant = 341, kWouldnt = 347, kWithout = 345, kOrder = 348, kProgression = 349,
                          kSequence = 350, kWith = 351, kDisplay = 352, kFetch = 353, kFind = 354, kFound = 355,
                          kGive = 356, kList = 357, kPrint = 359, kReport = 361, kRetrieval = 362,
                          kRetrieve = 363, kSearch = 364, kSelect = 365, kShow = 366, kSpec = 368,
                          kSpecification = 369, kView = 373, kWrite = 374, kWritten = 375, kHe = 376,
                          kHer = 378, kHim = 379, kIt = 380, kShe = 382, kThem = 385, kThese = 386, kThey = 387,
                          kThose = 389, kQuotient = 390, kRatio = 391, kChange = 392, kReset = 393,
                          kResetting = 394, kSet = 395, kSetting = 396, kRank = 398, kSort = 399,
                          kThrough = 400, kBegin = 401, kEnd = 402, kStart = 403, kDetail = 404, kStandard = 405,
                          kContain = 406, kSummarize = 407, kSummary = 408, kAt = 409, kDate = 410, kDay = 411,
                          kHour = 412, kMinute = 413, kMonth = 414, kTime = 415, kWeek = 416, kYear = 417,
                          kEarly = 418, kLate = 419, kAll = 420, kEach = 421, kEvery = 422, kWell = 425;
// The grammar's own words.
inline constexpr uint16_t kOr = 430, kThan = 431, kBetween = 432, kLike = 433, kToday = 434, kYesterday = 435,
                          kTomorrow = 436, kThis = 437, kAgo = 438, kUntil = 439, kPer = 440, kExactly = 441,
                          kOne = 442, kTwenty = 461, kThirty = 462, kNinety = 468, kHundred = 469,
                          kThousand = 470, kMillion = 471, kSecond = 472, kTenth = 480, kGo = 481, kMove = 482,
                          kOpen = 483, kJump = 484, kNew = 485, kCurrent = 486, kUpdate = 487, kExport = 488,
                          kScript = 489, kLabel = 490, kDeviation = 491, kExcept = 492, kArrange = 493,
                          kReverse = 494, kAlphabetic = 495, kAmong = 496, kSame = 497, kCompute = 498,
                          kIWould = 499, kWeWould = 500, kSave = 501, kDozen = 502, kNone = 503, kYet = 504,
                          kAlready = 505, kMine = 506, kIHave = 507, kWeHave = 508, kOur = 509,
                          kAltogether = 510;
}  // namespace word

// What a word is for, by its number.
enum class WordClass : uint8_t {
    kNone,
    kUnit,          // B K M after a number
    kArticle,       // A AN THE
    kArithmetic,    // + - PLUS MINUS LESS * / TIMES
    kAggregate,     // TOTAL AVERAGE COUNT ...
    kCopula,        // IS ARE BE
    kAuxiliary,     // prepositions and auxiliaries: filler unless a rule takes them
    kTemporal,      // AFTER BEFORE SINCE ...
    kNegatedVerb,   // ISN'T AREN'T DON'T ...
    kEmptyWord,     // ABSENT BLANK EMPTY MISSING NULL
    kYesNoWord,     // YES NO TRUE FALSE Y N T F ...
    kNaming,        // CALL NAMED ...
    kSeparator,     // , ;
    kFiller,        // discourse without meaning of its own
    kQuestion,      // WHAT WHO HOW WHEN WHERE ...
    kCreate,
    kCrosstab,
    kDelete,
    kOrdinal,       // FIRST LAST NEXT PREVIOUS ... in their own rules
    kObjectNoun,    // COLUMN DATA ENTRY FIELD INFO ... RECORD
    kQuantifier,    // ANY EVERYONE ... ALL EACH EVERY
    kPercent,
    kGrouping,      // BREAK GROUP GROUPING
    kUpdateVerb,    // CUT DECREASE INCREASE ... CHANGE SET
    kDirection,     // ASCENDING DESCENDING ...
    kRelation,      // comparatives, signs, EQUAL, <>
    kVague,         // BIG FEW HIGH ... EARLY LATE
    kMonth,
    kSuperlative,
    kDisplayVerb,
    kPronoun,
    kRatio,
    kSortVerb,      // RANK SORT ORDER ARRANGE
    kNumberWord,    // ONE ... MILLION
    kTimeUnit,
    kOther,         // words the rules take one by one
};

WordClass ClassOf(uint16_t number);

// The month (1..12) a month word names; 0 for another word.
int MonthOf(uint16_t number);
// The value of a number word (ONE .. MILLION) or ordinal (FIRST, SECOND ...).
std::optional<int64_t> NumberWordValue(uint16_t number);

enum class TokenKind : uint8_t { kWord, kNumber, kDate, kTime, kQuoted, kSign };

struct Token {
    TokenKind kind = TokenKind::kWord;
    std::string text;   // as typed (a quoted text without its quotes)
    std::string upper;  // A-Z folded
    size_t at = 0;      // place in the request
    std::optional<uint16_t> word;  // its number in the vocabulary
    bool inflected = false;        // found only without its ending
    // Numbers: the value with its units applied; the text of the digits.
    Decimal number;
    bool percent = false;
    bool currency = false;
    bool ordinal = false;
    // Dates and times; a decade ("1990s", "the 90s") is a date of its ten
    // years, with its first year as its number.
    DatePeriod period;
    bool decade = false;
    int64_t seconds = 0;
};

class Lexicon {
public:
    Lexicon(const QueryGrammar& grammar, NumberStyle style, DateOrder order,
            std::shared_ptr<const LexicalDatabase> database = nullptr);

    // The number of a word (A-Z folded), with inflections.
    std::optional<uint16_t> Find(std::string_view upper, bool* inflected = nullptr) const;
    std::vector<Token> Tokenize(std::string_view request) const;

private:
    std::optional<uint16_t> Exact(std::string_view upper) const;

    bool IsBaseForm(std::string_view upper, std::string_view stem) const;

    const QueryGrammar& grammar_;
    std::shared_ptr<const LexicalDatabase> database_;
    NumberStyle style_;
    DateOrder order_;
};

// A-Z folded.
std::string Upper(std::string_view text);

// Whom a common first name (A-Z folded) is given to, where that is
// certain; none for a name given to both or one not known. What a title
// (Mr, Mrs) says is checked against it.
enum class NameSex : uint8_t { kFemale, kMale };
std::optional<NameSex> SexOfFirstName(std::string_view upper);

}  // namespace eng
