// Reading plain-English requests: conditions on fields, the operands they
// compare with, and the order asked for.
#include "platform/ksdbeng/language/ParserState.h"
#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Formats.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace parse {

namespace {

// The largest count a MAX or MIN test is given. Superlative and LastFew return 0 for a larger one,
// so "top 40000" is not read as a choice of records even though countAt lets five digits through.
constexpr int64_t kLongestTop = 32767;

bool IsTemporalKind(ValueKind kind)
{
    return kind == ValueKind::kDate || kind == ValueKind::kTime;
}

bool IsNumericKind(ValueKind kind)
{
    return kind == ValueKind::kNumber || kind == ValueKind::kMoney;
}

// Turns a comparison round for an operand counted backwards from today: more than 5 days ago is a
// date before that day, so greater becomes less. Whether the end itself is included stays as it
// was, and equality, inequality and no relation pass unchanged.
Rel Mirrored(Rel rel)
{
    switch (rel) {
    case Rel::kGreater: return Rel::kLess;
    case Rel::kGreaterEqual: return Rel::kLessEqual;
    case Rel::kLess: return Rel::kGreater;
    case Rel::kLessEqual: return Rel::kGreaterEqual;
    default: return rel;
    }
}

// The escape is a resource string. One that is not exactly one byte long is passed over for a
// backslash, so EntryText has a single character to put before what it escapes.
char EscapeCharacter()
{
    std::string escape = Resources().String(resid::kEscapeCharacter);
    return escape.size() == 1 ? escape[0] : '\\';
}

}  // namespace

// Writes typed text as an entry that stands for just that text, since entries have a language of
// their own: "..", "/", "=", ">" and the words MAX and MIN. With a backslash as the escape, "A/B"
// becomes "A\/B". Text the user gave goes through here before it is joined to a sign, a slash or
// "..", which must stay unescaped to work.
std::string EntryText(std::string_view text)
{
    char escape = EscapeCharacter();
    std::string entry;
    std::string first = Upper(text.substr(0, 3));
    // MAX or MIN is escaped where it stands alone or a blank or digit follows, the shapes that
    // would read as a top test. The name Max becomes "\Max", while Maxwell is left alone because
    // its fourth character is a letter. The size is tested before text[3] is looked at, so a
    // three-letter text is not read past its end.
    if ((first == "MAX" || first == "MIN") && (text.size() == 3 || text[3] == ' ' || IsDigit(text[3])))
        entry.push_back(escape);
    // The lead byte of a field token is escaped too, so that no typed text
    // names a field.
    for (char c : text) {
        auto byte = static_cast<uint8_t>(c);
        // What passes unescaped are letters, digits, blanks, apostrophes, commas, hyphens and
        // bytes from 0x80 up other than kTokenLead. A dot is not among them, so a typed ".." comes
        // out as "\.\." and is no range.
        bool plain = IsLetterAZ(c) || IsDigit(c) || c == ' ' || (byte >= 0x80 && byte != kTokenLead) || c == '\'' ||
                     c == ',' || c == '-';
        if (!plain)
            entry.push_back(escape);
        entry.push_back(c);
    }
    return entry;
}

// No relation, equality and inequality give an empty sign, because an entry without a sign already
// means equal. PredicateTest turns inequality into a negated equality before it gets here.
const char* SignOf(Rel rel)
{
    switch (rel) {
    case Rel::kGreater: return ">";
    case Rel::kGreaterEqual: return ">=";
    case Rel::kLess: return "<";
    case Rel::kLessEqual: return "<=";
    default: return "";
    }
}

// The phrase the user is shown for a relation, in the wording of dates and times when temporal is
// set. Inequality and no relation share the equality phrases, so a caller says an inequality by
// passing negated.
QueryText PhraseOf(Rel rel, bool temporal, bool negated)
{
    switch (rel) {
    case Rel::kGreater:
        return temporal ? (negated ? QueryText::kIsNotAfter : QueryText::kIsAfter)
                        : (negated ? QueryText::kIsNotOver : QueryText::kIsOver);
    case Rel::kGreaterEqual:
        return temporal ? QueryText::kIsOnOrAfter : negated ? QueryText::kIsNotAtLeast : QueryText::kIsAtLeast;
    case Rel::kLess:
        return temporal ? (negated ? QueryText::kIsNotBefore : QueryText::kIsBefore)
                        : (negated ? QueryText::kIsNotUnder : QueryText::kIsUnder);
    case Rel::kLessEqual:
        return temporal ? QueryText::kIsOnOrBefore : negated ? QueryText::kIsNotAtMost : QueryText::kIsAtMost;
    default:
        return negated ? QueryText::kIsNotEqual : QueryText::kIsEqual;
    }
}

// A quote inside the text is doubled, so that it does not end the literal: 5" pipe is written as
// "5"" pipe". The operand builders use this for the last member of an Operand, where EntryText's
// escapes do not belong.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        quoted.push_back(c);
        if (c == '"')
            quoted.push_back(c);
    }
    return quoted + "\"";
}

bool Reader::IsNumericField(const Field& field)
{
    return IsNumericKind(KindOf(field));
}

// ---- Terms ------------------------------------------------------------------

void Reader::AddTerm(const Field& field, ReadTest test, bool negated, bool equality)
{
    // NOT Boston OR Chicago: neither of them.
    if (!negated && equality && joint_ == Joint::kOr && !terms_.empty() && terms_.back().negated &&
        terms_.back().equality && terms_.back().field == &field) {
        // The term arrives as a plain equality, so the negation has to be put into the flag, the
        // entry and the phrase alike. After "/Boston", an incoming "Chicago" joined by OR becomes
        // "/Chicago" joined by AND. Left as OR, the pair would hold for a record in Chicago.
        negated = true;
        joint_ = Joint::kAnd;
        test.entry = "/" + test.entry;
        // Drops the first word of the equality phrase and says the rest again under the negated
        // phrase, which counts on a single word standing before the value. With no blank in the
        // phrase, npos + 1 is 0 and the whole phrase is kept.
        test.phrase = Say(QueryText::kIsNotEqual, test.phrase.substr(test.phrase.find(' ') + 1));
    }
    terms_.push_back({&field, std::move(test), joint_, negated, equality});
    // A joint belongs to the one term it led to. It goes back to AND here, so that conditions with
    // no joining word between them must all hold.
    joint_ = Joint::kAnd;
}

void Reader::AddState(const Field& field, bool negated)
{
    // Not in the state: No where the field stores No, so that a blank there
    // is no answer; where it stores only Yes, a blank is the No.
    if (negated && StoresNo(field)) {
        // The flags say neither negated nor equality, though the request was negative: the test is
        // a positive one for a stored No. Keeping equality false also keeps the term out of the
        // NOT ... OR rule of AddTerm and the AND-to-OR rule of BuildRetrieve.
        AddTerm(field, {"N", Say(QueryText::kIsEqual, Resources().NoWord())}, false, false);
        return;
    }
    AddTerm(field, {negated ? "/Y" : "Y", Say(negated ? QueryText::kIsNotEqual : QueryText::kIsEqual, Resources().YesWord())},
            false, false);
}

// Tells whether any record has No in the field, scanning once per field and keeping the answer in
// storesNo_ by field id. AddState needs it to choose between a test for N and one for anything but
// Y.
bool Reader::StoresNo(const Field& field)
{
    auto known = storesNo_.find(field.id);
    if (known != storesNo_.end())
        return known->second;
    bool stores = false;
    // The assignment inside the callback makes it return false on the first value found, which
    // ends the scan, since one stored No is enough.
    ScanValues(field, "N", [&](std::string_view) { return !(stores = true); });
    return storesNo_[field.id] = stores;
}

// Turns the flat list of terms into tests by field. A field has a list of alternatives, of which
// one must hold, and an alternative is a list of tests that must all hold. Commas are settled
// first, then terms are folded in one at a time, then top tests are checked. It rewrites the
// joints in terms_ as it goes, and may refuse the request or mark it as guessed.
ReadRetrieve Reader::BuildRetrieve()
{
    // A comma takes the meaning of the next joint after it that is not a comma. In "Boston,
    // Chicago or Denver" the comma before Chicago becomes OR because Denver was joined by OR. With
    // no such joint to the end of the list it becomes AND.
    for (size_t k = 0; k < terms_.size(); ++k) {
        if (terms_[k].joint != Joint::kComma)
            continue;
        Joint joint = Joint::kAnd;
        for (size_t m = k + 1; m < terms_.size(); ++m)
            if (terms_[m].joint != Joint::kComma) {
                joint = terms_[m].joint;
                break;
            }
        terms_[k].joint = joint;
    }
    ReadRetrieve records;
    std::optional<Joint> across;
    for (size_t k = 0; k < terms_.size(); ++k) {
        const Term& term = terms_[k];
        // Neighbouring terms of one field form a run with joints of its own. Joints between
        // different fields have to agree, because the retrieve has one option, kAnyField, for all
        // of its fields together and cannot hold AND here and OR there.
        bool sameRun = k > 0 && terms_[k - 1].field == term.field;
        if (k > 0 && !sameRun) {
            if (across && *across != term.joint)
                Refuse(QueryText::kRefuseMixedAndOr);
            across = term.joint;
        }
        auto [found, fresh] = records.fields.try_emplace(term.field->id);
        ReadAlternatives& alternatives = found->second;
        if (fresh) {
            records.order.push_back(term.field->id);
            alternatives.push_back({term.test});
            continue;
        }
        // Where the field was met earlier but other fields stand between, the joint is the one
        // across fields. It has a value by then: such a term is not the first, and the step above
        // has just set it.
        Joint joint = sameRun ? term.joint : *across;
        // Boston AND Cambridge of a field with one value: either.
        if (sameRun && joint == Joint::kAnd && term.equality && terms_[k - 1].equality && !term.negated &&
            !terms_[k - 1].negated && KindOf(*term.field) != ValueKind::kKeyword) {
            // A record holds one value in such a field, so "Boston and Cambridge" taken literally
            // would find nothing. A keyword field holds several values at once and keeps its AND.
            // The change of meaning is marked as a guess.
            joint = Joint::kOr;
            guessed_ = true;
        }
        // OR opens a new alternative. AND within a run narrows the last alternative: "over 10 and
        // under 20 or over 50" gives {>10, <20} and {>50}. AND on a return to the field after
        // another one narrows all its alternatives, so {>10}, {<5} and a later "not 7" give {>10,
        // /7} and {<5, /7}.
        if (joint == Joint::kOr)
            alternatives.push_back({term.test});
        else if (sameRun)
            alternatives.back().push_back(term.test);
        else
            for (std::vector<ReadTest>& alternative : alternatives)
                alternative.push_back(term.test);
    }
    // A top test has to be the sole test of its field, no second field may have one, and it may
    // not stand among fields joined by OR. Other combinations are refused.
    size_t tops = 0;
    for (const auto& [id, alternatives] : records.fields) {
        bool top = std::any_of(alternatives.begin(), alternatives.end(), [](const std::vector<ReadTest>& a) {
            return std::any_of(a.begin(), a.end(), [](const ReadTest& t) { return t.top; });
        });
        if (!top)
            continue;
        if (alternatives.size() != 1 || alternatives.front().size() != 1)
            Refuse(QueryText::kRefuseTopTwice);
        ++tops;
    }
    if (tops > 1 || (tops && across == Joint::kOr))
        Refuse(QueryText::kRefuseTopTwice);
    if (across == Joint::kOr)
        records.options = retrieveoption::kAnyField;
    return records;
}

// Narrows the records of the request before by the conditions of this one. If either side is empty
// the other is used whole. If either has an option set, such as any field, the two are refused,
// since the option would spread to tests it was not said of.
void Reader::MergeContext(ReadRetrieve& records)
{
    const ReadRetrieve& before = context_.retrieve;
    if (before.Empty())
        return;
    if (records.Empty()) {
        records = before;
        return;
    }
    if (before.options || records.options)
        Refuse(QueryText::kRefuseMerge);
    ReadRetrieve merged = before;
    // Fields new to this request are taken over as they are and put after the earlier ones in the
    // order. Fields that both requests test need their alternatives combined.
    for (FieldId id : records.order) {
        const ReadAlternatives& mine = records.fields.at(id);
        auto [found, fresh] = merged.fields.try_emplace(id, mine);
        if (fresh) {
            merged.order.push_back(id);
            continue;
        }
        // Both requests must hold, so each earlier alternative is paired with each new one: (A or
        // B) and (C or D) becomes AC, AD, BC, BD. Two alternatives on either side therefore make
        // four.
        ReadAlternatives product;
        for (const std::vector<ReadTest>& a : found->second)
            for (const std::vector<ReadTest>& b : mine) {
                std::vector<ReadTest> both = a;
                both.insert(both.end(), b.begin(), b.end());
                // Top tests are refused only where both requests test the same field, as a top
                // test cannot share its field with another. On a field that one side alone tests
                // it has already been carried over.
                if (std::any_of(both.begin(), both.end(), [](const ReadTest& t) { return t.top; }))
                    Refuse(QueryText::kRefuseMerge);
                product.push_back(std::move(both));
            }
        found->second = std::move(product);
    }
    records = std::move(merged);
}

// ---- Conditions ----------------------------------------------------------------

size_t Reader::InStock(size_t i, bool negated)
{
    // "in stock", "out of stock": a yes/no field of stock (In Stock) or of
    // its end (Sold Out) in its state, or the one number field of the
    // stock held (Qty On Hand, Stock Level) over nothing, confirmed.
    size_t n = Is(i, word::kIn) ? 1 : Free(i) && units_[i].upper == "OUT" && Is(i + 1, word::kOf) ? 2 : 0;
    // By now n is 1 for IN and 2 for OUT OF, so the word STOCK is looked for straight after them.
    // Returning 0 here leaves the units unused for the other rules.
    if (!n || !Free(i + n) || units_[i + n].upper != "STOCK")
        return 0;
    bool out = n == 2;
    const Field* stocked = nullptr;
    const Field* ended = nullptr;
    std::vector<const Field*> held;
    for (size_t f = 0; f < visible_.size(); ++f) {
        // Matches one word of the field's name by SameNameWord, so "Stock Level" and "In Stock"
        // both have STOCK.
        auto has = [&](const char* word) {
            return std::any_of(names_[f].begin(), names_[f].end(), [&](const std::string& w) { return SameNameWord(w, word); });
        };
        ValueKind kind = KindOf(*visible_[f]);
        if (kind == ValueKind::kYesNo && has("STOCK"))
            stocked = stocked ? visible_[f] == stocked ? stocked : nullptr : visible_[f];
        else if (kind == ValueKind::kYesNo && has("SOLD") && has("OUT"))
            ended = visible_[f];
        else if (IsNumericField(*visible_[f]) && kind != ValueKind::kMoney && (has("STOCK") || has("HAND")))
            held.push_back(visible_[f]);
    }
    if (stocked || ended) {
        // The state is negated when the words and the field point opposite ways, and a NOT turns
        // that round. "Out of stock" on In Stock asks for its No, on Sold Out for its Yes; "not
        // out of stock" on In Stock asks for its Yes again.
        AddState(stocked ? *stocked : *ended, negated != (out == bool(stocked)));
    } else if (held.size() == 1) {
        // "In stock" and "not out of stock" are over nothing; "out of stock" and "not in stock"
        // are not over nothing. The entry carries the slash itself, so the term is added with
        // negated false.
        bool over = negated == out;
        AddTerm(*held.front(), {over ? ">0" : "/>0", Say(over ? QueryText::kIsOver : QueryText::kIsNotOver, "0")}, false,
                false);
        guessed_ = true;
    } else {
        return 0;
    }
    Use(i, n + 1);
    return n + 1;
}

