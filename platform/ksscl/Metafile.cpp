// Metafile playback over QPainter. Each record's coordinates are mapped to
// the painter's pixels through the port's current transform, and the shape
// is drawn there with the old system's pixel rules (a rectangle covers its
// left and top edges but not its right and bottom ones, a line leaves out
// its end point, fonts are picked at their height in pixels), so pictures
// come out alike at every scale.
//
// The player's state mirrors a device context: the selected pen, brush and
// font, the colours and modes, the current position and the clip, with a
// stack for SaveDC. The clip is kept in pixels; the base clip is the one the
// port had when playback began, and no record widens it.
#include "platform/ksscl/Metafile.h"

#include "platform/ksscl/Font.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Exception.h"
#include "platform/win/Constants.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QTransform>

#include "platform/ksutil/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

using little::Append16;
using little::Append32;
using little::Read16;
using little::Read32;

// Ended means the end record or the exact end of the bits was reached, Stopped that the callback
// answered false, Damaged that the header or a record's size does not fit. Enumerate counts
// Stopped as success; IsValid passes no callback, so it cannot meet it.
enum class Walk { Ended, Stopped, Damaged };

// Hands each record to `each` (false stops); a metafile may end with its
// end record or exactly at the end of its bits.
Walk WalkRecords(const std::vector<uint8_t>& bits, const std::function<bool(const cMetaRecord&)>& each)
{
    if (bits.size() < cMetafile::kHeaderSize)
        return Walk::Damaged;
    const uint16_t type = Read16(bits.data());
    // The header gives its own size in 16-bit words, hence the halved constant.
    if ((type != 1 && type != 2) || Read16(bits.data() + 2) != cMetafile::kHeaderSize / 2)
        return Walk::Damaged;
    size_t at = cMetafile::kHeaderSize;
    while (at < bits.size()) {
        // A record starts with a 4-byte size and a 2-byte function number, and both must be there
        // before they are read.
        if (at + 6 > bits.size())
            return Walk::Damaged;
        const uint32_t words = Read32(bits.data() + at);
        // The size counts words and includes the three words of size and function, so a smaller
        // value is wrong and zero would keep the walk in place. Dividing the bytes left, rather
        // than doubling words, keeps a huge size from overflowing the comparison.
        if (words < 3 || words > (bits.size() - at) / 2)
            return Walk::Damaged;
        cMetaRecord record;
        record.function = Read16(bits.data() + at + 4);
        if (record.function == MetaRecord::kEof)
            return Walk::Ended;
        record.params = bits.data() + at + 6;
        // A record of 5 words has 2 parameter words, and the walk moves on by 10 bytes.
        record.paramWords = words - 3;
        // Records are handed out as the walk goes, so those before a damaged one have already been
        // played when Damaged comes back.
        if (each && !each(record))
            return Walk::Stopped;
        at += size_t(words) * 2;
    }
    return Walk::Ended;
}

constexpr uint16_t kPenNullStyle = 5;
constexpr uint16_t kBrushSolid = 0, kBrushNull = 1, kBrushHatched = 2;
constexpr uint16_t kTextOpaque = 0x0002, kTextClipped = 0x0004;
constexpr uint32_t kPatCopy = 0x00F00021, kPatInvert = 0x005A0049;

// A drawing object of the table.
struct GdiObject {
    enum class Kind { None, Pen, Brush, Font, Palette, Region } kind = Kind::None;
    uint16_t style = 0;
    int32_t width = 0;
    uint32_t color = 0;
    uint16_t hatch = 0;
    cLogFont font;
    std::vector<uint32_t> palette;
    QRegion region;  // logical units
};

GdiObject DefaultPen()
{
    // The zeroed fields already describe a solid black pen; its width of 0 is drawn one pixel wide
    // by Pen.
    GdiObject pen;
    pen.kind = GdiObject::Kind::Pen;
    return pen;
}

GdiObject DefaultBrush()
{
    GdiObject brush;
    brush.kind = GdiObject::Kind::Brush;
    brush.color = RGB(255, 255, 255);
    return brush;
}

GdiObject DefaultFont()
{
    GdiObject font;
    font.kind = GdiObject::Kind::Font;
    font.font.height = 16;
    font.font.SetFaceName("System");
    return font;
}

// The part of the device context that is kept here rather than in the port; SaveDC copies it
// whole. Pen, brush and font are copies of table objects, so deleting or replacing a slot leaves
// the selected tool as it was. The palette is held by its index instead, with -1 for none.
struct DcState {
    GdiObject pen = DefaultPen();
    GdiObject brush = DefaultBrush();
    GdiObject font = DefaultFont();
    int palette = -1;
    uint32_t textColor = RGB(0, 0, 0);
    uint32_t backColor = RGB(255, 255, 255);
    uint16_t backMode = OPAQUE;
    uint16_t textAlign = TA_LEFT | TA_TOP;
    uint16_t fillMode = ALTERNATE;
    QPoint position;
    QRegion clip;  // pixels
    bool clipped = false;
};

