// Reading WordNet's index, data and exception files in place.
#include "platform/ksdbeng/language/LexicalDatabase.h"

#include "platform/ksdbeng/language/LexicalSources.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <span>
#include <sstream>

namespace eng {

namespace {

// Finds lemmas, their senses and the synsets behind them in WordNet's files. Open maps an index
// and a data file for each part of speech and loads the exception lists; after that the lookups
// only read. BaseForms turns a typed word into lemmas the index holds, Senses takes a lemma and
// returns synset ids, and Read follows an id to its line in the data file. BaseForms and Senses
// both go through IndexLine, a binary search in the mapped text. Views into that text are good
// only while the database lives.
constexpr const char* kSuffixes[] = {"noun", "verb", "adj", "adv"};

// The enum value is the slot in kSuffixes, index_, data_ and exceptions_, so all four depend on
// the order of PartOfSpeech: kAdjective is 2 and gives "adj".
size_t Index(PartOfSpeech pos)
{
    return static_cast<size_t>(pos);
}

// The detachment rules of each part of speech: ending, replacement.
struct Detachment {
    std::string_view ending, replacement;
};
// Several endings can fit one word: "boxes" gives "boxe" by the first rule and "box" by the third.
// BaseForms tries them all and lets the index decide.
constexpr Detachment kNounRules[] = {{"s", ""},  {"ses", "s"}, {"xes", "x"}, {"zes", "z"},
                                     {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr Detachment kVerbRules[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                     {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
// Both replacements are needed: "taller" comes from "tall", but "nicer" from "nice".
constexpr Detachment kAdjectiveRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

std::span<const Detachment> RulesOf(PartOfSpeech pos)
{
    switch (pos) {
    case PartOfSpeech::kNoun: return kNounRules;
    case PartOfSpeech::kVerb: return kVerbRules;
    case PartOfSpeech::kAdjective: return kAdjectiveRules;
    // Adverbs have no endings to detach; their base forms come from the word itself and the
    // exception list.
    default: return {};
    }
}

SynsetRelation RelationOf(std::string_view symbol)
{
    if (symbol == "!")
        return SynsetRelation::kAntonym;
    if (symbol == "@" || symbol == "@i")
        return SynsetRelation::kHypernym;
    if (symbol == "~" || symbol == "~i")
        return SynsetRelation::kHyponym;
    if (symbol == "=")
        return SynsetRelation::kAttribute;
    if (symbol == "+")
        return SynsetRelation::kDerivation;
    if (symbol == "&")
        return SynsetRelation::kSimilar;
    if (symbol == "\\")
        return SynsetRelation::kPertainym;
    if (symbol == "^")
        return SynsetRelation::kAlsoSee;
    if (symbol == "<")
        return SynsetRelation::kParticiple;
    return SynsetRelation::kOther;
}

std::optional<PartOfSpeech> PosOf(std::string_view letter)
{
    if (letter == "n")
        return PartOfSpeech::kNoun;
    if (letter == "v")
        return PartOfSpeech::kVerb;
    // A satellite adjective is marked s but lives in the same data file as the other adjectives.
    if (letter == "a" || letter == "s")
        return PartOfSpeech::kAdjective;
    if (letter == "r")
        return PartOfSpeech::kAdverb;
    return std::nullopt;
}

// Splits at blanks.
class Fields {
public:
    explicit Fields(std::string_view text) : text_(text) {}
    // Past the end this returns an empty view, which Number refuses, so a line that breaks off is
    // noticed at the next number.
    std::string_view Next()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
        size_t start = at_;
        while (at_ < text_.size() && text_[at_] != ' ')
            ++at_;
        return text_.substr(start, at_ - start);
    }
    std::string_view Rest() const { return text_.substr(std::min(at_, text_.size())); }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// The whole field must be a number: "00001740" reads as 1740, while an empty field or "12x" fails.
// value may have been written even then, so only the result tells whether it counts.
template <typename T>
bool Number(std::string_view text, T& value, int base = 10)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string LemmaOf(std::string_view words)
{
    std::string lemma;
    for (char c : words) {
        if (c == ' ')
            c = '_';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // Drops separators at the start and after another one, and the loop below drops the one
        // left at the end: "  New  York " becomes "new_york".
        if (c == '_' && (lemma.empty() || lemma.back() == '_'))
            continue;
        lemma.push_back(c);
    }
    while (!lemma.empty() && lemma.back() == '_')
        lemma.pop_back();
    return lemma;
}

// A file mapped read-only for as long as the database lives.
struct LexicalDatabase::File {
    const char* bytes = nullptr;
    size_t size = 0;

    static std::unique_ptr<File> Map(const std::string& path)
    {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        struct stat info {};
        void* mapped = MAP_FAILED;
        // mmap refuses a length of zero, so an empty file is left out here and ends like a missing
        // one. The mapping outlives the descriptor, which can be closed straight after.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
            mapped = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (mapped == MAP_FAILED)
            return nullptr;
        auto file = std::make_unique<File>();
        file->bytes = static_cast<const char*>(mapped);
        file->size = static_cast<size_t>(info.st_size);
        return file;
    }
    ~File()
    {
        if (bytes)
            ::munmap(const_cast<char*>(bytes), size);
    }
    std::string_view Text() const { return {bytes, size}; }
    // The line that starts at `at`.
    std::string_view LineAt(size_t at) const
    {
        std::string_view text = Text();
        if (at >= text.size())
            return {};
        size_t end = text.find('\n', at);
        return text.substr(at, (end == std::string_view::npos ? text.size() : end) - at);
    }
};

// Defined here because unique_ptr needs the complete File to delete it, and the header only
// declares that type.
LexicalDatabase::~LexicalDatabase() = default;

std::unique_ptr<LexicalDatabase> LexicalDatabase::Open(const std::string& folder)
{
    std::unique_ptr<LexicalDatabase> database(new LexicalDatabase);
    for (PartOfSpeech pos : kPartsOfSpeech) {
        size_t k = Index(pos);
        database->index_[k] = File::Map(folder + "/index." + kSuffixes[k]);
        database->data_[k] = File::Map(folder + "/data." + kSuffixes[k]);
        if (!database->index_[k] || !database->data_[k])
            return nullptr;
        // A missing exception file is no failure: the loop reads nothing and the list stays empty.
        std::ifstream exceptions(folder + "/" + kSuffixes[k] + ".exc");
        std::string line;
        while (std::getline(exceptions, line)) {
            std::istringstream words(line);
            std::string inflected, base;
            words >> inflected;
            while (words >> base)
                database->exceptions_[k][inflected].push_back(base);
        }
    }
    return database;
}

std::shared_ptr<const LexicalDatabase> LexicalDatabase::Shared()
{
    return ReadOncePerSetting<LexicalDatabase>([](const LexicalSources& sources) {
        std::shared_ptr<const LexicalDatabase> database = Open(sources.wordnetFolder);
        if (!database)
            SayLexicalDataMissing("lexical database", sources.wordnetFolder);
        return database;
    });
}

// Halves a range of bytes, not of lines, so each step first has to find a line start near the
// middle. The file must be sorted by byte value, because that is how string_view compares.
std::optional<std::string_view> LexicalDatabase::IndexLine(std::string_view lemma, PartOfSpeech pos) const
{
    if (lemma.empty())
        return std::nullopt;
    const File& file = *index_[Index(pos)];
    std::string_view text = file.Text();
    // The licence at the top is in lines that start with blanks; they sort
    // before every lemma, so the search starts after them.
    size_t low = 0, high = text.size();
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        size_t start = text.rfind('\n', middle);
        start = start == std::string_view::npos ? 0 : start + 1;
        std::string_view line = file.LineAt(start);
        // The key is the whole lemma up to the first blank, so "dog" does not match the line of
        // "dog_bed".
        std::string_view key = line.substr(0, line.find(' '));
        if (line.starts_with(' ') || key < lemma) {
            size_t next = text.find('\n', start);
            low = next == std::string_view::npos ? text.size() : next + 1;
        } else if (key == lemma) {
            return line;
        } else {
            high = start;
        }
    }
    return std::nullopt;
}

std::vector<SynsetId> LexicalDatabase::Senses(std::string_view lemma, PartOfSpeech pos) const
{
    std::vector<SynsetId> senses;
    std::optional<std::string_view> line = IndexLine(lemma, pos);
    if (!line)
        return senses;
    // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offsets...
    Fields fields(*line);
    fields.Next();
    fields.Next();
    size_t count = 0, pointers = 0;
    if (!Number(fields.Next(), count) || !Number(fields.Next(), pointers))
        return senses;
    // The number of pointer symbols differs from line to line, so they are stepped over by count
    // to reach the two counts and then the offsets.
    for (size_t p = 0; p < pointers; ++p)
        fields.Next();
    fields.Next();
    fields.Next();
    for (size_t s = 0; s < count; ++s) {
        uint32_t offset = 0;
        if (!Number(fields.Next(), offset))
            break;
        senses.push_back({pos, offset});
    }
    return senses;
}

std::optional<Synset> LexicalDatabase::Read(SynsetId id) const
{
    std::string_view line = data_[Index(id.pos)]->LineAt(id.offset);
    // offset lex_filenum ss_type w_cnt(hex) [word lex_id]... p_cnt [symbol offset pos source/target]... | gloss
    Fields fields(line);
    uint32_t offset = 0;
    // A record begins with its own offset, which shows that the id points at the start of one; an
    // offset inside a line or past the end is refused.
    if (!Number(fields.Next(), offset) || offset != id.offset)
        return std::nullopt;
    Synset synset;
    synset.id = id;
    fields.Next();
    synset.satellite = fields.Next() == "s";
    size_t words = 0, pointers = 0;
    // The word count is hexadecimal, unlike the pointer count below: "0a" means ten words.
    if (!Number(fields.Next(), words, 16))
        return std::nullopt;
    for (size_t w = 0; w < words; ++w) {
        std::string word = LemmaOf(fields.Next());
        // An adjective's syntactic marker: "(a)", "(p)", "(ip)".
        if (size_t mark = word.find('('); mark != std::string::npos)
            word.erase(mark);
        synset.words.push_back(std::move(word));
        fields.Next();
    }
    if (!Number(fields.Next(), pointers))
        return std::nullopt;
    for (size_t p = 0; p < pointers; ++p) {
        std::string_view symbol = fields.Next();
        uint32_t target = 0;
        bool read = Number(fields.Next(), target);
        std::optional<PartOfSpeech> pos = PosOf(fields.Next());
        std::string_view words4 = fields.Next();
        unsigned sourceTarget = 0;
        if (!read || !pos || !Number(words4, sourceTarget, 16))
            return std::nullopt;
        // The last field packs two word numbers: "0102" is 0x0102, source word 1 and target word
        // 2, and "0000" joins whole synsets.
        synset.pointers.push_back({RelationOf(symbol), {*pos, target}, static_cast<uint8_t>(sourceTarget >> 8),
                                   static_cast<uint8_t>(sourceTarget & 0xFF)});
    }
    std::string_view rest = fields.Rest();
    // Verb lines have sentence frames between the pointers and the gloss; looking for the bar
    // passes over them. Without a bar the gloss stays empty.
    if (size_t bar = rest.find('|'); bar != std::string_view::npos) {
        std::string_view gloss = rest.substr(bar + 1);
        while (!gloss.empty() && (gloss.front() == ' '))
            gloss.remove_prefix(1);
        while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r'))
            gloss.remove_suffix(1);
        synset.gloss = std::string(gloss);
    }
    return synset;
}

// Collects candidates from the word itself, then the exceptions, then the rules, and keeps each
// form once, if the index holds it. The rules are tried even after an exception has matched.
std::vector<std::string> LexicalDatabase::BaseForms(std::string_view word, PartOfSpeech pos) const
{
    std::vector<std::string> forms;
    std::string lemma = LemmaOf(word);
    auto add = [&](const std::string& form) {
        if (std::find(forms.begin(), forms.end(), form) == forms.end() && IndexLine(form, pos))
            forms.push_back(form);
    };
    add(lemma);
    const auto& exceptions = exceptions_[Index(pos)];
    if (auto found = exceptions.find(lemma); found != exceptions.end())
        for (const std::string& base : found->second)
            add(base);
    // The word must be longer than the ending, so "ing" is not cut to nothing.
    for (const Detachment& rule : RulesOf(pos))
        if (lemma.size() > rule.ending.size() && lemma.ends_with(rule.ending))
            add(lemma.substr(0, lemma.size() - rule.ending.size()) + std::string(rule.replacement));
    return forms;
}

}  // namespace eng
