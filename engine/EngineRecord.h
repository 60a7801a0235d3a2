// One engine record handle and what the program does with it: a data record
// of the database, a record fetched from a result set, a numbered system
// record, a field table or a specification record. The record reads and
// writes field texts, adds, updates and deletes itself, counts the nesting
// of its lock and copies whole records. The specification classes derive
// from it and give its text hooks their meaning.
//
// Lock count: 0 means this object holds no engine lock. The engine is asked
// to lock only on the way from 0 to 1 and to unlock only from 1 to 0; a
// lock the engine answers "already locked" counts as held. A successful add,
// update or delete ends the lock (count 0); a failed update leaves it held
// (count 1).
//
// Every engine status is checked (a failure throws an engine exception)
// except where an operation says it returns it: the lock operations, delete
// and the first-field probe hand their statuses to the callers, who tell
// them apart.
#pragma once

#include "engine/EngineObject.h"
#include "platform/ksdbeng/Buffer.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class cEngineSession;
class cEngineDatabase;
class cLongValueStream;
class cPictureValue;
class cPersistentMetafile;
class cResultSet;

class cEngineRecord : public cEngineObject {
public:
    // A new engine record of the kind; none (handle 0) without a session.
    cEngineRecord(cEngineSession* session, uint16_t kind);
    // Adopts a handle the engine gave out.
    cEngineRecord(eng::RecordHandle handle, cEngineSession* session, uint16_t kind);
    // Frees the handle. A destructor cannot report a failure, so the free's
    // status is not checked.
    ~cEngineRecord() override;

    cEngineSession* GetSession() const { return session_; }
    eng::SessionNumber GetSessionNumber() const { return sessionNumber_; }
    eng::RecordHandle GetHandle() const { return handle_; }
    uint16_t GetKind() const { return kind_; }
    uint16_t GetLockCount() const { return lockCount_; }

    // ---- Text hooks (the specification classes give them their meaning) ---

    virtual uint16_t OptionByteCount() const;
    virtual void WriteOptions(uint8_t* options) const;
    virtual void ReadOptions(const uint8_t* options);
    // The record's contents as text, its option bytes first; sized to the
    // text. Throws the engine exception of GetText's status.
    virtual eng::Buffer GetTextHandle();
    virtual eng::Status GetText(eng::SessionNumber sn, eng::Buffer& text, uint16_t& length);
    virtual eng::Status SetText(std::span<const uint8_t> text);
    virtual eng::Status SetTextEx(std::span<const uint8_t> text, uint16_t* detail);

    // ---- Field texts ------------------------------------------------------

    cString& GetFieldText(eng::FieldId field, cString& text);
    // 0x7502 when the text object cannot hold the text; 0 otherwise.
    eng::Status GetFieldTextInto(eng::FieldId field, cString& text);
    // The field's stored (canonical) text; the engine's status for an empty
    // value comes back as it is.
    eng::Status GetFieldTextForm2(eng::FieldId field, cString& text);
    eng::Status SetFieldText(eng::FieldId field, std::string_view text);
    eng::Status SetFieldString(eng::FieldId field, const char* text);
    // The checked store of an edited value (mode 0), answering why the
    // engine did not take it (1 to 6, Engine.h), or 0 when it did; mode 1
    // stores whatever it can. `modified` says whether the user changed it.
    uint16_t StoreFieldValue(eng::FieldId field, std::string_view text, uint16_t modified, uint16_t mode);
    uint16_t FieldHasText(eng::FieldId field);
    // 1 when no field holds text and no long value is stored.
    uint16_t IsEmpty();
    uint16_t HasNoLongValues();
    // Empties the text of every field the user may see (long values keep
    // their own state).
    virtual void Clear();
    // The engine's status of asking the first field's length.
    eng::Status ProbeFirstFieldLength();

    // ---- Storing ----------------------------------------------------------

    // `flag` 0 is an interactive add, nonzero an add in bulk.
    eng::Status AddToDatabase(uint16_t flag);
    // Writes a data record back, or a numbered system record (kinds 2 and up).
    eng::Status Update(uint16_t flag);
    // Unchecked: the callers judge the status. `held` deletes as one of a
    // run, committed with the run's batch (EngActivityBoundary ends it).
    eng::Status DeleteFromDatabase(bool held = false);
    void AddToResultSet(cResultSet& set);

