// The derived column dialog's view of a columnar report's column list.
#include "reports/ColumnListOwner.h"

#include "layout/DrawAttributes.h"
#include "layout/GraphicList.h"
#include "reports/ColumnList.h"
#include "reports/ReportField.h"

cColumnListOwner::cColumnListOwner(cEngineSession& session, cColumnList& list, const cColumnSpec* editing)
    : session_(session), list_(list), layout_(std::make_unique<cGraphicList>())
{
    // The scratch fields follow the list's order. The edited column is recognized by its address,
    // so `editing` must point into this list and not to a copy.
    for (int32_t i = 0; i < list.Count(); ++i) {
        const cColumnSpec& column = *list.ColumnAt(i);
        if (!column.IsDerived())
            continue;
        cDisplayField& field = AddField(uint16_t(column.columnNumber), cString(column.formula));
        if (&column == editing)
            edited_ = &field;
    }
    // This also covers an `editing` that matches no derived column. With columns 10 and 20 the new
    // field gets number 25 and an empty formula.
    if (!edited_)
        edited_ = &AddField(uint16_t(list.NextColumnNumber()), cString());
}

cColumnListOwner::~cColumnListOwner() = default;

// The address is taken before the field moves into the layout, which owns it from then on;
// derived_ only borrows.
cDisplayField& cColumnListOwner::AddField(uint16_t number, const cString& formula)
{
    auto field = std::make_unique<cDisplayField>(layout_.get(), cDrawAttributes{}, cRect{});
    reportfield::MakeDerivedField(*field, number, formula);
    cDisplayField& added = *field;
    layout_->Append(std::move(field));
    derived_.push_back(&added);
    return added;
}

// The list is asked, not the scratch fields, so the number given to a new field still counts as
// free.
bool cColumnListOwner::IsColumnNumberTaken(uint16_t number) const
{
    for (int32_t i = 0; i < list_.Count(); ++i)
        if (list_.ColumnAt(i)->columnNumber == int16_t(number))
            return true;
    return false;
}

uint16_t cColumnListOwner::NextColumnNumber() const
{
    return uint16_t(list_.NextColumnNumber());
}

// A result of 0 means that no column shows the field.
uint16_t cColumnListOwner::FindDataFieldColumn(uint16_t fieldId) const
{
    const cColumnSpec* column = list_.FindColumnById(int16_t(fieldId));
    return column ? uint16_t(column->columnNumber) : 0;
}

// This searches the scratch fields, so it finds a new column's field but no database field's
// column.
cDisplayField* cColumnListOwner::FindColumnField(uint16_t number) const
{
    for (cDisplayField* field : derived_)
        if (reportfield::ColumnNumber(*field) == number)
            return field;
    return nullptr;
}

std::vector<cDisplayField*> cColumnListOwner::DerivedColumns() const
{
    // The new column's scratch field is no column of the report yet.
    std::vector<cDisplayField*> columns;
    // Going through the list leaves out the new field; a derived column added to the list after
    // construction has no scratch field and is passed over.
    for (int32_t i = 0; i < list_.Count(); ++i)
        if (list_.ColumnAt(i)->IsDerived())
            if (cDisplayField* field = FindColumnField(uint16_t(list_.ColumnAt(i)->columnNumber)))
                columns.push_back(field);
    return columns;
}

// An unknown number, a database field's column and a type that is not positive all give 0.
uint16_t cColumnListOwner::DerivedColumnType(uint16_t number) const
{
    for (int32_t i = 0; i < list_.Count(); ++i) {
        const cColumnSpec& column = *list_.ColumnAt(i);
        if (column.IsDerived() && column.columnNumber == int16_t(number))
            return column.fieldType > 0 ? uint16_t(column.fieldType) : 0;
    }
    return 0;
}
