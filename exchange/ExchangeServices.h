// cExchangeServices: import, export and copy join the document tree through
// the document services (DocumentServices.h), over the queries':
// the database document's import, export and copy commands run their
// managers, and the copy's progress is the copy-status dialog. The program
// installs it at start-up.
#pragma once

#include "query/QueryServices.h"

class cExchangeServices : public cQueryServices {
public:
    uint16_t ImportData(cDatabaseDocBase& database, uint16_t newDatabase) override;
    uint16_t ExportData(cDatabaseDocBase& database, cEngineSession& session, const char* savedExport) override;
    uint16_t CopyDatabase(cDatabaseDocBase& database, cEngineSession& session) override;
    cStatusDialog* NewCopyStatusDialog(cWindow* owner) override;
    void StepCopyStatus(cStatusDialog& dialog, int16_t phase) override;
};
