// PIC, the graphics filter for Lotus PIC charts: after a 17-byte
// signature, a stream of one-byte opcodes with big-endian 16-bit operands
// (moves, lines, filled and outlined polygons, texts, colours, sizes),
// read twice: once for the extent of its points, once to draw them into
// a placeable metafile of 600 units to the inch, turned over within that
// extent. An opcode the reader does not know is warned of while drawing;
// Abort keeps what was drawn. A chart without points has a frame of one
// unit at the origin. The operands are read only as far as the file goes:
// a cut operand ends the pass.
#include "platform/wordproc/Bman.h"
#include "platform/wordproc/GraphicsFilter.h"
#include "platform/wordproc/HostFile.h"
#include "platform/wordproc/MetaCanvas.h"
#include "wpfilters/frame/Conversion.h"
#include "wpfilters/frame/Placeable.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kUnitsPerInch = 600;
constexpr uint32_t kLargestSource = 64u << 20;
constexpr size_t kSignatureSize = 17;
constexpr uint8_t kSignature[kSignatureSize] = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x44,
                                                0x00, 0x00, 0x00, 0x00, 0x0C, 0x7F, 0x09, 0x06};
// A point farther than this from zero on either axis does not count towards the extent, though it
// is still drawn. At 600 units to the inch it is 11 inches.
constexpr int32_t kReach = 6600;
// Limits the bytes read for one text, while kKeptText limits those kept. Bytes between the two
// limits are consumed but dropped, so that the opcode after a long text is still found.
constexpr size_t kLongestText = 32000;
constexpr size_t kKeptText = 1023;
constexpr uint16_t kNone = kNoObject;

// The ids from 2000 up are 2000 plus an opcode, so 0xA0 (160) has its name at 2160. Warn builds
// the id that way.
constexpr cFilterString kStrings[] = {
    {1000, "Kestrel Write"},
    {1001, "Couldn't open file during PIC import"},
    {1002, "Couldn't open file during PIC import"},
    {1003, "Disk full error writing PIC import file"},
    {1004, "Couldn't open file during PIC import"},
    {1005, "Bad header in PIC file"},
    {1060, "PIC Import"},
    {1070, "Importing File:"},
    {1080, "Percentage Completed"},
    {1090, "0%"},
    {1100, "100%"},
    {1120, "Bad PIC op: %x: %s offset %ld"},
    {2048, "TxFont"},
    {2160, "MOVE"},
    {2162, "DRAW"},
    {2167, "SpExtra"},
    {2168, "TxMode"},
    {2172, "PnSize"},
    {2176, "PnMode"},
    {2208, "TxFace"},
};

// Colours by the low three bits of the colour opcodes; 7 keeps the colour.
constexpr uint32_t kColors[7] = {0x000000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFF0000, 0x00FF00, 0x0000FF};

namespace Op {
constexpr uint8_t kFilledPolygon = 0x30;
constexpr uint8_t kEnd = 0x60;
constexpr uint8_t kMove = 0xA0;
constexpr uint8_t kDraw = 0xA2;
constexpr uint8_t kWeight = 0xA7;
constexpr uint8_t kText = 0xA8;
constexpr uint8_t kSize = 0xAC;
constexpr uint8_t kOutlinedPolygon = 0xD0;
constexpr uint8_t kLast = 0xFF;
}  // namespace Op

// Runs over the same opcodes twice. The first pass has no canvas and gathers the extent; the
// second draws, and needs that extent to turn the chart over. Swapping or leaving out the first
// pass would put the points at the wrong height.
class cPicReader {
public:
    cPicReader(cConversion& conversion, const std::vector<uint8_t>& file) : conversion_(conversion), file_(file) {}

