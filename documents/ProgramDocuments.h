// cProgramDocuments: the documents subsystem as the application reaches it
// (cDocumentsProvider): the database documents, the file dialogs of new and
// existing databases, and the engine session that recovers a database. The
// program installs one at start-up.
#pragma once

#include "core/DocumentsProvider.h"

class cProgramDocuments : public cDocumentsProvider {
public:
    std::unique_ptr<cAppDatabaseDoc> NewDatabaseDoc(cApplication& application) override;
    std::unique_ptr<cFileDialog> NewFileDialog(cApplication& application, const cFilePath& path,
                                               std::vector<cFileType> filter) override;
    // `kind` 1: the database must exist; `flag` 1: its index file too.
    std::unique_ptr<cFileDialog> OpenFileDialog(cApplication& application, const cFilePath& path,
                                                std::vector<cFileType> filter, uint16_t kind,
                                                uint16_t flag) override;
    std::unique_ptr<cRecoverySession> NewRecoverySession(cApplication& application,
                                                         const cFilePath& path) override;
};
