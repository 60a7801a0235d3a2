// Derived fields: a report's derived columns and a merge's programmed
// fields, formulas whose values the records carry under ids of their own.
//
// State of a session (EngSetDerivedMode, EngBeginDerived ... EngEndDerived,
// EngClearDerivedFields):
//   derived mode on: formulas of mode 1 are report formulas ("#n" names
//     derived column n, aggregates ask the report); off: merge formulas.
//   Begin drops the definitions and opens new ones; Define adds one (a given
//     id is kept, else the next of -1, -2, ...); End closes the definitions
//     and keeps them; Clear drops them.
// A derived field's value on a record is computed when it is first read and
// kept with the record, or put there by the program (captured texts). "#n"
// is answered by _LFNCALLBACK (d, referring id) with the field standing for
// column n: a derived one (negative), a database field, or 0 for none, which
// makes the formula unusable. An aggregate asks _AGGREGATECALLBACK (target,
// code 100..106, source column or field, group column or field, 0, or 1 for
// months and 2 for years, &value): the answer is the value's type, 64 for
// empty. While the derived mode is on, a retrieve hands each record it
// finds to _PREREPORT as the report record, which record handle 0 reads.
#pragma once

#include "platform/ksdbeng/formula/Formula.h"
#include "platform/ksdbeng/formula/FormulaValue.h"
#include "platform/ksdbeng/store/Fields.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Session;
struct Record;
struct ResultSet;

struct DerivedField {
    FieldId id = 0;
    int16_t key = 0;                          // a report's column number
    std::shared_ptr<const Program> program;   // none when the formula does not read
    bool merge = false;                       // from outside the database: no outside lookups
};

struct DerivedState {
    bool mode = false;
    bool afterFirst = false;
    bool open = false;
    std::vector<DerivedField> fields;
    std::unique_ptr<Record> reportRecord;
    std::vector<FieldId> computing;  // derived fields being computed inside one another
};

const DerivedField* FindDerived(Session& session, FieldId id);
enum class TextForm : uint8_t { kShown, kRaw, kForm2 };
// The derived field's text on the record; none when `id` is no derived
// field (or the record holds no field values).
std::optional<std::string> DerivedText(Session& session, Record& record, FieldId id, TextForm form);
// Stores a captured text of a derived field; false when `id` is none.
bool PutDerivedText(Session& session, Record& record, FieldId id, std::string_view text);
// The field type a derived field's values have.
std::optional<uint16_t> DerivedType(Session& session, FieldId id);
// A field of that type standing for the derived field, for reading texts.
std::optional<Field> DerivedShape(Session& session, FieldId id);
// Hands every record of a new set to _PREREPORT while the derived mode is on.
void PreReport(Session& session, ResultSet& set);

}  // namespace eng
