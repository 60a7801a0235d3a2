// Lookups of form programs.
//
// The lookup table is the database's five-column text table (the design
// record, EngReadDesignRecord / EngWriteDesignRecord): its block holds the
// cells row after row, each a zero-terminated text, column 1 the key.
// LOOKUP takes the first row whose key equals the key under the database's
// collation; LOOKUPR the row with the greatest key not above it, comparing
// as numbers when both read as numbers, as dates when both read as dates,
// else as texts. Column 1..4 of a lookup names table columns 2..5.
//
// An outside lookup reads another file: one of this engine's databases or a
// dBASE III/IV file (".dbf", optionally "file.dbf;index.ndx"), a relative
// name taken from the database's directory. Only regular files of those two
// kinds are read, never written: a database of ours is opened read-only and
// logged into as the user, through the session's own login callback, and
// its field rights hold; a dBASE index is checked before use. Formulas that
// come from outside the database (programmed merge fields, and every formula
// of a session opened by an outside client) make no outside lookups. A
// failure is told with the engine's message 50..73 and the file or field
// name: a missing key in the status bar (the target keeps its value), other
// failures in a stop box, after which the program fails with status::kLookupFailed.
// Results are kept per file and key for one program run.
#pragma once

#include "platform/ksdbeng/formula/FormulaValue.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace eng {

class Session;
struct Field;

// The lookups of one program run.
struct LookupRun {
    bool outsideAllowed = true;
    std::map<std::pair<std::string, std::string>, Value> found;
};

// The text of column `column` of the row found; none when no row is.
std::optional<std::string> TableLookup(Session& session, const Value& key, const Value& column, bool range,
                                       const ValueContext& context);

struct OutsideRequest {
    std::string file;
    Value key;
    std::string keyField;
    std::string lookupField;
    bool range = false;
};
// The value found, or an error after the failure was told (a hard failure
// throws status::kLookupFailed).
Value OutsideLookup(Session& session, LookupRun& run, const OutsideRequest& request, const ValueContext& context);

}  // namespace eng
