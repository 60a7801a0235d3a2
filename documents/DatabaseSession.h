// cDatabaseSession: the program's engine session. It answers the engine's
// callbacks with the program's dialogs, boxes and answers: progress of long
// work in one progress dialog, the user's abort, the login and new password
// through one login dialog kept between prompts, the upgrade and recovery
// questions, the engine's alerts, the rights check, what the user is doing,
// and the copy's progress. The same module holds the application's
// database object, the field-name list helper, the first form layout of a
// database and the handling of a lock conflict.
//
// Login, as the engine asks (OnGetPassword):
//   no dialog, attempt 0      --> the preferences' user and password, silently
//   no dialog, attempt 1      --> question (4530, 30) first when a rights check
//                                 runs or the defaults were not tried; then the
//                                 login dialog
//   dialog up, attempt 1      --> "refused" (4530, 20), the dialog again
//   dialog up, other attempt  --> cancelled
//   OnRemovePasswordPrompt    --> the dialog goes; the defaults count as untried
//
// Invariants:
//   1. At most one progress dialog exists (progress, recovery or copy
//      status); whichever handler opened it, the next close or the abort
//      check that finds it cancelled deletes it.
//   2. The declined flag and the last alert kind are set by the handlers and
//      read and cleared by the opener (TakeOpenNotes).
//   3. Passwords are handed to the engine only to be checked, and never kept
//      by the session: the login dialog holds what the user typed until the
//      engine removes the prompt, and every copy is wiped once handed over.
//   4. The logged-in user is the name of the last answer the engine accepted;
//      empty for a database without members.
#pragma once

#include "documents/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "platform/kssclutl/Collection.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cApplication;
class cDatabaseDoc;
class cLoginDlg;
class cSavedLayout;
class cStatusDialog;

class cDatabaseSession : public cEngineSession {
public:
    // Opens the engine session for the path; the document is none for the
    // sessions of the recovery and copy commands.
    cDatabaseSession(const char* databasePath, cApplication* application, cDatabaseDoc* database);
    cDatabaseSession(const char* databasePath, cApplication* application);
    ~cDatabaseSession() override;

    cApplication* GetApplication() const { return application_; }
    cDatabaseDoc* GetDatabaseDoc() const { return database_; }
    cLoginDlg* GetLoginDialog() const { return login_.get(); }
    cStatusDialog* GetProgressDialog() const { return progress_.get(); }
    // The user the engine let in, upper-cased; empty without a login.
    const cString& GetLoggedInUser() const { return loggedInUser_; }

    // What the handlers told the user while the database was being opened.
    struct cOpenNotes {
        uint16_t declined = 0;   // a login or upgrade prompt was declined
        uint16_t alerted = 0;    // an alert showed a box
        uint16_t lastAlert = 0;  // the kind of the last alert
    };
    // Answers the notes and clears them.
    cOpenNotes TakeOpenNotes();

    // -2 opens the progress dialog of the template (none when one is open or
    // the template is 0), -1 closes it, any other value is the percentage.
    void ShowProgress(int16_t percent, uint16_t templateNumber);
    // Exclusive use for a change of the whole database: 0 once held; while
    // others use the database, the lock query dialog (`queryFlag` set) or
    // the lock status dialog answers.
    uint16_t HandleLockConflict(uint16_t queryFlag);

    // The form an older database opened read-only was converted into, held
    // for this session only; null once taken or when there is none.
    std::unique_ptr<cSavedLayout> TakeConvertedForm();

    // The engine's open; the logged-in user is known only when it succeeds.
    eng::Status Open() override;

    // ---- The engine's callbacks ---------------------------------------------

