// Looking up request words and cutting requests into tokens.
#include "platform/ksdbeng/language/Lexicon.h"

#include "platform/ksdbeng/language/Grammar.h"
#include "platform/ksdbeng/language/LexicalDatabase.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>
#include <array>

namespace eng {

namespace {

// Turns a request into tokens and gives its words their numbers, classes and values. Tokenize
// hands the text to a Scanner, which tries its readers in a fixed order at each place and calls
// back into Find for words and signs. Find tries the word as it stands, then with one ending taken
// off, and lets the lexical database, when there is one, veto the shortened form. The free
// functions work on the resulting numbers through tables and ranges, so they rely on the numbering
// in the header staying as it is.
constexpr size_t kShortestStem = 3;

// Both ends are inclusive; a range for a single word repeats its number.
struct Range {
    uint16_t first, last;
    WordClass wordClass;
};

// Classes by ranges of word numbers; the first range holding a number wins.
constexpr Range kClasses[] = {
    {0, 2, WordClass::kUnit},
    {3, 4, WordClass::kArticle},
    {135, 135, WordClass::kArticle},
    {5, 9, WordClass::kArithmetic},
    {10, 20, WordClass::kAggregate},
    {21, 21, WordClass::kArithmetic},
    {23, 24, WordClass::kArithmetic},
    {25, 28, WordClass::kCopula},
    {29, 29, WordClass::kRelation},
    {42, 46, WordClass::kCopula},
    {30, 41, WordClass::kAuxiliary},
    {47, 56, WordClass::kTemporal},
    {439, 439, WordClass::kTemporal},
    {57, 60, WordClass::kNegatedVerb},
    {189, 191, WordClass::kNegatedVerb},
    {229, 231, WordClass::kNegatedVerb},
    {341, 347, WordClass::kNegatedVerb},
    {61, 65, WordClass::kEmptyWord},
    {66, 78, WordClass::kYesNoWord},
    {80, 84, WordClass::kNaming},
    {85, 86, WordClass::kSeparator},
    {93, 93, WordClass::kDisplayVerb},
    {104, 104, WordClass::kDisplayVerb},
    {118, 118, WordClass::kDisplayVerb},
    {160, 160, WordClass::kDisplayVerb},
    {166, 166, WordClass::kDisplayVerb},
    {498, 498, WordClass::kDisplayVerb},
    {499, 500, WordClass::kFiller},
    {502, 503, WordClass::kNumberWord},
    {504, 510, WordClass::kFiller},
    {511, 520, WordClass::kNegatedVerb},
    {94, 94, WordClass::kDirection},
    {91, 91, WordClass::kOther},
    {101, 101, WordClass::kOther},
    {102, 102, WordClass::kOther},
    {112, 113, WordClass::kOther},
    {128, 128, WordClass::kOther},
    {131, 131, WordClass::kQuantifier},
    {134, 134, WordClass::kOther},
    {136, 136, WordClass::kOther},
    {139, 139, WordClass::kOther},
    {142, 143, WordClass::kOther},
    {147, 147, WordClass::kQuestion},
    {149, 149, WordClass::kOther},
    {87, 154, WordClass::kFiller},
    {157, 159, WordClass::kCreate},
    {162, 162, WordClass::kQuestion},
    {163, 163, WordClass::kFiller},
    {167, 173, WordClass::kQuestion},
    {174, 182, WordClass::kCrosstab},
    {183, 186, WordClass::kDelete},
    {187, 188, WordClass::kFiller},
    {192, 193, WordClass::kRelation},
    {194, 194, WordClass::kSuperlative},
    {197, 197, WordClass::kSuperlative},
    {195, 196, WordClass::kOrdinal},
    {198, 204, WordClass::kObjectNoun},
    {219, 219, WordClass::kObjectNoun},
    {205, 213, WordClass::kQuantifier},
    {420, 422, WordClass::kQuantifier},
    {220, 225, WordClass::kPercent},
    {226, 228, WordClass::kGrouping},
    {233, 238, WordClass::kFiller},
    {241, 246, WordClass::kUpdateVerb},
    {248, 249, WordClass::kUpdateVerb},
    {392, 396, WordClass::kUpdateVerb},
    {250, 255, WordClass::kDirection},
    {494, 495, WordClass::kDirection},
    {256, 259, WordClass::kRelation},
    {298, 317, WordClass::kRelation},
    {266, 274, WordClass::kVague},
    {418, 419, WordClass::kVague},
    {423, 425, WordClass::kVague},
    {275, 297, WordClass::kMonth},
    {318, 337, WordClass::kSuperlative},
    {338, 340, WordClass::kOrdinal},
    {472, 480, WordClass::kOrdinal},
    {348, 348, WordClass::kSortVerb},
    {398, 399, WordClass::kSortVerb},
    {493, 493, WordClass::kSortVerb},
    {352, 375, WordClass::kDisplayVerb},
    {376, 389, WordClass::kPronoun},
    {390, 391, WordClass::kRatio},
    {397, 397, WordClass::kFiller},
    {410, 417, WordClass::kTimeUnit},
    {426, 429, WordClass::kFiller},
    {442, 471, WordClass::kNumberWord},
};

// The month of each month word from APR (275) on, in vocabulary order.
constexpr std::array<uint8_t, 23> kMonths = {4, 4, 8, 8, 12, 12, 2, 2, 1, 1, 7, 7, 6, 6, 3, 3, 5, 11, 11, 10, 10, 9, 9};

bool IsWordByte(char c)
{
    // Bytes from 0x80 up count as letters, so a UTF-8 character of several bytes is not split in
    // the middle of a word. The cast is needed because char may be signed, and such bytes would
    // then compare as negative.
    return IsLetterAZ(c) || IsDigit(c) || static_cast<uint8_t>(c) >= 0x80;
}

bool IsWordStart(char c)
{
    return IsLetterAZ(c) || static_cast<uint8_t>(c) >= 0x80;
}

// Sign takes the first entry that matches, so the two-character signs must stand before their
// first characters: with < ahead of <=, the text <= would become two tokens.
constexpr std::string_view kSigns[] = {"<=", ">=", "<>", "/=", "><", "<", ">", "=", "+", "-", "*", "/", "%",
                                       ",",  ";",  "(",  ")",  ".",  "?", "!", ":", "&"};

}  // namespace

WordClass ClassOf(uint16_t number)
{
    // Order in the table decides where ranges overlap. 135 (THE) lies within 87 to 154, the
    // fillers, but gives kArticle because its own entry stands earlier; moving the wide range up
    // would hide such exceptions. A number in no range, such as 22 (AND), ends as kOther.
    for (const Range& range : kClasses)
        if (number >= range.first && number <= range.last)
            return range.wordClass;
    return WordClass::kOther;
}

int MonthOf(uint16_t number)
{
    // The range test keeps the index within the 23 entries: 275 gives index 0 and April, 291 gives
    // index 16 and May, 297 gives index 22 and September. The month words must therefore stay
    // consecutive.
    return number >= word::kApr && number <= word::kSeptember ? kMonths[number - word::kApr] : 0;
}

std::optional<int64_t> NumberWordValue(uint16_t number)
{
    // The number words run without gaps, so the value follows from the distance: 442 gives 1 and
    // 461 gives 20.
    if (number >= word::kOne && number <= word::kTwenty)
        return number - word::kOne + 1;
    // The tens count up from 3: 462 gives 10 * (0 + 3) = 30 and 468 gives 10 * (6 + 3) = 90.
    if (number >= word::kThirty && number <= word::kNinety)
        return 10 * (number - word::kThirty + 3);
    if (number == word::kHundred)
        return 100;
    if (number == word::kThousand)
        return 1000;
    if (number == word::kMillion)
        return 1000000;
    if (number == word::kDozen)
        return 12;
    // NONE has the value 0, which is different from the empty result for a word without a value,
    // so callers must test the optional and not the number.
    if (number == word::kNone)
        return 0;
    // FIRST has number 195, far from the other ordinals, and needs its own case; SECOND (472) to
    // TENTH (480) give 2 to 10 below.
    if (number == word::kFirst)
        return 1;
    if (number >= word::kSecond && number <= word::kTenth)
        return number - word::kSecond + 2;
    return std::nullopt;
}

std::string Upper(std::string_view text)
{
    // Folding replaces byte by byte, so the result is as long as the text and places in one hold
    // for the other. Letters outside A-Z are not converted to capitals.
    std::string upper(text);
    for (char& c : upper)
        c = FoldAZ(c);
    return upper;
}

// The grammar is kept by reference and must outlive the lexicon, whereas the database is shared. A
// null database is allowed and turns off the base form check.
Lexicon::Lexicon(const QueryGrammar& grammar, NumberStyle style, DateOrder order,
                 std::shared_ptr<const LexicalDatabase> database)
    : grammar_(grammar), database_(std::move(database)), style_(style), order_(order)
{
}

bool Lexicon::IsBaseForm(std::string_view upper, std::string_view stem) const
{
    // Without a database there is nothing to check against, and the ending rules alone decide.
    if (!database_)
        return true;
    std::string word = LemmaOf(upper), base = LemmaOf(stem);
    bool known = false;
    // One part of speech that yields the stem is enough. The word is refused only when the
    // database gives it base forms and the stem is among none of them, so `known` has to be
    // gathered over the whole loop.
    for (PartOfSpeech pos : kPartsOfSpeech) {
        std::vector<std::string> forms = database_->BaseForms(word, pos);
        known = known || !forms.empty();
        if (std::find(forms.begin(), forms.end(), base) != forms.end())
            return true;
    }
    // A word the database does not hold keeps the engine's own endings.
    return !known;
}

std::optional<uint16_t> Lexicon::Exact(std::string_view upper) const
{
    // The engine's vocabulary is asked first, so its number wins for a word that the grammar also
    // holds.
    if (std::optional<uint16_t> number = Resources().VocabularyWord(upper))
        return number;
    return grammar_.Word(upper);
}

std::optional<uint16_t> Lexicon::Find(std::string_view upper, bool* inflected) const
{
    // Cleared before the lookup, so that a word found as typed, or not found at all, leaves false
    // and not the caller's old value.
    if (inflected)
        *inflected = false;
    if (std::optional<uint16_t> number = Exact(upper))
        return number;
    struct Ending {
        std::string_view ending, replacement;
    };
    // The order matters, as the first accepted form wins. 'S stands before S so that the
    // apostrophe goes too, and ING is tried bare before it is replaced by E: RAISING gives RAIS,
    // then RAISE. One ending is taken off, not several in turn.
    static constexpr Ending kEndings[] = {{"'S", ""}, {"S", ""},  {"ES", ""},  {"IES", "Y"}, {"IED", "Y"},
                                          {"ED", ""}, {"D", ""},  {"ING", ""}, {"ING", "E"}, {"'", ""}};
    for (const Ending& e : kEndings) {
        // The length test comes first because it keeps the subtraction from wrapping below zero;
        // it also refuses a word that is nothing but the ending.
        if (upper.size() <= e.ending.size() || upper.substr(upper.size() - e.ending.size()) != e.ending)
            continue;
        std::string stem = std::string(upper.substr(0, upper.size() - e.ending.size())) + std::string(e.replacement);
        // The length is taken after the replacement: TIES less IES plus Y is TY, two bytes, and is
        // skipped.
        if (stem.size() < kShortestStem)
            continue;
        // A stem that is in the vocabulary but fails the base form check does not end the search;
        // the endings further down are still tried.
        if (std::optional<uint16_t> number = Exact(stem); number && IsBaseForm(upper, stem)) {
            if (inflected)
                *inflected = true;
            return number;
        }
    }
    return std::nullopt;
}

namespace {

// Reads tokens from a request, one at a time.
class Scanner {
public:
    Scanner(const Lexicon& lexicon, std::string_view text, NumberStyle style, DateOrder order)
        : lexicon_(lexicon), text_(text), style_(style), order_(order)
    {
    }

