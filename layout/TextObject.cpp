// The text object: its text, font, margins and record, measuring, fitting
// and drawing. Editing in place is in TextObjectEditing.cpp.
#include "layout/TextObject.h"

#include "core/PersistentValues.h"
#include "layout/DrawingResources.h"
#include "layout/GraphicList.h"
#include "layout/KeywordText.h"
#include "documents/MeridianViewDoc.h"
#include "platform/ksscl/Port.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// ---- Geometry -------------------------------------------------------------------

namespace textfit {

// Pens of width 0 and 1 keep the default margins.
cTextMargins MarginsForPenWidth(uint16_t width)
{
    cTextMargins margins;
    if (width > 1) {
        // An odd width gives its extra pixel to the left and top: 5 gives 2 + 1 + 2 = 5 there and
        // 2 + 3 = 5 opposite, while 4 gives 4 and 5.
        margins.left = margins.top = int8_t(width / 2 + width % 2 + 2);
        margins.right = margins.bottom = int8_t(width / 2 + 3);
    }
    return margins;
}

cRect FitRect(const cRect& rect, const cTextMargins& m, int32_t textWidth, int32_t textHeight, bool multiLine,
              uint16_t anchor, uint16_t alignment)
{
    const int32_t oldWidth = std::abs(rect.right - rect.left - (m.left + m.right));
    // A box whose bottom lies above its top gets a negative height, so it grows the way it already
    // faced: top 40 and a height of 26 put the bottom at 14.
    int32_t height = textHeight + m.top + m.bottom;
    if (rect.top > rect.bottom)
        height = -height;
    // Never narrower than the box was: the margins count on both sides.
    int32_t width = std::max(textWidth, oldWidth) + m.left + m.right;
    if (rect.left > rect.right)
        width = -width;
    cRect fitted = rect;
    // Text broken into lines keeps the box's width and top edge, whatever the anchor and
    // alignment.
    if (multiLine) {
        fitted.bottom = rect.top + height;
        return fitted;
    }
    switch (anchor) {
    case kAnchorByAlignment:
        fitted.bottom = rect.top + height;
        if (alignment == kTextAlignRight) {
            fitted.left = rect.right - width;
        } else if (alignment == kTextAlignCentre) {
            // The right edge follows from the new left one, so an odd width loses nothing to
            // rounding. A box from 100 to 120 that needs 56 has its middle at 110 and becomes 82
            // to 138.
            const int32_t middle = rect.left + (rect.right - rect.left) / 2;
            fitted.left = middle - width / 2;
            fitted.right = fitted.left + width;
        } else {
            fitted.right = rect.left + width;
        }
        break;
    case kAnchorBottomRight:
        fitted.top = rect.bottom - height;
        fitted.left = rect.right - width;
        break;
    case kAnchorBottomLeft:
        fitted.top = rect.bottom - height;
        fitted.right = rect.left + width;
        break;
    case kAnchorTopRight:
        fitted.bottom = rect.top + height;
        fitted.left = rect.right - width;
        break;
    default:  // the top-left corner stays
        fitted.bottom = rect.top + height;
        fitted.right = rect.left + width;
        break;
    }
    return fitted;
}

int32_t SnappedHeight(int32_t distance, int32_t lineHeight, const cTextMargins& margins)
{
    // The sign is set aside and put back on the result, so drags up and down snap alike.
    const int32_t dragged = std::min(std::abs(distance), 0xFFFF);
    // A drag short of the first line's middle less the top margin still
    // gives one line.
    const int32_t reach = lineHeight / 2 + dragged - margins.top;
    // With lines of 20 and margins of 3, a drag of 40 reaches 10 + 40 - 3 = 47, which gives 2
    // lines and a height of 46. A line height of 0 must not reach the division.
    int32_t lines = lineHeight > 0 && reach > 0 ? reach / lineHeight : 0;
    if (lines == 0)
        lines = 1;
    const int32_t height = lines * lineHeight + margins.top + margins.bottom;
    return distance < 0 ? -height : height;
}

// The editor's style is derived through this too, so a text is aligned alike while edited and when
// drawn.
uint16_t DrawingFormat(uint16_t formatWord)
{
    return (formatWord & kAlignmentBits) == kTextAlignAutomatic ? uint16_t(formatWord & ~kAlignmentBits) : formatWord;
}

}  // namespace textfit