    void Pass(cMetaCanvas* canvas)
    {
        // The canvas pointer doubles as the mode switch: null means measuring. The reading state
        // below is set back so that both passes see the same chart, but the extent is kept for the
        // second one.
        canvas_ = canvas;
        at_ = kSignatureSize;
        point_ = {};
        charWidth_ = 72;
        charHeight_ = 108;
        weight_ = 400;
        color_ = 0;
        if (canvas_)
            StartDrawing();
        while (at_ < file_.size()) {
            const uint8_t op = file_[at_++];
            // Each pass fills half of the scale. At byte 100 of a 200-byte file the first pass
            // reports 25 and the second 75.
            conversion_.Progress(at_ * 50 / file_.size() + (canvas_ ? 50 : 0), 100);
            if (op == Op::kEnd || op == Op::kLast || !Run(op))
                break;
        }
        // Reached also after a cut operand or an Abort, so the tools are put away whichever way
        // the loop was left.
        if (canvas_)
            EndDrawing();
        else if (!found_)
            minX_ = minY_ = maxX_ = maxY_ = 0;
    }

    cCanvasRect Extent() const
    {
        if (!found_)
            return {0, 0, 0, 0};
        // The casts lose nothing, because Enter takes in only coordinates from -6600 to 6600.
        return {int16_t(minX_), int16_t(minY_), int16_t(maxX_), int16_t(maxY_)};
    }

private:
    struct Point {
        int32_t x = 0, y = 0;
    };

    // Reads a signed big-endian word: 0xFF 0x38 is -200. At the end of the file it returns false
    // and leaves both the value and the position alone.
    bool Word(int32_t& value)
    {
        if (at_ + 2 > file_.size())
            return false;
        value = int16_t(file_[at_] << 8 | file_[at_ + 1]);
        at_ += 2;
        return true;
    }
    bool Byte(uint8_t& value)
    {
        if (at_ >= file_.size())
            return false;
        value = file_[at_++];
        return true;
    }
    bool ReadPoint(Point& p) { return Word(p.x) && Word(p.y); }

