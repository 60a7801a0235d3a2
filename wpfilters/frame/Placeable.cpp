// Placeable metafiles from the recording canvas.
#include "wpfilters/frame/Placeable.h"

#include "platform/wordproc/Bman.h"
#include "platform/wordproc/GraphicsFilter.h"
#include "wpfilters/frame/Conversion.h"

#include <string>

// Closes the recording first, so the canvas is finished even when the size limit then refuses the
// picture, and sends header and bits to the conversion's output in a single write.
int16_t WritePlaceable(cConversion& conversion, cMetaCanvas& canvas, const cCanvasRect& frame,
                       uint16_t unitsPerInch, uint32_t sizeLimit)
{
    const cMetafile metafile = canvas.Close();
    // The limit counts the metafile's bits without the placeable header: with a limit of 1000,
    // 1000 bytes pass and 1001 are refused before anything is written.
    if (sizeLimit != kNoSizeLimit && metafile.GetBits().size() > sizeLimit) {
        conversion.Log("the metafile of " + std::to_string(metafile.GetBits().size()) + " bytes is too large");
        return FilterResult::kCannotWrite;
    }
    const std::vector<uint8_t> file = metafile.ToPlaceable({frame.left, frame.top, frame.right, frame.bottom}, unitsPerInch);
    return BmanHugeWrite(conversion.Output(), file.data(), uint32_t(file.size())) == file.size()
               ? FilterResult::kDone
               : FilterResult::kCannotWrite;
}
