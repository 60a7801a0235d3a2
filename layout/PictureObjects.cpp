// The metafile and bitmap picture objects.
#include "layout/PictureObjects.h"

#include "layout/DrawingResources.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"

namespace {

// A picture value that paints a picture it only borrows.
template <class Picture>
class cLentPicture {
public:
    // The value takes a unique_ptr, so the borrowed address is wrapped in one although the caller
    // stays the owner. The picture has to outlive this object.
    explicit cLentPicture(Picture& picture) : value_(std::unique_ptr<Picture>(&picture)) {}
    // Must run before value_ is destroyed, or the value would delete a picture that its real owner
    // deletes again. It also runs when painting throws.
    ~cLentPicture() { value_.Release(); }
    // A copy would hold the same borrowed picture and end its loan a second time.
    cLentPicture(const cLentPicture&) = delete;
    cLentPicture& operator=(const cLentPicture&) = delete;

    const cPictureValue& Value() const { return value_; }

private:
    cPictureValue value_;
};

}  // namespace

template <class Self, class Picture, cObjectKind Kind, uint16_t StreamId>
cPictureObject<Self, Picture, Kind, StreamId>::cPictureObject(cGraphicList* owner, const cDrawAttributes& attributes,
                                                              const cRect& rect)
    : cBoxObject(owner, attributes, rect)
{
    // Replaces the box kind that the base constructor has just set.
    SetKind(Kind);
    // Overrides the pen style passed in the attributes, so a caller who wants a frame line must
    // call SetPenStyle after construction. The fill is cleared for the metafile kind only; a
    // bitmap object keeps the one it was given.
    SetPenStyle(kPatternNone);
    if constexpr (Kind == cObjectKind::MetafilePicture)
        SetFillPattern(kPatternNone);
}

template <class Self, class Picture, cObjectKind Kind, uint16_t StreamId>
void cPictureObject<Self, Picture, Kind, StreamId>::Read(cStreamContext& context)
{
    // The version byte is consumed but not examined; the record is read the same way whatever it
    // holds.
    context.ReadByte();
    ReadBase(context);
    // Drops the old picture first, so a read that fails afterwards can't leave the object holding
    // it.
    picture_.reset();
    context.ReadObject(picture_);
}

template <class Self, class Picture, cObjectKind Kind, uint16_t StreamId>
void cPictureObject<Self, Picture, Kind, StreamId>::Write(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    WriteBase(context);
    context.WriteObject(picture_.get(), cObjectBody::Written, cObjectNumbering::Anonymous);
}

template <class Self, class Picture, cObjectKind Kind, uint16_t StreamId>
std::unique_ptr<cGraphicObject> cPictureObject<Self, Picture, Kind, StreamId>::Duplicate() const
{
    // Self makes the copy the concrete picture class. CopyFrom carries over the common state, and
    // the picture is then copied by value, because each object is the sole owner of its own.
    auto copy = std::make_unique<Self>(GetOwner(), cDrawAttributes(), rect_);
    copy->CopyFrom(*this);
    copy->SetPicture(picture_ ? std::make_unique<Picture>(*picture_) : nullptr);
    return copy;
}

template <class Self, class Picture, cObjectKind Kind, uint16_t StreamId>
std::unique_ptr<Picture> cPictureObject<Self, Picture, Kind, StreamId>::SetPicture(std::unique_ptr<Picture> picture)
{
    // After the swap the parameter holds the previous picture. A caller that ignores the result
    // thereby destroys it; passing null takes the picture out.
    std::swap(picture, picture_);
    return picture;
}

template <class Self, class Picture, cObjectKind Kind, uint16_t StreamId>
void cPictureObject<Self, Picture, Kind, StreamId>::PaintPicture(cPort& port)
{
    if (!picture_)
        return;
    try {
        // The loan lives inside the try block, so it has ended before the handler runs and
        // picture_ is still owned here after a failure. Exceptions of other types pass through to
        // the caller.
        const cLentPicture<Picture> lent(*picture_);
        lent.Value().Paint(port, {rect_}, cPictureFit{kPictureStretched, kPlacementCentre, kPlacementCentre});
    } catch (const cException&) {
        // The frame stays, the picture area empty.
    }
}

template <class Self, class Picture, cObjectKind Kind, uint16_t StreamId>
void cPictureObject<Self, Picture, Kind, StreamId>::DrawShape(cPort& port)
{
    // Outline mode shows just the frame as feedback and never paints the picture.
    if (IsOutlineMode()) {
        port.Rectangle(rect_);
        return;
    }
    if constexpr (Kind == cObjectKind::MetafilePicture) {
        // The brush Draw chose fills the frame's background.
        const cPortSelection pen(port, layoutdraw::PlainPen());
        // The plain pen is selected for this block only, so the pen Draw chose is back in the port
        // for the final outline.
        port.Rectangle(rect_);
    }
    PaintPicture(port);
    // The pen Draw chose outlines the picture.
    const cPortSelection brush(port, layoutdraw::PlainBrush());
    // Drawn last so that the picture can't cover the outline, and with the plain brush so that the
    // rectangle doesn't fill over the picture.
    port.Rectangle(rect_);
}

// The member bodies are in this source file, so other files can link only against the
// instantiations named here. A further picture kind needs its own line.
template class cPictureObject<cMetafilePictureObject, cPersistentMetafile, cObjectKind::MetafilePicture,
                              kStreamIdMetafilePicture>;
template class cPictureObject<cBitmapPictureObject, cPersistentBitmap, cObjectKind::BitmapPicture,
                              kStreamIdBitmapPicture>;