    // The progress of the engine's long work, each kind in its own dialog.
    uint16_t OnPercentIndex(int16_t percent) override { return OnPercent(percent, kTemplateIndexProgress); }
    uint16_t OnPercentSearch(int16_t percent) override { return OnPercent(percent, kTemplateSearchProgress); }
    uint16_t OnPercentSort(int16_t percent) override { return OnPercent(percent, kTemplateSortProgress); }
    uint16_t OnPercentLex(int16_t percent) override { return OnPercent(percent, kTemplateLexProgress); }
    uint16_t OnConvertProgress(int16_t percent) override { return OnPercent(percent, kTemplateConvertProgress); }
    uint16_t OnPercentRecovery(int16_t percent) override { return OnPercent(percent, kTemplateRecovery); }
    uint16_t OnPercentMassUpdate(int16_t percent) override { return OnPercent(percent, kTemplateMassUpdateProgress); }
    uint16_t OnCheckForUserAbort(uint16_t allow) override;
    uint16_t OnChangedRights() override;
    uint16_t OnGetPassword(char* user, char* password, uint16_t attempt, uint16_t* change) override;
    uint16_t OnGetNewPassword(char* user, char* oldPassword, char* newPassword, uint16_t attempt,
                              uint16_t* flag) override;
    uint16_t OnRemovePasswordPrompt() override;
    uint16_t OnUpgradePrompt(uint8_t* upgrade) override;
    uint16_t OnRecoverPhase(uint16_t phase) override;
    uint16_t OnRecoverWarning(uint16_t phases, uint16_t ask) override;
    // Shows the code and throws cFatalErrorException: never returns.
    uint16_t OnFatalError(uint16_t code) override;
    uint16_t OnAlertMessage(uint16_t kind) override;
    uint16_t OnInAdd() override;
    uint16_t OnInUpdate() override;
    uint16_t OnOpenedKind1(uint8_t value) override;
    uint16_t OnOpenedKind2(uint8_t value) override;
    uint16_t OnCopyDesignPhase(int16_t phase) override;
    uint16_t OnXLookupErrMsg(const char* text, uint16_t flag) override;
    // The rights check: 0 grants the rights of the mask; a refusal is told
    // the user (6500, 23 or 25) and answered as the engine's status.
    eng::Status HasItemsOfKind(uint16_t mask) override;
    std::unique_ptr<cEngineDatabase> CreateDatabaseObject() override;
    void ReportItemError(uint16_t catalogKind, const char* name) override;

private:
    // ShowProgress with the template; answers 0, the engine goes on.
    uint16_t OnPercent(int16_t percent, uint16_t templateNumber);
    // The dialog's answer as the engine's: 0 with the texts (or the change
    // flag), 2 cancelled.
    uint16_t RunLogin(uint16_t focus, cString& user, cString& password, uint16_t& change);
    // Runs the login dialog for a new password: 0 when OK, else 2.
    uint16_t RunNewPassword(uint16_t focus);
    void ShowLoginRefused();
    // Cancelled: remembered for the opener while the database is not open.
    uint16_t Decline();
    void ForgetLogin();
    // Whether the engine knows the guest user.
    uint16_t KnowsGuest();
    void ShowWarning(int16_t group, uint16_t number, const cString& path);
    // Converts an older database's form into the catalog's first layout.
    void ConvertOlderForm(uint16_t kind, uint16_t statusText);

    cApplication* application_;
    cDatabaseDoc* database_;
    uint16_t rightsCheck_ = 0;
    uint16_t defaultsTried_ = 0;
    cOpenNotes notes_;
    std::unique_ptr<cStatusDialog> progress_;
    std::unique_ptr<cLoginDlg> login_;
    std::unique_ptr<cSavedLayout> convertedForm_;
    cString loggedInUser_;
};

// The application's database object: the session's field catalogue, whose
// lists of field names come sorted by name unless the FieldSortOrder
// preference is 1, which keeps the database's field order.
class cDatabaseObject : public cEngineDatabase {
public:
    cDatabaseObject(cEngineSession& session, cApplication* application);

    std::unique_ptr<cStringList> GetFieldNamesOfType(uint16_t mask) override;

private:
    cApplication* application_;
};

// A field's name with its id.
class cFieldNameItem : public cString {
public:
    cFieldNameItem(const cString& name, eng::FieldId id) : cString(name), id_(id) {}
    eng::FieldId GetFieldId() const { return id_; }

private:
    eng::FieldId id_;
};

// The names it holds are its own.
class cFieldNameList : public cCollection<cFieldNameItem> {
public:
    cFieldNameList() : cCollection(10) {}
    ~cFieldNameList() override { DeleteAll(); }
    cFieldNameList(const cFieldNameList&) = delete;
    cFieldNameList& operator=(const cFieldNameList&) = delete;
};

// The visible fields whose type has a bit of the mask, sorted by name unless
// the FieldSortOrder preference keeps the field order. An exception frees
// what was collected and passes on.
std::unique_ptr<cFieldNameList> ListFieldsOfType(uint16_t mask, cEngineDatabase& database);

// A first form layout for a database without one: its fields laid out with
// the DefaultFont preference, stored under string 109. None while layouts
// cannot be built (and nothing is stored then).
std::unique_ptr<cSavedLayout> CreateDefaultFormLayout(cEngineSession& session);