    std::vector<Token> All()
    {
        std::vector<Token> tokens;
        // Blanks are skipped before the end is tested, so trailing blanks give no token and a
        // blank request gives an empty list.
        while (SkipBlanks(), at_ < text_.size()) {
            Token token;
            token.at = at_;
            // The order of the readers is part of the rules. Decade and Temporal come before
            // Number, which would refuse 1990s for its letter and cut 1/2/2020 at the first slash.
            // A reader that returns false must leave `at_` and the token untouched, because the
            // next one starts from the same state.
            if (!(Quoted(token) || Decade(token) || Temporal(token) || Number(token) || Word(token) || Sign(token))) {
                // A byte nothing reads: kept as a sign without meaning.
                token.kind = TokenKind::kSign;
                // Taking one byte here guarantees that the loop moves on even when all the readers
                // decline.
                token.text = token.upper = std::string(1, text_[at_++]);
            }
            tokens.push_back(std::move(token));
        }
        return tokens;
    }

private:
    // Past the end this gives a zero byte, which is no digit, letter or sign, so the readers can
    // look several places ahead without testing the length.
    char At(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    void SkipBlanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' ||
                                      text_[at_] == '\n'))
            ++at_;
    }

    bool Quoted(Token& token)
    {
        char quote = At(at_);
        if (quote != '"' && quote != '\'')
            return false;
        // The first matching quote closes the text; there is no escape for a quote inside it. In
        // '90s and '80s the second apostrophe is followed by a digit, so the text is not taken as
        // quoted and Decade gets its turn.
        size_t close = text_.find(quote, at_ + 1);
        // A single quote opens a text only when one closes it before a
        // word ends, so O'Brien and the employees' stay words.
        if (quote == '\'' && (close == std::string_view::npos || IsWordByte(At(close + 1))))
            return false;
        // A double quote that is not closed takes all the rest of the request as its text.
        size_t end = close == std::string_view::npos ? text_.size() : close;
        token.kind = TokenKind::kQuoted;
        token.text = std::string(text_.substr(at_ + 1, end - at_ - 1));
        token.upper = Upper(token.text);
        at_ = close == std::string_view::npos ? text_.size() : close + 1;
        return true;
    }

