// The reading of one request, shared by the parser's source files: the
// units a request is cut into, the replies the questions consume, and what
// the rules have found so far. Only the parser includes it.
//
// Units. The tokens of the request are grouped into units: a field name
// (the longest that matches, in one unit even when it has several words),
// or one token. Rules take units and mark them used; at the end every unit
// is used or filler.
//
// Replies. Questions are asked in the order the rules meet them; the n-th
// question asked takes the n-th reply after the request. When the replies
// run out the question becomes the outcome (Pending); a reply that does
// not answer its question ends the reading (BadReply).
#pragma once

#include "platform/ksdbeng/language/Lexicon.h"
#include "platform/ksdbeng/language/Meanings.h"
#include "platform/ksdbeng/language/Parser.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/values/Values.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

namespace eng {

namespace parse {

inline constexpr size_t kNone = static_cast<size_t>(-1);
// Fields without an index are searched for a value in this many records.
inline constexpr int kValueScan = 5000;
// A value of a field is at most this many words, a saved item's name this many.
inline constexpr size_t kLongestValue = 4;
inline constexpr size_t kLongestSavedName = 6;

struct Pending {
    QueryQuestion question;
};
struct Refusal {
    std::string explanation;
};
struct BadReply {};
struct Ended {};

enum class UnitKind : uint8_t { kWord, kField, kNumber, kDate, kTime, kQuoted, kSign };

struct Unit {
    UnitKind kind = UnitKind::kWord;
    Token token;                   // the first token
    size_t tokens = 1;
    std::string text;              // as typed
    std::string upper;
    std::optional<uint16_t> word;  // words and signs
    WordClass wordClass = WordClass::kNone;
    const Field* field = nullptr;
    bool plural = false;           // a field named in the plural
    bool used = false;
    bool noun = false;             // taken as the name of the records
    bool verb = false;             // a field named by a form of its verb ("owes" of Owed)
    bool filler = false;           // a verb that says nothing a rule needs
    bool behind = false;           // a due date read from a word of being behind
    bool heldPlural = false;       // a value of several words typed in the plural ("flat fixes")
};

// How a condition joins the one before; a comma takes the joint of the
// list it stands in.
enum class Joint : uint8_t { kAnd, kOr, kComma };

// One condition the request sets.
struct Term {
    const Field* field = nullptr;
    ReadTest test;
    Joint joint = Joint::kAnd;  // to the term before
    bool negated = false;
    bool equality = false;      // a plain value
};

// A calculation asked for a field.
struct Calculation {
    const Field* field = nullptr;
    char code = 0;        // A C D G L T V
    bool perGroup = false;
    bool overall = true;
};

enum class Action : uint8_t { kQuery, kDelete, kUpdate, kAdd, kRecordAction, kRun, kSort };

// An operand read for a field: the entry's text, its wording, and units used.
struct Operand {
    std::string entry;
    std::string phrase;
    size_t units = 0;
    bool expression = false;  // @DATE and the like
    bool ago = false;         // "n days ago": a relation reads backwards
    std::string value;        // the text a record takes (adds and changes)
    std::string program;      // the same as a constant of a field program
    int everyYear = 0;        // a month (1..12) of any year: only equal or not
};

// The relations a condition compares by, their signs in a retrieve entry
// and their wording, positive or negated.
enum class Rel { kNone, kGreater, kGreaterEqual, kLess, kLessEqual, kUnequal, kEqual };
const char* SignOf(Rel rel);
QueryText PhraseOf(Rel rel, bool temporal, bool negated);
// A text as a field program's constant: in quotes, its quotes doubled.
std::string Quoted(std::string_view text);
// A text as a retrieve entry takes it literally: every sign escaped.
std::string EntryText(std::string_view text);
// A word without its plural ending (-S, -IES).
std::string Singular(const std::string& word);
// Whether a word, A-Z folded, is a plural that adds ES to a hissing end
// ("batches", "boxes", "dishes").
bool HissingPlural(const std::string& upper);
// Whether a word, A-Z folded, is `noun` or its plural.
bool IsSingularOf(const std::string& upper, const std::string& noun);
// Whether a word of a field's name, A-Z folded, says it tells records apart.
bool IsIdentifier(const std::string& word);
// Whether a word (A-Z folded) says a record was taken down or a thing
// began ("taken", "booked", "joined").
bool SaysRecorded(const std::string& upper);
// The word of a table's name that names its records: the last, or the one
// before a word for where records are kept (Member List, Vehicle Log).
size_t TableNounAt(const std::vector<Token>& called);
// A field as a field program names it: [name].
std::string FieldReference(const Field& field);
// The place of the head noun among the words of a field's name: the last
// word, or the word before a trailing unit or abbreviation (Weight of
// WEIGHT KG, Turnout of TURNOUT TM).
size_t HeadIndex(const std::vector<std::string>& name);
// Whether a typed word (A-Z folded) is the word of a field's name or what
// the abbreviation there stands for (TIME for TM, QUANTITY for QTY).
bool SameNameWord(const std::string& nameWord, const std::string& typed);
// Whether a word (A-Z folded) is a part of the day: MORNING, AFTERNOON, EVENING.
bool IsPartOfDay(const std::string& upper);
// What a word of a field's name stands for (WEIGHT for WT); the word itself
// when it is no abbreviation.
std::string Expansion(const std::string& nameWord);

// "add up", "sum up", "total up": a verb and its particle that total.
bool PhrasalTotal(const std::vector<Token>& tokens, size_t t);

// What a rule found in a field's name or a saved item's name.
struct SavedItem {
    uint16_t kind = 0;
    uint16_t entryId = 0;
    std::string name;
    size_t units = 0;
};

// The reading of one request (Parser.cpp: units, questions and the frame
// of finding and listing; ParserRequests.cpp: the other kinds of request
// and the completed request; ParserConditions.cpp: conditions, operands
// and order; ParserDates.cpp: dates, ages and parts of the day).
class Reader {
public:
    Reader(Session& session, const QueryGrammar& grammar, const std::vector<Reply>& replies,
           const QueryContext& context, bool alphabetical);
    ParseOutcome Run();

private:
    // ---- Units
    // The field whose name, perhaps in the plural, starts at token t with
    // the most words.
    struct NameMatch {
        const Field* field = nullptr;
        size_t length = 0;
        bool plural = false;
    };
    static NameMatch LongestName(const std::vector<Token>& tokens, size_t t, const std::vector<const Field*>& fields,
                                 const std::vector<std::vector<std::string>>& names);
    void Cut(std::string_view text);
    // The everyday forms of a word token t as the unit reads it: verbs with
    // their particles, shortened and apostrophe-less words, ANYTHING for
    // the records, a verb naming a date field.
    void EverydayWord(const std::vector<Token>& tokens, size_t t, Unit& unit,
                      const std::function<std::string(size_t, size_t)>& typed);
    // The one yes/no field a word names with UN- or NON- before a word of
    // its name ("unpaid" of Paid); none for another word. Given `misspelt`,
    // a long word of a name one letter off counts too, and says so.
    const Field* NegatedState(const Unit& unit, bool* misspelt = nullptr) const;
    // The one date or time field whose name holds the verb a word of the
    // vocabulary in its -ED form is ("started" of Start Dt); none else.
    const Field* DateOfVerb(const Token& token) const;
    bool Has(size_t i) const { return i < units_.size(); }
    bool Free(size_t i) const { return Has(i) && !units_[i].used; }
    bool Is(size_t i, uint16_t number) const;
    bool IsAny(size_t i, std::initializer_list<uint16_t> numbers) const;
    WordClass ClassAt(size_t i) const;
    const Field* FieldAt(size_t i) const;
    bool IsKind(size_t i, UnitKind kind) const { return Free(i) && units_[i].kind == kind; }
    bool IsUnknownWord(size_t i) const;
    bool IsValueWord(size_t i) const;
    bool IsNoun(size_t i) const;
    // Whether unit i is what the database itself is called, in the
    // singular or the plural: the records' own noun, no guess.
    bool IsOwnNoun(size_t i) const;
    // Whether taking unit i as the records' noun is a guess: a word no
    // rule knows that is not the database's own name for its records.
    bool GuessedNoun(size_t i) const { return IsUnknownWord(i) && !IsOwnNoun(i); }
    // Takes a noun at i as the name of the records; 1 when it was one.
    size_t TakeNoun(size_t i);
    // Whether another word already names the records.
    bool OtherNoun(size_t i) const;
    // How many fields' names a plural word at i qualifies and never heads
    // (EVENT of Event Type and Event Date): such a word names the records.
    size_t FieldsQualified(size_t i);
    // Whether unit i, after a value read, is a word that only qualifies
    // fields' names ("unit" of Unit No and Unit Size): the record's noun.
    bool NounAfterValue(size_t i) const;
    // Whether more than one record meets the term's condition.
    bool SeveralMeet(const Term& term);
    // How many records, up to `limit`, meet a retrieve entry of a field.
    int64_t Meeting(const Field& field, const std::string& entry, int64_t limit);
    // Whether the visible field f counts what the word before its head
    // names (Guest Count).
    bool Counts(size_t f) const;
    size_t SkipArticles(size_t i) const;
    size_t Before(size_t i) const;
    void Use(size_t from, size_t count);
    // Leaves n units out of the request at the user's word; answers n.
    size_t Ignore(size_t i, size_t n);
    // A unit as the user typed it, quotes and all.
    std::string Shown(size_t i) const;
    bool IsFiller(size_t i) const;
    std::string TextOf(size_t from, size_t count) const;

