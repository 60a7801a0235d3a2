// The column numbers of a free-form report's layout and what renumbering
// a column moves.
#include "reports/FFLayoutColumns.h"

#include "layout/DisplayField.h"
#include "layout/GraphicListWalk.h"
#include "reports/FFPart.h"
#include "reports/FFReportRecords.h"
#include "reports/ReportField.h"

#include <algorithm>

namespace {

// New numbers go up in tens, which leaves room to number columns in between by hand.
constexpr uint16_t kNumberingStep = 10;

}  // namespace

// Session, layout, parts and columns are kept as references and must outlive this object. The
// derived types come as a function, called only when a type is first asked for.
cFFLayoutColumns::cFFLayoutColumns(cEngineSession& session, cGraphicList& layout, cFFPartList& parts,
                                   cFFSavedColumnList& columns, cDerivedTypes derivedTypes)
    : session_(session), layout_(layout), parts_(parts), columns_(columns), derivedTypes_(std::move(derivedTypes))
{
}

uint16_t cFFLayoutColumns::DerivedColumnType(uint16_t number) const
{
    // The types are worked out on the first call and kept, so later calls answer from the same
    // map. Without a function the map is empty and each number gives 0.
    if (!types_)
        types_ = derivedTypes_ ? derivedTypes_() : std::map<uint16_t, uint16_t>{};
    const auto found = types_->find(number);
    return found == types_->end() ? 0 : found->second;
}

std::vector<cDisplayField*> cFFLayoutColumns::Fields() const
{
    std::vector<cDisplayField*> fields;
    // Walks into nested members as well, so fields inside groups count. The pointers belong to the
    // layout and hold only as long as their objects stay in it.
    ForEachMemberDeep(layout_, [&](cGraphicObject& object) {
        if (auto* field = dynamic_cast<cDisplayField*>(&object))
            fields.push_back(field);
    });
    return fields;
}

bool cFFLayoutColumns::IsColumnNumberTaken(uint16_t number) const
{
    return FindColumnField(number) != nullptr;
}

uint16_t cFFLayoutColumns::NextColumnNumber() const
{
    uint16_t highest = 0;
    for (cDisplayField* field : Fields()) {
        const cReportField report(*field);
        if (report.HasColumn())
            highest = std::max(highest, report.Column());
    }
    // Rounds down to a ten and adds ten: a highest of 34 or 30 gives 40, and an empty layout gives
    // 10. The sum is made in 32 bits so that it can't wrap before the range test.
    const uint32_t next = uint32_t(highest / kNumberingStep) * kNumberingStep + kNumberingStep;
    if (next < kLastColumnNumber)
        return uint16_t(next);
    // With no room above the highest number, the lowest free one is taken, which may fill a gap. 0
    // means that every number is in use.
    for (uint16_t number = kFirstColumnNumber; number <= kLastColumnNumber; ++number)
        if (!IsColumnNumberTaken(number))
            return number;
    return 0;
}

uint16_t cFFLayoutColumns::FindDataFieldColumn(uint16_t fieldId) const
{
    // The first database field with this id decides. A derived column or a summary does not count,
    // even if it refers to the same field.
    for (cDisplayField* field : Fields()) {
        const cReportField report(*field);
        if (report.Class() == kReportDatabaseField && report.FieldId() == fieldId)
            return report.Column();
    }
    return 0;
}

cDisplayField* cFFLayoutColumns::FindColumnField(uint16_t number) const
{
    // Numbers out of range, 0 among them, are never found, so a field whose column is set to 0
    // counts as having none.
    if (number < kFirstColumnNumber || number > kLastColumnNumber)
        return nullptr;
    for (cDisplayField* field : Fields()) {
        const cReportField report(*field);
        if (report.HasColumn() && report.Column() == number)
            return field;
    }
    return nullptr;
}

std::vector<cDisplayField*> cFFLayoutColumns::DerivedColumns() const
{
    std::vector<cDisplayField*> derived;
    for (cDisplayField* field : Fields())
        if (cReportField(*field).Class() == kReportDerivedColumn)
            derived.push_back(field);
    return derived;
}

// Moves what refers to the column from one number to the other. It does not test whether the new
// number is free; that is up to the caller, who may want two fields to share it.
void cFFLayoutColumns::RenumberColumn(uint16_t fieldId, uint16_t from, uint16_t to)
{
    for (cDisplayField* field : Fields()) {
        cReportField report(*field);
        // Other placements of the same database field on the old number move along, so that they
        // go on sharing one column.
        const bool data = report.Class() == kReportDatabaseField && report.FieldId() == fieldId;
        // A summary names the column of a derived column (field id 0) or
        // of its own database field.
        const bool summary =
            report.Class() == kReportSummaryField && (report.FieldId() == 0 || report.FieldId() == fieldId);
        if ((data || summary) && report.Column() == from)
            report.SetColumn(to);
    }
    // 0 stands for no column, so going on would give the new number to parts and saved columns
    // that name none.
    if (from == 0)
        return;
    for (int32_t i = 0; i < parts_.Count(); ++i) {
        // Only group parts that break on a column hold a column number to follow; other break
        // sources are left alone.
        cPartRecord& part = parts_.At(i)->GetRecord();
        if (part.IsGroupPart() && part.breakSource == kBreakOnColumn && part.breakColumn == from)
            part.breakColumn = to;
    }
    // Saved columns that name the old number as their derived column follow too; empty entries in
    // the list are passed over.
    for (int32_t i = 0; i < columns_.Count(); ++i)
        if (cFFSavedColumn* column = columns_.At(i); column && column->derivedColumn == from)
            column->derivedColumn = to;
}
