// cReportDesignMgrDoc: the document of report design (the database's mode
// 3) and the object behind printing a stored report. It has no window of
// its own: it holds one current report manager (mailing labels, free-form
// or columnar report) whose active view the database window shows, keeps
// the database's report list bound to the tool bar's report box, creates
// new reports, opens stored ones, saves them, and runs the reports that
// natural-language requests ask for.
//
// cReportMgrDoc is what it asks of a report manager. The rooms that own the
// three managers install a maker for their report type
// (SetReportManagerMaker); a type without a maker has no manager, and
// asking for a report of it builds nothing and shows nothing.
//
//   no report (type 0)
//     --OpenDocument / NewReportOfKind / OpenAndShowReport--> report of type t
//   report of type t
//     --a report of type t--> the same manager, asked CanClose, then made
//       to start or load the other report
//     --a report of type u--> a new manager, shown; only then the old one
//       is closed and deleted
//     --CloseAndChooseReport, the report closes--> no report --> the chooser
//       picks the next one, or the database goes back to record entry
//
// Invariants:
//   1. The current type is the type of the current report; 0 exactly while
//      there is none.
//   2. A report that replaces the current one is shown first; the old one is
//      closed and deleted only when that worked, else it stays current.
//   3. The request report exists only while ExecuteRequest runs it.
//   4. The current report and the report list are owned; the report box is
//      the tool bar's.
//   5. A refusing current report (CanClose 0) blocks every other report.
//
// Commands from the menus and the tool bar run as chores, after the message
// that brought them; a chore whose manager is gone does nothing.
#pragma once

#include "documents/Constants.h"
#include "documents/RetrieveMgrDoc.h"
#include "platform/ksscl/Chore.h"

#include <cstdint>
#include <functional>
#include <memory>

class cLayoutItem;
class cReportLayoutList;
class cRetrieveSpec;
class cString;
class cToolBarItem;
class cWindow;

// A report manager as the report design manager drives it: a retrieve
// manager whose data document designs or shows one report at a time.
class cReportMgrDoc : public cRetrieveMgrDoc {
public:
    KS_CLASS_IDENTITY(cReportMgrDoc, cRetrieveMgrDoc)

    // Starts a new, unnamed report; 0 when refused.
    virtual uint16_t NewReport() = 0;
    // Loads the stored report of the name and key; 0 when it failed.
    virtual uint16_t LoadReport(const char* name, uint16_t key, uint16_t flag) = 0;
    // Converts the stored report of the name in the older text form into
    // the current report; 0 when it failed. Only the columnar manager can.
    virtual uint16_t OpenStoredReport(const char* name);
    // Each nonzero when the report was stored.
    virtual uint16_t Save() = 0;
    virtual uint16_t SaveAs() = 0;
    // 1 when the report has changes not stored: the manager, its spec or
    // its data document marked modified (cReportManager::IsModified).
    virtual uint16_t IsModified() const;

protected:
    // A manager under the report design manager.
    cReportMgrDoc(cMeridianDoc* parent, cEngineSession* session);
};

// Makes a report manager under the parent on the session, or none.
using cReportManagerMaker = std::function<cReportMgrDoc*(cMeridianDoc& parent, cEngineSession* session)>;
// Installs the maker of the managers of the report type (1 free-form, 2
// labels, 3 columnar; none takes it away); answers the maker installed
// before.
cReportManagerMaker SetReportManagerMaker(uint16_t type, cReportManagerMaker maker);

// Catalog kind to report type: 21 labels, 22 free-form, 23 and 2001
// columnar; any other kind 0.
uint16_t ReportTypeOfKind(uint16_t kind);
// Report type to the catalog kind of its stored reports; 0 for any other.
uint16_t ReportKindOfType(uint16_t type);

class cReportDesignMgrDoc : public cMeridianDoc {
public:
    // No current report; the report list is made on the tool bar's report
    // box.
    cReportDesignMgrDoc(cDatabaseDocBase* database, cEngineSession* session);
    // Deletes the report list, then the current report (closed by
    // CloseDocument before).
    ~cReportDesignMgrDoc() override;

    KS_CLASS_IDENTITY(cReportDesignMgrDoc, cMeridianDoc)

    uint16_t GetCurrentType() const { return currentType_; }
    cReportMgrDoc* GetCurrentReport() const { return currentReport_; }
    cReportLayoutList* GetReportList() const { return reportList_.get(); }
    cReportMgrDoc* GetRequestReport() const { return requestReport_; }
    // The tool bar's report box, looked up once; none without a tool bar.
    cToolBarItem* GetReportBox();

    // ---- The document's operations -------------------------------------------

    // The new-report, choose and reopen commands and the report box's choice
    // are posted as chores; saving runs at once. Each answers 1.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    // The current report's answer; 1 without one.
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    void CloseDocument() override;
    // The current report's active document; none without one.
    cMeridianDoc* GetActiveDocument() override;
    // Asks for the report to start with: 0 when none was chosen.
    uint16_t OpenDocument() override;
    void PreferencesChanged() override;
    // Report requests (kinds 1 and 2) preview a new columnar report that
    // may be saved from the preview; kinds 11 and 12 print or preview a
    // stored report. Answers the columnar manager's status, else 0.
    uint16_t ExecuteRequest(cParsedRequest* request) override;
    // Shows report design in the mode buttons and the report list in the
    // report box.
    void UpdateToolBar(cAppToolDirector* toolBar) override;

    // ---- Reports -----------------------------------------------------------------

