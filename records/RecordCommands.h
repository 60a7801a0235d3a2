// Which record and edit commands the record views offer: a pure function
// of the record state (RecordCommandsFor), the gathering of that state
// from a view (RecordCommandStateOf), and the applying of the decisions to
// the framework's command state. Both record views use the same routine
// before adding their own few commands.
#pragma once

#include "records/Constants.h"

#include <cstdint>
#include <utility>
#include <vector>

class cCommandState;
class cRecordEditDoc;

struct cRecordCommandState {
    cRecordSetState setState = cRecordSetState::kNormal;
    bool hasCursor = false;
    cCursorMode mode = cCursorMode::kNone;
    bool hasRecord = false;
    bool locked = false;       // the record's engine lock count is not 0
    uint8_t lockState = 0;     // the engine's lock state of the record
    bool formHasFields = false;
    bool adding = false;
    bool hasRecordCopy = false;
    bool hasResultSet = false;
    bool sizeFinal = false;    // the engine knows the set's size
    uint32_t count = 0;
    int32_t position = 0;
    uint32_t currentField = 0;
    bool editorOpen = false;
    bool editorModified = false;
    bool fieldHasHelp = false;
    bool fieldHasValueList = false;
    bool fieldValueEmpty = true;
    bool clipboardHasText = false;
    // The open editor is a picture field's: whether it holds a picture and
    // can undo its last change, and whether the clipboard offers one.
    bool pictureEditor = false;
    bool pictureHeld = false;
    bool pictureUndoable = false;
    bool clipboardHasPicture = false;
};

struct cRecordCommandDecisions {
    // Command groups switched off as a whole.
    std::vector<uint16_t> disabledGroups;
    // Commands and whether each is offered; commands not listed keep their
    // state.
    std::vector<std::pair<uint16_t, bool>> commands;

    // Whether the command is listed, and offered.
    bool Offers(uint16_t command) const;
    bool Decides(uint16_t command) const;
};

cRecordCommandDecisions RecordCommandsFor(const cRecordCommandState& state);
cRecordCommandState RecordCommandStateOf(cRecordEditDoc& view);
// Applies the decisions; a menu manager also switches the groups off.
void ApplyRecordCommands(cCommandState& target, const cRecordCommandState& state);
