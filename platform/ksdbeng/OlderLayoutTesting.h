// Test support: a database of an older layout, made from a closed current
// one by the layout kind its settings name and the system and linked
// records of its stored form and reports, written through the engine's own
// store so the file stays whole.
#pragma once

#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/LinkedRecords.h"
#include "platform/ksdbeng/store/Sql.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng::test {

// Runs `write` in one write of the closed database.
template <class Write>
void WriteClosedDatabase(const std::string& dataPath, Write write)
{
    struct Quiet : OpenObserver {
        void IndexProgress(int16_t) override {}
        void Alert(uint16_t) override {}
    } quiet;
    const std::unique_ptr<Database> database = Database::Open(ResolvePaths(dataPath, std::string()), false, quiet);
    Database::WriteScope scope(*database);
    write(*database);
    scope.Commit();
}

inline void SetLayoutKind(const std::string& dataPath, int64_t kind)
{
    WriteClosedDatabase(dataPath, [kind](Database& database) { database.SetSettingInt(kLayoutKindSetting, kind); });
}

// The numbered system records (the stored form, the stored-reports table)
// and the linked records an older file holds, by number and by link.
struct OlderRecords {
    std::map<uint32_t, std::vector<uint8_t>> system;
    std::map<uint32_t, LinkedRecord> linked;
};

inline void WriteOlderRecords(const std::string& dataPath, const OlderRecords& records)
{
    WriteClosedDatabase(dataPath, [&records](Database& database) {
        for (const auto& [number, data] : records.system)
            database.Sql()
                .Cached("INSERT OR REPLACE INTO system_records(number, data) VALUES(?1, ?2)")
                .Bind(1, int64_t(number))
                .BindBlob(2, data)
                .Run();
        for (const auto& [link, record] : records.linked)
            WriteLinkedRecord(database, link, record);
    });
}

}  // namespace eng::test