    // A new report of the kind becomes current and is shown; 0 only when it
    // could not be shown.
    uint16_t NewReportOfKind(uint16_t kind);
    // Closes the current report if it agrees and asks for the next one;
    // with none chosen the database goes back to record entry.
    uint16_t CloseAndChooseReport();
    // The report chooser filtered by the current type; the choice is shown.
    uint16_t ChooseReportOfKind();
    // Shows the report chosen in the report box; choosing the unsaved
    // report there does nothing.
    uint16_t PickReportFromToolBar();
    // Save the request report while one runs (with the report design
    // right), else the current report; nonzero when it was stored.
    uint16_t SaveReport();
    uint16_t SaveReportAs();
    // Chooses a stored report and a retrieve spec and prints it.
    void RunReportChoice();

    // CreateReport, OpenReportOfKind and RunStoredReport answer the current
    // report itself or a manager that is the caller's until it becomes the
    // current report.
    //
    // A manager holding a new report of the kind (and key): the current one
    // when it has the kind's type, else a new one; none when refused.
    cReportMgrDoc* CreateReport(uint16_t kind, uint16_t key);
    // A manager holding the stored report, found as CreateReport finds one.
    // The current report of that name with no changes is answered as is.
    cReportMgrDoc* OpenReportOfKind(const char* name, uint16_t kind, uint16_t key);
    // Opens the stored report and shows it; 0 when it could not be shown.
    uint16_t OpenAndShowReport(const char* name, uint16_t kind, uint16_t key, uint16_t refresh);
    // A new manager of the kind holding the stored report, or none.
    cReportMgrDoc* RunStoredReport(const char* name, uint16_t kind);
    // The report chooser with the new-report choices: 1 with the manager of
    // the report chosen or created and its type.
    uint16_t ChooseReport(cReportMgrDoc*& document, uint16_t& type);
    // The document becomes the current report and is shown; the one it
    // replaces is then closed and deleted. 0 (the old one current again)
    // when the database window could not show it.
    uint16_t ShowReportDocument(cReportMgrDoc* document, uint16_t type);

    // Reads the report list again, and with `box` selects the current
    // report in the box.
    void RefreshReportList(uint16_t box);
    void RefreshReportBox();

private:
    // A new manager of the kind's type; none without a maker (a failure is
    // reported).
    cReportMgrDoc* BuildManager(uint16_t kind);
    // The stored report of the name loads into the manager.
    static uint16_t LoadInto(cReportMgrDoc& manager, const char* name, uint16_t kind, uint16_t key);
    // Shows the document unless it is current already; one that cannot be
    // shown is closed and deleted (answer 0).
    uint16_t ShowUnlessCurrent(cReportMgrDoc* document, uint16_t type);
    uint16_t SaveWith(uint16_t (cReportMgrDoc::*save)());
    // A newly made report manager becomes the list's unsaved entry.
    void ListAsUnsaved(cReportMgrDoc& report, uint16_t kind, uint16_t key);
    void LoadNamedSpec(const cString& name, cRetrieveSpec& spec);
    // A failure to make or post the chore is reported.
    void PostCommandChore(const std::function<std::unique_ptr<cChore>()>& make);
    cWindow* DialogParent() const;

    uint16_t currentType_ = kReportTypeNone;
    cReportMgrDoc* currentReport_ = nullptr;
    std::unique_ptr<cReportLayoutList> reportList_;
    cToolBarItem* reportBox_ = nullptr;
    cReportMgrDoc* requestReport_ = nullptr;
    // The chores' hold on the manager: they find it gone once it is deleted.
    std::shared_ptr<cReportDesignMgrDoc*> self_;
};

// The chores of the report design commands: each runs its operation once
// from the message loop, unless the manager is gone by then.
class cReportChore : public cChore {
public:
    bool WaitsWhileBusy() const override { return true; }
    int Do() override;

protected:
    explicit cReportChore(const std::shared_ptr<cReportDesignMgrDoc*>& manager) : manager_(manager) {}
    virtual int Run(cReportDesignMgrDoc& manager) = 0;

private:
    std::weak_ptr<cReportDesignMgrDoc*> manager_;
};

// CloseAndChooseReport.
class cOpenReportChore : public cReportChore {
public:
    explicit cOpenReportChore(const std::shared_ptr<cReportDesignMgrDoc*>& manager) : cReportChore(manager) {}
    const char* GetClassName() const override { return "cOpenReportChore"; }

protected:
    int Run(cReportDesignMgrDoc& manager) override { return manager.CloseAndChooseReport(); }
};

// NewReportOfKind with the kind.
class cNewReportChore : public cReportChore {
public:
    cNewReportChore(const std::shared_ptr<cReportDesignMgrDoc*>& manager, uint16_t kind)
        : cReportChore(manager), kind_(kind)
    {
    }
    const char* GetClassName() const override { return "cNewReportChore"; }

protected:
    int Run(cReportDesignMgrDoc& manager) override { return manager.NewReportOfKind(kind_); }

private:
    uint16_t kind_;
};

// PickReportFromToolBar with the flag 1, ChooseReportOfKind with 0.
class cPickReportChore : public cReportChore {
public:
    cPickReportChore(const std::shared_ptr<cReportDesignMgrDoc*>& manager, uint16_t flag)
        : cReportChore(manager), flag_(flag)
    {
    }
    const char* GetClassName() const override { return "cPickReportChore"; }

protected:
    int Run(cReportDesignMgrDoc& manager) override
    {
        return flag_ ? manager.PickReportFromToolBar() : manager.ChooseReportOfKind();
    }

private:
    uint16_t flag_;
};
