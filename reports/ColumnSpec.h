// cColumnSpec: one column of a columnar report: the database field or the
// derived formula it shows, its number, sort and breaks, its heading and
// widths, its fonts and display options, and which of fourteen summaries it
// prints with which labels and fonts. The column belongs to one cColumnList
// (ColumnList.h), whose font registry holds every font of the column.
//
// Summary kinds 0-6 print at each break of the sort (sub-total, -average,
// -count, -maximum, -minimum, -variance, -standard deviation), kinds 7-13
// the same once for the whole report; kind k is the free-form summary with
// the bit 1 << (k mod 7).
//
// Record 64336, version 5, little-endian words; "ref" is an object
// reference with its body, "text" a string body written inline:
//   version; field id (a derived column's negative id is written as 0);
//   column number; CS option; from 2: truncate, K option, P option; from 3:
//   the AB, DB, MB and YB break bits as 0/1 words; width mode; from 4 the
//   printed width as a double in inches and the design width as a 32-bit
//   layout coordinate (before 4 both as one 32-bit pixel value each); sort
//   order; justification; ref value font; text heading; ref heading font;
//   field type; display flags; from 2: format type and the format variant
//   (bits 0-4 of the display flags) again; from 5 the picture format body;
//   text formula; then per summary kind 0-13: the flag word, text label,
//   ref value font, ref label font.
// A reader takes what its record's version holds and keeps the blank
// column's values for the rest. The working members below the stored ones
// belong to the layout conversion and the columnar view and are never
// stored.
#pragma once

#include "core/Length.h"
#include "core/PersistentValues.h"
#include "core/StreamContext.h"
#include "layout/PictureFormat.h"
#include "platform/kssclutl/Object.h"

#include <array>
#include <cstdint>
#include <memory>

class cColumnList;
class cDisplayField;
class cFont;
class cFontDescriptor;

inline constexpr uint16_t kStreamIdColumnSpec = 64336;
inline constexpr uint16_t kColumnSpecVersion = 5;

inline constexpr int kColumnSummaryKinds = 14;
inline constexpr int kGroupSummaryKinds = 7;  // kinds 0-6; 7-13 are the report's
inline constexpr uint16_t kColumnSummaryLabelGroup = 7000;  // default label of kind k: string k

// Width modes.
inline constexpr int16_t kWidthAsDesigned = 0;
inline constexpr int16_t kWidthAutomatic = 1;
inline constexpr int16_t kWidthFixed = 2;

// Sort orders.
inline constexpr int16_t kColumnNotSorted = 0;
inline constexpr int16_t kColumnAscending = 1;
inline constexpr int16_t kColumnDescending = 2;
inline constexpr int16_t kColumnByMonth = 3;
inline constexpr int16_t kColumnByYear = 4;

// Break option bits.
inline constexpr uint16_t kBreakAB = 0x0001;
inline constexpr uint16_t kBreakYB = 0x0002;
inline constexpr uint16_t kBreakMB = 0x0004;
inline constexpr uint16_t kBreakDB = 0x0008;

// Bits of the display flags (a display field's format word).
inline constexpr uint16_t kColumnFormatVariant = 0x001F;
inline constexpr uint16_t kColumnCommas = 0x0800;
inline constexpr uint16_t kColumnCaseBits = 0x3000;
inline constexpr uint16_t kColumnNoRepeats = 0x4000;  // a sorted column prints where it breaks only
inline constexpr uint16_t kColumnHidden = 0x8000;

// Field types as the database reports them.
inline constexpr int16_t kColumnTypeNumber = 1;
inline constexpr int16_t kColumnTypeMoney = 2;
inline constexpr int16_t kColumnTypeDate = 4;
inline constexpr int16_t kColumnTypeTime = 8;
inline constexpr int16_t kColumnTypeText = 16;
inline constexpr int16_t kColumnTypePicture = 128;

// The field types that hold text (16, 32 and 64).
inline constexpr bool IsTextColumnType(int16_t type)
{
    return type == kColumnTypeText || type == 32 || type == 64;
}

// A measured text's height and ascent.
struct cTextMetric {
    int16_t height = 0;
    int32_t ascent = 0;
};

class cColumnSpec : public cObject, public cPersistentObject {
public:
    KS_CLASS_IDENTITY(cColumnSpec, cObject)

    // The blank column the stream reads into: no fonts, no owner.
    cColumnSpec();
    // A new column of the list for the field; field id 0 makes a derived
    // column with the list's next derived id. Every font exists, bound to
    // the list's registry with its default font. The caller sets the
    // number and type and adds the column to the list.
    cColumnSpec(cColumnList& owner, int16_t field);
    ~cColumnSpec() override;
    cColumnSpec(const cColumnSpec&) = delete;
    cColumnSpec& operator=(const cColumnSpec&) = delete;

