// An engine session: one connection of the program to the engine for one
// database file. The session opens the engine session with the callbacks of
// the program in its parameter block, enters itself in the process-wide
// session table under its number, opens, creates and closes the database,
// counts nested exclusive use and owns the database object while the
// database is open. The engine's callbacks find the session by number in
// the table and call one of its virtual handlers, whose defaults here do
// nothing or forward to the installed form-program or report handler (the
// security recalculation re-reads the saved items itself); the
// application's database session overrides them with dialogs and progress.
//
//   constructed (engine session open, database closed)
//     --Open / CreateNewDatabase, status 0--> database open
//     --Close--> database closed --destructor--> gone
//
// Invariants:
//   1. The table holds a session from the moment its engine session opened
//      until its destructor begins; whatever the engine answers then, the
//      entry goes before anything else, so no callback reaches a session
//      being destroyed.
//   2. The database object exists exactly while the open flag is set.
//   3. The exclusive-use count is the nesting depth of exclusive use. The
//      engine is asked only on the way from 0 to 1 and from 1 to 0. A
//      created database starts in exclusive use (count 1); closing the
//      database ends exclusive use, so the count is then 0.
//   4. Callbacks arrive only inside an engine operation that the program
//      called, on its stack. While one runs, the hook the window layer sets
//      knows it, so that command chores wait.
#pragma once

#include "engine/EngineObject.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class cEngineDatabase;
class cEngineRecord;
class cFormProgramHandler;
class cReportHandler;
class cResultSet;
class cStringList;

class cEngineSession : public cEngineObject {
public:
    // Opens an engine session for the path. Throws cMessageException 1077
    // when the engine is not of the version the program needs, and an
    // engine exception when the session cannot be opened (status 0x7112 for
    // a path longer than the parameter block takes).
    explicit cEngineSession(const char* databasePath);
    ~cEngineSession() override;

    // The live session of a number, or none.
    static cEngineSession* Find(eng::SessionNumber sn);

    eng::SessionNumber GetSessionNumber() const { return sessionNumber_; }
    bool IsOpen() const { return open_; }
    cEngineDatabase* GetDatabase() const { return database_.get(); }
    // Milliseconds of the steady clock when the database was opened or created.
    uint32_t GetOpeningTime() const { return openingTime_; }
    uint16_t GetExclusiveUseCount() const { return exclusiveUseCount_; }

    cFormProgramHandler* GetFormProgramHandler() const { return formProgramHandler_; }
    void SetFormProgramHandler(cFormProgramHandler* handler) { formProgramHandler_ = handler; }
    cReportHandler* GetReportHandler() const { return reportHandler_; }
    void SetReportHandler(cReportHandler* handler) { reportHandler_ = handler; }

    // ---- Database files ---------------------------------------------------

    // This session's data file, as the engine keeps it for the session, and
    // the index file the engine keeps beside it; empty when the engine
    // cannot say. (DatabaseFiles.h answers for a database without a
    // session.)
    cString DataPath() const;
    cString IndexPath() const;

    // ---- Database ---------------------------------------------------------

    // 0 when open. The failures the database document reports itself
    // (index file unusable or read-only, incompatible, cannot be opened,
    // refused, not a database, in use, sharing conflict, disk full) come
    // back as their status; any other failure throws.
    virtual eng::Status Open();
    // Returns the engine's status unchecked.
    virtual eng::Status Close();
    // Creates the session's path; the new database is open and in exclusive
    // use. Any failure throws.
    eng::Status CreateNewDatabase();
    // 0, or kLockedByOther while others use the database; any other failure
    // throws.
    virtual eng::Status BeginExclusiveUse();
    // Any failure throws.
    virtual eng::Status EndExclusiveUse();
    // Reads the user's two rights words into the database object.
    void RefreshUserRights();
    // The engine's value for the selector; the status is not checked.
    uint32_t GetRightsValue(uint16_t selector);
    // Whether the open database is one the session may only read.
    bool IsReadOnly();
    // 0 when the user has the right of the mask; the engine's status otherwise.
    virtual eng::Status HasItemsOfKind(uint16_t kind);
    // Sends the closing entry request and reads the rights again.
    virtual eng::Status CommitEntryRequests();
    // Whether the engine keeps a member of that name (an entry read, which
    // works before the login too); false for a name that does not fit.
    bool KnowsEntry(std::string_view name);
    virtual std::unique_ptr<cEngineDatabase> CreateDatabaseObject();

