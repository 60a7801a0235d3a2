// Writing layouts to the clipboard format and reading them back through a
// reader bounded against bytes from other programs.
#include "layout/LayoutClipboard.h"

#include "core/Constants.h"
#include "core/StreamContext.h"
#include "layout/Constants.h"
#include "layout/GraphicList.h"
#include "layout/GroupObject.h"
#include "layout/LayoutClasses.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Stream.h"

#include <algorithm>
#include <array>

namespace {

// The classes a layout is made of, and nothing else.
constexpr std::array kLayoutClasses{
    uint16_t(kStreamIdGraphicList),     uint16_t(kStreamIdGraphicObject),  uint16_t(kStreamIdGroup),
    uint16_t(kStreamIdBox),             uint16_t(kStreamIdRoundBox),       uint16_t(kStreamIdOval),
    uint16_t(kStreamIdLine),            uint16_t(kStreamIdTextObject),     uint16_t(kStreamIdDisplayField),
    uint16_t(kStreamIdBitmapPicture),   uint16_t(kStreamIdButton),         uint16_t(kStreamIdMetafilePicture),
    uint16_t(kStreamIdFieldLabel),      uint16_t(kStreamIdPictureFormat),  uint16_t(kStreamIdString),
    uint16_t(kStreamIdMetafile),        uint16_t(kStreamIdBitmap),         uint16_t(kStreamIdRegisteredFont),
    uint16_t(kStreamIdFontDescriptor),  uint16_t(kStreamIdFontRegistry),
};

// Reads like the ordinary context but narrows which classes the bytes can name.
class cLayoutClipContext : public cStreamContext {
public:
    using cStreamContext::cStreamContext;

protected:
    cStreamFactory FindClass(uint16_t identifier) const override
    {
        // Being registered is not enough: a class outside the list gets no factory, even if the
        // registry has one.
        const bool known = std::find(kLayoutClasses.begin(), kLayoutClasses.end(), identifier) != kLayoutClasses.end();
        return known ? cStreamContext::FindClass(identifier) : nullptr;
    }
};

// How deep the groups of the list nest (0: no group).
uint16_t GroupNesting(const cGraphicList& list)
{
    // Takes the deepest branch, not a sum: two groups side by side count 1, a group within a group
    // counts 2. The recursion is bounded for a list that was read, as reading refuses nesting
    // beyond kMaxGroupNesting.
    uint16_t deepest = 0;
    for (const cListNode* node : list.Elements())
        if (const auto* group = dynamic_cast<const cGroupObject*>(node); group && group->GetMembers())
            deepest = std::max(deepest, uint16_t(1 + GroupNesting(*group->GetMembers())));
    return deepest;
}

bool EndsWithEndWord(const uint8_t* data, size_t size)
{
    // The end word is stored low byte first. The size check keeps the index from going below zero.
    return size >= 2 && uint16_t(data[size - 2] | data[size - 1] << 8) == kGraphicListEndWord;
}

}  // namespace

std::vector<uint8_t> WriteLayoutClip(const cGraphicList& layout)
{
    cMemoryStream stream;
    cStreamContext context(stream);
    context.WriteObject(&layout, cObjectBody::Written, cObjectNumbering::Registered);
    // Copies the bytes out, as the stream and its buffer end with this function.
    return {stream.GetData(), stream.GetData() + stream.GetLength()};
}

std::unique_ptr<cGraphicList> ReadLayoutClip(const uint8_t* data, size_t size)
{
    // The size limit is checked before the size is narrowed to 32 bits below, and the null check
    // before the last two bytes are read.
    if (!data || size > kMostLayoutClipBytes || !EndsWithEndWord(data, size))
        return nullptr;
    RegisterLayoutStreamClasses();
    cMemoryStream stream{uint32_t(size)};
    stream.Write(data, uint32_t(size));
    // Writing leaves the position at the end, so without this the read would find no bytes.
    stream.Rewind();
    std::unique_ptr<cGraphicList> layout;
    try {
        cLayoutClipContext context(stream);
        context.ReadObject(layout);
    } catch (const cException&) {
        return nullptr;
    }
    // Bytes left over after the list refuse the whole clip. The null check comes first because the
    // nesting check dereferences the layout.
    if (!layout || stream.GetPosition() != stream.GetLength() || GroupNesting(*layout) > kMostPastedGroupNesting)
        return nullptr;
    return layout;
}
