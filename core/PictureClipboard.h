// Stored pictures on the clipboard. A picture goes there in its own
// format: a metafile picture as format 3 (with the extent it carries), a
// bitmap picture as format 2. The clipboard's picture comes back as a
// stored one, a metafile picture first, else a bitmap, at its own size in
// screen pixels.
#pragma once

#include "core/PictureValue.h"

class cClipboard;

// True when the clipboard offers a metafile picture or a bitmap.
bool HasClipboardPicture(const cClipboard& clipboard);
// Empties the clipboard and puts the picture there; nothing happens for an
// empty value. Throws cGraphicsException for a picture that cannot be
// rendered.
void PutClipboardPicture(cClipboard& clipboard, const cPictureValue& picture);
// The clipboard's picture; an empty value when it offers none. Throws
// cGraphicsException when the bitmap offered is no picture.
cPictureValue GetClipboardPicture(const cClipboard& clipboard);
