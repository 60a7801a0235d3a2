// cDatabaseDoc: the document of one open database file. It owns the file's
// engine session, the database window, the document of the current mode,
// the form layout in use, the database's current retrieve and sort specs,
// the list of form layouts and the names of the assistant's scripts. It
// creates a new database (through the structure editor) or opens one,
// switches between the six modes, answers the database commands, runs the
// assistant's scripts, and tears everything down in a fixed order when the
// database closes. The application (cAppDatabaseDoc) owns it.
//
//   constructed (no session)
//     --CreateNew / CreateForImport / OpenExisting, 1--> open (session; for
//       the interactive paths also the window and record entry, mode 1)
//     --SwitchMode through cSwitchModeChore--> open, another mode
//     --CanClose 1--> mode 0 --destructor--> gone
//   A failed create or open leaves no session (and a failed create no
//   files); the application then deletes the document.
//
// Invariants:
//   1. The session, the window, the mode document and the objects that
//      PrepareDatabase makes are owned; the current view belongs to the mode
//      document, the preview to its caller.
//   2. The destructor closes the mode document before the window (the
//      views' windows live inside it) and both before the session.
//   3. Every route that runs a script goes through RunScript, which checks
//      the scripts right first; a run's state and its rules are
//      cScriptRunState's (ScriptRunState.h).
#pragma once

#include "core/DocumentsProvider.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DatabaseSession.h"
#include "documents/ScriptRunState.h"
#include "platform/ksscl/Chore.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class cApplication;
class cDatabaseDocWindow;
class cFormLayoutList;
class cParsedRequest;
class cQRDlgDir;
class cQRScript;
class cRetrieveSpec;
class cSortSpec;

class cDatabaseDoc : public cDatabaseDocBase, public cAppDatabaseDoc {
public:
    explicit cDatabaseDoc(cApplication* application);
    ~cDatabaseDoc() override;

    KS_CLASS_IDENTITY(cDatabaseDoc, cDatabaseDocBase)

    cApplication* GetOwnerApplication() const { return application_; }
    cDatabaseSession* GetDatabaseSession() const { return session_.get(); }

    // ---- Creating, opening and closing ----------------------------------------

    // Each answers 1 when the database is open afterwards, else 0 (the
    // reason was shown). CreateNew and OpenExisting pass on an exception
    // that arrives once the session exists, after undoing what they made;
    // CreateForImport reports it.
    uint16_t CreateNew(const char* path);
    uint16_t CreateForImport(const char* path);
    uint16_t OpenExisting(const char* path) override;
    // The session of a new database at the path, or none (the reason was
    // shown).
    cDatabaseSession* CreateSession(const cString& fullPath);
    // The session of the database at the path, open, or none (the reason
    // was shown, or the session's handlers had explained it).
    cDatabaseSession* OpenSession(const cString& fullPath);
    // While a preview is shown it is ended instead (answer 0).
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;

    // ---- Modes ----------------------------------------------------------------

    // 1 when the database is in the mode of the number afterwards.
    uint16_t SwitchMode(uint16_t number);
    uint16_t InstallModeDoc(cMeridianDoc* document, uint16_t mode, uint16_t show) override;
    // 1 when the user holds the rights of the mask.
    uint16_t CheckAccess(uint16_t mask);
    // Puts record entry's retrieve spec aside for an operation that leaves
    // record entry for a while: the caller keeps it until ResumeRecordEntry.
    // `refused` is set when the record view may not be left now.
    cRetrieveSpec* SuspendRecordEntry(uint16_t& refused);
    void ResumeRecordEntry(cRetrieveSpec* spec);
    uint16_t IsAddingRecords();
    uint16_t IsUpdatingRecords();

    // ---- The database's objects -------------------------------------------------