Qt::PenStyle PenStyleOf(uint16_t style)
{
    // Only the low four bits choose the line pattern; values without a case here are drawn solid.
    switch (style & 0x0F) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case kPenNullStyle: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle HatchOf(uint16_t hatch)
{
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

// A packed bitmap (header, colours, bits) through Qt's reader of bitmap
// files, which needs the file header before it.
QImage DecodeDib(const uint8_t* dib, size_t size)
{
    // 12 bytes is the smallest bitmap header, and the checks below keep each field read inside the
    // given bytes.
    if (size < 12)
        return QImage();
    const uint32_t headerSize = Read32(dib);
    if (headerSize < 12 || headerSize > size)
        return QImage();
    uint32_t colourBytes = 0;
    // The 12-byte header has 3-byte colours and no count of them, so the table is always full: 4
    // bits per pixel give 3 << 4 = 48 bytes. Above 8 bits there is no table.
    if (headerSize == 12) {
        const uint16_t bits = Read16(dib + 10);
        colourBytes = bits <= 8 ? 3u << bits : 0;
    } else {
        if (size < 40)
            return QImage();
        const uint16_t bits = Read16(dib + 14);
        const uint32_t used = Read32(dib + 32);
        // Here colours take 4 bytes, and a count of 0 means a full table up to 8 bits per pixel: 8
        // bits with a count of 0 give 4 * 256 = 1024 bytes, 24 bits give none.
        colourBytes = 4 * (used ? used : bits <= 8 ? 1u << bits : 0);
        // Only the 40-byte header is followed by separate masks; the longer headers hold them
        // within their own size.
        if (Read32(dib + 16) == 3 && headerSize == 40)
            colourBytes += 12;  // the three masks of bit fields
    }
    std::vector<uint8_t> file{'B', 'M'};
    Append32(file, uint32_t(14 + size));
    Append32(file, 0);
    // The file header's last field is the offset of the pixels, which is why the colour table had
    // to be measured. A 40-byte header with 256 colours puts them at 14 + 40 + 1024 = 1078.
    Append32(file, 14 + headerSize + colourBytes);
    file.insert(file.end(), dib, dib + size);
    QImage image;
    // If Qt cannot read the data the image stays null, and Bitmap then draws nothing.
    image.loadFromData(file.data(), int(file.size()), "BMP");
    return image;
}

// The region record: a header, the bounds, then bands of rows, each with
// its runs of columns.
QRegion DecodeRegion(const cMetaRecord& r)
{
    QRegion region;
    const uint32_t scans = r.Word(5);
    uint32_t at = 11;
    // The bands start at word 11. Both this loop and the one over the runs stop at the end of the
    // parameters, so a region cut short gives the rectangles that were complete.
    for (uint32_t s = 0; s < scans && at + 3 <= r.paramWords; ++s) {
        const uint32_t count = r.Word(at);
        const int16_t top = r.Int(at + 1), bottom = r.Int(at + 2);
        // count is the number of column values, two for each run, so k steps by 2. Right and
        // bottom are exclusive, which makes the differences below the width and the height.
        for (uint32_t k = 0; k + 1 < count && at + 3 + k + 1 < r.paramWords; k += 2) {
            const int16_t left = r.Int(at + 3 + k), right = r.Int(at + 4 + k);
            if (right > left && bottom > top)
                region += QRect(left, top, right - left, bottom - top);
        }
        // A band is its count, top and bottom, the columns, then the count again. With count 2
        // that is 3 + 2 + 1 = 6 words.
        at += 3 + count + 1;
    }
    return region;
}

}  // namespace

uint16_t cMetaRecord::Word(uint32_t i) const
{
    // Reading past the parameters gives 0 instead of touching foreign memory, so a record that is
    // too short yields zeros here.
    return i < paramWords ? Read16(params + size_t(i) * 2) : 0;
}

bool cMetafile::IsValid() const
{
    // Without a callback only the structure is checked: the header and the chain of record sizes,
    // not what the records say.
    return WalkRecords(bits_, nullptr) == Walk::Ended;
}

uint16_t cMetafile::GetObjectCount() const
{
    // The count sizes the object table before playback; bits too short to hold a header count as
    // no objects.
    return bits_.size() >= kHeaderSize ? Read16(bits_.data() + 10) : 0;
}

std::vector<uint8_t> cMetafile::ToPlaceable(const cRect& bounds, uint16_t unitsPerInch) const
{
    std::vector<uint8_t> out;
    Append32(out, kPlaceableKey);
    Append16(out, 0);
    // The header has 16-bit coordinates, so larger values are held at the limits rather than
    // wrapped: 40000 becomes 32767.
    for (int32_t v : {bounds.left, bounds.top, bounds.right, bounds.bottom})
        Append16(out, uint16_t(int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX))));
    Append16(out, unitsPerInch);
    Append32(out, 0);
    uint16_t checksum = 0;
    // The checksum is the exclusive-or of the ten words written so far: key 4 bytes, handle 2,
    // bounds 8, units 2, reserved 4, together 20. It must be computed before it is appended.
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= Read16(out.data() + i);
    Append16(out, checksum);
    out.insert(out.end(), bits_.begin(), bits_.end());
    return out;
}

bool cMetafile::FromFile(const std::vector<uint8_t>& bytes, cMetafile& metafile, cRect& bounds,
                         uint16_t& unitsPerInch)
{
    // Both are cleared first, so bytes without the placeable header leave empty bounds and 0
    // units. They may be set even when the function answers false, while metafile is replaced only
    // on success.
    bounds = cRect();
    unitsPerInch = 0;
    size_t start = 0;
    if (bytes.size() >= kPlaceableHeaderSize && Read32(bytes.data()) == kPlaceableKey) {
        const auto word = [&](size_t at) { return int16_t(Read16(bytes.data() + at)); };
        bounds = {word(6), word(8), word(10), word(12)};
        unitsPerInch = Read16(bytes.data() + 14);
        start = kPlaceableHeaderSize;
    }
    // What follows the placeable header, or all the bytes when there is none, must be a complete
    // metafile in itself.
    cMetafile read(std::vector<uint8_t>(bytes.begin() + long(start), bytes.end()));
    if (!read.IsValid())
        return false;
    metafile = std::move(read);
    return true;
}

