// What a report run is made of, from the report definition: the run-time
// parts with the layout items that lie in their bands, the sort columns,
// and the report's sort spec for the engine.
#pragma once

#include "reports/FFPart.h"
#include "reports/FFReportRecords.h"
#include "reports/ReportRun.h"

#include <cstdint>
#include <vector>

class cGraphicList;
class cReportSortSpec;

// Each item (in layout coordinates of the whole report) goes to the part
// whose band holds its top, made relative to the part's top; an item below
// every part is left out. A summary in a group part sums over that part's
// group; elsewhere over the whole report.
std::vector<cRunPart> BuildRunParts(const cFFPartList& parts, const std::vector<cReportItem>& items);
// The same from a layout: each part takes copies of the objects whose top
// lies in its band (the first part from above the page), moved so that
// the part's top is 0, and an item for each of its display fields (see
// ReportField.h); a derived column's item reads the field its formula was
// defined as, a summary of a derived column that column's field. The
// items' field types are left to the caller, who knows the fields.
std::vector<cRunPart> BuildRunParts(const cFFPartList& parts, const cGraphicList& layout);
// The database fields of the saved columns, outer sort level first.
std::vector<uint16_t> BuildSortFields(const cFFSavedColumnList& columns);
// One entry per database column, level by level.
void BuildSortSpec(const cFFSavedColumnList& columns, cReportSortSpec& spec);
