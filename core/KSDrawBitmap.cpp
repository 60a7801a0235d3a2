/*
 * Paints a bitmap item with a raster operation picked from one background pixel, and creates such
 * items for a parent window.
 */
#include "core/KSDrawBitmap.h"

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

void cKSDrawBitmap::DrawBitmap(cPort& port)
{
    const cBitmap* bitmap = GetBitmap();
    if (!bitmap)
        return;
    const cRect bounds = GetBounds();
    // Sampled before DrawImage paints over it; this one pixel decides for the whole picture.
    const cColor under(port.GetPixel(bounds.left + 1, bounds.top + 1));
    const bool onFaceGrey = under.SameAs(cColor::Palette(kPaletteFaceGrey));
    bitmap->DrawImage(port, 0, bounds.TopLeft(), onFaceGrey ? MERGEPAINT : SRCAND);
}

cView* cKSDrawBitmap::Create(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    // Without a parent object the result is null.
    cView* owner = ResolveParentObject(LookupWindowObject(windowId));
    return owner ? new cKSDrawBitmap(owner, item) : nullptr;
}
