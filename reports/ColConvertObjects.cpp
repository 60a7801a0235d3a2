// The columnar conversion's field and rule objects and its attributes.
#include "reports/ColConvertObjects.h"

#include "core/FontRegistry.h"
#include "layout/Constants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"

namespace {

// Pen styles and the fill pattern the converted objects carry.
constexpr uint16_t kPenOrdinary = 2;
constexpr uint16_t kPenRule = 1000;
constexpr uint16_t kFillPattern = 2;

}  // namespace

cDrawAttributes ColumnTextAttributes()
{
    return {kColourWhite, kFillPattern, kColourBlack, kPenOrdinary, 1, kColourBlack};
}

cDrawAttributes ColumnRuleAttributes()
{
    return {kColourBlack, kFillPattern, kColourBlack, kPenRule, 1, kColourBlack};
}

// The attributes passed in can carry a fill of their own, as those of ColumnTextAttributes do, so
// the body overrides colour and pattern after the base class has taken them.
cColFieldObject::cColFieldObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect,
                                 uint16_t field)
    : cDisplayField(owner, attributes, rect, field)
{
    SetFillColor(kColorTransparent);
    SetFillPattern(0);
}

// Clears the centring bit only while the base class draws, then puts back the whole format word,
// so the stored setting survives. The value is prepared here only for a marked, centred field.
void cColFieldObject::DrawShape(cPort& port)
{
    const uint16_t format = GetFormatWord();
    bool leftAligned = false;
    cString text;
    if (clipMarker == 1 && (format & kTextCentred) != 0 && PrepareDisplayText(text) && !text.IsEmpty()) {
        const cRect margins = GetMargins();
        const cRect& rect = GetRect();
        // A field from 20 to 100 with margins of 3 leaves 97 - 23 = 74 pixels.
        const int32_t inner = (rect.right - margins.right) - (rect.left + margins.left);
        // Capitals can be wider, so the conversion has to come before the measuring.
        if (GetFormatOption() == 1)
            text.ToUpper();
        if (const cFontDescriptor* font = GetFont())
            port.SetFont(*font->MakeFont());
        // Too wide to centre: its beginning shows instead.
        if (inner < port.TextWidth(text.Text())) {
            SetFormatWord(uint16_t(format & ~kTextCentred));
            leftAligned = true;
        }
    }
    cDisplayField::DrawShape(port);
    if (leftAligned)
        SetFormatWord(format);
}

cColGraphicObject::cColGraphicObject(cGraphicList* owner, const cDrawAttributes& attributes, cPoint start, cPoint end)
    : cLineObject(owner, attributes, start, end)
{
}

// Moves both ends along with the rectangle; equal top and bottom give a horizontal rule.
void cColGraphicObject::SetRect(const cRect& rect)
{
    SetStartPoint({rect.left, rect.top});
    SetEndPoint({rect.right, rect.bottom});
    cGraphicObject::SetRect(rect);
}
