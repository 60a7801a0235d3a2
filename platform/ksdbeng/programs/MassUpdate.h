// Mass update: the update spec's programs applied to the records of a set.
//
// The update spec (one program per field, mode 2) is compiled when the
// whole-spec check accepts it, or when it was last set or loaded; every
// program reads the record as it was before the update (the writes of all
// programs are made together). A program may write only fields the user may
// change: the check refuses the spec otherwise, and a record whose write the
// user may not make when the update runs (the right gone, the record locked
// by another user) is left as it is and counted as refused. The count of
// refusals is the detail of status::kNotPermitted, which the update answers
// when there were any. A record on which a program gives a field no value
// (an error such as a division by zero, or a value the field cannot hold)
// is left as it is too, none of its writes made, and counted apart:
// status::kNoValue with the count, when nothing was refused. SQL gives such
// a value as an error that ends its statement, so those records always go
// record by record.
//
// A run of the record cursor (EngFormProgramStepF mode 0 per record, which
// also works the calculated fields out again; the record-entry program,
// record step and value checks as its options say)
// lasts until StepF(0, 1), which commits the writes the run held. EngApplyMassUpdate walks the rest of the set
// itself, with the record step when a calculated field is in use; when no
// option asks for programs of record entry (and none is in use), the session has
// the database to itself and every program can be said in SQL, the whole
// update is one SQL statement. Either way every record ends the same
// (FormulaSql.h); a program that fails on a record ends the update there,
// the records before it changed, so a statement that failed is not kept:
// the update then goes record by record.
//
// Whole-spec check of an update spec (mode 2): code 0 usable; 1 a field the
// user may not change; 2 a picture field; 3 a program beyond the limits
// (number: 32767 characters or 200 statements); 5 a program that moves the
// cursor or needs record entry; 7 a program naming a field that is gone or
// hidden (number: the place); 10 every program empty. A program that does
// not read gives code 2 with its place as the number.
#pragma once

#include "platform/ksdbeng/formula/Formula.h"
#include "platform/ksdbeng/store/Session.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

struct UpdateProgram {
    FieldId field = 0;
    std::shared_ptr<const Program> program;
};

struct UpdateState {
    SpecEntries compiledFrom;
    std::vector<UpdateProgram> programs;
    bool running = false;  // a record cursor's run
};

inline constexpr size_t kMaxUpdateProgram = 32767;
inline constexpr size_t kMaxUpdateStatements = 200;

struct UpdateCheck {
    uint16_t code = 0;
    FieldId field = 0;
    uint16_t number = 0;
};
UpdateCheck CheckUpdateSpec(Session& session, const SpecEntries& entries);

}  // namespace eng
