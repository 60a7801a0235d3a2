// The two passes of the HP-GL interpreter over one plot held in memory.
#include "wpfilters/HPGL/HpglInterpreter.h"

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cstdio>
#include <limits>

namespace {

// Reads a plot as two-letter commands with arguments and turns pen moves, circles and labels into
// metafile drawing. Both passes run the same commands, with at_ as the shared reading place. The
// extent pass gathers the smallest and largest coordinates; the draw pass must come second, on the
// same object, because Turned mirrors y between them. A position goes through Scaled and then
// either to Enter or, through Turned, into points_, which Flush draws as one polyline. SP and IW
// flush first, so that gathered lines keep the pen and clip they were made under.
constexpr int kEnd = -1;
// Coordinates further out than this, either way, do not widen the extent: 30000 is passed over,
// not cut to 22500. The limit also keeps the extent within the 16 bits that Extent casts to.
constexpr int32_t kPlotterLimit = 22500;
constexpr size_t kMostPoints = 256;
constexpr uint16_t kNone = kNoObject;
constexpr cCanvasRect kOneInch{0, 0, 1016, 1016};

// Pen colours by pen number; pens past the table draw black.
constexpr uint32_t kPenColors[] = {0x000000, 0x000000, 0x00FF00, 0x00FFFF, 0x0000FF,
                                   0xFFFF00, 0xFF00FF, 0xFF0000, 0x000080};

// Clamps before the cast, since converting a double outside the range of the type is undefined.
// The cast drops the fraction, so Scaled adds its 0.5 beforehand.
int16_t Clamp16(double value)
{
    return int16_t(std::clamp(value, double(INT16_MIN), double(INT16_MAX)));
}

// Positions stay 32-bit however far a plot moves them.
int32_t Clamp32(double value)
{
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

// Tests the ASCII ranges itself, so that the answer does not hang on the locale and bytes past
// 0x7F are no letters.
bool IsLetter(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Text alignments by label origin (LO).
uint16_t AlignmentOf(int32_t origin, uint16_t current)
{
    switch (origin) {
    case 3: case 13: return 0;
    case 4: case 5: case 14: case 15: return 30;
    case 6: case 16: return 6;
    case 7: case 8: case 17: case 18: return 26;
    case 9: case 19: return 2;
    case 1: case 2: case 11: case 12: return 24;
    // Other numbers, such as 0 or 10, keep the alignment in force.
    default: return current;
    }
}

}  // namespace

cHpglInterpreter::cHpglInterpreter(const std::vector<uint8_t>& plot, cWarn warn, cProgress progress)
    : plot_(plot), warn_(std::move(warn)), progress_(std::move(progress))
{
}

cCanvasRect cHpglInterpreter::Extent() const
{
    // A plot that entered no point still needs a frame with a size, so it gets one inch square.
    if (!found_)
        return kOneInch;
    return {int16_t(minX_), int16_t(minY_), int16_t(maxX_), int16_t(maxY_)};
}

// Starts the plot again from its first byte but keeps the extent found so far, which the draw pass
// relies on. Returns false when a command is cut off or refused, or when a warning is answered
// with false.
bool cHpglInterpreter::Run(Pass pass, cMetaCanvas* canvas)
{
    pass_ = pass;
    canvas_ = canvas;
    at_ = 0;
    // Emptied before Reset, whose call of Defaults ends in a Flush that would draw leftover points
    // on the new canvas.
    points_.clear();
    // Object numbers belong to one canvas. They are cleared before Reset because MakeFont, called
    // from there, already hands font_ to the new one.
    font_ = penObject_ = kNone;
    Reset();
    if (canvas_) {
        // Circles are outlines, as the plotter draws them.
        canvas_->SelectObject(canvas_->CreateBrush(CanvasStyle::kBrushNull, 0));
    }
    auto next = [this]() -> int {
        // 0x1A is the end-of-file mark of DOS text, so bytes after it are not read as commands.
        if (at_ >= plot_.size() || plot_[at_] == 0x1A)
            return kEnd;
        return plot_[at_++];
    };
    bool ok = true;
    for (;;) {
        if (at_ % 4096 == 0)
            progress_(at_);
        int first = next();
        while (first == '\n' || first == '\r' || first == ';' || first == ' ' || first == '\t')
            first = next();
        if (first == kEnd)
            break;
        const int second = next();
        // A single letter at the end is half a command and fails the run.
        if (second == kEnd || !Command(char(first), char(second))) {
            ok = false;
            break;
        }
    }
    // The pen may still be down at the end, and its last line has not been drawn yet.
    Flush();
    progress_(plot_.size());
    return ok;
}

void cHpglInterpreter::Reset()
{
    Defaults();
    pen_ = 1;
    position_ = {};
    penDown_ = false;
    p1_ = {};
    p2_ = {11176, 8636};
}

void cHpglInterpreter::Defaults()
{
    // Code 3, ETX, ends a label until DT names another character.
    terminator_ = 3;
    charHeight_ = 150;
    charWidth_ = 114;
    MakeFont();
    align_ = 24;
    if (canvas_)
        canvas_->SetTextAlign(align_);
    relative_ = false;
    scaling_ = false;
    Flush();
}

// Arguments ---------------------------------------------------------------

void cHpglInterpreter::SkipSeparators()
{
    auto skip = [this](auto&& is) {
        while (at_ < plot_.size() && is(plot_[at_]))
            ++at_;
    };
    // Blanks, then commas, then blanks make up one separator, so "10 , 20" and "10,,20" both read
    // as two numbers.
    skip([](uint8_t c) { return c == ' ' || c == '\t'; });
    skip([](uint8_t c) { return c == ','; });
    skip([](uint8_t c) { return c == ' ' || c == '\t'; });
}

// Moves past separators even when it fails, but leaves a sign without digits unread and value
// unset. Callers use the false to see that the arguments are over.
bool cHpglInterpreter::Integer(int32_t& value)
{
    SkipSeparators();
    size_t at = at_;
    if (at < plot_.size() && plot_[at] == '+')
        ++at;
    const bool negative = at < plot_.size() && plot_[at] == '-';
    if (negative)
        ++at;
    if (at >= plot_.size() || !std::isdigit(plot_[at]))
        return false;
    int64_t number = 0;
    // Held at the largest 32-bit value in each step, so a long row of digits neither overflows the
    // 64-bit sum nor the cast, with either sign.
    for (; at < plot_.size() && std::isdigit(plot_[at]); ++at)
        number = std::min<int64_t>(number * 10 + (plot_[at] - '0'), std::numeric_limits<int32_t>::max());
    // A fraction is dropped.
    if (at + 1 < plot_.size() && plot_[at] == '.' && std::isdigit(plot_[at + 1]))
        for (++at; at < plot_.size() && std::isdigit(plot_[at]); ++at) {
        }
    at_ = at;
    value = int32_t(negative ? -number : number);
    return true;
}

// Accepts "5." and ".5", but not a point alone. As with Integer, a failure leaves the number
// unread and value unset.
bool cHpglInterpreter::Real(float& value)
{
    SkipSeparators();
    size_t at = at_;
    float sign = 1;
    if (at < plot_.size() && (plot_[at] == '+' || plot_[at] == '-'))
        sign = plot_[at++] == '-' ? -1.f : 1.f;
    bool digits = false;
    double number = 0;
    for (; at < plot_.size() && std::isdigit(plot_[at]); ++at, digits = true)
        number = std::min(number * 10 + (plot_[at] - '0'), 1e9);
    if (at < plot_.size() && plot_[at] == '.') {
        double scale = 0.1;
        for (++at; at < plot_.size() && std::isdigit(plot_[at]); ++at, digits = true, scale /= 10)
            number += (plot_[at] - '0') * scale;
    }
    if (!digits)
        return false;
    at_ = at;
    value = sign * float(number);
    return true;
}

// Stops before a letter or an escape, since commands need no semicolon between them: in "SP2PU"
// the next command starts at the P. A semicolon is consumed and ends the skipping.
void cHpglInterpreter::SkipArguments()
{
    while (at_ < plot_.size() && plot_[at_] != 0x1A && !IsLetter(plot_[at_]) && plot_[at_] != 0x1B)
        if (plot_[at_++] == ';')
            return;
}

// Hands back the answer to the warning. When the caller returns it from Command, true lets the
// plot go on and false ends the run.
bool cHpglInterpreter::BadArgument(bool real)
{
    char text[80];
    std::snprintf(text, sizeof text, real ? "%c%c: Bad floating point argument. Offset:%ld"
                                          : "%c%c: Bad integer argument. Offset:%ld",
                  command_[0], command_[1], long(at_));
    return warn_(text);
}

// Drawing -----------------------------------------------------------------

cHpglInterpreter::Point cHpglInterpreter::Scaled(Point p) const
{
    if (!scaling_)
        return {Clamp16(p.x), Clamp16(p.y)};
    // With P1 at 0,0, P2 at 11176,8636 and a user range of 0 to 100, fx_ is 111.76, so x = 10
    // gives 1117.6, plus 0.5, cut to 1118.
    return {Clamp16((p.x - xMin_) * fx_ + p1_.x + 0.5), Clamp16((p.y - yMin_) * fy_ + p1_.y + 0.5)};
}

cHpglInterpreter::Point cHpglInterpreter::Turned(Point p) const
{
    // HP-GL counts y upwards and the metafile downwards. With an extent from 100 to 500, y = 100
    // becomes 500 and 500 becomes 100, so the picture stays within the same frame.
    return {p.x, Clamp16(double(minY_) + maxY_ - p.y)};
}

void cHpglInterpreter::Enter(Point p)
{
    // Points below the origin belong to the plot as much as those above it.
    if (pass_ != Pass::kExtent || std::abs(p.x) > kPlotterLimit || std::abs(p.y) > kPlotterLimit)
        return;
    minX_ = std::min(minX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxX_ = std::max(maxX_, p.x);
    maxY_ = std::max(maxY_, p.y);
    found_ = true;
}

// The position is scaled when it is added, so a later SC or IP does not shift points already
// gathered.
void cHpglInterpreter::AddPoint()
{
    const Point p = Scaled(position_);
    if (pass_ == Pass::kExtent) {
        Enter(p);
        return;
    }
    if (points_.size() == kMostPoints) {
        const cCanvasPoint last = points_.back();
        Flush();
        // The last point opens the next polyline as well; without it there would be a gap between
        // the 256th point and the 257th.
        points_.push_back(last);
    }
    const Point t = Turned(p);
    points_.push_back({int16_t(t.x), int16_t(t.y)});
}

void cHpglInterpreter::Flush()
{
    // One point draws nothing, as a line to itself would.
    if (canvas_ && points_.size() >= 2) {
        canvas_->Polyline(points_);
        drew_ = true;
    }
    points_.clear();
}

// Takes pairs until no number follows. An x without its y returns false, which ends the run. A
// semicolon after the pairs is left for Run to pass over.
bool cHpglInterpreter::Move()
{
    for (;;) {
        int32_t x, y;
        if (!Integer(x))
            return true;
        if (!Integer(y))
            return false;
        // The sum is made in double, because two 32-bit values can overflow before they are
        // clamped. In relative mode each pair starts from the one before: from 100,100 the pairs
        // 50,0,50,0 end at 200,100.
        position_ = relative_ ? Point{Clamp32(double(position_.x) + x), Clamp32(double(position_.y) + y)} : Point{x, y};
        if (penDown_)
            AddPoint();
    }
}

void cHpglInterpreter::MakeFont()
{
    if (!canvas_)
        return;
    cCanvasFont font;
    // While scaling is on the character size is held in user units, so the factors bring it back
    // to plotter units for the font.
    font.height = Clamp16(scaling_ ? charHeight_ * fy_ : charHeight_);
    font.width = Clamp16(scaling_ ? charWidth_ * fx_ : charWidth_);
    canvas_->SelectInstead(font_, canvas_->CreateFont(font));
}

void cHpglInterpreter::MakePen()
{
    if (!canvas_)
        return;
    // The pen number comes straight from the plot and may be negative or past the table.
    const bool known = pen_ >= 0 && pen_ < int32_t(std::size(kPenColors));
    canvas_->SelectInstead(penObject_, canvas_->CreatePen(CanvasStyle::kPenSolid, 1, known ? kPenColors[pen_] : 0));
}

// Reads raw bytes up to the terminator, since a label may hold letters and semicolons that would
// end other arguments. A label without its terminator fails the run.
bool cHpglInterpreter::Label(bool draw)
{
    label_.clear();
    for (;;) {
        if (at_ >= plot_.size() || plot_[at_] == 0x1A)
            return false;
        const char c = char(plot_[at_++]);
        if (c == terminator_)
            break;
        // Longer labels are cut.
        if (int32_t(label_.size()) < kLargestLabel)
            label_ += c;
    }
    if (draw) {
        DrawLabel();
        label_.clear();
    }
    return true;
}

void cHpglInterpreter::DrawLabel()
{
    if (label_.empty())
        return;
    if (pass_ == Pass::kExtent) {
        Enter(Scaled(position_));
        // The far corner of the text is estimated from the character size: four characters of 114
        // by 150 at 1000,1000 reach to 1456,1150.
        Enter(Scaled({Clamp32(position_.x + double(label_.size()) * charWidth_), Clamp32(position_.y + double(charHeight_))}));
        return;
    }
    const Point at = Turned(Scaled(position_));
    canvas_->TextOut(int16_t(at.x), int16_t(at.y), label_);
    drew_ = true;
}

// The circle around the position, scaled and turned over like the lines.
bool cHpglInterpreter::Circle()
{
    int32_t radius;
    if (!Integer(radius))
        return true;
    SkipArguments();
    // Both corners are scaled separately, so a circle becomes an ellipse when the factors for x
    // and y differ.
    const Point low = Scaled({Clamp32(double(position_.x) - radius), Clamp32(double(position_.y) - radius)});
    const Point high = Scaled({Clamp32(double(position_.x) + radius), Clamp32(double(position_.y) + radius)});
    if (pass_ == Pass::kExtent) {
        Enter(low);
        Enter(high);
        return true;
    }
    const Point a = Turned(low), b = Turned(high);
    // Turning y over, a negative radius or a negative factor can swap the corners, so they are
    // sorted here.
    canvas_->Ellipse({int16_t(std::min(a.x, b.x)), int16_t(std::min(a.y, b.y)), int16_t(std::max(a.x, b.x)),
                      int16_t(std::max(a.y, b.y))});
    drew_ = true;
    return true;
}

// Keeps the pen in the same place and the characters at the same size on paper while the units
// change. Scaled must run before scaling_ is cleared, or the position would be taken as plotter
// units already.
void cHpglInterpreter::ToPlotterUnits()
{
    if (!scaling_)
        return;
    const Point p = Scaled(position_);
    position_ = p;
    charWidth_ *= fx_;
    charHeight_ *= fy_;
    scaling_ = false;
}

// The reverse of ToPlotterUnits; expects position and character size in plotter units. It divides
// by the width of the user range and then by the factors, which is why Scale refuses equal ends
// and InputPoints moves equal corners apart.
void cHpglInterpreter::ToUserUnits()
{
    fx_ = float((double(p2_.x) - p1_.x) / (double(xMax_) - xMin_));
    fy_ = float((double(p2_.y) - p1_.y) / (double(yMax_) - yMin_));
    position_ = {Clamp32((double(position_.x) - p1_.x) / fx_ + xMin_), Clamp32((double(position_.y) - p1_.y) / fy_ + yMin_)};
    charWidth_ /= fx_;
    charHeight_ /= fy_;
    scaling_ = true;
}

bool cHpglInterpreter::Scale()
{
    int32_t range[4];
    int given = 0;
    while (given < 4 && Integer(range[given]))
        ++given;
    // SC without numbers turns scaling off; one to three numbers leave it as it was.
    if (given == 0) {
        ToPlotterUnits();
        MakeFont();
        return true;
    }
    SkipArguments();
    if (given < 4)
        return true;
    // A range of no width gives no factor.
    if (range[0] == range[1] || range[2] == range[3])
        return BadArgument(false);
    // Done before the new range is stored, because the position and character size can only be
    // taken back with the old range and factors.
    ToPlotterUnits();
    xMin_ = float(range[0]);
    xMax_ = float(range[1]);
    yMin_ = float(range[2]);
    yMax_ = float(range[3]);
    ToUserUnits();
    MakeFont();
    return true;
}

bool cHpglInterpreter::InputPoints()
{
    const bool wasScaling = scaling_;
    // The factors depend on P1 and P2, so the position leaves user units before they change and
    // returns to them at the end with new factors.
    ToPlotterUnits();
    int32_t x1, y1, x2, y2;
    if (!Integer(x1)) {
        p1_ = {};
        p2_ = {11176, 8636};
    } else if (!Integer(y1)) {
        if (!BadArgument(false))
            return false;
    } else {
        // P1 given alone moves the whole frame and keeps its size: from the default corners,
        // 1000,500 puts P2 at 12176,9136.
        const double width = double(p2_.x) - p1_.x, height = double(p2_.y) - p1_.y;
        p1_ = {x1, y1};
        if (!Integer(x2))
            p2_ = {Clamp32(x1 + width), Clamp32(y1 + height)};
        else if (!Integer(y2)) {
            if (!BadArgument(false))
                return false;
        } else
            p2_ = {x2, y2};
    }
    if (p2_.x == p1_.x)
        p2_.x = Clamp32(p2_.x + 1.0) == p2_.x ? p2_.x - 1 : p2_.x + 1;
    if (p2_.y == p1_.y)
        p2_.y = Clamp32(p2_.y + 1.0) == p2_.y ? p2_.y - 1 : p2_.y + 1;
    SkipArguments();
    if (wasScaling)
        ToUserUnits();
    return true;
}

bool cHpglInterpreter::InputWindow()
{
    // Lines gathered so far are drawn before the clip changes, so that the new window does not cut
    // them.
    Flush();
    int32_t corners[4];
    int given = 0;
    while (given < 4 && Integer(corners[given]))
        ++given;
    SkipArguments();
    if (given > 0 && given < 4)
        return BadArgument(false);
    // The whole plotter is no clip; a window narrows it, turned over like
    // the lines it clips.
    if (given == 4 && canvas_) {
        const Point a = Turned(Scaled({corners[0], corners[1]}));
        const Point b = Turned(Scaled({corners[2], corners[3]}));
        // A clip rectangle leaves out its right and bottom edges, so one is added to keep lines
        // that run along the window's border.
        canvas_->IntersectClipRect({int16_t(std::min(a.x, b.x)), int16_t(std::min(a.y, b.y)),
                                    int16_t(std::max(a.x, b.x) + 1), int16_t(std::max(a.y, b.y) + 1)});
    }
    return true;
}

bool cHpglInterpreter::Command(char first, char second)
{
    command_[0] = first;
    command_[1] = second;
    if (first == 0x1B && second == '.') {
        if (at_ < plot_.size()) {
            const char kind = char(plot_[at_++]);
            // These kinds take arguments that end in a colon. Without one, reading stops before
            // the next letter, where a command may start.
            if (kind == '@' || kind == 'H' || kind == 'I' || kind == 'M' || kind == 'N')
                while (at_ < plot_.size() && !IsLetter(plot_[at_]))
                    if (plot_[at_++] == ':')
                        break;
        }
        return true;
    }
    const auto is = [&](const char* name) { return first == name[0] && second == name[1]; };
    if (is("IN") || is("RE")) {
        Reset();
        SkipArguments();
        return true;
    }
    if (is("DF") || is("HO")) {
        Defaults();
        SkipArguments();
        return true;
    }
    if (is("PA") || is("PR")) {
        // The mode outlasts this command and holds for the moves of later PU and PD commands.
        relative_ = second == 'R';
        return Move();
    }
    if (is("PU")) {
        Flush();
        penDown_ = false;
        return Move();
    }
    if (is("PD")) {
        // Lowering the pen makes its position the start of a line: "PU100,100;PD200,100" gives a
        // line from 100,100 to 200,100. A pen already down has its point, so it is not added
        // again.
        if (!penDown_) {
            penDown_ = true;
            AddPoint();
        }
        return Move();
    }
    if (is("CI"))
        return Circle();
    if (is("SC"))
        return Scale();
    if (is("IP"))
        return InputPoints();
    if (is("IW"))
        return InputWindow();
    if (is("LB"))
        return Label(true);
    // Stores the label without drawing it. PB draws it at the position of that moment and keeps
    // it, so it can be drawn again.
    if (is("BL"))
        return Label(false);
    if (is("PB")) {
        DrawLabel();
        return true;
    }
    if (is("CP")) {
        float dx, dy;
        if (Real(dx)) {
            if (!Real(dy) && !BadArgument(true))
                return false;
        } else {
            position_ = {returnColumn_, Clamp32(position_.y + double(charHeight_))};
            if (penDown_)
                AddPoint();
        }
        SkipArguments();
        return true;
    }
    if (is("SI") || is("SR")) {
        float width, height;
        const bool hasWidth = Real(width);
        const bool hasHeight = hasWidth && Real(height);
        if (!hasHeight) {
            charWidth_ = 114;
            charHeight_ = 150;
        } else if (second == 'I') {
            charWidth_ = width;
            charHeight_ = height;
        } else {
            charWidth_ += width;
            charHeight_ += height;
        }
        MakeFont();
        SkipArguments();
        return true;
    }
    if (is("DT")) {
        // The byte is taken as it stands, without skipping separators, since a blank or comma may
        // be the terminator. A line feed or semicolon means none was given and brings back ETX.
        const int c = at_ < plot_.size() ? plot_[at_++] : '\n';
        terminator_ = c == '\n' || c == ';' ? 3 : char(c);
        return true;
    }
    if (is("LO")) {
        int32_t origin;
        align_ = Integer(origin) ? AlignmentOf(origin, align_) : 24;
        if (canvas_)
            canvas_->SetTextAlign(align_);
        SkipArguments();
        return true;
    }
    if (is("LT")) {
        int32_t type;
        if (!Integer(type))
            lineType_ = 1;
        else if (type < -6 || type > 6) {
            SkipArguments();
            return BadArgument(false);
        } else
            lineType_ = type == 0 || type == 1 || type == -1 ? 3 : type == 4 ? 4 : type == -4 ? 5 : 2;
        SkipArguments();
        return true;
    }
    if (is("SP")) {
        int32_t pen;
        pen_ = Integer(pen) ? pen : 1;
        // Comes before MakePen, so that the lines gathered so far are drawn in the old colour.
        Flush();
        MakePen();
        SkipArguments();
        return true;
    }
    // Commands not known here lose their arguments and the plot goes on.
    SkipArguments();
    return true;
}
