// The recording canvas: records are kept as 16-bit words and the header
// is put before them when the recording ends.
#include "platform/wordproc/MetaCanvas.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns drawing calls into metafile records. Each call packs its parameters as 16-bit words, a
// 32-bit value low half first, and hands them to Record, which puts size and function before them
// and appends all to one word list. The Create calls also claim a slot in the object table, and
// they must do so in step with their records, since later records name objects by slot. Close adds
// the end record, builds the header from the totals gathered on the way and writes the words out
// low byte first.
std::vector<uint16_t> Long(uint32_t value)
{
    return {uint16_t(value), uint16_t(value >> 16)};
}

// Keeps the bit pattern, so -1 becomes 0xFFFF.
uint16_t Word(int16_t value)
{
    return uint16_t(value);
}

// Bytes as words, the last padded with 0.
void AppendBytes(std::vector<uint16_t>& words, const uint8_t* bytes, size_t count)
{
    // The first byte of a pair is the low one: the text "odd" becomes 0x646F and 0x0064.
    for (size_t i = 0; i < count; i += 2)
        words.push_back(uint16_t(bytes[i] | (i + 1 < count ? bytes[i + 1] << 8 : 0)));
}

}  // namespace

cMetaCanvas::cMetaCanvas() = default;

// The size counts words and includes its own two and the function's one, so a LineTo with two
// parameters has size 5. Every record passes through here, which keeps largestRecord_ right for
// the header.
void cMetaCanvas::Record(uint16_t function, const std::vector<uint16_t>& words)
{
    if (closed_)
        return;
    const auto size = uint32_t(3 + words.size());
    records_.push_back(uint16_t(size));
    records_.push_back(uint16_t(size >> 16));
    records_.push_back(function);
    records_.insert(records_.end(), words.begin(), words.end());
    largestRecord_ = std::max(largestRecord_, size);
}

// Metafile records hold a call's parameters last to first, hence y before x.
void cMetaCanvas::Point(uint16_t function, int16_t x, int16_t y)
{
    Record(function, {Word(y), Word(x)});
}

// The rectangle is stored last to first as well. Parameters that follow it in the call, such as
// the corners of RoundRect or the end points of Arc, therefore go in `before`, themselves
// reversed.
void cMetaCanvas::Box(uint16_t function, const cCanvasRect& rect, std::vector<uint16_t> before)
{
    before.insert(before.end(), {Word(rect.bottom), Word(rect.right), Word(rect.top), Word(rect.left)});
    Record(function, before);
}

// Points in an array keep x before y, unlike the single point of Point; their count goes first.
void cMetaCanvas::Points(uint16_t function, const std::vector<cCanvasPoint>& points)
{
    std::vector<uint16_t> words{uint16_t(points.size())};
    for (const cCanvasPoint& p : points)
        words.insert(words.end(), {Word(p.x), Word(p.y)});
    Record(function, words);
}

// The slot number is worked out before push_back, which would invalidate the iterator. With slots
// used, free, used the answer is 1; with all three used it is 3 and the table grows. The table
// never shrinks, so its size is the most objects alive at once, as the header needs.
uint16_t cMetaCanvas::TakeSlot()
{
    const auto free = std::find(slots_.begin(), slots_.end(), false);
    const auto slot = uint16_t(free - slots_.begin());
    if (free == slots_.end())
        slots_.push_back(true);
    else
        *free = true;
    return slot;
}

void cMetaCanvas::SetMapMode(uint16_t mode) { Record(MetaRecord::kSetMapMode, {mode}); }
void cMetaCanvas::SetWindowOrg(int16_t x, int16_t y) { Point(MetaRecord::kSetWindowOrg, x, y); }
void cMetaCanvas::SetWindowExt(int16_t x, int16_t y) { Point(MetaRecord::kSetWindowExt, x, y); }

uint16_t cMetaCanvas::CreatePen(uint16_t style, int16_t width, uint32_t color)
{
    // The width is stored as a point whose y is unused, hence the 0 after it.
    std::vector<uint16_t> words{style, Word(width), 0};
    for (uint16_t w : Long(color))
        words.push_back(w);
    Record(MetaRecord::kCreatePenIndirect, words);
    return TakeSlot();
}