// Reads one condition starting at unit i and returns how many units it took, or 0 with joint_ and
// negateNext_ as they were. Words that lead in are stepped over first, gathering whether it is
// negated and whether a WITH or HAVE was said; then the rules are tried in turn on what follows. A
// NOT read before the call arrives through negateNext_.
size_t Reader::Condition(size_t i)
{
    size_t j = i;
    bool negated = negateNext_;
    bool has = false;
    for (;;) {
        // Tried at each step, before the skipping below, because IN is itself one of the words
        // stepped over and "in stock" would be lost.
        if (size_t n = InStock(j, negated)) {
            negateNext_ = false;
            Use(i, j - i);
            return j - i + n;
        }
        // AT is left standing before LEAST or MOST, as "at least" is a relation that PredicateTest
        // reads whole.
        if ((IsAny(j, {word::kWhose, word::kWhere, word::kWho, word::kWhom, word::kThat, word::kWhich, word::kIs,
                       word::kAre, word::kWas, word::kWere, word::kBe, word::kIn, word::kFrom, word::kAt, word::kOn,
                       word::kFor, word::kAmong, word::kDo, word::kDoes, word::kDid}) ||
             ClassAt(j) == WordClass::kArticle) &&
            !(Is(j, word::kAt) && IsAny(j + 1, {word::kLeast, word::kMost}))) {
            ++j;
        } else if (IsAny(j, {word::kWith, word::kHave, word::kHas, word::kHad, word::kHaving})) {
            // Remembered because a field after WITH or HAVE is a condition even with no test of
            // its own: "with an email" asks for a value to be there.
            has = true;
            ++j;
        } else if (Is(j, word::kWithout) || (Is(j, word::kNo) && FieldAt(SkipArticles(j + 1)))) {
            // NO counts as a negation only right before a field, articles aside. WITHOUT needs no
            // field to follow. Both also count as having, so "without a deposit" asks for none.
            has = true;
            negated = !negated;
            ++j;
        } else if (IsAny(j, {word::kNot, word::kNon, word::kExcluding, word::kExclude, word::kExcept, word::kNeither}) ||
                   ClassAt(j) == WordClass::kNegatedVerb) {
            // Negations cancel in pairs: "not without a phone" ends up positive.
            negated = !negated;
            ++j;
        } else if (has && (IsAny(j, {word::kTheir, word::kItsWord, word::kOur, word::kHer}) ||
                           (Free(j) && (units_[j].upper == "MY" || units_[j].upper == "HIS")))) {
            // "haven't had their vaccinations".
            ++j;
        } else if (IsAny(j, {word::kYet, word::kAlready, word::kStill}) || (Has(j) && units_[j].filler && units_[j].kind == UnitKind::kWord) ||
                   (j > i && ClassAt(j - 1) == WordClass::kNegatedVerb && ClassAt(j) == WordClass::kCopula) ||
                   (j > i && ClassAt(j - 1) == WordClass::kNegatedVerb && IsAny(j, {word::kWe, word::kI, word::kYou, word::kThey}))) {
            // "not yet serviced", "still unpaid", "haven't been collected",
            // "haven't we collected".
            ++j;
        } else if (const Field* done = Is(j, word::kTo) ? FieldAt(j + 1 + Is(j + 1, word::kBe)) : nullptr;
                   done && KindOf(*done) == ValueKind::kYesNo) {
            // "still to collect", "yet to be paid": a thing not done yet.
            negated = !negated;
            // Steps over TO, and BE if it is there, and stops on the field itself, which the code
            // after the loop then reads.
            j += 1 + Is(j + 1, word::kBe);
        } else if (Is(j, word::kBy) && (HeldRun(j + 1) || (IsUnknownWord(j + 1) &&
                                                          std::isupper(static_cast<unsigned char>(units_[j + 1].text[0]))))) {
            // "items by Maria Lopez": a value held by the field it belongs to;
            // "taken by Moss": a name, perhaps a surname.
            ++j;
        } else if (ClassAt(j) == WordClass::kSortVerb && units_[j].token.inflected && units_[j].upper.ends_with("ED") &&
                   Is(j + 1, word::kBy) && HeldRun(j + 2)) {
            // "ordered by Maria Lopez" names a value, not an order.
            guessed_ = true;
            j += 2;
        } else {
            break;
        }
    }
    if (Is(j, word::kThis) && IsAny(j + 1, {word::kDay, word::kWeek}))
        Refuse(QueryText::kRefuseThisPeriod);
    // The tests below write to joint_, and the negation has already been taken into negated, so
    // negateNext_ is cleared to keep it from being applied again. Both old values are kept for the
    // ways out that return 0.
    size_t n = 0;
    Joint joint = joint_;
    bool wasNegated = negateNext_;
    negateNext_ = false;
    if (const Field* field = FieldAt(j)) {
        // "the phone number", "the city field"; "with an email address":
        // a noun after the field that no value of it holds.
        if (IsAny(j + 1, {word::kField, word::kColumn, word::kValue}) ||
            (Is(j + 1, word::kNumber) && !IsNumericKind(KindOf(*field)) && !Is(j + 2, word::kOf)))
            Use(j + 1, 1);
        else if (has && IsUnknownWord(j + 1) && meanings_.IsA(units_[j + 1].text, PartOfSpeech::kNoun) &&
                 EndsNoun(j + 2) && !Holds(*field, units_[j + 1].text)) {
            guessed_ = true;
            Use(j + 1, 1);
        } else if (has && negated && IsUnknownWord(j + 1) && !Holds(*field, units_[j + 1].text) &&
                   (units_[j + 1].upper.ends_with("ED") ||
                    !meanings_.IsFormOf(units_[j + 1].text, LemmaOf(units_[j + 1].text))) &&
                   meanings_.IsA(units_[j + 1].text, PartOfSpeech::kVerb)) {
            // "no issues noted", "without faults recorded": nothing given.
            Use(j + 1, 1);
        }
        n = negated ? 0 : DateGap(*field, j + 1);
        if (!n)
            n = Predicate(*field, j + 1, negated);
        // A yes/no field named with nothing after it is its own condition: "paid" asks for Yes,
        // "not paid" for the other state.
        if (!n && KindOf(*field) == ValueKind::kYesNo) {
            AddState(*field, negated);
            n = 1;
        } else if (!n && (units_[j].verb || has) && IsNumericKind(KindOf(*field))) {
            // "who owes money": a verb of an amount says there is some;
            // "with no taps", "without a deposit": none, zero or blank.
            AddTerm(*field, {negated ? "/>0" : ">0", Say(negated ? QueryText::kIsNotOver : QueryText::kIsOver, "0")},
                    false, false);
            n = 1;
            // Takes the thing owed along with the verb. In "who owes us money" the field is at j,
            // US at j + 1 and MONEY at j + 2, so object is j + 2, two more units are used and n
            // becomes 3. Otherwise MONEY would be left for another rule to puzzle over.
            size_t object = j + 1 + IsAny(j + 1, {word::kMe, word::kUs});
            if (std::vector<const Field*> money = MoneyNoun(object);
                FieldAt(object) == field || std::find(money.begin(), money.end(), field) != money.end()) {
                Use(j + 1, object + 1 - (j + 1));
                n += object - j;
            }
        } else if (!n && (has || units_[j].verb)) {
            // On any other kind of field, a WITH, a HAVE or a verb that stands for the field asks
            // that it be filled in, and the negative that it be blank. "=" alone is the entry for
            // blank and "/=" for not blank.
            AddTerm(*field, {negated ? "=" : "/=", Say(negated ? QueryText::kIsEmpty : QueryText::kIsNotEmpty)},
                    false, false);
            n = 1;
        } else if (n) {
            // DateGap and Predicate count from the unit after the field, so the field itself is
            // added. The branches above that set n to 1 have counted it already.
            ++n;
        }
        if (n) {
            guessed_ = guessed_ || units_[j].plural;
            Use(j, 1);
        }
    } else if (ClassAt(j) == WordClass::kEmptyWord && FieldAt(j + 1)) {
        // The word for empty before its field, as in "blank phone": the same two entries as above,
        // with the two units read together.
        AddTerm(*FieldAt(j + 1), {negated ? "/=" : "=", Say(negated ? QueryText::kIsNotEmpty : QueryText::kIsEmpty)},
                false, false);
        Use(j, 2);
        n = 2;
    } else if (ClassAt(j) == WordClass::kVague) {
        n = Vague(j, negated);
    } else if ((n = Age(j, negated)) || (n = Comparative(j, negated)) || (n = LastFew(j))) {
    } else if (ClassAt(j) == WordClass::kSuperlative || IsMeasured(j, true) || AgeOrPrice(j) ||
               ((IsKind(j, UnitKind::kNumber) || ClassAt(j) == WordClass::kNumberWord) &&
                (ClassAt(j + 1) == WordClass::kSuperlative || IsUnknownWord(j + 1) || AgeOrPrice(j + 1) ||
                 IsAny(j + 1, {word::kRecord, word::kEntry})))) {
        n = Superlative(j);
    } else if (IsAny(j, {word::kNamed, word::kCall, word::kDubbed})) {
        // The word NAMED or CALL is used up only if a value follows it. The last argument makes
        // ValueTerm prefer fields with NAME in their own name.
        if ((n = ValueTerm(j + 1, negated, true))) {
            Use(j, 1);
            ++n;
        }
    }
    // "jobs this year" of Job Type and Job Date: the records' noun.
    if (!n && j == i && !recordsNamed_ && FieldsQualified(j) && Leads(Before(j), true)) {
        joint_ = joint;
        negateNext_ = wasNegated;
        return 0;
    }
    // The readings left have no field to go by, and each is tried only when those before it took
    // nothing: a value some field holds, a time of day, then a number or date whose field must be
    // worked out or asked for.
    if (!n && (IsKind(j, UnitKind::kQuoted) || IsValueWord(j)))
        n = ValueTerm(j, negated, false);
    if (!n)
        n = TimeOfDay(j, nullptr, negated);
    if (!n)
        n = FieldlessOperand(j, negated);
    if (!n) {
        // Nothing was read, so the joint and the pending NOT are put back for whichever rule reads
        // these units next. Without this, "or" or "not" before an unread word would be lost.
        joint_ = joint;
        negateNext_ = wasNegated;
        return 0;
    }
    // The words that led in are marked as used only now that a condition has been made of what
    // follows them.
    Use(i, j - i);
    return j - i + n;
}

// Tells whether a test of the field seems to begin at unit i, without using any unit or adding a
// term. The words that open a test on any kind of field are checked first; the rest depends on
// what the field holds, so a bare number counts for a number field and not for a text field.
bool Reader::StartsPredicate(const Field& field, size_t i)
{
    if (!Free(i))
        return false;
    WordClass c = ClassAt(i);
    if (c == WordClass::kCopula || c == WordClass::kRelation || c == WordClass::kTemporal ||
        c == WordClass::kEmptyWord || c == WordClass::kNegatedVerb)
        return true;
    if (IsAny(i, {word::kNot, word::kBetween, word::kLike, word::kContain, word::kStarting, word::kBeginning,
                  word::kEnding, word::kBegin, word::kStart, word::kEnd, word::kEqual, word::kMatch,
                  word::kIncluding, word::kDuring, word::kWithin, word::kLess, word::kMinus, word::kExactly}))
        return true;
    ValueKind kind = KindOf(field);
    if (IsTemporalKind(kind))
        return IsAny(i, {word::kIn, word::kOn, word::kFrom, word::kLast, word::kPast, word::kNext}) ||
               IsKind(i, UnitKind::kDate) || IsKind(i, UnitKind::kTime);
    if (IsNumericKind(kind))
        return IsKind(i, UnitKind::kNumber) || ClassAt(i) == WordClass::kNumberWord || Is(i, word::kFrom) ||
               (IsKind(i, UnitKind::kDate) && units_[i].token.decade && IsYearField(field));
    if (kind == ValueKind::kYesNo)
        return ClassAt(i) == WordClass::kYesNoWord;
    // An unquoted word opens a test of a text field only if the field holds it as a value.
    // Otherwise any unknown word after the field would be taken for one.
    if (IsTextKind(kind))
        return IsKind(i, UnitKind::kQuoted) || (IsValueWord(i) && Holds(field, units_[i].text));
    return false;
}

// Reads what is said of a field whose own unit stands just before i, then any further tests joined
// to it, and returns the units read after the field. It returns 0 with no unit used where there is
// neither a test nor an IS.
size_t Reader::Predicate(const Field& field, size_t i, bool negated)
{
    size_t j = i;
    bool copula = false;
    // "owes us more than 100": the verb's other object; "warmed up for
    // over 10 minutes": the amount a verb lasts.
    if (i > 0 && units_[i - 1].verb && IsAny(j, {word::kMe, word::kUs}))
        ++j;
    if (IsNumericKind(KindOf(field)) && Is(j, word::kFor) &&
        (ClassAt(j + 1) == WordClass::kRelation || IsKind(j + 1, UnitKind::kNumber)))
        ++j;
    for (;;) {
        if (IsAny(j, {word::kIs, word::kAre, word::kWas, word::kWere, word::kBe, word::kEqualSign, word::kDoes,
                      word::kDo, word::kDid})) {
            copula = true;
            ++j;
        } else if (IsAny(j, {word::kOf, word::kBy}) && j == i &&
                   (Is(j, word::kOf) || (IsTextKind(KindOf(field)) && (IsKind(j + 1, UnitKind::kQuoted) ||
                                                                        IsValueWord(j + 1))))) {
            // "supplied by Northwind": the field a verb means, and its value.
            ++j;
        } else if (Is(j, word::kEqual)) {
            copula = true;
            // EQUAL counts as IS, with the TO of "equal to" stepped over too, so "the price is
            // equal to" with no readable value goes on to ask for one.
            j += 1 + Is(j + 1, word::kTo);
        } else if (IsAny(j, {word::kNot, word::kNon, word::kNeither}) || ClassAt(j) == WordClass::kNegatedVerb) {
            negated = !negated;
            ++j;
        } else if (IsAny(j, {word::kYet, word::kStill, word::kAlready})) {
            ++j;
        } else {
            break;
        }
    }
    // "whose robe is still outstanding": the state read into the field again.
    if (KindOf(field) == ValueKind::kYesNo && FieldAt(j) == &field) {
        AddState(field, negated);
        Use(i, j + 1 - i);
        return j + 1 - i;
    }
    size_t n = PredicateTest(field, j, negated, joint_);
    // A unit said after the amount is used here, the KILOS of "over 10 kilos", where it names this
    // field. Left free, it would be read as a word of its own.
    n += n ? TakeUnitNoun(j + n, field) : 0;
    if (!n) {
        // Without IS or EQUAL the words may belong to another rule, so nothing is claimed. With it
        // the user has begun a test, and the value missing from it is asked for.
        if (!copula)
            return 0;
        std::optional<Operand> operand = AskOperand(field);
        AddTerm(field, {operand->entry, Say(PhraseOf(Rel::kNone, false, negated), operand->phrase)}, negated, true);
        // The slash is put on by hand because AddTerm adds one only when it turns a positive term
        // round, not to a term it is given as negated.
        if (negated)
            terms_.back().test.entry = "/" + terms_.back().test.entry;
        // The value was typed in answer to a question and has no units in the request, so only the
        // words before it are counted.
        Use(i, j - i);
        return j - i;
    }
    Use(i, j - i);
    // From here on, end is the unit after the last test read. It moves only when another test is
    // complete, so a joining word that leads nowhere is left unused.
    size_t end = j + n;
    // More of the same field: "Boston or Cambridge", "over 10 and under 20".
    for (;;) {
        size_t k = end;
        Joint joint;
        bool again = false;
        if (Is(k, word::kOr))
            joint = Joint::kOr;
        else if (Is(k, word::kAnd))
            joint = Joint::kAnd;
        else if (Is(k, word::kComma))
            joint = Joint::kComma;
        else if (Is(k, word::kNor))
            joint = Joint::kAnd, again = true;
        else
            break;
        // m is where the next test would start. In "Boston, or Chicago" the word after the comma
        // decides the joint and m passes both units.
        size_t m = k + 1;
        if (Is(k, word::kComma) && IsAny(m, {word::kOr, word::kAnd}))
            joint = Is(m++, word::kOr) ? Joint::kOr : Joint::kAnd;
        // The negation starts afresh with each test, on for NOR and turned by a NOT. "Not Boston
        // or Chicago" therefore sends Chicago on as positive, and AddTerm makes it negative.
        if (Is(m, word::kNot))
            again = !again, ++m;
        ValueKind kind = KindOf(field);
        // A field at m starts a condition of its own: in "city Boston and price over 5" the loop
        // stops at AND. Otherwise the next word must look like a test this kind of field can take.
        bool continues = !FieldAt(m) && (ClassAt(m) == WordClass::kRelation || ClassAt(m) == WordClass::kTemporal ||
                                         ClassAt(m) == WordClass::kEmptyWord || Is(m, word::kBetween) ||
                                         (IsTextKind(kind) && (IsKind(m, UnitKind::kQuoted) || IsValueWord(m))) ||
                                         (IsNumericKind(kind) && IsKind(m, UnitKind::kNumber)) ||
                                         (IsTemporalKind(kind) && (IsKind(m, UnitKind::kDate) ||
                                                                   ClassAt(m) == WordClass::kMonth)));
        if (!continues)
            break;
        // PredicateTest sets joint_ before it knows whether it can read anything, so the old one
        // is put back when it takes no units.
        Joint saved = joint_;
        joint_ = joint;
        size_t t = PredicateTest(field, m, again, joint);
        if (!t) {
            joint_ = saved;
            break;
        }
        Use(k, m - k);
        end = m + t;
    }
    return end - i;
}