namespace {

// SetEndPoint can leave the box upside down or mirrored, and the text area is worked out from
// ordered edges.
cRect NormalisedRect(const cRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

}  // namespace

// ---- Construction and records -----------------------------------------------------

cTextObject::cTextObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect)
    : cBoxObject(owner, attributes, rect), font_(owner ? owner->GetFontRegistry() : nullptr)
{
    // The defaults replace the pen and fill taken from the attributes and drop the text, so the
    // empty text and the text colour must be set after them.
    cTextObject::InitTextDefaults();
    text_ = std::make_unique<cPersistentString>("");
    textColour_ = attributes.textColour;
}

cTextObject::cTextObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect,
                         const cString& text)
    : cTextObject(owner, attributes, rect)
{
    text_ = std::make_unique<cPersistentString>(text);
}

cTextObject::cTextObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect,
                         const cString& text, const cFont& font)
    : cTextObject(owner, attributes, rect, text)
{
    // This is the descriptor's SetFont, not the object's: construction stores the text and font
    // without fitting the box.
    font_.SetFont(font);
}

cTextObject::cTextObject(cStreamBlank blank) : cBoxObject(blank) {}

uint16_t cTextObject::GetStreamId() const
{
    return kStreamIdTextObject;
}

void cTextObject::InitTextDefaults()
{
    SetKind(cObjectKind::Text);
    text_.reset();
    formatWord_ = kTextDefaultFormat;
    selectionStart_ = selectionEnd_ = 0;
    // The base setters are named outright because this class's own SetPenWidth would measure and
    // fit a text that is not there yet.
    cGraphicObject::SetPenColor(kColourBlack);
    cGraphicObject::SetPenStyle(kPatternNone);
    cGraphicObject::SetFillColor(kColourWhite);
    cGraphicObject::SetFillPattern(kPatternNone);
    autoSize_ = 1;
    cGraphicObject::SetPenWidth(0);
    margins_ = cTextMargins();
}

void cTextObject::Read(cStreamContext& context)
{
    // The reads must keep the order of Write. Text, colour, format and margins wait in locals
    // until the last read is done.
    context.ReadByte();
    ReadBase(context);
    std::unique_ptr<cPersistentString> text;
    context.ReadObject(text);
    font_.Read(context);
    const uint32_t colour = context.ReadLong();
    const uint16_t format = context.ReadWord();
    cTextMargins margins;
    for (int8_t* margin : {&margins.left, &margins.top, &margins.right, &margins.bottom})
        *margin = int8_t(context.ReadByte());
    text_ = std::move(text);
    textColour_ = colour;
    formatWord_ = format;
    margins_ = margins;
    // Auto-size is not in the record, so it is on after reading. Breaks measured for an earlier
    // text are dropped.
    autoSize_ = 1;
    lines_.Clear();
}

void cTextObject::Write(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    WriteBase(context);
    context.WriteObject(text_.get(), cObjectBody::Written, cObjectNumbering::Anonymous);
    font_.Write(context);
    context.WriteLong(cColor(textColour_).GetRGB());
    context.WriteWord(formatWord_);
    for (const int8_t margin : {margins_.left, margins_.top, margins_.right, margins_.bottom})
        context.WriteByte(uint8_t(margin));
}

void cTextObject::CopyTextFrom(const cTextObject& other)
{
    CopyFrom(other);
    margins_ = other.margins_;
    // The copy gets a string of its own, while the font is shared through its registry entry.
    text_ = other.text_ ? std::make_unique<cPersistentString>(*other.text_) : nullptr;
    textColour_ = other.textColour_;
    font_.Assign(other.font_);
    formatWord_ = other.formatWord_;
    selectionStart_ = other.selectionStart_;
    selectionEnd_ = other.selectionEnd_;
    autoSize_ = other.autoSize_;
    // The breaks travel with the text they were measured for, since DrawText compares the two.
    lines_ = other.lines_;
    linesText_ = other.linesText_;
}

std::unique_ptr<cGraphicObject> cTextObject::Duplicate() const
{
    auto copy = std::make_unique<cTextObject>(GetOwner(), cDrawAttributes(), rect_);
    copy->CopyTextFrom(*this);
    return copy;
}

void cTextObject::SetOwner(cGraphicList* owner)
{
    font_.SetRegistry(owner ? owner->GetFontRegistry() : nullptr);
    cBoxObject::SetOwner(owner);
}

