// The metafile filters' output: the recording closed and written as a
// placeable metafile (the 22-byte header with the picture's frame, its
// units per inch and the checksum, then the metafile's bits).
#pragma once

#include "platform/wordproc/MetaCanvas.h"

#include <cstdint>

class cConversion;

// No limit on the metafile's size.
inline constexpr uint32_t kNoSizeLimit = 0;

// kDone, or kCannotWrite when the bits exceed the limit or a write falls
// short.
int16_t WritePlaceable(cConversion& conversion, cMetaCanvas& canvas, const cCanvasRect& frame,
                       uint16_t unitsPerInch, uint32_t sizeLimit);