namespace {

// Words that give one relation. THAN is stepped over after any of them and none of them requires
// it; needsThan marks the rows whose words may also be followed by TO.
struct RelationWords {
    std::initializer_list<uint16_t> words;
    bool needsThan;
    Rel rel;
};

}  // namespace

// Reads one test of the field at unit i, adds it as a term and returns its units, or 0 if nothing
// fits. Whole forms come first: blank, vague words, times of day, text patterns and relative
// dates. Then a relation is read, then a range or a single operand, and last what may follow it,
// such as "or more". joint_ is set even when 0 is returned, so a caller that goes on must put it
// back.
size_t Reader::PredicateTest(const Field& field, size_t i, bool negated, Joint joint)
{
    joint_ = joint;
    ValueKind kind = KindOf(field);
    bool temporal = IsTemporalKind(kind);
    if (kind == ValueKind::kPicture)
        return 0;
    // Puts the slash of a negated test before the entry. It holds negated by reference, so the
    // changes made further down, for "not equal" signs and for NOT MORE THAN, count for the terms
    // added after them. Phrases come in already worded for the negation.
    auto add = [&](std::string entry, std::string phrase, bool equality) {
        AddTerm(field, {(negated ? "/" : "") + entry, std::move(phrase)}, negated, equality);
    };
    if (ClassAt(i) == WordClass::kEmptyWord) {
        add("=", Say(negated ? QueryText::kIsNotEmpty : QueryText::kIsEmpty), false);
        Use(i, 1);
        return 1;
    }
    if (Is(i, word::kThis) && IsAny(i + 1, {word::kDay, word::kWeek}))
        Refuse(QueryText::kRefuseThisPeriod);
    // "The price is high" has no number in it, so Vague asks for one. With a field right after the
    // vague word, that word belongs to the next field and is not taken here.
    if (ClassAt(i) == WordClass::kVague && !FieldAt(i + 1))
        return Vague(i, negated, &field);
    if (kind == ValueKind::kTime)
        if (size_t n = TimeOfDay(i, &field, negated))
            return n;
    // Text patterns.
    if (IsTextKind(kind)) {
        // How a pattern is written: the operand goes between before and after, where ".." stands
        // for any text. "Begins with M" gives "M..", "ends with M" gives "..M" and "contains M"
        // gives "..M..".
        struct Pattern {
            std::initializer_list<uint16_t> words;
            const char* before;
            const char* after;
            QueryText yes, no;
        };
        const Pattern patterns[] = {
            {{word::kStarting, word::kBeginning, word::kBegin, word::kStart, word::kCommencing}, "", "..",
             QueryText::kBeginsWith, QueryText::kNotBeginsWith},
            {{word::kEnding, word::kEnd}, "..", "", QueryText::kEndsWith, QueryText::kNotEndsWith},
            {{word::kContain, word::kIncluding, word::kInclude, word::kLike, word::kMatch}, "..", "..",
             QueryText::kContains, QueryText::kNotContains},
        };
        for (const Pattern& pattern : patterns) {
            if (!IsAny(i, pattern.words))
                continue;
            // k is the operand's first unit, past the word itself and at most one of WITH, BY and
            // IN. If no operand is read there the user is asked, and an asked operand counts no
            // units.
            size_t k = i + 1 + IsAny(i + 1, {word::kWith, word::kBy, word::kIn});
            std::optional<Operand> operand = TextOperand(field, k);
            if (!operand)
                operand = AskOperand(field);
            // In a keyword field the contains words look for one of its keywords, so the entry is
            // the bare word: "products include flea" gives "flea". Only the contains row has text
            // on both sides, which is how it is told from the other two.
            bool keyword = kind == ValueKind::kKeyword && pattern.before[0] && pattern.after[0];
            std::string entry = keyword ? operand->entry : pattern.before + operand->entry + pattern.after;
            add(entry, Say(negated ? pattern.no : pattern.yes, operand->phrase), false);
            Use(i, k - i + operand->units);
            return k - i + operand->units;
        }
    }
    // Relative dates.
    if (kind == ValueKind::kDate) {
        // One preposition is stepped over, so "in the last week" and "last week" read alike. A
        // date counted back with AGO is left to the code below, where the relation can be
        // mirrored.
        size_t k = i + IsAny(i, {word::kIn, word::kDuring, word::kWithin, word::kOver, word::kFor});
        bool past = false;
        if (std::optional<Operand> relative = RelativeDate(k, past); relative && !relative->ago) {
            add(relative->entry, relative->phrase, false);
            Use(i, k - i + relative->units);
            return k - i + relative->units;
        }
    }
    // A relation.
    static const RelationWords kRelations[] = {
        {{word::kOver, word::kAbove, word::kExceed, word::kGreaterSign, word::kAfter, word::kFollowing,
          word::kSucceeding},
         false,
         Rel::kGreater},
        {{word::kMore, word::kGreater, word::kHigher, word::kBigger, word::kLarger, word::kBetter, word::kLater},
         true,
         Rel::kGreater},
        {{word::kGreaterEqualSign, word::kSince}, false, Rel::kGreaterEqual},
        {{word::kUnder, word::kBelow, word::kLessSign, word::kBefore, word::kPreceding}, false, Rel::kLess},
        {{word::kLess, word::kFewer, word::kLower, word::kSmaller, word::kLittler, word::kPoorer, word::kWorse,
          word::kEarlier},
         true,
         Rel::kLess},
        {{word::kLessEqualSign, word::kUntil}, false, Rel::kLessEqual},
        {{word::kNotEqualSign, word::kSlashEqual, word::kNotEqualBack}, false, Rel::kUnequal},
        {{word::kEqualSign, word::kExactly}, false, Rel::kEqual},
    };
    Rel rel = Rel::kNone;
    size_t r = 0;
    // These relations take two words and are tested before the table. "At least" and "at most"
    // include their end, as does "up to".
    if (Is(i, word::kAt) && IsAny(i + 1, {word::kLeast, word::kMost})) {
        rel = Is(i + 1, word::kLeast) ? Rel::kGreaterEqual : Rel::kLessEqual;
        r = 2;
    } else if (Is(i, word::kUp) && Is(i + 1, word::kTo)) {
        rel = Rel::kLessEqual;
        r = 2;
    } else if (IsAny(i, {word::kStarting, word::kBeginning}) && IsAny(i + 1, {word::kFrom, word::kOn, word::kIn})) {
        rel = Rel::kGreaterEqual;
        r = 2;
    } else {
        for (const RelationWords& words : kRelations)
            if (IsAny(i, words.words)) {
                rel = words.rel;
                // r is how many units the relation takes, so the operand is looked for at i + r.
                // "More than 5" gives 2 and "over 5" gives 1.
                r = 1 + (Is(i + 1, word::kThan) || (words.needsThan && Is(i + 1, word::kTo)));
                break;
            }
        // Reads the tail OR EQUAL TO. In "greater than or equal to 5" r is 2 after THAN, OR and
        // EQUAL follow, and TO makes it 5, which is where the number stands.
        if (rel != Rel::kNone && Is(i + r, word::kOr) && Is(i + r + 1, word::kEqual)) {
            rel = rel == Rel::kGreater ? Rel::kGreaterEqual : rel == Rel::kLess ? Rel::kLessEqual : rel;
            r += 2 + Is(i + r + 2, word::kTo);
        }
    }
    // There is no entry sign for unequal, so it becomes equality with the negation turned. A NOT
    // before it cancels out, leaving a plain equality.
    if (rel == Rel::kUnequal) {
        negated = !negated;
        rel = Rel::kEqual;
    }
    // NOT LESS THAN is at least; NOT MORE THAN at most.
    if (negated && (rel == Rel::kLess || rel == Rel::kGreater)) {
        // "Not over 10" is written "<=10" and no longer counts as negated, so neither the entry
        // nor the phrase says NOT. The relations that include their end are not turned and keep
        // the slash.
        rel = rel == Rel::kLess ? Rel::kGreaterEqual : Rel::kLessEqual;
        negated = false;
    }
    // A yes/no field has no order, so a relation other than equality is no test of it.
    if (kind == ValueKind::kYesNo && rel != Rel::kNone && rel != Rel::kEqual)
        return 0;
    // BETWEEN a AND b, FROM a TO b.
    bool between = Is(i, word::kBetween);
    bool from = Is(i, word::kFrom) && rel == Rel::kNone;
    if ((between || from) && kind != ValueKind::kYesNo) {
        // The two ends must both be read, with the right word between them, before anything is
        // used or added: AND for BETWEEN, and TO, THROUGH, UNTIL or a minus sign for FROM. k stays
        // 0 when there is no low end, and joined keeps it from being looked at.
        std::optional<Operand> low = OperandFor(field, i + 1);
        size_t k = low ? i + 1 + low->units : 0;
        bool joined = low && (between ? Is(k, word::kAnd) : IsAny(k, {word::kTo, word::kThrough, word::kUntil, word::kMinusSign}));
        std::optional<Operand> high = joined ? OperandFor(field, k + 1) : std::nullopt;
        if (high) {
            low = Dated(field, *low, false);
            high = Dated(field, *high, false);
            size_t end = k + 1 + high->units;
            bool exclusive = IsAny(end, {word::kExclusive, word::kExclusively});
            bool inclusive = IsAny(end, {word::kInclusive, word::kInclusively});
            // With ends 2 and 5 a number range is "2..5", which includes both; with EXCLUSIVE
            // after it, it is ">2..<5". Text ranges spell the included ends out as ">=" and "<=",
            // because "A..M" would be a text pattern.
            std::string entry = exclusive               ? ">" + low->entry + "..<" + high->entry
                                : IsTextKind(kind)      ? ">=" + low->entry + "..<=" + high->entry
                                                        : low->entry + ".." + high->entry;
            // Without its ends the range is said as the two tests it is.
            std::string phrase =
                !exclusive ? Say(negated ? QueryText::kIsNotBetween : QueryText::kIsBetween, low->phrase, high->phrase)
                : negated  ? Say(QueryText::kIsAtMost, low->phrase) + Say(QueryText::kSayOr) +
                                Say(QueryText::kIsAtLeast, high->phrase)
                           : Say(QueryText::kIsOver, low->phrase) + Say(QueryText::kSayAnd) +
                                Say(QueryText::kIsUnder, high->phrase);
            add(entry, phrase, false);
            end += exclusive || inclusive;
            Use(i, end - i);
            return end - i;
        }
        // FROM with no second end is not a test here. It is left for other rules, such as the
        // value that records hold now in "from 38 to 40".
        if (from)
            return 0;
    }
    // IN 1994, ON 3/5/1994, DURING March; a year field IN 1962.
    if (rel == Rel::kNone && (temporal || IsYearField(field)) &&
        IsAny(i, {word::kIn, word::kOn, word::kDuring, word::kWithin}))
        r = 1;
    size_t at = i + r;
    // "in the 1990s", "before the 1960s".
    if (temporal || IsYearField(field))
        while (ClassAt(at) == WordClass::kArticle && IsKind(at + 1, UnitKind::kDate))
            ++at;
    std::optional<Operand> operand = OperandFor(field, at);
    // Under a relation, an operand that is itself a range has to give up one of its ends. In a
    // year field "the 1990s" is "1990..1999", so "after" makes ">1999", "before" "<1990", "since"
    // ">=1990" and "until" "<=1999".
    if (operand && rel != Rel::kNone && rel != Rel::kEqual) {
        operand = Dated(field, *operand, true);
        // "after the 1990s", "until" them: from the range's end; "before",
        // "since": from its start.
        if (size_t dots = operand->entry.find(".."); dots != std::string::npos && !operand->expression)
            operand->entry = rel == Rel::kGreater || rel == Rel::kLessEqual ? operand->entry.substr(dots + 2)
                                                                             : operand->entry.substr(0, dots);
    }
    if (!operand) {
        if (rel == Rel::kNone)
            return 0;
        // "who wants visits after 5 pm": a time (or date) no other kind of
        // field takes is of the one field of its kind, confirmed.
        if (const Field* other = FieldOfOperand(field, at)) {
            guessed_ = true;
            return PredicateTest(*other, i, negated, joint);
        }
        // A relation was said, so a test is certainly meant and only its value is missing. The
        // operand that comes back has no units, so end stays at the unit after the relation.
        operand = AskOperand(field);
    }
    size_t end = at + operand->units;
    // a TO b.
    if (rel == Rel::kNone && !IsTextKind(kind) && kind != ValueKind::kYesNo &&
        IsAny(end, {word::kTo, word::kThrough})) {
        // "5 to 10" with no FROM before it gives "5..10". Text is kept out, since TO between two
        // words is not sure to join them as a range.
        if (std::optional<Operand> high = OperandFor(field, end + 1)) {
            add(operand->entry + ".." + high->entry,
                Say(negated ? QueryText::kIsNotBetween : QueryText::kIsBetween, operand->phrase, high->phrase), false);
            end += 1 + high->units;
            Use(i, end - i);
            return end - i;
        }
    }
    // "5000 or more", "1990 or earlier", "a dozen guests or fewer".
    size_t noun = rel == Rel::kNone && IsNumericField(field) && NounField(end) == &field ? 1 : 0;
    // Looks past the operand, and past its unit if that names this field, for OR and a comparing
    // word. In "a dozen guests or fewer" noun is 1, OR is at end + 1 and FEWER at end + 2, so end
    // moves on by 3 and the entry is "<=12".
    if (rel == Rel::kNone && Is(end + noun, word::kOr) &&
        IsAny(end + noun + 1, {word::kMore, word::kGreater, word::kHigher, word::kAbove, word::kOver, word::kLater,
                               word::kAfter, word::kLess, word::kFewer, word::kLower, word::kBelow, word::kUnder,
                               word::kEarlier, word::kBefore})) {
        bool up = IsAny(end + noun + 1, {word::kMore, word::kGreater, word::kHigher, word::kAbove, word::kOver,
                                         word::kLater, word::kAfter});
        rel = up ? Rel::kGreaterEqual : Rel::kLessEqual;
        end += noun + 2;
    }
    // The more days ago, the earlier the date. "More than 30 days ago" comes here as greater and
    // leaves as less.
    if (operand->ago)
        rel = Mirrored(rel);
    // "paid thru the end of the year": a date a name says a thing lasts
    // until is reached by any later one too.
    if (rel == Rel::kNone && !negated && kind == ValueKind::kDate && !operand->value.empty() && LastsUntil(field))
        rel = Rel::kGreaterEqual;
    // Settled after all the changes to rel above. It goes into the term, where AddTerm and
    // BuildRetrieve use it to tell values that exclude one another from tests that can hold
    // together.
    bool equality = rel == Rel::kNone || rel == Rel::kEqual;
    std::string entry = SignOf(rel) + operand->entry;
    // Quoted blanks are an empty value; in an entry, blanks are no test at all.
    bool blank = Trimmed(operand->entry).empty();
    // Quoted blanks can be asked for as an empty field but have no order, so "over" a blank is
    // refused, naming the word.
    if (blank && !equality)
        Refuse(QueryText::kCannotUseWord, Shown(at));
    if (blank) {
        add("=", Say(negated ? QueryText::kIsNotEmpty : QueryText::kIsEmpty), false);
        Use(i, end - i);
        return end - i;
    }
    QueryText phrase = PhraseOf(rel, temporal, negated);
    // An operand with neither a single stored value nor an expression is a stretch of days, such
    // as a month or a year. It is said as "in" it and not as being it.
    if (equality && kind == ValueKind::kDate && operand->value.empty() && !operand->expression)
        phrase = negated ? QueryText::kIsNotIn : QueryText::kIsIn;
    add(entry, Say(phrase, operand->phrase), equality);
    Use(i, end - i);
    return end - i;
}

