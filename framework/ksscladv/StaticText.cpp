// Static text. Widths are measured on a port of their own (a scratch
// bitmap with the control's font), so measuring never disturbs a drawing
// under way.
#include "framework/ksscladv/StaticText.h"

#include "platform/ksscl/Bitmap.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

#include <algorithm>

namespace {

// Measures texts in a font.
class Measure {
public:
    explicit Measure(const cFont& font) : port_(scratch_) { port_.SetFont(font); }
    int32_t Width(const cString& text) const { return port_.TextWidth(text.Text()); }
    cPort& Port() { return port_; }

private:
    // Declared before the port, because members are built in this order and the port is made on
    // the bitmap.
    cBitmap scratch_{1, 1};
    cPort port_;
};

}  // namespace

cTextPort::cTextPort(cStaticText& control) : cPort(control)
{
    const cPoint position = control.GetScrollPosition();
    // Moving the origin back by the scroll position lets callers draw in logical coordinates:
    // scrolled down by 40, a line at 48 appears 8 below the pane's top.
    MoveOrigin(-position.x, -position.y);
    SetFont(control.GetFont());
}

cStaticText::cStaticText(cView* enclosure, const cRect& frame, cHandler* supervisor)
    : cPanorama(enclosure, frame, supervisor)
{
    Init(nullptr);
}

cStaticText::cStaticText(cView* enclosure, const cTemplateItem& item) : cPanorama(enclosure, item)
{
    Init(item.text.empty() ? nullptr : item.text.c_str());
}

cStaticText::~cStaticText() = default;

// The extent starts as the pane's own area. SetFont then gives the line height through
// Recalculate, which UpdateExtent needs to turn the line count into a bottom edge.
void cStaticText::Init(const char* text)
{
    storage_.reset();
    const cRect bounds = GetBounds();
    SetExtent({0, 0, bounds.Width(), bounds.Height()}, false);
    SetFont(cFont());
    SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    own_ = text;
    UpdateExtent();
}

void cStaticText::SetTextStorage(std::unique_ptr<cTextStorage> storage)
{
    storage_ = std::move(storage);
    UpdateExtent();
    Invalidate();
}

const cString* cStaticText::Line(int32_t line) const
{
    if (storage_)
        return storage_->GetLine(line);
    return line == 0 ? &own_ : nullptr;
}

int32_t cStaticText::LineCount() const
{
    return storage_ ? storage_->LineCount() : 1;
}

int32_t cStaticText::LastLineIndex() const
{
    // An empty storage also gives 0, so the index answered need not have a line behind it.
    return std::max(0, LineCount() - 1);
}

int32_t cStaticText::LineLength(int32_t line) const
{
    if (storage_)
        return storage_->LineLength(line);
    return line == 0 ? own_.Length() : 0;
}

bool cStaticText::GetLineText(int32_t line, cString& text) const
{
    const cString* own = Line(line);
    text = own ? *own : cString();
    // False means empty as well as missing; the text is set in both cases.
    return !text.IsEmpty();
}

int32_t cStaticText::LineTop(int32_t line) const
{
    return line * lineHeight_ + GetExtent().top;
}

int32_t cStaticText::LineX(int32_t line) const
{
    const cRect& extent = GetExtent();
    switch (alignment_) {
    case kAlignRight: return extent.right - TextWidth(line, 0, -1);
    // An extent from 0 to 200 and a text 50 wide give 75.
    case kAlignCentre: return extent.left + (extent.Width() - TextWidth(line, 0, -1)) / 2;
    default: return extent.left;
    }
}

// A negative count means up to the end of the line; too large a count is cut. A missing line or a
// start outside the text measures 0.
int32_t cStaticText::TextWidth(int32_t line, int32_t start, int32_t count) const
{
    const cString* text = Line(line);
    if (!text || start < 0 || start >= text->Length())
        return 0;
    const int32_t left = text->Length() - start;
    const int32_t taken = count < 0 ? left : std::min(count, left);
    const Measure measure(GetFont());
    // Taken as the difference of two widths from the line's start, so neighbouring parts add up
    // exactly. For "abc def" from 2 with count 3 it is the width of "abc d" less that of "ab".
    return measure.Width(text->SubString(0, start + taken)) - measure.Width(text->SubString(0, start));
}

cRect cStaticText::CharRect(int32_t line, int32_t column, int32_t count) const
{
    const int32_t width = TextWidth(line, column, count);
    if (width == 0)
        return cRect();
    const int32_t left = LineX(line) + TextWidth(line, 0, column);
    return {left, LineTop(line), left + width, LineTop(line) + lineHeight_};
}

cRect cStaticText::LinesRect(int32_t first, int32_t last) const
{
    const cRect& extent = GetExtent();
    return {extent.left, LineTop(first), extent.right, LineTop(last) + lineHeight_};
}

int32_t cStaticText::LineAtY(int32_t y) const
{
    return lineHeight_ > 0 ? (y - GetExtent().top) / lineHeight_ : 0;
}

bool cStaticText::LinesInRect(const cRect& rect, int32_t& first, int32_t& count) const
{
    const cRect meeting = rect.Intersect(LinesRect(0, LastLineIndex()));
    if (meeting.IsEmpty())
        return false;
    first = LineAtY(meeting.top);
    int32_t last = LineAtY(meeting.bottom);
    if (last > first && meeting.bottom == LineTop(last))
        --last;
    count = last - first + 1;
    return true;
}

