// The report meaning of a display field's reference, texts and flags.
#include "reports/ReportField.h"

#include "layout/DisplayField.h"

namespace reportfield {

eReportFieldClass ClassOf(const cDisplayField& field)
{
    switch (field.GetIdentifierMode()) {
    case 1:
        return eReportFieldClass::Derived;
    case 2:
        return eReportFieldClass::Summary;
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
    return field.GetFieldNumber() == kNoField ? eng::FieldId(0) : eng::FieldId(field.GetFieldNumber());
}

void MakeDatabaseField(cDisplayField& field, eng::FieldId id, uint16_t column)
{
    field.SetFieldNumber(uint16_t(id));
    field.SetIdentifierMode(uint16_t(eReportFieldClass::Database));
    field.SetFieldIdentifier(column);
}

void MakeDerivedField(cDisplayField& field, uint16_t column, const cString& formula)
{
    field.SetFieldNumber(0);
    field.SetIdentifierMode(uint16_t(eReportFieldClass::Derived));
    field.SetFieldIdentifier(column);
    SetFormula(field, formula);
}

void MakeSummaryField(cDisplayField& field, eng::FieldId id, uint16_t column, uint32_t kinds)
{
    field.SetFieldNumber(uint16_t(id));
    field.SetIdentifierMode(uint16_t(eReportFieldClass::Summary));
    field.SetFieldIdentifier(column);
    field.SetSecondValue(kinds);
}

cString Formula(const cDisplayField& field)
{
    const cPersistentString* formula = field.GetSecondExtraText();
    return formula ? cString(formula->Text()) : cString();
}

void SetFormula(cDisplayField& field, const cString& formula)
{
    field.SetSecondExtraText(&formula);
}

uint32_t SummaryKinds(const cDisplayField& field)
{
    return field.GetSecondValue();
}

std::optional<eSummaryKind> FirstSummaryKind(uint32_t kinds)
{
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
    return (field.GetFieldFormatWord() & kNotPrinted) == 0;
}

}  // namespace reportfield
