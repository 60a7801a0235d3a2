// Mass update (mode 5): the user says which records to change (a retrieve
// and a sort spec, the retrieve typed on the form in the manager's spec
// document) and how (an update program per field box, typed on the form
// in the update document, each checked by the engine as the user leaves
// the field). The three specs travel together in one saved item of kind
// 11, named, saved, loaded and deleted by name.
//
// The run: both specs checked, exclusive use taken, the records counted,
// and the user asked whether to confirm each record. No lets the engine
// update them all in one call (its progress has Stop); Yes walks them with
// the confirmation dialog, whose buttons update, skip or update all that
// remain, while the form shows the record at hand.
//
//   update spec shown --0x4304, specs check--> Run:
//     right refused / exclusive use refused --> nothing changes
//     none selected --> box, nothing changes
//     Cancel to the count --> nothing changes, no count shown
//     No  --> all at once --> count of records the engine wrote
//     Yes --> record shown --18432 update / 18434 skip / 18433 the rest-->
//             ... at end or Cancel --> count of records written
//
// Invariants:
//   1. The count shown is of the records actually written; a record the
//      engine refused, or left because a program gave a field no value (a
//      division by zero), is counted apart and said so, never silently
//      taken as skipped or written.
//   2. A stopped all-at-once run leaves each record either updated or not,
//      and the count says how many were.
//   3. The run leaves the update spec, its name and the modified flag as
//      they were; the form shows the spec again when it ends.
#pragma once

#include "core/BaseDialog.h"
#include "documents/Constants.h"
#include "documents/RetrieveMgrDoc.h"
#include "query/Constants.h"
#include "query/SpecDoc.h"

#include <cstdint>
#include <memory>

class cEngineRecord;
class cMassUpdateTask;
class cRecordCursor;
class cSavedUpdateSpec;
class cUpdateModeDocument;

class cMassUpdateDocMgr : public cRetrieveMgrDoc {
public:
    cMassUpdateDocMgr(cDatabaseDocBase* database, cEngineSession* session);
    ~cMassUpdateDocMgr() override;

    KS_CLASS_IDENTITY(cMassUpdateDocMgr, cRetrieveMgrDoc)

    // The saved update spec and its task, then the base's opening.
    uint16_t OpenDocument() override;
    cSavedUpdateSpec& GetSavedUpdateSpec() const { return *saved_; }
    cMassUpdateTask& GetTask() const { return *task_; }
    cUpdateModeDocument* GetUpdateDocument() const;

    void SetSortSpec(cSortSpec* spec) override;
    cSortSpec* GetSortSpec() override;
    void SetRetrieveSpec(cRetrieveSpec* spec) override;
    cRetrieveSpec* GetRetrieveSpec() override;
    cMeridianDoc* CreateDataDocument() override;
    // The spec has no Retrieve Again: its records are chosen for the run.
    void ConfigureSpecDocument() override;
    uint16_t GetDataDocFlag() override { return 1; }
    void TakeRetrieveSpec(cMeridianDoc* specDocument) override;
    void ReservedManagerHook() override {}
    void SpecEntryCancelled() override {}
    void SortDialogCancelled() override {}
    // The dialog offers the manager's own sort, and says so on its
    // accepting button.
    void SetupDialogButtons(cSortSpecDlg& dialog) override;
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    // An update request (kind 6) or a saved update spec run by name (kind
    // 12) goes to the update document, shown first; other kinds to the
    // base.
    uint16_t ExecuteRequest(cParsedRequest* request) override;
    // The update the update document holds, as its command.
    void RunOperation() override;

private:
    std::unique_ptr<cSavedUpdateSpec> saved_;
    std::unique_ptr<cMassUpdateTask> task_;
};

class cUpdateModeDocument : public cSpecDoc {
public:
    // Flag bits.
    enum : uint16_t { kRetrieveTaken = 0x01, kRecordShown = 0x02, kUnsaved = 0x04 };