int32_t cStaticText::FirstVisibleLine() const
{
    if (lineHeight_ <= 0)
        return 0;
    const int32_t offset = GetScrollPosition().y - GetExtent().top;
    return (offset + lineHeight_ - 1) / lineHeight_;
}

// A pane lower than a line still shows its first line.
int32_t cStaticText::LastVisibleLine() const
{
    if (lineHeight_ <= 0)
        return 0;
    const int32_t bottom = GetScrollPosition().y + GetBounds().Height() - GetExtent().top;
    return std::max(FirstVisibleLine(), bottom / lineHeight_ - 1);
}

int32_t cStaticText::VisibleLineCount() const
{
    return LastVisibleLine() - FirstVisibleLine() + 1;
}

bool cStaticText::StorageInsertChar(int32_t line, int32_t column, char character)
{
    return storage_ && storage_->InsertChar(line, column, character);
}

bool cStaticText::StorageDeleteChars(int32_t line, int32_t column, int32_t count, bool& joined)
{
    // Set first, so the caller has a value even without a storage.
    joined = false;
    return storage_ && storage_->DeleteChars(line, column, count, joined);
}

bool cStaticText::StorageInsertLine(int32_t line, const cString& text)
{
    return storage_ && storage_->InsertLine(line, text);
}

void cStaticText::SetFont(const cFont& font)
{
    cPanorama::SetFont(font);
    // Must follow the base call, as the measuring reads the font back through GetFont.
    Recalculate();
}

void cStaticText::SetFontFace(const char* face, int16_t pixelHeight, uint8_t style)
{
    cFont font = GetFont();
    font.Set(face, pixelHeight, style);
    SetFont(font);
}

void cStaticText::SetFontName(const char* face)
{
    cFont font = GetFont();
    font.SetFace(face);
    SetFont(font);
}

void cStaticText::SetFontSize(int16_t pixelHeight)
{
    cFont font = GetFont();
    font.SetPixelHeight(pixelHeight);
    SetFont(font);
}

void cStaticText::SetFontStyle(uint8_t style)
{
    cFont font = GetFont();
    font.SetStyle(style);
    SetFont(font);
}

void cStaticText::SetAlignment(uint16_t alignment, bool redraw)
{
    alignment_ = alignment;
    if (redraw)
        Invalidate();
}

int32_t cStaticText::FontLineHeight() const
{
    Measure measure(GetFont());
    return measure.Port().GetTextMetrics().height;
}

int32_t cStaticText::ColumnAt(int32_t line, int32_t offset) const
{
    // The offset counts from where the line's text begins, so callers take off LineX first.
    const cString* text = Line(line);
    if (!text)
        return 0;
    Measure measure(GetFont());
    return measure.Port().CharIndexAt(text->Text(), offset);
}

void cStaticText::Recalculate()
{
    // The line height comes first, because the extent and the vertical scroll step are worked out
    // from it.
    lineHeight_ = FontLineHeight();
    UpdateExtent();
    SetScrollSteps();
    Invalidate();
}

void cStaticText::UpdateExtent()
{
    cRect extent = GetExtent();
    // The top of the line after the last is the bottom of the text: four lines of 16 end at 64.
    // The width stays as it was set.
    extent.bottom = LineTop(LineCount());
    SetExtent(extent, true);
    UpdateScrollBars();
}

void cStaticText::SetScrollSteps()
{
    Measure measure(GetFont());
    SetAxisStep(lineHeight_, SB_VERT);
    SetAxisStep(measure.Port().GetTextMetrics().averageWidth, SB_HORZ);
}

int32_t cStaticText::SnapHeight(int32_t height) const
{
    // Heights up to one line pass unchanged, so the result does not fall to 0; 100 with lines of
    // 16 becomes 96.
    if (lineHeight_ <= 0 || height <= lineHeight_)
        return height;
    return height / lineHeight_ * lineHeight_;
}

void cStaticText::RedrawLines(int32_t first, int32_t last)
{
    // A range starting after the last line has nothing to redraw.
    if (first >= LineCount())
        return;
    InvalidateLogical(LinesRect(first, last));
    Update();
}

void cStaticText::InvalidateLogical(const cRect& rect)
{
    const cPoint position = GetScrollPosition();
    // From logical coordinates to those of the pane, the reverse of adding the scroll position.
    const cRect local = rect.Offset(-position.x, -position.y);
    Invalidate(&local);
}

void cStaticText::Draw(cPort& port, const cRect& area)
{
    int32_t first = 0, count = 0;
    // The area is in logical coordinates, like the line tops it is compared with; only lines
    // meeting it are drawn.
    if (!LinesInRect(area, first, count))
        return;
    cPortSelection font(port, GetFont());
    for (int32_t line = first; line < first + count; ++line)
        DrawLineText(port, line, 0, -1);
}

void cStaticText::DrawLineText(cPort& port, int32_t line, int32_t start, int32_t count)
{
    // Also keeps out a missing line and a start outside the text, both of which measure 0, so the
    // pointer below is not null.
    if (TextWidth(line, start, count) == 0)
        return;
    const cString* text = Line(line);
    const int32_t left = text->Length() - start;
    const cString part = text->SubString(start, count < 0 ? left : std::min(count, left));
    port.DrawTextAt(LineX(line) + TextWidth(line, 0, start), LineTop(line), part.Text());
}
