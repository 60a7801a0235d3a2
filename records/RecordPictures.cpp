// Picture fields of the record layer: a field's picture read from a record
// and a new picture kept with the record as its pending long value, which
// the engine writes with the record. The picture is the long value's
// second part, a metafile picture through a stream context.
#include "records/RecordEditDoc.h"

#include "core/Constants.h"
#include "core/PictureValue.h"
#include "core/StreamContext.h"
#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/LongValueStream.h"

bool cRecordEditDoc::IsPictureField(uint32_t field)
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    return database && field && database->GetFieldType(eng::FieldId(field)) == eng::fieldtype::kPicture;
}

std::unique_ptr<cPersistentMetafile> cRecordEditDoc::ReadFieldPicture(cEngineRecord& record, uint32_t field)
{
    std::unique_ptr<cPersistentMetafile> picture;
    CheckEngineStatus(record.GetSessionNumber(), record.ReadLongValueMetafile(eng::FieldId(field), picture));
    return picture;
}

void cRecordEditDoc::WriteFieldPicture(cEngineRecord& record, uint32_t field, const cPersistentMetafile* picture)
{
    auto value = std::make_unique<cLongValueStream>(record.GetSessionNumber());
    if (picture) {
        const uint32_t start = value->GetPosition();
        {
            cStreamContext context(*value);
            picture->Write(context);
        }
        value->SetPartSize(longvalue::kPicturePart, value->GetLength() - start);
        value->SetPartFormat(longvalue::kPicturePart, kPictureMetafile);
    }
    record.SetLongValueStream(eng::FieldId(field), std::move(value));
}