    cEngineSession* GetSession() const override;
    cSavedLayout* GetCurrentLayout() const override { return formLayout_.get(); }
    void SetCurrentLayout(cSavedLayout* layout) override;
    cFormLayoutList* GetLayoutList() const override { return layoutList_.get(); }
    // The forms' and table views' printer and page settings, made on first
    // use by the document services and kept while the database is open;
    // none when the services make none.
    cPrinterInfo* GetPrinterInfo() const override;
    cRetrieveSpec* GetRetrieveSpec() const { return retrieveSpec_.get(); }
    cSortSpec* GetSortSpec() const { return sortSpec_.get(); }
    // Each replaces the retrieve or sort spec held, deleting it unless it is the same.
    void SetRetrieveSpec(cRetrieveSpec* spec);
    void SetSortSpec(cSortSpec* spec);
    // The key of the user's settings entry in block 30: the user the
    // session logged in as, or without a login the preferences' user.
    cString GetSettingsUser() const;
    // The user's settings entry of block 30 as read.
    const std::array<uint8_t, 46>& GetUserSettings() const { return userSettings_; }
    uint16_t GetTableViewFlag() const { return tableView_; }
    const std::vector<cString>& GetScriptNames() const { return scriptNames_; }
    uint16_t HasScripts() const { return scripts_; }

    // After the preferences changed: the user's settings, the network
    // identity and the mode document.
    void ApplyPreferences() override;
    // After the user's rights changed: the specs check themselves again
    // (those the user may no longer use are cleared), the layout refreshes
    // and the mode document redraws.
    void Refresh();

    // ---- Database commands ------------------------------------------------------

    void CopyDatabase() override;
    // The saved export of the name, or the interactive export for none.
    uint16_t ExportData(const char* savedExport);
    uint16_t ImportData(uint16_t newDatabase) override;
    uint16_t PrintReport();

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;

    // ---- The window ---------------------------------------------------------------

    // Makes the window once, titled with the name; 0 when it could not be
    // made (each failure is reported and tried again a few times).
    uint16_t CreateDatabaseWindow(const cString& name);
    // The current view's menus, tool bar and status text, and this database
    // as the application's current one.
    void MakeCurrentDatabase();

    // ---- Scripts ------------------------------------------------------------------

    // The assistant (0) or its script dialog (1); with 0 the dialog's
    // follow-up answer.
    uint16_t OpenAssistant(uint16_t scripts);
    void RunListedScript(uint16_t command);
    void EditAssistantPreferences();
    uint16_t StartNamedScript(const char* name) override;
    cQRScript* GetLastScript() const override { return lastScript_; }
    cQRScript* GetPendingScript() const override { return secondScript_; }
    // Runs the dialog's script step by step; 1 when the last step's result
    // is 0. Without the scripts right nothing runs.
    uint16_t RunScript(cQRDlgDir& dialog);
    // The request runners answer a step's result (kStepDone, ...).
    uint16_t RunRecordRequest(cParsedRequest* request);
    uint16_t RunReportRequest(cParsedRequest* request);
    uint16_t RunMassDeleteRequest(cParsedRequest* request);
    uint16_t RunMassUpdateRequest(cParsedRequest* request);
    uint16_t RunExportRequest(cParsedRequest* request);
    // What the mass operations read while a script runs.
    uint16_t IsScriptRunning() const { return runState_.IsRunning(); }
    uint16_t GetStepConfirm() const { return runState_.GetStepConfirm(); }
    uint16_t GetConfirm() const { return runState_.GetConfirm(); }
    uint16_t GetNestingDepth() const { return runState_.GetNestingDepth(); }

    // ---- cAppDatabaseDoc ------------------------------------------------------------

