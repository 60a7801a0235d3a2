// The report meaning of a display field's reference, texts and flags, on
// the members that keep them.
#include "reports/ReportField.h"

// Gives the members of a display field their report meaning. cReportField holds only a reference,
// so its setters change the layout's own field at once, and the functions in reportfield read the
// same members from a const field. The Make functions go through cReportField to set a field's id,
// class and column together, then the formula or the summary mask that belongs to the class.
uint16_t cReportField::Class() const
{
    return field_.GetIdentifierMode();
}

void cReportField::SetClass(uint16_t fieldClass)
{
    field_.SetIdentifierMode(fieldClass);
}

uint16_t cReportField::FieldId() const
{
    return field_.GetFieldNumber();
}

void cReportField::SetFieldId(uint16_t id)
{
    field_.SetFieldNumber(id);
}

uint16_t cReportField::Column() const
{
    return field_.GetFieldIdentifier();
}

void cReportField::SetColumn(uint16_t number)
{
    field_.SetFieldIdentifier(number);
}

cString cReportField::Formula() const
{
    return reportfield::Formula(field_);
}

void cReportField::SetFormula(const cString& formula)
{
    reportfield::SetFormula(field_, formula);
}

uint32_t cReportField::SummaryMask() const
{
    return field_.GetFirstValue();
}

void cReportField::SetSummaryMask(uint32_t mask)
{
    field_.SetFirstValue(mask);
}

uint16_t cReportField::FormatKind() const
{
    return field_.GetFormatMode();
}

void cReportField::SetFormatKind(uint16_t kind)
{
    field_.SetFormatMode(kind);
}

// Column 40 with the formula "#30 / 12" gives "40: #30 / 12". Without a formula the label ends
// after the colon and space.
cString cReportField::DerivedLabel() const
{
    cString label;
    label.FormatLong(Column());
    label.Append(": ");
    label.Append(Formula().Text());
    return label;
}

namespace reportfield {

eReportFieldClass ClassOf(const cDisplayField& field)
{
    switch (field.GetIdentifierMode()) {
    case kReportDerivedColumn:
        return eReportFieldClass::Derived;
    case kReportSummaryField:
        return eReportFieldClass::Summary;
    // Any mode other than 1 or 2 counts as a database field here, while cReportField::HasColumn
    // accepts just 0 and 1.
    default:
        return eReportFieldClass::Database;
    }
}

uint16_t ColumnNumber(const cDisplayField& field)
{
    return field.GetFieldIdentifier();
}

eng::FieldId DatabaseField(const cDisplayField& field)
{
    // The marker for no field becomes 0, so callers have one value to test for.
    return field.GetFieldNumber() == kNoField ? eng::FieldId(0) : eng::FieldId(field.GetFieldNumber());
}

void MakeDatabaseField(cDisplayField& field, eng::FieldId id, uint16_t column)
{
    cReportField report(field);
    // The id is stored as 16 unsigned bits, so -1 would be kept as 65535.
    report.SetFieldId(uint16_t(id));
    report.SetClass(kReportDatabaseField);
    report.SetColumn(column);
}

void MakeDerivedField(cDisplayField& field, uint16_t column, const cString& formula)
{
    cReportField report(field);
    // Clears the id of a field shown before. The column has no compiled formula until a run
    // defines it.
    report.SetFieldId(0);
    report.SetClass(kReportDerivedColumn);
    report.SetColumn(column);
    report.SetFormula(formula);
}

void MakeSummaryField(cDisplayField& field, eng::FieldId id, uint16_t column, uint32_t kinds)
{
    cReportField report(field);
    // Id 0 leaves the column number to say what is summed: id 0 with column 40 sums derived column
    // 40.
    report.SetFieldId(uint16_t(id));
    report.SetClass(kReportSummaryField);
    report.SetColumn(column);
    report.SetSummaryMask(kinds);
}

cString Formula(const cDisplayField& field)
{
    const cPersistentString* formula = field.GetNameText();
    // A field without a name text has a null pointer here and yields an empty formula.
    return formula ? cString(formula->Text()) : cString();
}

void SetFormula(cDisplayField& field, const cString& formula)
{
    field.SetNameText(&formula);
}

uint32_t SummaryKinds(const cDisplayField& field)
{
    return field.GetFirstValue();
}

uint16_t FormatKind(const cDisplayField& field)
{
    return field.GetFormatMode();
}

std::optional<eSummaryKind> FirstSummaryKind(uint32_t kinds)
{
    // The lowest set bit wins: mask 6 has bits 1 and 2 and gives the kind one after Total. Bits
    // above 6 are not looked at, so a mask of 128 gives none.
    for (uint16_t bit = 0; bit < 7; ++bit)
        if (kinds & (1u << bit))
            return eSummaryKind(uint16_t(eSummaryKind::Total) + bit);
    return std::nullopt;
}

bool SuppressesRepeats(const cDisplayField& field)
{
    return (field.GetFieldFormatWord() & kSuppressRepeats) != 0;
}

bool IsPrinted(const cDisplayField& field)
{
    // The flag is a negative one, so a format word of 0 means that the field prints.
    return (field.GetFieldFormatWord() & kNotPrinted) == 0;
}

}  // namespace reportfield
