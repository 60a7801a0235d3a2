// cBrowseCursor: the one current record of record entry. It holds the
// engine record the views show or edit, its position in the result set and
// its mode, moves it through the set, locks it and writes it. Every move
// answers a record status (RecordStatus.h), so the views report failures
// alike.
//
//   no record (mode 0) --GoTo / GoToNext / GoToLast--> stored (mode 2)
//   any --NewRecord--> new (mode 1) --Store, added--> stored (mode 2)
//   stored --Store, written back--> stored
//   any --a failed fetch--> no record
//
// Invariants:
//   1. The cursor never owns the result set; the record set document does.
//   2. A record the cursor holds locked exactly once is unlocked when the
//      cursor goes.
//   3. The stored word is set only by a Store that wrote the record; a
//      move or the start of a store clears it.
//   4. A store that fails for any reason, engine or not, leaves the stored
//      word clear, the record and its values as they were, and its lock
//      held: what the user typed is never lost to a failed write.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/Object.h"
#include "records/Constants.h"

#include <cstdint>
#include <memory>

class cEngineRecord;
class cEngineSession;
class cResultSet;

class cBrowseCursor : public cObject {
public:
    // At the position (GoTo).
    cBrowseCursor(cEngineSession& session, cResultSet* set, int32_t position);
    // Without a result set: it holds no record, and NewRecord answers 4.
    explicit cBrowseCursor(cEngineSession& session);
    // Starting a new record at once (NewRecord).
    static std::unique_ptr<cBrowseCursor> ForNewRecord(cEngineSession& session, cResultSet& set);
    ~cBrowseCursor() override;
    cBrowseCursor(const cBrowseCursor&) = delete;
    cBrowseCursor& operator=(const cBrowseCursor&) = delete;

    KS_CLASS_IDENTITY(cBrowseCursor, cObject)

    // 0, 3 (the engine failed), 4 (no set) or 27 (no record there).
    virtual uint16_t GoTo(int32_t position);
    // A new empty record one past the last: 0, or 4 without a set.
    virtual uint16_t NewRecord();
    virtual uint16_t GoToLast();
    // Reads the current record again (a new record starts over empty).
    virtual uint16_t Refetch();
    // Locks the record: the engine's status; `flag` 1 when the stored
    // record had changed.
    virtual eng::Status Lock(uint16_t& flag);
    eng::Status LockCurrent();
    virtual eng::Status Unlock();
    // Adds or writes back the record: 0 or the record status of the
    // failure (4, 6, 7, 10, 23, 25, 31, 33, 41, 44).
    virtual uint16_t Store();

    int32_t GetPosition() const { return set_ ? position_ : 0; }
    cCursorMode GetMode() const { return mode_; }
    void SetMode(cCursorMode mode) { mode_ = mode; }
    cResultSet* GetResultSet() const { return set_; }
    cEngineRecord* GetRecord() const { return record_.get(); }
    // The cursor lets go of its record (its mode becomes 0).
    std::unique_ptr<cEngineRecord> ReleaseRecord();
    // 4 without a set, 0 without a record, else the engine's lock state.
    uint16_t IsLocked();
    uint16_t GetLockCount() const;
    bool IsStored() const { return stored_; }

private:
    std::unique_ptr<cEngineRecord> NewEmptyRecord() const;
    uint16_t TakeFetched(std::unique_ptr<cEngineRecord> fetched, eng::Status status, int32_t position);
    uint16_t StoreNew();
    uint16_t StoreChanged();

    cEngineSession& session_;
    cResultSet* set_ = nullptr;
    std::unique_ptr<cEngineRecord> record_;
    int32_t position_ = 0;
    cCursorMode mode_ = cCursorMode::kNone;
    bool stored_ = false;
};
