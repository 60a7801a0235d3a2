// The parsed request: finding its sections and reading them, every read
// bounded by the block.
#include "records/ParsedRequest.h"

#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "platform/ksutil/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Reads one packed request block and turns its sections into engine specs, field specs, names and
// numbers. The constructor takes the copy that every read goes to, and no accessor changes it.
// Section reads start at FindSection, which checks the table entry and the tag and returns a view
// into that copy. A view runs to the end of the block, so StringListSize, EntryListSize and
// StringAt find where a text or list stops before it is used. The accessors share no other state
// and can be called in any order.
constexpr size_t kTableWords = 11;
constexpr size_t kKindOffset = 22;
// The kind word follows the 22 bytes of the table, so no section starts before byte 24.
constexpr size_t kHeaderSize = 24;

// The span must hold its closing NUL, because its length is dropped here. Spans from StringAt do.
const char* TextOf(std::span<const uint8_t> text)
{
    return reinterpret_cast<const char*>(text.data());
}

// The calculation a code letter names.
std::optional<cFieldSpec::cCalculation> CalculationOf(uint8_t letter)
{
    // The position of a letter becomes the enumerator, so this order must follow cCalculation: T
    // at 5 gives kTotal.
    static constexpr char kLetters[] = "ACDGLTV";
    const char* at = std::strchr(kLetters, letter);
    // strchr also finds the terminator of kLetters, so a 0 byte would come out as position 7, one
    // past the calculation arrays.
    if (!letter || !at)
        return std::nullopt;
    return cFieldSpec::cCalculation(at - kLetters);
}

}  // namespace

// The two sets are independent, so a field can have one calculation in both. Calls only add;
// nothing is cleared.
void cFieldSpec::SetCalculation(cCalculation calculation, bool perGroup)
{
    (perGroup ? groupCalculations_ : calculations_)[calculation] = true;
}

// A null block counts as empty whatever the length says. The session is not owned and may be null.
cParsedRequest::cParsedRequest(cEngineSession* session, const uint8_t* block, uint32_t length)
    : block_(block, block + (block ? length : 0)), session_(session)
{
}

// The span points into block_, so it must not outlive the request.
std::optional<std::span<const uint8_t>> cParsedRequest::FindSection(uint8_t tag) const
{
    // Tag 0 would make tag - 1 wrap, and a tag above 11 would read beyond the table.
    if (tag == 0 || tag > kTableWords || block_.size() < kHeaderSize)
        return std::nullopt;
    const uint16_t entry = WordAt(block_.data(), size_t(tag - 1) * 2);
    if (entry == 0)
        return std::nullopt;
    // Entries are stored one too high so that 0 can mean none: a section at byte 24 has entry 25.
    const size_t offset = size_t(entry) - 1;
    // A section lies after the header, inside the block, and starts with
    // its own tag.
    if (offset < kHeaderSize || offset >= block_.size() || block_[offset] != tag)
        return std::nullopt;
    // Never empty: it holds at least the tag byte, which lets callers take subspan(1) unchecked.
    return std::span<const uint8_t>(block_).subspan(offset);
}

// The result also counts the byte before the text: for "ab", 0, 0 the scan stops at q = 2 and
// gives 5, one options byte and four bytes of text.
std::optional<uint32_t> cParsedRequest::StringListSize(std::span<const uint8_t> text)
{
    for (size_t q = 0; q < text.size(); ++q) {
        if (text[q] != 0)
            continue;
        // The byte past the end of the text is not there: a 0 at the last
        // place ends the list only when the engine put its pad there.
        const bool next = q + 1 < text.size() && text[q + 1] == 0;
        const bool afterNext = q + 2 < text.size() && text[q + 2] == 0;
        if (next || afterNext)
            return uint32_t(q + 3);
    }
    return std::nullopt;
}

// The two id bytes are stepped over before the search for the NUL, so a zero byte inside an id
// cannot end a string.
std::optional<uint32_t> cParsedRequest::EntryListSize(std::span<const uint8_t> entries)
{
    size_t at = 0;
    // A single byte left at the end is no id word, so such a list has no end.
    while (at + 2 <= entries.size()) {
        if (WordAt(entries.data(), at) == 0)
            return uint32_t(at + 2);
        const auto end = std::find(entries.begin() + std::ptrdiff_t(at + 2), entries.end(), uint8_t(0));
        if (end == entries.end())
            return std::nullopt;
        at = size_t(end - entries.begin()) + 1;
    }
    return std::nullopt;
}

