// Form programs while records are edited: the form the program registered,
// the programs in use (its layout's over the structure's), and running them
// on a record.
//
// A running program reads the record's values and writes its assignments
// into the record at once; a designer's program may write fields the user
// may only read (the record keeps the mark so the write is allowed), but
// never a field hidden from the user, whose value the session does not know.
// Each assignment that changes a value is told to the program through
// _PROGASSIGN (field, length, 0, display text). A value that does not fit
// its field stores empty and sets the run's error (@ERROR without an
// argument); during a mass update's run the record is then not written at
// all (status::kNoValue), so an error never empties a stored value.
//
// A step whose program fails tells the user the engine's message through
// _XLOOKUPERRMSG (stop box) and answers status::kProgramFailed.
#pragma once

#include "platform/ksdbeng/formula/FormulaEval.h"
#include "platform/ksdbeng/programs/Lookup.h"
#include "platform/ksdbeng/programs/ProgramTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Record;

struct FormState {
    // The structure's table as last read, and what it was read from.
    ProgramTable structure;
    std::vector<uint8_t> structureBytes;
    uint64_t fieldsGeneration = 0;
    uint64_t settingsSeen = 0;
    std::chrono::nanoseconds checked{};
    bool structureRead = false;
    // The registered form: its fields in cursor order with their pages, its
    // layout's programs and record-entry statement number.
    bool registered = false;
    std::vector<std::pair<FieldId, uint16_t>> order;
    ProgramTable layout;
};

// The programs in use, and the one of a field or statement number.
std::vector<const FieldProgram*> ActivePrograms(Session& session);
const FieldProgram* ActiveProgram(Session& session, FieldId field);
const FieldProgram* StatementProgram(Session& session, uint16_t number);

// What a program running on a data record of the session reaches.
class RecordHost : public ProgramHost {
public:
    RecordHost(Session& session, Record& record);

    Value FieldValue(const Field& field) override;
    bool Hidden(FieldId id) override;
    Value Call(const Expr& call, const std::vector<Value>& args) override;
    void Assign(const Field& field, const Value& value) override;
    const Program* Statement(uint16_t number, FieldId& field) override;
    void Lookup(const Stmt& stmt, const std::vector<Value>& args) override;
    // The field whose program runs (@HELP and @DITTO without a field).
    void SetOwn(FieldId own) { own_ = own; }
    // Whether the last value a program gave some field is one the field
    // cannot store (an error).
    bool GaveNoValue() const { return !noValue_.empty(); }

protected:
    // Stores a field's new stored text; the record-entry host writes it at
    // once and tells the program.
    virtual void Write(const Field& field, const std::string& stored);
    // @ADD and @UPDATE.
    virtual bool EntryState(uint8_t which);

    Session& session_;
    Record& record_;
    ValueContext context_;
    LookupRun lookups_;
    bool error_ = false;
    std::vector<FieldId> noValue_;
    FieldId own_ = 0;
};

// Runs a program on a record with the host; throws RunError.
Navigation RunProgram(Session& session, RecordHost& host, const Program& program, FieldId own);

// The record step: the calculated fields of the record worked out again in
// the order they feed one another; a program that fails tells the user and
// fails with status::kProgramFailed, and during a mass update a field given
// no value fails with status::kNoValue.
void RecalculateFields(Session& session, Record& record);
// Whether the programs in use hold a calculated field.
bool HasCalculatedFields(Session& session);

}  // namespace eng
