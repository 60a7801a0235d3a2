// WPG records onto the recording canvas.
#include "wpfilters/WPG/WpgReader.h"

#include "wpfilters/frame/Dib.h"

#include <algorithm>
#include <cmath>

namespace {

// Marks a fill_, pen_ or font_ for which nothing has been made yet. The header starts all three at
// 0xFFFF, so the two values must agree.
constexpr uint16_t kNone = kNoObject;
constexpr double kPi = 3.1415926536;
// Bitmaps larger than this draw only their bottom rows.
constexpr uint32_t kLargestDrawnBitmap = 120000;

namespace Type {
constexpr uint8_t kFill = 0x01, kLine = 0x02, kMarker = 0x03, kPolymarker = 0x04, kLineSegment = 0x05,
                  kPolyline = 0x06, kRectangle = 0x07, kPolygon = 0x08, kEllipse = 0x09, kBitmap1 = 0x0B,
                  kText1 = 0x0C, kTextAttributes = 0x0D, kColorMap = 0x0E, kStart = 0x0F, kEnd = 0x10,
                  kCurve = 0x13, kBitmap2 = 0x14, kText2 = 0x18;
}  // namespace Type

// Pen styles by line style; styles past the table are solid.
constexpr uint16_t kPenStyles[16] = {5, 0, 1, 2, 3, 1, 4, 1, 4, 1, 2, 2, 1, 4, 4, 4};

// Packs a colour as a COLORREF, with red in the lowest byte: Rgb(170, 85, 0) is 0x0055AA. Bitmap
// has to swap red and blue because a DIB's colour table has them the other way round.
uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return red | green << 8 | blue << 16;
}

