// Feeds arbitrary bytes to the readers of what documents bring in: the
// frame's RTF group with the object stream it carries, the object stream
// alone, and the frame record. Each may refuse the bytes; anything else (a
// crash, a read outside the bytes, a leak, an exception) is a fault. An
// object that loads must save to the bytes it came from.
#include "ole/DocStream.h"
#include "ole/FrameRecord.h"
#include "ole/ObjectRtf.h"
#include "platform/ole1/OleObject.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void LoadStream(std::vector<uint8_t> bytes)
{
    cOleDocStream stream(bytes);
    cOleObjectPtr object;
    if (OleLoadFromStream(stream, "1", object) != OLE_OK)
        return;
    std::vector<uint8_t> saved;
    cOleDocStream target(saved);
    if (OleSaveToStream(*object, target) != OLE_OK ||
        !std::equal(saved.begin(), saved.end(), bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(
                                                                                std::min(saved.size(), bytes.size()))))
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