    // "1990s", "1990's", "90s", "'90s": the ten years from a year ending in
    // 0; two digits are the 1900s from 50 on, else the 2000s.
    bool Decade(Token& token)
    {
        // The comparison adds 1 when an apostrophe stands before a digit, which steps over it; the
        // token's text still includes it.
        size_t start = at_ + (At(at_) == '\'' && IsDigit(At(at_ + 1)));
        size_t end = start;
        while (IsDigit(At(end)))
            ++end;
        size_t digits = end - start;
        // The count is tested first, so At(end - 1) is read only when there are digits before
        // `end`. 1995s is refused for its last digit.
        if ((digits != 2 && digits != 4) || At(end - 1) != '0')
            return false;
        size_t suffix = end + (At(end) == '\'');
        // The s must end the word: 90s is a decade, 90sec is not.
        if (FoldAZ(At(suffix)) != 'S' || IsWordByte(At(suffix + 1)))
            return false;
        int year = std::stoi(std::string(text_.substr(start, digits)));
        // 90 gives 1990 and 50 gives 1950, but 40 gives 2040 and 00 gives 2000.
        if (digits == 2)
            year += year >= 50 ? 1900 : 2000;
        token.kind = TokenKind::kDate;
        token.decade = true;
        // Both ends belong to the decade: 1990 runs from 1 January 1990 to 31 December 1999.
        token.period = {DayNumber(year, 1, 1), DayNumber(year + 9, 12, 31), 0};
        token.number.digits = std::to_string(year);
        token.text = std::string(text_.substr(at_, suffix + 1 - at_));
        token.upper = Upper(token.text);
        at_ = suffix + 1;
        return true;
    }

