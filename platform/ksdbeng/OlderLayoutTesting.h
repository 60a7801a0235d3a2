// Test support: a database of an older layout, made from a closed current
// one by the layout kind its settings name, written through the engine's
// own store so the file stays whole.
#pragma once

#include "platform/ksdbeng/store/Database.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng::test {

inline void SetLayoutKind(const std::string& dataPath, int64_t kind)
{
    struct Quiet : OpenObserver {
        void IndexProgress(int16_t) override {}
        void Alert(uint16_t) override {}
    } quiet;
    const std::unique_ptr<Database> database = Database::Open(ResolvePaths(dataPath, std::string()), false, quiet);
    Database::WriteScope scope(*database);
    database->SetSettingInt(kLayoutKindSetting, kind);
    scope.Commit();
}

}  // namespace eng::test
