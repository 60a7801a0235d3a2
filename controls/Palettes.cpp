// The colour and pattern lists, the palettes and the focus pane.
#include "controls/Palettes.h"

#include "controls/Constants.h"
#include "platform/kssclutl/ResourceBlock.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"

namespace {

// Reads the colour and pattern list resources into vectors once, at construction, so that later
// lookups only index memory. Both readers go through ReadCountedList, which checks the count
// against the size of the block before it reads an entry. The list and palette classes answer an
// index outside their vector with 0, nothing or a null pointer. Pattern entries are only bitmap
// numbers; the bitmap itself is loaded anew for each brush. The focus pane at the end shares none
// of this and lets a flag decide whether the base class is asked for the focus.
constexpr size_t kCountBytes = 2;
constexpr size_t kColourBytes = 6;
constexpr size_t kPatternBytes = 2;

// The entries of a counted list, each read from its offset.
template <class Entry, class Read>
std::vector<Entry> ReadCountedList(const cResourceBlock& block, size_t entryBytes, Read read)
{
    const uint16_t count = block.Word(0, "its count");
    // A count of 200 six-byte colours needs 2 + 1200 bytes, so a block of 8 bytes is refused as
    // holding (8 - 2) / 6 = 1. Bytes after the last counted entry are tolerated.
    if (kCountBytes + size_t(count) * entryBytes > block.Size())
        block.Refuse("its count says " + std::to_string(count) + " entries, but it holds " +
                     std::to_string((block.Size() - kCountBytes) / entryBytes));
    std::vector<Entry> entries;
    for (uint16_t i = 0; i < count; ++i)
        entries.push_back(read(kCountBytes + size_t(i) * entryBytes));
    return entries;
}

std::vector<uint32_t> ReadColours(const cModule& module, uint16_t number)
{
    const cResourceBlock block(module, ResourceType::kColourList, number);
    return ReadCountedList<uint32_t>(block, kColourBytes, [&](size_t at) {
        // The words 0xFF00, 0x1234, 0x00FF become 0xFF, 0x12 and 0, which pack to 0x0012FF, the
        // layout that RGB() gives.
        const uint32_t red = block.Word(at, "a colour") >> 8;
        const uint32_t green = block.Word(at + 2, "a colour") >> 8;
        const uint32_t blue = block.Word(at + 4, "a colour") >> 8;
        return red | green << 8 | blue << 16;
    });
}

std::vector<uint16_t> ReadPatterns(const cModule& module, uint16_t number)
{
    const cResourceBlock block(module, ResourceType::kPatternList, number);
    return ReadCountedList<uint16_t>(block, kPatternBytes, [&](size_t at) { return block.Word(at, "a pattern"); });
}

}  // namespace

cColorChoiceList::cColorChoiceList(const cModule& module, uint16_t number) : colours_(ReadColours(module, number)) {}

uint32_t cColorChoiceList::ColorValueAt(uint16_t index) const
{
    // 0 is also the value of black, so a caller has to compare with Count() to tell a black entry
    // from none.
    return index < colours_.size() ? colours_[index] : 0;
}

cPatternChoiceList::cPatternChoiceList(const cModule& module, uint16_t number)
    : module_(module), patterns_(ReadPatterns(module, number))
{
}

std::optional<uint16_t> cPatternChoiceList::PatternIdAt(uint16_t index) const
{
    if (index >= patterns_.size())
        return std::nullopt;
    return patterns_[index];
}

std::optional<cBrush> cPatternChoiceList::MakePatternBrush(uint16_t index) const
{
    const std::optional<uint16_t> id = PatternIdAt(index);
    if (!id)
        return std::nullopt;
    return PatternBrush(module_, *id, kColourInk, kColourFill);
}

cBrush PatternBrush(const cModule& module, uint16_t patternId, uint32_t foreground, uint32_t background)
{
    return cBitmap(module, patternId).ToPatternBrush(cColor(foreground), cColor(background));
}

cColorPalette::cColorPalette(const cModule& module) : colours_(ReadColours(module, kColorListNumber))
{
    // The block is opened a second time only so that the refusal names the resource. Once
    // constructed, the palette has exactly the indexes 0 to 87.
    if (colours_.size() != kColours)
        cResourceBlock(module, ResourceType::kColourList, kColorListNumber)
            .Refuse("the palette needs " + std::to_string(kColours) + " colours, it holds " +
                    std::to_string(colours_.size()));
}

const uint32_t* cColorPalette::ColorAt(int32_t index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index. The pointer leads
    // into the palette's own vector and must not outlive the palette.
    return index >= 0 && index < Count() ? &colours_[size_t(index)] : nullptr;
}

cPatternPalette::cPatternPalette(const cModule& module, uint16_t number) : patterns_(ReadPatterns(module, number)) {}

std::optional<uint16_t> cPatternPalette::PatternAt(int32_t index) const
{
    if (index < 0 || index >= Count())
        return std::nullopt;
    return patterns_[size_t(index)];
}

// ---- The focus pane ---------------------------------------------------------------

cFocusPane::cFocusPane(cView* enclosure, const cTemplateItem& item) : cPane(enclosure, item)
{
    // While the cPane part was being built, TakeFocus still meant the version of cPane; from here
    // it is the override, whose first answer is 0.
    FocusAnswerChanged();
}

cFocusPane::cFocusPane(cView* enclosure, const cRect& frame) : cPane(enclosure, frame)
{
    FocusAnswerChanged();
}

void cFocusPane::SetAcceptFocus(bool accept)
{
    acceptFocus_ = accept;
    FocusAnswerChanged();
}

uint16_t cFocusPane::TakeFocus()
{
    return acceptFocus_ ? cPane::TakeFocus() : 0;
}