    // ---- The records' nouns (ParserNouns.cpp)
    // The nouns besides the database's own that name its records: a word
    // that qualifies two fields' names or more, one its number, and heads
    // none (Unit of Unit No and Unit Size), and in the plural a person a
    // text field is named after (Renter, Customer, Client Name) or a thing
    // a name field names (Dog Name).
    void FindRecordNouns();
    // What the visible field f names: the person it is named after
    // (CUSTOMER of Customer or Cust Name) or the thing whose name it is
    // (DOG of Dog Name); empty for another field.
    std::string NounOfName(size_t f) const;
    // Whether the plural of a person's field at token t is listed with
    // another field ("customers and amounts"): the field, not the records.
    bool ListedWithField(const std::vector<Token>& tokens, size_t t) const;
    // Whether a person's field, matched at `token`, follows EVERY, EACH,
    // ANY or WHICH ("which renter has B15"): the records, not the field.
    bool PersonAfterQuantifier(const NameMatch& match, const Token& token) const;
    // The field of the people or things the records' noun names (Patient
    // of "patients", Dog Name of "dogs"); none for another noun.
    const Field* PersonOfRecords() const;
    // Whether a word (A-Z folded) is one of those nouns, or a word for
    // people where the records are people.
    bool IsRecordNoun(const std::string& upper) const;
    // The one field of the records' number a noun names (Batch No, Unit #,
    // or the word for a number alone), of the number kind or given `text`
    // also a text field; none when that is no one field.
    const Field* RecordNumberField(const std::string& noun, bool text) const;
    // "batch 128", "unit B15": the field of the record's number when token
    // t is the records' noun and token `next` (or the word
    // `value` joined from there) is a number it takes or a code it holds.
    const Field* NumberedRecord(const std::vector<Token>& tokens, size_t t, size_t next, std::string_view value);
    // "10x20", "2B", "12-pack": tokens from t typed with no blank between,
    // taken as one word (into `word`) when a field holds it whole, or its
    // plural, or when it mixes digits with a word nothing knows; the
    // tokens it takes, 0 for none.
    size_t JoinedWord(const std::vector<Token>& tokens, size_t t, std::string_view text, std::string& word);
    // Whether ONES follows the month or year at unit k: the records of
    // that date ("the november ones"), sure where one field can hold it;
    // not a number some number field holds.
    bool OnesAfter(size_t k);
    // Whether token t is the hyphen between a number and a field's name
    // typed as one word ("2nd-floor"), which is read as if typed apart.
    bool NumberHyphen(const std::vector<Token>& tokens, size_t t) const;
    // "10 x 20", "10 by 20" from token t where a field holds the size as
    // one word ("10x20", into `word`): the three tokens; 0 for none.
    size_t SpacedSize(const std::vector<Token>& tokens, size_t t, std::string& word);
    // "flat fixes", "tune ups", "tune-ups" of Flat fix and Tune-up: the
    // words from token t (at most a value's length) naming in the plural
    // a value of several words that a field holds, blank or hyphen
    // between them as the field writes it; the tokens taken, with the
    // value in `value`; 0 for none.
    size_t HeldPlural(const std::vector<Token>& tokens, size_t t, std::string& value);
    // Whether the request names its own records by a unit other than i:
    // their noun, or a value in the plural ("overhauls", "10x10s").
    bool NamesOwnRecords(size_t i);

