// The receiver of the engine's form-program callbacks: messages and help of
// a form program, ditto, assignments, the current layout and whether a field
// is on the form. A session forwards these callbacks to the handler
// installed in it; views derive their own handlers and answer the callbacks
// they care about.
//
// The handler also carries the per-record steps that run a record through
// the form program (record entry, the table view, the record cursor of a
// mass update). Each step takes the session number from the session at the
// time of the call, checks the engine's status (a failure throws) and
// returns it.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cEngineRecord;
class cEngineSession;

class cFormProgramHandler : public cObject {
public:
    explicit cFormProgramHandler(cEngineSession* session) : session_(session) {}

    cEngineSession* GetSession() const { return session_; }

    virtual void OnMessage(const cString&) {}
    virtual void OnHelp(const cString&, uint16_t) {}
    virtual uint16_t OnDitto(int16_t, char*, void*) { return 0; }
    virtual void OnProgAssign(uint16_t, uint16_t, uint16_t, void*) {}
    virtual uint16_t OnAtLayout(char*) { return 0; }
    // Answers through the pointer whether the field is on the current form.
    virtual void OnIsFieldInLayout(int16_t, uint16_t* answer)
    {
        if (answer)
            *answer = 1;
    }

    // ---- Per-record steps ---------------------------------------------------

    // The record's step: formulas and the program around field exits.
    eng::Status RunStepA(cEngineRecord& record);
    // The record-entry program; `field` may name the field to start in.
    eng::Status RunStepB(cEngineRecord& record, uint32_t* field);
    // The record-exit program, before the record is written.
    eng::Status RunStepC(cEngineRecord& record);
    // A field's entry and exit programs; `next` may redirect.
    eng::Status RunStepD(cEngineRecord& record, uint32_t field, uint32_t* next);
    eng::Status RunStepE(cEngineRecord& record, uint32_t field, uint32_t* next);
    // The mass update's formulas on the record.
    eng::Status RunStepF(cEngineRecord& record);
    // Ends a run of steps.
    eng::Status EndSteps();
    eng::Status RunStepG(cEngineRecord& record, uint16_t word);

private:
    eng::SessionNumber Number() const;

    cEngineSession* session_;
};
