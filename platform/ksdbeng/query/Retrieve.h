// Retrieve entries and retrieve specs: reading a field's entry with the
// place of its first fault, the whole-spec check, and compiling a spec into
// one SQL condition over the records table.
//
// An entry is read by this grammar (blanks are free between its parts):
//   entry        = [ alternative { ";" alternative } ]     ";" = OR
//   alternative  = condition { "&" condition }             "&" = AND
//   condition    = [ "/" ] test | ( "MAX" | "MIN" ) [ n ]   "/" = NOT; MAX and MIN stand alone
//   test         = "=" | relop operand | range | "~" operand | operand
//   relop        = "<=" | ">=" | "<>" | "<" | ">" | "="
//   range        = [ ">" | ">=" ] operand ".." [ "<" | "<=" ] operand
//   operand      = literal | '"' text '"' | expression
// Separators count only outside quotes, brackets and parentheses and not
// after a backslash, which makes the next character plain. On text and
// keyword fields "?" stands for one character and ".." for any run, unless
// an explicit > or >= before the first part or < or <= after ".." makes a
// range; elsewhere ".." is a range and a side may be left open. A date
// operand may name a year, a month of a year, or a month of every year. An
// expression is "(...)", "@...", "[field]" or a field token: constant ones
// are computed when the retrieve runs, field references compile to columns.
//
// An empty value satisfies only "="; "/" is logical NOT, so "/x" holds on
// empty values. A keyword field's test holds when some keyword satisfies it.
//
// The SQL is made of the engine's own words, column names built from field
// ids, and "?" parameters in the order of the values list; no text of the
// entry ever becomes part of it.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/store/Sql.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Field;
struct ResultSet;

// More tests than this in one spec are refused: SQLite's expression depth
// and parameter count stay far away.
inline constexpr uint16_t kMaxTests = 400;

// 0 when the entry reads; else the 1-based place of its fault.
uint16_t CheckEntry(Session& session, const Field& field, std::string_view entry);

struct SpecCheck {
    uint16_t code = 0;
    FieldId field = 0;
    uint16_t number = 0;
};
// The whole-spec check of a retrieve spec's entries and option byte.
SpecCheck CheckRetrieveSpec(Session& session, const SpecEntries& entries, uint8_t options);

// What decides how a retrieve's records are best read.
struct RetrieveShape {
    bool subqueries = false;    // keyword tests or MAX/MIN: read every record at once
    // An index may find the records in the order of its values: a test
    // other than equality or alternatives on an indexed field, or several
    // entries of which any may hold, one of them on an indexed field.
    bool valueOrder = false;
};

// The condition a spec's entries and option byte select by;
// status::kMalformedSpec when one does not read.
Sql CompileRetrieve(Session& session, const SpecEntries& entries, uint8_t options, RetrieveShape* shape = nullptr);

// A new set of the records a retrieve text selects, in the order of the
// sort text (none, or one without entries: database order).
std::unique_ptr<ResultSet> RetrieveSet(Session& session, std::span<const uint8_t> retrieveText,
                                       std::span<const uint8_t> sortText);

}  // namespace eng