// ---- Operands ------------------------------------------------------------------

std::optional<Operand> Reader::OperandFor(const Field& field, size_t i)
{
    // Reads one operand of the field's kind at unit i, without using its units, which the caller
    // does once the whole test is read. A picture or any other kind not listed has no operand.
    switch (KindOf(field)) {
    case ValueKind::kText:
    case ValueKind::kKeyword:
        return TextOperand(field, i);
    case ValueKind::kNumber:
    case ValueKind::kMoney:
        return NumberOperand(field, i);
    case ValueKind::kDate:
        return DateOperand(field, i);
    case ValueKind::kTime: {
        // "before 7": an hour of the clock.
        const Decimal& number = units_[i].token.number;
        // A bare number is an hour only from 0 to 23, whole, of one or two digits and no
        // percentage. In "before 7" it gives 7 * 3600 = 25200 seconds, the same measure a typed
        // time has in its token.
        bool hour = IsKind(i, UnitKind::kNumber) && !units_[i].token.percent && number.places == 0 &&
                    !number.negative && number.digits.size() <= 2 && std::stoi(number.digits) <= 23;
        if (IsKind(i, UnitKind::kTime) || hour) {
            int64_t seconds = hour ? std::stoi(number.digits) * 3600 : units_[i].token.seconds;
            std::string stored = StoredTime(seconds);
            return Operand{stored, units_[i].text, 1, false, false, stored, "@T(" + Quoted(stored) + ")"};
        }
        return std::nullopt;
    }
    case ValueKind::kYesNo:
        // The vocabulary's yes and no words are read by ParseYesNo. The operand is stored as Y or
        // N while the phrase uses the words the resources give for them.
        if (ClassAt(i) == WordClass::kYesNoWord) {
            std::optional<bool> yes = ParseYesNo(units_[i].text);
            if (!yes)
                return std::nullopt;
            std::string stored = *yes ? "Y" : "N";
            std::string shown = *yes ? Resources().YesWord() : Resources().NoWord();
            return Operand{stored, shown, 1, false, false, stored, Quoted(stored)};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Reads a value for a text or keyword field. What is quoted is taken as it stands. Otherwise the
// longest run of words the field holds is preferred, then the full name of the one person with
// that surname, then a close spelling the field holds, and last the unknown words just as typed.
std::optional<Operand> Reader::TextOperand(const Field& field, size_t i)
{
    if (IsKind(i, UnitKind::kQuoted)) {
        const std::string& text = units_[i].text;
        return Operand{EntryText(text), text, 1, false, false, text, Quoted(text)};
    }
    // A single letter, which the vocabulary may know as a unit: "begins with M".
    if (IsKind(i, UnitKind::kWord) && units_[i].text.size() == 1 && !IsValueWord(i + 1)) {
        const std::string& text = units_[i].text;
        return Operand{EntryText(text), text, 1, false, false, text, Quoted(text)};
    }
    // The longest run of words the field holds; or else the words no rule knows.
    size_t run = 0;
    // The run gathers up to kLongestValue units that could be part of a value, including months,
    // number words and nouns the vocabulary knows. Holds then decides how much of it is one.
    while (run < kLongestValue && Free(i + run) &&
           (IsValueWord(i + run) || ClassAt(i + run) == WordClass::kMonth ||
            ClassAt(i + run) == WordClass::kObjectNoun || ClassAt(i + run) == WordClass::kNumberWord))
        ++run;
    size_t length = 0;
    // Longest first, so that "Mill Lane" is taken whole where the field holds both "Mill Lane" and
    // "Mill". Units beyond the length found are left for other rules.
    for (size_t w = run; w >= 1 && !length; --w)
        if (Holds(field, TextOf(i, w)))
            length = w;
    std::string close;
    // "owned by Shepherd": the one value of the field whose last word is
    // the name, typed as a name and not as a part to look for ("contains").
    size_t before = i > 0 && IsAny(i - 1, {word::kWith, word::kBy, word::kIn}) ? i - 1 : i;
    bool pattern = before > 0 && IsAny(before - 1, {word::kContain, word::kIncluding, word::kInclude, word::kLike,
                                                    word::kMatch, word::kStarting, word::kBeginning, word::kBegin,
                                                    word::kStart, word::kEnding, word::kEnd, word::kCommencing});
    if (!length && run >= 1 && IsUnknownWord(i) && !pattern &&
        std::isupper(static_cast<unsigned char>(units_[i].text[0])))
        if (std::vector<std::pair<const Field*, std::string>> people = PeopleNamed(units_[i].text, &field);
            people.size() == 1) {
            // close holds the value as the field has it, which replaces the typed surname in the
            // operand: "Shepherd" becomes the whole name stored. Only one unit of the request
            // stands for it, and the reading is marked as a guess.
            close = people.front().second;
            length = 1;
            guessed_ = true;
        }
    if (!length) {
        // With nothing held, the run is cut back to the words no rule knows. A month or a number
        // word ends it, since those mean something by themselves. CloseValue is then tried on
        // shorter and shorter parts until one is near a stored value.
        while (length < run && IsValueWord(i + length))
            ++length;
        for (size_t w = length; w >= 1 && close.empty(); --w)
            if (std::optional<std::string> meant = CloseValue(field, TextOf(i, w))) {
                close = *meant;
                length = w;
            }
    }
    if (!length)
        return std::nullopt;
    // From here the operand is either the stored spelling or the typed words. Its units still
    // count what was typed, however many words the stored value has.
    std::string text = close.empty() ? TextOf(i, length) : close;
    // A value the field does not hold that reads as an everyday verb or
    // adjective ("issues noted") may be no value at all.
    if (close.empty() && !Holds(field, text))
        for (size_t k = i; k < i + length; ++k)
            if (meanings_.IsA(units_[k].text, PartOfSpeech::kVerb) ||
                meanings_.IsA(units_[k].text, PartOfSpeech::kAdjective))
                guessed_ = true;
    return Operand{EntryText(text), text, length, false, false, text, Quoted(text)};
}

std::optional<int64_t> Reader::NumberWords(size_t i, size_t& units) const
{
    // "a dozen", "half a dozen" hold an article.
    size_t j = i;
    bool half = IsUnknownWord(j) && units_[j].upper == "HALF" && ClassAt(j + 1) == WordClass::kArticle &&
                Is(j + 2, word::kDozen);
    // j moves to the first number word. HALF and its article are two units, and an article alone
    // is passed only before DOZEN. units is set only when a number is read, so a caller may keep
    // the 0 it started with.
    j += half ? 2 : ClassAt(j) == WordClass::kArticle && Is(j + 1, word::kDozen);
    if (ClassAt(j) != WordClass::kNumberWord)
        return std::nullopt;
    // current is the group being built and total the groups closed by a thousand or more. "Two
    // thousand three hundred" goes 2, then total 2000, then 3, then 300, giving 2300. A multiplier
    // with nothing before it counts as one of itself, so "a dozen" is 12, "two dozen" 24 and "half
    // a dozen" 6.
    int64_t total = 0, current = 0;
    while (ClassAt(j) == WordClass::kNumberWord) {
        // Both dereferences rest on the class: a unit classed as a number word has a word, and
        // that word has a value.
        uint16_t number = *units_[j].word;
        int64_t v = *NumberWordValue(number);
        if (v == 100 || number == word::kDozen)
            current = (current ? current : 1) * v;
        else if (v >= 1000)
            total += (current ? current : 1) * v, current = 0;
        else
            current += v;
        ++j;
    }
    units = j - i;
    return half ? (total + current) / 2 : total + current;
}

std::optional<Operand> Reader::NumberOperand(const Field& field, size_t i)
{
    // "the 1960s" of a year.
    if (IsKind(i, UnitKind::kDate) && units_[i].token.decade && IsYearField(field)) {
        // The decade "1960s" becomes "1960..1969". The last two members stay empty because a range
        // is no single value to store or calculate with.
        int first = std::stoi(units_[i].token.number.digits);
        std::string entry = std::to_string(first) + ".." + std::to_string(first + 9);
        return Operand{entry, units_[i].text, 1, false, false, {}, {}};
    }
    size_t j = i;
    bool negative = IsAny(j, {word::kMinus, word::kMinusSign});
    j += negative;
    Decimal value;
    // A percentage is no operand of a number field, so "10%" falls through and gives nothing.
    // Digits are tried before number words.
    if (IsKind(j, UnitKind::kNumber) && !units_[j].token.percent) {
        value = units_[j].token.number;
        ++j;
    } else if (size_t words = 0; std::optional<int64_t> said = NumberWords(j, words)) {
        value.digits = std::to_string(*said);
        j += words;
    } else {
        return std::nullopt;
    }
    static constexpr std::pair<uint16_t, int> kScales[] = {
        {word::kHundred, 2}, {word::kThousand, 3}, {word::kMillion, 6}, {word::kK, 3}, {word::kM, 6}, {word::kB, 9}};
    for (const auto& [scale, power] : kScales)
        if (Is(j, scale)) {
            // Multiplies by a power of ten without arithmetic on the value: each round takes away
            // a decimal place or, when none is left, adds a zero. For "2.5 million" the digits 25
            // with one place lose the place in the first of six rounds and gain five zeros, giving
            // 2500000.
            for (int p = 0; p < power; ++p) {
                if (value.places > 0)
                    --value.places;
                else
                    value.digits += "0";
            }
            ++j;
            break;
        }
    // A minus said before a number that is itself negative makes it positive; one minus alone
    // makes it negative.
    value.negative = value.negative != negative;
    // The number is written three times: in the user's style for the entry and, in the form to be
    // shown, for the phrase, and in kPointStyle for the last member, which does not follow the
    // user's style.
    std::string entry = FormatDecimal(value, -1, false, style_);
    return Operand{entry, FormatDecimal(value, -1, true, style_), j - i, false, false, entry,
                   FormatDecimal(value, -1, false, kPointStyle)};
}

// Asks the user for the value a test lacks. It returns an operand or throws BadReply for an empty
// or unreadable answer, so callers use the result without testing it. The units are 0 in all
// cases, as the answer is no part of the request.
std::optional<Operand> Reader::AskOperand(const Field& field)
{
    ValueKind kind = KindOf(field);
    QueryQuestion q;
    // Tells the asker which sort of answer is wanted. The field's own pattern goes with it as the
    // template for typing.
    q.result = IsNumericKind(kind) ? queryresult::kTypeNumber
               : IsTemporalKind(kind) ? queryresult::kTypeDate
                                      : queryresult::kTypeValue;
    q.question = Say(QueryText::kFieldValue, field.name);
    q.inputTemplate = field.pattern;
    std::string typed = std::string(Trimmed(Type(q)));
    if (typed.empty())
        throw BadReply{};
    switch (kind) {
    case ValueKind::kNumber:
    case ValueKind::kMoney: {
        std::optional<Decimal> value = ParseDecimal(typed, style_, format_.currency);
        if (!value)
            throw BadReply{};
        std::string entry = FormatDecimal(*value, -1, false, style_);
        return Operand{entry, FormatDecimal(*value, -1, true, style_), 0, false, false, entry,
                       FormatDecimal(*value, -1, false, kPointStyle)};
    }
    case ValueKind::kDate: {
        std::optional<int64_t> day = ParseDate(typed, OrderOf(EffectiveDateFormat(format_)));
        if (!day)
            throw BadReply{};
        std::string stored = StoredDate(*day);
        return Operand{stored, typed, 0, false, false, stored, "@D(" + Quoted(stored) + ")"};
    }
    case ValueKind::kTime: {
        std::optional<int64_t> seconds = ParseTime(typed);
        if (!seconds)
            throw BadReply{};
        std::string stored = StoredTime(*seconds);
        return Operand{stored, typed, 0, false, false, stored, "@T(" + Quoted(stored) + ")"};
    }
    case ValueKind::kYesNo: {
        std::optional<bool> yes = ParseYesNo(typed);
        if (!yes)
            throw BadReply{};
        std::string stored = *yes ? "Y" : "N";
        return Operand{stored, *yes ? Resources().YesWord() : Resources().NoWord(), 0, false, false, stored,
                       Quoted(stored)};
    }
    default:
        return Operand{EntryText(typed), typed, 0, false, false, typed, Quoted(typed)};
    }
}

// ---- Superlatives, vague amounts, values without a field ----------------------------------

size_t Reader::Superlative(size_t i)
{
    // Works through the forms in order: an optional count, a noun that may stand between the count
    // and the superlative, the superlative itself, a count after it, then the field. For "top 3
    // batches by abv" TOP gives highest, 3 the count, BATCHES the noun and ABV the field; five
    // units are used, the entry is "MAX 3" and the order runs down from the highest.
    size_t j = i;
    int64_t count = 0;
    // The count at unit k, or 0 for none, so a typed 0 reads as no count. Negative numbers,
    // decimals and more than five digits are not counts, and the limit on digits keeps stoll well
    // within range.
    auto countAt = [&](size_t k) {
        if (IsKind(k, UnitKind::kNumber)) {
            const Decimal& number = units_[k].token.number;
            if (number.places == 0 && !number.negative && number.digits.size() <= 5)
                return static_cast<int64_t>(std::stoll(number.digits));
        } else if (ClassAt(k) == WordClass::kNumberWord) {
            return *NumberWordValue(*units_[k].word);
        }
        return int64_t(0);
    };
    if ((count = countAt(j)))
        ++j;
    // "the 3 employees with the highest salaries"
    size_t noun = kNone;
    if (count && IsNoun(j) && !IsMeasured(j, true) && !AgeOrPrice(j)) {
        // Steps over the words between the noun and the superlative, as in WITH THE. If no
        // superlative follows, the count and noun mean something else and 0 is returned before any
        // unit is used.
        size_t k = j + 1;
        while (IsAny(k, {word::kWith, word::kWho, word::kHave, word::kHas, word::kHaving, word::kThat, word::kWhose,
                         word::kAre}) ||
               ClassAt(k) == WordClass::kArticle)
            ++k;
        if (ClassAt(k) != WordClass::kSuperlative)
            return 0;
        noun = j;
        j = k;
    }
    std::optional<KindMeasure> measured = AgeOrPrice(j);
    // "the youngest singer" beside a field Singer: the records' own noun.
    auto ownNounField = [&](size_t k) {
        return measured && measured->origin && FieldAt(k) && IsTextKind(KindOf(*FieldAt(k))) && Has(k) &&
               IsSingularOf(units_[k].upper, ownNoun_);
    };
    // An adjective the lexical database measures is read by its gloss
    // unless a field of its kind is named after it.
    if (measured && (ClassAt(j) == WordClass::kSuperlative || IsMeasured(j, true) ||
                     (IsAny(j, {word::kMost, word::kLeast}) && IsMeasured(j + 1, false)))) {
        // after is the unit beyond the adjective and a count, where the thing it describes would
        // stand. The date or money reading is dropped if that unit is no field, MeasuredBy finds
        // none, and a number or money field fits what the gloss measures.
        size_t after = j + measured->units;
        after += countAt(after) != 0;
        // ... and some number field is of what the gloss measures ("the
        // oldest members" of Age); else the fields of its kind are asked.
        size_t adjective = j + (measured->units == 2);
        std::optional<Meanings::Measure> gloss =
            IsUnknownWord(adjective) ? meanings_.MeasureOf(units_[adjective].text) : std::nullopt;
        bool glossField = gloss && !FieldsMeant(*gloss->related, {ValueKind::kNumber, ValueKind::kMoney}, 2).empty();
        if (!FieldAt(after) && !MeasuredBy(*measured, after) && glossField)
            measured.reset();
    }
    if (!measured && ClassAt(j) != WordClass::kSuperlative && !IsMeasured(j, true))
        return 0;
    const Field* field = nullptr;
    bool highest = false, dates = false;
    std::string said = units_[j].text;
    // "the heaviest", "the most expensive": the field the adjective measures.
    bool most = IsAny(j, {word::kMost, word::kLeast}) && IsMeasured(j + 1, false);
    if (measured) {
        // "oldest", "most recent", "dearest": a date or money field.
        highest = measured->highest;
        j += measured->units;
        // FIRST makes an order and not a choice of records. With an order already given it only
        // sets the direction of the last key; with none, the field measured becomes the key, and
        // is asked for if it is not clear.
        if (Is(j, word::kFirst) && noun == kNone && !count) {
            // "cheapest first": the order of what is sorted, or a sort.
            if (sort_.empty()) {
                const Field* sorted = MeasuredBy(*measured, kNone);
                AddSort(sorted ? *sorted : *AskField(Say(QueryText::kSuperlativeField, said), measured->fields),
                        highest ? 'D' : 'A', 0);
            } else {
                sort_.back().second[0] = highest ? 'D' : 'A';
            }
            Use(i, j + 1 - i);
            return j + 1 - i;
        }
    } else if (most || IsMeasured(j, true)) {
        int direction = 0;
        bool superlative = false, comparative = false;
        field = MeasuredField(j + most, direction, superlative, comparative);
        // LEAST turns the adjective round. "Least heavy" has a direction above 0 and gives the
        // lowest, "least cheap" one below 0 and gives the highest, and "heaviest" keeps its own.
        highest = (direction > 0) == !Is(j, word::kLeast);
        j += 1 + most;
    } else {
        // The vocabulary's superlatives that ask for the high end are listed; any other, such as
        // LOWEST or EARLIEST, asks for the low end. A new word for the high end has to be added
        // here and in Direction and Extreme, which have lists of their own.
        uint16_t which = *units_[j].word;
        highest = which == word::kBest || which == word::kBiggest || which == word::kGreatest ||
                  which == word::kHighest || which == word::kLargest || which == word::kMax || which == word::kMaxes ||
                  which == word::kMaximum || which == word::kMost || which == word::kTop || which == word::kLatest;
        dates = which == word::kLatest || which == word::kEarliest;
        ++j;
    }
    // The count may also follow, as in "the dearest 4 fees". With none on either side one record
    // is meant, though the code after this also lets a plural cast doubt on that.
    if (!count && (count = countAt(j)))
        ++j;
    if (!count)
        count = 1;
    if (count > kLongestTop)
        return 0;
    // "the lightest weight": the field the adjective measures, named after it.
    if (field && FieldAt(j) == field)
        Use(j++, 1);
    if (measured && ownNounField(j)) {
        field = MeasuredBy(*measured, kNone);
        if (field)
            Use(j++, 1);
    } else if (measured && !FieldAt(j)) {
        field = MeasuredBy(*measured, noun != kNone ? noun : j);
        // "the most recent service": the noun chose the field.
        if (field && measured->fields.size() > 1 && noun == kNone)
            Use(j++, 1);
    }
    if (!field && FieldAt(j) && count == 1 && Is(j + 1, word::kFirst) && noun == kNone) {
        // "the latest deliveries first": an order, not a choice of records.
        AddSort(*FieldAt(j), highest ? 'D' : 'A', 0);
        guessed_ = guessed_ || units_[j].plural;
        Use(i, j + 2 - i);
        return j + 2 - i;
    }
    if (field) {
    } else if (!measured && NumberNameField(j)) {
        // "the most guests", "the fewest seats": a word of one number
        // field's name.
        field = NumberNameField(j++);
    } else if ((field = FieldAt(j))) {
        // "the dearest 4 fees": the plural of several records' values.
        guessed_ = guessed_ || (units_[j].plural && count == 1);
        ++j;
    } else if (IsNoun(j) && (!IsOwnNoun(j) || (IsAny(j + 1, {word::kBy, word::kIn, word::kOf, word::kFor}) &&
                                                FieldAt(j + 2)))) {
        // "the 10 largest orders by amount", "top 3 batches by abv"; or a
        // word to ask about.
        size_t k = j + 1;
        if (IsAny(k, {word::kBy, word::kIn, word::kOf, word::kFor}) && FieldAt(k + 1)) {
            if (IsUnknownWord(j)) {
                recordsNamed_ = true;
                guessed_ = guessed_ || GuessedNoun(j);
            }
            Use(j, 2);
            field = FieldAt(k + 1);
            j = k + 2;
        } else if (IsUnknownWord(j) && !IsUnknownWord(j + 1)) {
            // UnknownWords may settle what the words mean, so the field is looked up again at the
            // same unit. If there is still none, the words it took are stepped over and the field
            // is asked for below.
            size_t n = UnknownWords(j, 1);
            if ((field = FieldAt(j)))
                ++j;
            else
                j += n;
        }
    }
    // "the two cats with ...": a value in the plural, where one is held.
    if (noun != kNone && !TakeNoun(noun) && Free(noun))
        ValueTerm(noun, false, false);
    // The choices offered follow the word: the fields a measured adjective fits, the date fields
    // for LATEST and EARLIEST, otherwise numbers, money and dates together.
    if (!field) {
        std::string title = said;
        for (size_t c = 1; c < title.size(); ++c)
            title[c] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[c])));
        title[0] = FoldAZ(title[0]);
        field = AskField(Say(QueryText::kSuperlativeField, title),
                         measured ? measured->fields
                         : dates  ? FieldsOf({ValueKind::kDate})
                                  : FieldsOf({ValueKind::kNumber, ValueKind::kMoney, ValueKind::kDate}));
    }
    j += TakeNoun(j);
    std::string entry = std::string(highest ? "MAX " : "MIN ") + std::to_string(count);
    // A comma kept here could be settled as OR by a later joint, and BuildRetrieve refuses a top
    // test among fields joined by OR.
    joint_ = joint_ == Joint::kComma ? Joint::kAnd : joint_;
    // The last member of the test marks it as a top test, which BuildRetrieve and MergeContext
    // look for. The entry is the word and the count, such as "MIN 1" for the lowest one.
    AddTerm(*field, {entry, Say(highest ? QueryText::kIsHighest : QueryText::kIsLowest, std::to_string(count)), true},
            false, false);
    // "the three most recent" are shown most recent first.
    if (count > 1 && sort_.empty())
        AddSort(*field, highest ? 'D' : 'A', 0);
    Use(i, j - i);
    return j - i;
}