    // ---- Result sets ------------------------------------------------------

    // A retrieve with an optional sort.
    std::unique_ptr<cResultSet> NewResultSet(cEngineRecord& retrieveSpec, cEngineRecord* sortSpec);
    std::unique_ptr<cResultSet> NewWholeDatabaseResultSet();
    // The set of the retrieve specification alone when the sort
    // specification is empty.
    std::unique_ptr<cResultSet> NewResultSetForSpecs(cEngineRecord& retrieveSpec, cEngineRecord& sortSpec);

    // ---- Records of the database as a whole -------------------------------

    // A numbered system record, of record kind equal to the number's low
    // word; none when the engine has none (the status is kept in `status`
    // when asked for, and not checked).
    std::unique_ptr<cEngineRecord> ReadNumberedRecord(uint32_t number, eng::Status* status = nullptr);
    // The record a link of the stored form names (kind 0); unchecked.
    std::unique_ptr<cEngineRecord> ReadLinkedRecord(const uint32_t& link, uint16_t kind,
                                                    eng::Status* status = nullptr);

    // ---- Texts of the database --------------------------------------------

    // Today's date and the time in the database's formats.
    void GetDatabaseTexts(cString& date, cString& time);
    void GetTextPair(cString& first, cString& second);
    void SetTextPair(const cString& first, const cString& second);
    // The protection text and its attribute word.
    void GetKeyedText(cString& text, uint32_t* attributes);
    // Unchecked.
    eng::Status SetKeyedText(const cString& text, const uint32_t* attributes);
    // A new attribute word; the text stays. Unchecked.
    eng::Status SetKeyedAttributes(uint32_t attributes);
    // Whether the text is the protection text.
    bool VerifyKeyedText(const cString& text);
    // The names of the sort orders the engine offers, in its order.
    std::vector<std::string> ReadNameList1159();
    // The database's sort order: a place in that list. A change re-sorts
    // every index.
    uint16_t GetValue1216();
    void SetValue1217(uint16_t position);
    // The data file's name without its directory.
    cString& GetDatabaseFileName(cString& name);
    // The text of the session's last failure, cut to the buffer.
    void GetLastErrorText(std::span<char> buffer);

    // ---- Stored text items (formulas kept in their stored form) -----------

    // The editable form of a stored item; a failure is stored in `status`
    // when asked for and then thrown.
    cString& ReadTextItem(cString& text, eng::Status* status, const char* item);
    cString& ReadTextItemWithLength(cString& text, eng::Status* status, uint16_t* length, const char* item);
    // The stored form of an editable text and its security flag; unchecked.
    eng::Status ReadTextItemIntoBuffer(const char* item, cString& buffer, uint8_t* flag);
    uint8_t GetTextItemFlag(const char* item);
    uint8_t GetItemFlags(eng::FieldId field);

    // ---- Catalog names ----------------------------------------------------

    // The names of the catalog entries of a kind, sorted. Kinds from 2000 up
    // are asked as kind 2000 with the difference as sub-kind.
    std::unique_ptr<cStringList> ListCatalogNames(uint16_t kind, uint16_t subKind);
    // The names of the entries of the kind whose numbers are listed (up to
    // a number 0); none for an empty list.
    std::unique_ptr<cStringList> ListCatalogNamesOfIds(uint16_t kind, std::span<const uint16_t> entryIds);

    // ---- Users ------------------------------------------------------------

    virtual std::unique_ptr<cStringList> GetUserList(uint16_t selector, uint16_t* count);
    // The user who holds the database.
    cString& GetLockHolderName(cString& name);

    // ---- Callback handlers ------------------------------------------------

