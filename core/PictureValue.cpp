// The pictures check the bytes they are given against the headers of their
// formats (the metafile header, the bitmap's information or core header)
// so that a damaged body is refused where it is read, not where it is
// drawn; sizes are worked out in 64 bits so that no header can overflow
// them.
#include "core/PictureValue.h"

#include "core/Constants.h"
#include "core/MessageException.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Metafile.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Region.h"
#include "platform/kssclutl/Exception.h"
#include "platform/win/Constants.h"

#include <cstdlib>
#include <utility>

namespace {

// Write stamps these versions on the bodies. A metafile body of version 1 is still read, while the
// bitmap version is also the oldest that Read takes, so raising it would refuse bodies already
// written.
constexpr uint8_t kMetafileVersion = 2;
constexpr uint8_t kBitmapVersion = 4;
constexpr uint32_t kLargestPalette = 0xFFFF;
constexpr uint32_t kPaletteEntryBytes = 4;

// Little-endian and without a bounds check: the caller must already know that at + 1 lies inside
// the bytes, or at + 3 for Long.
uint16_t Word(const cPictureBytes& bytes, size_t at)
{
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

uint32_t Long(const cPictureBytes& bytes, size_t at)
{
    return uint32_t(Word(bytes, at)) | uint32_t(Word(bytes, at + 2)) << 16;
}

// The header of a metafile as the system's metafile services deliver it:
// type (1 memory, 2 disk), header size 9 words, version 0x100 or 0x300,
// the size in words.
bool IsMetafile(const cPictureBytes& bits)
{
    constexpr size_t kHeaderBytes = 18;
    constexpr uint16_t kHeaderWords = 9;
    if (bits.size() < kHeaderBytes)
        return false;
    const uint16_t type = Word(bits, 0);
    const uint16_t version = Word(bits, 4);
    // The size field counts 16-bit words and is doubled in 64 bits, so a large count cannot wrap
    // to a small one. A field of 12 means 24 bytes; the array may be longer, but not shorter.
    const uint64_t sizeInBytes = uint64_t(Long(bits, 6)) * 2;
    return (type == 1 || type == 2) && Word(bits, 2) == kHeaderWords && (version == 0x100 || version == 0x300) &&
           sizeInBytes >= kHeaderBytes && sizeInBytes <= bits.size();
}

struct cBitmapSize {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t pixelOffset = 0;
};

// The size of a packed bitmap, or false when its header does not describe
// a bitmap that the bytes hold entirely.
bool MeasurePackedBitmap(const cPictureBytes& bitmap, cBitmapSize& size)
{
    enum : uint32_t { kCoreHeader = 12, kInfoHeader = 40, kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };
    // A core header's last field ends at byte 12, so this check covers that whole branch; a longer
    // header is compared with the byte count before its fields are read. Whenever the result is
    // false, size keeps what the caller put in it, and TakeBitmap relies on that.
    if (bitmap.size() < kCoreHeader)
        return false;
    const uint32_t headerSize = Long(bitmap, 0);
    int64_t width = 0;
    int64_t height = 0;
    uint16_t planes = 0;
    uint16_t bits = 0;
    uint32_t compression = kRgb;
    uint64_t imageBytes = 0;
    uint64_t colours = 0;
    uint64_t tableBytes = 0;
    if (headerSize == kCoreHeader) {
        width = Word(bitmap, 4);
        height = Word(bitmap, 6);
        planes = Word(bitmap, 8);
        bits = Word(bitmap, 10);
        colours = bits <= 8 ? uint64_t(1) << bits : 0;
        tableBytes = colours * 3;
    } else if (headerSize >= kInfoHeader && headerSize <= bitmap.size()) {
        width = int32_t(Long(bitmap, 4));
        height = int32_t(Long(bitmap, 8));
        planes = Word(bitmap, 12);
        bits = Word(bitmap, 14);
        compression = Long(bitmap, 16);
        imageBytes = Long(bitmap, 20);
        colours = Long(bitmap, 32);
        // Zero stands for the full table of the depth, 256 entries at 8 bits; above 8 bits it
        // means no table.
        if (colours == 0 && bits <= 8)
            colours = uint64_t(1) << bits;
        // After a 40-byte header the three colour masks follow as 12 extra bytes; a longer header
        // is taken to hold them itself.
        tableBytes = colours * 4 + (compression == kBitFields && headerSize == kInfoHeader ? 12 : 0);
    } else {
        return false;
    }
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (planes != 1 || !knownDepth || width <= 0 || height == 0)
        return false;
    height = std::llabs(height);
    uint64_t pixelBytes = 0;
    // Rows are padded to 32 bits: 3 pixels of 24 bits are 72 bits, rounded up to 12 bytes, and 2
    // rows take 24. The length of run-length data does not follow from the dimensions, so the
    // header's image size is used, and a zero there is refused below.
    if (compression == kRgb || compression == kBitFields)
        pixelBytes = (uint64_t(width) * bits + 31) / 32 * 4 * uint64_t(height);
    else if ((compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4))
        pixelBytes = imageBytes;
    else
        return false;
    if (pixelBytes == 0 || uint64_t(headerSize) + tableBytes + pixelBytes > bitmap.size())
        return false;
    // The pixels follow header and table: 40 bytes and four colours of 4 bytes put them at 56.
    size = {int32_t(width), int32_t(height), uint32_t(headerSize + tableBytes)};
    return true;
}

// Negative coordinates go out as two's complement and ReadRect casts them back. The order left,
// top, right, bottom is part of the format, so both functions must keep it.
void WriteRect(cStreamContext& context, const cPixelRect& pixels)
{
    const cLayoutRect layout = PixelRectToLayout(pixels);
    for (const int32_t coordinate : {layout.left, layout.top, layout.right, layout.bottom})
        context.WriteLong(uint32_t(coordinate));
}

cPixelRect ReadRect(cStreamContext& context)
{
    cLayoutRect layout;
    for (int32_t* coordinate : {&layout.left, &layout.top, &layout.right, &layout.bottom})
        *coordinate = int32_t(context.ReadLong());
    return LayoutRectToPixels(layout);
}

void WriteBytes(cStreamContext& context, const cPictureBytes& bytes)
{
    context.WriteLong(uint32_t(bytes.size()));
    if (!bytes.empty())
        context.Write(bytes.data(), uint32_t(bytes.size()));
}

cPictureBytes ReadCountedBytes(cStreamContext& context)
{
    return context.ReadBytes(context.ReadLong());
}

// Places a length of `used` in `room` by the placement.
int32_t PlacementOffset(int32_t room, int32_t used, uint16_t placement)
{
    // The result is negative when the picture is larger than the frame: 200 in 100 gives -100 at
    // the far side and -50 centred. An odd remainder is cut towards zero, so 7 gives 3.
    if (placement == kPlacementFar)
        return room - used;
    if (placement == kPlacementCentre)
        return (room - used) / 2;
    return 0;
}

}  // namespace

cPersistentMetafile::cPersistentMetafile(const cPixelRect& frame, cPictureBytes bits) : frame_(frame)
{
    // Empty bytes mean a picture without a metafile. Bad bytes from a caller raise the graphics
    // exception here, whereas Read raises the stream exception for them.
    if (!bits.empty() && !IsMetafile(bits))
        throw cGraphicsException();
    bits_ = std::move(bits);
}

uint16_t cPersistentMetafile::GetStreamId() const
{
    return kStreamIdMetafile;
}

void cPersistentMetafile::Read(cStreamContext& context)
{
    const uint8_t version = context.ReadByte();
    frame_ = ReadRect(context);
    // A version 1 body has neither field, so both are cleared in case the object held others
    // before; mode 0 makes GetMetafilePict work from the frame.
    mode_ = 0;
    extent_ = {};
    if (version >= 2) {
        mode_ = context.ReadWord();
        extent_.x = int32_t(context.ReadLong());
        extent_.y = int32_t(context.ReadLong());
    }
    cPictureBytes bits = ReadCountedBytes(context);
    if (!bits.empty() && !IsMetafile(bits))
        throw cStreamException();
    bits_ = std::move(bits);
}

void cPersistentMetafile::Write(cStreamContext& context) const
{
    context.WriteByte(kMetafileVersion);
    WriteRect(context, frame_);
    context.WriteWord(mode_);
    context.WriteLong(uint32_t(extent_.x));
    context.WriteLong(uint32_t(extent_.y));
    WriteBytes(context, bits_);
}

void cPersistentMetafile::GetMetafilePict(uint16_t& mode, cPoint& extent) const
{
    if (mode_ != 0) {
        mode = mode_;
        extent = extent_;
        return;
    }
    // Without a stored mode the extent is pixels times 2540 divided by the resolution, cut to a
    // whole number: 100 pixels at 96 per inch are 2645.8, so 2645. It follows the frame and the
    // resolution at the time of the call.
    const auto hundredthsOfMillimetre = [](int32_t pixels, uint16_t axis) {
        return TruncateToLong(double(pixels) * double(kHundredthsOfMillimetrePerInch) /
                              double(GetScreenResolution(axis)));
    };
    mode = kMapModeAnisotropic;
    extent = {hundredthsOfMillimetre(frame_.right - frame_.left, kAxisHorizontal),
              hundredthsOfMillimetre(frame_.bottom - frame_.top, kAxisVertical)};
}

void cPersistentMetafile::SetMetafilePict(const cPoint& extent, uint16_t mode)
{
    extent_ = extent;
    mode_ = mode;
}

cPersistentBitmap::cPersistentBitmap(cPictureBytes packedBitmap, std::vector<cPaletteEntry> palette, const cPixelRect& rect)
    : first_(rect), palette_(std::move(palette))
{
    cBitmapSize size;
    // The check has to come before TakeBitmap, which does not look at the outcome of its own
    // measuring.
    if (palette_.size() > kLargestPalette || (!packedBitmap.empty() && !MeasurePackedBitmap(packedBitmap, size)))
        throw cGraphicsException();
    TakeBitmap(std::move(packedBitmap));
}

cPersistentBitmap::cPersistentBitmap(const cPersistentBitmap& other)
    : cObject(other), cPersistentObject(other), first_(other.first_), packed_(other.packed_),
      palette_(other.palette_), width_(other.width_), height_(other.height_)
{
}

void cPersistentBitmap::TakeBitmap(cPictureBytes packedBitmap)
{
    // For empty bytes the measuring fails and leaves these zeros, which become the size of a
    // picture without a bitmap. It must run before the move takes the bytes away.
    cBitmapSize size;
    MeasurePackedBitmap(packedBitmap, size);
    packed_ = std::move(packedBitmap);
    width_ = size.width;
    height_ = size.height;
    pixelOffset_ = size.pixelOffset;
}

cBitmap cPersistentBitmap::MakeDrawable() const
{
    if (packed_.empty())
        throw cGraphicsException();
    return cBitmap::FromPackedBitmap(packed_, pixelOffset_);
}

std::unique_ptr<cPersistentBitmap> cPersistentBitmap::FromBitmap(const cBitmap& bitmap)
{
    cPictureBytes packed = bitmap.EncodePacked();
    // The constructor would accept empty bytes as a picture without a bitmap, so a failed encoding
    // has to be caught here.
    if (packed.empty())
        throw cGraphicsException();
    const cPixelRect rect{cRect::FromSize(0, 0, bitmap.GetWidth(), bitmap.GetHeight())};
    return std::make_unique<cPersistentBitmap>(std::move(packed), std::vector<cPaletteEntry>{}, rect);
}

uint16_t cPersistentBitmap::GetStreamId() const
{
    return kStreamIdBitmap;
}

void cPersistentBitmap::Read(cStreamContext& context)
{
    if (context.ReadByte() < kBitmapVersion)
        throw cMessageException(kMessageOldBitmapBody);
    first_ = ReadRect(context);
    second_ = ReadRect(context);
    cPictureBytes packed = ReadCountedBytes(context);
    cBitmapSize size;
    if (!packed.empty() && !MeasurePackedBitmap(packed, size))
        throw cStreamException();
    const uint32_t entries = context.ReadLong();
    // The limit comes before the multiplication: 65535 entries make 262140 bytes, while 0x40000000
    // times 4 would wrap to 0 in 32 bits.
    if (entries > kLargestPalette)
        throw cStreamException();
    const cPictureBytes palette = context.ReadBytes(entries * kPaletteEntryBytes);
    palette_.clear();
    for (size_t at = 0; at < palette.size(); at += kPaletteEntryBytes)
        palette_.push_back({palette[at], palette[at + 1], palette[at + 2], palette[at + 3]});
    // This comes after every check, so a refused body leaves the old bitmap and its size in place.
    TakeBitmap(std::move(packed));
}

void cPersistentBitmap::Write(cStreamContext& context) const
{
    context.WriteByte(kBitmapVersion);
    WriteRect(context, first_);
    WriteRect(context, second_);
    WriteBytes(context, packed_);
    context.WriteLong(uint32_t(palette_.size()));
    for (const cPaletteEntry& entry : palette_) {
        const uint8_t bytes[kPaletteEntryBytes] = {entry.red, entry.green, entry.blue, entry.flags};
        context.Write(bytes, kPaletteEntryBytes);
    }
}

cRect FitPictureInFrame(const cRect& frame, const cRect& picture, const cPictureFit& fit)
{
    // Starting from the whole frame makes stretching the default: an unknown sizing, or a picture
    // to be scaled that has no width or height, keeps this rectangle.
    cRect result = frame;
    const auto sized = [&](int32_t width, int32_t height) {
        result.right = result.left + width;
        result.bottom = result.top + height;
    };
    if (fit.sizing == kPictureOwnSize) {
        sized(picture.Width(), picture.Height());
    } else if (fit.sizing == kPictureScaledToFit && picture.Width() != 0 && picture.Height() != 0) {
        const double sx = double(frame.Width()) / double(picture.Width());
        const double sy = double(frame.Height()) / double(picture.Height());
        // If either factor is 1 or less, so is the smaller one, and the other branch cannot
        // enlarge: 100 x 50 in 100 x 200 has factors 1 and 4 and stays 100 x 50.
        if (sx > 1.0 && sy > 1.0) {
            sized(picture.Width(), picture.Height());
        } else {
            const double factor = sx < sy ? sx : sy;
            sized(TruncateToLong(picture.Width() * factor), TruncateToLong(picture.Height() * factor));
        }
    }
    return result.Offset(PlacementOffset(frame.Width(), result.Width(), fit.horizontal),
                         PlacementOffset(frame.Height(), result.Height(), fit.vertical));
}

// The value takes the picture over and deletes it in the end; a null pointer gives an empty value.
// Each constructor fills one member, so the two are not set together.
cPictureValue::cPictureValue(std::unique_ptr<cPersistentBitmap> bitmap) : bitmap_(std::move(bitmap)) {}

cPictureValue::cPictureValue(std::unique_ptr<cPersistentMetafile> metafile) : metafile_(std::move(metafile)) {}

cPictureValue cPictureValue::Copy() const
{
    if (bitmap_)
        return cPictureValue(std::make_unique<cPersistentBitmap>(*bitmap_));
    if (metafile_)
        return cPictureValue(std::make_unique<cPersistentMetafile>(*metafile_));
    return {};
}

uint16_t cPictureValue::GetKind() const
{
    if (bitmap_)
        return kPictureBitmap;
    return metafile_ ? kPictureMetafile : kPictureEmpty;
}

// reset() would delete the picture, so release() is used. The caller must still have its own hold
// on the picture, or it leaks.
void cPictureValue::Release()
{
    (void)bitmap_.release();
    (void)metafile_.release();
}

cPixelRect cPictureValue::GetSize() const
{
    // The frame keeps its own origin, but Place uses only its width and height. A bitmap reports
    // its pixel size, not its stored rectangles.
    if (metafile_)
        return metafile_->GetFrame();
    if (bitmap_)
        return {0, 0, bitmap_->GetWidth(), bitmap_->GetHeight()};
    return {};
}

cPixelRect cPictureValue::Place(const cPixelRect& frame, const cPictureFit& fit) const
{
    return {FitPictureInFrame(frame, GetSize(), fit)};
}

void cPictureValue::Paint(cPort& port, const cPixelRect& frame, const cPictureFit& fit) const
{
    if (metafile_ && !metafile_->GetBits().empty()) {
        // The state is kept before the clip is narrowed and goes back when kept leaves the scope,
        // also if playing throws. In the other order the caller would be left with the narrowed
        // clip.
        const cPortState kept(port);
        port.AndClipRegion(cRegion(frame));
        PlayMetafile(port, cMetafile(metafile_->GetBits()), Place(frame, fit));
        return;
    }
    if (!bitmap_ || bitmap_->GetPackedBitmap().empty())
        return;
    const cBitmap drawable = bitmap_->MakeDrawable();
    const cPortState kept(port);
    port.AndClipRegion(cRegion(frame));
    port.CopyBits(drawable, drawable.ImageSize(), Place(frame, fit), SRCCOPY);
}
