// What the words of a request mean beyond the engine's vocabulary, read
// from the lexical database and the spelling dictionary (LexicalDatabase.h,
// Speller.h): the words related to a word, how an adjective measures, and
// how a word is spelt. The reader relates the answers to the open
// database's field names, types and values; nothing here knows a field.
//
// Related words. From the senses of every base form of a word, the words
// of its synsets are at distance 0; one step along a pointer (a derived
// word, an attribute, a similar adjective, a pertainym, a participle's
// verb, a more general word) adds 1, and so does naming it in the gloss
// of a verb's or an adjective's commonest sense. Words up to distance 2
// are kept, each at the least distance it is reached by.
//
// Without the lexical data every answer is empty, so the reader reads as
// it does with its vocabulary alone.
#pragma once

#include "platform/ksdbeng/language/LexicalDatabase.h"
#include "platform/ksdbeng/language/Speller.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Lexicon;

class Meanings {
public:
    explicit Meanings(const Lexicon& lexicon);

    bool Available() const { return database_ != nullptr; }

    // Lemmas related to a word, with their distances.
    const std::map<std::string, int>& Related(std::string_view word) const;
    // Whether the word is a form of a verb, a noun or an adjective the
    // database holds.
    bool IsA(std::string_view word, PartOfSpeech pos) const;
    // Whether a word is an inflection of a lemma (youngest of young).
    bool IsFormOf(std::string_view word, std::string_view lemma) const;
    // The lemmas a word is a form of, as a verb or a noun ("kicked": kick).
    std::vector<std::string> BaseForms(std::string_view word, PartOfSpeech pos) const;
    // Whether two words are forms of one verb (OWES and OWED, TUNE and TUNED).
    bool SameVerb(std::string_view a, std::string_view b) const;
    // Whether the database holds the words as one lemma ("phone number").
    bool IsLemma(std::string_view words) const;
    // Whether two words share a sense among their first senses.
    bool Synonyms(std::string_view a, std::string_view b) const;
    // Whether the commonest sense of a noun is a kind of person (renter,
    // customer, patient), through its more general words.
    bool IsPerson(std::string_view noun) const;

    // What an adjective (or its comparative or superlative form) measures:
    // the words related to it and whether more of it is more (+1) or less
    // (-1) of what it measures, read from the magnitude words of its
    // gloss; none when it is no adjective or its gloss says no direction.
    struct Measure {
        const std::map<std::string, int>* related = nullptr;
        int direction = 0;
        bool comparative = false;  // -er
        bool superlative = false;  // -est
    };
    std::optional<Measure> MeasureOf(std::string_view word) const;

    // Whether the spelling dictionary knows the word as spelt.
    bool SpeltRight(std::string_view word) const;
    std::vector<std::string> Suggestions(std::string_view word) const;

private:
    int GlossDirection(const Synset& synset) const;

    const Lexicon& lexicon_;
    std::shared_ptr<const LexicalDatabase> database_;
    std::shared_ptr<const Speller> speller_;
    mutable std::map<std::string, std::map<std::string, int>, std::less<>> related_;
};

// The words of a text as it is written: runs of letters and digits (an
// apostrophe inside a word belongs to it).
std::vector<std::string> WordsOf(std::string_view text);

// The number of single-letter edits (insert, delete, change, swap two
// letters side by side) between two words, or more than `limit` when it
// is more than that.
int EditDistance(std::string_view a, std::string_view b, int limit);

}  // namespace eng