void cTextObject::SetAttributes(const cDrawAttributes& attributes)
{
    cBoxObject::SetAttributes(attributes);
    textColour_ = attributes.textColour;
}

// ---- Text and font ------------------------------------------------------------------

void cTextObject::SetText(const cString* text)
{
    text_ = text ? std::make_unique<cPersistentString>(*text) : nullptr;
    // The new text is counted at the present width: one line fits the box to the unbroken text,
    // more lines keep the width. Without a view the count is 0 and FitToText changes nothing.
    FitToText(GetLineCount() != 1, kAnchorByAlignment);
}

void cTextObject::SetFont(const cFont& font)
{
    // Counted in the old font: a text on one line stays on one line and widens the box, where a
    // count in a larger font could break it.
    const uint16_t lines = GetLineCount();
    font_.SetFont(font);
    FitToText(lines != 1, kAnchorByAlignment);
}

template <class Change>
void cTextObject::ChangeFont(Change change)
{
    const std::unique_ptr<cFont> current = font_.MakeFont();
    cFont changed = *current;
    change(changed);
    // An unchanged font causes no measuring or fitting.
    if (!(changed == *current))
        SetFont(changed);
}

void cTextObject::SetFontName(const char* face)
{
    ChangeFont([face](cFont& font) { font.SetFace(face); });
}

void cTextObject::SetFontSize(int16_t points)
{
    ChangeFont([points](cFont& font) { font.SetPixelHeight(cFont::PointsToPixels(points)); });
}

void cTextObject::SetFontStyle(uint8_t bits, bool on)
{
    ChangeFont([bits, on](cFont& font) {
        if (bits == 0)
            font.SetStyle(0);
        else
            font.SetStyle(uint8_t(on ? font.GetStyle() | bits : font.GetStyle() & ~bits));
    });
}

bool cTextObject::SetFormatFlags(uint16_t bits, bool on)
{
    // True when at least one of several bits was set. The box is not fitted here, so a caller that
    // changes the word break or alignment calls FitToText itself.
    const bool before = formatWord_ & bits;
    formatWord_ = on ? uint16_t(formatWord_ | bits) : uint16_t(formatWord_ & ~bits);
    return before;
}

// ---- Margins, measuring and fitting ------------------------------------------------------

void cTextObject::SetMargin(uint16_t side, int8_t value)
{
    // The box keeps its size until the next fit. A new left or right margin changes TextWidth, so
    // breaks wrapped at the old width no longer match in DrawText.
    switch (side) {
    case 0:
        margins_.left = value;
        break;
    case 1:
        margins_.top = value;
        break;
    case 2:
        margins_.right = value;
        break;
    case 3:
        margins_.bottom = value;
        break;
    default:
        break;
    }
}

void cTextObject::SetHorizontalMargins(int8_t value)
{
    margins_.left = margins_.right = value;
}

void cTextObject::SetPenWidth(uint16_t width)
{
    // The margins come first because the line count and the fit depend on them. Values given
    // through SetMargin are replaced.
    margins_ = textfit::MarginsForPenWidth(width);
    cBoxObject::SetPenWidth(width);
    FitToText(GetLineCount() != 1, kAnchorByAlignment);
    // FitToText returns before its own ComputeBounds when there is no view or auto-size is off.
    ComputeBounds();
}

void cTextObject::SetRectAndUpdate(const cRect& rect, uint16_t)
{
    // This renews the margins but may also fit the old rectangle, so the given one is set
    // afterwards. It is not fitted here; the editing code calls FitToText next.
    SetPenWidth(GetPenWidth());
    SetRect(rect);
    Normalise();
    ComputeBounds();
}

int32_t cTextObject::TextWidth() const
{
    return std::abs(rect_.right - rect_.left - (margins_.left + margins_.right));
}

int32_t cTextObject::TextHeight() const
{
    return std::abs(rect_.bottom - rect_.top - (margins_.top + margins_.bottom));
}

std::unique_ptr<cKeywordProvider> cTextObject::KeywordProvider() const
{
    cMeridianViewDoc* document = GetOwner() ? GetOwner()->GetDocument() : nullptr;
    return document ? std::make_unique<cDocumentKeywords>(*document) : nullptr;
}