    uint16_t GetStreamId() const override { return kStreamIdColumnSpec; }
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    // Orders columns by their order key.
    using cObject::Compare;
    int16_t Compare(const cColumnSpec& other) const { return int16_t(orderKey - other.orderKey); }

    bool IsDerived() const { return fieldId < 0; }
    bool IsHidden() const { return (displayFlags & kColumnHidden) != 0; }
    bool IsVisible() const { return !IsHidden(); }
    bool Prints(int kind) const { return summaryFlags[size_t(kind)] != 0; }
    bool PrintsAnyGroupSummary() const;
    bool PrintsAnyReportSummary() const;
    bool IsSorted() const { return sortOrder != kColumnNotSorted; }

    // ---- Fonts: setters make a missing descriptor, getters do not ----------

    void SetSummaryValueFont(int kind, const cFont& font);
    void CopySummaryValueFont(int kind, const cFontDescriptor& source);
    void SetSummaryLabelFont(int kind, const cFont& font);
    void CopySummaryLabelFont(int kind, const cFontDescriptor& source);
    void SetHeadingFont(const cFont& font);
    void SetValueFont(const cFont& font);
    // The owner's registry's default font.
    const cFont& GetDefaultFont() const;
    // The descriptor's font, or the default font when there is none.
    const cFont& GetValueFontObject() const;
    const cFont& GetHeadingFontObject() const;
    const cFont& GetSummaryValueFontObject(int kind) const;
    const cFont& GetSummaryLabelFontObject(int kind) const;
    const cFontDescriptor* GetSummaryValueFontDescriptor(int kind) const
    {
        return summaryValueFonts[size_t(kind)].get();
    }
    const cFontDescriptor* GetSummaryLabelFontDescriptor(int kind) const
    {
        return summaryLabelFonts[size_t(kind)].get();
    }
    // The colour a descriptor (or its absence) gives: the registry's
    // default colour when there is none.
    uint32_t ColorOf(const cFontDescriptor* descriptor) const;
    // The label of the kind, or the default label when it is empty.
    void GetSummaryLabel(int kind, cString& label) const;

    cColumnList* GetOwner() const { return owner; }
    void SetOwner(cColumnList* list) { owner = list; }

    // ---- Stored ---------------------------------------------------------

    int16_t fieldId = 0;
    int16_t columnNumber = 0;
    int16_t fieldType = 0;
    int16_t orderKey = 0;  // not stored
    int16_t optionK = 0;
    int16_t optionCS = 0;
    uint16_t breakFlags = 0;
    int16_t widthMode = 0;
    cPixelCoordinate designWidth;
    cLength displayWidth;
    int16_t sortOrder = 0;
    int16_t justification = 0;
    std::unique_ptr<cFontDescriptor> valueFont;
    cPersistentString heading;
    std::unique_ptr<cFontDescriptor> headingFont;
    std::array<int16_t, kColumnSummaryKinds> summaryFlags{};
    std::array<cPersistentString, kColumnSummaryKinds> summaryLabels;
    std::array<std::unique_ptr<cFontDescriptor>, kColumnSummaryKinds> summaryValueFonts;
    std::array<std::unique_ptr<cFontDescriptor>, kColumnSummaryKinds> summaryLabelFonts;
    cColumnList* owner = nullptr;  // not stored, not owned
    cPersistentString formula;
    cPictureFormat pictureFormat;
    int16_t truncate = 0;
    int16_t optionP = 0;
    uint16_t displayFlags = 0;
    int16_t formatType = 0;

    // ---- Working members of the layout conversion (never stored) --------

    cDisplayField* derivedFieldObject = nullptr;
    int16_t groupFootersDone = 0;
    uint16_t pendingGroupOptions = 0;
    int16_t groupSummaryMark = 0;
    int16_t reportSummaryMark = 0;
    int32_t layoutX = 0;
    int32_t panelFill = 0;
    std::array<cTextMetric, kGroupSummaryKinds> groupLabelMetrics{};
    std::array<cTextMetric, kGroupSummaryKinds> groupValueMetrics{};
    std::array<int32_t, kGroupSummaryKinds> footerValueAscent{};
    int32_t headingWidth = 0;
    int32_t headingAscent = 0;

    // ---- Measurements of the columnar view (never stored) ---------------

    int16_t lineHeight = 0;
    int16_t charWidth = 0;
    int16_t wraps = 0;
    int16_t workingValue = 0;
    int16_t intDigits = 0;
    int16_t decDigits = 0;
    int16_t hasNegative = 0;

private:
    std::unique_ptr<cFontDescriptor> NewDescriptor() const;
    const cFont& FontOf(const cFontDescriptor* descriptor) const;
};
