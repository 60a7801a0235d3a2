// Adds the rows of an import to a database as held bulk adds, a batch at a
// time: each row's texts go into a new record in one call, and a full batch
// of records is added in one call (EngAddRecords), which writes several
// rows a statement.
//
// A row is refused as the engine refuses it, with the engine's status and
// last error: the rows before it are added (a batch waiting when a row's
// texts are refused is added first), nothing after it is tried, and every
// later Add answers the same status. Finish adds the rows still waiting;
// the held writes are the caller's to finish (EngFinishWrites).
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace impexp {

class cRowAdder {
public:
    // Every row puts its texts into these fields, the first text into the
    // first field; a short row leaves the fields after its texts empty.
    cRowAdder(eng::SessionNumber sn, std::vector<eng::FieldId> fields);
    // Frees the records still waiting, without adding them.
    ~cRowAdder();
    cRowAdder(const cRowAdder&) = delete;
    cRowAdder& operator=(const cRowAdder&) = delete;

    eng::Status Add(std::span<const std::string> texts);
    eng::Status Finish();
    // The rows added so far: those before a refused one.
    uint32_t Added() const { return added_; }

private:
    eng::Status AddWaiting();

    eng::SessionNumber sn_;
    std::vector<eng::FieldId> fields_;
    std::vector<eng::RecordHandle> waiting_;
    uint32_t added_ = 0;
    eng::Status refused_ = 0;
};

}  // namespace impexp