    // Digits joined by / - . or : : a date or a time.
    bool Temporal(Token& token)
    {
        if (!IsDigit(At(at_)))
            return false;
        size_t end = at_;
        int separators = 0;
        char separator = 0;
        // A separator counts only with a digit after it, so the full stop in "before 1/2/2020." is
        // left outside the date.
        while (IsDigit(At(end)) || ((At(end) == '/' || At(end) == '-' || At(end) == '.' || At(end) == ':') &&
                                     IsDigit(At(end + 1)))) {
            if (!IsDigit(At(end))) {
                // One kind of separator must serve throughout; 1/2-2020 is given up here.
                if (separator && At(end) != separator)
                    return false;
                separator = At(end);
                ++separators;
            }
            ++end;
        }
        // Plain digits are no date, but can still be an hour, as in 5 pm. `end` is then the place
        // just after them.
        if (separators == 0)
            return Hour(token, end);
        if (IsWordStart(At(end)) || (separator == '.' && separators < 2))
            return false;
        std::string_view text = text_.substr(at_, end - at_);
        // The letters are added to the time only if they are one of these four. In "10:30 meeting"
        // `end` stays where it was, and the word is read as the next token.
        if (separator == ':') {
            size_t suffix = end;
            std::string letters = LettersAfter(end, suffix);
            if (letters == "AM" || letters == "PM" || letters == "A" || letters == "P")
                end = suffix;
            std::optional<int64_t> seconds = ParseTime(text_.substr(at_, end - at_));
            if (!seconds)
                return false;
            token.kind = TokenKind::kTime;
            token.seconds = *seconds;
        } else {
            // Digits with separators that make no date in this order are declined, which leaves
            // them to Number and Sign.
            std::optional<DatePeriod> period = ParseDatePeriod(text, order_);
            if (!period)
                return false;
            token.kind = TokenKind::kDate;
            token.period = *period;
        }
        token.text = std::string(text_.substr(at_, end - at_));
        token.upper = Upper(token.text);
        at_ = end;
        return true;
    }