bool cTextObject::Measure(int32_t width, cLineLayout& lines)
{
    const std::unique_ptr<cPort> port = GetOwner() ? GetOwner()->OpenPort() : nullptr;
    if (!port)
        return false;
    port->SetFont(*font_.MakeFont());
    // Declared before the keyword text so that it outlives it: the text is given a bare pointer.
    const std::unique_ptr<cKeywordProvider> provider = KeywordProvider();
    const cKeywordText text(provider.get(), text_.get());
    port->LayoutText(text.Text(), width, lines);
    // Keyword values can change before the next drawing, so breaks of an expanded text go to the
    // caller but are not kept.
    if (text.IsExpanded()) {
        lines_.Clear();
    } else {
        lines_ = lines;
        linesText_ = text.Text();
    }
    return true;
}

uint16_t cTextObject::GetLineCount()
{
    cLineLayout lines;
    return Measure(TextWidth(), lines) ? uint16_t(lines.GetLineCount()) : 0;
}

void cTextObject::FitToText(uint16_t multiLine, uint16_t anchor)
{
    cLineLayout lines;
    if (!Measure(multiLine ? TextWidth() : int32_t(kUnbrokenWidth), lines))
        return;
    const cRect fitted = textfit::FitRect(rect_, margins_, lines.GetWidth(), lines.GetHeight(), multiLine != 0,
                                          anchor, formatWord_ & kAlignmentBits);
    // Tested after measuring, so the kept breaks are renewed even when the box must stay as it is.
    if (autoSize_ != 1)
        return;
    SetRect(fitted);
    Normalise();
    ComputeBounds();
}

void cTextObject::SetEndPoint(cPoint point)
{
    if (const std::unique_ptr<cPort> port = GetOwner() ? GetOwner()->OpenPort() : nullptr) {
        port->SetFont(*font_.MakeFont());
        // A point above the top gives a negative height and leaves the bottom above the top.
        // Without a view there is no line height and the rectangle stays.
        const int32_t height = textfit::SnappedHeight(point.y - rect_.top, port->GetTextMetrics().height, margins_);
        rect_.right = point.x;
        rect_.bottom = rect_.top + height;
    }
    ComputeBounds();
}

// ---- Drawing ----------------------------------------------------------------------------

void cTextObject::DrawShape(cPort& port)
{
    if (IsOutlineMode()) {
        const cPortSelection brush(port, layoutdraw::PlainBrush());
        cBoxObject::DrawShape(port);
        return;
    }
    cBoxObject::DrawShape(port);
    if (!text_)
        return;
    const std::unique_ptr<cKeywordProvider> provider = KeywordProvider();
    const cKeywordText text(provider.get(), text_.get());
    // Breaks kept from an earlier unexpanded text are dropped, and DrawText lets the port break
    // the expanded one.
    if (text.IsExpanded())
        lines_.Clear();
    DrawText(port, text.Text(), uint16_t(textfit::DrawingFormat(formatWord_) | kFormatGrow));
}

void cTextObject::DrawText(cPort& port, const char* text, uint16_t format)
{
    const cRect box = NormalisedRect(rect_);
    const int32_t width = TextWidth();
    // Breaks measured for another text or width are not drawn.
    const bool fits = !lines_.IsEmpty() && linesText_ == text &&
                      (lines_.GetWrapWidth() == width ||
                       (lines_.GetWrapWidth() >= kUnbrokenWidth && lines_.GetWidth() <= width));
    // Breaks serve when wrapped at this very width, or when unbroken and no wider than it.
    // FitToText leaves the second kind: a text 50 wide in a box of 56 with margins of 3 has
    // exactly 50 to fill.
    if (!fits) {
        cRect area{box.left + margins_.left, box.top + margins_.top, box.right - margins_.right,
                   box.bottom - margins_.bottom};
        port.DrawText(text, area, format);
        return;
    }
    // The line breaks are settled here, so the area places the lines and one side margin is
    // enough: the right one for right alignment, else the left.
    cRect area{box.left, box.top + margins_.top, box.right, box.bottom - margins_.bottom};
    if ((format & kAlignmentBits) == kTextAlignRight)
        area.right -= margins_.right;
    else
        area.left += margins_.left;
    port.DrawLines(text, lines_, area, format);
}

void cTextObject::DrawMarker(cPort& port)
{
    // The edges are taken unordered, so the marker follows the dragged corner even above or left
    // of the first one.
    DrawMarkerAt(port, {rect_.right - kTextMarkerInset, rect_.bottom - kTextMarkerInset});
}