    // ---- Questions
    const Reply& Next(const QueryQuestion& question);
    size_t Choose(QueryQuestion question);
    std::string Type(QueryQuestion question);
    const Field* AskField(const std::string& question, const std::vector<const Field*>& fields);
    [[noreturn]] void Refuse(QueryText text, std::string_view first = {}, std::string_view second = {});
    std::string Say(QueryText text, std::string_view first = {}, std::string_view second = {}) const;
    std::vector<const Field*> Offered(std::vector<const Field*> fields) const;
    QueryChoice FieldChoice(const Field& field) const;
    QueryChoice Choice(QueryText text, const char* script) const;

    // ---- Words read through their meaning or spelling (ParserWords.cpp)
    // Reads the units from `from` on that neither the vocabulary nor a
    // field name knows: a field meant by its head noun or by what the
    // word means, a misspelt word, a verb that only links a condition.
    void Interpret(size_t from);
    // Words the lexical database holds as one lemma, read as one field.
    bool InterpretPhrase(size_t i);
    // A yes/no field at i and the rest of its name beside it, typed apart
    // ("paid the deposit" of Dep Paid), made one unit of that field.
    void JoinStateName(size_t i);
    // A form of the verb a two-word field name is, with its particle
    // ("dropped off" of Drop Off), made one unit of that field.
    bool VerbOfName(size_t i);
    // A verb's -ING form at i after a date field read from its verb
    // ("started renting"), made part of that field's unit.
    bool ThingBegun(size_t i);
    // A yes/no field at i with a participle or adjective of its state
    // after a name that is a noun ("climate controlled") or an adverb of
    // the whole before it ("fully paid"), made one unit of that field.
    void JoinStateWord(size_t i);
    // What joining a yes/no field's state at i to the rest of its name
    // takes: the units from..to, or the one unit `thing` before a link
    // ("the deposit is paid"); neither when the name is not there.
    struct StateSpan {
        size_t from = kNone, to = kNone, thing = kNone;
    };
    StateSpan StateNameSpan(size_t i, const Field& state) const;
    // Whether unit j is a word of the yes/no field's name, or a field
    // whose name's words all are.
    bool OfStateName(size_t j, const Field& state) const;
    // A verb and the word after it that one field's name writes as one
    // word ("turned out" of Turnout Tm), read as that field.
    bool Compound(size_t i);
    // A filler of the vocabulary that heads one field's name ("made" of
    // Year Made), read as that field.
    bool FillerNamesField(size_t i);
    // A verb of the vocabulary in a participle before a time or date
    // ("starting after 7pm" of Start Time) whose stem is a word of one
    // date or time field's name, read as that field.
    bool VerbNamesWhen(size_t i);
    // "number of guests" of Guest Count: NUMBER OF and a word of a number
    // field's name that counts, read as that field.
    bool NumberOfNoun(size_t i);
    // Another form of a word one field holds as a whole value ("kick" of
    // Kicks), read as that value.
    bool HeldForm(size_t i);
    // A word the lexical database relates to one yes/no field's state
    // ("sent" of Shipped) or, a word of a thing still to be done ("owes",
    // "waiting"), to its absence; read as that field, or NOT and it, to
    // be confirmed. `pendingOnly` reads only the words still to be done.
    bool StateWord(size_t i, bool pendingOnly);
    // ---- The dates of a record's life (ParserPeriods.cpp)
    // Whether the name of visible field f says the record began (Start Dt,
    // Date In, Booked On, Client Since, a field called Date).
    bool StartName(size_t f) const;
    // The units a verb of taking a record down or of starting at i takes
    // ("booked", "moved in", "rented" of Unit Rentals); 0 for another word.
    size_t RecordedVerb(size_t i) const;
    // Whether unit i is the -ED verb of the records' own noun ("rented" of
    // Unit Rentals), which may say they began or were done.
    bool OwnNounsVerb(size_t i) const;
    // Whether a number field's name says it is a length (Loa Ft, Length).
    bool LengthField() const;
    // The same of a verb of ending ("moved out", "left").
    size_t EndVerb(size_t i) const;
    // The one date field whose name says the record ended, or else the
    // one it runs to (Expires); none else.
    const Field* EndField() const;
    // 1 when unit k is a verb's -ING form no rule knows ("renting").
    size_t Gerund(size_t k) const;
    // Makes units i..i+n-1 one unit, the first's.
    void Join(size_t i, size_t n);
    // Whether a date or a period starts at unit k, perhaps after IN, FROM,
    // DURING or ON ("this year", "in 2025", "last month").
    bool StartsPeriod(size_t k);
    // NEW before the records and a period ("new renters this year"): the
    // period is of the date the records began; NEW says nothing more.
    bool NewBeforePeriod(size_t i);
    // Of the date fields a bare period at unit i may be for, the one it
    // means: the date NEW said, or the one date a record began where every
    // other is one it runs or is due to; none after a verb of a thing done
    // (DID, DO) or else.
    const Field* BarePeriodField(const std::vector<const Field*>& dates, size_t i) const;
    // Of the dates a bare period at unit k may be for, the one whose name
    // shares a qualifier with the field of a value said (Event Date beside
    // Event Type); none else.
    const Field* QualifiedDate(const std::vector<const Field*>& dates, size_t k);
    // The one date field a record is paid or due up to (Paid Thru, Due
    // Date); `sure` when its passing is being behind for certain.
    const Field* DueField(bool& sure) const;
    // The units of a word of being behind at i ("overdue", "in arrears").
    size_t BehindWord(size_t i) const;
    // The units of "paid up" or "up to date" at i; 0 for other words.
    size_t PaidUpWord(size_t i) const;
    // "behind on rent", "overdue", "in arrears": the due date before
    // today, confirmed where a thing done late may no longer be due;
    // "paid up": the date paid to not before today.
    size_t Behind(size_t i);
    // "due this month": DUE before a date or period is the due date.
    bool DueWhen(size_t i);
    // "the 3 most overdue" at j: the units of MOST and the due date, whose
    // `count` earliest are meant (`top`) when that many are before today,
    // else all before today; 0 for other words.
    size_t MostBehind(size_t j, int64_t count, bool& top);
    // Whether the date at unit k, after the words from `from`, is no
    // period: a month of no year ("november") that no SINCE makes the
    // latest, or one day.
    bool NoPeriod(size_t from, size_t k);
    bool InterpretWord(size_t i);
    // Whether unit i is in a run of words some field holds as a value.
    bool PartOfHeldValue(size_t i);
    // Whether unit i is a word of a saved item's name typed whole.
    bool InSavedName(size_t i);
    // The fields a word means through its related words: only those at
    // the least distance up to `farthest`, of the kinds given (any kind
    // when none).
    std::vector<const Field*> FieldsMeant(const std::map<std::string, int>& related,
                                          std::initializer_list<ValueKind> kinds, int farthest) const;
    // Reads a misspelt word as the one field name, vocabulary word or word
    // of a held value it is closest to; false when there is none or two.
    bool Correct(size_t i);
    // Reads a misspelt word as the English word the dictionary likes best
    // for it, itself then read as if typed; false when there is none.
    bool CorrectEnglish(size_t i);
    // The words of the text values held that begin with a letter (A-Z),
    // with the field holding each.
    const std::vector<std::pair<std::string, const Field*>>& HeldWords(char first);
    // Whether an indexed field holds a value that begins with the word.
    bool ValueBegins(const Field& field, const std::string& word);
    // Unit i read as a field, by default a guess to confirm.
    void BecomeField(size_t i, const Field& field, bool plural, bool guess = true);
    // The field an adjective (heavy, cheapest) measures, asked among those
    // that fit equally or, when none fits, among the number fields; none
    // when the word is no measuring adjective.
    const Field* MeasuredField(size_t i, int& direction, bool& superlative, bool& comparative);
    // An adjective of age, recency or price in its superlative ("oldest",
    // "most recent", "dearest"): the fields of the kind it measures (dates
    // and numbers of years for age, money for price), whether it means
    // the highest values, and its units; none for another word.
    struct KindMeasure {
        std::vector<const Field*> fields;
        bool highest = false;
        bool origin = false;  // OLD, YOUNG: the age of the records themselves
        bool began = false;   // NEW, LONG: of the date they began
        size_t units = 0;
    };
    std::optional<KindMeasure> AgeOrPrice(size_t i) const;
    // The one field of a measure: the only one there is, the one whose
    // name shares its stem with the noun at i ("tunings" of Last Tuned),
    // or for the records' own age (no noun, or the records' noun) the
    // date they came to be; none when several fit.
    const Field* MeasuredBy(const KindMeasure& measure, size_t i);
    // Of several fields, the one whose name holds the records' noun
    // ("events this year" of Event Date beside Booked On); none when that
    // is no one field.
    const Field* NounsField(const std::vector<const Field*>& fields) const;
    // The date and year-number fields, which age and recency measure.
    std::vector<const Field*> AgeFields() const;
    // The money fields of what a record costs (Mo Rent, not Dep Held); all
    // of them when none or every one says money held or owed.
    std::vector<const Field*> PriceFields() const;
    bool IsYearField(const Field& field) const;
    // The field of the date the records came to be: the one whose name
    // says so (Born, Built, DOB), sure; else the one whose name the lexical
    // database relates to birth or making (Foaled), or the only date
    // there is, to be confirmed; none when that is no one field.
    struct Origin {
        const Field* field = nullptr;
        bool sure = false;
    };
    // Given `recorded` (a verb of taking a record down or of starting),
    // the date the record began (Start Dt, Date In, Booked On), sure.
    std::optional<Origin> OriginField(bool recorded = false) const;
    // Whether unit i names the records: their noun, RECORD, ONES.
    bool IsRecordsWord(size_t i) const;
    // What the paraphrase adds for the words read as other spellings.
    std::string Corrections() const;
    bool HeldByMeaning(size_t i);
    bool QualifiedNumber(size_t i);
    std::optional<std::string> CloseValue(const Field& field, const std::string& typed);
    // The one amount owed a word of settling at i ("paid") clears; none
    // for another word or where that is no one field.
    const Field* SettledBy(size_t i) const;
    // The one date field whose head has the verb at i among its senses
    // ("seen" of Last Visit); none when that is no one field.
    const Field* DateOfVerb(size_t i) const;
    // A word that says only the kind of value meant ("amount", "price")
    // read as a field of that kind; false for another word.
    bool KindNoun(size_t i);
    // The money fields a noun for money names; none for another word.
    std::vector<const Field*> MoneyNoun(size_t i) const;