    // ---- Locks ------------------------------------------------------------

    eng::Status Lock();
    eng::Status LockWithFlag(uint16_t* flag);
    eng::Status Unlock();
    uint8_t GetLockState();
    uint16_t IsUnlocked();
    // Who holds the record's lock, at most 24 characters.
    cString& GetLockInfo(cString& text);
    // The record's raw block, valid until the engine unlocks it.
    uint8_t* LockData(uint32_t* size, eng::Status* status);
    // Ends the raw block's address; unchecked.
    eng::Status UnlockData();

    // ---- Copies -----------------------------------------------------------

    void CopyFrom(cEngineRecord& source);
    // The fields the user may see and change, after emptying every field.
    void CopyVisibleFields(cEngineRecord& source);
    // CopyFrom without emptying the target first.
    void CopyFromGuarded(cEngineRecord& source);

    // ---- Long values ------------------------------------------------------
    //
    // A long-value field's value lives outside the record; the engine keeps
    // for each such field what the program holds of it (LongValueInfo):
    //
    //   0 none held --ReadLongValue (whole)--> 2 held as stored
    //   0 none held --ReadLongValue (in part)--> 3 held in part
    //   3 --ReadLongValue (whole)--> 2
    //   any --SetLongValueStream--> 1 new --StorePendingLongValues--> 2
    //
    // The stream a field holds belongs to the record until it is taken,
    // replaced or dropped; DiscardPendingLongValues drops every one of them
    // (the states stay) and the destructor, Clear and DeleteFromDatabase run
    // it. Storing and dropping do nothing when the database keeps no long
    // values (rights word A is 0).

    // Field 0 walks the fields that have information; an answer with field
    // id 0 ends the walk. Checked.
    void GetLongValueInfo(eng::FieldId field, eng::LongValueInfo& info);
    void SetLongValueInfo(eng::FieldId field, const eng::LongValueInfo& info);
    // The field's value positioned at 0, or none when it has none; the
    // record keeps the stream. Mode 0 asks for the whole value, mode 1
    // accepts one read only in part. A failed read returns the engine's
    // status and leaves no stream behind.
    eng::Status ReadLongValue(eng::FieldId field, cLongValueStream*& stream, uint16_t mode);
    uint16_t HasLongValue(eng::FieldId field);
    // The record takes the stream as the field's new value; none empties the
    // field when the record is stored.
    eng::Status SetLongValueStream(eng::FieldId field, std::unique_ptr<cLongValueStream> stream);
    // Hands the field's stream to the caller; the state stays.
    std::unique_ptr<cLongValueStream> TakeLongValueStream(eng::FieldId field);
    // The picture of the field's value (part 1) when there is one.
    eng::Status ReadLongValueMetafile(eng::FieldId field, std::unique_ptr<cPersistentMetafile>& picture);
    // The picture of the field's value, a bitmap or a metafile by the
    // picture part's format; left empty when the value has none.
    eng::Status ReadLongValuePicture(eng::FieldId field, cPictureValue& picture);
    // Writes the new values to the engine. A failed write stops there with
    // its status; the fields before it are stored.
    eng::Status StorePendingLongValues();
    void DiscardPendingLongValues();

protected:
    // Frees the handle (dropping the streams held) and makes a new record of
    // the kind in the session.
    void RecreateRecord(cEngineSession& session, uint16_t kind);

private:
    void CopyLongValueFrom(cEngineRecord& source, eng::FieldId field);
    bool KeepsLongValues() const;
    // Runs the engine's walk over the long-value fields to its end.
    void FinishLongValueWalk();
    // Sets the information, and only then deletes the stream it pointed to
    // before, so that the engine never points to a deleted stream.
    void SetLongValueInfoDropping(eng::FieldId field, const eng::LongValueInfo& info, cLongValueStream* previous);

    cEngineDatabase& Database() const;
    void CopyFields(cEngineRecord& source, bool visibleOnly);
    // Locks both records around a copy: the source by count only.
    template <class Copy>
    void Bracketed(cEngineRecord& source, Copy&& copy);

    cEngineSession* session_ = nullptr;
    eng::SessionNumber sessionNumber_ = 0;
    eng::RecordHandle handle_ = 0;
    uint16_t lockCount_ = 0;
    uint16_t kind_ = 0;
    bool clearBeforeCopy_ = true;
};
