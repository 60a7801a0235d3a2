// The metafile pane. The origin a SetWindowOrg record asks for is moved by
// the destination's left and top converted to the picture's units, so that
// the picture's origin lands on the destination's corner.
#include "framework/ksscladv/MetafilePane.h"

#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Metafile.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/win/Constants.h"

namespace {

// The destination's offset in the picture's units: extent x offset / size,
// multiplied before dividing so that a destination larger than the
// picture's extent keeps it.
int32_t Scaled(int32_t extent, int32_t offset, int32_t size)
{
    // A destination of zero size gives no offset instead of a division by zero, and the 64-bit
    // product keeps large coordinates from overflowing. Extent 200, offset 100, size 400 give
    // 20000 / 400 = 50.
    return size ? int32_t(int64_t(extent) * offset / size) : 0;
}

// Works from the kept values, not from the port's current origin, so it can run again after each
// record without adding the offset twice. With origin 50, extent 200 and a destination from 100 to
// 200, the window origin becomes 50 - 200 * 100 / 100 = -150.
void ApplyKeptOrigin(cMetafilePlayback& playback)
{
    const cRect& rect = playback.GetRect();
    const cPoint origin = playback.GetKeptOrigin();
    const cPoint extent = playback.GetKeptExtent();
    playback.GetPort().SetWindowOrg({origin.x - Scaled(extent.x, rect.left, rect.Width()),
                                     origin.y - Scaled(extent.y, rect.top, rect.Height())});
}

}  // namespace

cMetafilePane::cMetafilePane(cView* owner, const cRect& frame) : cGraphicPane(owner, frame), frame_(frame)
{
    OriginStep();
}

void cMetafilePane::OriginStep()
{
    SetWindowOrigin({-frame_.left, -frame_.top});
}

void cMetafilePane::OnAttach(void* picture)
{
    cGraphicPane::OnAttach(picture);
    // Comes after the base class's handling so that this origin is the one that stands.
    OriginStep();
}

void cMetafilePane::OnResize(void* size)
{
    cGraphicPane::OnResize(size);
    // The frame itself keeps its constructed value; a resize just sets the same origin again.
    OriginStep();
}

std::unique_ptr<cPort> cMetafilePane::PrepareContext()
{
    std::unique_ptr<cPort> port = cGraphicPane::PrepareContext();
    port->SetWindowExt({frame_.Width(), frame_.Height()});
    port->SetWindowOrg({0, 0});
    return port;
}

void cMetafilePane::PlayPicture(const cMetafile* metafile, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const cRect destination = cRect::FromSize(x, y, width, height);
    cPort* context = GetContext();
    // These cases return quietly; the exception below is kept for a metafile that was there and
    // failed to play.
    if (destination.IsEmpty() || !IsRectVisible(destination) || !context || !metafile || metafile->IsEmpty())
        return;
    bool played = false;
    {
        cMetafilePlayback playback(*context, destination);
        context->SaveState();
        // The prepared context maps the frame at its own size, so the ratio of destination to
        // frame gives the scale: a destination 100 wide for a frame 200 wide halves the viewport.
        context->ScaleViewportExt(width, frame_.Width(), height, frame_.Height());
        played = playback.Enumerate(*metafile, &FilterRecord);
        context->RestoreState();
    }
    // Thrown after RestoreState, so a failed playback leaves the context with its earlier mapping.
    if (!played)
        throw cGraphicsException();
}

void cMetafilePane::RemoveClip(uint32_t)
{
    if (cPort* context = GetContext())
        context->SelectClipRegion(nullptr);
}

bool cMetafilePane::FilterRecord(cMetafilePlayback& playback, const cMetaRecord& record)
{
    switch (record.function) {
    case MetaRecord::kSetWindowOrg:
        // Metafile records store these parameters in reverse, y before x.
        playback.SetKeptOrigin({record.Int(1), record.Int(0)});
        ApplyKeptOrigin(playback);
        break;
    case MetaRecord::kSetWindowExt:
        playback.SetKeptExtent({record.Int(1), record.Int(0)});
        playback.GetPort().SetWindowExt(playback.GetKeptExtent());
        // The origin's offset depends on the extent, so an extent record that follows an origin
        // record has to work the origin out again.
        ApplyKeptOrigin(playback);
        break;
    case MetaRecord::kSelectPalette: playback.SelectPaletteRecord(record); break;
    case MetaRecord::kDeleteObject: playback.DeleteObjectRecord(record); break;
    default: playback.PlayRecord(record); break;
    }
    // True lets the enumeration go on to the next record.
    return true;
}

void cMetafilePane::CopyToClipboard(cClipboard& clipboard) const
{
    const cMetafile* metafile = GetMetafile();
    if (!metafile)
        throw cException();
    cMetafilePicture picture;
    picture.mapMode = MM_ANISOTROPIC;
    // For an anisotropic metafile picture the extents are a suggested size in hundredths of a
    // millimetre, hence the conversion from pixels.
    picture.xExt = PixelsToHimetric(frame_.Width());
    picture.yExt = PixelsToHimetric(frame_.Height());
    picture.metafile = *metafile;
    clipboard.PutMetafilePicture(picture);
}
