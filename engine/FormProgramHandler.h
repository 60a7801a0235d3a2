// The receiver of the engine's form-program callbacks: messages and help of
// a form program, ditto, assignments, the current layout and whether a field
// is on the form. A session forwards these callbacks to the handler
// installed in it; views derive their own handlers and answer the callbacks
// they care about.
#pragma once

#include "platform/ksscl/kssclutl/Object.h"
#include "platform/ksscl/kssclutl/String.h"

#include <cstdint>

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

private:
    cEngineSession* session_;
};
