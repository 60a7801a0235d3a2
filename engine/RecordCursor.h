// The record cursor of a mass update: it walks the records that a retrieve
// and a sort specification select, and for each either writes it back after
// the form-program steps the update specification asks for, skips it, or
// lets the engine apply the update to every remaining record at once. While
// it lives its handler is the session's form-program handler, so the
// engine's question for the current layout gets the cursor's layout name.
//
//   open (current record 1, or at end when none) --Next / StoreAndNext-->
//   ... --the last record--> at end --destructor--> steps ended, handler gone
//   any --ApplyUpdate--> the engine did the rest
//
// Invariants:
//   1. The current record exists exactly while the cursor is not at end.
//   2. The current number counts the records passed from 1; it does not
//      move past the end.
//   3. Every write StoreAndNext could not make is counted and its status
//      kept: a refused record (locked by another user, say) is skipped, and
//      the caller reads how many were and why.
//
// Before each write the update specification's flags select the steps:
// the first runs the record-entry program, the second the record's step,
// the third the record-exit program; the update's formulas always run. A
// record or database without a program answers the steps "no program",
// which is nothing to run.
#pragma once

#include "engine/FormProgramHandler.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class cEngineRecord;
class cEngineSession;
class cResultSet;
class cRetrieveSpec;
class cSavedUpdateSpec;
class cSortSpec;
class cUpdateSpec;

// Answers the engine's question for the current layout with its name.
class cCursorProgramHandler : public cFormProgramHandler {
public:
    static constexpr size_t kLayoutNameSize = 32;

    using cFormProgramHandler::cFormProgramHandler;

    // At most 31 characters are kept.
    void SetLayoutName(std::string_view name);
    const char* GetLayoutName() const { return layoutName_.data(); }
    // Copies the name with its terminator into the engine's buffer.
    uint16_t OnAtLayout(char* buffer) override;

private:
    std::array<char, kLayoutNameSize> layoutName_{};
};

class cRecordCursor : public cObject {
public:
    // The specifications stay the caller's; the session is the retrieve
    // specification's. An opening failure throws, and the session is left
    // without the new handler.
    cRecordCursor(cRetrieveSpec& retrieveSpec, cSortSpec& sortSpec, cUpdateSpec& updateSpec);
    explicit cRecordCursor(cSavedUpdateSpec& item);
    // Ends the form-program steps and takes the handler out of the session.
    ~cRecordCursor() override;
    cRecordCursor(const cRecordCursor&) = delete;
    cRecordCursor& operator=(const cRecordCursor&) = delete;

    // To the next record: 0, or 0x7102 at the end.
    eng::Status Next();
    // Locks and writes the current record after its steps, then Next. A
    // failed step throws; a failed write is counted, its status answered,
    // and the cursor moves on. 0 when the record was written (or at end).
    eng::Status StoreAndNext();
    // The engine updates the current record and all after it; its status,
    // unchecked. The current number moves to the last record updated.
    eng::Status ApplyUpdate();
    // What the last ApplyUpdate did: the records it changed (a stopped one
    // too), refused, and left because a program gave no value.
    const eng::UpdateCounts& GetAppliedCounts() const { return applied_; }
    void SetLayoutName(std::string_view name);

    uint32_t GetRecordCount() const { return recordCount_; }
    uint32_t GetCurrentNumber() const { return currentNumber_; }
    bool IsAtEnd() const { return atEnd_; }
    cEngineRecord* GetCurrentRecord() const { return currentRecord_.get(); }
    cCursorProgramHandler& GetHandler() const { return *handler_; }
    // The writes StoreAndNext could not make, and the status of the last.
    uint32_t GetFailedWriteCount() const { return failedWrites_; }
    eng::Status GetLastWriteFailure() const { return lastWriteFailure_; }

private:
    void Open(cUpdateSpec& updateSpec);
    // A program step; "no program" is nothing to run.
    template <class Step>
    void RunProgramStep(Step&& step);

    cEngineSession& session_;
    cRetrieveSpec& retrieveSpec_;
    cSortSpec& sortSpec_;
    std::unique_ptr<cResultSet> resultSet_;
    uint32_t recordCount_ = 0;
    uint32_t currentNumber_ = 0;
    std::unique_ptr<cCursorProgramHandler> handler_;
    std::unique_ptr<cEngineRecord> currentRecord_;
    uint16_t option1_ = 0;
    uint16_t option3_ = 0;
    uint16_t option2_ = 0;
    bool atEnd_ = true;
    uint32_t failedWrites_ = 0;
    eng::UpdateCounts applied_;
    eng::Status lastWriteFailure_ = 0;
};
