// cReportField: how a report reads and writes the report settings a display
// field keeps. A report field is a database field (class 0), a derived
// column (class 1) or a summary field (class 2); database fields and
// derived columns carry a column number (1 to 9999) that sorting, groups,
// formulas and summaries refer to.
//
// On the display field: the field number is the database field's id (0 for
// a derived column, and for a summary of one), the identifier mode the
// class, the field identifier the column number, the name text the formula
// of a derived column, the first value the summary mask (one bit of the
// seven kinds), the format mode the format kind and the format word the
// format choices.
#pragma once

#include "platform/kssclutl/String.h"

#include <cstdint>

class cDisplayField;

enum eReportFieldClass : uint16_t {
    kReportDatabaseField = 0,
    kReportDerivedColumn = 1,
    kReportSummaryField = 2,
};

inline constexpr uint16_t kFirstColumnNumber = 1;
inline constexpr uint16_t kLastColumnNumber = 9999;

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
