// Run-time parts, sort columns and sort spec of a free-form report.
#include "reports/ReportBuild.h"

#include "engine/ReportSortSpec.h"

#include <algorithm>

namespace {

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

}  // namespace

std::vector<cRunPart> BuildRunParts(const cFFPartList& parts, const std::vector<cReportItem>& items)
{
    std::vector<cRunPart> run;
    for (int32_t i = 0; i < parts.Count(); ++i) {
        const cFFPart* part = parts.At(i);
        if (!part)
            continue;
        cRunPart built;
        built.record = part->GetRecord();
        built.height = part->GetHeight();
        run.push_back(built);
    }
    for (cReportItem item : items) {
        int32_t index = 0;
        for (int32_t i = 0; i < parts.Count(); ++i) {
            const cFFPart* part = parts.At(i);
            if (!part)
                continue;
            const cPixelRect& band = part->GetRect();
            if (band.top <= item.rect.top && item.rect.top < band.bottom) {
                item.rect.top -= band.top;
                item.rect.bottom -= band.top;
                if (item.kind == eReportItemKind::Summary)
                    item.groupPart = part->GetRecord().IsGroupPart() ? index : -1;
                run[size_t(index)].items.push_back(item);
                break;
            }
            ++index;
        }
    }
    return run;
}

std::vector<uint16_t> BuildSortFields(const cFFSavedColumnList& columns)
{
    std::vector<uint16_t> fields;
    for (int32_t i = 0; i < columns.Count(); ++i)
        if (const cFFSavedColumn* column = columns.At(i); column && column->field != 0)
            fields.push_back(column->field);
    return fields;
}

void BuildSortSpec(const cFFSavedColumnList& columns, cReportSortSpec& spec)
{
    uint8_t level = 0;
    for (int32_t i = 0; i < columns.Count(); ++i)
        if (const cFFSavedColumn* column = columns.At(i); column && column->field != 0)
            spec.SetEntry(eng::FieldId(column->field), ++level, column->ascending, SortOption(column->sortKind));
}
