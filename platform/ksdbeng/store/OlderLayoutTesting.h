// Test support: a database of an older layout, made from a closed current
// one: the layout kind its settings name, and the system records and
// linked records such a file keeps its stored form and reports in. Written
// through the engine's own connection, so the pages keep their checks.
#pragma once

#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Sql.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng::test {

inline void SetLayoutKind(const std::string& dataPath, int64_t kind)
{
    sql::Connection db(dataPath, SQLITE_OPEN_READWRITE);
    db.Cached("INSERT OR REPLACE INTO settings(name, value) VALUES(?1, ?2)")
        .Bind(1, std::string_view(kLayoutKindSetting))
        .Bind(2, kind)
        .Run();
}

inline void WriteSystemRecord(const std::string& dataPath, uint32_t number, const std::vector<uint8_t>& data)
{
    sql::Connection db(dataPath, SQLITE_OPEN_READWRITE);
    db.Cached("INSERT OR REPLACE INTO system_records(number, data) VALUES(?1, ?2)")
        .Bind(1, int64_t(number))
        .BindBlob(2, data)
        .Run();
}

}  // namespace eng::test