// Plays single records. Play sends the mapping records to the port and keeps the rest of the state
// in dc; drawing records map their coordinates to pixels and go through Draw, which also gathers
// the touched area in dirty. Port and painter are references, so they must outlive the player.
struct cMetafilePlayback::Player {
    Player(cMetafilePlayback& owner, cPort& port) : owner(owner), port(port), painter(port.GetQPainter())
    {
        if (painter.hasClipping()) {
            // Qt gives the clip region in logical coordinates; it is mapped once here because
            // dc.clip and baseClip are in pixels and must not move when a record changes the
            // mapping.
            dc.clip = painter.worldTransform().map(painter.clipRegion());
            dc.clipped = true;
        }
        baseClip = dc.clip;
        baseClipped = dc.clipped;
    }

    ~Player()
    {
        // The whole touched area is reported once, when the player goes, so the port hears nothing
        // of it before playback is over.
        if (!dirty.isEmpty())
            port.TouchedPixels(qt::FromQRect(dirty));
    }

    void Play(const cMetaRecord& r);

    // Coordinates.
    QTransform Transform() const { return painter.worldTransform(); }
    // Points are rounded to whole pixels here, so shapes that share a logical edge also share the
    // pixel edge, whatever the scale.
    QPoint Map(int32_t x, int32_t y) const { return Transform().map(QPointF(x, y)).toPoint(); }
    // The pixels a logical rectangle covers.
    QRect MapRect(int32_t l, int32_t t, int32_t r, int32_t b) const
    {
        // The corners are put in order because a mapping may flip an axis, and 1 is taken off
        // because a QRect built from two points includes its second one. At scale 1, (0, 0, 10, 5)
        // covers columns 0 to 9 and rows 0 to 4; with x flipped, columns -10 to -1.
        const QPoint a = Map(l, t), c = Map(r, b);
        return QRect(QPoint(std::min(a.x(), c.x()), std::min(a.y(), c.y())),
                     QPoint(std::max(a.x(), c.x()) - 1, std::max(a.y(), c.y()) - 1));
    }
    double ScaleX() const { return std::abs(Transform().m11()); }
    double ScaleY() const { return std::abs(Transform().m22()); }

    QColor Color(uint32_t value) const
    {
        // A top byte of 1 makes the low 16 bits an index into the selected palette: 0x01000003 is
        // its entry 3. Without a palette, or with an index beyond it, the low 24 bits are taken as
        // the colour itself.
        if (value >> 24 == 1 && palette() && (value & 0xFFFF) < palette()->palette.size())
            value = palette()->palette[value & 0xFFFF];
        return qt::ToQColor(cColor(value & 0x00FFFFFF));
    }
    const GdiObject* palette() const
    {
        // The pointer goes into objects, so it holds only until the table next grows; Color uses
        // it at once.
        return dc.palette >= 0 && size_t(dc.palette) < objects.size() ? &objects[size_t(dc.palette)] : nullptr;
    }

