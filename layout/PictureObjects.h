// The picture kinds: a frame holding one stored metafile picture (kind 10)
// or one stored bitmap picture (kind 7), stretched over the frame. Each owns
// its picture; one without a picture draws only its frame, and a picture
// that fails to paint leaves the frame drawn and the picture area empty.
//
// Records 0xFC0C and 0xFC08: version byte (1), the base record 0xFC16, then
// the picture as an anonymous reference with its body (the stored metafile
// 0xF82C or bitmap 0xF82B), or the null reference.
#pragma once

#include "core/PictureValue.h"
#include "layout/ShapeObjects.h"

#include <memory>

// The picture kinds differ in the picture they hold and in whether the
// frame's background is drawn first (the metafile's is).
template <class Self, class Picture, cObjectKind Kind, uint16_t StreamId>
class cPictureObject : public cBoxObject {
public:
    cPictureObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect);
    explicit cPictureObject(cStreamBlank blank) : cBoxObject(blank) {}

    uint16_t GetStreamId() const override { return StreamId; }
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
    std::unique_ptr<cGraphicObject> Duplicate() const override;
    void DrawShape(cPort& port) override;

    const Picture* GetPicture() const { return picture_.get(); }
    // Takes the picture and gives back the one it held.
    std::unique_ptr<Picture> SetPicture(std::unique_ptr<Picture> picture);

private:
    // Paints the picture stretched over the frame; a failure is swallowed.
    void PaintPicture(cPort& port);

    std::unique_ptr<Picture> picture_;
};

class cMetafilePictureObject : public cPictureObject<cMetafilePictureObject, cPersistentMetafile,
                                                     cObjectKind::MetafilePicture, kStreamIdMetafilePicture> {
public:
    using cPictureObject::cPictureObject;
    KS_CLASS_IDENTITY(cMetafilePictureObject, cBoxObject)
};

class cBitmapPictureObject : public cPictureObject<cBitmapPictureObject, cPersistentBitmap,
                                                   cObjectKind::BitmapPicture, kStreamIdBitmapPicture> {
public:
    using cPictureObject::cPictureObject;
    KS_CLASS_IDENTITY(cBitmapPictureObject, cBoxObject)
};
