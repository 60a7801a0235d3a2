// cRecordEditMgrDoc: the mode document of record entry (mode 1), in which
// every database opens. It owns the retrieve and sort specification side
// and the record set document, switches between them, carries the saved
// retrieve and sort specifications to the record set, runs the retrieve
// again when they change, and falls back to every record with no sort when
// a retrieve fails or finds nothing.
//
//   open: record set current, the saved (unnamed) specs retrieved
//     --0x4301--> specification current
//     --0x4306 / 0x4307 with records found--> record set current
//     --0x4306 finding nothing, No to 2500/133--> record set current, empty
//     --0x4306 finding nothing, Yes--> specification stays current
//     --a retrieve that fails--> Fallback: every record, unnamed specs
//     --0x290A--> every record
//
// Invariants:
//   1. Exactly one of the two documents is current.
//   2. After a fallback the saved retrieve and sort specs are empty and
//      named by the unnamed-specification text (string 45 of group 6000),
//      and the unnamed word is 1.
//   3. A sort chosen while the specification is current waits (pending)
//      until the retrieve runs; a second one replaces it.
#pragma once

#include "documents/RetrieveMgrDoc.h"

#include <cstdint>
#include <memory>

class cRecordSetDoc;
class cResultSet;
class cSavedSortSpec;

class cRecordEditMgrDoc : public cRetrieveSortMgrDoc {
public:
    cRecordEditMgrDoc(cDatabaseDocBase* database, cEngineSession* session, uint16_t startInTableView);
    ~cRecordEditMgrDoc() override;

    KS_CLASS_IDENTITY(cRecordEditMgrDoc, cRetrieveSortMgrDoc)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    void Redraw() override;

    cMeridianDoc* CreateDataDocument() override;
    // The specification side; a stand-in that says it is not available
    // while the program has no specification document.
    cMeridianDoc* CreateSpecDocument() override;
    void ConfigureSpecDocument() override {}
    uint16_t GetDataDocFlag() override { return 0; }
    void TakeRetrieveSpec(cMeridianDoc* specDocument) override;
    void ReservedManagerHook() override {}
    // Run from the tool bar: the pending sort, then the retrieve again, and
    // the fallback when nothing was found.
    void SpecEntryCancelled() override;
    void SortDialogCancelled() override {}
    void SetupDialogButtons(cSortSpecDlg& dialog) override;
    void TakeSortSpec(cSortSpecDlg& dialog) override;
    // A request to show records (kind 3) becomes the retrieve and sort
    // specs and is run at once, as is a request to run a saved retrieve
    // spec (kind 12); the others go to the view.
    uint16_t ExecuteRequest(cParsedRequest* request) override;

    cRecordSetDoc* GetRecordSet() const;
    uint16_t IsUnnamed() const { return unnamed_; }
    // The sort spec becomes the saved one and the database's.
    void ApplySortSpec(cSortSpec* spec);
    uint16_t AddRecordInActiveView();
    // Hands a result set to the record set (none takes its records away).
    void LoadSpec(std::unique_ptr<cResultSet> set);
    // Runs the retrieve again, with the fallback when it fails.
    void ResetSpec();
    // Every record with no sort, under the unnamed specs.
    void Fallback();

private:
    // The specs become the manager's and the database's and are run; 0, or
    // kRequestNotApplicable when they could not be.
    uint16_t RunRequestSpecs(cRetrieveSpec& retrieve, cSortSpec* sort);
    void RunAllRecords();
    void EmptySortSpecs();
    void EmptyRetrieveSpecs();
    void RefreshRecords();

    uint16_t startInTableView_;
    uint16_t unnamed_ = 1;
    std::unique_ptr<cSavedSortSpec> pendingSort_;
};