// The standard VGA colours: sixteen, sixteen greys, then nine ramps of 24
// hues (three brightnesses by three saturations), then black.
std::array<uint32_t, 256> DefaultPalette()
{
    static constexpr uint32_t kSixteen[16][3] = {
        {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170}, {170, 85, 0},
        {170, 170, 170}, {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255}, {255, 85, 85},
        {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    // The braces set every entry to zero. The code below fills 16 + 16 + 216 = 248 of them, and
    // the last eight stay black because of this.
    std::array<uint32_t, 256> palette{};
    for (int i = 0; i < 16; ++i)
        palette[size_t(i)] = Rgb(kSixteen[i][0], kSixteen[i][1], kSixteen[i][2]);
    for (uint32_t i = 0; i < 16; ++i)
        palette[16 + i] = Rgb(i * 17, i * 17, i * 17);
    size_t next = 32;
    for (const uint32_t bright : {255u, 113u, 65u})
        for (const double low : {0.0, 0.5, 0.72}) {
            // The weakest component of the ramp. With bright 255 and low 0.5 it is 127, so at step
            // 1 rising is 127 + 128 / 4 = 159 and falling is 255 - 32 = 223.
            const auto floor = uint32_t(bright * low);
            for (int hue = 0; hue < 24; ++hue) {
                // Around the wheel in six sides of four steps.
                const int side = hue / 4, step = hue % 4;
                const uint32_t rising = floor + (bright - floor) * uint32_t(step) / 4;
                const uint32_t falling = bright - (bright - floor) * uint32_t(step) / 4;
                uint32_t c[3];
                switch (side) {
                case 0: c[0] = floor; c[1] = rising; c[2] = bright; break;  // blue to cyan
                case 1: c[0] = floor; c[1] = bright; c[2] = falling; break;
                case 2: c[0] = rising; c[1] = bright; c[2] = floor; break;
                case 3: c[0] = bright; c[1] = falling; c[2] = floor; break;
                case 4: c[0] = bright; c[1] = floor; c[2] = rising; break;
                default: c[0] = falling; c[1] = floor; c[2] = bright; break;
                }
                palette[next++] = Rgb(c[0], c[1], c[2]);
            }
        }
    return palette;
}

// Reads a signed little-endian word. A word that does not lie wholly inside the data reads as 0,
// so the handlers can ask for any field of a short record without checking its length first.
int16_t Int(std::span<const uint8_t> data, size_t at)
{
    return at + 2 <= data.size() ? int16_t(data[at] | data[at + 1] << 8) : 0;
}

uint16_t Word(std::span<const uint8_t> data, size_t at)
{
    return uint16_t(Int(data, at));
}

uint8_t Byte(std::span<const uint8_t> data, size_t at)
{
    return at < data.size() ? data[at] : 0;
}

// Limits a value to the canvas's 16-bit range and drops its fraction. Coordinates are worked out
// in wider types and brought here last, so a shape past the edge stops at the limit and does not
// wrap to the other side.
int16_t Clamp16(double v)
{
    return int16_t(std::clamp(v, double(INT16_MIN), double(INT16_MAX)));
}

}  // namespace

// The file is held by reference and records are views into it, so the caller's vector must outlive
// the reader and stay unchanged while it is in use.
cWpgReader::cWpgReader(const std::vector<uint8_t>& file, cMetaCanvas& canvas)
    : file_(file), canvas_(canvas), palette_(DefaultPalette())
{
}

// Reads one record's type, length and data, and moves at_ past them. at_ never exceeds the file's
// size, which keeps the subtraction in the last length test from wrapping. After a false answer
// at_ may stand inside a cut header, so reading cannot be resumed.
bool cWpgReader::ReadRecord(Record& record)
{
    if (at_ + 2 > file_.size())
        return false;
    record.type = file_[at_++];
    uint64_t length = file_[at_++];
    // A length byte of 0xFF means that a word follows. If that word's top bit is set, its other 15
    // bits are the high half of the length and the next word is the low half: FF 01 80 02 00 gives
    // 1 << 16 | 2 = 65538.
    if (length == 0xFF) {
        if (at_ + 2 > file_.size())
            return false;
        length = file_[at_] | file_[at_ + 1] << 8;
        at_ += 2;
        if (length & 0x8000) {
            if (at_ + 2 > file_.size())
                return false;
            length = (length & 0x7FFF) << 16 | uint64_t(file_[at_] | file_[at_ + 1] << 8);
            at_ += 2;
        }
    }
    // A record cut by the end of the file ends the picture.
    if (length > file_.size() - at_)
        return false;
    record.data = std::span<const uint8_t>(file_.data() + at_, size_t(length));
    at_ += size_t(length);
    return true;
}

// Must come before Next, because Turn needs the frame that is set here to place every later y
// coordinate.
bool cWpgReader::First()
{
    Record start;
    if (!ReadRecord(start) || start.type != Type::kStart)
        return false;
    frame_ = {0, 0, Int(start.data, 2), Int(start.data, 4)};
    canvas_.SetTextAlign(8);
    return true;
}

bool cWpgReader::Next(bool& ended)
{
    Record record;
    // The end of the picture counts as success, so the caller has to look at `ended` to know when
    // to stop; a true answer alone does not mean that something was drawn.
    ended = !ReadRecord(record) || record.type == Type::kEnd;
    return ended || Draw(record);
}

void cWpgReader::Finish()
{
    for (uint16_t made : {fill_, pen_, font_})
        if (made != kNone)
            canvas_.DeleteObject(made);
    // Forgetting the ids makes a second call harmless, as no object is then deleted twice.
    fill_ = pen_ = font_ = kNone;
}

// Mirrors a y coordinate within the frame: with a top of 0 and a bottom of 1000, 200 becomes 800.
// It suits positions only; a height or radius must be added or subtracted after the turn.
int16_t cWpgReader::Turn(int32_t y) const
{
    return Clamp16(double(frame_.top) + frame_.bottom - y);
}

std::vector<cCanvasPoint> cWpgReader::Points(const Record& r, size_t at, size_t count) const
{
    std::vector<cCanvasPoint> points;
    // The record's own count is cut to the whole points it really holds: 14 bytes read from offset
    // 2 give at most 3 points, whatever the count says. The inner min keeps the subtraction from
    // wrapping when the data ends before `at`.
    count = std::min(count, (r.data.size() - std::min(r.data.size(), at)) / 4);
    for (size_t i = 0; i < count; ++i)
        points.push_back({Int(r.data, at + 4 * i), Turn(Int(r.data, at + 4 * i + 2))});
    return points;
}

bool cWpgReader::Draw(const Record& r)
{
    switch (r.type) {
    case Type::kFill: return FillAttributes(r);
    case Type::kLine: return LineAttributes(r);
    case Type::kMarker:
        // Marker types above 9 become 0, for which Marker draws nothing. The colour is kept as an
        // index, so a colour map arriving before the markers are drawn still changes it, while
        // pens and brushes fix their colour when made.
        markerType_ = Byte(r.data, 0) > 9 ? 0 : Byte(r.data, 0);
        markerColor_ = Byte(r.data, 1);
        markerHeight_ = Int(r.data, 2);
        return true;
    case Type::kPolymarker: return Polymarker(r);
    case Type::kLineSegment:
        canvas_.MoveTo(Int(r.data, 0), Turn(Int(r.data, 2)));
        canvas_.LineTo(Int(r.data, 4), Turn(Int(r.data, 6)));
        return true;
    case Type::kPolyline: canvas_.Polyline(Points(r, 2, Word(r.data, 0))); return true;
    case Type::kPolygon: canvas_.Polygon(Points(r, 2, Word(r.data, 0))); return true;
    case Type::kRectangle: {
        // The corner given is the lower left, as the picture's y axis
        // runs up.
        const int16_t x = Int(r.data, 0), y = Turn(Int(r.data, 2));
        // Since y has been turned, the top edge is y less the height. In a frame 1000 high, a
        // corner at 100 with height 200 gives a bottom of 900 and a top of 700.
        canvas_.Rectangle({x, Clamp16(y - Int(r.data, 6)), Clamp16(x + Int(r.data, 4)), y});
        return true;
    }
    case Type::kEllipse: return Ellipse(r);
    case Type::kBitmap1: return Bitmap(r, false);
    case Type::kBitmap2: return Bitmap(r, true);
    case Type::kText1: return Text(r);
    case Type::kTextAttributes: return TextAttributes(r);
    case Type::kColorMap: return ColorMap(r);
    // Start is read by First, so another one among the records is answered false and warned of.
    case Type::kStart: return false;
    case Type::kCurve: return CurvedPolyline(r);
    case Type::kText2: return Text2(r);
    default:
        // Records of no drawing, and types past the table, are passed over.
        return true;
    }
}

// Fill patterns are drawn as solid colour, which the framework's player
// can show; the pattern's colour is the brush's.
bool cWpgReader::FillAttributes(const Record& r)
{
    const uint8_t style = Byte(r.data, 0);
    const uint32_t color = style == 0xFF ? 0xFFFFFF : Color(Byte(r.data, 1));
    // The canvas's text colour changes along with the brush, so text after this record takes the
    // fill colour until a text attributes record sets its own.
    canvas_.SetTextColor(color);
    canvas_.SelectInstead(fill_, canvas_.CreateBrush(CanvasStyle::kBrushSolid, color));
    return true;
}

bool cWpgReader::LineAttributes(const Record& r)
{
    const uint8_t style = Byte(r.data, 0);
    canvas_.SelectInstead(pen_, canvas_.CreatePen(style < 16 ? kPenStyles[style] : CanvasStyle::kPenSolid,
                                                  Int(r.data, 2), Color(Byte(r.data, 1))));
    return true;
}

bool cWpgReader::Polymarker(const Record& r)
{
    // Markers get a pen and brush of their own, made for this record only. The pen thickens with
    // the marker: a height of 100 gives a width of 21.
    const uint16_t pen = canvas_.CreatePen(CanvasStyle::kPenSolid, int16_t(markerHeight_ / 5 + 1), Color(markerColor_));
    const uint16_t brush = canvas_.CreateBrush(CanvasStyle::kBrushSolid, Color(markerColor_));
    canvas_.SelectObject(pen);
    canvas_.SelectObject(brush);
    bool drawn = true;
    // Marker stands before the && so that it is called for every point, even after one has failed.
    for (const cCanvasPoint& p : Points(r, 2, Word(r.data, 0)))
        drawn = Marker(p.x, p.y) && drawn;
    // Back to the fill brush and line pen, or fresh standard ones.
    canvas_.SelectObject(fill_ != kNone ? fill_ : (fill_ = canvas_.CreateBrush(CanvasStyle::kBrushSolid, 0xFFFFFF)));
    canvas_.SelectObject(pen_ != kNone ? pen_ : (pen_ = canvas_.CreatePen(CanvasStyle::kPenSolid, 1, 0)));
    canvas_.DeleteObject(pen);
    canvas_.DeleteObject(brush);
    return drawn;
}

// Draws one marker around a point whose y has already been turned by Points; turning it again
// would mirror it back. The sums are done in 32 bits and clamped as they reach the canvas.
bool cWpgReader::Marker(int16_t x, int16_t y)
{
    const int32_t h = markerHeight_, half = h / 2;
    const auto box = [&]() { return cCanvasRect{Clamp16(x - half), Clamp16(y - half), Clamp16(x + half), Clamp16(y + half)}; };
    const auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        canvas_.MoveTo(Clamp16(x1), Clamp16(y1));
        canvas_.LineTo(Clamp16(x2), Clamp16(y2));
    };
    const auto plus = [&]() {
        line(x - half, y, x + half, y);
        line(x, y - half, x, y + half);
    };
    const auto cross = [&]() {
        const int32_t d = h * 5 / 7;
        line(x - d, y - d, x + d, y + d);
        line(x + d, y - d, x - d, y + d);
    };
    const auto polygon = [&](std::vector<std::pair<int32_t, int32_t>> corners) {
        std::vector<cCanvasPoint> points;
        for (const auto& [px, py] : corners)
            points.push_back({Clamp16(px), Clamp16(py)});
        canvas_.Polygon(points);
    };
    switch (markerType_) {
    case 1: case 4: canvas_.Ellipse(box()); break;
    case 2: plus(); break;
    case 3: plus(); cross(); break;
    case 5: canvas_.Rectangle(box()); break;
    case 6: polygon({{x, y + 2 * h / 3}, {x - half, y - h / 4}, {x + half, y - h / 4}}); break;
    case 7: polygon({{x - half, y + h / 4}, {x + half, y + h / 4}, {x, y - 2 * h / 3}}); break;
    // The corners are deliberately not in order around the box: the outline crosses itself in the
    // middle and makes two triangles that meet at their tips. Sorting them would give a plain
    // square.
    case 8: polygon({{x - half, y - half}, {x - half, y + half}, {x + half, y - half}, {x + half, y + half}}); break;
    case 9: cross(); break;
    default: break;
    }
    return true;
}

