// QuickDraw records onto the recording canvas. Patterns are drawn as the
// colour they average to (the share of foreground bits over the
// background), since the framework's player has no pattern brushes;
// paint, erase, fill and invert draw the shape with no outline.
#include "wpfilters/PICT/PictReader.h"

#include "wpfilters/frame/Dib.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr size_t kHeader = 512;
// Bounds the data of a polygon as well as that of a region, so a polygon has at most 1024 points.
constexpr size_t kLargestRegion = 4096;
constexpr int32_t kLargestRowBytes = 4096;
// This limit holds for plain one-bit bitmaps; pixel maps have the larger one below.
constexpr uint32_t kLargestBitmap = 65535;
constexpr uint64_t kLargestPixMap = 16u << 20;
constexpr uint32_t kSrcCopy = 0x00CC0020;
// When this flag is set, a colour table's entries count in the order they stand and their stored
// indices are ignored.
constexpr uint16_t kDeviceTable = 0x8000;
constexpr double kPi = 3.1415926536;

// Numbers the three brush slots. The same number indexes brushes_, patterns_, patterned_ and
// brushDirty_, so these arrays must stay in step.
enum Brush { kPenPattern = 0, kFillBrush = 1, kBackBrush = 2 };

// Raster operations of the transfer modes.
constexpr uint32_t kRops[8] = {0x00330008, 0x00220326, 0x00BB0226, 0x00990066,
                               0x00CC0020, 0x008800C6, 0x00EE0086, 0x00660046};

// Bytes of fixed data read before each opcode below 0x100 is run.
constexpr std::array<uint8_t, 256> Sizes()
{
    // Opcodes not named below keep a size of 0, meaning that Next reads no fixed data for them.
    std::array<uint8_t, 256> s{};
    const auto set = [&](int from, int to, uint8_t size) {
        for (int op = from; op <= to; ++op)
            s[size_t(op)] = size;
    };
    // Covers the opcodes 0x00 to 0x11 by position. For records of variable length the size is just
    // that of the length field or leading fields; Run reads the rest.
    const uint8_t first[] = {0, 2, 8, 2, 1, 2, 4, 4, 2, 8, 8, 4, 4, 2, 4, 4, 8, 1};
    for (size_t op = 0; op < std::size(first); ++op)
        s[op] = first[op];
    set(0x12, 0x14, 10);
    set(0x15, 0x16, 2);
    set(0x1A, 0x1B, 6);
    set(0x20, 0x20, 8);
    set(0x21, 0x21, 4);
    set(0x22, 0x22, 6);
    set(0x23, 0x27, 2);
    set(0x28, 0x28, 5);
    set(0x29, 0x2A, 2);
    set(0x2B, 0x2B, 3);
    set(0x2C, 0x2F, 2);
    set(0x30, 0x37, 8);
    set(0x40, 0x47, 8);
    set(0x50, 0x57, 8);
    set(0x60, 0x67, 12);
    set(0x68, 0x6F, 4);
    set(0x70, 0x74, 2);
    set(0x80, 0x87, 2);
    set(0x90, 0xA0, 2);
    set(0xA1, 0xA1, 4);
    set(0xA2, 0xAF, 2);
    set(0xD0, 0xFF, 4);
    // The end opcode has no data. This has to come after the range above, which gave it four
    // bytes.
    s[0xFF] = 0;
    return s;
}
constexpr std::array<uint8_t, 256> kSizes = Sizes();

// Gives 0 instead of reading beyond the data. A caller that must tell a real 0 from missing bytes
// has to check the length itself.
int16_t Big16(const std::vector<uint8_t>& d, size_t at)
{
    return at + 2 <= d.size() ? int16_t(d[at] << 8 | d[at + 1]) : 0;
}

uint32_t Big32(const std::vector<uint8_t>& d, size_t at)
{
    // The halves go through an unsigned type because Big16 is signed: a low half of 0x8000 would
    // otherwise fill the upper half with ones.
    return uint32_t(uint16_t(Big16(d, at))) << 16 | uint16_t(Big16(d, at + 2));
}

// A rectangle stored top, left, bottom, right.
cCanvasRect RectAt(const std::vector<uint8_t>& d, size_t at)
{
    return {Big16(d, at + 2), Big16(d, at), Big16(d, at + 6), Big16(d, at + 4)};
}

// A rectangle without width or height counts as invalid, not just one that is the wrong way round.
bool IsValid(const cCanvasRect& r)
{
    return r.left < r.right && r.top < r.bottom;
}

// Mixes each colour byte by the share of set bits among the 64 of an 8 by 8 pattern. Black over
// white with 32 bits set gives (0 * 32 + 255 * 32) / 64 = 127 in each channel.
uint32_t Blend(uint32_t fore, uint32_t back, int ones)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t f = (fore >> shift) & 0xFF, b = (back >> shift) & 0xFF;
        out |= ((f * uint32_t(ones) + b * uint32_t(64 - ones)) / 64) << shift;
    }
    return out;
}

// Pen positions are kept in 32 bits and can drift out of the 16-bit range through relative moves,
// so coordinates are held at the limit instead of wrapping to the other side.
int16_t Clamp16(double v)
{
    return int16_t(std::clamp(v, double(INT16_MIN), double(INT16_MAX)));
}

// The version opcode at `at`: 0x11 0x01, or 0x00 0x11 0x02 0xFF.
bool VersionAt(const std::vector<uint8_t>& file, size_t at)
{
    return (at + 2 <= file.size() && file[at] == 0x11 && file[at + 1] == 0x01) ||
           (at + 4 <= file.size() && file[at] == 0x00 && file[at + 1] == 0x11 && file[at + 2] == 0x02 &&
            file[at + 3] == 0xFF);
}

