// Panes that show a picture: a framework picture object (cPicturePane,
// which does not own it), a bitmap in the top-left corner of the extent
// (cBitmapPane, which owns it and takes its size as the extent), or an icon
// at the pane's origin (cIconPane, which owns it and takes no clicks).
// Built from a dialog item, the bitmap and icon panes load the resource
// the item's text names ("#n" or "n" for number n, else a name).
#pragma once

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Icon.h"
#include "platform/ksscl/Panorama.h"
#include "platform/ksscl/Picture.h"

#include <memory>

class cPicturePane : public cPanorama {
public:
    cPicturePane(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr, cPicture* picture = nullptr);
    cPicturePane(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cPicturePane, cPanorama)

    // The picture shown (not owned); it is told that this pane shows it.
    virtual void SetPicture(cPicture* picture);
    cPicture* GetPicture() const { return picture_; }
    void Draw(cPort& port, const cRect& area) override;

private:
    cPicture* picture_ = nullptr;
};

class cBitmapPane : public cPanorama {
public:
    cBitmapPane(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr,
                std::unique_ptr<cBitmap> bitmap = nullptr);
    cBitmapPane(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cBitmapPane, cPanorama)

    // The extent becomes the bitmap's size.
    void SetBitmap(std::unique_ptr<cBitmap> bitmap);
    const cBitmap* GetBitmap() const { return bitmap_.get(); }
    void Draw(cPort& port, const cRect& area) override;

private:
    std::unique_ptr<cBitmap> bitmap_;
};

class cIconPane : public cPane {
public:
    // Icon `name` of the application's resource library.
    cIconPane(cView* enclosure, const cRect& frame, const char* name);
    cIconPane(cView* enclosure, const cRect& frame, std::unique_ptr<cIcon> icon);
    cIconPane(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cIconPane, cPane)

    void SetIcon(std::unique_ptr<cIcon> icon);
    const cIcon* GetIcon() const { return icon_.get(); }
    uint16_t AcceptsClicks() const override { return 0; }
    void Draw(cPort& port, const cRect& area) override;

private:
    std::unique_ptr<cIcon> icon_;
};
