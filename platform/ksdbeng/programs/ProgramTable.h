// The programs of a database and of its form layouts, as tables of one
// formula per field.
//
// The structure's table (EngReadFieldTable / EngWriteFieldTable mode 0) is
// stored in the settings table in the formulas' stored form, with two
// statement numbers: the first names the record-entry program, the second
// the record-exit program. A layout's table (mode 3) is kept by the program
// with its layout and handed to the engine when the form is registered; its
// programs replace the structure's for their fields while that form is used,
// and its own statement number names the record-entry program.
//
// Writing a table checks all of it first; the first fault found answers:
//   1 a formula does not read (field, number = 1-based place)
//   6 a formula assigns a picture field (field, number = place)
//   2 two formulas have the same statement number (field, number)
//   3 GOTO or GOSUB names no statement (field, number)
//   4 a record entry or exit statement number names no formula
//   5 calculated fields depend on each other (field, number = fields in the cycle)
//   7 the user may not change programs
//   8 memory ran out
// The fields the record step recalculates are those whose program runs on
// leaving the field and neither moves the cursor nor needs a record being
// entered; a value one of them assigns may not, through others, feed back
// into itself.
#pragma once

#include "platform/ksdbeng/formula/Formula.h"
#include "platform/ksdbeng/store/Session.h"

#include <chrono>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct FieldProgram {
    FieldId field = 0;
    std::string stored;
    std::shared_ptr<const Program> program;
};

struct ProgramTable {
    std::vector<FieldProgram> programs;  // in field order
    uint16_t entry = 0;  // statement numbers of the record-entry and record-exit programs
    uint16_t exit = 0;

    const FieldProgram* Of(FieldId field) const;
};

namespace tablestatus {
inline constexpr uint16_t kUnreadable = 1;
inline constexpr uint16_t kSameNumber = 2;
inline constexpr uint16_t kNoTarget = 3;
inline constexpr uint16_t kNoRecordProgram = 4;
inline constexpr uint16_t kCycle = 5;
inline constexpr uint16_t kAssignsPicture = 6;
inline constexpr uint16_t kNotPermitted = 7;
inline constexpr uint16_t kNoMemory = 8;
}  // namespace tablestatus

struct TableCheck {
    uint16_t status = 0;
    FieldId field = 0;
    uint16_t number = 0;
};

// The structure's table as stored now.
const ProgramTable& StructurePrograms(Session& session);

// Reads and checks the formulas of a table (texts by field, in either form)
// in `mode`. The layout's table is checked together with the structure's
// programs of the fields it leaves alone. `table` receives what was read.
TableCheck CheckTable(Session& session, const FieldTexts& texts, FormulaMode mode, uint16_t entry, uint16_t exit,
                      ProgramTable& table);

// Computes the structure's calculated fields of a record, telling the
// program nothing (records added in bulk); a field whose program fails
// keeps what it was given.
void Recalculate(Session& session, Record& record);
// Whether Recalculate runs any program (which may write as it runs: @NUMBER).
bool RecalculatesRecords(Session& session);

// Takes the database's next number (@NUMBER) and counts it on.
uint32_t TakeNextNumber(Session& session);

// Whether the record step recalculates the program's field.
bool Recalculated(const Program& program);
// The recalculated programs of the active programs, in the order the step
// runs them: each after the programs that assign what it reads, else by
// statement number (numbered first) and field order.
std::vector<const FieldProgram*> RecalculationOrder(const std::vector<const FieldProgram*>& programs);

}  // namespace eng