// Reads LAST or FIRST, a count and a noun as a top test on a date. "The last 5 batches" becomes
// "MAX 5" on the date found, latest first. Without a count one record is meant. It returns 0 when
// no noun follows or no date field can be found.
size_t Reader::LastFew(size_t i)
{
    // "the last 5 batches we brewed", "the first 3 jobs logged": the
    // latest or earliest of the date a verb after the noun names, else of
    // the records' own date.
    if (!IsAny(i, {word::kLast, word::kFirst}))
        return 0;
    size_t k = i + 1, words = 0;
    int64_t count = 1;
    if (std::optional<int64_t> number = NumberWords(k, words)) {
        count = *number;
        k += words;
    } else if (IsKind(k, UnitKind::kNumber) && units_[k].token.number.places == 0 &&
               units_[k].token.number.digits.size() <= 3) {
        count = std::stoll(units_[k].token.number.digits);
        ++k;
    }
    // A field after the count is left alone, since "the last 5 fees" is about its values and not
    // about records. The limits on the count are those Superlative keeps.
    if (count < 1 || count > kLongestTop || !IsNoun(k) || FieldAt(k))
        return 0;
    size_t noun = k++;
    units_[noun].noun = IsOwnNoun(noun) || FieldsQualified(noun);
    while (IsAny(k, {word::kWe, word::kI, word::kYou, word::kThey, word::kThat, word::kWhich}) ||
           ClassAt(k) == WordClass::kCopula || ClassAt(k) == WordClass::kAuxiliary)
        ++k;
    const Field* field = FieldAt(k) && KindOf(*FieldAt(k)) == ValueKind::kDate ? FieldAt(k) : nullptr;
    // The words after the noun are used only if they led to a date field. In "the last 5 batches
    // we brewed" the units run through BREWED; where the date comes from elsewhere they stop at
    // BATCHES, and the rest stays free for other conditions.
    size_t end = field ? k + 1 : noun + 1;
    if (!field && !(field = NounsField(FieldsOf({ValueKind::kDate})))) {
        // The date the records came to be, confirmed: "the last bookings"
        // may be the latest booked or the latest held.
        std::optional<Origin> origin = OriginField();
        field = origin ? origin->field : nullptr;
        guessed_ = true;
    }
    if (!field)
        return 0;
    TakeNoun(noun);
    bool latest = Is(i, word::kLast);
    AddTerm(*field, {std::string(latest ? "MAX " : "MIN ") + std::to_string(count),
                     Say(latest ? QueryText::kIsHighest : QueryText::kIsLowest, std::to_string(count)), true},
            false, false);
    if (sort_.empty())
        AddSort(*field, latest ? 'D' : 'A', 0);
    Use(i, end - i);
    return end - i;
}

// Tells whether the word is an adjective of measure in the form wanted: the superlative
// ("heaviest") or one of the others, plain or comparative ("heavy", "heavier"). Words the
// vocabulary knows are left to their own rules.
bool Reader::IsMeasured(size_t i, bool superlative) const
{
    if (!IsUnknownWord(i))
        return false;
    std::optional<Meanings::Measure> measure = meanings_.MeasureOf(units_[i].text);
    return measure && (superlative ? measure->superlative : !measure->superlative);
}

size_t Reader::Comparative(size_t i, bool negated)
{
    // "heavier than 10 kilos", "less expensive than 20".
    bool less = Is(i, word::kLess), more = Is(i, word::kMore);
    size_t adjective = i + (less || more);
    if (!IsMeasured(adjective, false) || !Is(adjective + 1, word::kThan))
        return 0;
    std::optional<Meanings::Measure> measure = meanings_.MeasureOf(units_[adjective].text);
    // Without LESS or MORE the adjective itself must be a comparative. "Heavier than 10" is read,
    // "heavy than 10" is not.
    if (!(less || more) && !measure->comparative)
        return 0;
    int direction = 0;
    bool superlative = false, comparative = false;
    const Field* field = MeasuredField(adjective, direction, superlative, comparative);
    std::optional<Operand> operand = OperandFor(*field, adjective + 2);
    if (!operand)
        operand = AskOperand(*field);
    // Greater when exactly one of the two holds: the adjective points up, or LESS is said. "Less
    // expensive than 20" has both and gives "<20", "lighter than 10" has neither and gives "<10",
    // and "less cheap than 20" gives ">20".
    Rel rel = (direction > 0) != less ? Rel::kGreater : Rel::kLess;
    // A NOT is put into the relation itself, so that the term needs no slash: "not heavier than
    // 10" becomes "<=10".
    if (negated)
        rel = rel == Rel::kGreater ? Rel::kLessEqual : Rel::kGreaterEqual;
    size_t end = adjective + 2 + operand->units;
    AddTerm(*field, {SignOf(rel) + operand->entry, Say(PhraseOf(rel, false, false), operand->phrase)}, false, false);
    Use(i, end - i);
    return end - i + TakeUnitNoun(end, *field);
}

// Asks the user what a word such as HIGH or EARLY amounts to and makes the answer the end of the
// test. With known set, the field stands before the word ("the price is high") and just the word
// is read. Otherwise the field after the word is taken, or asked for. The unit at i must have a
// word of the vocabulary, as its value is read without a test.
size_t Reader::Vague(size_t i, bool negated, const Field* known)
{
    uint16_t which = *units_[i].word;
    // These words mean at least the amount given and the others at most. If the user answers 100
    // to "high price", the entry is ">=100"; for a low one it would be "<=100".
    bool up = which == word::kBig || which == word::kGreat || which == word::kHigh || which == word::kLarge ||
              which == word::kMany || which == word::kLate || which == word::kWell;
    // Used only to choose which fields to offer when none was said. Once the field is known, its
    // own kind decides whether a date or a number is asked for.
    bool dates = which == word::kEarly || which == word::kLate;
    size_t j = i + 1;
    const Field* field = known ? known : FieldAt(j);
    std::string said = Upper(units_[i].text);
    if (known) {
    } else if (field) {
        guessed_ = guessed_ || units_[j].plural;
        ++j;
    } else {
        std::string title = units_[i].text;
        title[0] = FoldAZ(title[0]);
        field = AskField(Say(QueryText::kSuperlativeField, title),
                         dates ? FieldsOf({ValueKind::kDate}) : FieldsOf({ValueKind::kNumber, ValueKind::kMoney}));
        j += TakeNoun(j);
    }
    bool date = KindOf(*field) == ValueKind::kDate;
    QueryQuestion q;
    q.result = date ? queryresult::kTypeDate : queryresult::kTypeNumber;
    q.question = Say(date ? QueryText::kVagueDate : QueryText::kVagueAmount, field->name, said);
    std::string typed = std::string(Trimmed(Type(q)));
    std::string entry, shown;
    if (date) {
        std::optional<int64_t> day = ParseDate(typed, OrderOf(EffectiveDateFormat(format_)));
        if (!day)
            throw BadReply{};
        entry = StoredDate(*day);
        shown = typed;
    } else {
        std::optional<Decimal> value = ParseDecimal(typed, style_, format_.currency);
        if (!value)
            throw BadReply{};
        entry = FormatDecimal(*value, -1, false, style_);
        shown = FormatDecimal(*value, -1, true, style_);
    }
    Rel rel = up ? Rel::kGreaterEqual : Rel::kLessEqual;
    AddTerm(*field, {(negated ? "/" : "") + std::string(SignOf(rel)) + entry, Say(PhraseOf(rel, date, negated), shown)},
            negated, false);
    Use(i, j - i);
    return j - i;
}