// The NUL is part of the span. Its size is therefore at least 1, and adding it to a position steps
// past the string.
std::optional<std::span<const uint8_t>> cParsedRequest::StringAt(std::span<const uint8_t> section, size_t at)
{
    if (at >= section.size())
        return std::nullopt;
    const auto end = std::find(section.begin() + std::ptrdiff_t(at), section.end(), uint8_t(0));
    if (end == section.end())
        return std::nullopt;
    return section.subspan(at, size_t(end - section.begin()) - at + 1);
}

template <class Entry>
bool cParsedRequest::ForEachEntry(std::span<const uint8_t> section, Entry&& entry)
{
    const std::span<const uint8_t> entries = section.subspan(1);
    // The list is measured before the first call, so `entry` sees the whole list or nothing, and
    // the loop below needs no bounds checks.
    if (!EntryListSize(entries))
        return false;
    for (size_t at = 0; WordAt(entries.data(), at) != 0;) {
        const std::span<const uint8_t> text = *StringAt(entries, at + 2);
        entry(int16_t(WordAt(entries.data(), at)), text);
        at += 2 + text.size();
    }
    return true;
}

uint16_t cParsedRequest::GetRequestKind() const
{
    return block_.size() >= kHeaderSize ? WordAt(block_.data(), kKindOffset) : 0;
}

namespace {

// The spec takes the text from the option bytes on (the engine reads them
// as its own), then its options.
template <class Spec>
std::unique_ptr<Spec> SpecFrom(cEngineSession* session, std::optional<std::span<const uint8_t>> section)
{
    auto spec = std::make_unique<Spec>(session);
    if (!section || section->size() < 2)
        return spec;
    // The scan starts behind the options byte but its count includes it, which matches the text
    // taken from byte 1 below.
    const std::optional<uint32_t> length = cParsedRequest::StringListSize(section->subspan(2));
    if (!length)
        return spec;
    const std::span<const uint8_t> text = section->subspan(1, std::min<size_t>(*length, section->size() - 1));
    CheckEngineStatus(session ? session->GetSessionNumber() : 0, spec->SetText(text));
    spec->ReadOptions(&(*section)[1]);
    return spec;
}

}  // namespace

std::unique_ptr<cRetrieveSpec> cParsedRequest::GetRetrieveSpec() const
{
    return SpecFrom<cRetrieveSpec>(session_, FindSection(kRetrieveSection));
}

std::unique_ptr<cUpdateSpec> cParsedRequest::GetUpdateSpec() const
{
    return SpecFrom<cUpdateSpec>(session_, FindSection(kUpdateSection));
}

std::unique_ptr<cSortSpec> cParsedRequest::GetSortSpec() const
{
    auto spec = std::make_unique<cSortSpec>(session_);
    const std::optional<std::span<const uint8_t>> section = FindSection(kSortSection);
    if (!section)
        return spec;
    // The whole list of entries: their ids are binary and may hold zero
    // bytes, so no string scan can find the end.
    const std::optional<uint32_t> length = EntryListSize(section->subspan(1));
    if (!length)
        return spec;
    // A sort section has no options byte; its entries start right behind the tag.
    CheckEngineStatus(session_ ? session_->GetSessionNumber() : 0, spec->SetText(section->subspan(1, *length)));
    return spec;
}

std::unique_ptr<cString> cParsedRequest::GetFormName() const
{
    const std::optional<std::span<const uint8_t>> section = FindSection(kFormSection);
    // The name starts at byte 3, behind the tag and two bytes that are skipped by position, even
    // when one of them is 0.
    const std::optional<std::span<const uint8_t>> name = section ? StringAt(*section, 3) : std::nullopt;
    return name ? std::make_unique<cString>(TextOf(*name)) : nullptr;
}

