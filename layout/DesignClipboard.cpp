// The designers' copy and paste.
#include "layout/DesignClipboard.h"

#include "core/PictureClipboard.h"
#include "core/Constants.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "layout/LayoutClipboard.h"
#include "layout/PictureObjects.h"
#include "layout/TextObject.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Metafile.h"
#include "platform/ksscl/Port.h"

#include <algorithm>

namespace {

constexpr const char* kLayoutFormatName = "&Kestrel Layout";
constexpr const char* kSourceFormatName = "&Kestrel Layout Source";

// Writes the low byte first whatever the machine's own order, as metafiles store their words:
// 0x0300 goes out as 00 03.
void Append16(cClipBytes& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Append32(cClipBytes& out, uint32_t value)
{
    Append16(out, uint16_t(value));
    Append16(out, uint16_t(value >> 16));
}

// Appends one metafile record. Its size counts 16-bit words and includes the record's own head:
// two words for the size and one for the function. A record with two parameters and no tail so has
// the size 5. The tail must hold an even number of bytes, or the size would come out one byte
// short.
void AppendRecord(cClipBytes& out, uint16_t function, const std::vector<uint16_t>& words, const cClipBytes& tail = {})
{
    Append32(out, uint32_t(3 + words.size() + tail.size() / 2));
    Append16(out, function);
    for (const uint16_t word : words)
        Append16(out, word);
    out.insert(out.end(), tail.begin(), tail.end());
}

// A metafile file that draws the picture: its window the picture's pixels,
// the pixels one stretched bitmap record, at the screen's pixels per inch.
cClipBytes PictureMetafile(const cBitmap& picture)
{
    cClipBytes dib = picture.EncodePacked();
    if (dib.empty())
        return {};
    // Records are counted in whole words, so an odd bitmap gets one byte of padding before its
    // length is halved below.
    if (dib.size() % 2)
        dib.push_back(0);
    const auto w = uint16_t(picture.GetWidth());
    const auto h = uint16_t(picture.GetHeight());
    cClipBytes records;
    AppendRecord(records, MetaRecord::kSetWindowOrg, {0, 0});
    // Metafile records hold their parameters in the reverse order of the drawing call, hence the
    // height before the width here and y before x in the stretch record.
    AppendRecord(records, MetaRecord::kSetWindowExt, {h, w});
    constexpr uint32_t kSourceCopy = 0x00CC0020;
    // The eleven words are the raster operation (low word, then high word), the colour usage 0,
    // then height, width, y and x of the source and the same four of the destination.
    AppendRecord(records, MetaRecord::kStretchDib,
                 {uint16_t(kSourceCopy), uint16_t(kSourceCopy >> 16), 0, h, w, 0, 0, h, w, 0, 0}, dib);
    AppendRecord(records, MetaRecord::kEof, {});
    constexpr uint32_t kHeaderWords = 9;
    // The header names the longest record in words. That is the bitmap record, with 3 words of
    // head, 11 parameters and the pixels; the window records have only 5 words each.
    const uint32_t largest = uint32_t(3 + 11 + dib.size() / 2);
    cClipBytes bits;
    // The header fields are type, header size, version, total size (two words), object count 0,
    // longest record (two words) and an unused 0. Together they make the 9 words of kHeaderWords,
    // so a change here must keep that sum.
    Append16(bits, 1);
    Append16(bits, uint16_t(kHeaderWords));
    Append16(bits, 0x0300);
    Append32(bits, uint32_t(kHeaderWords + records.size() / 2));
    Append16(bits, 0);
    Append32(bits, largest);
    Append16(bits, 0);
    bits.insert(bits.end(), records.begin(), records.end());
    const cMetafile metafile(std::move(bits));
    if (!metafile.IsValid())
        return {};
    // 2540 hundredths of a millimetre are one inch, so the conversion yields the pixels per inch.
    return metafile.ToPlaceable({0, 0, w, h}, uint16_t(HimetricToPixels(2540)));
}

// Pasted objects take the default record: window fill, black pen and text.
cDrawAttributes PastedAttributes()
{
    cDrawAttributes attributes;
    attributes.fillColour = kColourWhite;
    attributes.penColour = kColourBlack;
    attributes.textColour = kColourBlack;
    return attributes;
}

std::unique_ptr<cGraphicObject> PastedText(cString text, cGraphicList& list, const cFont& font)
{
    if (text.IsEmpty())
        return nullptr;
    if (size_t(text.Length()) > kLongestPastedText)
        text = text.SubString(0, int32_t(kLongestPastedText));
    cDrawAttributes attributes = PastedAttributes();
    // Unlike pasted pictures, a text gets neither fill nor outline, so these replace what
    // PastedAttributes has set.
    attributes.fillPattern = kPatternNone;
    attributes.penStyle = kPatternNone;
    attributes.penWidth = 0;
    return std::make_unique<cTextObject>(&list, attributes, cRect{0, 0, 200, 20}, text, font);
}

std::unique_ptr<cGraphicObject> PastedPicture(const cClipboard& clipboard, cGraphicList& list)
{
    cPictureValue pasted = GetClipboardPicture(clipboard);
    // The size is read while the value still holds its picture, before one of the Take calls below
    // moves it out.
    const cRect rect = pasted.GetSize();
    if (pasted.GetKind() == kPictureMetafile) {
        auto object = std::make_unique<cMetafilePictureObject>(&list, PastedAttributes(), rect);
        object->SetPicture(pasted.TakeMetafile());
        return object;
    }
    if (pasted.GetKind() != kPictureBitmap)
        return nullptr;
    auto object = std::make_unique<cBitmapPictureObject>(&list, PastedAttributes(), rect);
    object->SetPicture(pasted.TakeBitmap());
    return object;
}

}  // namespace

uint16_t LayoutClipFormat(cClipboard& clipboard)
{
    return clipboard.RegisterFormatName(kLayoutFormatName);
}

void CopyLayoutToClipboard(cClipboard& clipboard, cGraphicList& list,
                           const std::optional<eng::DatabaseIdentity>& source,
                           std::map<uint16_t, std::vector<uint8_t>> more)
{
    // The caller's formats go in first, so where one has the same number as a format added below,
    // the one below replaces it.
    std::map<uint16_t, cClipBytes> formats = std::move(more);
    formats[LayoutClipFormat(clipboard)] = WriteLayoutClip(list);
    // Without a known source no identity is put there, and a later paste then reports sameDatabase
    // as false.
    if (source)
        formats[clipboard.RegisterFormatName(kSourceFormatName)] = cClipBytes(source->begin(), source->end());
    if (const std::string text = LayoutPlainText(list); !text.empty())
        formats[kClipText] = cClipboard::TextBytes(text.c_str());
    const cBitmap picture = DrawLayoutPicture(list);
    if (cClipBytes png = picture.Encode(false); !png.empty())
        formats[kClipBitmap] = std::move(png);
    if (cClipBytes metafile = PictureMetafile(picture); !metafile.empty())
        formats[kClipMetafile] = std::move(metafile);
    clipboard.PutData(formats);
}

cPastedLayout PasteLayoutFromClipboard(cClipboard& clipboard, const std::optional<eng::DatabaseIdentity>& here)
{
    cPastedLayout pasted;
    cClipBytes bytes;
    // Returning here leaves the list null and refused false, which tells a clipboard without
    // layout bytes from one whose bytes the reader turned down.
    if (!clipboard.GetData(LayoutClipFormat(clipboard), bytes))
        return pasted;
    pasted.list = ReadLayoutClip(bytes.data(), bytes.size());
    pasted.refused = pasted.list == nullptr;
    cClipBytes source;
    // Both identities must be known. The four-iterator form of std::equal also compares the
    // lengths, so a shortened or empty identity never matches.
    pasted.sameDatabase = here && clipboard.GetData(clipboard.RegisterFormatName(kSourceFormatName), source) &&
                          std::equal(source.begin(), source.end(), here->begin(), here->end());
    return pasted;
}

std::string LayoutPlainText(const cGraphicList& list)
{
    std::string text;
    ForEachObject(list, [&](cGraphicObject& object) {
        const auto* shown = dynamic_cast<const cTextObject*>(&object);
        // The kind is tested beside the cast, so an object of another kind is left out even if its
        // class derives from cTextObject.
        const bool textual = object.IsKind(cObjectKind::Text) || object.IsKind(cObjectKind::FieldLabel);
        if (!textual || !shown || !shown->GetText() || shown->GetText()->Bytes().empty())
            return;
        // The break goes in front of each text but the first, so the result does not end in an
        // empty line.
        if (!text.empty())
            text += "\r\n";
        text += shown->GetText()->Bytes();
    });
    return text;
}

cBitmap DrawLayoutPicture(cGraphicList& list)
{
    const cRect bounds = list.GetBounds();
    // An empty list or a flat line can have bounds of no width or height; the picture still gets
    // at least one pixel each way.
    cBitmap picture(std::max(1, bounds.Width()), std::max(1, bounds.Height()));
    cPort port(picture);
    // Shifts the drawing so that the bounds' corner falls on pixel 0, 0: with bounds starting at
    // 40, 30, an object there is drawn at the picture's top left.
    port.MoveOrigin(-bounds.left, -bounds.top);
    list.Draw(port, bounds);
    return picture;
}

std::unique_ptr<cGraphicObject> PasteForeignObject(cClipboard& clipboard, cGraphicList& list, const cFont& font)
{
    // Text decides as soon as it is offered: if it turns out empty, PastedText returns nothing and
    // the picture formats are not tried.
    if (clipboard.HasText())
        return PastedText(clipboard.GetText(), list, font);
    return PastedPicture(clipboard, list);
}
