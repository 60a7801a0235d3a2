// Feeds arbitrary bytes to the layout clipboard reader, as another program
// could put them on the clipboard. Refusing them is the reader's right; a
// crash, a read past the bytes, a leak or an exception is a fault. A layout
// that reads is written again and must read back to the same bytes.
#include "layout/GraphicList.h"
#include "layout/LayoutClipboard.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::unique_ptr<cGraphicList> layout = ReadLayoutClip(data, size);
    if (!layout)
        return 0;
    const std::vector<uint8_t> once = WriteLayoutClip(*layout);
    const std::unique_ptr<cGraphicList> again = ReadLayoutClip(once.data(), once.size());
    if (!again || WriteLayoutClip(*again) != once)
        std::abort();
    layout->SelectAll();
    layout->GroupSelection();
    layout->DissolveDegenerateGroups();
    layout->DescribeObjects();
    return 0;
}