// Collects the values of text fields that end in the surname, from one field when only is given
// and from all of them when it is null. A value is paired with the field it came from, and may be
// listed again if the scan gives it again.
std::vector<std::pair<const Field*, std::string>> Reader::PeopleNamed(const std::string& surname, const Field* only)
{
    std::string upper = Upper(surname);
    std::vector<std::pair<const Field*, std::string>> people;
    for (const Field* field : FieldsOf({ValueKind::kText}))
        if (!only || field == only)
            ScanValues(*field, ".." + EntryText(surname), [&](std::string_view value) {
                // The scan matches letters at the end, so a search for "Hale" also meets "Ann
                // McHale"; comparing the last whole word leaves that out. A value of a single word
                // is left out too, since there the name is the whole value and not a surname.
                std::vector<std::string> words = WordsOf(Upper(value));
                if (words.size() > 1 && words.back() == upper)
                    people.emplace_back(field, std::string(value));
                return true;
            });
    return people;
}

namespace {

// More people of one first name than this are too many to offer.
constexpr size_t kMostOffered = 8;

}  // namespace

// Reads a capitalised word as the first name of a person some text field holds, and adds the full
// name as the test. It returns 0 with nothing changed if no one has that name.
size_t Reader::FirstName(size_t i)
{
    // "what has Marco brewed", "Marcos batches": a first name alone is the
    // one person of a name field it begins, a word of the value, so
    // confirmed; people sharing it are asked about.
    const std::string& typed = units_[i].text;
    if (!IsKind(i, UnitKind::kWord) || !std::isupper(static_cast<unsigned char>(typed[0])))
        return 0;
    std::string first = typed;
    // Both endings are two characters long: "Marco's" and "Marcos'" become "Marco".
    if (Upper(first).ends_with("'S") || Upper(first).ends_with("S'"))
        first.resize(first.size() - 2);
    std::vector<std::pair<const Field*, std::string>> people = PeopleFirstNamed(first);
    // The S is dropped only when no one is found with it, so James is looked for as James first.
    // "Marcos" with no apostrophe finds no one and is tried again as "Marco".
    if (people.empty() && Upper(first).ends_with("S") && first.size() > 3) {
        first.pop_back();
        people = PeopleFirstNamed(first);
    }
    if (people.empty())
        return 0;
    size_t chosen = ChoosePerson(people);
    guessed_ = true;
    // This rule takes the pending NOT from the shared state and clears it, so that it applies to
    // this name and not to the next condition as well.
    bool negated = negateNext_;
    negateNext_ = false;
    const auto& [field, name] = people[chosen];
    AddTerm(*field, {(negated ? "/" : "") + EntryText(name), Say(negated ? QueryText::kIsNotEqual : QueryText::kIsEqual, name)},
            negated, true);
    Use(i, 1);
    return 1;
}

// Gives the index of the person meant, asking only when there are two or more. An empty list would
// also give 0, so callers test for one before they use the index.
size_t Reader::ChoosePerson(const std::vector<std::pair<const Field*, std::string>>& people)
{
    if (people.size() < 2)
        return 0;
    QueryQuestion q;
    q.question = Say(QueryText::kWhichRecords);
    for (const auto& [field, name] : people)
        q.choices.push_back({name, field->name, name});
    return Choose(q);
}

// Finds people by first name as PeopleNamed does by surname: the scan looks for values that begin
// with the letters, and the whole first word is then compared, so "Ann" does not find "Anna Moss".
// A scan stops once the list has reached kMostOffered.
std::vector<std::pair<const Field*, std::string>> Reader::PeopleFirstNamed(const std::string& first)
{
    std::string upper = Upper(first);
    std::vector<std::pair<const Field*, std::string>> people;
    for (const Field* field : FieldsOf({ValueKind::kText}))
        ScanValues(*field, EntryText(first) + "..", [&](std::string_view value) {
            std::vector<std::string> words = WordsOf(Upper(value));
            if (words.size() > 1 && words.front() == upper)
                people.emplace_back(field, std::string(value));
            return people.size() < kMostOffered;
        });
    return people;
}

std::optional<std::pair<const Field*, std::string>> Reader::OrSurname(const Field& field, const std::string& text)
{
    // "Curry's start time" where a menu holds Curry and clients are named
    // Dave Curry: the whole value and each name it ends read alike, so
    // the user is asked which is meant.
    std::vector<std::pair<const Field*, std::string>> people = PeopleNamed(text, nullptr);
    // Names in the field that already holds the whole text are no rival reading, so only people of
    // other fields are left to ask about.
    std::erase_if(people, [&](const auto& person) { return person.first == &field; });
    if (people.empty())
        return std::nullopt;
    QueryQuestion q;
    q.question = Say(QueryText::kWhichRecords);
    q.choices.push_back({text, field.name, text});
    for (const auto& [other, name] : people)
        q.choices.push_back({name, other->name, name});
    size_t chosen = Choose(q);
    // The whole value was put first among the choices, so answer 0 is that value and answer k is
    // person k - 1.
    return chosen == 0 ? std::pair(&field, text) : people[chosen - 1];
}

std::vector<std::pair<const Field*, std::string>> Reader::OfTitlesSex(
    const std::string& title, std::vector<std::pair<const Field*, std::string>> people)
{
    // "Mr Garcia" of Luis and Ana Garcia: only when every first name is
    // one certainly given to one sex; any other name leaves all to ask.
    std::optional<NameSex> sex = title == "MR"                                       ? std::optional(NameSex::kMale)
                                 : title == "MRS" || title == "MS" || title == "MISS" ? std::optional(NameSex::kFemale)
                                                                                      : std::nullopt;
    // DR and PROF say nothing of sex, so everyone stays in the list.
    if (!sex)
        return people;
    std::vector<std::pair<const Field*, std::string>> kept;
    for (const auto& person : people) {
        std::optional<NameSex> given = SexOfFirstName(WordsOf(Upper(person.second)).front());
        if (!given)
            return people;
        if (*given == *sex)
            kept.push_back(person);
    }
    // If the title rules everyone out, the full list comes back and the user is asked. A list with
    // someone in it therefore does not become empty here, which the caller relies on when it takes
    // an index.
    return kept.empty() ? people : kept;
}

// Gives the field named after a value by IN or AS, with count as the units from that word through
// the field: 3 for "in the hops". count is written even when no field stands there, so it means
// something only along with a field.
const Field* Reader::FieldNamedAfter(size_t at, size_t& count) const
{
    if (!IsAny(at, {word::kIn, word::kAs}))
        return nullptr;
    size_t k = SkipArticles(at + 1);
    count = k + 1 - at;
    return FieldAt(k);
}

// Reads a surname after a title, or without one when it is in the possessive or capitalised, and
// adds the full name of the person meant. titled says which of the two to look for. It returns the
// units read, or 0 before anything is used.
size_t Reader::TitledName(size_t i, bool negated, bool titled)
{
    static constexpr const char* kTitles[] = {"DR", "MR", "MRS", "MS", "MISS", "PROF"};
    if (!IsKind(i, UnitKind::kWord))
        return 0;
    size_t k = i;
    if (titled) {
        if (std::none_of(std::begin(kTitles), std::end(kTitles), [&](const char* t) { return units_[i].upper == t; }))
            return 0;
        ++k;
        // The point of "Mr." may be a unit of its own and is stepped over.
        if (Free(k) && units_[k].kind == UnitKind::kSign && units_[k].text == ".")
            ++k;
    } else if (!units_[i].upper.ends_with("'S") && !units_[i].upper.ends_with("S'") &&
               !(i > 0 && IsUnknownWord(i) && std::isupper(static_cast<unsigned char>(units_[i].text[0])))) {
        // Without a title, a surname in the possessive or written as a
        // name ("how much does Patel owe").
        return 0;
    }
    if (!IsKind(k, UnitKind::kWord))
        return 0;
    std::string surname = units_[k].text;
    // "the Hales'": everyone of that surname.
    bool family = !titled && Upper(surname).ends_with("S'");
    // "Patel's" and "Hales'" both lose two characters, giving "Patel" and "Hale". The second form
    // is cut only without a title, where it means the family.
    if (Upper(surname).ends_with("'S") || family)
        surname.resize(surname.size() - 2);
    std::vector<std::pair<const Field*, std::string>> people = PeopleNamed(surname, nullptr);
    // "Garcia as the mechanic": the people of the field named after it, a
    // whole value of it being no surname.
    size_t count = 0;
    // With a field named after the surname, people of other fields are dropped. If that field
    // holds the surname as a whole value, 0 is returned so that it can be read as that value.
    if (const Field* named = FieldNamedAfter(k + 1, count); named && !family) {
        std::erase_if(people, [&](const auto& person) { return person.first != named; });
        if (Holds(*named, surname))
            return 0;
    }
    if (people.empty())
        return 0;
    if (family) {
        // Without a title, a surname is only part of each name it is read as.
        guessed_ = true;
        // The whole family is meant, so there is no question to ask: each name becomes a term. The
        // first keeps the joint that led here and the later ones are joined by OR. Comparing
        // addresses is how the first is told from the rest.
        for (const auto& [field, name] : people) {
            if (&name != &people.front().second)
                joint_ = Joint::kOr;
            AddTerm(*field, {(negated ? "/" : "") + EntryText(name),
                             Say(negated ? QueryText::kIsNotEqual : QueryText::kIsEqual, name)},
                    negated, true);
        }
        Use(i, k + 1 - i);
        return k + 1 - i;
    }
    // The title can narrow several people of one surname down. Whoever is left goes to
    // ChoosePerson, which asks only if that is still more than one.
    if (titled && people.size() > 1)
        people = OfTitlesSex(units_[i].upper, std::move(people));
    size_t chosen = ChoosePerson(people);
    // Without a title, a surname is only part of the name it is read as.
    guessed_ = guessed_ || !titled;
    const auto& [field, name] = people[chosen];
    AddTerm(*field, {(negated ? "/" : "") + EntryText(name), Say(negated ? QueryText::kIsNotEqual : QueryText::kIsEqual, name)},
            negated, true);
    size_t n = k + 1 - i;
    Use(i, n);
    // "Dr Patel's piano": the records' noun or a field to show may follow.
    if (const Field* shown = FieldAt(i + n); shown && action_ == Action::kQuery && Upper(units_[k].text).ends_with("'S") &&
                                             !shown->IsLongValue()) {
        // In a query, a field after the possessive is what the user wants to see, so it becomes a
        // column and its unit is used. The other possessives go to MissingField, which may refuse
        // the request for a thing no field holds.
        columns_.push_back({shown->id, shown->name, {}, {}});
        Use(i + n++, 1);
    } else if (Upper(units_[k].text).ends_with("'S")) {
        MissingField(i + n);
    }
    return n;
}

// Reads a value at unit i without a field being named: it finds which fields hold it, settles on
// one and adds the equality. The answer is the units read, including a field or noun after the
// value that belongs to it. The user is asked when several fields hold it, or when quoted text is
// held by none.
size_t Reader::ValueTerm(size_t i, bool negated, bool nameHint)
{
    if (size_t n = TitledName(i, negated, true))
        return n;
    std::string text;
    std::vector<const Field*> holding;
    size_t n = 1;
    if (IsKind(i, UnitKind::kQuoted)) {
        text = units_[i].text;
        // Blanks are no value of any field: every field would hold them.
        if (Trimmed(text).empty())
            return 0;
        holding = Holding(text);
    } else {
        // The longest run held, as typed or with its last word in the
        // singular: "widgets", "sales reps"; a held value may hold words
        // of the vocabulary ("East End").
        size_t run = 0;
        while (run < kLongestValue && Free(i + run) &&
               (units_[i + run].kind == UnitKind::kWord || units_[i + run].kind == UnitKind::kNumber))
            ++run;
        // Tries the longest run first and, at each length, four readings: as typed, with THE
        // before it, without a possessive ending, and with the last word in the singular. n stays
        // the number of units typed whichever reading fits, while text becomes the value as held.
        // It reaches 0 when nothing fits.
        for (n = run; n >= 1; --n) {
            text = TextOf(i, n);
            if (!(holding = Holding(text)).empty())
                break;
            // "The Tool Shed": a value that starts with the article before it.
            if (i > 0 && Is(i - 1, word::kThe) && !(holding = Holding(units_[i - 1].text + " " + text)).empty()) {
                text = units_[i - 1].text + " " + text;
                break;
            }
            // "Tom Baker's items": the value a possessive names.
            if (units_[i + n - 1].upper.ends_with("'S")) {
                std::string owner = TextOf(i, n);
                owner.resize(owner.size() - 2);
                if (!(holding = Holding(owner)).empty()) {
                    text = owner;
                    break;
                }
            }
            // "uprights": a value in the plural.
            if (IsUnknownWord(i + n - 1) && units_[i + n - 1].upper.ends_with("S")) {
                text = (n > 1 ? TextOf(i, n - 1) + " " : std::string()) + Singular(units_[i + n - 1].text);
                if (!(holding = Holding(text)).empty())
                    break;
            }
        }
        // "Hale's horses": a surname of a person whose whole name is held.
        if (n == 0)
            return TitledName(i, negated, false);
    }
    // After NAMED or CALL, fields with NAME in their own name win if any of them hold the value.
    // If none does, all the holding fields stay.
    if (nameHint) {
        std::vector<const Field*> named;
        for (const Field* field : holding)
            if (Upper(field->name).find("NAME") != std::string::npos)
                named.push_back(field);
        if (!named.empty())
            holding = named;
    }
    const Field* field = nullptr;
    // "mosaic in the hops", "Garcia as the mechanic": the field named after
    // the value, when it holds the value.
    size_t named = 0;
    if (const Field* in = FieldNamedAfter(i + n, named); !in) {
        named = 0;
    } else if (std::find(holding.begin(), holding.end(), in) != holding.end()) {
        holding = {in};
    } else if (std::vector<std::pair<const Field*, std::string>> people = PeopleNamed(text, in);
               people.size() == 1 && !IsKind(i, UnitKind::kQuoted)) {
        // A surname of one person of that field: a word of the value.
        text = people.front().second;
        holding = {in};
        guessed_ = true;
    } else {
        // The field after IN or AS does not hold the value, so the words are not counted as part
        // of this term and stay free for another condition.
        named = 0;
    }
    if (holding.size() == 1) {
        field = holding.front();
        // A surname is written as a name or in the possessive; a place
        // after "in" and a value in the plural ("birds") are no one's.
        const Unit& last = units_[i + n - 1];
        bool possessive = last.upper.ends_with("'S");
        // The text differs from what was typed when the singular was what fitted: "upright" does
        // not end in "UPRIGHTS", so the word was a plural. Such a word is not taken for a surname.
        bool plural = !possessive && !Upper(text).ends_with(last.upper);
        // A capital at the very start of the request says nothing, since any first word may have
        // one, so it counts only from the second unit on.
        bool asName = possessive || (i > 0 && std::isupper(static_cast<unsigned char>(units_[i].text[0])));
        std::optional<std::pair<const Field*, std::string>> picked;
        if (!named && !IsKind(i, UnitKind::kQuoted) && asName && !plural && !(i > 0 && Is(i - 1, word::kIn)))
            picked = OrSurname(*field, text);
        if (picked)
            std::tie(field, text) = *picked;
        else if (!named)
            guessed_ = guessed_ || !SureValue(holding, text);
    } else {
        // Several fields hold the value, or none does. Only quoted text gets here with none,
        // because unquoted words held nowhere have gone to TitledName. The last choice offered
        // differs to match: to ignore the word, or to say that none of the fields is meant.
        std::vector<const Field*> offered = Offered(holding.empty() ? FieldsOf({ValueKind::kText, ValueKind::kKeyword}) : holding);
        QueryQuestion q;
        q.question = Say(holding.empty() ? QueryText::kWhichFieldFor : QueryText::kValueOfSeveral, text);
        for (const Field* f : offered)
            q.choices.push_back(FieldChoice(*f));
        q.choices.push_back(holding.empty() ? Choice(QueryText::kChoiceIgnoreWord, "IGNORE")
                                            : Choice(QueryText::kChoiceNone, "NONE"));
        size_t k = Choose(q);
        // The extra choice comes after the fields, so its index is the number of fields offered.
        // Turning down fields that do hold the value asks for the request to be typed again.
        if (k == offered.size()) {
            if (!holding.empty())
                Refuse(QueryText::kRetype);
            return Ignore(i, n);
        }
        field = offered[k];
    }
    // The field's stored text is tested and not the typed form, so "uprights" tests for the
    // singular it was matched by.
    AddTerm(*field, {(negated ? "/" : "") + EntryText(text), Say(negated ? QueryText::kIsNotEqual : QueryText::kIsEqual, text)},
            negated, true);
    // "the Sales department": the value's own field after it.
    if (named)
        n += named;
    else if (FieldAt(i + n) == field)
        ++n;
    // "Helen Brooks's fee": the records of the owner, showing the field.
    else if (const Field* shown = FieldAt(i + n);
             shown && action_ == Action::kQuery && units_[i + n - 1].upper.ends_with("'S") && !shown->IsLongValue()) {
        columns_.push_back({shown->id, shown->name, {}, {}});
        ++n;
    } else if (units_[i + n - 1].upper.ends_with("'S")) {
        MissingField(i + n);
    }
    Use(i, n);
    return n;
}

