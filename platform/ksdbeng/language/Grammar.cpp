// Reading the grammar data of the plain-English requests.
#include "platform/ksdbeng/language/Grammar.h"

#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/values/Resources.h"

#include <cstring>

namespace eng {

namespace {

// Checks a block of grammar data and turns it into a QueryGrammar, which then looks up words and
// fills in the dialogue's texts. Read accepts or refuses the block as a whole, and the other
// methods rely on what it has checked. The word list stays as raw bytes and is searched in that
// form, while the texts are copied into strings.
constexpr char kMark[] = "KSQG";
constexpr size_t kMarkSize = 4;
constexpr size_t kWordListHeader = 4;

}  // namespace

std::optional<QueryGrammar> QueryGrammar::Read(std::span<const uint8_t> data)
{
    size_t at = kMarkSize + 2;
    if (data.size() < at + kWordListHeader || std::memcmp(data.data(), kMark, kMarkSize) != 0)
        return std::nullopt;
    QueryGrammar grammar;
    grammar.version_ = data[kMarkSize];
    grammar.vocabularyVersion_ = data[kMarkSize + 1];
    size_t blockSize = ReadWord(data.data() + at);
    size_t count = ReadWord(data.data() + at + 2);
    // Each word has a 4-byte index entry: a 10-byte block with 3 words takes 4 + 10 + 12 = 26
    // bytes, so the text count is read at 6 + 26 = 32.
    size_t listSize = kWordListHeader + blockSize + 4 * count;
    if (at + listSize + 2 > data.size())
        return std::nullopt;
    grammar.words_.assign(data.begin() + at, data.begin() + at + listSize);
    at += listSize;
    size_t texts = ReadWord(data.data() + at);
    at += 2;
    // Text indexes texts_ without a check, so each place below kCount must be filled.
    if (texts < static_cast<size_t>(QueryText::kCount))
        return std::nullopt;
    for (size_t i = 0; i < texts; ++i) {
        const void* end = at < data.size() ? std::memchr(data.data() + at, 0, data.size() - at) : nullptr;
        if (!end)
            return std::nullopt;
        size_t length = static_cast<const uint8_t*>(end) - (data.data() + at);
        grammar.texts_.emplace_back(AsText(data.subspan(at, length)));
        at += length + 1;
    }
    return grammar;
}

std::optional<uint16_t> QueryGrammar::Word(std::string_view word) const
{
    std::optional<uint16_t> number = FindWord(words_, word);
    if (!number)
        return std::nullopt;
    return static_cast<uint16_t>(kFirstGrammarWord + *number);
}

std::string QueryGrammar::Say(QueryText text, std::string_view first, std::string_view second) const
{
    const std::string& pattern = Text(text);
    std::string said;
    // One pass over the pattern, so a %2 inside a filled-in part stays as it is.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            said += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            said.push_back(pattern[i]);
        }
    }
    return said;
}

}  // namespace eng
