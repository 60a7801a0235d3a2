// Run-time parts, sort columns and sort spec of a free-form report.
#include "reports/ReportBuild.h"

#include "engine/ReportSortSpec.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "reports/ReportField.h"

#include <algorithm>
#include <map>

namespace {

// The letter a sort level carries for its kind; 0 means the level has none.
char SortOption(uint16_t sortKind)
{
    switch (sortKind) {
    case kSortByMonth:
        return 'M';
    case kSortByYear:
        return 'Y';
    case kSortByKeyword:
        return 'K';
    default:
        return 0;
    }
}

// A run part for each part of the list, null elements left out; `fill`
// completes each (with its part and its index among the run parts).
template <class Fill>
std::vector<cRunPart> RunPartsOf(const cFFPartList& parts, const Fill& fill)
{
    std::vector<cRunPart> run;
    for (int32_t i = 0; i < parts.Count(); ++i) {
        const cFFPart* part = parts.At(i);
        if (!part)
            continue;
        cRunPart built;
        built.record = part->GetRecord();
        built.height = part->GetHeight();
        // Called before the push, so the size is the index this part is about to get. With a null
        // between two parts, the second gets index 1, not 2.
        fill(*part, int32_t(run.size()), built);
        run.push_back(std::move(built));
    }
    return run;
}

}  // namespace

// Gives each item to the first part whose band holds its top edge; an item in no band is left out.
std::vector<cRunPart> BuildRunParts(const cFFPartList& parts, const std::vector<cReportItem>& items)
{
    std::vector<cRunPart> run = RunPartsOf(parts, [](const cFFPart&, int32_t, cRunPart&) {});
    // A copy, because the rectangle and group part are changed below while the caller's items must
    // stay as they are.
    for (cReportItem item : items) {
        int32_t index = 0;
        for (int32_t i = 0; i < parts.Count(); ++i) {
            const cFFPart* part = parts.At(i);
            if (!part)
                continue;
            const cPixelRect& band = part->GetRect();
            // The bottom edge belongs to the next part: with bands 0-48 and 48-96, an item at 48
            // goes to the second and gets top 0, one at 60 gets 12.
            if (band.top <= item.rect.top && item.rect.top < band.bottom) {
                item.rect.top -= band.top;
                item.rect.bottom -= band.top;
                // Ties a summary to the run part whose group it sums up; -1 outside group parts.
                if (item.kind == eReportItemKind::Summary)
                    item.groupPart = part->GetRecord().IsGroupPart() ? index : -1;
                run[size_t(index)].items.push_back(item);
                break;
            }
            // Counts only the parts that are not null, to stay in step with the numbering in run.
            ++index;
        }
    }
    return run;
}

namespace {

// The part list's top edge counts from above the page, so that an object
// a little above the first part still prints with it.
constexpr int32_t kAbovePage = -32767;

// The fields derived columns were defined as, by column number.
std::map<uint16_t, uint16_t> DerivedFields(const cGraphicList& layout)
{
    std::map<uint16_t, uint16_t> fields;
    reportfield::ForEachFieldOfClass(layout, eReportFieldClass::Derived, [&fields](const cDisplayField& field) {
        fields[reportfield::ColumnNumber(field)] = field.GetFieldNumber();
    });
    return fields;
}

// Expects a field already shifted to its part, as the rectangle is copied unchanged. The item
// points to the field, so it is of use only while the part's objects exist.
cReportItem ItemOf(const cDisplayField& field, const std::map<uint16_t, uint16_t>& derived, int32_t groupPart)
{
    cReportItem item;
    item.object = &field;
    item.rect = field.GetRect();
    item.kind = eReportItemKind::Field;
    item.field = field.GetFieldNumber();
    item.suppressRepeats = reportfield::SuppressesRepeats(field);
    // A format code is the decimals + 1; 0 takes them from the values.
    item.decimals = int16_t(int16_t(field.GetFormatCode()) - 1);
    item.formatKind = reportfield::FormatKind(field);
    item.formatCode = field.GetFormatCode();
    item.capitals = field.GetFormatOption() == reportfield::kCapitalsOption;
    if (reportfield::ClassOf(field) == eReportFieldClass::Summary) {
        item.kind = eReportItemKind::Summary;
        item.summary = reportfield::FirstSummaryKind(reportfield::SummaryKinds(field)).value_or(eSummaryKind::Total);
        item.groupPart = groupPart;
        // A summary without a database field sums up a derived column, whose field is looked up by
        // column number; 0 when no field defines that column.
        if (reportfield::DatabaseField(field) == 0) {
            const auto column = derived.find(reportfield::ColumnNumber(field));
            item.field = column == derived.end() ? 0 : column->second;
        }
    }
    return item;
}

}  // namespace

std::vector<cRunPart> BuildRunParts(const cFFPartList& parts, const cGraphicList& layout)
{
    // Collected from the whole layout first, since a summary may stand in another part than the
    // derived column it uses.
    const std::map<uint16_t, uint16_t> derived = DerivedFields(layout);
    return RunPartsOf(parts, [&](const cFFPart& part, int32_t index, cRunPart& built) {
        const cPixelRect& band = part.GetRect();
        // Picks the part's objects through the layout's own selection, which is therefore cleared
        // afterwards, whatever was selected before.
        layout.SelectInBand(index == 0 && band.top == 0 ? kAbovePage : band.top, band.bottom, true);
        built.objects = layout.CloneSelection();
        layout.DeselectAll();
        // The clones were copied while selected, so they are deselected as well.
        built.objects->DeselectAll();
        // Makes positions count from the part's top. It has to come before the items are built,
        // because they copy the rectangles.
        built.objects->OffsetBy({0, -band.top});
        const int32_t groupPart = built.record.IsGroupPart() ? index : -1;
        ForEachObject(*built.objects, [&](cGraphicObject& object) {
            // Other objects, and fields that are not printed, stay among the part's objects but
            // get no item.
            if (const auto* field = dynamic_cast<const cDisplayField*>(&object); field && reportfield::IsPrinted(*field))
                built.items.push_back(ItemOf(*field, derived, groupPart));
        });
    });
}

// The order of the list is the sort order; null columns and those without a field are skipped.
std::vector<uint16_t> BuildSortFields(const cFFSavedColumnList& columns)
{
    std::vector<uint16_t> fields;
    for (int32_t i = 0; i < columns.Count(); ++i)
        if (const cFFSavedColumn* column = columns.At(i); column && column->field != 0)
            fields.push_back(column->field);
    return fields;
}

// Skips the same columns as BuildSortFields, so the first field there is level 1 here, the second
// level 2.
void BuildSortSpec(const cFFSavedColumnList& columns, cReportSortSpec& spec)
{
    // Raised only for a column that is used, so a skipped one leaves no gap in the levels.
    uint8_t level = 0;
    for (int32_t i = 0; i < columns.Count(); ++i)
        if (const cFFSavedColumn* column = columns.At(i); column && column->field != 0)
            spec.SetEntry(eng::FieldId(column->field), ++level, column->ascending, SortOption(column->sortKind));
}
