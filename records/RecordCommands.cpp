// The enabling of the record and edit commands.
#include "records/RecordCommands.h"

#include "controls/PictureFieldPane.h"
#include "core/Constants.h"
#include "core/PictureClipboard.h"
#include "core/MenuManager.h"
#include "documents/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Clipboard.h"
#include "records/BrowseCursor.h"
#include "records/RecordEditDoc.h"
#include "records/RecordSetDoc.h"
#include "engine/StringList.h"

#include <algorithm>

namespace {

constexpr uint16_t kAlwaysOff[] = {0x210B, 0x210C, 0x210D, 0x2112};

void Set(cRecordCommandDecisions& decisions, uint16_t command, bool offered)
{
    decisions.commands.emplace_back(command, offered);
}

void DecideRecordCommands(cRecordCommandDecisions& d, const cRecordCommandState& s)
{
    const bool hasMode = s.mode != cCursorMode::kNone;
    Set(d, kCmdEditRecord, hasMode && s.locked);
    Set(d, kCmdNewRecord, s.formHasFields);
    Set(d, kCmdSortSpec, !s.adding);
    for (uint16_t always : {kCmdEnterSpec, kCmdAllRecords, kCmdRecordOptions, kCmdSwitchView})
        Set(d, always, true);
    Set(d, kCmdDeleteRecord, hasMode);
    Set(d, kCmdCancelChanges,
        hasMode && s.hasRecord && (s.lockState != 0 || (s.currentField && s.editorOpen && s.editorModified)));
    if (s.hasRecordCopy && s.mode == cCursorMode::kNew)
        Set(d, kCmdDittoRecord, true);
    Set(d, kCmdBlankRecord, hasMode && s.hasRecord);
    Set(d, kCmdGoToRecord, s.hasResultSet && s.count > 0);
    for (uint16_t move : {kCmdNextField, kCmdPreviousField, kCmdFirstField, kCmdLastField, kCmdGoToField})
        Set(d, move, hasMode && s.formHasFields);
    Set(d, kCmdFieldHelp, s.currentField && s.fieldHasHelp);
    Set(d, kCmdValueList, s.currentField && s.fieldHasValueList);
    Set(d, kCmdPreviousRecord, s.position != 0);
    Set(d, kCmdFirstRecord, s.position != 0);
    bool forward = true;
    if (s.adding)
        forward = uint32_t(s.position + 1) < s.count;
    else if (s.sizeFinal || !s.hasResultSet)
        forward = s.count > 0 && uint32_t(s.position) < s.count - 1;
    Set(d, kCmdNextRecord, forward);
    Set(d, kCmdLastRecord, forward);
}

void DecideEditCommands(cRecordCommandDecisions& d, const cRecordCommandState& s)
{
    for (uint16_t off : kAlwaysOff)
        Set(d, off, false);
    if (s.editorOpen && s.currentField && s.pictureEditor) {
        Set(d, kCmdDittoField, s.hasRecordCopy && s.mode == cCursorMode::kNew);
        for (uint16_t off : {kCmdInsertDate, kCmdInsertTime, kCmdSelectAll, kCmdEraseField})
            Set(d, off, false);
        for (uint16_t held : {kCmdCut, kCmdCopy, uint16_t(kCmdEditClear)})
            Set(d, held, s.pictureHeld);
        Set(d, kCmdUndo, s.pictureUndoable);
        Set(d, kCmdPaste, s.clipboardHasPicture);
        return;
    }
    if (s.editorOpen && s.currentField) {
        Set(d, kCmdDittoField, s.hasRecordCopy && s.mode == cCursorMode::kNew);
        Set(d, kCmdInsertDate, true);
        Set(d, kCmdInsertTime, true);
        Set(d, kCmdPaste, s.clipboardHasText);
        Set(d, kCmdEraseField, !s.fieldValueEmpty);
        return;
    }
    for (uint16_t off : {kCmdSelectAll, kCmdInsertDate, kCmdInsertTime, kCmdCopy, kCmdCut, kCmdPaste, uint16_t(kCmdEditClear),
                         kCmdEraseField, kCmdDittoField, kCmdUndo})
        Set(d, off, false);
}

}  // namespace