    // What the last run did.
    struct cUpdateResult {
        uint32_t selected = 0;
        uint32_t updated = 0;
        uint32_t refused = 0;
        uint32_t noValue = 0;  // left: a program gave a field no value
        uint32_t skipped = 0;
        bool ran = false;
    };

    explicit cUpdateModeDocument(cMassUpdateDocMgr* manager);
    ~cUpdateModeDocument() override;

    KS_CLASS_IDENTITY(cUpdateModeDocument, cSpecDoc)

    uint16_t OpenDocument() override { return 1; }
    cCatalogItem* GetSavedSpec() override;
    cEngineSpec* GetSpec() override;
    // "Options: runs the record-entry program; ..." for each step it runs.
    void DescribeOptions(cString& text) override;
    // The description in the status line.
    void RefreshSpecDisplay() override;
    uint16_t SaveSpec(uint16_t command) override;
    // The record on the form during a run, else the update program.
    uint16_t GetFieldText(eng::FieldId field, cString& text) override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The mass update's menu, its commands on but the delete while the
    // spec has no name of its own.
    void UpdateCommands(cCommandState& target) override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    uint32_t GetHelpContext() override { return 10020; }
    uint16_t GetToolBarSet() override { return query::kToolUpdateSpecLayout; }
    uint16_t GetAcceleratorId() override { return kAcceleratorsUpdateSpec; }
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    void CloseDocument() override;
    // The tool bar's list of the saved updates, the one shown chosen.
    void UpdateToolBar(cAppToolDirector* toolBar) override;

    uint16_t GetUpdateFlags() const { return flags_; }
    void MarkRetrieveTaken() { flags_ |= kRetrieveTaken; }
    const cUpdateResult& GetLastResult() const { return last_; }
    // The cursor of the run going on, or none.
    cRecordCursor* GetCursor() const { return cursor_.get(); }

    // Checks the specs and runs; what the run did.
    cUpdateResult RunChecked();
    // The request's specs, or the saved update spec it names, become the
    // ones the document holds: 0, or kStepStopped when the user cancelled the
    // save-changes question, kRequestNotApplicable when the named spec
    // cannot be read.
    uint16_t TakeRequest(cParsedRequest& request);

protected:
    void EntryStored() override {}
    void NewSpec() override;
    void LoadSpec() override;
    void DeleteSpec() override;
    // The update program's helper.
    std::unique_ptr<cRetrieveProgHelper> MakeProgramHelper(cEngineSpec& spec, eng::FieldId field,
                                                           const cString& fieldName, const cString& text) override;

private:
    cUpdateResult Run();
    void EditOptions();
    void Walk(cUpdateResult& result);
    // One step of a run: 18432 update and next, 18433 all that remain,
    // 18434 skip.
    void Step(uint16_t command);
    void ShowRecord();
    void ShowSpec();
    void ShowResult(const cUpdateResult& result);
    void BecomeUnsaved();
    void FillSpecList();
    // The update chosen in the tool bar's list comes onto the form.
    void ChooseFromSpecList();
    // After a saved update was read: its programs on the form, its records
    // the spec's the next time they are chosen.
    void AdoptLoadedUpdate();
    // Every record is chosen: the retrieve spec the update holds is
    // emptied, and the spec document shows it so next time.
    void ChooseAllRecords();

    cMassUpdateDocMgr* manager_;
    uint16_t flags_ = kUnsaved;
    std::unique_ptr<cRecordCursor> cursor_;
    cUpdateResult running_;
    cUpdateResult last_;
};

// The confirmation of a record-by-record update: its buttons update or
// skip the record on the form (the dialog ends with 2 once no record is
// left), update all that remain (18433) or cancel (3).
class cUpdateConfirmDlg : public cBaseDialog {
public:
    explicit cUpdateConfirmDlg(cUpdateModeDocument& document);

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

private:
    cUpdateModeDocument& document_;
};
