// Weights of the collating sequences, comparisons, wildcard matching and the
// sound-alike code.
#include "platform/ksdbeng/values/Collation.h"

#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"
#include "platform/ksutil/CodePage.h"
#include "platform/ksutil/Text.h"

#include <algorithm>

namespace eng {

namespace {

constexpr uint8_t kEscape = 0xFF;
constexpr uint8_t kBlank = ' ';
constexpr uint16_t kUnmappable = 0x100;
constexpr size_t kSoundCodeLength = 4;

// The triple behind each place of the name list: Unknown and United States,
// German, Swedish (with its letters after Z), French (capitals without
// accents), Dutch, Spanish, Italian, then the 850, Scandinavian 850 and 437
// standards.
constexpr uint16_t kTripleOf[] = {1, 1, 2, 5, 3, 4, 6, 7, 8, 9, 10};

uint16_t CodePageOf(uint16_t triple)
{
    return triple == 8 || triple == 9 ? 850 : 437;
}

// Where a text's counted characters end: blanks and escapes at its end do
// not count.
size_t CountedEnd(std::string_view text)
{
    size_t end = 0;
    for (size_t i = 0; i < text.size();) {
        uint8_t c = static_cast<uint8_t>(text[i]);
        if (c == kEscape) {
            i += 2;
            continue;
        }
        ++i;
        if (c != kBlank)
            end = i;
    }
    return std::min(end, text.size());
}

// True when nothing but blanks and escapes follows `at`.
bool RestIsBlank(std::string_view text, size_t at)
{
    for (size_t i = at; i < text.size();) {
        uint8_t c = static_cast<uint8_t>(text[i]);
        if (c == kEscape) {
            i += 2;
            continue;
        }
        if (c != kBlank)
            return false;
        ++i;
    }
    return true;
}

bool IsVowel(uint8_t letter)
{
    return std::string_view("AEIOUY").find(static_cast<char>(letter)) != std::string_view::npos;
}

}  // namespace

Collation::Collation(uint16_t sequence)
{
    Select(sequence);
}

void Collation::Select(uint16_t sequence)
{
    sequence_ = sequence < std::size(kTripleOf) ? sequence : 1;
    uint16_t triple = kTripleOf[sequence_];
    const CollatingTriple& tables = Resources().Triple(triple);
    for (int c = 0; c < 256; ++c) {
        char32_t u = UtilAnsiToUnicode(static_cast<uint8_t>(c));
        uint8_t oem = 0;
        weights_[c] = UnicodeToOemPage(u, CodePageOf(triple), oem) ? tables.sortMap[oem]
                                                                     : static_cast<uint16_t>(kUnmappable + u);
    }
}

uint16_t Collation::SequenceCount()
{
    size_t names = Resources().CollationNames().size();
    return static_cast<uint16_t>(names ? std::min(names, std::size(kTripleOf)) : std::size(kTripleOf));
}

int Collation::Compare(std::string_view a, std::string_view b) const
{
    // Equal bytes weigh alike, so a common start up to an escape is passed
    // over at once; index keys of one value compare equal here.
    size_t common = 0, shorter = std::min(a.size(), b.size());
    while (common < shorter && a[common] == b[common] && static_cast<uint8_t>(a[common]) != kEscape)
        ++common;
    if (common == a.size() && common == b.size())
        return 0;
    size_t i = common, j = common;
    while (true) {
        while (i < a.size() && static_cast<uint8_t>(a[i]) == kEscape)
            i += 2;
        while (j < b.size() && static_cast<uint8_t>(b[j]) == kEscape)
            j += 2;
        if (i >= a.size() || j >= b.size())
            break;
        uint16_t wa = weights_[static_cast<uint8_t>(a[i])];
        uint16_t wb = weights_[static_cast<uint8_t>(b[j])];
        if (wa != wb) {
            bool aEnded = RestIsBlank(a, i), bEnded = RestIsBlank(b, j);
            if (aEnded || bEnded)
                return aEnded == bEnded ? 0 : aEnded ? -1 : 1;
            return wa < wb ? -1 : 1;
        }
        ++i;
        ++j;
    }
    bool aEnded = RestIsBlank(a, i), bEnded = RestIsBlank(b, j);
    return aEnded == bEnded ? 0 : aEnded ? -1 : 1;
}

std::vector<uint16_t> Collation::Weights(std::string_view text) const
{
    std::vector<uint16_t> weights;
    size_t end = CountedEnd(text);
    for (size_t i = 0; i < end; ++i) {
        if (static_cast<uint8_t>(text[i]) == kEscape)
            ++i;
        else
            weights.push_back(weights_[static_cast<uint8_t>(text[i])]);
    }
    return weights;
}

bool Collation::Matches(std::string_view text, const std::vector<uint16_t>& pattern) const
{
    std::vector<uint16_t> value = Weights(text);
    // The classic walk: on a mismatch, go back to just after the last run
    // wildcard and let it take one more character.
    size_t v = 0, p = 0, runAt = std::string::npos, runValue = 0;
    while (v < value.size()) {
        if (p < pattern.size() && pattern[p] == kAnyRun) {
            runAt = p++;
            runValue = v;
        } else if (p < pattern.size() && (pattern[p] == kAnyOne || pattern[p] == value[v])) {
            ++p;
            ++v;
        } else if (runAt != std::string::npos) {
            p = runAt + 1;
            v = ++runValue;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == kAnyRun)
        ++p;
    return p == pattern.size();
}

uint16_t Collation::FirstWeight(std::string_view text) const
{
    std::vector<uint16_t> weights = Weights(text);
    return weights.empty() ? 0 : weights.front();
}

std::string SoundCode(std::string_view text)
{
    std::string code;
    char previous = 0;
    for (char c : text) {
        uint8_t letter = FoldAZ(static_cast<uint8_t>(c));
        if (letter < 'A' || letter > 'Z')
            continue;
        char group = Resources().SoundGroup(letter);
        if (code.empty()) {
            code.push_back(static_cast<char>(letter));
            previous = group;
        } else if (group) {
            if (group != previous)
                code.push_back(group);
            previous = group;
        } else if (IsVowel(letter)) {
            previous = 0;
        }
        if (code.size() == kSoundCodeLength)
            break;
    }
    return code;
}

}  // namespace eng
