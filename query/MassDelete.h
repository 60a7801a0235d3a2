// Mass delete (mode 6): the user types a retrieve spec on the form as for
// a search and confirms; the program counts the records the spec selects,
// asks once, and deletes them one by one in the order of the retrieve
// behind a progress dialog whose Stop ends the run after the record being
// deleted.
//
//   spec shown --0x4305, spec checks--> RunDeletion:
//   (a delete request puts its spec on the form, then runs the same way)
//     right refused ---------------------------> box, nothing deleted
//     exclusive use refused -------------------> nothing deleted
//     none selected ---------------------------> box, nothing deleted
//     No to the question (the default) --------> nothing deleted
//     Yes --> delete loop --last record or Stop--> count of records deleted
//
// Invariants:
// Leave shows the form with no record on it (the data document); Choose
// Records goes back to the spec.
//
//   1. Nothing is deleted before the user answered Yes to the count.
//   2. The count shown at the end is the number of records actually
//      deleted; records the engine refused (in use elsewhere, say) are
//      counted apart and said so.
//   3. The progress total is kept in 32 bits, so that any count gives a
//      right percentage and none divides by zero.
//   4. Exclusive use taken for the run is given back when it ends, however
//      it ends.
#pragma once

#include "core/StatusDialog.h"
#include "documents/Constants.h"
#include "documents/EditAccessDocument.h"
#include "documents/EditAccessPanorama.h"
#include "documents/RetrieveMgrDoc.h"
#include "platform/kssclutl/String.h"
#include "query/RetSortDoc.h"

#include <cstdint>

class cMassDeleteDoc : public cRetrieveSortMgrDoc {
public:
    cMassDeleteDoc(cDatabaseDocBase* database, cEngineSession* session);

    KS_CLASS_IDENTITY(cMassDeleteDoc, cRetrieveSortMgrDoc)

    // The base's, then the spec document is the one shown.
    uint16_t OpenDocument() override;
    cMeridianDoc* CreateDataDocument() override;
    cMeridianDoc* CreateSpecDocument() override;
    void ConfigureSpecDocument() override {}
    uint16_t GetDataDocFlag() override { return 0; }
    void ReservedManagerHook() override {}
    void SpecEntryCancelled() override {}
    void SortDialogCancelled() override {}
    void SetupDialogButtons(cSortSpecDlg&) override {}
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    // A delete request (kind 7) puts its retrieve spec on the form; other
    // kinds go to the base.
    uint16_t ExecuteRequest(cParsedRequest* request) override;
    // The deletion of what the spec on the form selects, as its command.
    void RunOperation() override;
};

class cMassDeleteSpecDoc : public cRetSortDoc {
public:
    // What the last run did.
    struct cDeletionResult {
        uint32_t selected = 0;
        uint32_t deleted = 0;
        uint32_t refused = 0;
        bool stopped = false;
    };

    using cRetSortDoc::cRetSortDoc;

    KS_CLASS_IDENTITY(cMassDeleteSpecDoc, cRetSortDoc)

    // 0x4305 runs the deletion once the spec checks; the retrieve commands
    // do the same, since this mode shows no records.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The retrieve spec's commands and the run; not the sort, which a
    // deletion does not follow, nor the choice of records, which is here.
    void UpdateCommands(cCommandState& target) override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    uint32_t GetHelpContext() override { return 10030; }
    uint16_t GetAcceleratorId() override { return kAcceleratorsDeleteSpec; }

    // Deletes the records the spec selects, with the question and the
    // progress; what it did.
    virtual cDeletionResult RunDeletion(cRetrieveSpec& spec);
    const cDeletionResult& GetLastResult() const { return last_; }

protected:
    void RunRetrieve(uint16_t command) override;

private:
    cDeletionResult DeleteSelected(cRetrieveSpec& spec);
    void ShowResult(const cDeletionResult& result);

    cDeletionResult last_;
};

// What the mode shows when the spec is left: the form, with no record on
// it; the way back to the spec is its one command.
class cMassDeleteRecordDoc : public cEditAccessDocument {
public:
    explicit cMassDeleteRecordDoc(cMassDeleteDoc* manager);

    KS_CLASS_IDENTITY(cMassDeleteRecordDoc, cEditAccessDocument)

    uint16_t OpenDocument() override { return 1; }
    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    void UpdateCommands(cCommandState& target) override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    uint32_t GetHelpContext() override { return 10030; }
    uint16_t LoadByName(uint16_t key, const char* name) override { return LoadLayoutByName(key, name); }
    cLayoutObject* SetEditObject(cLayoutObject* object) override;
    void ReservedEditNotice(void*) override {}
    uint16_t RedrawView(uint16_t flag) override;
};

// The form of the record document: fields are shown, none is entered.
class cMassDeletePanorama : public cEditAccessPanorama {
public:
    cMassDeletePanorama(cView* enclosure, const cRect& frame, cMassDeleteRecordDoc* document);

    void EditField(cFieldObject*) override {}
};

// The progress of a mass delete: "record n of total" and the percentage,
// brought up to date at every tenth record and at the last.
class cMassDeleteProgressDlg : public cStatusDialog {
public:
    cMassDeleteProgressDlg(cWindow* owner, uint32_t total, uint32_t first);

    void UpdateProgress(uint32_t number);
    // The percentage of the number of records (0 when there are none).
    static uint16_t Percent(uint32_t number, uint32_t total);

private:
    void ShowNumber(uint32_t number);

    cString template_;
    uint32_t total_;
};
