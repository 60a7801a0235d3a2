// Stored pictures on the clipboard: the metafile picture keeps its mapping
// mode and extent both ways; a bitmap travels as the clipboard's bitmap
// (a PNG picture) and is kept as a packed bitmap.
#include "core/PictureClipboard.h"

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Metafile.h"
#include "platform/kssclutl/Exception.h"

#include <algorithm>

bool HasClipboardPicture(const cClipboard& clipboard)
{
    return clipboard.IsAnyAvailable({kClipMetafile, kClipBitmap});
}

void PutClipboardPicture(cClipboard& clipboard, const cPictureValue& picture)
{
    if (const cPersistentMetafile* metafile = picture.GetMetafile()) {
        cMetafilePicture shown;
        shown.metafile = cMetafile(metafile->GetBits());
        cPoint extent;
        metafile->GetMetafilePict(shown.mapMode, extent);
        shown.xExt = extent.x;
        shown.yExt = extent.y;
        clipboard.PutMetafilePicture(shown);
    } else if (const cPersistentBitmap* bitmap = picture.GetBitmap(); bitmap && !bitmap->GetPackedBitmap().empty()) {
        const std::vector<uint8_t> png = bitmap->MakeDrawable().Encode(false);
        if (png.empty())
            throw cGraphicsException();
        clipboard.PutData(kClipBitmap, png);
    }
}

cPictureValue GetClipboardPicture(const cClipboard& clipboard)
{
    cMetafilePicture pasted;
    if (clipboard.GetMetafilePicture(pasted)) {
        const cPixelRect frame{cRect::FromSize(0, 0, std::max(1, HimetricToPixels(pasted.xExt)),
                                               std::max(1, HimetricToPixels(pasted.yExt)))};
        auto stored = std::make_unique<cPersistentMetafile>(frame, pasted.metafile.GetBits());
        stored->SetMetafilePict({pasted.xExt, pasted.yExt}, pasted.mapMode);
        return cPictureValue(std::move(stored));
    }
    cClipBytes png;
    if (!clipboard.GetData(kClipBitmap, png))
        return {};
    return cPictureValue(cPersistentBitmap::FromBitmap(cBitmap::FromBytes(png)));
}
