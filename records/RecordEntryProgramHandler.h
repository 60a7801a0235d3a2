// cRecordEntryProgramHandler: what the form programs of record entry call
// back while the engine runs them: a message for the status bar, a field's
// help, the ditto value of a field, a value a program assigned, the name of
// the form in use and whether a field is on it. The record set document
// installs it in the engine session for as long as it lives.
#pragma once

#include "engine/FormProgramHandler.h"

#include <cstdint>

class cRecordSetDoc;

class cRecordEntryProgramHandler : public cFormProgramHandler {
public:
    cRecordEntryProgramHandler(cRecordSetDoc& records, cEngineSession* session);

    KS_CLASS_IDENTITY(cRecordEntryProgramHandler, cFormProgramHandler)

    // An empty text clears the status bar's first pane; any other is shown
    // across the bar.
    void OnMessage(const cString& text) override;
    void OnHelp(const cString& text, uint16_t field) override;
    // The field's value in the record copy (the record that was current
    // when the new record began), cut to the engine's ditto buffer
    // (eng::kDittoBufferSize with its terminator); answers the length
    // copied.
    uint16_t OnDitto(int16_t field, char* buffer, void* context) override;
    // The engine has put the value into the record; the view shows it.
    void OnProgAssign(uint16_t field, uint16_t length, uint16_t, void* value) override;
    uint16_t OnAtLayout(char* buffer) override;
    void OnIsFieldInLayout(int16_t field, uint16_t* answer) override;

private:
    cRecordSetDoc& records_;
};