    // ---- Fields and values
    std::vector<const Field*> FieldsOf(std::initializer_list<ValueKind> kinds, bool changeable = false) const;
    std::vector<const Field*> Holding(const std::string& text);
    // Whether some value holds the text's words inside a longer value
    // ("Garcia" of "Ana Garcia", "Grand" of "Baby Grand"): a value typed
    // alone is then no sure sign of the field or value meant.
    bool InLongerValue(const std::string& text);
    // Calls `each` with the distinct values of the first records (ScanEnd)
    // that meet the retrieve entry, until it answers false.
    void ScanValues(const Field& field, const std::string& entry, const std::function<bool(std::string_view)>& each);
    // A field holding the text whole is taken without a question only
    // when it is the one field that does and no longer value holds it.
    bool SureValue(const std::vector<const Field*>& holding, const std::string& text);
    bool Holds(const Field& field, const std::string& text);
    // The value as a record holding the text stores it.
    std::optional<std::string> StoredForm(const Field& field, const std::string& text);
    // The same, of a keyword field the one keyword; the text when none holds it.
    std::string HeldText(const Field& field, const std::string& text);
    // The last record a field without an index is searched in: values are
    // looked for in the first records only.
    int64_t ScanEnd();
    // The words of the longest value some field holds from unit i on; 0
    // for none.
    size_t HeldRun(size_t i);
    // The same, or the words up to a name in the possessive ("Tom Reid's").
    size_t HeldRunOrPossessive(size_t i);
    const Field* FirstField() const;
    static bool IsNumericField(const Field& field);

