// String lists and the text rules of the wrappers.
#include "engine/StringList.h"

#include <algorithm>
#include <cstring>

void cStringList::AddText(std::string_view text)
{
    auto item = std::make_unique<cString>();
    item->Assign(text.data(), int32_t(text.size()));
    // The unique_ptr holds the string until Add has returned, so an exception there frees it;
    // after that the list is the owner.
    Add(item.get());
    item.release();
}

// The views point into the block, which must outlive them. Neighbouring terminators give empty
// texts: "ab\0\0c" yields "ab", "" and "c".
std::vector<std::string_view> TextsOf(std::span<const uint8_t> block, size_t count)
{
    std::vector<std::string_view> texts;
    std::string_view rest(reinterpret_cast<const char*>(block.data()), block.size());
    while (texts.size() < count && !rest.empty()) {
        // Without a terminator find gives npos, which min turns into the length of the rest.
        const size_t end = std::min(rest.find('\0'), rest.size());
        texts.push_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return texts;
}

void AddTexts(cStringList& list, std::span<const uint8_t> block, size_t count)
{
    for (std::string_view text : TextsOf(block, count))
        list.AddText(text);
}

std::string_view FieldText(const char* field, size_t size)
{
    const void* end = std::memchr(field, 0, size);
    return {field, end ? size_t(static_cast<const char*>(end) - field) : size};
}

namespace {

char FoldAZ(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes must be compared first, because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAZ(x) == FoldAZ(y); });
}
