// Reading the engine's language tables from a resource module, and the
// comparisons they drive.
#include "platform/ksdbeng/values/Resources.h"

#include "platform/kssclutl/ResourceLibrary.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace eng {

namespace {

// Fills the engine's language tables from a resource module and answers lookups and comparisons
// from them. Load reads each resource as raw bytes, hands them to a small parser that stops at the
// first incomplete entry, and keeps the result in the members that the const lookups read. A
// missing resource leaves its member as it was, and the plain triple built by the constructor
// stands in while no collating triple is loaded. The tables live in the one object behind
// Resources(), so Load has to run before lookups can find words, keywords or vocabulary.
// CompareTexts takes its triple as an argument and uses no shared state.
constexpr uint16_t kRcData = 10;
constexpr int16_t kPlainStrings = -1;
constexpr uint16_t kTripleCount = 10;
constexpr size_t kClassTableSize = 257;
constexpr size_t kMapSize = 256;

// Messages and tables the engine looks up by id.
constexpr uint16_t kStringIds[] = {2, 3, 4, 5, 6, 7, 8, 50, 51, 52, 53, 54, 56, 57, 58, 59, 61, 62, 63, 64,
                                   65, 67, 68, 69, 70, 71, 72, 73, 501, 502, 503, 504, 513, 519, 521, 523};

uint8_t FoldAZ(uint8_t c)
{
    // Bytes outside a-z come back unchanged, accented letters included.
    return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

// `count` length-prefixed texts.
std::vector<std::string> PrefixedTexts(std::span<const uint8_t> bytes, size_t count)
{
    std::vector<std::string> texts;
    size_t at = 0;
    // Stops at `count` texts or at the end of the bytes, and drops a text whose length runs past
    // that end, so callers may get fewer than they asked for. The bytes 3, Y, E, S give "YES"; a
    // length of 0 gives an empty text that still counts.
    while (texts.size() < count && at < bytes.size()) {
        size_t length = bytes[at++];
        if (at + length > bytes.size())
            break;
        texts.emplace_back(bytes.begin() + at, bytes.begin() + at + length);
        at += length;
    }
    return texts;
}

// A count byte, then that many length-prefixed words.
std::vector<std::string> CountedWords(std::span<const uint8_t> bytes)
{
    // The count byte is only an upper limit; the bytes that follow decide how many words there
    // are.
    return bytes.empty() ? std::vector<std::string>() : PrefixedTexts(bytes.subspan(1), bytes[0]);
}

// A count byte, then that many zero-terminated names.
std::vector<std::string> CountedNames(const std::vector<uint8_t>& bytes)
{
    std::vector<std::string> names;
    if (bytes.empty())
        return names;
    size_t at = 1;
    for (unsigned i = 0; i < bytes[0] && at < bytes.size(); ++i) {
        const auto* start = bytes.data() + at;
        // The search for the closing zero is confined to the bytes that remain. A name without one
        // is dropped, along with everything after it.
        const void* end = std::memchr(start, 0, bytes.size() - at);
        if (!end)
            break;
        size_t length = static_cast<const uint8_t*>(end) - start;
        names.emplace_back(reinterpret_cast<const char*>(start), length);
        at += length + 1;
    }
    return names;
}

bool IsKeywordByte(uint8_t c)
{
    // These bytes mark where a keyword ends, so a token byte directly after a keyword must lie
    // outside this set or it would be read as part of the name.
    return (c >= 'A' && c <= 'Z') || c == '@' || c == '$';
}

// Entries of keyword, token byte and a 0 (none after token 0), ended by an
// empty entry.
std::vector<std::pair<std::string, uint8_t>> Keywords(const std::vector<uint8_t>& bytes)
{
    std::vector<std::pair<std::string, uint8_t>> keywords;
    size_t at = 0;
    while (at < bytes.size() && IsKeywordByte(bytes[at])) {
        size_t start = at;
        while (at < bytes.size() && IsKeywordByte(bytes[at]))
            ++at;
        if (at >= bytes.size())
            break;
        uint8_t token = bytes[at++];
        // `at` is already past the token here, hence the - 1 to leave the token out of the
        // keyword.
        keywords.emplace_back(std::string(bytes.begin() + start, bytes.begin() + at - 1), token);
        // After a nonzero token the 0 is a separator and is skipped. After token 0 nothing is
        // skipped, so a further 0 is taken as the empty entry that ends the list.
        if (token != 0 && at < bytes.size() && bytes[at] == 0)
            ++at;
    }
    // KeywordToken searches by halving and relies on this order. Equal keywords are ordered by
    // token, so the lowest token is the one found.
    std::sort(keywords.begin(), keywords.end());
    return keywords;
}

CollatingTriple PlainTriple()
{
    CollatingTriple triple;
    for (int c = 0; c < 256; ++c) {
        uint8_t byte = static_cast<uint8_t>(c);
        // Both cases of A-Z get the same weight, which makes comparisons with this triple ignore
        // case.
        triple.sortMap[c] = FoldAZ(byte);
        bool upper = byte >= 'A' && byte <= 'Z';
        bool lower = byte >= 'a' && byte <= 'z';
        // The map swaps case in both directions: 'A' (65) becomes 97 and 'a' becomes 65.
        triple.caseMap[c] = upper ? byte + 32 : lower ? byte - 32 : byte;
        // The class table has 257 entries, with the class of byte c at c + 1.
        triple.classes[c + 1] = upper ? 1 : lower ? 2 : 0;
    }
    return triple;
}

}  // namespace

EngineResources::EngineResources() : plain_(PlainTriple())
{
}

bool EngineResources::Load(const cResourceLibrary& module)
{
    std::string text;
    for (uint16_t id : kStringIds)
        if (module.FindString(kPlainStrings, id, text))
            strings_.emplace_back(id, text);
    std::vector<uint8_t> bytes;
    // Every call reuses the one buffer and clears it first, so each table must be parsed or copied
    // before the next call.
    auto data = [&](uint16_t id) {
        bytes.clear();
        return module.FindData(kRcData, id, bytes);
    };
    if (data(resid::kYesWords))
        yesWords_ = CountedWords(bytes);
    if (data(resid::kNoWords))
        noWords_ = CountedWords(bytes);
    if (data(resid::kMonthNames))
        months_ = PrefixedTexts(bytes, 24);
    if (data(resid::kDayNames))
        days_ = PrefixedTexts(bytes, 7);
    if (data(resid::kCollationNames))
        collationNames_ = CountedNames(bytes);
    if (data(resid::kKeywords))
        keywords_ = Keywords(bytes);
    // A little-endian word: 44, 1 reads as 300. A resource that is too short or holds zero leaves
    // the limit as it was.
    if (data(resid::kGosubLimit) && bytes.size() >= 2 && (bytes[0] | bytes[1] << 8))
        gosubLimit_ = bytes[0] | bytes[1] << 8;
    // Each triple takes three consecutive ids: classes, case map, sort map. Loading stops at the
    // first incomplete one, so triples_ has no gaps and its positions match the order of the ids.
    for (uint16_t k = 0; k < kTripleCount; ++k) {
        CollatingTriple triple;
        uint16_t id = resid::kFirstTriple + 3 * k;
        if (!data(id) || bytes.size() < kClassTableSize)
            break;
        std::copy_n(bytes.begin(), kClassTableSize, triple.classes.begin());
        if (!data(id + 1) || bytes.size() < kMapSize)
            break;
        std::copy_n(bytes.begin(), kMapSize, triple.caseMap.begin());
        if (!data(id + 2) || bytes.size() < kMapSize)
            break;
        std::copy_n(bytes.begin(), kMapSize, triple.sortMap.begin());
        triples_.push_back(triple);
    }
    std::string groups = String(resid::kSoundGroups);
    std::string consonants = String(resid::kSoundConsonants);
    // Character i + 1 of the consonants belongs to character i of the groups; the first consonant
    // character is skipped. Writing the test as i + 1 < size also avoids an unsigned wrap when the
    // text is empty.
    for (size_t i = 0; i + 1 < consonants.size() && i < groups.size(); ++i)
        soundGroups_[static_cast<uint8_t>(consonants[i + 1])] = groups[i];
    module.FindDataByName(resid::kVocabularyType, resid::kVocabularyName, vocabulary_);
    // One of these four is enough to count as loaded. Missing yes/no words, month or day names do
    // not show in the result.
    loaded_ = !strings_.empty() || !triples_.empty() || !keywords_.empty() || !vocabulary_.empty();
    return loaded_;
}

std::string EngineResources::String(uint16_t id) const
{
    // Only texts that Load kept can be found, so a newly used id must also be listed in
    // kStringIds.
    for (const auto& [key, text] : strings_)
        if (key == id)
            return text;
    return {};
}

const CollatingTriple& EngineResources::Triple(size_t position) const
{
    if (triples_.empty())
        return plain_;
    // Positions count from 1, and 0 also means the first. Too large a position gives the last
    // triple: with three loaded, 3 and 9 both give index 2. The reference points into this object
    // and must not be held across a Load.
    size_t index = position == 0 ? 0 : position - 1;
    return triples_[std::min(index, triples_.size() - 1)];
}

namespace {

bool IsOneOf(const std::vector<std::string>& words, std::string_view word)
{
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
        // The sizes are compared first because std::equal walks the length of `w` and would
        // otherwise run past a shorter word.
        return w.size() == word.size() &&
               std::equal(w.begin(), w.end(), word.begin(), [](char a, char b) { return FoldAZ(a) == FoldAZ(b); });
    });
}

}  // namespace

