// Copying a database: its whole design into a new database, and its
// records into a database, also into itself. A record's fields go to the target's fields they are linked to
// (the copy's field matching links those of the same name and type); the
// copy reads each value at the length the engine gives it.
//
// The record copy counts the source's records before it starts and copies
// that many, so a copy into itself doubles the records once and ends. A
// stop at the thermometer ends the copy between two records; those copied
// stay.
#pragma once

#include "exchange/Progress.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

class cDatabaseDocBase;
class cEngineSession;
class cSavedRetrieveSortSpec;

namespace exchange {

// Copies the source's design into the target, a new database (with the
// members when asked, only the fields and their programs when asked),
// with the program's copy-status dialog on the source's session; answers
// the engine's status.
eng::Status CopyDesign(cEngineSession& source, cEngineSession& target, bool withMembers = false,
                       bool fieldsOnly = false);

// Copies the source's records, those the retrieve of `records` finds in
// its sort's order when it is given, into the target by the field pairs:
// 0 or kStoppedByUser; `copied` counts the records added; throws the
// engine's exception. A picture goes whole into a picture field; a
// picture and a field of another type are never paired.
uint16_t CopyRecords(cEngineSession& source, cEngineSession& target,
                     const std::vector<std::pair<eng::FieldId, eng::FieldId>>& fields, cProgress* progress,
                     uint32_t& copied, cSavedRetrieveSortSpec* records = nullptr);

// The copy command: the copy dialog (CopyDbDlg.h) chooses the design, the
// records or both. The design goes into a new database the user names,
// while no one else has the source open; records go into that new
// database, or without the design into one the user chooses (the database
// itself takes its records once more; another one is refused while
// someone else has it open or when the user may not add records to it),
// after the fields are linked and the records chosen in the copy's field
// matching (CopyMapDlg.h), with the thermometer. 1 when something was
// copied.
uint16_t RunCopyCommand(cDatabaseDocBase& database, cEngineSession& session);

}  // namespace exchange