bool cWpgReader::Ellipse(const Record& r)
{
    const int16_t cx = Int(r.data, 0), cy = Turn(Int(r.data, 2));
    const int16_t rx = Int(r.data, 4), ry = Int(r.data, 6);
    const int16_t start = Int(r.data, 10), end = Int(r.data, 12);
    const uint16_t flags = Word(r.data, 14);
    const cCanvasRect rect{Clamp16(cx - rx), Clamp16(cy - ry), Clamp16(cx + rx), Clamp16(cy + ry)};
    // 0 to 359 and 0 to 360 both go all the way round.
    if (start == 0 && (end == 359 || end == 360)) {
        canvas_.Ellipse(rect);
        return true;
    }
    // An arc needs a positive radius both ways; otherwise nothing is drawn and the caller warns.
    if (rx <= 0 || ry <= 0)
        return false;
    // Finds the point of the ellipse at an angle in degrees. The sine is subtracted because the
    // canvas's y axis runs down: around (500, 500) with radii of 100, 0 degrees gives (600, 500)
    // and 90 degrees a y of 400.
    const auto point = [&](int16_t angle) {
        const double t = angle / 180.0 * kPi;
        return cCanvasPoint{Clamp16((rect.left + rect.right) / 2 + rx * std::cos(t)),
                            Clamp16((rect.top + rect.bottom) / 2 - ry * std::sin(t))};
    };
    if (flags & 1)
        canvas_.Pie(rect, point(end), point(start));
    else if (flags & 2)
        canvas_.Chord(rect, point(end), point(start));
    return true;
}