bool EngineResources::IsYes(std::string_view word) const
{
    return IsOneOf(yesWords_, word);
}

bool EngineResources::IsNo(std::string_view word) const
{
    return IsOneOf(noWords_, word);
}

namespace {

// "YES" is shown as "Yes".
std::string TitleCase(const std::vector<std::string>& words)
{
    // The first word of the list is the one shown; the others are only accepted as input. Without
    // a list the result is empty.
    std::string word = words.empty() ? std::string() : words.front();
    for (size_t i = 1; i < word.size(); ++i)
        if (word[i] >= 'A' && word[i] <= 'Z')
            word[i] = static_cast<char>(word[i] - 'A' + 'a');
    return word;
}

}  // namespace

std::string EngineResources::YesWord() const
{
    return TitleCase(yesWords_);
}

std::string EngineResources::NoWord() const
{
    return TitleCase(noWords_);
}

char EngineResources::SoundGroup(uint8_t c) const
{
    // The table is indexed by the consonants as the resource spells them, and folding the byte
    // lets lower case find the entries of A-Z.
    return soundGroups_[FoldAZ(c)];
}

std::optional<uint8_t> EngineResources::KeywordToken(std::string_view keyword) const
{
    auto found = std::lower_bound(keywords_.begin(), keywords_.end(), keyword,
                                  [](const auto& entry, std::string_view key) { return entry.first < key; });
    // lower_bound gives the first entry not below the keyword, so equality still has to be
    // checked. The match is exact in case, and the loaded keywords hold only A-Z, '@' and '$', so
    // callers must pass upper case.
    if (found == keywords_.end() || found->first != keyword)
        return std::nullopt;
    return found->second;
}