    virtual uint16_t OnPercentIndex(int16_t percent);
    virtual uint16_t OnPercentSearch(int16_t percent);
    virtual uint16_t OnPercentSort(int16_t percent);
    virtual uint16_t OnPercentLex(int16_t percent);
    virtual uint16_t OnConvertProgress(int16_t percent);
    virtual uint16_t OnPercentRecovery(int16_t percent);
    // 0 goes on; 2 stops the work.
    virtual uint16_t OnCheckForUserAbort(uint16_t allow);
    virtual uint16_t OnProgAssign(uint16_t a, uint16_t b, uint16_t c, void* value);
    virtual uint16_t OnChangedRights();
    virtual uint16_t OnGetNewPassword(char* user, char* oldPassword, char* newPassword, uint16_t attempt,
                                      uint16_t* flag);
    virtual uint16_t OnGetPassword(char* user, char* password, uint16_t attempt, uint16_t* change);
    virtual uint16_t OnRemovePasswordPrompt();
    virtual uint16_t OnUpgradePrompt(uint8_t* upgrade);
    virtual uint16_t OnRecoverPhase(uint16_t phase);
    virtual uint16_t OnRecoverWarning(uint16_t phases, uint16_t ask);
    virtual uint16_t OnFatalError(uint16_t code);
    // Re-reads the saved items the rights changed (RecalculateSecurity).
    virtual uint16_t OnRecalcSecurity(uint16_t mask);
    virtual uint16_t OnAlertMessage(uint16_t kind);
    virtual uint16_t OnPreReport(uint16_t word);
    virtual int16_t OnRplrf(int16_t column, int16_t field);
    virtual uint16_t OnAtMessage(const char* text);
    virtual uint16_t OnAtHelp(const char* text, int16_t field);
    virtual uint16_t OnDitto(int16_t field, char* buffer, void* context);
    virtual uint16_t OnInAdd();
    virtual uint16_t OnInUpdate();
    virtual uint16_t OnOpenedKind2(uint8_t value);
    virtual uint16_t OnOpenedKind1(uint8_t value);
    virtual uint16_t OnAtLayout(char* buffer);
    virtual uint16_t OnCopyDesignPhase(int16_t phase);
    // Answers through the pointer whether the field is on the current form.
    virtual uint16_t OnIsFieldInLayout(int16_t field, uint16_t* answer);
    virtual uint16_t OnAggrCell(eng::SessionNumber sn, int16_t target, uint16_t code, int16_t sourceDerived,
                                int16_t sourceField, int16_t groupDerived, int16_t groupField, uint16_t threshold,
                                double* value);
    virtual uint16_t OnXLookupErrMsg(const char* text, uint16_t flag);
    virtual uint16_t OnPercentMassUpdate(int16_t percent);
    // A saved item that could not be checked.
    virtual void ReportItemError(uint16_t catalogKind, const char* name);

protected:
    // What an open does once the engine has opened the database: the
    // database object, the follow-ups the open reported, the rights.
    void CompleteOpen(uint16_t kind, uint8_t byteA, uint8_t byteB);

private:
    void AttachDatabase();

    eng::SessionNumber sessionNumber_ = 0;
    bool open_ = false;
    std::unique_ptr<cEngineDatabase> database_;
    cFormProgramHandler* formProgramHandler_ = nullptr;
    cReportHandler* reportHandler_ = nullptr;
    uint32_t openingTime_ = 0;
    uint16_t exclusiveUseCount_ = 0;
};

// The callback entries of the program's sessions, as they go into a
// parameter block (the handle-growing entry stays empty: the engine grows
// the program's buffers itself).
eng::SessionCallbacks SessionCallbackEntries();

// The window layer counts the engine callbacks in progress, so that it holds
// command chores back while one runs: the hook is told +1 as a callback
// starts and -1 as it ends, also when its handler throws. Answers the hook
// it replaces.
using cEngineCallbackHook = void (*)(int delta);
cEngineCallbackHook SetEngineCallbackHook(cEngineCallbackHook hook);
