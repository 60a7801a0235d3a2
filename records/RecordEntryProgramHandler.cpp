// The form programs' callbacks in record entry.
#include "records/RecordEntryProgramHandler.h"

#include "core/MeridianStatusBar.h"
#include "documents/DocumentServices.h"
#include "engine/EngineRecord.h"
#include "engine/CatalogItem.h"
#include "records/RecordEditDoc.h"
#include "records/RecordSetDoc.h"

#include <algorithm>
#include <cstring>

cRecordEntryProgramHandler::cRecordEntryProgramHandler(cRecordSetDoc& records, cEngineSession* session)
    : cFormProgramHandler(session), records_(records)
{
}

void cRecordEntryProgramHandler::OnMessage(const cString& text)
{
    cMeridianStatusBar* bar = DocumentServices().GetStatusBar();
    if (!bar)
        return;
    if (text.Length() == 0)
        bar->ClearPane1();
    else
        bar->ShowMessageText(text);
}

void cRecordEntryProgramHandler::OnHelp(const cString&, uint16_t field)
{
    if (cRecordEditDoc* view = records_.GetView())
        view->ShowFieldHelp(field, 1);
}

uint16_t cRecordEntryProgramHandler::OnDitto(int16_t field, char* buffer, void*)
{
    if (!buffer)
        return 0;
    buffer[0] = '\0';
    cEngineRecord* copy = records_.GetRecordCopy();
    if (!copy || field <= 0)
        return 0;
    cString text;
    copy->GetFieldText(eng::FieldId(field), text);
    const size_t length = std::min(size_t(text.Length()), eng::kDittoBufferSize - 1);
    std::memcpy(buffer, text.Text(), length);
    buffer[length] = '\0';
    return uint16_t(length);
}

void cRecordEntryProgramHandler::OnProgAssign(uint16_t field, uint16_t length, uint16_t, void* value)
{
    const std::string text(value ? static_cast<const char*>(value) : "", value ? length : 0);
    records_.AssignFieldFromProgram(field, text.c_str());
}

uint16_t cRecordEntryProgramHandler::OnAtLayout(char* buffer)
{
    if (!buffer)
        return 0;
    cCatalogItem* form = records_.GetFormCatalogItem();
    const std::string name = form ? form->GetName() : std::string();
    // A catalog name is at most 31 characters, well inside the engine's room.
    const size_t length = std::min(name.size(), eng::kMaxCatalogNameLength);
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
    return uint16_t(length);
}

void cRecordEntryProgramHandler::OnIsFieldInLayout(int16_t field, uint16_t* answer)
{
    if (!answer)
        return;
    cRecordEditDoc* view = records_.GetView();
    *answer = view && field > 0 && view->IsFieldShown(uint32_t(field)) ? 1 : 0;
}