std::optional<uint16_t> EngineResources::VocabularyWord(std::string_view word) const
{
    // Header: 0, 11, then the word list.
    constexpr size_t kHeader = 4;
    if (vocabulary_.size() < kHeader)
        return std::nullopt;
    // The vocabulary's own four bytes are cut off first, since FindWord expects a list that starts
    // with its two size words.
    return FindWord(std::span<const uint8_t>(vocabulary_).subspan(kHeader), word);
}

uint16_t EngineResources::VocabularyVersion() const
{
    // Bytes 2 and 3, low byte first; 0 stands for a vocabulary too short to have a header.
    return vocabulary_.size() < 4 ? 0 : static_cast<uint16_t>(vocabulary_[2] | vocabulary_[3] << 8);
}

std::optional<uint16_t> FindWord(std::span<const uint8_t> list, std::string_view word)
{
    // Word block size, word count; the block from byte 4; then (offset,
    // number) pairs sorted by the words' bytes.
    constexpr size_t kHeader = 4;
    if (list.size() < kHeader)
        return std::nullopt;
    auto wordAt = [&](size_t at) { return static_cast<size_t>(list[at] | list[at + 1] << 8); };
    size_t blockSize = wordAt(0);
    size_t count = wordAt(2);
    size_t index = kHeader + blockSize;
    // This one check covers every index read below. With a block of 20 bytes and 3 words the pairs
    // start at byte 24, and the list must hold at least 36 bytes.
    if (index + 4 * count > list.size())
        return std::nullopt;
    auto textOf = [&](size_t entry) -> std::string_view {
        size_t offset = wordAt(index + 4 * entry);
        // A word's offset counts from the start of the block. One outside it yields an empty text,
        // and strnlen keeps an unterminated last word from running into the pairs.
        if (offset >= blockSize)
            return {};
        const char* start = reinterpret_cast<const char*>(list.data() + kHeader + offset);
        return {start, strnlen(start, blockSize - offset)};
    };
    // Halves the range [low, high), which works only if the pairs are sorted. string_view compares
    // bytes as unsigned, in line with that order, and case matters.
    size_t low = 0, high = count;
    while (low < high) {
        size_t middle = (low + high) / 2;
        std::string_view candidate = textOf(middle);
        if (candidate == word)
            return static_cast<uint16_t>(wordAt(index + 4 * middle + 2));
        if (candidate < word)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}

EngineResources& Resources()
{
    // Created on first use and shared by all callers; it is not const, so that Load can fill it.
    static EngineResources resources;
    return resources;
}

int CompareChars(const CollatingTriple& triple, uint8_t a, uint8_t b)
{
    // Negative, zero or positive like strcmp. Zero means equal weight and not the same byte: 'a'
    // and 'A' tie in the plain triple.
    return int(triple.sortMap[a]) - int(triple.sortMap[b]);
}

int CompareTexts(const CollatingTriple& triple, std::string_view a, std::string_view b)
{
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (int order = CompareChars(triple, static_cast<uint8_t>(a[i]), static_cast<uint8_t>(b[i])))
            return order;
    // When the common part ties, the shorter text comes first, so "AB" sorts before "ABC".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace eng