// Replaces palette entries for the records that follow. A triple is taken only if all three of its
// bytes are present, and a start of 250 with a count of 10 sets just entries 250 to 255.
bool cWpgReader::ColorMap(const Record& r)
{
    const uint16_t start = Word(r.data, 0);
    const uint16_t count = Word(r.data, 2);
    // Entries past the palette's 256 are dropped.
    for (uint32_t i = 0; i < count && start + i < 256 && 4 + 3 * i + 2 < r.data.size(); ++i)
        palette_[start + i] = Rgb(r.data[4 + 3 * i], r.data[5 + 3 * i], r.data[6 + 3 * i]);
    return true;
}

void cWpgReader::MakeFont()
{
    canvas_.SelectInstead(font_, canvas_.CreateFont(logFont_));
}

bool cWpgReader::TextAttributes(const Record& r)
{
    logFont_.height = Int(r.data, 2);
    // The width is five eighths of the height, so 160 gives 100. No font is made yet: the text
    // handlers call MakeFont once the size is final.
    logFont_.width = int16_t(logFont_.height * 5 / 8);
    const uint16_t type = Word(r.data, 14);
    bool known = true;
    if (type == 0x0D50)
        logFont_.pitchAndFamily = 48;
    else if (type == 0x1150)
        logFont_.pitchAndFamily = 32;
    else
        known = false;
    canvas_.SetTextColor(Color(Byte(r.data, 19)));
    return known;
}