// A 16-bit pixel's colour: five bits each, widened as they stand.
uint32_t Rgb555(uint16_t v)
{
    // Each five-bit part is moved to the top of its byte and the low three bits stay 0, so full
    // white 0x7FFF comes out as 0xF8F8F8.
    return uint32_t((v >> 10) & 31) << 19 | uint32_t((v >> 5) & 31) << 11 | uint32_t(v & 31) << 3;
}

// A bitmap of the size, its bits allocated; false when it is too large.
bool NewDib(int32_t width, int32_t height, uint16_t bitCount, std::vector<uint32_t> colors, cDib& dib)
{
    dib.width = width;
    dib.height = height;
    dib.bitCount = bitCount;
    dib.colors = std::move(colors);
    return dib.Allocate();
}

// The header's size: none when the version opcode follows the frame at the
// file's start and not after the 512 bytes.
size_t HeaderSize(const std::vector<uint8_t>& file)
{
    // Two bytes of size and eight of frame stand before the version opcode. If it is found in
    // neither place, the 512-byte header is assumed.
    constexpr size_t kVersionAfterFrame = 10;
    return !VersionAt(file, kHeader + kVersionAfterFrame) && VersionAt(file, kVersionAfterFrame) ? 0 : kHeader;
}

}  // namespace

