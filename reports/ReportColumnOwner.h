// cReportColumnOwner: what the report dialogs ask of the design document
// whose layout they edit: the database, the layout with its column numbers,
// renumbering a column everywhere it is named, the result type of a derived
// column and the setting that gives new fields a label. The free-form and
// the columnar designers answer it; cFFLayoutColumns answers it over a
// free-form report's layout, parts and saved columns.
#pragma once

#include <cstdint>
#include <vector>

class cDisplayField;
class cEngineSession;
class cGraphicList;
class cString;

class cReportColumnOwner {
public:
    virtual ~cReportColumnOwner() = default;

    virtual cEngineSession& GetSession() const = 0;
    virtual cGraphicList& GetLayout() const = 0;

    // Whether a database field or derived column of the layout has the
    // number (never for a number outside 1 to 9999).
    virtual bool IsColumnNumberTaken(uint16_t number) const = 0;
    // The highest number in use rounded down to tens, plus 10; past 9999
    // the smallest free number.
    virtual uint16_t NextColumnNumber() const = 0;
    // The column of the first database field of the layout showing the
    // field; 0 for none.
    virtual uint16_t FindDataFieldColumn(uint16_t fieldId) const = 0;
    // The first database field or derived column with the number.
    virtual cDisplayField* FindColumnField(uint16_t number) const = 0;
    // The derived columns of the layout, in layout order.
    virtual std::vector<cDisplayField*> DerivedColumns() const = 0;
    // Database fields of the id and summaries that name column `from` take
    // `to`, and so do the group parts and sort entries that name it.
    virtual void RenumberColumn(uint16_t fieldId, uint16_t from, uint16_t to) = 0;
    // The field type bit of a derived column's results; 0 when it cannot
    // be worked out.
    virtual uint16_t DerivedColumnType(uint16_t number) const = 0;
    virtual void SetLabelsWithNewFields(bool on) = 0;

    // A label with the heading beside a field just placed, and labels for
    // new fields from now on; nothing for an empty heading.
    void AddHeadingLabel(cDisplayField& field, const cString& heading);
};