    // ---- The frame of each kind of request
    void FindAction();
    // Whether unit k, first, is CANCEL where nothing keeps a cancelled
    // state: a delete.
    bool CancelsRecords(size_t k);
    // The yes/no field whose own verb leads the request at unit k; none
    // for another word.
    const Field* StateVerb(size_t k) const;
    size_t FirstContent(size_t i) const;
    void ReadQuery();
    void ReadDelete();
    void ReadUpdate();
    // "add 3 to the stock of ...", "add 1 to Cole's visits": a number field
    // raised by the amount; false when the words after ADD are no such change.
    bool AddTo(size_t j);
    // "mark Kenji Sato as paid", "flag X as unshipped": MARK or FLAG with
    // AS and a yes/no field later on; and reading it, from unit j.
    bool IsMarking(size_t i) const;
    // Where the state a marking at i sets is said: its AS, or without one
    // the field itself (or NOT before it); kNone for no marking.
    size_t MarkedState(size_t i) const;
    void MarkAs(size_t as);
    // A change stated without a verb to do it: the units of its cue at i
    // ("should be", "is now", "has gone up to"); the field it changes, the
    // first named before the cue (kNone for none); and reading it.
    size_t StatedCue(size_t i) const;
    size_t StatedField() const;
    // The same, of a date stated after GOT or WAS ("got bottled today").
    size_t StatedDate() const;
    void Stated(size_t f);
    // (ParserStatements.cpp) Whether the request asks rather than states:
    // it starts with a question word, IS or DOES, or ends with "?".
    bool AsksSomething() const;
    // Whether a date field's name ends with a word of until when (Paid
    // Thru, Valid To).
    bool LastsUntil(const Field& field) const;
    // Whether a field's name begins with a verb's participle (Paid Thru).
    bool NamedAsVerb(const Field& field) const;
    // "Noor Haddad access time is 7 am", "Marla Pruitt paid thru end of
    // December": the field of a value stated of the record a value names,
    // with the units of its cue (IS, or none after a name that is a
    // verb's); kNone for no such statement. And reading it.
    size_t StatedFact(size_t& cue);
    // The one field of the kind of a time or date at unit i that `field`
    // is not of; none for another unit or where that is no one field.
    const Field* FieldOfOperand(const Field& field, size_t i) const;
    // Of several fields a word names, those a comparison from unit i on
    // can be of (a number field before "over $100"); all without one.
    std::vector<const Field*> FittingComparison(const std::vector<const Field*>& fields, size_t i) const;
    // Whether the value of units i..i+n (perhaps a possessive) is held by
    // a few records only, as a record's name is.
    bool NamesFew(size_t i, size_t n);
    void StateFact(size_t f, size_t cue);
    // "Bev Marchetti moved to Liberty": the MOVED of a record named by a
    // value that moved to a place; kNone for none.
    size_t StatedMove();
    // "Bandit has left the yard, delete him": a remark on a record a value
    // names and, after a comma, a command; the units become the command
    // with the value in place of its pronoun.
    void Remark();
    // "end of December", "end of the year": the last day of the month or
    // year; none for other words.
    std::optional<Operand> EndOf(size_t i);
    // "Friday", "last Friday": the date of that day of the week, the
    // coming one or the one before today; none for other words.
    std::optional<Operand> Weekday(size_t i);
    void ReadAdd();
    void ReadRecordAction();
    void ReadRun();
    size_t OutputList(size_t i);
    size_t OutputItem(size_t i);
    size_t Arithmetic(size_t i, RequestColumn& column, const Field& field);
    size_t Heading(size_t i, RequestColumn& column);
    void Clauses(size_t from, size_t to);
    size_t Clause(size_t i);
    size_t Unusable(size_t i);
    size_t UnknownWords(size_t i, size_t count);
    size_t Anaphora(size_t i);
    // "on the books", "in the system": where all the records are; taken
    // as saying nothing.
    size_t Idiom(size_t i);
    // Refuses a numbered thing at unit i that no field is ("microchip number").
    void RefuseMissingThing(size_t i);
    // Refuses an adjective of count units at i before the records' noun
    // that names nothing the database holds ("the vacant units").
    void RefuseMissingState(size_t i, size_t count);
    // What a pronoun stands for: this record or the last records found.
    void Refer(bool it);
    size_t ThisRecord(size_t i);
    size_t RecordNoun(size_t i);
    bool EndsNoun(size_t i) const;
    bool Leads(size_t before, bool adjective) const;
    size_t Connector(size_t i);
    size_t FormClause(size_t i);
    // Whether a saved report is named from unit i on.
    bool SavedReportAt(size_t i);
    std::optional<SavedItem> SavedAt(size_t i, const std::vector<uint16_t>& kinds);
    void RecordsNeeded();
    bool ResolveFieldWord(size_t i);
    std::vector<const Field*> NamedBy(size_t i, bool* qualifier = nullptr, bool headsOnly = false) const;
    // Whether unit i is a form of the verb a field name's word is.
    // Given `noun`, a noun of the verb names a participle ("quote" of Quoted).
    bool SameVerbAsName(const std::string& nameWord, size_t i, bool noun = false) const;
    // Whether unit i stands where the records are named.
    bool NounPosition(size_t i) const;
    void Assignment(size_t& j, uint16_t verb, bool first);
    // ---- Everyday verbs of changing, and the amount of a change (ParserCommands.cpp)
    // An everyday verb at k (bump, knock off, drop, put, make, update) that
    // the rest of the request makes a change, given the vocabulary's verb
    // it stands for; left alone otherwise.
    void EverydayChangeVerb(size_t k);
    // Whether unit k was read as a field whose name has the word typed.
    bool NamesOwnField(size_t k) const;
    // The amount a change by an amount is by, from unit `from` on: BY and a
    // number, or (unless `byOnly`) the one amount in money or a percentage
    // that no comparison takes; none when there is no such one.
    struct ChangeAmount {
        size_t at = kNone;
        size_t units = 0;
        Decimal number;
        bool percent = false;
    };
    std::optional<ChangeAmount> AmountOfChange(size_t from, bool byOnly) const;
    // Whether unit i is EVERYONE'S or EVERYBODY'S: every record's.
    bool IsEveryones(size_t i) const;
    // Leaves out UP, DOWN and OFF from unit `at` on, the particles of a change.
    void UseParticles(size_t at);
    // The money field a word for an amount at j names ("Greta's amount"),
    // asked among several; none for another word or where there is none.
    const Field* AmountField(size_t j);
    bool IsAmountWord(size_t j) const;
    // "from 120 to 135" between units from and to (TO): the value now, a
    // condition of the change.
    void OldValue(const Field& field, size_t from, size_t to);
    // "the piano unit" in a change: a word after a value that only
    // qualifies field names, taken as the records' noun.
    void ValueQualifiesNoun();
    // Where a change or delete names one record ("the kayak locker") and
    // its conditions hold for several, which one is asked.
    void OneRecordMeant();
    // Whether THE and the records' noun in the singular name one record.
    bool OneRecordNamed() const;
    // The field that tells the records apart (a number or code), or the first.
    const Field* TellsApart() const;
    // A retrieve's entries in field order.
    FieldTexts EntriesOf(const ReadRetrieve& records) const;
    // A new value typed straight after the field changed, at unit j.
    std::optional<Operand> ValueAfterField(const Field& field, size_t j);
    // ---- Totals (ParserTotals.cpp)
    // A word at m after TOTAL or AVERAGE that is a word of the name of a
    // number or money field, read as that field (asked among several);
    // false when no such field's name has it.
    // Given `beforeNoun`, also where a noun follows ("livery income").
    bool AggregatedField(size_t m, bool beforeNoun = false);
    // "how much rent do we collect": HOW MUCH and a number or money field
    // at i, its total; the units taken, 0 for none.
    size_t HowMuchOfField(size_t i);
    // "my monthly livery income": a field and a noun of money taken in from
    // unit i on, the field's total; the units taken, 0 for none.
    size_t IncomeItem(size_t i);
    // "what do we take in a month": WHAT or HOW MUCH, a subject and a verb
    // of money taken in from unit i on, the total of the money field meant;
    // the units taken, 0 for none.
    size_t TakenIn(size_t i);
    // Of money fields, those whose names say the period a request names
    // ("a month" of Mo Rent), the period's words then taken.
    std::vector<const Field*> PeriodFields(const std::vector<const Field*>& fields);
    // After the field added up at m, its own verb naming it again ("we're
    // holding" of Dep Held), left out; the units taken.
    size_t RepeatedField(size_t m);
    // ---- Verbs of holding a thing (ParserContents.cpp)
    // Beside a value a keyword field holds, the words of keeping it
    // (stored, in storage, keeps, contains, used) read as saying nothing.
    void HoldingVerbs();
    // Whether a run of words from some unit on is a value a keyword field holds.
    bool KeywordValueNamed();
    void Move(size_t j);
    void AddValue(const Field& field, const std::string& value);
    size_t AddValueRun(size_t i);
    void Complete(ParseOutcome& outcome);
    void CompleteRecords(ParseOutcome& outcome, ReadRetrieve& records);
    std::string RecordsPhrase(const ReadRetrieve& records) const;

