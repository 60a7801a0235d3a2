// Feeds arbitrary bytes to the readers of what documents bring in: the
// frame's RTF group with the object stream it carries, the object stream
// alone, and the frame record. Each may refuse the bytes; anything else (a
// crash, a read outside the bytes, a leak, an exception) is a fault. An
// object that loads must save to bytes that load to the same object.
#include "ole/DocStream.h"
#include "ole/FrameRecord.h"
#include "ole/ObjectRtf.h"
#include "platform/ole1/OleObject.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// The bytes an object saves to; empty when the bytes do not load.
std::vector<uint8_t> Resaved(std::vector<uint8_t> bytes)
{
    cOleDocStream stream(bytes);
    cOleObjectPtr object;
    std::vector<uint8_t> saved;
    if (OleLoadFromStream(stream, "1", object) != OLE_OK)
        return saved;
    cOleDocStream target(saved);
    if (OleSaveToStream(*object, target) != OLE_OK || saved.empty())
        std::abort();
    return saved;
}

// A loaded object saves to what it was loaded from, but for the class
// name, which is taken in the class table's spelling; what it saved loads
// and saves again to the same bytes.
void LoadStream(std::vector<uint8_t> bytes)
{
    const std::vector<uint8_t> saved = Resaved(bytes);
    if (saved.empty())
        return;
    if (saved.size() > bytes.size() || Resaved(saved) != saved)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t position = 0; position < text.size();) {
        const size_t start = position;
        cOleFrameRecord record;
        std::vector<uint8_t> stream;
        if (ReadObjectRtf(text, position, record, stream))
            LoadStream(stream);
        if (position <= start)
            ++position;
    }
    LoadStream(std::vector<uint8_t>(data, data + size));
    if (size >= cOleFrameRecord::kSize)
        cOleFrameRecord::Decode(data).Encode();
    return 0;
}
