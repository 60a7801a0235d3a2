// The label of a report part, which the designer draws in the lower left
// corner of its band: the part's kind; for a group part the break mode,
// then what it breaks on ("#" and the column number for a column of the
// layout, else the database field's name), then "header" or "footer", or
// "missing" when the break is on nothing that exists. A group on a database
// field takes the break modes of its field's type: a date field below the
// day modes gets the day mode, any other field in a date mode gets the
// plain one. Texts are the resource library's (ReportConstants.h).
#pragma once

#include <cstdint>
#include <functional>

class cEngineDatabase;
class cFFPart;

// Sets the part's label (and, on a database field, its break mode);
// `columnOnLayout` says whether a field of the layout carries a column
// number. Without a database a field counts as gone.
void UpdatePartLabel(cFFPart& part, cEngineDatabase* database, const std::function<bool(uint16_t)>& columnOnLayout);