// Called after a possessive has been read, with the unit that follows it. It either refuses the
// request or does nothing; it uses no unit.
void Reader::MissingField(size_t i)
{
    // "Ana Garcia's phone number": a thing a record would hold, which no
    // field is and no value names, is refused rather than asked about.
    // A noun in the plural ("Tom Baker's items") names the records.
    // Initials typed as such ("IBU", "OG") are a thing's name too. A
    // possessive that ends the request names nothing more.
    if (!Has(i))
        return;
    const std::string& text = units_[i].text;
    bool initials = text.size() >= 2 && text.size() <= 5 &&
                    std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    bool noun = initials || (meanings_.SpeltRight(text) && Singular(units_[i].upper) == units_[i].upper &&
                             meanings_.IsA(text, PartOfSpeech::kNoun));
    // The refusal is held back whenever something else could explain the word: a held value, a
    // field's name, a word for money or a meaning close to a field's. Without the lexical database
    // there is no telling, so nothing is refused then.
    if (!IsUnknownWord(i) || IsRecordsWord(i) || !meanings_.Available() || !noun || HeldRun(i) || !NamedBy(i).empty() ||
        !MoneyNoun(i).empty() || !FieldsMeant(meanings_.Related(units_[i].text), {}, 1).empty())
        return;
    // Gathers the rest of the noun, so that the message can name the whole thing, such as "phone
    // number", and not just its first word.
    size_t n = 1;
    while (n < kLongestValue && Free(i + n) && units_[i + n].kind == UnitKind::kWord && !units_[i + n].filler &&
           (IsUnknownWord(i + n) || ClassAt(i + n) == WordClass::kObjectNoun || Is(i + n, word::kNumber)) &&
           !EndsNoun(i + n))
        ++n;
    Refuse(QueryText::kRefuseNoField, TextOf(i, n));
}

// Reads an amount, date or time that has no field named, finds the field it must belong to and
// lets PredicateTest read it from i. In "over 50 visits" OVER is stepped past, VISITS names the
// field, and the test adds ">50" before the noun is used up.
size_t Reader::FieldlessOperand(size_t i, bool negated)
{
    size_t k = i;
    bool temporalWord = ClassAt(k) == WordClass::kTemporal || IsAny(k, {word::kEarlier, word::kLater, word::kDuring});
    bool before = i > 0 && (Is(i - 1, word::kIn) || units_[i - 1].word == word::kIn || units_[i - 1].word == word::kDuring);
    // k only looks ahead for the operand, past at most four words of a relation; that is enough
    // for "greater than or equal". The relation itself is read later, again from i.
    while (Free(k) && (ClassAt(k) == WordClass::kRelation || ClassAt(k) == WordClass::kTemporal ||
                       IsAny(k, {word::kThan, word::kAt, word::kLeast, word::kMost, word::kBetween, word::kFrom,
                                 word::kUp, word::kTo, word::kOr, word::kEqual, word::kLess})) &&
           k < i + 4)
        ++k;
    bool past = false, dated = false;
    std::vector<const Field*> fields;
    std::string shown = Has(k) ? units_[k].text : std::string();
    if (IsKind(k, UnitKind::kDate) || ClassAt(k) == WordClass::kMonth || IsAny(k, {word::kToday, word::kYesterday, word::kTomorrow}) ||
        RelativeDate(k, past) || RelativeDate(SkipArticles(k), past)) {
        // A decade may be the years a year field holds.
        fields = IsKind(k, UnitKind::kDate) && units_[k].token.decade ? AgeFields() : FieldsOf({ValueKind::kDate});
        dated = true;
    } else if (IsKind(k, UnitKind::kTime)) {
        fields = FieldsOf({ValueKind::kTime});
    } else if (size_t words = 0; IsKind(k, UnitKind::kNumber) || NumberWords(k, words)) {
        const Decimal& number = units_[k].token.number;
        // A whole number of four digits may be a year. It is read as one only next to a word of
        // time, after IN or DURING, or before a word that OnesAfter accepts. Otherwise 2024 is an
        // amount like any other.
        bool year = units_[k].kind == UnitKind::kNumber && number.places == 0 && number.digits.size() == 4;
        dated = year && (temporalWord || before || OnesAfter(k));
        fields = dated ? (OnesAfter(k) ? AgeFields() : FieldsOf({ValueKind::kDate}))
                       : FieldsOf({ValueKind::kNumber, ValueKind::kMoney});
        if (units_[k].token.percent)
            return 0;
    } else {
        return 0;
    }
    // No field can hold such a value, so the words are left to other rules and no question is
    // asked.
    if (fields.empty())
        return 0;
    const Field* field = nullptr;
    std::vector<const Field*> money = MoneyNoun(k + 1);
    if (const Field* named = UnitNoun(k); named && std::find(fields.begin(), fields.end(), named) != fields.end()) {
        // "more than 50 visits", "between 2 and 5 kilos": the noun after
        // the number names its field.
        field = named;
    } else if (money.size() > 1) {
        field = AskField(Say(QueryText::kWhichFieldNumber, shown), money);
    } else if (fields.size() == 1) {
        // With one field of the right kind there is nothing to ask, but the user did not name it,
        // so it counts as a guess, except for a year that OnesAfter accepts.
        field = fields.front();
        guessed_ = guessed_ || !(dated && OnesAfter(k));
    } else if (const Field* nouns = dated && AfterNoun(i) ? NounsField(fields) : nullptr) {
        // "events this year": the date the records' noun names.
        field = nouns;
    } else {
        field = AskField(Say(QueryText::kWhichFieldNumber, shown), fields);
    }
    size_t n = PredicateTest(*field, i, negated, joint_);
    // The field may have been asked about by now, so the units cannot simply be handed back to
    // another rule. The reading ends as a bad reply.
    if (!n)
        throw BadReply{};
    return n + TakeUnitNoun(i + n, *field);
}

bool Reader::AfterNoun(size_t i) const
{
    // "events in 2024", "events that happened before 2025"; not "orders
    // shipped in 2023", where the date is the verb's.
    size_t k = i;
    // Walks back from the unit before i and stops at the first word that is neither a noun of the
    // records nor one of the small words allowed between. That is how "shipped" in "orders shipped
    // in 2023" keeps the date from the noun.
    while (k > 0) {
        const Unit& unit = units_[--k];
        if (unit.noun)
            return true;
        static constexpr uint16_t kBetween[] = {word::kIn, word::kDuring, word::kOn, word::kFrom, word::kThat, word::kWhich};
        bool passed = unit.kind == UnitKind::kWord &&
                      (unit.filler || unit.wordClass == WordClass::kArticle || unit.wordClass == WordClass::kCopula ||
                       (unit.word && std::find(std::begin(kBetween), std::end(kBetween), *unit.word) != std::end(kBetween)));
        if (!passed)
            return false;
    }
    return false;
}

// Finds the field that the noun after a number at k names, looking past a second number or an OR
// MORE where they come between.
const Field* Reader::UnitNoun(size_t k) const
{
    size_t words = 0;
    if (!IsKind(k, UnitKind::kNumber) && !NumberWords(k, words))
        return nullptr;
    // Digits are one unit and leave words at 0, while number words set it to their count, so the
    // noun is looked for after whichever applies.
    size_t after = k + std::max<size_t>(words, 1);
    if (const Field* field = NounField(after))
        return field;
    // In "between 2 and 5 kilos" the noun follows the second number, so the search goes on from
    // there. It moves forward on each call and ends when no number is found.
    if (IsAny(after, {word::kAnd, word::kTo, word::kThrough}))
        return UnitNoun(after + 1);
    // "3 or more seats", "a dozen or fewer guests".
    if (Is(after, word::kOr) && ClassAt(after + 1) == WordClass::kRelation)
        return NounField(after + 2);
    return nullptr;
}

// Finds the one field a noun after a number counts or measures, from the plainest reading to the
// loosest: a field's name, the end of a name after ON or IN, a word for money, a word within a
// name, then a unit by its meaning. Where several fields fit a reading, it does not choose between
// them.
const Field* Reader::NounField(size_t i) const
{
    if (const Field* field = FieldAt(i))
        return field;
    // "5 on hand", "10 in stock": the end of one number field's name (Qty
    // On Hand, Qty In Stock).
    if (IsAny(i, {word::kOn, word::kIn}))
        if (const Field* field = FieldAt(i + 1) ? FieldAt(i + 1) : NumberNameField(i + 1);
            field && IsNumericField(*field)) {
            // The word after ON or IN must be the last word of a name of two words or more, so "on
            // hand" fits Qty On Hand. A field that merely has HAND elsewhere in its name does not.
            size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
            return f < visible_.size() && names_[f].size() > 1 && names_[f].back() == units_[i + 1].upper ? field
                                                                                                            : nullptr;
        }
    if (std::vector<const Field*> money = MoneyNoun(i); money.size() == 1)
        return money.front();
    // "100 guests", "3 seats": a word of one number field's name (Guest
    // Count, No Of Seats) counts what that field holds.
    if (const Field* named = NumberNameField(i))
        return named;
    // "5 kilos", "10 minutes": a unit of what one number or money field measures.
    if ((IsUnknownWord(i) || ClassAt(i) == WordClass::kTimeUnit) && meanings_.Available())
        if (std::vector<const Field*> meant =
                FieldsMeant(meanings_.Related(units_[i].text), {ValueKind::kNumber, ValueKind::kMoney}, 2);
            meant.size() == 1)
            return meant.front();
    return nullptr;
}

// Finds the one number or money field with the word in its name, as typed or in the singular:
// "guests" finds Guest Count. Two fields with the word give none, so that the caller asks or tries
// something else.
const Field* Reader::NumberNameField(size_t i) const
{
    if (!IsUnknownWord(i))
        return nullptr;
    const std::string& typed = units_[i].upper;
    std::string singular = Singular(typed);
    const Field* named = nullptr;
    for (size_t f = 0; f < visible_.size(); ++f) {
        if (!IsNumericField(*visible_[f]))
            continue;
        // A unit after the head counts however short ("100 cm" of Height Cm).
        size_t head = HeadIndex(names_[f]);
        bool word = false;
        // Name words of one or two letters, such as No and Of, count for nothing up to the head
        // word, as they would match by accident. After the head a short word is a unit and does
        // count.
        for (size_t w = 0; w < names_[f].size(); ++w)
            word = word || ((w > head || names_[f][w].size() > 2) &&
                            (SameNameWord(names_[f][w], typed) || SameNameWord(names_[f][w], singular)));
        if (word && named)
            return nullptr;
        if (word)
            named = visible_[f];
    }
    return named;
}

// Uses the noun after an amount once the field is settled, and returns its units. It takes nothing
// if the noun points to another field or the field is no number.
size_t Reader::TakeUnitNoun(size_t i, const Field& field)
{
    // For a money field any word for money will do. NounField gives no field when there are
    // several money fields, so this has to be tested apart from it.
    bool money = KindOf(field) == ValueKind::kMoney && !MoneyNoun(i).empty();
    if ((NounField(i) != &field && !money) || !IsNumericField(field))
        return 0;
    // "On hand" and "in stock" are two units; other nouns are one.
    size_t n = IsAny(i, {word::kOn, word::kIn}) ? 2 : 1;
    Use(i, n);
    return n;
}

// ---- Order and groups ------------------------------------------------------------------

size_t Reader::Direction(size_t i, char& direction) const
{
    // Reads an order's direction at unit i and returns its units. direction is written only when
    // something is read, so callers set their default first and may ignore a 0.
    if (IsAny(i, {word::kAscending, word::kIncreasing, word::kAlpha, word::kAlphabetical, word::kAlphabetically,
                  word::kAlphabetic})) {
        direction = 'A';
        return 1;
    }
    if (IsAny(i, {word::kDescending, word::kDecreasing, word::kReverse})) {
        direction = 'D';
        return 1;
    }
    // IN DESCENDING ORDER
    if (Is(i, word::kIn) && Is(i + 2, word::kOrder)) {
        // The word between IN and ORDER is read by this same function. The answer is 3 whatever
        // that call returns, for IN, the word and ORDER.
        size_t n = Direction(i + 1, direction);
        return n ? 3 : 0;
    }
    // FROM HIGHEST TO LOWEST, HIGHEST FIRST
    if (Is(i, word::kFrom) && ClassAt(i + 1) == WordClass::kSuperlative && Is(i + 2, word::kTo) &&
        ClassAt(i + 3) == WordClass::kSuperlative) {
        // The first superlative decides: one for the high end gives descending and any other
        // ascending. The second is not compared with it here.
        direction = IsAny(i + 1, {word::kHighest, word::kLargest, word::kBiggest, word::kGreatest, word::kMost,
                                  word::kLatest, word::kBest})
                        ? 'D'
                        : 'A';
        return 4;
    }
    if (ClassAt(i) == WordClass::kSuperlative && Is(i + 1, word::kFirst)) {
        direction = IsAny(i, {word::kHighest, word::kLargest, word::kBiggest, word::kGreatest, word::kMost,
                              word::kLatest, word::kBest})
                        ? 'D'
                        : 'A';
        return 2;
    }
    return SpanOrder(i, direction);
}

