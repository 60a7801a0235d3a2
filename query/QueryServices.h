// cQueryServices: the query room joins the document tree through the
// document services (DocumentServices.h), over the structure editor's: the
// retrieve spec document of every retrieve manager, the sort dialog, and
// the mode documents of mass update (mode 5) and mass delete (mode 6). The
// program installs it at start-up.
#pragma once

#include "structure/StructureServices.h"

class cQueryServices : public cStructureServices {
public:
    cMeridianDoc* NewSpecDocument(cRetrieveMgrDoc& manager) override;
    void LoadSpecDocument(cMeridianDoc& document, cRetrieveSpec* spec) override;
    cRetrieveSpec* GetSpecDocumentRetrieveSpec(cMeridianDoc& document) override;
    // Mass update and mass delete; the other modes are the bases'.
    cMeridianDoc* NewModeDocument(cDatabaseMode mode, cDatabaseDocBase& database, cEngineSession& session,
                                  uint16_t viewChoice) override;
};
