// What the columnar report manager makes of a plain-English "report"
// request: the columns of the request's fields with their headings, sorts,
// breaks and summaries, a summary report for a request of the summary kind,
// a page header and footer, the request's retrieve spec and the name of a
// report not saved yet.
//
// A field named twice gets a derived column that shows the first column
// again (the formula "#" and its number). Sub-summaries need a sorted column
// to break on: the first column never carries them, and when a column before
// any sorted one carries them the first column is sorted ascending.
#pragma once

#include <memory>
#include <vector>

class cColumnList;
class cEngineDatabase;
class cFieldSpec;
class cParsedRequest;
class cSavedColReport;

// The list's columns, in place of those it held.
void BuildColumnsFromFieldSpecs(cColumnList& list, const std::vector<std::unique_ptr<cFieldSpec>>& specs,
                                cEngineDatabase& database);
// The whole definition from the request.
void BuildReportFromRequest(cSavedColReport& definition, const cParsedRequest& request);