bool cWpgReader::Text(const Record& r)
{
    // The characters start at byte 6. The start and the length are both limited to the data,
    // because a subspan beyond its end is undefined.
    const std::span<const uint8_t> text = r.data.subspan(std::min<size_t>(6, r.data.size()));
    const size_t length = std::min<size_t>(Word(r.data, 0), text.size());
    MakeFont();
    canvas_.TextOut(Int(r.data, 2), Turn(Int(r.data, 4)), std::string(text.begin(), text.begin() + ptrdiff_t(length)));
    return true;
}

// Type 2 text carries codes among its characters: those are passed over
// by their lengths, and a font change may give a size in per cent.
bool cWpgReader::Text2(const Record& r)
{
    // The text begins at byte 21, and its stated length is cut to what the record holds.
    const size_t length = std::min<size_t>(Word(r.data, 6), r.data.size() - std::min<size_t>(r.data.size(), 21));
    const std::span<const uint8_t> text = r.data.subspan(std::min<size_t>(21, r.data.size()), length);
    static constexpr uint8_t kFixed[8] = {4, 9, 11, 3, 3, 5, 6, 7};
    // `first` equal to the text's size means that no printable character has been met yet.
    size_t first = text.size(), printable = 0;
    int percent = 0;
    for (size_t i = 0; i < text.size();) {
        const uint8_t c = text[i];
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xC0)) {
            ++i;
        } else if (c >= 0xC0 && c <= 0xC7) {
            i += kFixed[c - 0xC0];
        } else if (c >= 0xD0) {
            // The word after the code and its subtype counts the bytes that follow it, so a word
            // of 6 moves on by 10. The added 4 also ensures that the loop advances when the word
            // is 0.
            const size_t skip = size_t(Word(text, i + 2)) + 4;
            if (c == 0xD1 && Byte(text, i + 1) == 1)
                percent = Byte(text, i + 34);
            i += skip;
        } else {
            if (first == text.size())
                first = i;
            ++printable;
            ++i;
        }
    }
    // Text made up of codes alone returns here, before the font settings are touched.
    if (!printable)
        return true;
    logFont_.height = Int(r.data, 18);
    // A height of 200 at 150 per cent becomes 300, with a width of 187. Without a percentage the
    // width stays as the last text attributes left it.
    if (percent) {
        logFont_.height = int16_t(percent * logFont_.height / 100);
        logFont_.width = int16_t(logFont_.height * 5 / 8);
    }
    MakeFont();
    const size_t count = std::min(printable, text.size() - first);
    canvas_.TextOut(Int(r.data, 8), Turn(Int(r.data, 10)),
                    std::string(text.begin() + ptrdiff_t(first), text.begin() + ptrdiff_t(first + count)));
    return true;
}