    // ---- Conditions, operands, order
    size_t Condition(size_t i);
    // "in stock", "out of stock" from unit i on; 0 when no field says it.
    size_t InStock(size_t i, bool negated);
    bool StartsPredicate(const Field& field, size_t i);
    void MergeContext(ReadRetrieve& records);
    size_t Predicate(const Field& field, size_t i, bool negated);
    size_t PredicateTest(const Field& field, size_t i, bool negated, Joint joint);
    std::optional<Operand> OperandFor(const Field& field, size_t i);
    std::optional<Operand> TextOperand(const Field& field, size_t i);
    std::optional<Operand> NumberOperand(const Field& field, size_t i);
    // The value of number words from unit i on ("twenty five", "two dozen",
    // "a dozen", "none"), with the units they take.
    std::optional<int64_t> NumberWords(size_t i, size_t& units) const;
    std::optional<Operand> DateOperand(const Field& field, size_t i);
    std::optional<Operand> RelativeDate(size_t i, bool& past);
    // "not seen in over 18 months": not within that span back from today;
    // the units from i, 0 for other words.
    size_t SpanBack(const Field& field, size_t i, bool negated);
    // A range from a month of no year to a month of one: the first takes
    // the year (the one before, when it comes later in the year).
    void YearOfRange(Operand& low, Operand& high) const;
    // The calendar week `weeks` from this one, Sunday to Saturday.
    Operand CalendarWeek(int64_t today, int weeks, size_t units) const;
    // The operand, or in place of a month of any year, which has no date to
    // compare with, the first of the latest such month up to today
    // ("since October"), or where that is no answer (a range), a date asked.
    Operand Dated(const Field& field, const Operand& operand, bool latest);
    std::optional<Operand> AskOperand(const Field& field);
    size_t Superlative(size_t i);
    // Whether unit i is an adjective the lexical database says measures
    // up or down, in its superlative form or else in another.
    bool IsMeasured(size_t i, bool superlative) const;
    // "older than 20", "under six months old": the records' age, from the
    // date (or year) they came to be, against today.
    // Given `since`, the time since the records began, with no OLD: "for
    // more than 30 years" of Client Since.
    size_t Age(size_t i, bool negated, bool since = false);
    // "clients for more than 30 years", "been here over ten years", "with
    // us for under a year": how long the records have stood.
    size_t Standing(size_t i, bool negated);
    // "the last 5 batches we brewed": the latest (or with FIRST earliest)
    // records of the date a verb names, or of their own date.
    size_t LastFew(size_t i);
    // "booked less than a week before the event": a date field against
    // another of the same record, by a number of days or weeks; the units
    // from i (after the field), 0 for none.
    size_t DateGap(const Field& field, size_t i);
    // The date field a word names: a field unit, or a word of one date
    // field's name ("event" of Event Date).
    const Field* DateNamed(size_t i) const;
    size_t Comparative(size_t i, bool negated);
    size_t Vague(size_t i, bool negated, const Field* known = nullptr);
    size_t ValueTerm(size_t i, bool negated, bool nameHint);
    // Refuses the request when unit i, after a possessive, names a thing
    // a record would hold that no field is ("Ana Garcia's phone number").
    void MissingField(size_t i);
    // The field "in the F" or "as the F" at `at` names, and the words it takes.
    const Field* FieldNamedAfter(size_t at, size_t& count) const;
    size_t FirstName(size_t i);
    // Which of several people is meant, asked; 0 for one.
    size_t ChoosePerson(const std::vector<std::pair<const Field*, std::string>>& people);
    // The two-word values of text fields that begin with `first`.
    std::vector<std::pair<const Field*, std::string>> PeopleFirstNamed(const std::string& first);
    size_t FieldlessOperand(size_t i, bool negated);
    // "in the morning", "afternoon": the hours of a part of the day, of the
    // time field given or the one there is (asked among several).
    size_t TimeOfDay(size_t i, const Field* known, bool negated);
    // "Dr Patel", "Mrs Cole's": a title before a surname names the person
    // whose name ends with it; asked among several. Without the title, a
    // surname in the possessive ("Hale's") does the same, to be confirmed.
    size_t TitledName(size_t i, bool negated, bool titled);
    // The values of several words (of one field, or of every text field)
    // whose last word is the surname, with the field of each.
    std::vector<std::pair<const Field*, std::string>> PeopleNamed(const std::string& surname, const Field* only);
    // Of several people a title names, those whose first names the title's
    // sex certainly fits; all of them when that is not certain.
    static std::vector<std::pair<const Field*, std::string>> OfTitlesSex(
        const std::string& title, std::vector<std::pair<const Field*, std::string>> people);
    // A whole value of one field that other fields' names end with: the
    // field and value the user picks among them (asked); none when no
    // other field's names end with it.
    std::optional<std::pair<const Field*, std::string>> OrSurname(const Field& field, const std::string& text);
    // Whether the condition from unit i on follows the records' noun,
    // with only prepositions, THAT or a verb saying nothing between.
    bool AfterNoun(size_t i) const;
    // The field a noun after a number at k names; and taking that noun.
    const Field* UnitNoun(size_t k) const;
    const Field* NounField(size_t i) const;
    // The one number or money field a word of whose name the word at i is.
    const Field* NumberNameField(size_t i) const;
    size_t TakeUnitNoun(size_t i, const Field& field);
    void AddTerm(const Field& field, ReadTest test, bool negated, bool equality);
    // A yes/no field in its state or, negated, out of it.
    void AddState(const Field& field, bool negated);
    // Whether some of the first records store No in the yes/no field.
    bool StoresNo(const Field& field);
    ReadRetrieve BuildRetrieve();
    size_t SortClause(size_t i);
    size_t SortKeys(size_t i, bool alphabetical);
    // "sorted by colr": the word after BY names no field, so the field
    // it means is asked for by that word.
    size_t AskedSortKey(size_t i);
    size_t Direction(size_t i, char& direction) const;
    // Whether the word at i means the highest values (+1) or the lowest
    // (-1): a superlative of the vocabulary or the lexical database.
    std::optional<int> Extreme(size_t i) const;
    // "oldest to newest", "A to Z": the direction and the units; 0 for none.
    size_t SpanOrder(size_t i, char& direction) const;
    // The same with no field sorted yet: the order of the field measured.
    size_t SpanSort(size_t i);
    void AddSort(const Field& field, char direction, char grouping);
    size_t GroupClause(size_t i);

