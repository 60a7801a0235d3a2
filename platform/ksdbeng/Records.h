// Records: what a record handle holds, and the store that reads and writes
// them in the records table.
//
// A record handle holds a data record (kinds 0 and 1, stored or new), a
// spec record (kind 24: one entry text per field), or a numbered system
// record (a block of bytes). Values are kept by field slot; an empty text
// is an empty value. A long-value field keeps no text: its value is the
// LongValueInfo the program and the engine exchange, whose storedRef the
// record's column holds.
//
// Record life: EngNewRecord or a fetch -> values changed (marked dirty) ->
// EngAddRecord (gets an id) or EngUpdateRecord (writes the dirty columns)
// -> EngFreeRecord. A record whose row another session deleted cannot be
// updated (status::kNoRecord).
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Database;
class FieldCatalogue;
class Session;

struct Record {
    uint16_t kind = 0;
    int64_t id = 0;              // the stored record's id; 0 = not stored
    uint32_t systemNumber = 0;   // a system record's number; 0 = not one
    std::vector<std::string> values;     // by slot
    std::vector<uint8_t> dirty;          // by slot
    std::vector<LongValueInfo> longValues;  // by slot, for long-value fields
    std::vector<uint32_t> storedRefs;       // by slot, the references as read
    size_t longValueWalk = 0;    // field index where the next fid-0 walk goes on
    std::vector<uint8_t> data;   // system record bytes, or the locked snapshot
    bool dataLocked = false;

    void Reset(uint16_t newKind);
    bool IsData() const { return kind == 0 || kind == 1; }
    bool IsSystem() const { return systemNumber != 0; }
    std::string_view Value(size_t slot) const;
    void SetValue(size_t slot, std::string_view text);
    LongValueInfo& LongValue(size_t slot);
    void ClearDirty();
};

class RecordStore {
public:
    explicit RecordStore(Database& database);

    // False when there is no record of that id.
    bool Load(int64_t id, Record& record);
    // Stores a new record; answers its id.
    int64_t Insert(Record& record);
    // Writes the record's dirty columns; false when its row is gone.
    bool Update(Record& record);
    void Delete(int64_t id);
    uint32_t Count();
    std::vector<int64_t> AllIds();

private:
    std::string SelectText();

    Database& database_;
};

// A new handle for an empty record of the kind, reusing a freed record.
RecordHandle NewRecordHandle(Session& session, uint16_t kind);

}  // namespace eng
