// The direct engine calls of record entry.
#include "records/EngineCalls.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "platform/ksdbeng/Engine.h"

// The engine's status is dropped here, so a result of 0 alone does not tell an empty set from a
// failed count.
uint32_t CountRecords(const cResultSet& set)
{
    uint32_t count = 0;
    if (eng::EngCountRecords(set.GetSession().GetSessionNumber(), set.GetHandle(), count) != 0)
        return 0;
    return count;
}

uint32_t CountAllRecords(cEngineSession& session)
{
    uint32_t count = 0;
    if (eng::EngCountAllRecords(session.GetSessionNumber(), count) != 0)
        return 0;
    return count;
}

eng::ErrorRecord LastError(cEngineSession& session)
{
    eng::ErrorRecord record;
    eng::EngGetLastError(session.GetSessionNumber(), &record);
    return record;
}

eng::Status CheckRecord(cEngineRecord& record)
{
    return eng::EngCheckRecord(record.GetSessionNumber(), record.GetHandle());
}

cRecordOptions GetRecordOptions(cEngineSession& session)
{
    cRecordOptions options;
    // A failed call returns a fresh struct, so both flags read 0 even if one had already been
    // filled in.
    if (eng::EngGetRecordOptions(session.GetSessionNumber(), options.runStep, options.afterExit) != 0)
        return {};
    return options;
}

bool IsFieldEnterable(cEngineSession& session, uint32_t field)
{
    cEngineDatabase* database = session.GetDatabase();
    const auto id = eng::FieldId(field);
    // These tests run in order: the null test guards the lookup, and a field the engine does not
    // know is refused before its right and attribute are read. Below, either value being nonzero
    // refuses the field.
    if (!database || field == 0 || !database->HasFieldAttribute(id))
        return false;
    return database->GetFieldRight(id) == 0 && database->GetFieldAttribute(id) == 0;
}