bool cRecordCommandDecisions::Decides(uint16_t command) const
{
    return std::any_of(commands.begin(), commands.end(), [&](const auto& c) { return c.first == command; });
}

bool cRecordCommandDecisions::Offers(uint16_t command) const
{
    // The last decision about a command is the one that holds.
    for (auto c = commands.rbegin(); c != commands.rend(); ++c)
        if (c->first == command)
            return c->second;
    return false;
}

cRecordCommandDecisions RecordCommandsFor(const cRecordCommandState& state)
{
    cRecordCommandDecisions decisions;
    if (state.setState != cRecordSetState::kNormal) {
        decisions.disabledGroups = {kGroupEdit, kGroupFormEntry, kGroupFormEdit, kGroupRecords};
        if (state.setState == cRecordSetState::kAbandoned) {
            Set(decisions, kCmdEnterSpec, true);
            Set(decisions, kCmdAllRecords, true);
        }
        return decisions;
    }
    Set(decisions, kCmdPreferences, true);
    // Both views print: the current record or all of them, or the table.
    for (uint16_t printing : {kCmdPrintPreview, kCmdPrint, kCmdPrintSetup, kCmdPageSetup})
        Set(decisions, printing, true);
    if (state.hasCursor)
        DecideRecordCommands(decisions, state);
    DecideEditCommands(decisions, state);
    return decisions;
}

cRecordCommandState RecordCommandStateOf(cRecordEditDoc& view)
{
    cRecordSetDoc& records = view.GetRecordSet();
    cRecordCommandState state;
    state.setState = records.GetState();
    state.adding = records.IsAdding();
    state.hasRecordCopy = records.GetRecordCopy() != nullptr;
    state.position = records.GetCurrentPosition();
    state.currentField = records.GetCurrentField();
    state.formHasFields = !view.GetFieldOrder().empty();
    if (cResultSet* set = records.GetResultSet()) {
        state.hasResultSet = true;
        state.count = records.CountRecords();
        state.sizeFinal = set->GetState() != 0;
    }
    if (cBrowseCursor* cursor = records.GetCursor()) {
        state.hasCursor = true;
        state.mode = cursor->GetMode();
        if (cEngineRecord* record = cursor->GetRecord()) {
            state.hasRecord = true;
            state.locked = record->GetLockCount() != 0;
            state.lockState = record->GetLockState();
            if (state.currentField) {
                cString text;
                record->GetFieldText(eng::FieldId(state.currentField), text);
                state.fieldValueEmpty = text.Length() == 0;
            }
        }
    }
    if (state.currentField)
        if (cEngineDatabase* database = view.GetSession() ? view.GetSession()->GetDatabase() : nullptr) {
            uint16_t single = 0;
            const auto values = database->GetFieldTextList(eng::FieldId(state.currentField), &single);
            state.fieldHasValueList = values && values->Count() > 0;
            state.fieldHasHelp = !database->GetFieldHelp(eng::FieldId(state.currentField)).IsEmpty();
        }
    state.editorOpen = view.HasFieldEditor() != 0;
    state.editorModified = view.IsEditorModified() != 0;
    const cPictureEdit* picture = view.GetPictureEditor();
    state.pictureEditor = picture != nullptr;
    state.pictureHeld = picture && picture->HasPicture();
    state.pictureUndoable = picture && picture->CanUndo();
    if (cApplication* application = GetApplication())
        if (cClipboard* clipboard = application->GetClipboard()) {
            state.clipboardHasText = clipboard->HasText();
            state.clipboardHasPicture = picture && HasClipboardPicture(*clipboard);
        }
    return state;
}

void ApplyRecordCommands(cCommandState& target, const cRecordCommandState& state)
{
    const cRecordCommandDecisions decisions = RecordCommandsFor(state);
    if (auto* menus = dynamic_cast<cMenuManager*>(&target))
        for (uint16_t group : decisions.disabledGroups)
            menus->EnableGroup(group, 0);
    for (const auto& [command, offered] : decisions.commands) {
        if (offered)
            target.Enable(command, 1);
        else
            target.Disable(command);
    }
}
