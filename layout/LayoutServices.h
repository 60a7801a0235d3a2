// What the layout objects answer the documents: the first form layout of a
// new database (its fields in two columns with their names as labels), the
// form of an older database, and the database's answers about fields that
// a layout's display fields are checked against.
#pragma once

#include "documents/DocumentServices.h"
#include "layout/GraphicList.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEngineDatabase;
class cEngineSession;

// The database's fields as a layout asks about them.
class cDatabaseFields : public cFieldQuestions, public cFieldSource {
public:
    explicit cDatabaseFields(cEngineDatabase& database) : database_(database) {}

    bool FieldExists(uint16_t fieldId) override;
    bool IsFieldHidden(uint16_t fieldId) override;
    cString GetFieldName(uint16_t fieldId) override;
    uint16_t GetFieldType(uint16_t fieldId) override;

private:
    cEngineDatabase& database_;
};

// The fields, with their labels unless asked not to, in two columns,
// measured with the font; none without a database.
std::unique_ptr<cGraphicList> BuildDefaultFormLayout(cEngineSession& session, const std::vector<int16_t>& fields,
                                                     const cFont& font, bool labels = true);

// The document services with the layouts' answers: mode 2 is the form
// designer. Made, they also have saved layouts keep their table view's
// columns with the layout's fields.
class cLayoutDocumentServices : public cDocumentServices {
public:
    cLayoutDocumentServices();
    cMeridianDoc* NewModeDocument(cDatabaseMode mode, cDatabaseDocBase& database, cEngineSession& session,
                                  uint16_t viewChoice) override;
    std::unique_ptr<cPersistentObject> NewFieldLayout(cEngineSession& session, const std::vector<int16_t>& fields,
                                                      const cFont& font) override;
    std::unique_ptr<cPersistentObject> ConvertOlderForm(cEngineSession& session, uint16_t kind) override;
};
