// Test support of the structure editor: what the engine holds of a
// database's fields.
#pragma once

#include "engine/EngineDatabase.h"

#include <string>
#include <vector>

namespace structuretest {

// The names of the engine's fields, in field order.
inline std::vector<std::string> EngineFieldNames(cEngineDatabase& db)
{
    std::vector<std::string> names;
    for (uint16_t i = 0; i < db.GetFieldCount(); ++i)
        names.push_back(db.GetFieldNameString(db.GetFieldIdAt(i)).Bytes());
    return names;
}

}  // namespace structuretest
