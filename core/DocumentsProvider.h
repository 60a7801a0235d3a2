// What the application needs of the documents subsystem, which builds on
// the application core and so cannot be named by it: the database document
// (cAppDatabaseDoc, the part of it the application's commands, key filter
// and message loop use), the file dialogs of new and existing databases,
// and the engine session that recovers a database. The documents subsystem
// implements cDocumentsProvider and installs it (SetDocumentsProvider)
// before the application is built; until then the database commands answer
// "not available".
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksscl/FileDialog.h"
#include "platform/kssclutl/FilePath.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class cDocument;
class cApplication;
class cPrefsDatabase;
class cWindow;
struct cMessage;

// A database document as the application sees it. The application owns the
// documents it asked the provider for and deletes them to close them.
class cAppDatabaseDoc {
public:
    virtual ~cAppDatabaseDoc() = default;

    // The document as the framework knows it: its close query, its place in
    // the handler chain.
    virtual cDocument& GetDocument() = 0;
    // Each answers nonzero when the database is open afterwards.
    virtual uint16_t OpenExisting(const cFilePath& path) = 0;
    virtual uint16_t CreateNew(const cFilePath& path) = 0;
    virtual uint16_t CreateForImport(const cFilePath& path) = 0;
    virtual void CopyDatabase() = 0;
    virtual void ExportData(uint16_t flag) = 0;
    // Nonzero when the import went through; `isNew` says whether the
    // database was made for it.
    virtual uint16_t ImportData(uint16_t isNew) = 0;
    virtual void ApplyPreferences() = 0;
    // What the preferences dialog reaches of the database, keyed by the
    // user the session logged in as (see PrefsDatabase.h); it must not
    // outlive the document.
    virtual std::unique_ptr<cPrefsDatabase> NewPrefsDatabase() = 0;
    // The engine session's number; 0 while there is none.
    virtual uint16_t GetSessionNumber() const = 0;
    // The database's data file and index file as its engine session answers
    // them; empty while there is none.
    virtual cString GetDataPath() const = 0;
    virtual cString GetIndexPath() const = 0;
    // The text group of the active view (LoadText tries it first); 0 for
    // none.
    virtual int16_t GetViewTextGroup() const = 0;
    // The command of the key in the active view's accelerator table; 0 when
    // the view has no table or the table not the key. Without the DOS keys
    // only a view whose keys hold always is asked.
    virtual uint16_t TranslateViewAccelerator(const cMessage& key, bool dosKeys) = 0;
    // The window the database shows in; none before it has one.
    virtual cWindow* GetWindow() const = 0;
};

// The engine session that recovers a database, alive for one recovery.
class cRecoverySession {
public:
    virtual ~cRecoverySession() = default;
    // Runs the engine's recovery; answers the engine's status.
    virtual uint16_t Recover() = 0;
    // The users who have the database open, after a recovery refused for
    // that reason.
    virtual std::vector<cString> GetUserNames() = 0;
    // What a recovery could not bring back, after one that recovered the
    // database only in part.
    virtual eng::RecoveryLosses GetLosses() = 0;
};

class cDocumentsProvider {
public:
    virtual std::unique_ptr<cAppDatabaseDoc> NewDatabaseDoc(cApplication& application) = 0;
    // The dialog that names a new database.
    virtual std::unique_ptr<cFileDialog> NewFileDialog(cApplication& application, const cFilePath& path,
                                                       std::vector<cFileType> filter) = 0;
    // The dialog that chooses an existing file (`kind` 1: it must exist).
    virtual std::unique_ptr<cFileDialog> OpenFileDialog(cApplication& application, const cFilePath& path,
                                                        std::vector<cFileType> filter, uint16_t kind,
                                                        uint16_t flag) = 0;
    virtual std::unique_ptr<cRecoverySession> NewRecoverySession(cApplication& application,
                                                                 const cFilePath& path) = 0;
    // At the end of the program: the objects the documents share (the
    // pictures of layout and report items).
    virtual void ReleaseSharedObjects() {}

protected:
    ~cDocumentsProvider() = default;
};

// None puts the provider away. Answers the provider it replaces.
cDocumentsProvider* SetDocumentsProvider(cDocumentsProvider* provider);
cDocumentsProvider* GetDocumentsProvider();