    // The letters after `end` and its blanks (AM, PM), A-Z folded; where
    // they end in `suffix`.
    std::string LettersAfter(size_t end, size_t& suffix) const
    {
        size_t after = end;
        // Only spaces are stepped over here, not the tabs and line ends that SkipBlanks also
        // passes. When no letter follows, the result is empty.
        while (At(after) == ' ')
            ++after;
        suffix = after;
        while (IsLetterAZ(At(suffix)))
            ++suffix;
        return Upper(text_.substr(after, suffix - after));
    }

    // "5 pm", "11am": an hour of the clock.
    bool Hour(Token& token, size_t end)
    {
        size_t suffix = end;
        std::string letters = LettersAfter(end, suffix);
        // A and P alone are not enough without minutes, so "5 a day" remains a number and an
        // article.
        if ((letters != "AM" && letters != "PM") || IsWordByte(At(suffix)))
            return false;
        std::optional<int64_t> seconds = ParseTime(text_.substr(at_, suffix - at_));
        if (!seconds)
            return false;
        token.kind = TokenKind::kTime;
        token.seconds = *seconds;
        token.text = std::string(text_.substr(at_, suffix - at_));
        token.upper = Upper(token.text);
        at_ = suffix;
        return true;
    }

    bool Number(Token& token)
    {
        size_t start = at_;
        bool currency = At(start) == '$';
        size_t digits = start + currency;
        // A number may start with the decimal sign if a digit follows, as in .5 where that sign is
        // a point. A leading minus is not taken: -5 becomes a sign and a number.
        if (!IsDigit(At(digits)) && !(At(digits) == style_.decimal && IsDigit(At(digits + 1))))
            return false;
        size_t end = digits;
        bool point = false;
        // A group sign belongs to the number only before exactly three digits and ahead of the
        // decimal sign. With a comma as group sign, 1,234 is one number, but 1,2345 stops after
        // the 1 and leaves the comma as a separator. A second decimal sign also ends the number.
        while (IsDigit(At(end)) ||
               (At(end) == style_.group && !point && IsDigit(At(end + 1)) && IsDigit(At(end + 2)) &&
                IsDigit(At(end + 3)) && !IsDigit(At(end + 4))) ||
               (At(end) == style_.decimal && !point && IsDigit(At(end + 1)))) {
            point = point || At(end) == style_.decimal;
            ++end;
        }
        std::optional<Decimal> value = ParseDecimal(text_.substr(digits, end - digits), style_);
        if (!value)
            return false;
        int power = 0;
        size_t suffix = end;
        // The letters must touch the digits, unlike AM and PM, and are judged as a whole: 5k is
        // 5000, while 5km is refused.
        while (IsLetterAZ(At(suffix)))
            ++suffix;
        std::string letters = Upper(text_.substr(end, suffix - end));
        if (letters == "K" || letters == "M" || letters == "B") {
            power = letters == "K" ? 3 : letters == "M" ? 6 : 9;
            end = suffix;
        } else if (letters == "ST" || letters == "ND" || letters == "RD" || letters == "TH") {
            token.ordinal = true;
            end = suffix;
        } else if (!letters.empty()) {
            return false;
        }
        // The percent sign is tested after the suffix, and only where it touches the number; the
        // value itself is not divided by 100.
        if (At(end) == '%') {
            token.percent = true;
            ++end;
        }
        token.kind = TokenKind::kNumber;
        token.number = Scaled(*value, power);
        token.currency = currency;
        token.text = std::string(text_.substr(start, end - start));
        token.upper = Upper(token.text);
        at_ = end;
        return true;
    }

