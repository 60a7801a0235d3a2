// The field catalog of an open database, as the table's columns ask it.
#include "controls/TableViewInfo.h"
#include "engine/EngineDatabase.h"

cString cEngineFieldCatalog::FieldName(eng::FieldId field)
{
    return database_.GetFieldNameString(field);
}

bool cEngineFieldCatalog::HasField(eng::FieldId field)
{
    return database_.HasFieldAttribute(field) != 0;
}

bool cEngineFieldCatalog::IsFieldHidden(eng::FieldId field)
{
    return database_.IsFieldHidden(field) != 0;
}
