// The words for a database's records besides its own name, the record
// named by its number or code, and values typed as one word of digits and
// letters.
#include "platform/ksdbeng/language/ParserState.h"

#include "platform/ksdbeng/values/Letters.h"

#include <algorithm>

namespace eng::parse {

namespace {

// Words a table's name may end with that say where the records are kept,
// not what they are: the word before is their noun (Member List, Vehicle Log).
constexpr const char* kContainers[] = {"LIST", "LOG", "LOGS", "REGISTER", "ROSTER", "RECORDS", "TABLE", "DATA",
                                       "FILE", "BOOK", "DIRECTORY", "LEDGER", "DATABASE", "DB", "TRACKER", "SHEET"};

bool IsPluralForm(const std::string& upper)
{
    return Singular(upper) != upper;
}

}  // namespace

size_t TableNounAt(const std::vector<Token>& called)
{
    size_t last = called.size() - 1;
    bool container = std::any_of(std::begin(kContainers), std::end(kContainers),
                                 [&](const char* c) { return called[last].upper == c; });
    return container && last > 0 ? last - 1 : last;
}

void Reader::FindRecordNouns()
{
    // A word that qualifies two fields' names or more and heads none, one
    // of them its number (Unit of Unit No and Unit Size): the things that
    // are numbered, which every one of those fields belongs to. Not a word
    // of amounts or their states (Labor of Labor Hrs and Labor Chg).
    std::map<std::string, size_t> qualified;
    std::set<std::string> heads, numbered;
    for (size_t f = 0; f < visible_.size(); ++f) {
        const std::vector<std::string>& name = names_[f];
        size_t head = HeadIndex(name);
        if (name.size() == 2 && IsIdentifier(name[1]))
            numbered.insert(name[0]);
        if (!name.empty())
            heads.insert(name[head]);
        std::set<std::string> words(name.begin(), name.begin() + std::min(head, name.size()));
        for (const std::string& w : words)
            ++qualified[w];
    }
    auto plainNoun = [&](const std::string& w) {
        return w.size() >= 3 && !lexicon_.Find(w) && Expansion(w) == w && !IsIdentifier(w) &&
               std::none_of(w.begin(), w.end(), [](char c) { return IsDigit(c); }) &&
               (!meanings_.Available() || meanings_.IsA(w, PartOfSpeech::kNoun));
    };
    for (const auto& [w, count] : qualified)
        if (count >= 2 && numbered.count(w) && !heads.count(w) && w != ownNoun_ && plainNoun(w) && Holding(w).empty())
            sharedNouns_.push_back(w);
    // A text field named after a person (Renter, Customer, Cust Name), or
    // the name of a thing (Dog Name, Boat Name): its people or things are
    // the records.
    for (size_t f = 0; f < visible_.size(); ++f)
        if (std::string named = NounOfName(f); !named.empty() && plainNoun(named))
            (meanings_.IsPerson(named) ? personNouns_ : namedNouns_).push_back(named);
}

std::string Reader::NounOfName(size_t f) const
{
    const std::vector<std::string>& name = names_[f];
    if (!IsTextKind(KindOf(*visible_[f])))
        return {};
    if (name.size() == 2 && name[1] == "NAME")
        return Expansion(name[0]);
    return name.size() == 1 && meanings_.IsPerson(Expansion(name[0])) ? Expansion(name[0]) : std::string();
}

bool Reader::IsRecordNoun(const std::string& upper) const
{
    // "how many people from Fairview" where the records are renters; the
    // people a business serves are its customers or clients, whatever it
    // calls them.
    static constexpr const char* kPeople[] = {"PEOPLE", "PERSONS", "FOLKS", "CUSTOMERS", "CLIENTS"};
    if (!personNouns_.empty() &&
        std::any_of(std::begin(kPeople), std::end(kPeople), [&](const char* p) { return upper == p; }))
        return true;
    auto of = [&](const std::vector<std::string>& nouns) {
        return std::any_of(nouns.begin(), nouns.end(), [&](const std::string& noun) { return IsSingularOf(upper, noun); });
    };
    // The singular of a person's field is the field ("renter"); of a
    // shared word, the record ("Dale's unit").
    return of(sharedNouns_) || (IsPluralForm(upper) && (of(personNouns_) || of(namedNouns_)));
}

bool Reader::ListedWithField(const std::vector<Token>& tokens, size_t t) const
{
    // "list customers and amounts": fields listed, not the records.
    auto joins = [](const Token& token) {
        return token.word == word::kAnd || token.word == word::kComma || token.word == word::kOr;
    };
    if (t + 2 < tokens.size() && joins(tokens[t + 1]) && LongestName(tokens, t + 2, visible_, names_).field)
        return true;
    size_t n = units_.size();
    return n >= 2 && units_[n - 1].kind != UnitKind::kField && units_[n - 1].word &&
           (*units_[n - 1].word == word::kComma || *units_[n - 1].word == word::kAnd) && units_[n - 2].kind == UnitKind::kField;
}

bool Reader::PersonAfterQuantifier(const NameMatch& match, const Token& token) const
{
    if (!match.field || match.plural || match.length != 1 || units_.empty() ||
        std::find(personNouns_.begin(), personNouns_.end(), Expansion(token.upper)) == personNouns_.end())
        return false;
    const Unit& before = units_.back();
    return before.kind == UnitKind::kWord && before.word &&
           (*before.word == word::kEvery || *before.word == word::kEach || *before.word == word::kAny ||
            *before.word == word::kWhich);
}

const Field* Reader::PersonOfRecords() const
{
    // "list the patients Z to A" of Patient, "the dogs A to Z" of Dog Name:
    // the field that names the records' people or things.
    for (const Unit& unit : units_)
        if (unit.noun && IsPluralForm(unit.upper))
            for (size_t f = 0; f < visible_.size(); ++f)
                if (std::string named = NounOfName(f); !named.empty() && IsSingularOf(unit.upper, named))
                    return visible_[f];
    return nullptr;
}

const Field* Reader::RecordNumberField(const std::string& noun, bool text) const
{
    // BATCH NO of BATCHES, UNIT # of units, JOB NUMBER, ID: a field named
    // by the records' noun and a word for a number, or by that word alone.
    const Field* found = nullptr;
    for (size_t f = 0; f < visible_.size(); ++f) {
        const std::vector<std::string>& name = names_[f];
        ValueKind kind = KindOf(*visible_[f]);
        bool named = (kind == ValueKind::kNumber || (text && kind == ValueKind::kText)) && !name.empty() &&
                     IsIdentifier(name.back()) && std::all_of(name.begin(), name.end() - 1, [&](const std::string& w) {
                         return IsSingularOf(w, noun);
                     });
        if (named && found)
            return nullptr;
        if (named)
            found = visible_[f];
    }
    return found;
}

const Field* Reader::NumberedRecord(const std::vector<Token>& tokens, size_t t, size_t next, std::string_view value)
{
    // "batch 128", "job 1488", "unit B15", "member A-104", "jobs 1488 and
    // 1489": the record's number or code after the records' noun.
    std::string noun = IsSingularOf(tokens[t].upper, ownNoun_) ? ownNoun_ : std::string();
    for (const std::string& shared : sharedNouns_)
        if (noun.empty() && IsSingularOf(tokens[t].upper, shared))
            noun = shared;
    if (noun.empty() || next >= tokens.size())
        return nullptr;
    const Token& number = tokens[next];
    if (number.kind == TokenKind::kNumber && !number.percent && number.number.places == 0 && value.empty())
        if (const Field* field = RecordNumberField(noun, false))
            return field;
    // A code is taken only where the field holds it whole.
    if (value.empty() && (number.kind == TokenKind::kWord || number.kind == TokenKind::kNumber))
        value = number.text;
    const Field* field = value.empty() ? nullptr : RecordNumberField(noun, true);
    return field && IsTextKind(KindOf(*field)) && Holds(*field, std::string(value)) ? field : nullptr;
}

size_t Reader::JoinedWord(const std::vector<Token>& tokens, size_t t, std::string_view text, std::string& word)
{
    // "10x20", "2B", "12-pack", "3/4": digits and letters typed as one word
    // that the scanner cut into several tokens. The word is a value when a
    // field holds it whole (or it is the plural of one, "10x20s"); never
    // numbers and words read apart.
    if (size_t spaced = SpacedSize(tokens, t, word))
        return spaced;
    size_t from = tokens[t].at, end = from;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    while (end > from && std::string_view(",.?!;:)\"").find(text[end - 1]) != std::string_view::npos)
        --end;
    size_t count = 0;
    bool digit = false, letter = false;
    for (size_t k = t; k < tokens.size() && tokens[k].at < end; ++k) {
        if (tokens[k].kind == TokenKind::kQuoted)
            return 0;
        ++count;
    }
    for (size_t c = from; c < end; ++c) {
        digit = digit || IsDigit(text[c]);
        letter = letter || IsLetterAZ(text[c]);
    }
    if (count < 2 || !digit)
        return 0;
    word = std::string(text.substr(from, end - from));
    std::string upper = Upper(word);
    std::string single = upper.ends_with("'S") ? word.substr(0, word.size() - 2)
                         : upper.back() == 'S'  ? word.substr(0, word.size() - 1)
                                                : word;
    if (!Holding(word).empty() || (single != word && !Holding(single).empty()))
        return count;
    // Not held: a word of digits and a word no vocabulary knows ("7b2")
    // is asked about as typed; numbers, dates, times, signs and field
    // names keep their own reading ("5-10", "12/30", "7am-9am",
    // "2nd-floor").
    bool unknownWord = false;
    for (size_t k = t; k < t + count; ++k) {
        if (LongestName(tokens, k, visible_, names_).field)
            return 0;
        unknownWord = unknownWord || (tokens[k].kind == TokenKind::kWord && !tokens[k].word);
    }
    return letter && unknownWord ? count : 0;
}

size_t Reader::HeldPlural(const std::vector<Token>& tokens, size_t t, std::string& value)
{
    // The words of the held values are read once; a value of several
    // words is looked for only where its words are among them.
    constexpr size_t kShortestListed = 4;
    std::vector<std::string> words;
    for (size_t k = t; k < tokens.size() && words.size() < kLongestValue; ++k) {
        const Token& token = tokens[k];
        bool hyphen = token.kind == TokenKind::kSign && token.text == "-" && !words.empty();
        if (!hyphen && (token.kind != TokenKind::kWord || (token.word && words.empty())))
            return 0;
        if (hyphen)
            continue;
        words.push_back(token.text);
        std::string last = Upper(token.text);
        if (words.size() < 2 || Singular(last) == last)
            continue;
        std::vector<std::string> singulars = {Singular(token.text)};
        if (HissingPlural(last))
            singulars.push_back(token.text.substr(0, token.text.size() - 2));
        bool listed = true;
        for (size_t w = 0; w + 1 < words.size() && listed; ++w) {
            const std::string& word = words[w];
            const auto& held = HeldWords(FoldAZ(word[0]));
            listed = word.size() < kShortestListed || std::any_of(held.begin(), held.end(), [&](const auto& h) {
                         return Upper(h.first) == Upper(word);
                     });
        }
        if (!listed)
            return 0;
        for (const std::string& single : singulars)
            for (const char* between : {" ", "-"}) {
                std::string form;
                for (size_t w = 0; w + 1 < words.size(); ++w)
                    form += words[w] + between;
                form += single;
                if (!Holding(form).empty()) {
                    value = form;
                    return k + 1 - t;
                }
            }
    }
    return 0;
}

bool Reader::NumberHyphen(const std::vector<Token>& tokens, size_t t) const
{
    // "2nd-floor units": the number and the field's name as if typed apart.
    return t > 0 && t + 1 < tokens.size() && tokens[t].kind == TokenKind::kSign && tokens[t].text == "-" &&
           tokens[t - 1].kind == TokenKind::kNumber && tokens[t - 1].at + tokens[t - 1].text.size() == tokens[t].at &&
           tokens[t + 1].at == tokens[t].at + 1 && LongestName(tokens, t + 1, visible_, names_).field;
}

size_t Reader::SpacedSize(const std::vector<Token>& tokens, size_t t, std::string& word)
{
    // "10 x 20", "10 by 20": a size a field holds as 10x20.
    auto whole = [&](size_t k) {
        return k < tokens.size() && tokens[k].kind == TokenKind::kNumber && tokens[k].number.places == 0 &&
               !tokens[k].percent && !tokens[k].currency;
    };
    if (!whole(t) || !whole(t + 2) || (tokens[t + 1].upper != "X" && tokens[t + 1].word != word::kBy))
        return 0;
    for (const char* by : {"x", "X"}) {
        std::string size = tokens[t].text + by + tokens[t + 2].text;
        if (!Holding(size).empty()) {
            word = size;
            return 3;
        }
    }
    return 0;
}

bool Reader::OnesAfter(size_t k)
{
    // "the november ones", "the 2025 ones": the records of that date. Not
    // a number a number field holds ("the 1500 ones" of a price).
    constexpr int64_t kFirstYear = 1800, kLastYear = 2199;
    bool ones = Has(k + 1) && units_[k + 1].kind == UnitKind::kWord && units_[k + 1].word == word::kRecord &&
                units_[k + 1].upper == "ONES";
    if (!ones || units_[k].kind != UnitKind::kNumber)
        return ones;
    const Decimal& number = units_[k].token.number;
    if (number.places != 0 || number.negative || number.digits.size() != 4)
        return false;
    int64_t year = std::stoll(number.digits);
    if (year < kFirstYear || year > kLastYear)
        return false;
    bool held = false;
    for (const Field* field : FieldsOf({ValueKind::kNumber, ValueKind::kMoney}))
        if (!IsYearField(*field))
            ScanValues(*field, number.digits, [&](std::string_view) { return !(held = true); });
    return !held;
}

bool Reader::NamesOwnRecords(size_t pronoun)
{
    // "how many units have a car in them", "which overhauls have a chain
    // in them": the request's own records.
    for (size_t k = 0; k < units_.size(); ++k) {
        if (k == pronoun)
            continue;
        const Unit& unit = units_[k];
        bool recordWord = unit.kind == UnitKind::kWord && unit.word &&
                          (*unit.word == word::kRecord || *unit.word == word::kEntry) && unit.upper != "ONES";
        bool pluralValue = unit.kind == UnitKind::kWord && !unit.word && IsPluralForm(unit.upper) &&
                           (!Holding(Singular(unit.text)).empty() ||
                            (HissingPlural(unit.upper) && !Holding(unit.text.substr(0, unit.text.size() - 2)).empty()));
        if (IsOwnNoun(k) || unit.noun || unit.heldPlural || recordWord || pluralValue)
            return true;
    }
    return false;
}

}  // namespace eng::parse
