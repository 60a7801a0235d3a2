// What a display field means on a report, and where it keeps it. A report
// field is a display field of the layout (kind 8) read through its field
// reference:
//   field number     the database field it shows (a summary: the field it
//                    sums, 0 when it sums a derived column); a derived
//                    column carries its compiled formula's id once the run
//                    has defined it;
//   identifier mode  the field class: 0 database field, 1 derived column,
//                    2 summary field;
//   field identifier the column number (1..9999) by which formulas ("#n"),
//                    group parts and sort entries name it; a summary of a
//                    derived column names that column's number.
// A derived column's formula is the field's name text (the first of the
// texts stored with the layout); a summary's kinds are a mask in its first
// value (bit 0 total, 1 average, 2 count, 3 maximum, 4 minimum, 5
// variance, 6 standard deviation); the format mode is the format kind. The
// high bits of the format word hold the print flags: bit 14 leaves
// repeated values blank, bit 15 keeps the field from printing the data;
// bits 0-4 are the format code (decimals + 1, or a date or time format).
#pragma once

#include "layout/DisplayField.h"
#include "layout/GraphicListWalk.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/String.h"
#include "reports/ReportAccumulator.h"

#include <cstdint>
#include <optional>

enum class eReportFieldClass : uint16_t { Database = 0, Derived = 1, Summary = 2 };

inline constexpr uint16_t kReportDatabaseField = uint16_t(eReportFieldClass::Database);
inline constexpr uint16_t kReportDerivedColumn = uint16_t(eReportFieldClass::Derived);
inline constexpr uint16_t kReportSummaryField = uint16_t(eReportFieldClass::Summary);

inline constexpr uint16_t kFirstColumnNumber = 1;
inline constexpr uint16_t kLastColumnNumber = 9999;

// The report settings of one display field, read and written in place.
class cReportField {
public:
    explicit cReportField(cDisplayField& field) : field_(field) {}

    cDisplayField& Field() const { return field_; }
    uint16_t Class() const;
    void SetClass(uint16_t fieldClass);
    uint16_t FieldId() const;
    void SetFieldId(uint16_t id);
    uint16_t Column() const;
    void SetColumn(uint16_t number);
    // Database fields and derived columns own a column number; summaries
    // only refer to one.
    bool HasColumn() const { return Class() == kReportDatabaseField || Class() == kReportDerivedColumn; }
    cString Formula() const;
    void SetFormula(const cString& formula);
    uint32_t SummaryMask() const;
    void SetSummaryMask(uint32_t mask);
    uint16_t FormatKind() const;
    void SetFormatKind(uint16_t kind);
    // How lists show a derived column: its number, ": " and its formula.
    cString DerivedLabel() const;

private:
    cDisplayField& field_;
};

namespace reportfield {

inline constexpr uint16_t kSuppressRepeats = 0x4000;
inline constexpr uint16_t kNotPrinted = 0x8000;
// The case option of a text-like field that prints it in capitals.
inline constexpr uint16_t kCapitalsOption = 1;

eReportFieldClass ClassOf(const cDisplayField& field);
uint16_t ColumnNumber(const cDisplayField& field);
eng::FieldId DatabaseField(const cDisplayField& field);

// The three kinds of report field, set on a display field.
void MakeDatabaseField(cDisplayField& field, eng::FieldId id, uint16_t column);
void MakeDerivedField(cDisplayField& field, uint16_t column, const cString& formula);
// Sums a database field (`id` nonzero) or the derived column `column`.
void MakeSummaryField(cDisplayField& field, eng::FieldId id, uint16_t column, uint32_t kinds);

cString Formula(const cDisplayField& field);
void SetFormula(cDisplayField& field, const cString& formula);
uint32_t SummaryKinds(const cDisplayField& field);
uint16_t FormatKind(const cDisplayField& field);
// The first kind of the mask, none for an empty mask.
std::optional<eSummaryKind> FirstSummaryKind(uint32_t kinds);
bool SuppressesRepeats(const cDisplayField& field);
bool IsPrinted(const cDisplayField& field);

// Every display field of the class in the layout, inside groups too, the
// last object of the list included.
template <class Visit>
void ForEachFieldOfClass(const cGraphicList& layout, eReportFieldClass kind, const Visit& visit)
{
    ForEachMemberDeep(layout, [&](cGraphicObject& object) {
        if (auto* field = dynamic_cast<cDisplayField*>(&object); field && ClassOf(*field) == kind)
            visit(*field);
    });
}

}  // namespace reportfield
