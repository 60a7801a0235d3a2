// The layout objects the columnar conversion makes besides plain text
// objects, the drawing attributes they start from, and the measurer the
// conversion asks for text sizes.
//
// cColFieldObject: a display field that, when it is marked to clip and
// centred, draws its value left-aligned whenever the value is wider than
// the field, so that its beginning shows; saved, it is a plain display
// field (0xFC09) and the mark is not stored.
// cColGraphicObject: a horizontal rule; a line whose start and end are the
// left-top and right-bottom corners of the rectangle it is given; saved,
// it is a plain line.
//
// How a converted display field carries a column (the words the free-form
// report reads): the field number is the column's field id (0 for a
// derived column), the identifier mode its class (0 database field, 1
// derived column, 2 summary field), the field identifier the column
// number; the first value the summary mask (1 << (kind mod 7)); the format
// mode the column's format type; the name text a derived column's formula.
#pragma once

#include "layout/DisplayField.h"
#include "layout/DrawAttributes.h"
#include "layout/ShapeObjects.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cFont;

// Field classes of a converted display field.
inline constexpr uint16_t kFieldClassDatabase = 0;
inline constexpr uint16_t kFieldClassDerived = 1;
inline constexpr uint16_t kFieldClassSummary = 2;

// Text format bits of headings, labels and fields.
inline constexpr uint16_t kTextCentred = 0x0001;
inline constexpr uint16_t kTextRight = 0x0002;
inline constexpr uint16_t kTextBottom = 0x0008;
inline constexpr uint16_t kTextWordWrap = 0x0010;
inline constexpr uint16_t kTextSingleLine = 0x0020;
inline constexpr uint16_t kTextOwnWrap = 0x8000;

// A text's size in the measuring device's pixels, as the device gives it.
struct cTextExtent {
    int32_t width = 0;
    int32_t height = 0;
    int32_t ascent = 0;
};

class cColTextMeasurer {
public:
    virtual ~cColTextMeasurer() = default;
    virtual cTextExtent Measure(const cFont& font, const cString& text) = 0;
    // The height of the text broken into lines of the width.
    virtual int32_t MeasureWrapped(const cFont& font, const cString& text, int32_t width) = 0;
};

// Headings, labels and fields start from these; rules from the second.
cDrawAttributes ColumnTextAttributes();
cDrawAttributes ColumnRuleAttributes();

class cColFieldObject : public cDisplayField {
public:
    KS_CLASS_IDENTITY(cColFieldObject, cDisplayField)

    // Unfilled, on palette-relative black.
    cColFieldObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect, uint16_t field);

    void DrawShape(cPort& port) override;

    uint16_t GetFieldClass() const { return GetIdentifierMode(); }
    uint16_t GetColumnNumber() const { return GetFieldIdentifier(); }
    uint32_t GetSummaryMask() const { return GetFirstValue(); }

    int16_t clipMarker = 0;
};

class cColGraphicObject : public cLineObject {
public:
    KS_CLASS_IDENTITY(cColGraphicObject, cLineObject)

    cColGraphicObject(cGraphicList* owner, const cDrawAttributes& attributes, cPoint start, cPoint end);
    void SetRect(const cRect& rect) override;
};