bool cWpgReader::CurvedPolyline(const Record& r)
{
    const std::vector<cCanvasPoint> p = Points(r, 6, Word(r.data, 4));
    if (p.empty())
        return true;
    canvas_.MoveTo(p[0].x, p[0].y);
    // Each curve takes four points, two ends with two controls between, and its last point starts
    // the next: 7 points make two curves, at 0 and 3. Points left over that do not complete a
    // curve are not drawn.
    for (size_t q = 0; q + 3 < p.size(); q += 3)
        for (int piece = 1; piece <= 10; ++piece) {
            const float t = float(piece) / 10, u = 1 - t;
            // These are the cubic Bezier weights, which add up to 1; halfway they are 0.125,
            // 0.375, 0.375 and 0.125. At piece 10 only the last is left, so the curve ends exactly
            // on its end point.
            const float w[4] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
            float x = 0, y = 0;
            for (int k = 0; k < 4; ++k) {
                x += w[k] * p[q + size_t(k)].x;
                y += w[k] * p[q + size_t(k)].y;
            }
            canvas_.LineTo(Clamp16(x), Clamp16(y));
        }
    return true;
}

// Unpacks the run-length coded rows into a DIB, adds the current palette and stretches it onto the
// canvas. Nothing is drawn for a depth other than 1, 4 or 8, while a picture with a bad code is
// still drawn but answered false.
bool cWpgReader::Bitmap(const Record& r, bool second)
{
    // One layout: rotation, x1, y1, x2, y2, width, height, depth,
    // resolutions, rows.
    const size_t header = second ? 20 : 10;
    int32_t x1 = 0, y1 = 0, x2, y2;
    const int32_t width = Word(r.data, header - 10), height = Word(r.data, header - 8);
    const uint16_t depth = Word(r.data, header - 6);
    // At least 1, as the resolution is a divisor below.
    const int32_t xResolution = std::max<int32_t>(1, Word(r.data, header - 4));
    const int32_t yResolution = std::max<int32_t>(1, Word(r.data, header - 2));
    if (second) {
        x1 = Int(r.data, 2);
        y1 = Int(r.data, 4);
        x2 = Int(r.data, 6);
        y2 = Int(r.data, 8);
    } else {
        // The first type has no corners, so its size follows from its resolution: 300 pixels at 75
        // to the inch are 4800 units. It sits at the frame's lower left.
        x2 = width * 1200 / xResolution;
        y2 = height * 1200 / yResolution;
    }
    cDib dib;
    dib.width = width;
    dib.height = height;
    dib.bitCount = depth;
    if ((depth != 1 && depth != 4 && depth != 8) || !dib.Allocate())
        return false;
    const uint32_t rowBytes = cDib::RowBytes(width, depth);
    const uint32_t padded = cDib::PaddedRowBytes(width, depth);
    std::span<const uint8_t> rows = r.data.subspan(std::min(header, r.data.size()));
    size_t at = 0;
    bool clean = true;
    std::vector<uint8_t> row(rowBytes);
    for (int32_t y = 0; y < height && at < rows.size(); ++y) {
        uint32_t filled = 0;
        while (filled < rowBytes && at < rows.size()) {
            const uint8_t n = rows[at++];
            // Adds a run to the current row and drops whatever goes past the row's end, so no run
            // can write outside `row` or carry over into the next one.
            const auto put = [&](uint8_t value, uint32_t count) {
                count = std::min(count, rowBytes - filled);
                std::fill_n(row.begin() + filled, count, value);
                filled += count;
            };
            // With the top bit set, the low seven bits count repeats of the next byte: 85 3C is
            // five bytes of 3C. If they are zero, the next byte counts bytes of FF instead.
            if (n & 0x80) {
                if (n & 0x7F)
                    put(Byte(rows, at++), n & 0x7Fu);
                else
                    put(0xFF, Byte(rows, at++));
            } else if (n) {
                for (uint32_t i = 0; i < n && at < rows.size(); ++i)
                    put(rows[at++], 1);
            } else if (filled == 0 && y > 0) {
                // Repeats of the row before.
                const uint8_t repeats = Byte(rows, at++);
                for (uint8_t k = 0; k < repeats && y < height; ++k, ++y)
                    std::copy(dib.Row(y - 1), dib.Row(y - 1) + rowBytes, dib.Row(y));
                // The copying loop leaves y one past the last row it wrote. Stepping back lets the
                // outer loop's ++y land on the next new row, and `row` is reloaded so that the
                // copy below writes the same bytes again.
                --y;
                filled = rowBytes;
                row.assign(dib.Row(y), dib.Row(y) + rowBytes);
            } else {
                clean = false;
            }
        }
        std::copy(row.begin(), row.end(), dib.Row(y));
    }
    for (uint32_t i = 0; i < (1u << depth); ++i)
        dib.colors.push_back(palette_[i]);
    // There are 39.37 inches in a metre, so 300 pixels to the inch become 11811 to the metre.
    dib.xPixelsPerMetre = xResolution * 3937 / 100;
    dib.yPixelsPerMetre = yResolution * 3937 / 100;
    int32_t drawnRows = height;
    if (uint64_t(padded) * uint64_t(height) >= kLargestDrawnBitmap) {
        // With padded rows of 400 bytes, 500 rows come to 200000 bytes and are cut to 300 rows.
        // The DIB's height must change with its bits, because BmpFile builds the bitmap from both.
        drawnRows = int32_t(kLargestDrawnBitmap / padded);
        dib.bits.resize(size_t(drawnRows) * padded);
        dib.height = drawnRows;
    }
    // The packed bitmap: the file's bytes after the file header.
    std::vector<uint8_t> packed = BmpFile(dib);
    packed.erase(packed.begin(), packed.begin() + 14);
    // Colours as RGBQUADs: the palette holds COLORREFs.
    for (size_t i = 0; i < dib.colors.size(); ++i) {
        // The colour table follows the 40-byte info header, with four bytes to an entry.
        uint8_t* quad = packed.data() + 40 + 4 * i;
        std::swap(quad[0], quad[2]);
    }
    // With the y axis running up, y2 is the upper edge. In a frame 3000 high, y1 of 200 and y2 of
    // 1000 give a top of 2000 and a bottom of 2800.
    const int16_t top = Turn(y2);
    canvas_.StretchDib({Clamp16(x1), top, Clamp16(x2), Clamp16(double(top) + (y2 - y1))}, int16_t(width),
                       int16_t(drawnRows), packed);
    return clean;
}