uint16_t cMetaCanvas::CreateBrush(uint16_t style, uint32_t color, uint16_t hatch)
{
    std::vector<uint16_t> words{style};
    for (uint16_t w : Long(color))
        words.push_back(w);
    words.push_back(hatch);
    Record(MetaRecord::kCreateBrushIndirect, words);
    return TakeSlot();
}

uint16_t cMetaCanvas::CreateFont(const cCanvasFont& font)
{
    // The byte fields share words in pairs, the first in the low byte: italic 1 and underline 1
    // give 0x0101.
    std::vector<uint16_t> words{Word(font.height), Word(font.width), Word(font.escapement),
                                Word(font.orientation), Word(font.weight),
                                uint16_t(font.italic | font.underline << 8),
                                uint16_t(font.strikeOut | font.charSet << 8),
                                uint16_t(font.outPrecision | font.clipPrecision << 8),
                                uint16_t(font.quality | font.pitchAndFamily << 8)};
    uint8_t face[32] = {};
    // At most 31 bytes are copied into the zeroed array, so a longer name is cut and still ends
    // with a 0.
    std::memcpy(face, font.face.data(), std::min<size_t>(font.face.size(), sizeof face - 1));
    AppendBytes(words, face, sizeof face);
    Record(MetaRecord::kCreateFontIndirect, words);
    return TakeSlot();
}

void cMetaCanvas::SelectObject(uint16_t object) { Record(MetaRecord::kSelectObject, {object}); }

void cMetaCanvas::DeleteObject(uint16_t object)
{
    Record(MetaRecord::kDeleteObject, {object});
    // The slot is marked free but not removed, so higher handles keep their numbers.
    if (object < slots_.size())
        slots_[object] = false;
}

void cMetaCanvas::SelectInstead(uint16_t& held, uint16_t made)
{
    // The new object is selected first, so the held one is no longer in use when it is deleted.
    SelectObject(made);
    if (held != kNoObject)
        DeleteObject(held);
    held = made;
}

void cMetaCanvas::SetTextColor(uint32_t color) { Record(MetaRecord::kSetTextColor, Long(color)); }
void cMetaCanvas::SetBkColor(uint32_t color) { Record(MetaRecord::kSetBkColor, Long(color)); }
void cMetaCanvas::SetBkMode(uint16_t mode) { Record(MetaRecord::kSetBkMode, {mode}); }
void cMetaCanvas::SetTextAlign(uint16_t align) { Record(MetaRecord::kSetTextAlign, {align}); }
void cMetaCanvas::SetPolyFillMode(uint16_t mode) { Record(MetaRecord::kSetPolyFillMode, {mode}); }
void cMetaCanvas::SetRop2(uint16_t mode) { Record(MetaRecord::kSetRop2, {mode}); }
void cMetaCanvas::SaveDC() { Record(MetaRecord::kSaveDC, {}); }
// -1 asks for the state saved most recently.
void cMetaCanvas::RestoreDC() { Record(MetaRecord::kRestoreDC, {Word(-1)}); }
void cMetaCanvas::IntersectClipRect(const cCanvasRect& rect) { Box(MetaRecord::kIntersectClipRect, rect); }

void cMetaCanvas::MoveTo(int16_t x, int16_t y) { Point(MetaRecord::kMoveTo, x, y); }
void cMetaCanvas::LineTo(int16_t x, int16_t y) { Point(MetaRecord::kLineTo, x, y); }
void cMetaCanvas::Polyline(const std::vector<cCanvasPoint>& points) { Points(MetaRecord::kPolyline, points); }
void cMetaCanvas::Polygon(const std::vector<cCanvasPoint>& points) { Points(MetaRecord::kPolygon, points); }

void cMetaCanvas::PolyPolygon(const std::vector<std::vector<cCanvasPoint>>& polygons)
{
    // All the counts come before all the points: a triangle and a square give 2, 3, 4 and then
    // seven points.
    std::vector<uint16_t> words{uint16_t(polygons.size())};
    for (const auto& polygon : polygons)
        words.push_back(uint16_t(polygon.size()));
    for (const auto& polygon : polygons)
        for (const cCanvasPoint& p : polygon)
            words.insert(words.end(), {Word(p.x), Word(p.y)});
    Record(MetaRecord::kPolyPolygon, words);
}