    Session& session_;
    const QueryGrammar& grammar_;
    const std::vector<Reply>& replies_;
    const QueryContext& context_;
    bool alphabetical_;
    FormatBlock format_;
    NumberStyle style_;
    Lexicon lexicon_;
    Meanings meanings_;
    std::vector<std::pair<std::string, std::string>> corrected_;  // typed, read as
    std::map<char, std::vector<std::pair<std::string, const Field*>>> heldWords_;
    std::optional<std::vector<std::vector<std::string>>> savedNames_;
    std::optional<int64_t> scanEnd_;
    std::vector<const Field*> visible_;
    std::vector<std::vector<std::string>> names_;  // the words of each visible field's name
    std::vector<const Field*> hidden_;
    std::vector<std::vector<std::string>> hiddenNames_;
    std::map<std::string, std::vector<const Field*>> held_;
    std::map<std::string, bool> inLonger_;
    std::map<FieldId, bool> storesNo_;
    std::string ownNoun_;  // the database's name in the singular, A-Z folded
    const Field* periodOf_ = nullptr;  // the date a bare period is of, said elsewhere
    std::vector<std::string> sharedNouns_;  // other nouns of the records, in the singular
    std::vector<std::string> personNouns_;  // fields named after the person each record is
    std::vector<std::string> namedNouns_;   // the things name fields name (Dog of Dog Name)
    std::vector<Unit> units_;
    size_t nextReply_ = 1;

    Action action_ = Action::kQuery;
    size_t verb_ = 0;
    size_t first_ = 0;
    bool guessed_ = false;
    std::vector<Term> terms_;
    Joint joint_ = Joint::kAnd;
    bool anaphora_ = false;
    bool thisRecord_ = false;
    bool allRecords_ = false;
    bool recordsNamed_ = false;
    bool question_ = false;
    bool negateNext_ = false;
    int derived_ = 0;
    std::vector<RequestColumn> columns_;
    std::vector<Calculation> calculations_;
    const Field* group_ = nullptr;
    std::vector<std::pair<const Field*, std::string>> sort_;
    struct Change {
        const Field* field = nullptr;
        std::string value;    // the value a record takes; empty for a computed change
        std::string program;  // the same as a field program
        std::string shown;
    };
    std::vector<Change> changes_;
    std::optional<SavedItem> form_;
    QueryRequest request_;
    std::string said_;
};

}  // namespace parse

}  // namespace eng
