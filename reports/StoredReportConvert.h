// The conversion of an older stored report (read by ParseTolva,
// StoredReportReader.h) into a columnar report definition: one column spec
// per stored column, the labels carried to the columns that print them, the
// sub-summaries before the first break column cleared, the report font at
// the stored pitch, and the header and footer lines as text objects in a
// page header and a page footer part. The definition's retrieve spec is the
// stored report's.
//
// Two uses: LoadFromStoredReport converts one report when the user opens
// it; the pass over all stored reports that the engine's security
// recalculation drives only collects each report's item flags
// (cStoredReportItemFlags, installed with RegisterStoredReportConversion).
#pragma once

#include "platform/ksscl/Geometry.h"
#include "reports/StoredReportReader.h"

#include <memory>

class cColumnList;
class cColumnSpec;
class cSavedColReport;
class cString;

// The extent of a header or footer text in the report font, in pixels.
class cStoredLineMeasurer {
public:
    virtual ~cStoredLineMeasurer() = default;
    virtual cPoint TextExtent(const cString& text) = 0;
};

// The column spec of a stored column (its field's type given), as the
// column list's column; a derived column without a formula makes none.
std::unique_ptr<cColumnSpec> ColumnSpecOfStored(const cStoredColumn& stored, int16_t fieldType, cColumnList& list);
// A label written on a column labels the next columns that print its kind.
void CarryLabelsAcross(cColumnList& list);
// No sub-summaries before the first visible sorted column that breaks.
void ClearSubSummariesBeforeFirstBreak(cColumnList& list);
// The cleaned heading: backslashes out, the first two `!` blanks, cut at
// a third, at most 80 characters.
std::string CleanStoredHeading(std::string_view heading);

struct cStoredLineSegments {
    std::string left, centre, right;
};
// A header or footer line split at its first two `!`, a backslash making
// the next character literal; `#` (unless literal) becomes the page-number
// keyword, the older date and time tokens the date and time keywords.
cStoredLineSegments SplitStoredLine(std::string_view line);

struct cStoredConversionResult {
    eng::Status status = 0;
    StoredReportProblem problem = StoredReportProblem::None;
};
// Converts the report of that name into the definition (reset first).
// The caller looks at the definition's columns: none means that nothing
// was converted.
cStoredConversionResult LoadFromStoredReport(cSavedColReport& definition, cStoredReportSource& source,
                                             const char* reportName, cStoredLineMeasurer& measurer);

// Installs the item flags of stored reports for the pass over them, the
// engine's converter of stored reports and the saved item classes of
// kinds 22 and 23 for the security recalculation.
void RegisterStoredReportConversion();