    // Widens the extent while measuring and does nothing while drawing. A point with one
    // coordinate out of reach is left out whole: 7000, 100 does not count its 100 either.
    void Enter(int32_t x, int32_t y)
    {
        if (canvas_ || x < -kReach || x > kReach || y < -kReach || y > kReach)
            return;
        minX_ = std::min(minX_, x);
        minY_ = std::min(minY_, y);
        maxX_ = std::max(maxX_, x);
        maxY_ = std::max(maxY_, y);
        found_ = true;
    }
    // Mirrors the height within the extent: with heights from 0 to 1000, 200 becomes 800. The
    // clamp is needed because points outside the extent are drawn too and may leave the 16-bit
    // range.
    cCanvasPoint Turned(Point p) const
    {
        const auto clamp = [](int32_t v) { return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); };
        return {clamp(p.x), clamp(minY_ + maxY_ - p.y)};
    }

    // False when the pass ends here.
    bool Run(uint8_t op)
    {
        switch (op) {
        case Op::kFilledPolygon:
        case Op::kOutlinedPolygon:
            return Polygon(op == Op::kOutlinedPolygon);
        case Op::kMove:
        case Op::kDraw: {
            Point p;
            if (!ReadPoint(p))
                return false;
            Enter(p.x, p.y);
            if (canvas_) {
                const cCanvasPoint t = Turned(p);
                op == Op::kMove ? canvas_->MoveTo(t.x, t.y) : canvas_->LineTo(t.x, t.y);
            }
            // Kept as the file has it, not turned over, since Text measures from it in one pass
            // and turns it itself in the other.
            point_ = p;
            return true;
        }
        case Op::kWeight: {
            uint8_t weight;
            if (!Byte(weight))
                return false;
            // Only the value 1 gives the bold weight; every other value gives 400.
            weight_ = weight == 1 ? 700 : 400;
            MakeFont();
            return true;
        }
        case Op::kText:
            return Text();
        case Op::kSize:
            if (!Word(charWidth_) || !Word(charHeight_))
                return false;
            MakeFont();
            return true;
        default:
            // The whole range 0xB0 to 0xBF sets colours, and bit 3 is ignored, so 0xB8 acts like
            // 0xB0.
            if ((op & 0xF0) == 0xB0) {
                ChangeColor(op & 7);
                return true;
            }
            // An unknown opcode is passed over while measuring, so the user is asked about it once
            // and not twice. If reading goes on, it does so at the very next byte, since no
            // operand length is known for it.
            return !canvas_ || Warn(op);
        }
    }

    // The count byte is one less than the number of points: 2 means a triangle and 255 means 256
    // points. If the file ends among the points, nothing of the polygon is drawn, and the pass
    // ends.
    bool Polygon(bool outlined)
    {
        uint8_t count;
        if (!Byte(count))
            return false;
        std::vector<cCanvasPoint> points;
        for (int i = 0; i <= count; ++i) {
            Point p;
            if (!ReadPoint(p))
                return false;
            Enter(p.x, p.y);
            points.push_back(Turned(p));
        }
        if (!canvas_)
            return true;
        if (outlined) {
            canvas_->Polygon(points);
        } else {
            // The null pen leaves the filled shape without an edge. The current pen is selected
            // again because later lines draw with whatever is selected.
            canvas_->SelectObject(nullPen_);
            canvas_->Polygon(points);
            canvas_->SelectObject(pen_);
        }
        return true;
    }

    // The low four bits of the flags say where the text lies around the current point, and the
    // next two turn it by quarter turns. Measuring estimates a box; drawing places the string.
    bool Text()
    {
        uint8_t flags;
        if (!Byte(flags))
            return false;
        std::string text;
        // A text ends at a zero byte, at the end of the file or at the length limit, and in each
        // case what was gathered is still used. The counter runs on for dropped bytes, which the
        // length of the string would not show.
        for (size_t read = 0;; ++read) {
            uint8_t c;
            if (read == kLongestText || !Byte(c) || c == 0)
                break;
            if (text.size() < kKeptText)
                text += char(c);
        }
        const int a = flags & 15;
        const int direction = (flags >> 4) & 3;
        const int32_t h = charHeight_;
        if (!canvas_) {
            // A character is taken as 5/8 of the height wide, with one more for slack. For "Up" at
            // height 108 that is 67 * 3 = 201.
            const int32_t w = h * 5 / 8 * int32_t(text.size() + 1);
            const int32_t r = (a == 3 || a == 6 || a == 8) ? -w : (a == 0 || a == 2 || a == 4) ? w / 2 : w;
            // Heights grow upwards in the file. The box spans half the height on both sides of the
            // point, or lies wholly above it, or by default wholly below.
            int32_t v = -h, g = 0;
            if (a == 0 || a == 1 || a == 3) {
                v = h / 2;
                g = -h / 2;
            } else if (a == 4 || a == 7 || a == 8) {
                v = h;
            }
            const int32_t x = point_.x, y = point_.y;
            // Enters two opposite corners of the box, turned with the text. A quarter turn takes
            // the offset (r, v) to (-v, r), and each further case turns it once more.
            switch (direction) {
            case 0: Enter(x + r, y + v); Enter(x, y + g); break;
            case 1: Enter(x - v, y + r); Enter(x - g, y); break;
            case 2: Enter(x - r, y - v); Enter(x, y - g); break;
            default: Enter(x + v, y - r); Enter(x + g, y); break;
            }
            return true;
        }
        uint16_t rotated = kNone;
        // Turned text needs a font of its own, whose angle is counted in tenths of a degree:
        // direction 1 gives 900.
        if (flags > 15) {
            cCanvasFont font;
            font.height = int16_t(h);
            font.width = int16_t(h * 5 / 8);
            font.escapement = font.orientation = int16_t(direction * 900);
            font.pitchAndFamily = 48;
            font.charSet = 255;
            font.face = "Modern";
            rotated = canvas_->CreateFont(font);
            canvas_->SelectObject(rotated);
        }
        int32_t dx = 0, dy = 0;
        if (a & 7) {
            if (flags & 0x10) {
                // The string runs up or down the page here, so its length shifts it in y and its
                // height in x. For two characters at height 108 the shift in y is 134, or 67 when
                // the text is centred.
                dy = h * 5 / 8 * int32_t(text.size());
                if (a == 0 || a == 2 || a == 4)
                    dy /= 2;
                dx = (a == 0 || a == 1 || a == 3) ? -h / 2 : (a == 4 || a == 7 || a == 8) ? -h : 0;
                if (flags & 0x20) {
                    dx = -dx;
                    dy = -dy;
                }
            } else {
                canvas_->SetTextAlign((a == 3 || a == 6 || a == 8) ? 2 : (a == 0 || a == 2 || a == 4) ? 6 : 0);
                dy = (a == 4 || a == 7 || a == 8) ? -h : (a == 0 || a == 1 || a == 3) ? -h / 2 : 0;
            }
        }
        // The point is turned over first and the offsets are added afterwards, so dx and dy count
        // in the metafile's downward direction.
        const cCanvasPoint at = Turned(point_);
        canvas_->TextOut(int16_t(at.x + dx), int16_t(at.y + dy), text);
        canvas_->SetTextAlign(0);
        // The chart's own font, where one was set, is selected back before the turned one is
        // deleted, and serves the texts that follow.
        if (rotated != kNone) {
            if (font_ != kNone)
                canvas_->SelectObject(font_);
            canvas_->DeleteObject(rotated);
        }
        return true;
    }

    bool Warn(uint8_t op)
    {
        char text[120];
        // The position has already moved past the opcode, so the offset shown is one more than the
        // opcode's place in the file. An id without a string leaves the name blank.
        std::snprintf(text, sizeof text, "Bad PIC op: %x: %s offset %ld", op,
                      conversion_.String(uint16_t(2000 + op)).c_str(), long(at_));
        return conversion_.Warn(text);
    }

    // Makes the tools in a fixed order, so the null pen takes the first slot. The null tools are
    // what gets selected while a coloured pen or brush is deleted.
    void StartDrawing()
    {
        canvas_->SetTextAlign(8);
        canvas_->SetPolyFillMode(CanvasMode::kWinding);
        nullPen_ = canvas_->CreatePen(CanvasStyle::kPenNull, 0, 0);
        blackPen_ = canvas_->CreatePen(CanvasStyle::kPenSolid, 1, 0);
        nullBrush_ = canvas_->CreateBrush(CanvasStyle::kBrushNull, 0);
        blackBrush_ = canvas_->CreateBrush(CanvasStyle::kBrushSolid, 0);
        // At first the current tools are the black ones under a second name. Whoever deletes pen_
        // or brush_ must therefore compare with these first.
        pen_ = blackPen_;
        brush_ = blackBrush_;
        font_ = kNone;
        canvas_->SelectObject(pen_);
        canvas_->SelectObject(brush_);
    }

    void EndDrawing()
    {
        canvas_->SelectObject(nullPen_);
        canvas_->SelectObject(nullBrush_);
        // Deletes just the tools that colour and font opcodes made; the comparison leaves out the
        // black ones when they are still current.
        for (uint16_t made : {pen_, brush_, font_})
            if (made != kNone && made != blackPen_ && made != blackBrush_)
                canvas_->DeleteObject(made);
    }

    // Called after a weight or a size opcode. Each changes its own field and the other keeps its
    // last value, so a bold chart stays bold when its size changes. A height of 108 gives a width
    // of 67.
    void MakeFont()
    {
        if (!canvas_)
            return;
        cCanvasFont font;
        font.height = int16_t(charHeight_);
        font.width = int16_t(charHeight_ * 5 / 8);
        font.pitchAndFamily = 16;
        font.quality = 1;
        font.weight = int16_t(weight_);
        canvas_->SelectInstead(font_, canvas_->CreateFont(font));
    }

    void ChangeColor(int code)
    {
        if (!canvas_)
            return;
        // Code 7 leaves the colour as it is, but the pen and brush are still made again below.
        if (code < 7)
            color_ = kColors[code];
        // A tool must not be selected while it is deleted, hence the null pen here and the null
        // brush further down.
        canvas_->SelectObject(nullPen_);
        if (pen_ != blackPen_)
            canvas_->DeleteObject(pen_);
        // Black goes back to the shared pen, while the brush is made anew even for black, so only
        // the pen can return to its starting slot.
        pen_ = color_ == 0 ? blackPen_ : canvas_->CreatePen(CanvasStyle::kPenSolid, 1, color_);
        canvas_->SelectObject(pen_);
        canvas_->SetTextColor(color_);
        canvas_->SelectObject(nullBrush_);
        if (brush_ != blackBrush_)
            canvas_->DeleteObject(brush_);
        brush_ = canvas_->CreateBrush(CanvasStyle::kBrushSolid, color_);
        canvas_->SelectObject(brush_);
    }

    cConversion& conversion_;
    // Held by reference, so the file's bytes must outlive the reader.
    const std::vector<uint8_t>& file_;
    cMetaCanvas* canvas_ = nullptr;
    size_t at_ = 0;
    Point point_;
    int32_t charWidth_ = 72, charHeight_ = 108, weight_ = 400;
    uint32_t color_ = 0;
    // The minima start above the reach, so the first accepted point replaces them. The maxima
    // start at 0, so a chart lying wholly below zero still has a frame reaching to 0.
    int32_t minX_ = 6750, minY_ = 6750, maxX_ = 0, maxY_ = 0;
    bool found_ = false;
    uint16_t nullPen_ = kNone, blackPen_ = kNone, nullBrush_ = kNone, blackBrush_ = kNone;
    uint16_t pen_ = kNone, brush_ = kNone, font_ = kNone;
};

