// The layouts' answers to the documents.
#include "layout/LayoutServices.h"

#include "documents/DatabaseDocBase.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/DesignDoc.h"
#include "layout/FormLayoutTarget.h"
#include "layout/TableViewLayout.h"
#include "platform/ksscl/Font.h"

// Answers the documents' questions with layout objects and engine data. A cDatabaseFields wraps
// one engine database, and BuildDefaultFormLayout hands it to a new graphic list so that the list
// can ask about the fields while it places them. cLayoutDocumentServices returns that list for a
// new field layout, passes older forms to a free function, and makes a design document for the
// form design mode.
bool cDatabaseFields::FieldExists(uint16_t fieldId)
{
    return database_.HasFieldAttribute(fieldId) != 0;
}

bool cDatabaseFields::IsFieldHidden(uint16_t fieldId)
{
    return database_.IsFieldHidden(fieldId) != 0;
}

cString cDatabaseFields::GetFieldName(uint16_t fieldId)
{
    return database_.GetFieldNameString(fieldId);
}

uint16_t cDatabaseFields::GetFieldType(uint16_t fieldId)
{
    return database_.GetFieldType(fieldId);
}

std::unique_ptr<cGraphicList> BuildDefaultFormLayout(cEngineSession& session, const std::vector<int16_t>& fields,
                                                     const cFont& font, bool labels)
{
    cEngineDatabase* database = session.GetDatabase();
    // Without a database the result is null, and NewFieldLayout hands that null on to its caller.
    if (!database)
        return nullptr;
    cDatabaseFields source(*database);
    auto layout = std::make_unique<cGraphicList>();
    // Converts each signed number to unsigned 16 bits; a negative one wraps, -1 becoming 65535.
    const std::vector<uint16_t> ids(fields.begin(), fields.end());
    layout->BuildFieldLayout(ids, &font, source, {0, 0}, labels, false);
    return layout;
}

cLayoutDocumentServices::cLayoutDocumentServices()
{
    InstallTableViewLayoutServices();
}

std::unique_ptr<cPersistentObject> cLayoutDocumentServices::NewFieldLayout(cEngineSession& session,
                                                                           const std::vector<int16_t>& fields,
                                                                           const cFont& font)
{
    return BuildDefaultFormLayout(session, fields, font);
}

std::unique_ptr<cPersistentObject> cLayoutDocumentServices::ConvertOlderForm(cEngineSession& session, uint16_t kind)
{
    // The leading :: picks the free function; the bare name would find this method and call it
    // again without end.
    return ::ConvertOlderForm(session, kind);
}

cMeridianDoc* cLayoutDocumentServices::NewModeDocument(cDatabaseMode mode, cDatabaseDocBase& database,
                                                       cEngineSession& session, uint16_t viewChoice)
{
    // Modes other than form design go to the base class, named explicitly so that the call does
    // not come back to this override.
    if (mode != cDatabaseMode::kFormDesign)
        return cDocumentServices::NewModeDocument(mode, database, session, viewChoice);
    return new cDesignDoc(&database, &session);
}
