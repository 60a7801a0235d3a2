// The record layer's dialog commands: the value list of the current field,
// the record options of the database, going to a record by its number or a
// field by its name, and the field help in the field text window.
#include "records/RecordEditDoc.h"

#include "documents/Protected.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Constants.h"
#include "records/RecordEntryDialogs.h"
#include "records/RecordSetDoc.h"
#include "records/TextViewDlg.h"

#include <vector>

// Without a database or a current field nothing opens. The chosen text is handed to the open field
// editor, and nothing is written to the record here.
void cRecordEditDoc::ShowValueList()
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    const uint32_t field = records_.GetCurrentField();
    if (!database || !field)
        return;
    const auto id = eng::FieldId(field);
    uint16_t single = 0;
    const std::unique_ptr<cStringList> list = database->GetFieldTextList(id, &single);
    std::vector<cString> values;
    if (list)
        for (const cString* value : *list)
            values.push_back(*value);
    // One text with other values allowed is only shown.
    cFieldValueListDlg dialog(nullptr, database->GetFieldNameString(id), std::move(values), single ? 0 : 1);
    // The editor is tested after the dialog has run: without one there is nothing to insert the
    // text into, and the choice is dropped.
    RunProtected([&] {
        dialog.Create();
        if (dialog.Run() == kCmdOk && dialog.GetChosenValue() && HasFieldEditor())
            InsertEditorText(dialog.GetChosenValue()->Text());
    });
}

// The open edit is accepted and its editor closed before the options are read. A refused value
// ends the command with the editor still open.
void cRecordEditDoc::ShowRecordOptions()
{
    if (AcceptCurrentEdit() != recstatus::kOk)
        return;
    CloseFieldEditor();
    PaintCurrentField();
    cEngineSession* session = GetSession();
    // Any item of the structure kind that the session reports ends the command without a message.
    if (!session || session->HasItemsOfKind(eng::rightsmask::kStructure) != 0)
        return;
    const eng::SessionNumber sn = session->GetSessionNumber();
    uint32_t number = 0;
    uint16_t first = 0, second = 0;
    eng::EngGetRecordOptionNumber(sn, number);
    eng::EngGetRecordOptions(sn, first, second);
    cRecordEntryOptionsDlg dialog(nullptr, second, first, number);
    RunProtected([&] {
        dialog.Create();
        if (dialog.Run() != kCmdOk)
            return;
        // The two options are written together as soon as one differs from what was read above, so
        // an OK without changes writes nothing to the engine.
        if (dialog.GetFirstOption() != first || dialog.GetSecondOption() != second)
            eng::EngSetRecordOptions(sn, dialog.GetFirstOption(), dialog.GetSecondOption());
        if (dialog.IsNumberChanged())
            eng::EngSetRecordOptionNumber(sn, dialog.GetNumber());
    });
}

// The dialog counts records from 1 and the cursor counts positions from 0, so the number 5 goes to
// position 4. An empty set is left before the dialog, which needs at least one record to offer.
void cRecordEditDoc::AskAndGoToRecord()
{
    if (!records_.IsUsable())
        return;
    const uint32_t count = records_.CountRecords();
    if (count == 0)
        return;
    cGoToRecordDlg dialog(nullptr, count);
    dialog.Create();
    if (dialog.Run() == kCmdOk)
        DoRecordCommand(kCmdGoToRecord, dialog.GetNumber() - 1);
}

void cRecordEditDoc::AskAndGoToField()
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database || !records_.IsUsable())
        return;
    // The fields are offered in the order of GetFieldOrder, each with its name and its number. The
    // number is what comes back as the choice, and 0 counts as no choice.
    std::vector<cGoToFieldDlg::Field> fields;
    for (const uint32_t field : GetFieldOrder())
        fields.push_back({database->GetFieldNameString(eng::FieldId(field)), field});
    if (fields.empty())
        return;
    cGoToFieldDlg dialog(nullptr, std::move(fields), records_.GetCurrentField());
    dialog.Create();
    if (dialog.Run() == kCmdOk && dialog.GetChosenField())
        DoRecordCommand(kCmdGoToField, dialog.GetChosenField());
}

// A keep of 1, as the help command passes, lets the text outlast the next ResetFieldInfo;
// ShowFieldInfo passes 0. The status is kOk even when reading the help failed.
uint16_t cRecordEditDoc::ShowFieldHelp(uint32_t field, uint16_t keep)
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database || !field)
        return recstatus::kOk;
    RunProtected([&] {
        const cString text = database->GetFieldHelp(eng::FieldId(field));
        records_.OpenTextWindow().SetTextKeep(text, keep);
    });
    return recstatus::kOk;
}

// The help follows the field only while the text window is already there, since ShowFieldHelp
// would open one.
void cRecordEditDoc::ShowFieldInfo(uint32_t field)
{
    if (records_.GetTextWindow())
        ShowFieldHelp(field, 0);
}

// A kept text survives one reset: the first call finds the keep flag set, leaves the text and
// clears the flag, and the second call resets the text.
void cRecordEditDoc::ResetFieldInfo()
{
    cTextViewWindow* window = records_.GetTextWindow();
    if (!window)
        return;
    if (!window->GetTextKeep())
        window->ResetText();
    window->ClearTextKeep();
}

// This drops the flag but not the text, which then goes at the next ResetFieldInfo.
void cRecordEditDoc::ClearTextKeep()
{
    if (cTextViewWindow* window = records_.GetTextWindow())
        window->ClearTextKeep();
}