// Gives 1 for a word for the high end, -1 for the low end, and nothing for a word that is neither.
// It looks at a single unit, so a measure of two words, such as "most recent", is left out.
std::optional<int> Reader::Extreme(size_t i) const
{
    if (!Free(i) || units_[i].kind != UnitKind::kWord)
        return std::nullopt;
    if (ClassAt(i) == WordClass::kSuperlative)
        return IsAny(i, {word::kHighest, word::kLargest, word::kBiggest, word::kGreatest, word::kMost, word::kLatest,
                         word::kBest, word::kTop, word::kMax, word::kMaximum})
                   ? 1
                   : -1;
    if (std::optional<KindMeasure> measure = AgeOrPrice(i); measure && measure->units == 1)
        return measure->highest ? 1 : -1;
    if (std::optional<Meanings::Measure> measure = meanings_.MeasureOf(units_[i].text);
        measure && measure->superlative && measure->direction)
        return measure->direction;
    return std::nullopt;
}

size_t Reader::SpanOrder(size_t i, char& direction) const
{
    // "oldest to newest", "cheapest to dearest", "A to Z": the order of
    // the first word, which runs the other way from the second.
    size_t k = i + Is(i, word::kFrom);
    if (!Is(k + 1, word::kTo) || !Free(k + 2))
        return 0;
    auto letter = [&](size_t at, char c) { return Free(at) && units_[at].upper == std::string(1, c); };
    if ((letter(k, 'A') && letter(k + 2, 'Z')) || (letter(k, 'Z') && letter(k + 2, 'A'))) {
        direction = letter(k, 'A') ? 'A' : 'D';
        return k + 3 - i;
    }
    // Both words must be ends, and opposite ones. "Oldest to oldest" or "highest to largest" is no
    // order.
    std::optional<int> first = Extreme(k), last = Extreme(k + 2);
    if (!first || !last || *first == *last)
        return 0;
    // The order starts from the first word's end, so "highest to lowest" is D and "cheapest to
    // dearest" is A.
    direction = *first > 0 ? 'D' : 'A';
    return k + 3 - i;
}

size_t Reader::SpanSort(size_t i)
{
    // "list the batches oldest to newest": the field the words measure, in
    // their order; "A to Z", a text field's.
    char direction = 'A';
    size_t n = sort_.empty() ? SpanOrder(i, direction) : 0;
    if (!n)
        return 0;
    size_t k = i + Is(i, word::kFrom);
    const Field* field = nullptr;
    // A single letter can only be from "A to Z" or back, the one form in SpanOrder with letters.
    // The text columns listed are tried first, then the field of the records' person, then all
    // text fields, and the user is asked if more than one is left.
    if (units_[k].upper.size() == 1) {
        // The text field listed, or the only one there is.
        std::vector<const Field*> texts;
        for (const RequestColumn& column : columns_)
            if (const Field* f = session_.Db().Fields().Find(column.id); f && IsTextKind(KindOf(*f)))
                texts.push_back(f);
        if (texts.empty() && PersonOfRecords())
            texts = {PersonOfRecords()};
        if (texts.empty())
            texts = FieldsOf({ValueKind::kText});
        field = texts.size() == 1 ? texts.front() : AskField(Say(QueryText::kAlphabeticalField), texts);
        guessed_ = guessed_ || texts.size() == 1;
    } else if (std::optional<KindMeasure> measure = AgeOrPrice(k)) {
        field = MeasuredBy(*measure, kNone);
        if (!field)
            field = AskField(Say(QueryText::kSuperlativeField, units_[k].text), measure->fields);
    } else {
        int measured = 0;
        bool superlative = false, comparative = false;
        // The direction this call gives is that of the adjective and is not used; the order's own
        // was read by SpanOrder above.
        field = MeasuredField(k, measured, superlative, comparative);
        if (!field)
            return 0;
    }
    AddSort(*field, direction, 0);
    Use(i, n);
    return n;
}

// A key is the direction, A or D, followed by M or Y when dates are sorted by month or year: "DM"
// is latest month first. The direction is the first letter in all keys, which lets other rules
// change it by writing to second[0].
void Reader::AddSort(const Field& field, char direction, char grouping)
{
    std::string letters(1, direction);
    if (grouping)
        letters.push_back(grouping);
    // A field is a key once. Naming it again drops the earlier key, and the new one goes last.
    std::erase_if(sort_, [&](const auto& s) { return s.first == &field; });
    sort_.emplace_back(&field, letters);
}

// Asks which field was meant by a word after BY that names none. Fields of long text are not
// offered, as they cannot be sorted. A direction after the word is read as for any other key.
size_t Reader::AskedSortKey(size_t i)
{
    size_t k = SkipArticles(i);
    RefuseMissingThing(k);
    // "ordered by Maria Lopez" names a value, which another rule reads.
    if (!Free(k) || units_[k].kind != UnitKind::kWord || ClassAt(k) == WordClass::kArticle || HeldRun(k))
        return 0;
    std::vector<const Field*> sortable;
    for (const Field* field : visible_)
        if (!field->IsLongValue())
            sortable.push_back(field);
    // A word read as another spelling is asked about as typed.
    std::string typed = Shown(k);
    // Looks for the word among the spellings that were corrected, so that the question shows what
    // the user typed and not what it was read as.
    for (const auto& [was, read] : corrected_)
        if (read == units_[k].text)
            typed = was;
    const Field* field = AskField(Say(QueryText::kFieldOfWord, typed), sortable);
    size_t m = k + 1;
    char direction = 'A';
    m += Direction(m, direction);
    AddSort(*field, direction, 0);
    Use(i, m - i);
    return m - i;
}

// Reads one or more keys, adding each to the order as it goes, and returns the units, or 0 if the
// first is no field that can be sorted. "City descending then by name" gives a D key for City and
// an A key for Name.
size_t Reader::SortKeys(size_t i, bool alphabetical)
{
    size_t j = i;
    size_t keys = 0;
    for (;;) {
        size_t k = SkipArticles(j);
        char grouping = 0;
        // "By month of the order date" sorts on part of a date. The grouping letter is kept, and k
        // moves to the date field.
        if (IsAny(k, {word::kMonth, word::kYear}) && Is(k + 1, word::kOf) && FieldAt(SkipArticles(k + 2)) &&
            KindOf(*FieldAt(SkipArticles(k + 2))) == ValueKind::kDate) {
            grouping = Is(k, word::kMonth) ? 'M' : 'Y';
            k = SkipArticles(k + 2);
        }
        if (Is(k, word::kNumber) && Is(k + 1, word::kOf) && FieldAt(k + 2) && IsNumericField(*FieldAt(k + 2)))
            k += 2;
        // "by how much they owe": the amount the verb names.
        if (Is(k, word::kHow) && IsAny(k + 1, {word::kMuch, word::kMany})) {
            // v steps over a pronoun and a helping verb to reach the verb that stands for the
            // field. The words before it are used only if that field is a number or money.
            size_t v = k + 2 + IsAny(k + 2, {word::kThey, word::kIt, word::kHe, word::kShe, word::kWe, word::kI, word::kYou});
            v += ClassAt(v) == WordClass::kCopula || ClassAt(v) == WordClass::kAuxiliary;
            if (FieldAt(v) && IsNumericField(*FieldAt(v))) {
                Use(k, v - k);
                k = v;
            }
        }
        const Field* field = FieldAt(k);
        if (!field && ResolveFieldWord(k))
            field = FieldAt(k);
        if (!field || field->IsLongValue())
            break;
        guessed_ = guessed_ || units_[k].plural;
        size_t m = k + 1;
        char direction = alphabetical ? 'A' : 'A';
        m += Direction(m, direction);
        AddSort(*field, direction, grouping);
        Use(j, m - j);
        j = m;
        ++keys;
        // A further key needs a joining word and then a field or a month or year of one. If either
        // is missing the joining word stays unused, since the AND may begin a condition.
        size_t next = j;
        if (IsAny(next, {word::kComma, word::kAnd, word::kThen}))
            ++next;
        if (IsAny(next, {word::kThen, word::kBy}))
            ++next;
        k = SkipArticles(next);
        if (next == j || !(FieldAt(k) || (IsAny(k, {word::kMonth, word::kYear}) && Is(k + 1, word::kOf))))
            break;
        Use(j, next - j);
        j = next;
    }
    return keys ? j - i : 0;
}

size_t Reader::SortClause(size_t i)
{
    // Deleted and added records have no order.
    if (action_ == Action::kDelete || action_ == Action::kAdd)
        return 0;
    // Alphabetical order with no field named: the one text column being listed is taken and marked
    // as a guess. With none or several, the user picks from all text and keyword fields.
    auto alphabeticalKey = [&](size_t at, size_t used) {
        std::vector<const Field*> texts;
        for (const RequestColumn& column : columns_)
            if (const Field* f = session_.Db().Fields().Find(column.id); f && IsTextKind(KindOf(*f)))
                texts.push_back(f);
        const Field* field = nullptr;
        if (texts.size() == 1) {
            field = texts.front();
            guessed_ = true;
        } else {
            field = AskField(Say(QueryText::kAlphabeticalField), FieldsOf({ValueKind::kText, ValueKind::kKeyword}));
        }
        AddSort(*field, 'A', 0);
        Use(at, used);
        return used;
    };
    size_t j = i;
    // An inflected form in a bare S, other than of SORT itself, is taken for a noun and not a
    // verb. Forms in ES stay verbs.
    bool sortWord = ClassAt(i) == WordClass::kSortVerb &&
                    !(units_[i].token.inflected && units_[i].upper.ends_with("S") && !Is(i, word::kSort) &&
                      !units_[i].upper.ends_with("ES"));
    // ORDER is a noun as often as a verb. Without BY, OF, THEM or IT after it, "order" and
    // "orders" are not read as sorting, while "ordered" still is.
    if (sortWord && Is(i, word::kOrder) && !IsAny(i + 1, {word::kBy, word::kOf, word::kThem, word::kIt}))
        sortWord = units_[i].upper != "ORDER" && units_[i].upper != "ORDERS";
    if (sortWord) {
        ++j;
        if (IsAny(j, {word::kThem, word::kThose, word::kThese, word::kThey, word::kIt}) && Anaphora(j))
            ++j;
        if (IsAny(j, {word::kAll, word::kEvery}) && (ClassAt(j + 1) == WordClass::kArticle || IsNoun(j + 1))) {
            allRecords_ = true;
            ++j;
        }
        j = SkipArticles(j);
        if (IsAny(j, {word::kRecord, word::kEntry}) ||
            (IsNoun(j) && IsAny(j + 1, {word::kBy, word::kOn, word::kAlphabetically, word::kIn}))) {
            // The noun between the verb and BY names the records, as in "sort the pianos by fee".
            // It counts as a guess unless two or more fields are qualified by it.
            guessed_ = guessed_ || (GuessedNoun(j) && FieldsQualified(j) < 2);
            recordsNamed_ = true;
            Use(j++, 1);
        }
        // "sorted newest to oldest": the field the words measure.
        if (size_t span = SpanSort(j)) {
            Use(i, j - i);
            return j - i + span;
        }
        char direction = 'A';
        size_t d = Direction(j, direction);
        if (IsAny(j, {word::kAlphabetically, word::kAlpha, word::kAlphabetical, word::kAlphabetic}) &&
            !(Is(j + 1, word::kBy) && FieldAt(SkipArticles(j + 2)))) {
            Use(i, j - i);
            return j - i + alphabeticalKey(j, 1);
        }
        if (d)
            j += d;
        bool by = IsAny(j, {word::kBy, word::kOn});
        if (by || IsAny(j, {word::kOf, word::kIn}))
            ++j;
        size_t n = SortKeys(j, false);
        if (!n && by)
            n = AskedSortKey(j);
        // "sort the Westwick pianos by fee", "sort the Shetlands oldest to
        // youngest": the records come first, and BY and its field, or the
        // order from one end to the other, are read where they stand.
        bool later = false;
        for (size_t k = j; k < units_.size() && !later; ++k) {
            char spanned = 0;
            later = (Free(k) && units_[k].word == word::kBy) || SpanOrder(k, spanned);
        }
        if (!n && !by && later) {
            Use(i, 1);
            return 1;
        }
        if (!n)
            return 0;
        // A direction said before the field, as in "sort descending by fee", is put on the last
        // key after SortKeys has added it with its default.
        if (d)
            sort_.back().second[0] = direction;
        Use(i, j - i);
        return j - i + n;
    }
    // IN [direction] ORDER [OF|BY] F; IN F ORDER
    if (Is(i, word::kIn)) {
        size_t k = i + 1;
        char direction = 'A';
        bool directed = IsAny(k, {word::kAscending, word::kDescending, word::kIncreasing, word::kDecreasing,
                                  word::kAlphabetical, word::kAlpha, word::kAlphabetic, word::kReverse});
        if (directed)
            Direction(k++, direction);
        if (Is(k, word::kOrder)) {
            size_t m = k + 1 + IsAny(k + 1, {word::kOf, word::kBy});
            size_t n = SortKeys(m, false);
            // "In alphabetical order" or "in ascending order" with no field after it still asks
            // for an order, so the text field is worked out. A descending one with no field is not
            // read here.
            if (!n && direction == 'A' && directed)
                return alphabeticalKey(i, k + 1 - i);
            if (!n)
                return 0;
            if (directed)
                sort_.back().second[0] = direction;
            Use(i, m - i);
            return m - i + n;
        }
        if (const Field* field = FieldAt(k); field && Is(k + 1, word::kOrder)) {
            AddSort(*field, 'A', 0);
            Use(i, 3);
            return 3;
        }
        return 0;
    }
    if (IsAny(i, {word::kAlphabetically})) {
        if (Is(i + 1, word::kBy))
            if (size_t n = SortKeys(i + 2, true)) {
                Use(i, 2);
                return n + 2;
            }
        return alphabeticalKey(i, 1);
    }
    // BY F after a list, when nothing is calculated.
    if (Is(i, word::kBy) && calculations_.empty() && action_ != Action::kUpdate) {
        // BY is an order only in a plain listing. With calculations it groups, which GroupClause
        // reads, and in a change it gives the amount.
        size_t n = SortKeys(i + 1, false);
        if (!n)
            return 0;
        Use(i, 1);
        return n + 1;
    }
    if (size_t n = SpanSort(i))
        return n;
    // FROM HIGHEST TO LOWEST after a sort field.
    char direction = 'A';
    if (!sort_.empty())
        if (size_t n = Direction(i, direction)) {
            // Sets the direction of the key added last, for an order whose direction is said
            // further on in the request.
            sort_.back().second[0] = direction;
            Use(i, n);
            return n;
        }
    return 0;
}

// Reads the field that calculations are made for each value of: "by region", "for each region",
// "grouped by region". It needs a calculation already read, the opposite of the test SortClause
// makes before taking BY as an order, so one BY is not read as both.
size_t Reader::GroupClause(size_t i)
{
    if (calculations_.empty())
        return 0;
    size_t j = i;
    if (IsAny(j, {word::kBy, word::kPer}))
        ++j;
    else if (IsAny(j, {word::kFor, word::kIn}) && Is(j + 1, word::kEach))
        j += 2;
    else if (Is(j, word::kEach))
        ++j;
    else if (IsAny(j, {word::kGroup, word::kGrouping, word::kBreak}) && Is(j + 1, word::kBy))
        j += 2;
    else
        return 0;
    j = SkipArticles(j);
    const Field* field = FieldAt(j);
    if (!field && ResolveFieldWord(j))
        field = FieldAt(j);
    if (!field || field->IsLongValue())
        return 0;
    guessed_ = guessed_ || units_[j].plural;
    // There is one group, so a later clause replaces an earlier one.
    group_ = field;
    Use(i, j + 1 - i);
    return j + 1 - i;
}

}  // namespace parse

}  // namespace eng