    QPen Pen() const
    {
        if (PenStyleOf(dc.pen.style) == Qt::NoPen)
            return Qt::NoPen;
        // No pen gets thinner than one pixel: width 1 at scale 0.25 rounds to 0 and is drawn as 1.
        // Width 0 ends up the same way.
        const int width = std::max(1, int(std::lround(dc.pen.width * ScaleX())));
        return QPen(Color(dc.pen.color), width, PenStyleOf(dc.pen.style), width > 1 ? Qt::RoundCap : Qt::SquareCap,
                    width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    }
    QBrush Brush() const
    {
        switch (dc.brush.style) {
        case kBrushNull: return Qt::NoBrush;
        case kBrushHatched: return QBrush(Color(dc.brush.color), HatchOf(dc.brush.hatch));
        // Solid, and the styles drawn as solid (patterns and the rest).
        case kBrushSolid:
        default: return QBrush(Color(dc.brush.color));
        }
    }

    // Draws in pixels with the current tools; the painter is as it was after.
    void Draw(const std::function<void()>& draw, bool fill, const QRect& bounds)
    {
        // The pen's width is in logical units: taken through the mapping
        // before the painter draws in pixels.
        const QPen pen = Pen();
        // Saving and restoring also undoes what the draw callbacks set themselves, such as Text's
        // clip and transform or the composition modes of Bitmap and Fill.
        painter.save();
        // Shapes arrive in pixels already; with the transform left in place they would be mapped
        // twice.
        painter.resetTransform();
        painter.setPen(pen);
        painter.setBrush(fill ? Brush() : QBrush(Qt::NoBrush));
        painter.setBackgroundMode(dc.backMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        painter.setBackground(Color(dc.backColor));
        draw();
        painter.restore();
        dirty |= bounds.adjusted(-dc.pen.width - 1, -dc.pen.width - 1, dc.pen.width + 1, dc.pen.width + 1);
    }

    // A line from a to b without its end point.
    static QPoint ShortOf(QPoint a, QPoint b)
    {
        const int dx = b.x() - a.x(), dy = b.y() - a.y();
        // The line is taken as steps along its longer axis, and the answer is the point one step
        // before b. From (0, 0) to (10, 4) there are 10 steps: x is (90 + 5) / 10 = 9 and y is (36
        // + 5) / 10 = 4, so the line ends at (9, 4).
        const int steps = std::max(std::abs(dx), std::abs(dy));
        if (steps == 0)
            return a;
        const auto step = [steps](int start, int delta) {
            const int num = delta * (steps - 1);
            // Negative values are rounded through their magnitude, because integer division cuts
            // toward zero; a line to the left is thus shortened just like one to the right, -10
            // giving -9.
            return start + (num >= 0 ? (num + steps / 2) / steps : -((-num + steps / 2) / steps));
        };
        return {step(a.x(), dx), step(a.y(), dy)};
    }

    QPolygon Points(const cMetaRecord& r, uint32_t first, uint32_t count) const
    {
        QPolygon points;
        // Point lists hold x before y, the reverse of the single points in other records, where y
        // comes first.
        for (uint32_t i = 0; i < count; ++i)
            points << Map(r.Int(first + 2 * i), r.Int(first + 2 * i + 1));
        return points;
    }

    void Polyline(const QPolygon& points)
    {
        // One point makes no line, and the index size() - 2 below needs at least two.
        if (points.size() < 2)
            return;
        QPolygon drawn = points;
        // Only the last segment is shortened; the inner corners stay joined. The bounds still
        // include the true end point.
        drawn.last() = ShortOf(points[points.size() - 2], points.last());
        Draw([&] { painter.drawPolyline(drawn); }, false, points.boundingRect());
    }

    // Rectangle-like shapes: left, top, right, bottom at words b+3 .. b.
    QRect BoxAt(const cMetaRecord& r, uint32_t b) const
    {
        // b is the number of words before the box: 0 for a rectangle, 2 for a rounded one with its
        // corner size in front, 4 for arcs with their two radial points in front.
        return MapRect(r.Int(b + 3), r.Int(b + 2), r.Int(b + 1), r.Int(b));
    }

    void ArcLike(const cMetaRecord& r, int kind);
    void Text(int32_t x, int32_t y, const std::string& text, const std::vector<int16_t>& dx, uint16_t options,
              const QRect* box);
    void Bitmap(const cMetaRecord& r, uint32_t rop, int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t sx,
                int32_t sy, int32_t sw, int32_t sh, uint32_t dibAt, bool bottomUp);
    void Fill(uint32_t rop, const QRect& box);
    void Create(GdiObject object);
    void Select(uint16_t index);
    void ApplyClip();
    void SaveDC();
    void RestoreDC(int16_t which);

    cMetafilePlayback& owner;
    cPort& port;
    QPainter& painter;
    std::vector<GdiObject> objects;
    DcState dc;
    std::vector<DcState> saved;
    QRegion baseClip;
    bool baseClipped = false;
    QRect dirty;
};

void cMetafilePlayback::Player::ArcLike(const cMetaRecord& r, int kind)
{
    const QRect box = BoxAt(r, 4);
    const QPointF centre = QRectF(box).center();
    const auto angle = [&](QPoint p) {
        // y is negated because pixel rows grow downward while Qt's arc angles run counterclockwise
        // from three o'clock.
        return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()) * 180 / std::numbers::pi;
    };
    const double start = angle(Map(r.Int(3), r.Int(2)));
    double span = angle(Map(r.Int(1), r.Int(0))) - start;
    // The arc runs counterclockwise from start to end, so the span must be positive: from 90 to 0
    // degrees gives -90, which becomes 270. Equal angles give the full 360.
    if (span <= 0)
        span += 360;
    QPainterPath path;
    // A pie starts at the centre, so arcTo first draws one radius and closing the path draws the
    // other. A chord starts on the arc, and closing it draws the straight edge.
    if (kind == MetaRecord::kPie)
        path.moveTo(centre);
    else
        path.arcMoveTo(QRectF(box), start);
    path.arcTo(QRectF(box), start, span);
    // A plain arc stays open and, in the call below, unfilled.
    if (kind != MetaRecord::kArc)
        path.closeSubpath();
    Draw([&] { painter.drawPath(path); }, kind != MetaRecord::kArc, box);
}

void cMetafilePlayback::Player::Text(int32_t x, int32_t y, const std::string& text, const std::vector<int16_t>& dx,
                                     uint16_t options, const QRect* box)
{
    const bool updating = dc.textAlign & TA_UPDATECP;
    // With TA_UPDATECP the text starts at the current position, and the record's own point is
    // ignored.
    if (updating) {
        x = dc.position.x();
        y = dc.position.y();
    }
    cLogFont log = dc.font.font;
    // The height is scaled to pixels with its sign kept, since Draw paints without the port's
    // transform: -12 at scale 0.5 becomes -6. One that comes to 0 takes the default 16.
    log.height = int16_t(std::lround(log.height * ScaleY()));
    if (log.height == 0)
        log.height = 16;
    const QFont font = qt::ToQFont(log);
    const QFontMetricsF metrics(font);
    const QString shown = qt::ToQString(text.c_str());
    std::vector<double> advances;
    double width = 0;
    for (int i = 0; i < shown.size(); ++i) {
        // Recorded distances are logical and get scaled; characters beyond the list fall back to
        // the font's own advance, which is in pixels already.
        const double advance =
            size_t(i) < dx.size() ? dx[size_t(i)] * ScaleX() : metrics.horizontalAdvance(shown.at(i));
        advances.push_back(advance);
        width += advance;
    }
    const uint16_t horizontal = dc.textAlign & TA_HORIZONTALMASK;
    const uint16_t vertical = dc.textAlign & TA_VERTICALMASK;
    // The offset from the reference point to the start of the text: a width of 40 gives -40 for
    // right, -20 for centred and 0 for left alignment.
    const double left = horizontal == TA_RIGHT ? -width : horizontal == TA_CENTER ? -width / 2 : 0;
    // The baseline relative to the reference point, with y downward: top alignment puts it an
    // ascent below the point, bottom alignment a descent above.
    const double baseline = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -metrics.descent() : metrics.ascent();
    const QPoint at = Map(x, y);
    QTransform place;
    place.translate(at.x(), at.y());
    // Escapement is in tenths of a degree counterclockwise, while a positive Qt rotation looks
    // clockwise on screen: 900 becomes -90.
    place.rotate(-dc.font.font.escapement / 10.0);
    // The cell is laid out unrotated around the reference point; only place moves and turns it, so
    // one matrix serves the painting and the bounds.
    const QRectF cell(left, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    const QRect bounds = place.mapRect(cell).toAlignedRect();
    Draw(
        [&] {
            // The box is in pixels and does not turn with the text, so it is filled and used as a
            // clip before the text's transform is set.
            if (box && (options & kTextOpaque))
                painter.fillRect(*box, Color(dc.backColor));
            if (box && (options & kTextClipped))
                painter.setClipRect(*box, Qt::IntersectClip);
            painter.setTransform(place);
            // The background behind the characters is left out when the opaque box has been filled
            // already.
            if (dc.backMode == OPAQUE && !(box && (options & kTextOpaque)))
                painter.fillRect(cell, Color(dc.backColor));
            painter.setFont(font);
            painter.setPen(Color(dc.textColor));
            double pen = left;
            for (int i = 0; i < shown.size(); ++i) {
                // Characters are drawn one at a time, so that each stands exactly where the summed
                // advances put it.
                painter.drawText(QPointF(pen, baseline), QString(shown.at(i)));
                pen += advances[size_t(i)];
            }
        },
        false, box ? bounds.united(*box) : bounds);
    // Only left-aligned text moves the current position. The width goes back to logical units, 50
    // pixels at scale 2 being 25; the lower limit on the scale avoids a division by zero.
    if (updating && horizontal == TA_LEFT)
        dc.position.rx() += int(std::lround(width / std::max(ScaleX(), 1e-9)));
}

void cMetafilePlayback::Player::Bitmap(const cMetaRecord& r, uint32_t rop, int32_t dx, int32_t dy, int32_t dw,
                                       int32_t dh, int32_t sx, int32_t sy, int32_t sw, int32_t sh, uint32_t dibAt,
                                       bool bottomUp)
{
    QImage image = DecodeDib(r.params + size_t(dibAt) * 2, size_t(r.paramWords - dibAt) * 2);
    if (image.isNull())
        return;
    // With bottomUp, sy counts from the bitmap's lowest row: for height 100, sy 10 and sh 30 the
    // part starts at row 60 from the top.
    const int32_t top = bottomUp ? image.height() - sy - sh : sy;
    const QRect target = MapRect(dx, dy, dx + dw, dy + dh);
    const QPoint a = Map(dx, dy), b = Map(dx + dw, dy + dh);
    // MapRect puts the target's corners in order and so loses any flip; the flip is found again
    // from the mapped corners and applied to the image. This covers negative sizes as well as
    // flipped axes.
    image = image.copy(sx, top, sw, sh).mirrored(b.x() < a.x(), b.y() < a.y());
    const QPainter::CompositionMode mode = qt::BlitModeOf(rop, port.HasPixels());
    Draw(
        [&] {
            painter.setCompositionMode(mode);
            painter.drawImage(target, image);
        },
        false, target);
}

void cMetafilePlayback::Player::Fill(uint32_t rop, const QRect& box)
{
    const QRect& area = box;
    Draw(
        [&] {
            switch (rop) {
            case BLACKNESS: painter.fillRect(area, Qt::black); break;
            case WHITENESS: painter.fillRect(area, Qt::white); break;
            case DSTINVERT:
                // Inverting needs pixels to read back. On a port without them this operation draws
                // nothing, while the pattern inversion below becomes a plain brush fill.
                if (port.HasPixels()) {
                    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
                    painter.fillRect(area, Qt::black);
                }
                break;
            case kPatInvert:
                if (port.HasPixels())
                    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                painter.fillRect(area, Brush());
                break;
            case kPatCopy:
            // Operations without a case of their own are drawn as a plain fill with the brush.
            default: painter.fillRect(area, Brush()); break;
            }
        },
        false, area);
}

void cMetafilePlayback::Player::Create(GdiObject object)
{
    // Later records name objects by index, so a new object must take the lowest free slot: with
    // slots 0 to 3 in use and 1 deleted, the next one becomes 1. The table grows only when no slot
    // is free.
    for (GdiObject& slot : objects)
        if (slot.kind == GdiObject::Kind::None) {
            slot = std::move(object);
            return;
        }
    objects.push_back(std::move(object));
}

void cMetafilePlayback::Player::Select(uint16_t index)
{
    // An index outside the table leaves the current tools as they are, as does an empty slot or a
    // palette, which has its own selecting record.
    if (index >= objects.size())
        return;
    const GdiObject& object = objects[index];
    switch (object.kind) {
    case GdiObject::Kind::Pen: dc.pen = object; break;
    case GdiObject::Kind::Brush: dc.brush = object; break;
    case GdiObject::Kind::Font: dc.font = object; break;
    case GdiObject::Kind::Region:
        // The region is mapped when it is selected, so later changes of the mapping do not move
        // the clip. Intersecting it with the base clip keeps it within what the port allowed.
        dc.clip = Transform().map(object.region);
        if (baseClipped)
            dc.clip &= baseClip;
        dc.clipped = true;
        ApplyClip();
        break;
    default: break;
    }
}

void cMetafilePlayback::Player::ApplyClip()
{
    if (dc.clipped)
        painter.setClipRegion(Transform().inverted().map(dc.clip));
    else
        painter.setClipping(false);
}

void cMetafilePlayback::Player::SaveDC()
{
    // The port's state and dc are saved in step, one for one; RestoreDC relies on this when it
    // takes both back together.
    port.SaveState();
    saved.push_back(dc);
}

void cMetafilePlayback::Player::RestoreDC(int16_t which)
{
    // A negative number counts back from the latest save, a positive one names a level from the
    // bottom. With three saved, -1 undoes one and 2 undoes 3 - 2 + 1 = 2, leaving one. Zero, or a
    // level never saved, undoes nothing.
    size_t pops = which < 0 ? size_t(-which) : which > 0 && size_t(which) <= saved.size() ? saved.size() - size_t(which) + 1 : 0;
    // Stopping at an empty stack keeps a large count from taking back states of the port that were
    // saved before playback.
    for (; pops > 0 && !saved.empty(); --pops) {
        dc = saved.back();
        saved.pop_back();
        port.RestoreState();
    }
    // The clip is set again after the port has its mapping back, since ApplyClip works through the
    // current transform.
    ApplyClip();
}

void cMetafilePlayback::Player::Play(const cMetaRecord& r)
{
    namespace M = MetaRecord;
    // Parameters mostly stand in the reverse order of the drawing call's arguments, so x is
    // usually at word 1 and y at word 0.
    switch (r.function) {
    case M::kSetMapMode: port.SetMapMode(r.Word(0)); break;
    case M::kSetWindowOrg: port.SetWindowOrg({r.Int(1), r.Int(0)}); break;
    case M::kSetWindowExt: port.SetWindowExt({r.Int(1), r.Int(0)}); break;
    case M::kSetViewportOrg: port.SetViewportOrg({r.Int(1), r.Int(0)}); break;
    case M::kSetViewportExt: port.SetViewportExt({r.Int(1), r.Int(0)}); break;
    case M::kOffsetWindowOrg: {
        const cPoint o = port.GetWindowOrg();
        port.SetWindowOrg({o.x + r.Int(1), o.y + r.Int(0)});
        break;
    }
    case M::kOffsetViewportOrg: {
        const cPoint o = port.GetViewportOrg();
        port.SetViewportOrg({o.x + r.Int(1), o.y + r.Int(0)});
        break;
    }
    case M::kScaleWindowExt: {
        const cPoint e = port.GetWindowExt();
        // The divisors are words 2 and 0; if either is zero the record is passed over. Multiplying
        // first keeps the precision: an extent of 100 scaled by 3 over 2 gives 150.
        if (r.Int(0) && r.Int(2))
            port.SetWindowExt({e.x * r.Int(3) / r.Int(2), e.y * r.Int(1) / r.Int(0)});
        break;
    }
    case M::kScaleViewportExt: port.ScaleViewportExt(r.Int(3), r.Int(2), r.Int(1), r.Int(0)); break;
    case M::kSaveDC: SaveDC(); break;
    case M::kRestoreDC: RestoreDC(r.Int(0)); break;
    case M::kSetBkMode: dc.backMode = r.Word(0); break;
    case M::kSetBkColor: dc.backColor = r.Long(0); break;
    case M::kSetTextColor: dc.textColor = r.Long(0); break;
    case M::kSetTextAlign: dc.textAlign = r.Word(0); break;
    case M::kSetPolyFillMode: dc.fillMode = r.Word(0); break;
    case M::kSetRop2: {
        const uint16_t mode = r.Word(0);
        // These three modes are passed on to the port; every other one is drawn as a plain copying
        // pen.
        const bool kept = mode == R2_XORPEN || mode == R2_NOT || mode == R2_NOTXORPEN;
        port.SetDrawMode(kept ? mode : R2_COPYPEN);
        break;
    }
    case M::kCreatePenIndirect: {
        GdiObject pen;
        pen.kind = GdiObject::Kind::Pen;
        pen.style = r.Word(0);
        pen.width = r.Int(1);
        // The width is stored as a point of which only x counts, so word 2 is skipped and the
        // colour starts at word 3.
        pen.color = r.Long(3);
        Create(pen);
        break;
    }
    case M::kCreateBrushIndirect: {
        GdiObject brush;
        brush.kind = GdiObject::Kind::Brush;
        brush.style = r.Word(0);
        brush.color = r.Long(1);
        brush.hatch = r.Word(3);
        Create(brush);
        break;
    }
    case M::kCreateFontIndirect: {
        GdiObject font;
        font.kind = GdiObject::Kind::Font;
        cLogFont& f = font.font;
        f.height = r.Int(0);
        f.width = r.Int(1);
        f.escapement = r.Int(2);
        f.orientation = r.Int(3);
        f.weight = r.Int(4);
        // The single-byte fields follow the five words, from byte 10 on; a byte beyond the record
        // reads as 0.
        const auto byte = [&](uint32_t i) { return uint8_t(i / 2 < r.paramWords ? r.params[i] : 0); };
        f.italic = byte(10);
        f.underline = byte(11);
        f.strikeOut = byte(12);
        f.charSet = byte(13);
        char face[cLogFont::kFaceSize] = {};
        // The face name starts at byte 18. The last byte of the array is left at 0, so the name is
        // terminated even when the record fills it.
        for (uint32_t i = 0; i + 1 < cLogFont::kFaceSize && 18 + i < r.paramWords * 2; ++i)
            face[i] = char(r.params[18 + i]);
        f.SetFaceName(face);
        Create(font);
        break;
    }
    case M::kCreatePalette: {
        GdiObject palette;
        palette.kind = GdiObject::Kind::Palette;
        // Each entry takes two words from word 2 on; the mask drops its top byte, which is not
        // part of the colour.
        for (uint32_t i = 0; i < r.Word(1); ++i)
            palette.palette.push_back(r.Long(2 + 2 * i) & 0x00FFFFFF);
        Create(palette);
        break;
    }
    case M::kCreateRegion: {
        GdiObject region;
        region.kind = GdiObject::Kind::Region;
        region.region = DecodeRegion(r);
        Create(region);
        break;
    }
    case M::kSelectObject: Select(r.Word(0)); break;
    case M::kSelectPalette: owner.SelectPaletteRecord(r); break;
    case M::kDeleteObject: owner.DeleteObjectRecord(r); break;
    case M::kSelectClipRegion:
        // A slot that holds no region means dropping the clip, which goes back to the base clip
        // rather than to none.
        if (r.Word(0) < objects.size() && objects[r.Word(0)].kind == GdiObject::Kind::Region) {
            Select(r.Word(0));
        } else {
            dc.clip = baseClip;
            dc.clipped = baseClipped;
            ApplyClip();
        }
        break;
    case M::kIntersectClipRect:
    case M::kExcludeClipRect: {
        const QRect box = BoxAt(r, 0);
        // Without a clip there is nothing to cut from, so the whole device stands in for it.
        if (!dc.clipped)
            dc.clip = QRegion(0, 0, painter.device()->width(), painter.device()->height());
        dc.clip = r.function == M::kIntersectClipRect ? dc.clip & box : dc.clip - box;
        dc.clipped = true;
        ApplyClip();
        break;
    }
    case M::kOffsetClipRgn:
        if (dc.clipped) {
            dc.clip.translate(int(std::lround(r.Int(1) * ScaleX())), int(std::lround(r.Int(0) * ScaleY())));
            // A moved clip could reach outside the base clip, so it is cut to it again.
            if (baseClipped)
                dc.clip &= baseClip;
            ApplyClip();
        }
        break;
    case M::kMoveTo: dc.position = {r.Int(1), r.Int(0)}; break;
    case M::kLineTo: {
        const QPoint from = Map(dc.position.x(), dc.position.y());
        // The position moves to the true end point although that pixel is not drawn; the next line
        // starts there and paints it, so joined lines touch it once.
        dc.position = {r.Int(1), r.Int(0)};
        Polyline(QPolygon({from, Map(dc.position.x(), dc.position.y())}));
        break;
    }
    case M::kPolyline: Polyline(Points(r, 1, r.Word(0))); break;
    case M::kPolygon: {
        const QPolygon points = Points(r, 1, r.Word(0));
        const Qt::FillRule rule = dc.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
        Draw([&] { painter.drawPolygon(points, rule); }, true, points.boundingRect());
        break;
    }
    case M::kPolyPolygon: {
        const uint32_t polygons = r.Word(0);
        // All the counts come first, then all the points: with two polygons the counts are words 1
        // and 2 and the points start at word 3.
        uint32_t at = 1 + polygons;
        QPainterPath path;
        path.setFillRule(dc.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        for (uint32_t i = 0; i < polygons; ++i) {
            const uint32_t count = r.Word(1 + i);
            QPolygon points = Points(r, at, count);
            if (!points.isEmpty())
                points << points.first();
            path.addPolygon(points);
            at += 2 * count;
        }
        Draw([&] { painter.drawPath(path); }, true, path.boundingRect().toAlignedRect());
        break;
    }
    case M::kRectangle: {
        const QRect box = BoxAt(r, 0);
        // With a thin pen Qt draws the right and bottom edges one pixel beyond the given size. For
        // a box over columns 0 to 9, a width of 9 puts the outline exactly on 0 and 9.
        Draw([&] { painter.drawRect(box.adjusted(0, 0, -1, -1)); }, true, box);
        break;
    }
    case M::kEllipse: {
        const QRect box = BoxAt(r, 0);
        Draw([&] { painter.drawEllipse(box.adjusted(0, 0, -1, -1)); }, true, box);
        break;
    }
    case M::kRoundRect: {
        const QRect box = BoxAt(r, 2);
        // The record holds the full width and height of the corner ellipse; Qt wants the radii, so
        // each is halved after scaling.
        const double w = r.Int(1) * ScaleX() / 2, h = r.Int(0) * ScaleY() / 2;
        Draw([&] { painter.drawRoundedRect(box.adjusted(0, 0, -1, -1), w, h); }, true, box);
        break;
    }
    case M::kArc:
    case M::kPie:
    case M::kChord: ArcLike(r, r.function); break;
    case M::kSetPixel: {
        const QPoint p = Map(r.Int(3), r.Int(2));
        Draw([&] { painter.fillRect(QRect(p, QSize(1, 1)), Color(r.Long(0))); }, false, QRect(p, QSize(1, 1)));
        break;
    }
    case M::kTextOut: {
        const uint16_t count = r.Word(0);
        // The text is padded to whole words and followed by y, then x: 5 characters take words 1
        // to 3, so y is word 4 and x word 5. Requiring both words also proves that the text lies
        // within the record.
        const uint32_t after = 1 + (count + 1u) / 2;
        if (after + 1 < r.paramWords)
            Text(r.Int(after + 1), r.Int(after), std::string(reinterpret_cast<const char*>(r.params + 2), count), {},
                 0, nullptr);
        break;
    }
    case M::kExtTextOut: {
        const uint16_t count = r.Word(2), options = r.Word(3);
        // The box is in the record only when an option needs it, and it moves the text from word 4
        // to word 8.
        const bool boxed = options & (kTextOpaque | kTextClipped);
        const uint32_t textAt = boxed ? 8 : 4;
        // Checked before the string is built from the raw bytes, because the count comes from the
        // record.
        if (size_t(textAt) * 2 + count > size_t(r.paramWords) * 2)
            break;
        const QRect box = boxed ? MapRect(r.Int(4), r.Int(5), r.Int(6), r.Int(7)) : QRect();
        std::vector<int16_t> dx;
        // The distances follow the padded text: 3 characters at word 8 take two words, so the
        // distances start at word 10. A list cut short leaves the remaining characters to Text's
        // own advances.
        const uint32_t dxAt = textAt + (count + 1u) / 2;
        for (uint32_t i = 0; i < count && dxAt + i < r.paramWords; ++i)
            dx.push_back(r.Int(dxAt + i));
        Text(r.Int(1), r.Int(0), std::string(reinterpret_cast<const char*>(r.params + textAt * 2), count), dx,
             options, boxed ? &box : nullptr);
        break;
    }
    case M::kStretchDib:
        Bitmap(r, r.Long(0), r.Int(10), r.Int(9), r.Int(8), r.Int(7), r.Int(6), r.Int(5), r.Int(4), r.Int(3), 11, true);
        break;
    // The forms of the two blits without a bitmap hold a pattern
    // operation, which the old system recorded as PatBlt; they are passed
    // over.
    case M::kDibStretchBlt:
        if (r.paramWords > 11)
            Bitmap(r, r.Long(0), r.Int(9), r.Int(8), r.Int(7), r.Int(6), r.Int(5), r.Int(4), r.Int(3), r.Int(2), 10,
                   false);
        break;
    case M::kDibBitBlt:
        // The bitmap starts at word 8. The record has one size for source and target, so words 5
        // and 4 are passed twice and only the mapping scales the picture.
        if (r.paramWords > 9)
            Bitmap(r, r.Long(0), r.Int(7), r.Int(6), r.Int(5), r.Int(4), r.Int(3), r.Int(2), r.Int(5), r.Int(4), 8,
                   false);
        break;
    case M::kPatBlt: Fill(r.Long(0), MapRect(r.Int(5), r.Int(4), r.Int(5) + r.Int(3), r.Int(4) + r.Int(2))); break;
    default: break;  // records without a picture of their own, or unknown ones
    }
}

cMetafilePlayback::cMetafilePlayback(cPort& port, const cRect& rect)
    : port_(port), rect_(rect), keptOrigin_(port.GetWindowOrg()), keptExtent_(port.GetWindowExt()),
      player_(std::make_unique<Player>(*this, port))
{
}

// Defined here because Player is complete only in this file; destroying it also reports the
// touched pixels to the port.
cMetafilePlayback::~cMetafilePlayback() = default;

bool cMetafilePlayback::Enumerate(const cMetafile& metafile, const Filter& filter)
{
    // The table starts with as many empty slots as the header announces, so Create hands out
    // indices from 0 up. Objects of an earlier run are dropped.
    player_->objects.assign(metafile.GetObjectCount(), GdiObject());
    return WalkRecords(metafile.GetBits(), [&](const cMetaRecord& record) {
               // With a filter nothing is played automatically: the filter decides, and can pass
               // the record to PlayRecord. Its false ends the walk, yet Enumerate still answers
               // true.
               if (filter)
                   return filter(*this, record);
               PlayRecord(record);
               return true;
           }) != Walk::Damaged;
}

void cMetafilePlayback::PlayRecord(const cMetaRecord& record)
{
    player_->Play(record);
}

void cMetafilePlayback::SelectPaletteRecord(const cMetaRecord& record)
{
    const uint16_t index = record.Word(0);
    // A wrong index or another kind of object leaves the selected palette in force.
    if (index < player_->objects.size() && player_->objects[index].kind == GdiObject::Kind::Palette)
        player_->dc.palette = index;
}

void cMetafilePlayback::DeleteObjectRecord(const cMetaRecord& record)
{
    const uint16_t index = record.Word(0);
    if (index >= player_->objects.size())
        return;
    // The slot is emptied, not removed, because the objects after it must keep their indices. Only
    // the palette needs deselecting, as it is used through its slot.
    player_->objects[index] = GdiObject();
    if (player_->dc.palette == index)
        player_->dc.palette = -1;
}

void PlayMetafile(cPort& port, const cMetafile& metafile, const cRect& destination)
{
    port.SaveState();
    // The corners are taken to pixels under the caller's mapping, so this must come before the
    // mapping is changed below.
    const cPoint a = port.LogicalToDevice(destination.TopLeft());
    const cPoint b = port.LogicalToDevice({destination.right, destination.bottom});
    const cPoint origin = port.GetOrigin();
    port.SetMapMode(MM_ANISOTROPIC);
    port.SetWindowOrg({0, 0});
    // The window starts as the size of the destination and the viewport as its pixels; a metafile
    // that sets its own window extent is thereby stretched to the same place. At least 1 is used,
    // so an empty destination gives no zero extent.
    port.SetWindowExt({std::max(1, destination.Width()), std::max(1, destination.Height())});
    port.SetViewportOrg({a.x - origin.x, a.y - origin.y});
    port.SetViewportExt({std::max(1, b.x - a.x), std::max(1, b.y - a.y)});
    bool played = false;
    {
        cMetafilePlayback playback(port, destination);
        played = playback.Enumerate(metafile);
    }
    port.RestoreState();
    // Thrown only after the port has its state back; what was drawn before the damage stays.
    if (!played)
        throw cGraphicsException();
}

int32_t PixelsToHimetric(int32_t pixels)
{
    // An inch has 2540 of these units, so kLogicalPixelsPerInch pixels give exactly 2540.
    return int32_t(std::lround(pixels * 2540.0 / kLogicalPixelsPerInch));
}

int32_t HimetricToPixels(int32_t himetric)
{
    // Both directions round to the nearest unit, so a pixel count survives the way there and back
    // as long as an inch has fewer than 2540 pixels.
    return int32_t(std::lround(himetric * double(kLogicalPixelsPerInch) / 2540.0));
}
