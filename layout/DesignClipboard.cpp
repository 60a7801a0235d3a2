// The designers' copy and paste.
#include "layout/DesignClipboard.h"

#include "layout/GraphicList.h"
#include "layout/LayoutClipboard.h"
#include "platform/ksscl/Clipboard.h"

#include <algorithm>

namespace {

constexpr const char* kLayoutFormatName = "&Kestrel Layout";
constexpr const char* kSourceFormatName = "&Kestrel Layout Source";

}  // namespace

uint16_t LayoutClipFormat(cClipboard& clipboard)
{
    return clipboard.RegisterFormatName(kLayoutFormatName);
}

void CopyLayoutToClipboard(cClipboard& clipboard, const cGraphicList& list,
                           const std::optional<eng::DatabaseIdentity>& source,
                           std::map<uint16_t, std::vector<uint8_t>> more)
{
    std::map<uint16_t, cClipBytes> formats = std::move(more);
    formats[LayoutClipFormat(clipboard)] = WriteLayoutClip(list);
    if (source)
        formats[clipboard.RegisterFormatName(kSourceFormatName)] = cClipBytes(source->begin(), source->end());
    clipboard.PutData(formats);
}

cPastedLayout PasteLayoutFromClipboard(cClipboard& clipboard, const std::optional<eng::DatabaseIdentity>& here)
{
    cPastedLayout pasted;
    cClipBytes bytes;
    if (!clipboard.GetData(LayoutClipFormat(clipboard), bytes))
        return pasted;
    pasted.list = ReadLayoutClip(bytes.data(), bytes.size());
    pasted.refused = pasted.list == nullptr;
    cClipBytes source;
    pasted.sameDatabase = here && clipboard.GetData(clipboard.RegisterFormatName(kSourceFormatName), source) &&
                          std::equal(source.begin(), source.end(), here->begin(), here->end());
    return pasted;
}
