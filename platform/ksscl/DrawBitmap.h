// Bitmap items: a pane that shows one picture of the resource library at
// its top-left corner. Built from a template item, it takes the picture's
// number from the item's picture= word. DrawBitmap, which draws the picture
// into the port, is the operation derived items replace (to combine the
// picture with what is under it, say). Around the picture the item shows
// the face grey of dialogs.
#pragma once

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <memory>

class cDrawBitmap : public cPane {
public:
    // Throws as cBitmap does when the resource library has no such picture.
    cDrawBitmap(cView* enclosure, const cTemplateItem& item);
    // The picture is owned; none shows nothing.
    cDrawBitmap(cView* enclosure, const cRect& frame, std::unique_ptr<cBitmap> bitmap);
    ~cDrawBitmap() override;

    KS_CLASS_IDENTITY(cDrawBitmap, cPane)

    const cBitmap* GetBitmap() const { return bitmap_.get(); }
    uint16_t TakeFocus() override { return 0; }

    void Draw(cPort& port, const cRect& area) override;
    // The picture at the top-left corner, copied.
    virtual void DrawBitmap(cPort& port);

private:
    std::unique_ptr<cBitmap> bitmap_;
};