std::unique_ptr<std::vector<std::unique_ptr<cFieldSpec>>> cParsedRequest::GetFieldSpecs() const
{
    const std::optional<std::span<const uint8_t>> section = FindSection(kFieldSection);
    if (!section)
        return nullptr;
    auto specs = std::make_unique<std::vector<std::unique_ptr<cFieldSpec>>>();
    for (size_t at = 1;;) {
        if (at + 2 > section->size())
            return nullptr;
        const int16_t id = int16_t(WordAt(section->data(), at));
        if (id == 0)
            break;
        const std::optional<std::span<const uint8_t>> display = StringAt(*section, at + 2);
        const std::optional<std::span<const uint8_t>> codes =
            display ? StringAt(*section, at + 2 + display->size()) : std::nullopt;
        // One broken entry gives up the whole list, including the specs already built.
        if (!codes)
            return nullptr;
        auto spec = std::make_unique<cFieldSpec>(id);
        spec->SetDisplay(TextOf(*display));
        bool perGroup = false;
        // The closing NUL is left out. "CSCLV" sets C, then C per group, then L and V in the plain
        // set.
        for (uint8_t letter : codes->first(codes->size() - 1)) {
            if (letter == 'S') {
                // S waits for the next letter that names a calculation. An unknown letter does not
                // use it up, so "SXA" still sets A per group.
                perGroup = true;
            } else if (const std::optional<cFieldSpec::cCalculation> calculation = CalculationOf(letter)) {
                spec->SetCalculation(*calculation, perGroup);
                perGroup = false;
            }
        }
        specs->push_back(std::move(spec));
        at += 2 + display->size() + codes->size();
    }
    // When an id occurs twice in the field section, sort letters and headings go to its first
    // spec.
    const auto specOf = [&](int16_t id) -> cFieldSpec* {
        for (const std::unique_ptr<cFieldSpec>& spec : *specs)
            if (spec->GetFieldId() == id)
                return spec.get();
        return nullptr;
    };
    // Needs the finished specs. Entries for fields without a spec are skipped, and a list without
    // its end changes nothing.
    if (const std::optional<std::span<const uint8_t>> sort = FindSection(kSortSection))
        ForEachEntry(*sort, [&](int16_t id, std::span<const uint8_t> letters) {
            cFieldSpec* spec = specOf(id);
            // The size includes the NUL, so it is at least 1 and this cannot wrap.
            const size_t count = letters.size() - 1;
            if (!spec || count == 0)
                return;
            spec->SetDirection(letters[0] == 'A' ? 1 : letters[0] == 'D' ? -1 : 0);
            if (count > 1) {
                if (letters[1] == 'R')
                    spec->SetGrouping(cFieldSpec::kGroupR);
                else if (letters[1] == 'M')
                    spec->SetGrouping(cFieldSpec::kGroupM);
                else if (letters[1] == 'Y')
                    spec->SetGrouping(cFieldSpec::kGroupY);
            }
            // K counts only as the last letter: "AYK" has count 3, so letters[2] is tested.
            spec->SetK(letters[count - 1] == 'K');
        });
    if (const std::optional<std::span<const uint8_t>> headings = FindSection(kHeadingSection))
        ForEachEntry(*headings, [&](int16_t id, std::span<const uint8_t> text) {
            if (cFieldSpec* spec = specOf(id))
                spec->SetHeading(TextOf(text));
        });
    return specs;
}

int16_t cParsedRequest::GetActionCode() const
{
    const std::optional<std::span<const uint8_t>> section = FindSection(kActionSection);
    // The cast to int8_t comes first so that the byte 0xFF gives -1 and not 255.
    return section && section->size() > 1 ? int16_t(int8_t((*section)[1])) : 0;
}

uint16_t cParsedRequest::GetActionFlag() const
{
    const std::optional<std::span<const uint8_t>> section = FindSection(kActionSection);
    return section && section->size() > 2 ? (*section)[2] : 0;
}

std::unique_ptr<cString> cParsedRequest::GetActionName() const
{
    const std::optional<std::span<const uint8_t>> section = FindSection(kActionSection);
    const std::optional<std::span<const uint8_t>> name = section ? StringAt(*section, 3) : std::nullopt;
    return name ? std::make_unique<cString>(TextOf(*name)) : nullptr;
}

int32_t cParsedRequest::GetNumber() const
{
    // The same section GetUpdateSpec reads, but here the text starts at byte 1, with no options
    // byte.
    const std::optional<std::span<const uint8_t>> section = FindSection(kUpdateSection);
    if (!section)
        return 0;
    // A decimal number as the engine writes it: spaces, a sign, digits;
    // anything else ends it, and so does the end of the block.
    size_t at = 1;
    while (at < section->size() && ((*section)[at] == ' ' || (*section)[at] == '\t'))
        ++at;
    bool negative = false;
    // One sign at most is consumed; after a second one no digit follows, and the number is 0.
    if (at < section->size() && ((*section)[at] == '-' || (*section)[at] == '+'))
        negative = (*section)[at++] == '-';
    // Capped at 2147483648, one above the int32_t maximum, at every digit. The product cannot
    // overflow 64 bits however many digits come, and -2147483648 can still be reached.
    int64_t number = 0;
    for (; at < section->size() && (*section)[at] >= '0' && (*section)[at] <= '9'; ++at)
        number = std::min<int64_t>(number * 10 + ((*section)[at] - '0'), int64_t(std::numeric_limits<int32_t>::max()) + 1);
    // "99999999999" stops at the cap and becomes 2147483647 here.
    number = negative ? -number : std::min<int64_t>(number, std::numeric_limits<int32_t>::max());
    return int32_t(std::max<int64_t>(number, std::numeric_limits<int32_t>::min()));
}

uint16_t cParsedRequest::AppliesToOpenSpec() const
{
    return FindSection(kOpenSpecMarker) ? 1 : 0;
}
