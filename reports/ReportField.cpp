// The report settings of a display field, on the members that keep them.
#include "reports/ReportField.h"

#include "layout/DisplayField.h"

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
    const cPersistentString* text = field_.GetNameText();
    return text ? cString(*text) : cString();
}

void cReportField::SetFormula(const cString& formula)
{
    field_.SetNameText(&formula);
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

cString cReportField::DerivedLabel() const
{
    cString label;
    label.FormatLong(Column());
    label.Append(": ");
    label.Append(Formula().Text());
    return label;
}
