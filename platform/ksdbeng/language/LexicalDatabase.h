// The lexical database the plain-English requests read meanings from:
// WordNet's data files, read where they are installed, never copied.
//
// Each part of speech has an index file (one line a lemma, sorted, with
// the byte offsets of its senses' synsets, the most frequent first) and a
// data file (one line a synset at its byte offset: its words, pointers to
// related synsets and a gloss). Both are mapped read-only and searched in
// place; nothing is loaded up front but the exception lists of the
// morphology. Lemmas are lower case with '_' between words.
//
// Base forms follow WordNet's own morphology: a word's exceptions (went ->
// go), else the detachment rules of its part of speech (-s, -ies, -ed,
// -ing, -er, -est ...), keeping only forms the index holds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class PartOfSpeech : uint8_t { kNoun, kVerb, kAdjective, kAdverb };
inline constexpr PartOfSpeech kPartsOfSpeech[] = {PartOfSpeech::kNoun, PartOfSpeech::kVerb,
                                                   PartOfSpeech::kAdjective, PartOfSpeech::kAdverb};

struct SynsetId {
    PartOfSpeech pos = PartOfSpeech::kNoun;
    uint32_t offset = 0;
    auto operator<=>(const SynsetId&) const = default;
};

// How one synset (or one of its words) relates to another.
enum class SynsetRelation : uint8_t {
    kOther,
    kAntonym,       // !
    kHypernym,      // @ @i
    kHyponym,       // ~ ~i
    kAttribute,     // =
    kDerivation,    // +
    kSimilar,       // &
    kPertainym,     // \ (an adjective's noun, an adverb's adjective)
    kAlsoSee,       // ^
    kParticiple,    // < (an adjective's verb)
};

struct Pointer {
    SynsetRelation relation = SynsetRelation::kOther;
    SynsetId target;
    uint8_t sourceWord = 0;  // 1-based; 0 for the whole synset
    uint8_t targetWord = 0;
};

struct Synset {
    SynsetId id;
    bool satellite = false;            // an adjective similar to a head adjective
    std::vector<std::string> words;    // lemmas, lower case, '_' between words
    std::vector<Pointer> pointers;
    std::string gloss;
};

class LexicalDatabase {
public:
    // The database at the folder in force (LexicalSources.h), read once
    // per setting; none, said once, when its files are not there.
    static std::shared_ptr<const LexicalDatabase> Shared();
    static std::unique_ptr<LexicalDatabase> Open(const std::string& folder);
    ~LexicalDatabase();

    // The lemmas a word (any case) may be an inflection of, itself first
    // when the index holds it.
    std::vector<std::string> BaseForms(std::string_view word, PartOfSpeech pos) const;
    // The synsets of a lemma, the most frequent sense first.
    std::vector<SynsetId> Senses(std::string_view lemma, PartOfSpeech pos) const;
    std::optional<Synset> Read(SynsetId id) const;

private:
    struct File;
    LexicalDatabase() = default;
    std::optional<std::string_view> IndexLine(std::string_view lemma, PartOfSpeech pos) const;

    std::unique_ptr<File> index_[4];
    std::unique_ptr<File> data_[4];
    std::map<std::string, std::vector<std::string>, std::less<>> exceptions_[4];
};

// A lemma as the database writes it: lower case, '_' between words.
std::string LemmaOf(std::string_view words);

}  // namespace eng
