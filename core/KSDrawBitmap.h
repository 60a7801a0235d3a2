// cKSDrawBitmap: the bitmap item that dialog templates name. It shows its
// picture so that the dialog's face grey stays visible through it: on a
// background of that grey (palette colour 12) the picture is merged in
// (MERGEPAINT), on any other laid over it (SRCAND).
#pragma once

#include "platform/ksscl/DrawBitmap.h"

#include <cstdint>

class cDirector;

class cKSDrawBitmap : public cDrawBitmap {
public:
    using cDrawBitmap::cDrawBitmap;

    KS_CLASS_IDENTITY(cKSDrawBitmap, cDrawBitmap)

    // The background's colour is read just inside the item's corner.
    void DrawBitmap(cPort& port) override;

    // The factory entered in the class registry under the class's name.
    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDirector& director);
};