    static Decimal Scaled(Decimal value, int power)
    {
        // The power is first used up by moving the decimal point, and what is left adds zeros.
        // 2.5K has digits 25, one place and power 3: it ends with no places and power 2, giving
        // 2500. 1.2345K uses up all three and keeps one place, giving 1234.5.
        while (power > 0 && value.places > 0) {
            --value.places;
            --power;
        }
        value.digits += std::string(power, '0');
        // Leading zeros are dropped, also when the power is 0, but a value of nothing but zeros
        // keeps one, so the digits are not left empty.
        size_t first = value.digits.find_first_not_of('0');
        value.digits = first == std::string::npos ? "0" : value.digits.substr(first);
        return value;
    }

    bool Word(Token& token)
    {
        if (!IsWordStart(At(at_)))
            return false;
        size_t end = at_;
        // An apostrophe, hyphen or ampersand stays inside a word only when a word byte follows,
        // which keeps year-end and R&D whole while "sales - costs" gives a sign.
        while (IsWordByte(At(end)) || ((At(end) == '\'' || At(end) == '-' || At(end) == '&') && IsWordByte(At(end + 1))))
            ++end;
        // A closing apostrophe of a plural possessive belongs to the word.
        if (At(end) == '\'' && !IsWordByte(At(end + 1)))
            ++end;
        token.kind = TokenKind::kWord;
        token.text = std::string(text_.substr(at_, end - at_));
        token.upper = Upper(token.text);
        // A word that is not found is still a token, with no number; names and other unknown words
        // come through this way.
        token.word = lexicon_.Find(token.upper, &token.inflected);
        at_ = end;
        return true;
    }

    bool Sign(Token& token)
    {
        for (std::string_view sign : kSigns) {
            // Near the end of the request the piece is shorter than a two-character sign and
            // simply does not match.
            if (text_.substr(at_, sign.size()) != sign)
                continue;
            token.kind = TokenKind::kSign;
            token.text = token.upper = std::string(sign);
            // The ampersand is given the number of AND directly, so rules that take AND also take
            // it. The other signs are looked up and may have no number.
            token.word = sign == "&" ? std::optional<uint16_t>(word::kAnd) : lexicon_.Find(token.upper);
            at_ += sign.size();
            return true;
        }
        return false;
    }

    const Lexicon& lexicon_;
    // A view into the caller's request, which must live as long as the scanner; the tokens hold
    // their own copies of the text.
    std::string_view text_;
    NumberStyle style_;
    DateOrder order_;
    size_t at_ = 0;
};

}  // namespace

std::vector<Token> Lexicon::Tokenize(std::string_view request) const
{
    // The scanner lives for this one statement, so its references to the lexicon and the request
    // cannot outlast them, and the lexicon keeps no state from a request.
    return Scanner(*this, request, style_, order_).All();
}

