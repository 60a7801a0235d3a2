// The converter of the character-mode forms of older databases. Such a form
// is kept as pages of 21 rows by 80 columns with text, field labels, field
// areas and box-drawing characters; the converter turns it into the objects
// of a graphic layout: texts, field labels, display fields bound to the
// database's fields (in the order they appear), and lines. It also adds to
// a layout the fields it lacks.
//
// The converted objects are plain records (cFormObject) that the layout
// subsystem turns into its own objects; a layout takes part through
// cFormLayoutTarget.
//
// Placement: the cell at page p, row r, column c lies at
//   x = c * character width + 10,  y = (p * 21 + r) * line height;
// an object over n cells of a row from column c spans x to
// (c + n) * character width + 10 and y to y + line height; a field over
// several lines reaches down to the bottom of its last line.
//
// Lines: each cell of a page keeps the half-strokes of the line-drawing
// character in it (1 top to middle, 2 middle to right edge, 4 middle to
// bottom, 8 left edge to middle). Strokes along a row at its middle, and
// along a column at its middle, that meet are joined; each run is one line.
//
// Stored forms come from the database and are not trusted: entries outside
// the page's grid are left out, texts and fields are cut at its right edge,
// and field entries beyond the database's last field bind to nothing and
// are left out.
#pragma once

#include "core/Length.h"
#include "engine/StoredFormReader.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class cEngineDatabase;
class cEngineSession;
class cFontDescriptor;

enum class cFormObjectKind : uint8_t { Text, FieldLabel, DisplayField, Line };

// One object of a converted layout.
struct cFormObject {
    cFormObjectKind kind = cFormObjectKind::Text;
    // Texts, labels and display fields.
    cLayoutRect rect;
    // Lines.
    cLayoutPoint from;
    cLayoutPoint to;
    // In the ANSI character set.
    cString text;
    eng::FieldId field = 0;
    // Display fields: 0x10, 0x11 or 0x12.
    uint16_t alignment = 0;
    // The attribute bytes the converter sets; the others keep the defaults
    // of the object's class.
    std::array<std::optional<uint8_t>, 4> attributes;
    // A display field's label and a label's display field (an index into
    // the layout's objects).
    std::optional<size_t> boundTo;
    // Texts, labels and display fields carry the converter's font.
    const cFontDescriptor* font = nullptr;

    bool operator==(const cFormObject&) const = default;
};

// A field a layout lacks.
struct cMissingField {
    eng::FieldId field = 0;
    cString name;
};

// A layout the converter adds to.
class cFormLayoutTarget {
public:
    virtual ~cFormLayoutTarget() = default;

    virtual bool HasFieldObject(eng::FieldId field) const = 0;
    // The rectangle that encloses every object; all 0 when there is none.
    virtual cLayoutRect GetBounds() const = 0;
    virtual void AddObject(cFormObject object) = 0;
    // Places objects for the fields below the rectangle, measured with the
    // font.
    virtual void PlaceFields(const std::vector<cMissingField>& fields, const cFontDescriptor* font,
                             const cLayoutRect& below) = 0;
};

// The layout a conversion builds. Fields to place are kept for the layout
// subsystem, which places them when it takes the layout over.
class cConvertedLayout : public cFormLayoutTarget {
public:
    bool HasFieldObject(eng::FieldId field) const override;
    cLayoutRect GetBounds() const override;
    void AddObject(cFormObject object) override;
    void PlaceFields(const std::vector<cMissingField>& fields, const cFontDescriptor* font,
                     const cLayoutRect& below) override;

    std::vector<cFormObject> objects;
    std::vector<cMissingField> fieldsToPlace;
    cLayoutRect placeBelow;
};

class cFormConverter : public cObject {
public:
    explicit cFormConverter(cEngineSession& session);

    int32_t GetCharacterWidth() const { return characterWidth_; }
    int32_t GetLineHeight() const { return lineHeight_; }
    // The font of every text object, with its measures in layout units: the
    // width of the letter M and the font's line height (the converter's
    // line height is that + 6, at least 17).
    void SetFont(const cFontDescriptor* font, int32_t widthOfM, int32_t fontLineHeight);

    // The stored form of the database (numbered record 2) as a layout; an
    // empty one when the database has none.
    std::unique_ptr<cConvertedLayout> ConvertStoredForm();
    // One page from the data of its stored item. Field entries bind to the
    // database's fields in order, counted from the first page converted
    // since the converter was made or ConvertStoredForm began.
    void ConvertPage(uint16_t page, std::span<const uint8_t> itemData, cConvertedLayout& layout);
    // Adds to the layout the database's fields it has no object for, after a
    // note (text 80 of group 4520) when the flag has a bit other than bit 1.
    void AddMissingFields(uint16_t flag, cFormLayoutTarget& layout);

private:
    void ConvertTextLine(const StoredFormEntry& entry, cConvertedLayout& layout);
    // A text or label over the text's cells of the row.
    void AddTextObject(cFormObjectKind kind, int row, int column, std::string_view oemText, cConvertedLayout& layout);
    void AddDisplayField(int firstRow, int lastRow, int firstColumn, int endColumn, bool multiLine,
                         cConvertedLayout& layout);
    void AddLines(cConvertedLayout& layout);
    cLayoutRect CellsRect(int firstRow, int lastRow, int column, int count) const;
    int32_t RowTop(int row) const;
    int32_t ColumnLeft(int column) const;

    cEngineSession& session_;
    cEngineDatabase& database_;
    int32_t characterWidth_ = 0;
    int32_t lineHeight_ = 0;
    const cFontDescriptor* font_ = nullptr;
    cStoredFormReader reader_;
    uint16_t page_ = 0;
    uint16_t fieldIndex_ = 0;
    uint16_t fieldCount_ = 0;
    std::array<uint8_t, 21 * 80> grid_{};
    // The label that waits for its field.
    std::optional<size_t> pendingLabel_;
};