cPictReader::cPictReader(const std::vector<uint8_t>& file, cMetaCanvas& canvas)
    : file_(file), canvas_(canvas), header_(HeaderSize(file)), at_(header_)
{
    font_.pitchAndFamily = 16;
    font_.height = 12;
    font_.width = 8;
    font_.weight = 0;
    // A pattern with all 64 bits set blends to the plain foreground colour.
    patterns_.fill({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
}

bool cPictReader::Bytes(size_t count, std::vector<uint8_t>& out)
{
    // Compares with the bytes left instead of adding to the position, so a huge count cannot
    // overflow. On failure neither the position nor the output changes.
    if (count > file_.size() - std::min(at_, file_.size()))
        return false;
    out.assign(file_.begin() + ptrdiff_t(at_), file_.begin() + ptrdiff_t(at_ + count));
    at_ += count;
    return true;
}

bool cPictReader::Skip(size_t count)
{
    if (count > file_.size() - std::min(at_, file_.size()))
        return false;
    at_ += count;
    return true;
}

bool cPictReader::Word(int16_t& value)
{
    std::vector<uint8_t> d;
    if (!Bytes(2, d))
        return false;
    value = Big16(d, 0);
    return true;
}

bool cPictReader::Long(uint32_t& value)
{
    std::vector<uint8_t> d;
    if (!Bytes(4, d))
        return false;
    value = Big32(d, 0);
    return true;
}

bool cPictReader::Rect(cCanvasRect& rect)
{
    std::vector<uint8_t> d;
    if (!Bytes(8, d))
        return false;
    rect = RectAt(d, 0);
    return true;
}

// Brings the position to an even offset. Counting from the start of the file works because the
// picture starts at 0 or 512, both even.
void cPictReader::Pad()
{
    if (at_ % 2 && at_ < file_.size())
        ++at_;
}

// Has to succeed before the first Next, since it makes the null tools and the first brush that
// drawing relies on. It goes back to the start of the picture and steps over the size word. A bad
// frame returns false before any tool is made.
bool cPictReader::Frame(cCanvasRect& frame)
{
    at_ = header_;
    if (!Skip(2) || !Rect(frame) || !IsValid(frame))
        return false;
    canvas_.SetTextAlign(8);
    nullPen_ = canvas_.CreatePen(CanvasStyle::kPenNull, 0, 0);
    nullBrush_ = canvas_.CreateBrush(CanvasStyle::kBrushNull, 0);
    brushes_[kPenPattern] = MakeBrush(nullptr, foreground_);
    canvas_.SelectObject(brushes_[kPenPattern]);
    brushDirty_[kPenPattern] = false;
    return true;
}

// To be called after the last Next. Selects the null tools first so that the pen and brush in use
// are free to be deleted, and passes over slots that were never filled.
void cPictReader::Finish()
{
    canvas_.SelectObject(nullPen_);
    canvas_.SelectObject(nullBrush_);
    for (uint16_t made : {pen_, brushes_[0], brushes_[1], brushes_[2], fontObject_, nullPen_, nullBrush_})
        if (made != kNoObject)
            canvas_.DeleteObject(made);
}

// Reads and runs one record. The result says whether the record could be handled, while `ended`
// says whether to stop. Running out of data sets `ended` and returns true, so a picture that is
// cut short keeps what was drawn and raises no warning.
bool cPictReader::Next(bool& ended)
{
    uint16_t op;
    if (version_ == 1) {
        if (at_ >= file_.size()) {
            ended = true;
            return true;
        }
        op = file_[at_++];
    } else {
        // Opcodes of version 2 are words at even offsets. A record with an odd amount of data
        // leaves a filler byte, which would otherwise be taken for half an opcode.
        Pad();
        int16_t word;
        if (!Word(word)) {
            ended = true;
            return true;
        }
        op = uint16_t(word);
    }
    // Nothing in this range is drawn; the length follows from the opcode's range, and from 0x8100
    // on from a 32-bit count in the file. One-byte opcodes never get here.
    if (op >= 0x100) {
        uint32_t length = 0;
        bool skipped;
        if (op <= 0x01FF)
            skipped = Skip(2);
        else if (op == 0x0C00)
            skipped = Skip(24);
        else if (op <= 0x7EFF)
            skipped = Skip(4);
        else if (op <= 0x7FFF)
            skipped = Skip(254);
        else if (op <= 0x80FF)
            skipped = true;
        else
            skipped = Long(length) && Skip(length);
        ended = !skipped;
        return true;
    }
    std::vector<uint8_t> data;
    // Run and its helpers index the fixed data without checking its length, so they depend on this
    // read and on kSizes being right for each opcode.
    if (!Bytes(kSizes[op], data)) {
        ended = true;
        return true;
    }
    ended = false;
    return Run(op, data, ended);
}

// Tools ---------------------------------------------------------------------

uint16_t cPictReader::MakeBrush(const std::array<uint8_t, 8>* pattern, uint32_t color)
{
    // Counts the set bits and stands a blended solid colour in for the pattern. Without a pattern
    // the colour is used as it is.
    if (pattern) {
        int ones = 0;
        for (uint8_t row : *pattern)
            ones += std::popcount(row);
        color = Blend(color, background_, ones);
    }
    return canvas_.CreateBrush(CanvasStyle::kBrushSolid, color);
}

void cPictReader::SetPattern(int which, const std::array<uint8_t, 8>& pattern, uint32_t color)
{
    // The null brush takes the place of the old one, which may be selected, before that is
    // deleted. For the fill and background slots the canvas is left on it, since each shape
    // selects its own brush before drawing.
    canvas_.SelectObject(nullBrush_);
    if (brushes_[size_t(which)] != kNoObject)
        canvas_.DeleteObject(brushes_[size_t(which)]);
    patterns_[size_t(which)] = pattern;
    patterned_[size_t(which)] = true;
    brushes_[size_t(which)] = MakeBrush(&pattern, color);
    brushDirty_[size_t(which)] = false;
    if (which == kPenPattern)
        canvas_.SelectObject(brushes_[kPenPattern]);
}

// Gives the brush for a verb and makes it when it is missing or out of date. Verbs other than
// paint and fill get the background brush, so a caller that wants the pen's brush must pass
// kPaint. Making a brush leaves the null brush selected, so the caller has to select the result.
uint16_t cPictReader::BrushFor(Verb verb)
{
    const int which = verb == Verb::kPaint ? kPenPattern : verb == Verb::kFill ? kFillBrush : kBackBrush;
    uint16_t& brush = brushes_[size_t(which)];
    const bool first = brush == kNoObject;
    // The background brush follows no colour change; the others do. The
    // fill and background brushes start as the background colour.
    if (first || (which != kBackBrush && brushDirty_[size_t(which)])) {
        // A fill brush made for the first time has the background colour. After the next
        // foreground change it is made again in the foreground colour.
        const uint32_t color = first && which != kPenPattern ? background_ : foreground_;
        canvas_.SelectObject(nullBrush_);
        if (!first)
            canvas_.DeleteObject(brush);
        brush = MakeBrush(patterned_[size_t(which)] ? &patterns_[size_t(which)] : nullptr, color);
        brushDirty_[size_t(which)] = false;
    }
    return brush;
}

void cPictReader::MakePen()
{
    // Returns early while neither the pen size nor the foreground has changed, and then selects
    // nothing. Code that selects another pen must therefore select pen_ again afterwards.
    if (!penDirty_ && pen_ != kNoObject)
        return;
    // The canvas has one pen width where the picture has two, so their mean is taken and rounded
    // up: 1 and 1 give 1, 2 and 1 give 2.
    const uint16_t made = canvas_.CreatePen(CanvasStyle::kPenSolid, int16_t((penV_ + penH_ + 1) / 2), foreground_);
    canvas_.SelectInstead(pen_, made);
    penDirty_ = false;
}

void cPictReader::MoveTo(int32_t h, int32_t v)
{
    canvas_.MoveTo(Clamp16(h), Clamp16(v));
    // The exact position is remembered, not the clamped one, so that relative moves back into
    // range end in the right place.
    h_ = h;
    v_ = v;
}

void cPictReader::LineTo(int32_t h, int32_t v)
{
    if (drawing_) {
        MakePen();
        canvas_.LineTo(Clamp16(h), Clamp16(v));
    } else {
        // With drawing off the line turns into a move, so the position is right once drawing is on
        // again.
        canvas_.MoveTo(Clamp16(h), Clamp16(v));
    }
    h_ = h;
    v_ = v;
}

// Records -------------------------------------------------------------------

bool cPictReader::Run(uint16_t op, const std::vector<uint8_t>& data, bool& ended)
{
    const auto pattern = [&]() {
        std::array<uint8_t, 8> p{};
        std::copy_n(data.begin(), std::min<size_t>(8, data.size()), p.begin());
        return p;
    };
    // Marks everything made in the foreground colour as out of date. The tools are made again at
    // their next use, so several colour changes in a row cost nothing. The background brush is
    // left out.
    const auto colorChanged = [&]() {
        penDirty_ = brushDirty_[kPenPattern] = brushDirty_[kFillBrush] = textColorDirty_ = true;
    };
    switch (op) {
    case 0x00: return true;
    case 0x01: {
        const auto size = size_t(uint16_t(Big16(data, 0)));
        // A size of 10 is the size word and one rectangle and nothing more, so the clip is a plain
        // rectangle.
        if (size == 10) {
            cCanvasRect clip;
            if (!Rect(clip))
                return ended = true;
            // The clip is not applied as such: it only turns drawing on or off. While it is empty,
            // records are still read, and shapes and positions are still remembered.
            drawing_ = IsValid(clip);
            return true;
        }
        // A region is read past and not drawn.
        if (!Skip(size >= 2 ? size - 2 : 0))
            ended = true;
        return false;
    }
    case 0x02: SetPattern(kBackBrush, pattern(), background_); return true;
    case 0x03: return true;
    case 0x04:
        // The lowest three bits of the style are bold, italic and underline; the others are
        // ignored.
        font_.weight = int16_t(data[0] & 1 ? 700 : 400);
        font_.italic = (data[0] >> 1) & 1;
        font_.underline = (data[0] >> 2) & 1;
        fontDirty_ = true;
        if (version_ == 2)
            Pad();
        return true;
    case 0x05: textMode_ = Big16(data, 0); return true;
    case 0x06: return true;
    case 0x07:
        penV_ = Big16(data, 0);
        penH_ = Big16(data, 2);
        penDirty_ = true;
        return true;
    case 0x08: return true;
    case 0x09: SetPattern(kPenPattern, pattern(), foreground_); return true;
    case 0x0A: SetPattern(kFillBrush, pattern(), foreground_); return true;
    case 0x0B:
        ovalHeight_ = Big16(data, 0);
        ovalWidth_ = Big16(data, 2);
        return true;
    case 0x0C: return true;
    case 0x0D:
        font_.height = Big16(data, 0);
        font_.width = int16_t(font_.height * 5 / 8);
        fontDirty_ = true;
        return true;
    case 0x0E: foreground_ = Big32(data, 0) & 0xFFFFFF; colorChanged(); return true;
    // Marks nothing as out of date. The new background shows in brushes made from now on.
    case 0x0F: background_ = Big32(data, 0) & 0xFFFFFF; return true;
    case 0x10: return true;
    case 0x11:
        version_ = data[0] == 2 ? 2 : 1;
        // A version 2 picture has the bytes 00 11 02 FF here. Read as one-byte opcodes, 00 does
        // nothing, 11 takes 02 as its data, and this steps over the FF so that the next opcode
        // starts on a word.
        if (version_ == 2)
            Skip(1);
        return true;
    case 0x12: case 0x13: case 0x14: return PixelPattern(data, op);
    case 0x15: case 0x16: return false;
    case 0x17: case 0x18: case 0x19: case 0x1E: return true;
    case 0x1A: case 0x1B: {
        // Each part has 16 bits, of which the high byte is used, and red goes lowest. FFFF 8000
        // 0000 becomes 0x0080FF.
        const uint32_t color = uint32_t(data[0]) | uint32_t(data[2]) << 8 | uint32_t(data[4]) << 16;
        if (op == 0x1A) {
            foreground_ = color;
            colorChanged();
        } else {
            background_ = color;
        }
        return true;
    }
    case 0x1C: case 0x1D: case 0x1F: return false;
    case 0x20: {
        // Picture points store the vertical coordinate first, the reverse of what MoveTo and
        // LineTo take.
        const int32_t v1 = Big16(data, 0), h1 = Big16(data, 2), v2 = Big16(data, 4), h2 = Big16(data, 6);
        if (!drawing_) {
            MoveTo(h2, v2);
            return true;
        }
        // Moves only if the line does not start where the last one ended, so a chain of lines
        // needs no moves in between. A line without length draws nothing.
        if (h1 != h_ || v1 != v_)
            MoveTo(h1, v1);
        if (h2 != h1 || v2 != v1)
            LineTo(h2, v2);
        h_ = h2;
        v_ = v2;
        return true;
    }
    case 0x21: {
        const int32_t v = Big16(data, 0), h = Big16(data, 2);
        if (!drawing_)
            MoveTo(h, v);
        else if (h != h_ || v != v_)
            LineTo(h, v);
        return true;
    }
    case 0x22: {
        const int32_t v = Big16(data, 0), h = Big16(data, 2);
        // The distances are signed bytes, so a short line reaches from -128 to 127 either way.
        const auto dh = int8_t(data[4]), dv = int8_t(data[5]);
        if (!drawing_) {
            MoveTo(h + dh, v + dv);
            return true;
        }
        if (h != h_ || v != v_)
            MoveTo(h, v);
        if (dh || dv)
            LineTo(h + dh, v + dv);
        return true;
    }
    case 0x23: {
        const auto dh = int8_t(data[0]), dv = int8_t(data[1]);
        if (!drawing_)
            MoveTo(h_ + dh, v_ + dv);
        else if (dh || dv)
            LineTo(h_ + dh, v_ + dv);
        return true;
    }
    case 0x28: case 0x29: case 0x2A: case 0x2B: return Text(data, op);
    case 0xA0: return true;
    case 0xA1: {
        const auto size = size_t(uint16_t(Big16(data, 2)));
        // The comment's data is filled up to an even length: a size of 5 skips 6 bytes.
        if (!Skip(size + size % 2))
            ended = true;
        return true;
    }
    // From 0x98 on the rows are packed, and an odd opcode has a region before its pixels.
    case 0x90: case 0x91: case 0x98: case 0x99: return Bitmap(data, op >= 0x98, op & 1);
    case 0x9A: case 0x9B: return DirectBits(op & 1);
    case 0xFF: ended = true; return true;
    default: break;
    }
    if ((op >= 0x30 && op <= 0x5F) || (op >= 0x70 && op <= 0x7F))
        return ShapeRecord(op, data);
    if (op >= 0x60 && op <= 0x6F)
        return Arc(op, data);
    if (op >= 0x80 && op <= 0x84) {
        // A region is read past; it is not drawn.
        const auto size = size_t(uint16_t(Big16(data, 0)));
        // The size counts its own two bytes, which were read with the fixed data.
        if (size < 2 || size - 2 > kLargestRegion || !Skip(size - 2))
            ended = true;
        // Reports the region as undrawn only while drawing is on; under an empty clip nothing
        // would have shown anyway.
        return !drawing_;
    }
    if (op >= 0x88 && op <= 0x8C)
        return false;
    // Reserved records with a length of 16 or 32 bits, and those of fixed
    // data only.
    const bool shortLength = (op >= 0x24 && op <= 0x27) || (op >= 0x2C && op <= 0x2F) ||
                             (op >= 0x92 && op <= 0x97) || (op >= 0x9C && op <= 0x9F) || (op >= 0xA2 && op <= 0xAF);
    if (shortLength || op >= 0xD0) {
        // The length is in the fixed data already, as a word or as a long, so what is left to skip
        // is just the data it counts.
        const size_t length = shortLength ? size_t(uint16_t(Big16(data, 0))) : Big32(data, 0);
        if (!Skip(length))
            ended = true;
        Pad();
    }
    return true;
}

// The opcode's upper half names the shape, bit 3 means the last shape of that kind again, and the
// low three bits are the verb. 0x31 paints a new rectangle and 0x39 paints the same one once more.
bool cPictReader::ShapeRecord(uint16_t op, const std::vector<uint8_t>& data)
{
    const auto verb = Verb(op & 7);
    // Verbs above 4 are reserved. Their fixed data has been read by now, so there is nothing left
    // to do.
    if ((op & 7) > 4)
        return true;
    const bool same = (op & 8) != 0;
    Shape* kept;
    Shape::Kind kind;
    switch (op & 0xF0) {
    case 0x30: kept = &rect_; kind = Shape::Kind::kRect; break;
    case 0x40: kept = &roundRect_; kind = Shape::Kind::kRoundRect; break;
    case 0x50: kept = &oval_; kind = Shape::Kind::kOval; break;
    default: return same ? (polygon_.kept ? DrawShape(polygon_, verb) : false) : Polygon(op, data);
    }
    if (!same) {
        const cCanvasRect rect = RectAt(data, 0);
        if (!IsValid(rect))
            return false;
        *kept = {kind, rect, {}, true};
    } else if (!kept->kept) {
        // The same shape is asked for before there was one, so the record counts as not drawable.
        return false;
    }
    // The shape was kept before this call, so a later record can repeat it even if drawing is off
    // now.
    return DrawShape(*kept, verb);
}

bool cPictReader::DrawShape(const Shape& shape, Verb verb)
{
    if (!drawing_)
        return true;
    const auto draw = [&]() {
        switch (shape.kind) {
        case Shape::Kind::kRect: canvas_.Rectangle(shape.rect); break;
        // Takes the corner size in force now, so a repeated round rectangle follows a change of
        // the oval size made in between.
        case Shape::Kind::kRoundRect: canvas_.RoundRect(shape.rect, ovalWidth_, ovalHeight_); break;
        case Shape::Kind::kOval: canvas_.Ellipse(shape.rect); break;
        case Shape::Kind::kPolygon: canvas_.Polygon(shape.points); break;
        }
    };
    if (verb == Verb::kFrame) {
        MakePen();
        // The null brush keeps the inside of the frame untouched. Afterwards the pen's brush is
        // selected again.
        canvas_.SelectObject(nullBrush_);
        draw();
        canvas_.SelectObject(BrushFor(Verb::kPaint));
        return true;
    }
    canvas_.SelectObject(nullPen_);
    if (verb == Verb::kInvert) {
        // The inverting raster operation lasts for this one shape. Without the reset below, later
        // shapes would be drawn with it too.
        canvas_.SetRop2(6);
        canvas_.SelectObject(BrushFor(Verb::kPaint));
        draw();
        canvas_.SetRop2(13);
    } else {
        canvas_.SelectObject(BrushFor(verb));
        draw();
        canvas_.SelectObject(BrushFor(Verb::kPaint));
    }
    // The null pen was selected above, and MakePen would not select an unchanged pen again, so
    // later lines would be invisible without this.
    if (pen_ != kNoObject)
        canvas_.SelectObject(pen_);
    return true;
}

bool cPictReader::Polygon(uint16_t op, const std::vector<uint8_t>& record)
{
    const auto size = size_t(uint16_t(Big16(record, 0)));
    // A polygon too large is read past and not drawn.
    if (size < 10 || size - 10 > kLargestRegion) {
        Skip(size >= 2 ? size - 2 : 0);
        return true;
    }
    std::vector<uint8_t> data;
    // Skips the bounding box and takes the points. The 10 is made up of the size word and these
    // eight bytes: a size of 22 leaves 12 bytes, three points.
    if (!Skip(8) || !Bytes(size - 10, data))
        return true;
    polygon_.kind = Shape::Kind::kPolygon;
    polygon_.points.clear();
    for (size_t i = 0; i + 4 <= data.size(); i += 4)
        polygon_.points.push_back({Big16(data, i + 2), Big16(data, i)});
    polygon_.kept = true;
    return DrawShape(polygon_, Verb(op & 7));
}

bool cPictReader::Arc(uint16_t op, const std::vector<uint8_t>& data)
{
    const auto verb = Verb(op & 7);
    if ((op & 7) > 4)
        return true;
    // Repeats the last arc. Its rectangle and end points are kept already converted, so nothing is
    // computed again.
    if (op & 8) {
        if (!arcKept_)
            return false;
    } else {
        const cCanvasRect rect = RectAt(data, 0);
        int32_t start = Big16(data, 8), arc = Big16(data, 10);
        // A negative sweep is turned into a positive one over the same stretch: start 90 with
        // sweep -30 becomes start 60 with sweep 30.
        if (arc < 0) {
            start += arc;
            arc = -arc;
        }
        const double a = 0.5 * (rect.right - rect.left), b = 0.5 * (rect.bottom - rect.top);
        const int32_t cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
        // Finds the point of the ellipse at a mathematical angle. The sine is subtracted because y
        // grows downwards.
        const auto point = [&](int32_t t) {
            const double r = t / 180.0 * kPi;
            return cCanvasPoint{Clamp16(cx + a * std::cos(r)), Clamp16(cy - b * std::sin(r))};
        };
        arcRect_ = rect;
        // The picture counts degrees clockwise from the top, the canvas wants the ends in
        // anticlockwise order, so the far end comes first. Start 0 with sweep 90 runs from the
        // rightmost point, angle 0, to the top, angle 90.
        arcStart_ = point(90 - arc - start);
        arcEnd_ = point(90 - start);
        arcKept_ = true;
    }
    if (!drawing_)
        return true;
    if (verb == Verb::kInvert)
        return false;
    if (verb == Verb::kFrame) {
        MakePen();
        canvas_.Arc(arcRect_, arcStart_, arcEnd_);
        return true;
    }
    MakePen();
    canvas_.SelectObject(BrushFor(verb));
    canvas_.Pie(arcRect_, arcStart_, arcEnd_);
    canvas_.SelectObject(BrushFor(Verb::kPaint));
    return true;
}

bool cPictReader::Text(const std::vector<uint8_t>& data, uint16_t op)
{
    size_t count;
    if (op == 0x28) {
        v_ = Big16(data, 0);
        h_ = Big16(data, 2);
        count = data[4];
    } else {
        // The distances from the last text position are unsigned here, so they lead only right or
        // down. The position is not advanced by the drawn text, so the next distance counts from
        // the start of this one.
        if (op != 0x2A)
            h_ += data[0];
        if (op == 0x2A)
            v_ += data[0];
        if (op == 0x2B)
            v_ += data[1];
        count = data[op == 0x2B ? 2 : 1];
    }
    std::vector<uint8_t> text;
    // Comes before the drawing check, because the characters have to be passed even when nothing
    // is drawn.
    if (!Bytes(count, text))
        return true;
    if (version_ == 2)
        Pad();
    if (!drawing_)
        return true;
    if (textColorDirty_) {
        canvas_.SetTextColor(foreground_);
        textColorDirty_ = false;
    }
    // The font is made at the first text after a change of face or size, so several changes in a
    // row make one font.
    if (fontDirty_) {
        canvas_.SelectInstead(fontObject_, canvas_.CreateFont(font_));
        fontDirty_ = false;
    }
    const bool modeThree = textMode_ == 3;
    if (modeThree)
        canvas_.SetBkMode(op == 0x28 ? CanvasMode::kTransparent : CanvasMode::kOpaque);
    canvas_.TextOut(Clamp16(h_), Clamp16(v_), std::string(text.begin(), text.end()));
    if (modeThree)
        canvas_.SetBkMode(op == 0x28 ? CanvasMode::kOpaque : CanvasMode::kTransparent);
    return true;
}

// Reads or, with `rows` null, just passes over the pixels of an image. Callers use the second form
// for images they will not draw, so that the next record starts in the right place. Returns false
// when the data runs out.
bool cPictReader::PixelData(int32_t rowBytes, size_t rowLength, int32_t height, bool packed, size_t unit,
                            std::vector<uint8_t>* rows)
{
    // Filled with zeros first, so a packed row that yields too few bytes is zero for the rest.
    if (rows)
        rows->assign(rowLength * size_t(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        if (!packed) {
            std::vector<uint8_t> row;
            if (!Bytes(rowLength, row))
                return false;
            if (rows)
                std::copy(row.begin(), row.end(), rows->begin() + ptrdiff_t(y) * ptrdiff_t(rowLength));
            continue;
        }
        size_t count;
        // Each packed row has its packed length in front, as a word when the unpacked row is
        // longer than 250 bytes and as a byte otherwise.
        if (rowBytes > 250) {
            int16_t word;
            if (!Word(word))
                return false;
            count = uint16_t(word);
        } else {
            if (at_ >= file_.size())
                return false;
            count = file_[at_++];
        }
        std::vector<uint8_t> runs;
        if (!Bytes(count, runs))
            return false;
        // Runs that would fill more than the row are cut at its end.
        size_t filled = 0;
        for (size_t i = 0; i < runs.size();) {
            // A count of 0 or more is followed by that many units plus one; a negative count
            // repeats one unit. 0x02 copies three units, and 0xFE, which is -2, repeats the next
            // one three times. For 16-bit pixels a unit is two bytes.
            const auto n = int8_t(runs[i++]);
            const bool repeat = n < 0;
            const size_t length = (repeat ? size_t(1 - n) : size_t(n) + 1) * unit;
            for (size_t k = 0; k < length; ++k) {
                const size_t from = repeat ? i + k % unit : i + k;
                // A run that reaches beyond the packed bytes of its row stops at their end.
                if (from >= runs.size())
                    break;
                if (rows && filled < rowLength)
                    (*rows)[size_t(y) * rowLength + filled] = runs[from];
                ++filled;
            }
            i += repeat ? unit : length;
        }
    }
    return true;
}

void cPictReader::DrawDib(const cDib& dib, const cCanvasRect& target, uint32_t rop)
{
    std::vector<uint8_t> packedDib = BmpFile(dib);
    // Drops the 14-byte file header, because a packed bitmap in a metafile starts at its info
    // header.
    packedDib.erase(packedDib.begin(), packedDib.begin() + 14);
    canvas_.StretchDib(target, int16_t(dib.width), int16_t(dib.height), packedDib, rop);
}

bool cPictReader::SkipRegion()
{
    int16_t size;
    // The size includes its own word, so a plain rectangular region of size 10 has 8 bytes left to
    // skip.
    return Word(size) && uint16_t(size) >= 2 && uint16_t(size) - 2u <= kLargestRegion && Skip(uint16_t(size) - 2u);
}

// The pixel map after its row bytes word: bounds, packing, pixel size and
// components, then its colour table when it has one.
bool cPictReader::ReadPixMap(int32_t rowBytes, bool table, PixMap& map)
{
    std::vector<uint8_t> fields;
    if (!Bytes(44, fields))
        return false;
    map.rowBytes = rowBytes;
    map.bounds = RectAt(fields, 0);
    // The offsets count from the bounds, as the row bytes word before them was read by the caller.
    map.packType = uint16_t(Big16(fields, 10));
    map.pixelSize = uint16_t(Big16(fields, 26));
    map.cmpCount = uint16_t(Big16(fields, 28));
    if (!table)
        return true;
    std::vector<uint8_t> head;
    if (!Bytes(8, head))
        return false;
    const bool device = (uint16_t(Big16(head, 4)) & kDeviceTable) != 0;
    // The table stores its number of entries less one.
    const size_t entries = size_t(uint16_t(Big16(head, 6))) + 1;
    std::vector<uint8_t> entry;
    // Sized by the pixel depth and not by the table, so any pixel value has a colour: 4 bits give
    // 16 entries. Those the table does not name stay black, and deeper pixels get no table.
    map.colors.assign(map.pixelSize >= 1 && map.pixelSize <= 8 ? size_t(1) << map.pixelSize : 0, 0);
    for (size_t i = 0; i < entries; ++i) {
        if (!Bytes(8, entry))
            return false;
        const size_t index = device ? i : size_t(uint16_t(Big16(entry, 0)));
        // Takes the high byte of each 16-bit part and puts red highest. The canvas colours
        // elsewhere in this reader have red lowest, so the two forms must not be mixed.
        if (index < map.colors.size())
            map.colors[index] = uint32_t(entry[2]) << 16 | uint32_t(entry[4]) << 8 | entry[6];
    }
    return true;
}

// A pixel map's source and target, its region when it has one, and its
// pixels, drawn as a bitmap of 8 bits through its colours or of 24 bits.
bool cPictReader::PixMapImage(const PixMap& map, bool packed, bool region)
{
    cCanvasRect source, target;
    int16_t mode;
    if (!Rect(source) || !Rect(target) || !Word(mode) || (region && !SkipRegion()))
        return false;
    const int32_t width = map.bounds.right - map.bounds.left, height = map.bounds.bottom - map.bounds.top;
    const uint16_t bits = map.pixelSize;
    const bool indexed = bits == 1 || bits == 2 || bits == 4 || bits == 8;
    // A row must be long enough for its pixels: 100 pixels of 4 bits need 50 bytes. The extraction
    // loop below relies on this and checks no bounds.
    if (!IsValid(map.bounds) || (!indexed && bits != 16 && bits != 32) || uint64_t(width) * bits > uint64_t(map.rowBytes) * 8)
        return false;
    // How the rows are kept: packed rows of 32 bits hold their components
    // one after another, packing 2 leaves the pad byte out.
    size_t rowLength = size_t(map.rowBytes), unit = bits == 16 ? 2 : 1;
    // Rows shorter than 8 bytes are stored unpacked, whatever the opcode says.
    bool packedRows = packed && map.rowBytes >= 8;
    if (bits == 16 || bits == 32)
        packedRows = packedRows && map.packType != 1 && map.packType != 2;
    if (bits == 32 && map.packType == 2 && map.rowBytes >= 8)
        rowLength = size_t(width) * 3;
    else if (bits == 32 && packedRows)
        rowLength = size_t(width) * std::max<uint16_t>(map.cmpCount, 3);
    if (uint64_t(rowLength) * uint64_t(height) > kLargestPixMap || !IsValid(target)) {
        // Passes over the pixels without storing them, so an oversized image costs no memory and
        // the records after it can still be read.
        PixelData(map.rowBytes, rowLength, height, packedRows, unit, nullptr);
        return false;
    }
    std::vector<uint8_t> rows;
    if (!PixelData(map.rowBytes, rowLength, height, packedRows, unit, &rows))
        return false;
    // Checked after the pixels have been read, for the position must move on even when nothing is
    // drawn.
    if (!drawing_)
        return true;
    cDib dib;
    // Pixels of 1, 2 and 4 bits are widened to a byte each, so one kind of bitmap serves all the
    // indexed depths.
    if (!NewDib(width, height, indexed ? 8 : 24, map.colors, dib))
        return false;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = rows.data() + size_t(y) * rowLength;
        uint8_t* out = dib.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            if (indexed) {
                const size_t bit = size_t(x) * bits;
                // The leftmost pixel is in the highest bits. With 2 bits and x = 5 the pixel
                // starts at bit 10: byte 1, shifted right by 4, of which two bits are kept.
                out[x] = uint8_t((row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
                continue;
            }
            // Packed 32-bit rows hold one whole component after another, and counting back from
            // cmpCount passes over the leading one when there are four. In the unpacked form with
            // four bytes to a pixel, the first byte is passed over.
            uint32_t rgb;
            if (bits == 16)
                rgb = Rgb555(uint16_t(row[2 * x] << 8 | row[2 * x + 1]));
            else if (packedRows)
                rgb = uint32_t(row[size_t(width) * (map.cmpCount - 3) + size_t(x)]) << 16 |
                      uint32_t(row[size_t(width) * (map.cmpCount - 2) + size_t(x)]) << 8 |
                      row[size_t(width) * (map.cmpCount - 1) + size_t(x)];
            else if (rowLength == size_t(width) * 3)
                rgb = uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
            else
                rgb = uint32_t(row[4 * x + 1]) << 16 | uint32_t(row[4 * x + 2]) << 8 | row[4 * x + 3];
            // A 24-bit bitmap stores blue, green, red.
            out[3 * x] = uint8_t(rgb);
            out[3 * x + 1] = uint8_t(rgb >> 8);
            out[3 * x + 2] = uint8_t(rgb >> 16);
        }
    }
    DrawDib(dib, target, kSrcCopy);
    return true;
}

// DirectBitsRect and DirectBitsRgn: a base address, then a pixel map
// without colour table, always in the packed form its packing says.
bool cPictReader::DirectBits(bool region)
{
    int16_t rowWord;
    PixMap map;
    // Two bytes of the base address came with the opcode's fixed data; this skips the other two.
    if (!Skip(2) || !Word(rowWord) || !ReadPixMap(rowWord & 0x7FFF, false, map))
        return false;
    // Any count other than 4 is taken as 3, which keeps the component offsets in PixMapImage from
    // going below zero.
    map.cmpCount = map.cmpCount == 4 ? 4 : 3;
    return PixMapImage(map, true, region);
}

bool cPictReader::Bitmap(const std::vector<uint8_t>& data, bool packed, bool region)
{
    const uint16_t word = uint16_t(Big16(data, 0));
    const int32_t rowBytes = word & 0x7FFF;
    // The top bit of the row bytes marks a pixel map with colours; without it this is a plain
    // one-bit bitmap.
    if (word & 0x8000) {
        PixMap map;
        if (!ReadPixMap(rowBytes, true, map))
            return false;
        map.cmpCount = map.cmpCount == 4 ? 4 : 3;
        return PixMapImage(map, packed, region);
    }
    cCanvasRect bounds, source, target;
    int16_t mode;
    if (!Rect(bounds) || !Rect(source) || !Rect(target) || !Word(mode) || (region && !SkipRegion()))
        return false;
    const int32_t width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    // The mode indexes the eight raster operations, so it has to be in range before it is used.
    // Refused bitmaps still have their pixels read past.
    if (rowBytes > kLargestRowBytes || !IsValid(bounds) || !IsValid(source) || !IsValid(target) || mode < 0 ||
        mode >= 8 || uint64_t(rowBytes) * uint64_t(height) > kLargestBitmap) {
        PixelData(rowBytes, size_t(rowBytes), std::max(0, height), packed, 1, nullptr);
        return false;
    }
    std::vector<uint8_t> rows;
    if (!PixelData(rowBytes, size_t(rowBytes), height, packed, 1, &rows))
        return false;
    if (!drawing_)
        return true;
    cDib dib;
    if (!NewDib(width, height, 1, {0x000000, 0xFFFFFF}, dib))
        return false;
    // Row lengths differ, as bitmap rows are padded to four bytes: 10 pixels may take 2 bytes in
    // the picture and 4 here. Copying the shorter length stays inside both.
    const uint32_t copied = std::min<uint32_t>(uint32_t(rowBytes), cDib::RowBytes(width, 1));
    for (int32_t y = 0; y < height; ++y)
        std::copy_n(rows.begin() + ptrdiff_t(y) * rowBytes, copied, dib.Row(y));
    DrawDib(dib, target, kRops[mode]);
    return true;
}

// The opcode picks the brush slot. The fixed data holds the type and an 8 by 8 one-bit pattern,
// which follows the type word.
bool cPictReader::PixelPattern(const std::vector<uint8_t>& data, uint16_t op)
{
    const int16_t type = Big16(data, 0);
    std::array<uint8_t, 8> pattern{};
    std::copy_n(data.begin() + 2, 8, pattern.begin());
    const int which = op == 0x12 ? kBackBrush : op == 0x13 ? kPenPattern : kFillBrush;
    if (type == 2) {
        std::vector<uint8_t> rgb;
        if (!Bytes(6, rgb))
            return false;
        // As in the colour records, the high byte of each part is used and red goes lowest.
        const uint32_t color = uint32_t(rgb[0]) | uint32_t(rgb[2]) << 8 | uint32_t(rgb[4]) << 16;
        SetPattern(which, pattern, color);
        if (op == 0x13)
            canvas_.SelectInstead(pen_, canvas_.CreatePen(CanvasStyle::kPenSolid, int16_t((penV_ + penH_) / 2), color));
        return true;
    }
    if (type == 1) {
        int16_t rowWord;
        PixMap map;
        if (!Word(rowWord) || !ReadPixMap(rowWord & 0x7FFF, true, map))
            return false;
        const int32_t rowBytes = rowWord & 0x7FFF;
        // The coloured pattern is read past, and the one-bit pattern takes its place, blended from
        // black. The result is still false, so the user is told that it was not drawn as stored.
        PixelData(rowBytes, size_t(rowBytes), std::max(0, map.bounds.bottom - map.bounds.top), rowBytes >= 8, 1, nullptr);
        SetPattern(which, pattern, 0);
    }
    return false;
}