void cMetaCanvas::Rectangle(const cCanvasRect& rect) { Box(MetaRecord::kRectangle, rect); }

void cMetaCanvas::RoundRect(const cCanvasRect& rect, int16_t cornerWidth, int16_t cornerHeight)
{
    Box(MetaRecord::kRoundRect, rect, {Word(cornerHeight), Word(cornerWidth)});
}

void cMetaCanvas::Ellipse(const cCanvasRect& rect) { Box(MetaRecord::kEllipse, rect); }

void cMetaCanvas::Arc(const cCanvasRect& rect, cCanvasPoint start, cCanvasPoint end)
{
    Box(MetaRecord::kArc, rect, {Word(end.y), Word(end.x), Word(start.y), Word(start.x)});
}

void cMetaCanvas::Pie(const cCanvasRect& rect, cCanvasPoint start, cCanvasPoint end)
{
    Box(MetaRecord::kPie, rect, {Word(end.y), Word(end.x), Word(start.y), Word(start.x)});
}

void cMetaCanvas::Chord(const cCanvasRect& rect, cCanvasPoint start, cCanvasPoint end)
{
    Box(MetaRecord::kChord, rect, {Word(end.y), Word(end.x), Word(start.y), Word(start.x)});
}

void cMetaCanvas::SetPixel(int16_t x, int16_t y, uint32_t color)
{
    std::vector<uint16_t> words = Long(color);
    words.insert(words.end(), {Word(y), Word(x)});
    Record(MetaRecord::kSetPixel, words);
}

void cMetaCanvas::TextOut(int16_t x, int16_t y, const std::string& text)
{
    // The count is in bytes without the padding, so a reader can drop the extra 0 of an odd text.
    // Position follows the text, y first.
    std::vector<uint16_t> words{uint16_t(text.size())};
    AppendBytes(words, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    words.insert(words.end(), {Word(y), Word(x)});
    Record(MetaRecord::kTextOut, words);
}

void cMetaCanvas::StretchDib(const cCanvasRect& destination, int16_t sourceWidth, int16_t sourceHeight,
                             const std::vector<uint8_t>& packedDib, uint32_t rop)
{
    // The nine words after the operation are colour use, source height, width, y and x, then
    // destination height, width, y and x. The destination's extents are differences: left 10 and
    // right 60 give a width of 50.
    std::vector<uint16_t> words = Long(rop);
    // Colours by RGB; the source is the whole bitmap.
    words.insert(words.end(), {0, Word(sourceHeight), Word(sourceWidth), 0, 0,
                               Word(int16_t(destination.bottom - destination.top)),
                               Word(int16_t(destination.right - destination.left)), Word(destination.top),
                               Word(destination.left)});
    AppendBytes(words, packedDib.data(), packedDib.size());
    Record(MetaRecord::kStretchDib, words);
}

cMetafile cMetaCanvas::Close()
{
    // A second Close answers an empty metafile.
    if (closed_)
        return cMetafile();
    // Has to come before closed_ is set, or Record would drop it, and before the total, which
    // counts it.
    Record(MetaRecord::kEof, {});
    closed_ = true;
    // In words, header included: an empty recording gives 9 + 3 = 12.
    const auto total = uint32_t(cMetafile::kHeaderSize / 2 + records_.size());
    std::vector<uint16_t> header{1, 9, 0x0300, uint16_t(total), uint16_t(total >> 16), uint16_t(slots_.size()),
                                 uint16_t(largestRecord_), uint16_t(largestRecord_ >> 16), 0};
    std::vector<uint8_t> bits;
    bits.reserve(total * 2);
    for (const auto& words : {std::cref(header), std::cref(records_)})
        for (uint16_t w : words.get()) {
            bits.push_back(uint8_t(w));
            bits.push_back(uint8_t(w >> 8));
        }
    records_.clear();
    return cMetafile(std::move(bits));
}