int16_t Read(cConversion& conversion)
{
    std::vector<uint8_t> file;
    if (!conversion.ReadSource(file, kLargestSource)) {
        conversion.Log("the chart cannot be read whole");
        return FilterResult::kCannotOpen;
    }
    cPicReader reader(conversion, file);
    // The frame has to be known before the canvas gets its window, and the window comes before the
    // drawing records.
    reader.Pass(nullptr);
    const cCanvasRect frame = reader.Extent();
    cMetaCanvas canvas;
    // Comes before the two window calls, as Windows heeds a window extent only in a mapping mode
    // that lets it be set.
    canvas.SetMapMode(CanvasMode::kAnisotropic);
    canvas.SetWindowOrg(frame.left, frame.top);
    // Both edges belong to the frame, hence the one more: 0 to 2400 makes 2401, and a chart
    // without points gets 1 by 1.
    canvas.SetWindowExt(int16_t(frame.right - frame.left + 1), int16_t(frame.bottom - frame.top + 1));
    reader.Pass(&canvas);
    return WritePlaceable(conversion, canvas, frame, kUnitsPerInch, kNoSizeLimit);
}

}  // namespace

// The 17 bytes every PIC file starts with.
KS_FILTER_EXPORT int16_t CHECK_IT(int16_t file)
{
    uint8_t start[kSignatureSize];
    // A file shorter than the signature fails on the count, so the comparison never looks at bytes
    // that were not read.
    return HostRead(file, start, kSignatureSize) == kSignatureSize &&
           BmanMemCompare(start, kSignature, kSignatureSize) == 0;
}

KS_FILTER_EXPORT int16_t CVT_IT(uint16_t flags, uint16_t, uint16_t, const char* source, char* output)
{
    static const cFilterSpec spec{"PIC", 1000, 1060, 1070, FilterResult::kCannotOpen, FilterResult::kCannotCreate,
                                  CHECK_IT, "PIC Import Error", kStrings};
    cConversion conversion(spec, flags, source);
    return conversion.Run(output, Read);
}
