// cProgramDocuments: the documents subsystem as the application reaches it
// (cDocumentsProvider): the database documents, the file dialogs of new and
// existing databases, and the engine session that recovers a database. The
// program installs one at start-up.
#pragma once

#include "app/DocumentsProvider.h"

class cProgramDocuments : public cDocumentsProvider {
public:
    std::unique_ptr<cAppDatabaseDoc> NewDatabaseDoc(cMeridianApp& application) override;
    std::unique_ptr<cFileDialog> NewFileDialog(cMeridianApp& application, const cFilePath& path,
                                               std::vector<cFileType> filter) override;
    // `kind` 1: the database must exist; `flag` 1: its index file too.
    std::unique_ptr<cFileDialog> OpenFileDialog(cMeridianApp& application, const cFilePath& path,
                                                std::vector<cFileType> filter, uint16_t kind,
                                                uint16_t flag) override;
    std::unique_ptr<cRecoverySession> NewRecoverySession(cMeridianApp& application,
                                                         const cFilePath& path) override;
};
