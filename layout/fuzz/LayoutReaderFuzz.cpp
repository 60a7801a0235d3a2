// Feeds arbitrary bytes to the layout reader as a stored layout's body: a
// graphic list with its font registry, objects of every kind, groups and
// their member lists. Refusing the bytes with the stream exception (or
// another framework exception) is the reader's right; a crash, a read past
// the bytes, a leak or another exception is a fault. A layout that reads is
// written again, and what it wrote must read back and write the same bytes;
// it is hit tested and copied.
#include "core/StreamContext.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/LayoutClasses.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Stream.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

std::unique_ptr<cGraphicList> Read(const uint8_t* data, size_t size)
{
    cMemoryStream stream;
    stream.Write(data, uint32_t(size));
    stream.Rewind();
    cStreamContext context(stream);
    std::unique_ptr<cGraphicList> layout;
    context.ReadObject(layout);
    return layout;
}

Bytes Written(const cGraphicList& layout)
{
    cMemoryStream stream;
    cStreamContext context(stream);
    context.WriteObject(&layout, cObjectBody::Written, cObjectNumbering::Registered);
    return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
}

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterLayoutStreamClasses();
    std::unique_ptr<cGraphicList> layout;
    try {
        layout = Read(data, size);
    } catch (const cException&) {
        return 0;
    }
    if (!layout)
        return 0;
    const Bytes once = Written(*layout);
    const std::unique_ptr<cGraphicList> again = Read(once.data(), once.size());
    Require(again != nullptr);
    Require(Written(*again) == once);
    // One hit test asks every object's handles and region in turn.
    if (layout->GetHead() != layout->GetTailSentinel()) {
        const cRect bounds = layout->GetHead()->GetBounds();
        layout->HitTest({bounds.left, bounds.top});
    }
    layout->Clone();
    return 0;
}
