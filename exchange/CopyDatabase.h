// Copying a database: its design (the fields, with their types) into a
// new or another database, and its records into a database, also into
// itself. A record's fields go to the target's fields they are linked to
// (the copy's field matching links those of the same name and type); the
// copy reads each value at the length the engine gives it.
//
// The record copy counts the source's records before it starts and copies
// that many, so a copy into itself doubles the records once and ends. A
// stop at the thermometer ends the copy between two records; those copied
// stay.
#pragma once

#include "exchange/Progress.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

class cDatabaseDocBase;
class cEngineSession;
class cSavedRetrieveSortSpec;

namespace exchange {

// Copies the design into the target (the fields it lacks), with the
// program's copy-status dialog on the source's session; throws the
// engine's exception.
void CopyDesign(cEngineSession& source, cEngineSession& target);

// Copies the source's records, those the retrieve of `records` finds in
// its sort's order when it is given, into the target by the field pairs:
// 0 or kStoppedByUser; `copied` counts the records added; throws the
// engine's exception. A picture goes whole into a picture field; a
// picture and a field of another type are never paired.
uint16_t CopyRecords(cEngineSession& source, cEngineSession& target,
                     const std::vector<std::pair<eng::FieldId, eng::FieldId>>& fields, cProgress* progress,
                     uint32_t& copied, cSavedRetrieveSortSpec* records = nullptr);

// The copy command: the user names the target database (a new one gets the
// design; another is asked whether it gets the design too, and is refused
// while someone else has it open or when the user may not add records to
// it; the database itself gets its records once more), links the fields
// and chooses the records in the copy's field matching (CopyMapDlg.h),
// then the records are copied with the thermometer. 1 when something was
// copied.
uint16_t RunCopyCommand(cDatabaseDocBase& database, cEngineSession& session);

}  // namespace exchange
