// Meanings of request words from the lexical database and the spelling
// dictionary.
#include "platform/ksdbeng/language/Meanings.h"

#include "platform/ksdbeng/language/Lexicon.h"
#include "platform/ksdbeng/values/Letters.h"

#include <algorithm>
#include <deque>
#include <set>

namespace eng {

namespace {

// Synsets this far away still give their words, but their own pointers are not followed.
constexpr int kFarthest = 2;
// The senses of a lemma looked at: the commonest ones.
constexpr size_t kSensesRead = 3;

// The relations that Related walks along. A relation not listed here falls to the default and is
// not walked; kHypernym has a further condition at the place of use.
bool Followed(SynsetRelation relation)
{
    switch (relation) {
    case SynsetRelation::kHypernym:
    case SynsetRelation::kAttribute:
    case SynsetRelation::kDerivation:
    case SynsetRelation::kSimilar:
    case SynsetRelation::kPertainym:
    case SynsetRelation::kParticiple:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Letter case is kept, so callers who look the words up in the engine's vocabulary raise them with
// Upper first.
std::vector<std::string> WordsOf(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        // Bytes from 0x80 up count as letters, which keeps UTF-8 characters whole. An apostrophe
        // cannot open a word but may end one: "'tis" gives "tis", while "dogs'" stays as it is.
        if (IsLetterAZ(c) || IsDigit(c) || static_cast<uint8_t>(c) >= 0x80 || (c == '\'' && !word.empty())) {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is cleared before the next word
            // starts.
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// Works on bytes and tells upper from lower case. Any distance above the limit comes back as limit
// + 1, so the result is exact only up to the limit.
int EditDistance(std::string_view a, std::string_view b, int limit)
{
    int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    // The difference in length is the least number of inserts or deletes, so the table need not be
    // filled.
    if (std::abs(n - m) > limit)
        return limit + 1;
    // Three rows of the optimal string alignment table.
    std::vector<int> before(m + 1), previous(m + 1), current(m + 1);
    // Row 0: the first j letters of b are made from nothing by j inserts.
    for (int j = 0; j <= m; ++j)
        previous[j] = j;
    for (int i = 1; i <= n; ++i) {
        current[0] = i;
        int best = current[0];
        for (int j = 1; j <= m; ++j) {
            int change = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            // Two neighbouring letters swapped cost 1, counted from two rows back. RECIEVED and
            // RECEIVED are thus 1 apart, where two changes would make 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
            best = std::min(best, current[j]);
        }
        // Later rows cannot come back under the limit. A swap reaches back one row further, but
        // that row holds at least the limit in all its cells, as a delete adds only 1, and the
        // swap adds 1 again.
        if (best > limit)
            return limit + 1;
        // Moves the rows up by one: the row just filled becomes previous, and the oldest is reused
        // as current. The last row is therefore in previous after the loop, and so is row 0 when a
        // is empty.
        before.swap(previous);
        previous.swap(current);
    }
    return std::min(previous[m], limit + 1);
}

// The speller is asked for only when there is a database, so both kinds of answer fall away
// together. This reads database_ during initialization, so database_ must stay declared before
// speller_. The lexicon is held by reference and must outlive this object.
Meanings::Meanings(const Lexicon& lexicon)
    : lexicon_(lexicon), database_(LexicalDatabase::Shared()), speller_(database_ ? Speller::Shared() : nullptr)
{
}

// Walks the synsets breadth first from the word's senses and keeps the result under its lemma. The
// returned reference stays good while this object lives, because adding other lemmas to a std::map
// does not move its entries.
const std::map<std::string, int>& Meanings::Related(std::string_view word) const
{
    std::string lemma = LemmaOf(word);
    if (auto known = related_.find(lemma); known != related_.end())
        return known->second;
    // The entry is made before the search, so a lemma with nothing related is remembered as well.
    std::map<std::string, int>& related = related_[lemma];
    if (!database_)
        return related;
    // Holds the steps to each synset and also marks it as seen. The queue hands synsets out in
    // order of distance, so the first time one is reached is the shortest way.
    std::map<SynsetId, int> reached;
    std::deque<SynsetId> queue;
    // Indexed by the value of PartOfSpeech, which must stay below 4. The first base form that has
    // senses fills the slot.
    std::optional<SynsetId> firstSense[4];
    for (PartOfSpeech pos : kPartsOfSpeech)
        for (const std::string& base : database_->BaseForms(lemma, pos)) {
            std::vector<SynsetId> senses = database_->Senses(base, pos);
            senses.resize(std::min(senses.size(), kSensesRead));
            if (!senses.empty() && !firstSense[static_cast<size_t>(pos)])
                firstSense[static_cast<size_t>(pos)] = senses.front();
            for (SynsetId id : senses)
                if (reached.emplace(id, 0).second)
                    queue.push_back(id);
        }
    while (!queue.empty()) {
        SynsetId id = queue.front();
        queue.pop_front();
        int distance = reached[id];
        std::optional<Synset> synset = database_->Read(id);
        if (!synset)
            continue;
        // The least distance has to be enforced here: a gloss word may be entered at 1 before
        // another starting synset offers the same word at 0.
        auto relate = [&](const std::string& w, int d) {
            if (auto [at, fresh] = related.emplace(w, d); !fresh)
                at->second = std::min(at->second, d);
        };
        for (const std::string& w : synset->words)
            relate(w, distance);
        // A verb or an adjective is also read by what its commonest sense's
        // gloss names, the engine's own words aside: "have a certain weight".
        if (distance == 0 && id.pos != PartOfSpeech::kNoun && id == firstSense[static_cast<size_t>(id.pos)])
            for (const std::string& w : WordsOf(synset->gloss.substr(0, synset->gloss.find(';'))))
                if (!lexicon_.Find(Upper(w)))
                    relate(LemmaOf(w), 1);
        if (distance == kFarthest)
            continue;
        // A more general word is taken only for the commonest sense: the
        // others' ("note" above the dollar bill) lead too far from the word.
        bool commonest = distance > 0 || id == firstSense[static_cast<size_t>(id.pos)];
        // From the first step on, hypernyms are followed whatever sense led there; only the second
        // and third starting senses are held back. The emplace stands last, so a pointer turned
        // down does not mark its target and another path may still reach it.
        for (const Pointer& pointer : synset->pointers)
            if (Followed(pointer.relation) && (commonest || pointer.relation != SynsetRelation::kHypernym) &&
                reached.emplace(pointer.target, distance + 1).second)
                queue.push_back(pointer.target);
    }
    return related;
}

bool Meanings::IsA(std::string_view word, PartOfSpeech pos) const
{
    return database_ && !database_->BaseForms(word, pos).empty();
}

// The lemma is compared exactly as given, so it must be in the database's own spelling: "heavy",
// not "Heavy".
bool Meanings::IsFormOf(std::string_view word, std::string_view lemma) const
{
    if (!database_)
        return false;
    for (PartOfSpeech pos : kPartsOfSpeech)
        for (const std::string& base : database_->BaseForms(word, pos))
            if (base == lemma)
                return true;
    return false;
}

std::vector<std::string> Meanings::BaseForms(std::string_view word, PartOfSpeech pos) const
{
    return database_ ? database_->BaseForms(word, pos) : std::vector<std::string>();
}

// One base form in common is enough, so a word that is a form of two verbs matches the forms of
// both.
bool Meanings::SameVerb(std::string_view a, std::string_view b) const
{
    if (!database_)
        return false;
    std::vector<std::string> first = database_->BaseForms(a, PartOfSpeech::kVerb);
    for (const std::string& base : database_->BaseForms(b, PartOfSpeech::kVerb))
        if (std::find(first.begin(), first.end(), base) != first.end())
            return true;
    return false;
}

// LemmaOf joins the words with an underscore, as in "last_name". Since base forms are asked for,
// an inflected form such as "women" passes too.
bool Meanings::IsLemma(std::string_view words) const
{
    if (!database_)
        return false;
    std::string lemma = LemmaOf(words);
    return std::any_of(std::begin(kPartsOfSpeech), std::end(kPartsOfSpeech),
                       [&](PartOfSpeech pos) { return !database_->BaseForms(lemma, pos).empty(); });
}

bool Meanings::Synonyms(std::string_view a, std::string_view b) const
{
    if (!database_)
        return false;
    // The cut to three senses is made for each base form and part of speech, so the set can hold
    // more than three.
    std::set<SynsetId> senses;
    for (PartOfSpeech pos : kPartsOfSpeech)
        for (const std::string& base : database_->BaseForms(a, pos)) {
            std::vector<SynsetId> found = database_->Senses(base, pos);
            senses.insert(found.begin(), found.begin() + std::min(found.size(), kSensesRead));
        }
    for (PartOfSpeech pos : kPartsOfSpeech)
        for (const std::string& base : database_->BaseForms(b, pos)) {
            std::vector<SynsetId> found = database_->Senses(base, pos);
            // The same cut as for the first word, so swapping a and b does not change the answer.
            for (size_t k = 0; k < found.size() && k < kSensesRead; ++k)
                if (senses.count(found[k]))
                    return true;
        }
    return false;
}

// Climbs the hypernyms level by level from the first sense of the first base form until a synset
// lists the word "person". Other senses are not tried.
bool Meanings::IsPerson(std::string_view noun) const
{
    if (!database_)
        return false;
    std::vector<std::string> bases = database_->BaseForms(LemmaOf(noun), PartOfSpeech::kNoun);
    if (bases.empty())
        return false;
    std::vector<SynsetId> senses = database_->Senses(bases.front(), PartOfSpeech::kNoun);
    if (senses.empty())
        return false;
    // The chain of more general words is short: a few steps up to the top.
    constexpr int kLongestChain = 16;
    // Two branches can meet in one synset; it is expanded once, and a loop in the pointers ends
    // here.
    std::set<SynsetId> seen;
    std::vector<SynsetId> level = {senses.front()};
    for (int step = 0; step < kLongestChain && !level.empty(); ++step) {
        std::vector<SynsetId> next;
        for (SynsetId id : level) {
            std::optional<Synset> synset = database_->Read(id);
            if (!synset || !seen.insert(id).second)
                continue;
            if (std::find(synset->words.begin(), synset->words.end(), "person") != synset->words.end())
                return true;
            for (const Pointer& pointer : synset->pointers)
                if (pointer.relation == SynsetRelation::kHypernym)
                    next.push_back(pointer.target);
        }
        level = std::move(next);
    }
    return false;
}

// Only the text before the first ';' is read, or the whole gloss if there is none, which leaves
// out the usage examples that follow.
int Meanings::GlossDirection(const Synset& synset) const
{
    // The gloss's first magnitude word, as the engine's vocabulary knows
    // it: HIGH, GREAT, LARGE ... or LOW, LITTLE, SMALL ...; NOT before it
    // turns it round.
    std::vector<std::string> words = WordsOf(synset.gloss.substr(0, synset.gloss.find(';')));
    for (size_t k = 0; k < words.size(); ++k) {
        std::optional<uint16_t> number = lexicon_.Find(Upper(words[k]));
        if (!number)
            continue;
        int direction = 0;
        if (*number == word::kBig || *number == word::kGreat || *number == word::kHigh || *number == word::kLarge ||
            *number == word::kMany || *number == word::kMore || *number == word::kGreater ||
            *number == word::kHigher || *number == word::kLarger || *number == word::kBigger)
            direction = 1;
        else if (*number == word::kLittle || *number == word::kLow || *number == word::kSmall ||
                 *number == word::kFew || *number == word::kLess || *number == word::kFewer ||
                 *number == word::kLower || *number == word::kSmaller)
            direction = -1;
        if (!direction)
            continue;
        // Only the word directly before counts: "not high" gives -1, while "not very high" still
        // gives 1.
        bool negated = k > 0 && lexicon_.Find(Upper(words[k - 1])) == word::kNot;
        return negated ? -direction : direction;
    }
    return 0;
}

// Takes the first base form as an adjective and reads its commonest senses in turn until one tells
// a direction.
std::optional<Meanings::Measure> Meanings::MeasureOf(std::string_view word) const
{
    if (!database_)
        return std::nullopt;
    std::string lemma = LemmaOf(word);
    std::vector<std::string> bases = database_->BaseForms(lemma, PartOfSpeech::kAdjective);
    if (bases.empty())
        return std::nullopt;
    Measure measure;
    const std::string& base = bases.front();
    // The ending counts only when the base form differs, so an adjective that itself ends in "er"
    // is no comparative. "heaviest" with base "heavy" is a superlative; "worse" lacks the ending
    // and sets neither flag.
    measure.comparative = base != lemma && lemma.ends_with("er");
    measure.superlative = base != lemma && lemma.ends_with("est");
    std::vector<SynsetId> senses = database_->Senses(base, PartOfSpeech::kAdjective);
    for (size_t k = 0; k < senses.size() && k < kSensesRead && !measure.direction; ++k) {
        std::optional<Synset> synset = database_->Read(senses[k]);
        if (!synset)
            continue;
        // The synset's own gloss goes first; head adjectives are asked only while the direction is
        // still 0.
        measure.direction = GlossDirection(*synset);
        // A satellite says its direction through its head adjective.
        for (const Pointer& pointer : synset->pointers)
            if (!measure.direction && synset->satellite && pointer.relation == SynsetRelation::kSimilar)
                if (std::optional<Synset> head = database_->Read(pointer.target))
                    measure.direction = GlossDirection(*head);
    }
    if (!measure.direction)
        return std::nullopt;
    // Points into the cache of Related, so a Measure must not be used after this object is gone.
    measure.related = &Related(base);
    return measure;
}

// Without a speller each word counts as spelt right, so nothing is reported as a misspelling that
// could not be checked.
bool Meanings::SpeltRight(std::string_view word) const
{
    return !speller_ || speller_->Correct(word);
}

std::vector<std::string> Meanings::Suggestions(std::string_view word) const
{
    return speller_ ? speller_->Suggestions(word) : std::vector<std::string>();
}

}  // namespace eng
