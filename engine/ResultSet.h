// A result set: the engine's list of the records a retrieve found, in the
// order of its sort, or of every record of the database. It is built from
// specification records or for the whole database, hands out its records
// one at a time as new record objects that belong to the caller, and frees
// the engine's set when it goes.
//
//   built (handle valid) --Fetch*--> ... --destructor--> freed
//
// CurrentResultSet names the set built last by one of the building
// constructors, for the text export of records; it is cleared when that
// set goes, and only then.
#pragma once

#include "engine/EngineObject.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <span>

class cEngineRecord;
class cEngineSession;

class cResultSet : public cEngineObject {
public:
    enum Mode : uint16_t {
        kRetrieved = 0,      // from a retrieve and a sort specification
        kFromSpec = 1,       // from one specification
        kWholeDatabase = 3,  // every record
    };

    // A retrieve with an optional sort.
    cResultSet(cEngineRecord& retrieveSpec, cEngineRecord* sortSpec);
    explicit cResultSet(cEngineRecord& spec);
    explicit cResultSet(cEngineSession& session);
    // Wraps a set the engine gave out elsewhere; CurrentResultSet stays.
    static std::unique_ptr<cResultSet> FromHandle(cEngineSession& session, eng::SetHandle handle);
    // Frees the engine's set; its status is not checked (a destructor cannot
    // report it).
    ~cResultSet() override;

    cEngineSession& GetSession() const { return session_; }
    eng::SetHandle GetHandle() const { return handle_; }
    uint16_t GetMode() const { return mode_; }

    // Each gives a new record, or none after either end (status 0x7102); any
    // other failure throws. The status goes to `status` when asked for.
    std::unique_ptr<cEngineRecord> FetchNext(eng::Status* status = nullptr);
    std::unique_ptr<cEngineRecord> FetchPrevious(eng::Status* status = nullptr);
    std::unique_ptr<cEngineRecord> FetchOther(eng::Status* status = nullptr);
    std::unique_ptr<cEngineRecord> FetchById(uint32_t id, eng::Status* status = nullptr);
    // Position counted from 0.
    std::unique_ptr<cEngineRecord> FetchAt(uint32_t position, eng::Status* status = nullptr);

    // 1 once the set's size is final; for a whole-database set 0.
    uint16_t GetState();
    cString& ReadSetText(cString& text);
    // The set's text into the caller's buffer, cut to it.
    void ReadSetTextInto(std::span<char> buffer);

private:
    cResultSet(cEngineSession& session, eng::SetHandle handle, uint16_t mode);
    template <class Fetch>
    std::unique_ptr<cEngineRecord> FetchWith(eng::Status* status, Fetch&& fetch);

    cEngineSession& session_;
    eng::SessionNumber sessionNumber_;
    eng::SetHandle handle_ = 0;
    bool final_ = false;
    uint16_t mode_ = kWholeDatabase;
};

// The set built last, or none.
cResultSet* CurrentResultSet();
