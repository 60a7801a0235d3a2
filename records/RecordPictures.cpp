// Picture fields of the record layer: a field's picture read from a record
// and a new picture kept with the record as its pending long value, which
// the engine writes with the record. The picture is the long value's
// second part, a metafile picture or a bitmap picture through a stream
// context, the part's format telling which. The edit commands on a
// picture being edited are the same in every record view.
#include "records/RecordEditDoc.h"

#include "controls/PictureFieldPane.h"
#include "core/Constants.h"
#include "core/PictureClipboard.h"
#include "core/StreamContext.h"
#include "documents/Constants.h"
#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/LongValueStream.h"
#include "platform/ksscl/Clipboard.h"
#include "records/BrowseCursor.h"
#include "records/RecordSetDoc.h"

bool cRecordEditDoc::IsPictureField(uint32_t field)
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    return database && field && database->GetFieldType(eng::FieldId(field)) == eng::fieldtype::kPicture;
}

cPictureValue cRecordEditDoc::ReadFieldPicture(cEngineRecord& record, uint32_t field)
{
    cPictureValue picture;
    CheckEngineStatus(record.GetSessionNumber(), record.ReadLongValuePicture(eng::FieldId(field), picture));
    return picture;
}

void cRecordEditDoc::WriteFieldPicture(cEngineRecord& record, uint32_t field, const cPictureValue& picture)
{
    const cPersistentObject* stored = picture.GetMetafile();
    if (!stored)
        stored = picture.GetBitmap();
    // No picture empties the field: no value at all, not an empty one.
    if (!stored) {
        record.SetLongValueStream(eng::FieldId(field), nullptr);
        return;
    }
    auto value = std::make_unique<cLongValueStream>(record.GetSessionNumber());
    const uint32_t start = value->GetPosition();
    {
        cStreamContext context(*value);
        stored->Write(context);
    }
    value->SetPartSize(longvalue::kPicturePart, value->GetLength() - start);
    value->SetPartFormat(longvalue::kPicturePart, picture.GetKind());
    record.SetLongValueStream(eng::FieldId(field), std::move(value));
}

cPictureValue cRecordEditDoc::CurrentFieldPicture(uint32_t field)
{
    cBrowseCursor* cursor = GetRecordSet().GetCursor();
    if (!GetRecordSet().IsUsable() || !cursor || !cursor->GetRecord() || cursor->GetMode() == cCursorMode::kNone)
        return {};
    return ReadFieldPicture(*cursor->GetRecord(), field);
}

uint16_t cRecordEditDoc::StoreEditedPicture(uint32_t field, cPictureEdit& edit)
{
    cRecordSetDoc& records = GetRecordSet();
    records.SetModifiedFlag(edit.IsChanged() ? 1 : 0);
    if (!edit.IsChanged())
        return recstatus::kOk;
    cEngineDatabase* database = GetSession() ? GetSession()->GetDatabase() : nullptr;
    if (!edit.HasPicture() && database && database->IsFieldRequired(eng::FieldId(field))) {
        Stop(recmsg::kValueNotTaken);
        return recstatus::kPictureRefused;
    }
    if (cBrowseCursor* cursor = records.GetCursor(); cursor && cursor->GetRecord())
        WriteFieldPicture(*cursor->GetRecord(), field, edit.GetPicture());
    edit.SetChanged(false);
    return recstatus::kOk;
}

bool cRecordEditDoc::PictureAfterCommand(uint16_t command, const cPictureValue& shown, cPictureValue& changed)
{
    cClipboard clipboard;
    switch (command) {
    case kCmdCut:
    case kCmdCopy:
        if (shown.GetKind() != kPictureEmpty)
            PutClipboardPicture(clipboard, shown);
        changed = cPictureValue();
        return command == kCmdCut && shown.GetKind() != kPictureEmpty;
    case kCmdPaste:
        changed = GetClipboardPicture(clipboard);
        return changed.GetKind() != kPictureEmpty;
    case kCmdEditClear: changed = cPictureValue(); return shown.GetKind() != kPictureEmpty;
    default: return false;
    }
}
