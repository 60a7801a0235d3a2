// The record cursor of a mass update and its form-program handler.
#include "engine/RecordCursor.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "engine/ResultSet.h"
#include "engine/SavedSpec.h"
#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs in the constructor's initializer list, where session_ needs something to refer to. A
// specification without a session fails here with kFatal, before the cursor has opened anything.
cEngineSession& SessionOf(cRetrieveSpec& spec)
{
    if (!spec.GetSession())
        CheckEngineStatus(0, eng::status::kFatal);
    return *spec.GetSession();
}

}  // namespace

// ---- cCursorProgramHandler ------------------------------------------------

void cCursorProgramHandler::SetLayoutName(std::string_view name)
{
    // The array is cleared first, so a shorter name leaves nothing of a longer one behind, and the
    // last byte, which the copy cannot reach, stays the terminator.
    layoutName_.fill(0);
    name.substr(0, kLayoutNameSize - 1).copy(layoutName_.data(), kLayoutNameSize - 1);
}

uint16_t cCursorProgramHandler::OnAtLayout(char* buffer)
{
    // Copies only the name and its terminator, at most 32 bytes, which the buffer must have room
    // for.
    if (buffer)
        std::memcpy(buffer, layoutName_.data(), std::strlen(layoutName_.data()) + 1);
    return 0;
}

// ---- cRecordCursor --------------------------------------------------------

cRecordCursor::cRecordCursor(cRetrieveSpec& retrieveSpec, cSortSpec& sortSpec, cUpdateSpec& updateSpec)
    : session_(SessionOf(retrieveSpec)), retrieveSpec_(retrieveSpec), sortSpec_(sortSpec)
{
    Open(updateSpec);
}

cRecordCursor::cRecordCursor(cSavedUpdateSpec& item)
    : cRecordCursor(item.GetSpec(), item.GetSortSpec(), item.GetUpdateSpec())
{
}

void cRecordCursor::Open(cUpdateSpec& updateSpec)
{
    // A constructor that throws gets no destructor call, so the handler has to be taken out of the
    // session here. If the failure comes before the handler exists, the session keeps the one it
    // had.
    try {
        resultSet_ = session_.NewResultSet(retrieveSpec_, &sortSpec_);
        eng::EngCountRecords(session_.GetSessionNumber(), resultSet_->GetHandle(), recordCount_);
        handler_ = std::make_unique<cCursorProgramHandler>(&session_);
        session_.SetFormProgramHandler(handler_.get());
        currentRecord_ = resultSet_->FetchNext();
    } catch (...) {
        if (handler_ && session_.GetFormProgramHandler() == handler_.get())
            session_.SetFormProgramHandler(nullptr);
        throw;
    }
    // The numbers do not follow the running order: in StoreAndNext option1_ acts before the
    // formulas, then option2_, then option3_.
    option1_ = updateSpec.RunsEntryProgram();
    option3_ = updateSpec.RunsExitProgram();
    option2_ = updateSpec.RunsRecordStep();
    currentNumber_ = 1;
    atEnd_ = recordCount_ == 0 || !currentRecord_;
    if (atEnd_)
        currentRecord_.reset();
}

cRecordCursor::~cRecordCursor()
{
    try {
        handler_->EndSteps();
    } catch (const cException&) {
        // Ending the steps only frees the engine's run; nothing is left to
        // undo, and a destructor has no one to tell.
    }
    // Someone may have set another handler since the cursor opened; only the cursor's own is taken
    // out, before it is freed and the session's pointer would dangle.
    if (session_.GetFormProgramHandler() == handler_.get())
        session_.SetFormProgramHandler(nullptr);
    resultSet_.reset();
    handler_.reset();
    currentRecord_.reset();
}

eng::Status cRecordCursor::Next()
{
    // The old record is let go before the next is fetched. The number goes up only after a
    // successful fetch, so of four records the fourth call answers kNoRecord and leaves it at 4.
    currentRecord_.reset();
    if (!atEnd_)
        currentRecord_ = resultSet_->FetchNext();
    if (!currentRecord_) {
        atEnd_ = true;
        return eng::status::kNoRecord;
    }
    ++currentNumber_;
    return 0;
}

template <class Step>
void cRecordCursor::RunProgramStep(Step&& step)
{
    try {
        step();
    } catch (const cEngineError& error) {
        // Only a missing program is passed over; any other error goes on to the caller, with the
        // cursor still on this record.
        if (error.GetStatus() != eng::status::kNoProgram)
            throw;
    }
}

eng::Status cRecordCursor::StoreAndNext()
{
    if (!currentRecord_)
        return 0;
    cEngineRecord& record = *currentRecord_;
    // A lock held by another session does not stop the steps; the refusal is counted when Update
    // fails below.
    record.Lock();
    if (option1_) {
        uint32_t startField = 0;
        RunProgramStep([&] { handler_->RunStepB(record, &startField); });
    }
    // Runs for every record and outside RunProgramStep, so any error it throws leaves before the
    // write and before Next.
    handler_->RunStepF(record);
    if (option2_)
        handler_->RunStepA(record);
    if (option3_)
        RunProgramStep([&] { handler_->RunStepC(record); });
    eng::Status written = 0;
    try {
        record.Update(0);
    } catch (const cEngineError& error) {
        written = error.GetStatus();
        ++failedWrites_;
        lastWriteFailure_ = written;
    }
    // The end is not reported here but by IsAtEnd; the status answered is that of the write alone.
    Next();
    return written;
}

eng::Status cRecordCursor::ApplyUpdate()
{
    // The engine takes the exit flag before the record step, hence option3_ ahead of option2_. The
    // current record is itself the first one updated, so 1 is subtracted below: at record 5 with
    // 16 written the number becomes 5 + 15 = 20.
    const eng::Status status = eng::EngApplyMassUpdate(session_.GetSessionNumber(), resultSet_->GetHandle(), option1_,
                                                       option3_, option2_, applied_);
    // Nothing updated leaves the cursor where it was.
    if (applied_.written > 0)
        currentNumber_ += applied_.written - 1;
    return status;
}

void cRecordCursor::SetLayoutName(std::string_view name)
{
    handler_->SetLayoutName(name);
}