namespace {

// Common first names given to one sex only, in alphabetical order; names
// given to both (Sam, Alex, Jo) are in neither.
constexpr std::string_view kFemaleNames[] = {
    "ABIGAIL", "ADA", "ADELE", "AGNES", "AISHA", "ALICE", "ALISON", "AMANDA", "AMBER", "AMELIA", "AMY", "ANA",
    "ANGELA", "ANITA", "ANN", "ANNA", "ANNE", "ANNIE", "ANYA", "AUDREY", "BARBARA", "BEATRICE", "BELLA", "BETH",
    "BETTY", "BRENDA", "BRIDGET", "CARLA", "CARMEN", "CAROL", "CAROLINE", "CATHERINE", "CHARLOTTE", "CHLOE",
    "CLAIRE", "CLARA", "CYNTHIA", "DAISY", "DEBORAH", "DIANA", "DIANE", "DONNA", "DOROTHY", "EILEEN", "ELAINE",
    "ELENA", "ELIZABETH", "ELLA", "ELLEN", "ELSA", "EMILY", "EMMA", "ERICA", "ESTHER", "EVA", "EVE", "FARAH",
    "FATIMA", "FIONA", "FRANCESCA", "GEMMA", "GEORGIA", "GILLIAN", "GINA", "GLORIA", "GRACE", "GRETA", "HANNAH",
    "HAZEL", "HEATHER", "HELEN", "HELENA", "HOLLY", "INGRID", "IRENE", "ISABEL", "ISABELLA", "JANE", "JANET",
    "JASMINE", "JENNIFER", "JENNY", "JESSICA", "JOAN", "JOANNA", "JOSEPHINE", "JOY", "JUDITH", "JULIA", "JULIE",
    "KAREN", "KATE", "KATHERINE", "KATIE", "KELLY", "LAURA", "LEAH", "LINDA", "LISA", "LOUISE", "LUCY", "LYDIA",
    "MAGGIE", "MARGARET", "MARIA", "MARIE", "MARTHA", "MARY", "MAYA", "MEGAN", "MELANIE", "MICHELLE", "MOLLY",
    "MONICA", "NADIA", "NANCY", "NAOMI", "NATALIE", "NICOLA", "NINA", "NORA", "OLGA", "OLIVIA", "PAMELA",
    "PATRICIA", "PAULA", "PENNY", "PHOEBE", "PRIYA", "RACHEL", "REBECCA", "RITA", "ROSA", "ROSE", "RUTH", "SALLY",
    "SAMANTHA", "SANDRA", "SARA", "SARAH", "SOFIA", "SOPHIE", "SUSAN", "SYLVIA", "TERESA", "TINA", "VALERIE",
    "VANESSA", "VERA", "VICTORIA", "WENDY", "YVONNE", "ZOE",
};
// Like the list above, it must stay in ascending byte order and in capitals, as binary search
// would otherwise miss names that are there. A new name belongs in one list only.
constexpr std::string_view kMaleNames[] = {
    "AARON", "ADAM", "AHMED", "ALAN", "ALBERT", "ALEXANDER", "ALFRED", "ALI", "ANDREW", "ANDY", "ANTHONY",
    "ANTONIO", "ARTHUR", "BARRY", "BEN", "BENJAMIN", "BERNARD", "BILL", "BOB", "BRIAN", "BRUCE", "CARL", "CARLOS",
    "CHARLES", "CHRISTOPHER", "CLIVE", "COLIN", "CRAIG", "DANIEL", "DAVE", "DAVID", "DEAN", "DENNIS", "DEREK",
    "DONALD", "DOUGLAS", "DUNCAN", "EDWARD", "ERIC", "FRANK", "FRED", "GARY", "GEOFFREY", "GEORGE", "GERALD",
    "GORDON", "GRAHAM", "GREG", "HAROLD", "HARRY", "HENRY", "HUGH", "IAN", "IVAN", "JACK", "JACOB", "JAMES",
    "JASON", "JEFF", "JOHN", "JONATHAN", "JOSE", "JOSEPH", "JUAN", "KEITH", "KEN", "KENNETH", "KEVIN", "LARRY",
    "LEO", "LUIS", "LUKE", "MALCOLM", "MARCUS", "MARK", "MARTIN", "MATTHEW", "MICHAEL", "MIGUEL", "MOHAMMED",
    "MUHAMMAD", "NEIL", "NICHOLAS", "NIGEL", "OLIVER", "OMAR", "OSCAR", "PATRICK", "PAUL", "PEDRO", "PETER",
    "PHILIP", "RAJ", "RALPH", "RAYMOND", "RICHARD", "ROBERT", "ROGER", "RONALD", "ROY", "RUSSELL", "SAMUEL",
    "SCOTT", "SEAN", "SIMON", "STEPHEN", "STEVE", "STEVEN", "STUART", "THOMAS", "TIM", "TIMOTHY", "TOM", "TONY",
    "TREVOR", "VICTOR", "VINCENT", "WALTER", "WAYNE", "WILLIAM",
};

}  // namespace

std::optional<NameSex> SexOfFirstName(std::string_view upper)
{
    // The match is on the whole name, so MARY is found and MARY'S is not. An empty result means
    // that the name tells nothing.
    if (std::binary_search(std::begin(kFemaleNames), std::end(kFemaleNames), upper))
        return NameSex::kFemale;
    if (std::binary_search(std::begin(kMaleNames), std::end(kMaleNames), upper))
        return NameSex::kMale;
    return std::nullopt;
}

}  // namespace eng