    cDocument& GetDocument() override { return *this; }
    uint16_t OpenExisting(const cFilePath& path) override;
    uint16_t CreateNew(const cFilePath& path) override;
    uint16_t CreateForImport(const cFilePath& path) override;
    void ExportData(uint16_t flag) override;
    // None while no database is open.
    std::unique_ptr<cPrefsDatabase> NewPrefsDatabase() override;
    uint16_t GetSessionNumber() const override;
    cString GetDataPath() const override;
    cString GetIndexPath() const override;
    int16_t GetViewTextGroup() const override { return 0; }
    // Through the table of the current view.
    uint16_t TranslateViewAccelerator(const cMessage& key, bool dosKeys) override;
    cWindow* GetWindow() const override { return GetDatabaseWindow(); }

private:
    // The four objects of an open database, each made again after a reported
    // failure, a few times; then the script names. False when one could not
    // be made.
    bool PrepareDatabase();
    void ReadUserSettings();
    uint16_t SelectFormLayout();
    void ReleaseDatabaseObjects();
    // Undoes a failed create or open: the manager, the session and the
    // objects made for it.
    void AbandonOpening(cMeridianDoc* manager, bool endExclusive);
    // The record entry manager, opened, with the window made; none when
    // either failed.
    cMeridianDoc* StartRecordEntry(cMeridianDoc*& manager, const cString& windowName);
    // The mode document of the mode, after the rights check; none when the
    // user lacks the rights.
    cMeridianDoc* BuildModeDocument(cDatabaseMode mode);
    uint16_t ModeRights(cDatabaseMode mode);
    void ShowModeInToolBar();
    void DeleteWindow();

    // The script runner's steps.
    uint16_t RunStep(cQRDlgDir& dialog, uint16_t item, uint16_t count, uint16_t& index);
    uint16_t RunParsedRequest(cParsedRequest* request, uint16_t& index, uint16_t count);
    uint16_t RunSavedScript(cParsedRequest* request, uint16_t& index, uint16_t count);
    uint16_t RunSpecRequest(cParsedRequest* request, uint16_t (cDatabaseDoc::*otherwise)(cParsedRequest*));
    uint16_t RunMassRequest(cParsedRequest* request, cDatabaseMode mode);
    void ShowScriptStatus(const cString& text);
    void ShowScriptEnd(uint16_t result);
    void PostScriptRun(cQRDlgDir* dialog);
    void ReloadScriptNames();

    cApplication* application_;
    std::unique_ptr<cDatabaseSession> session_;
    cDatabaseDocWindow* window_ = nullptr;
    uint32_t windowId_ = 0;
    std::unique_ptr<cSavedLayout> formLayout_;
    std::unique_ptr<cRetrieveSpec> retrieveSpec_;
    std::unique_ptr<cSortSpec> sortSpec_;
    std::unique_ptr<cFormLayoutList> layoutList_;
    uint16_t tableView_ = 0;
    std::array<uint8_t, 46> userSettings_{};
    std::vector<cString> scriptNames_;
    cQRScript* lastScript_ = nullptr;
    cQRScript* secondScript_ = nullptr;
    uint16_t scripts_ = 1;
    cScriptRunState runState_;
    // The printer information, and the same object as the owner holds it.
    mutable cPrinterInfo* printerInfo_ = nullptr;
    mutable std::unique_ptr<cObject> printerInfoOwner_;
};

// The message of group 6500 that a failed open shows for the engine's
// status; none for a status the user is not told about, or one that the
// session's handlers explained already (`notes`). `othersListed`: the
// engine named the users who have the database open.
std::optional<uint16_t> OpenFailureMessage(eng::Status status, const cDatabaseSession::cOpenNotes& notes,
                                           bool othersListed);

// Switches the database to the mode from the message loop (nothing when the
// database has closed since).
class cSwitchModeChore : public cChore {
public:
    cSwitchModeChore(cDatabaseDoc& database, uint16_t mode) : database_(&database), mode_(mode) {}
    const char* GetClassName() const override { return "cSwitchModeChore"; }
    bool WaitsWhileBusy() const override { return true; }
    int Do() override;

private:
    cDatabaseDoc* database_;
    uint16_t mode_;
};

// Runs the dialog's script from the message loop; the chore owns the dialog.
class cRunScriptChore : public cChore {
public:
    cRunScriptChore(cDatabaseDoc& database, cQRDlgDir* dialog) : database_(&database), dialog_(dialog) {}
    ~cRunScriptChore() override;
    const char* GetClassName() const override { return "cRunScriptChore"; }
    bool WaitsWhileBusy() const override { return true; }
    int Do() override;

private:
    cDatabaseDoc* database_;
    cQRDlgDir* dialog_;
};
