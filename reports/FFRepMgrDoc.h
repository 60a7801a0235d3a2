// cFFRepMgrDoc: the document that stands for one free-form report while the
// user works on it, under the report design manager (report type 1). It is
// a retrieve manager whose data document is the report's designer
// (cFFRepDesignDoc) and whose spec document takes the report's retrieve
// spec; it owns the report definition (cSavedFFReport) and the task that
// makes, reads, writes and deletes it in the catalog.
//
//   made --OpenDocument--> open, empty definition
//   open --NewReport (fields chosen)--> new report, modified
//   open --LoadReport (read)--> stored report, unmodified
//   report --Save / SaveAs (run check, then written)--> stored, unmodified
//   report --Delete (asked, deleted)--> open, empty definition
//   report --CanClose--> the save-changes question when modified
//   report --GetPrintDocument--> a run of it, owned here until ChildDone
//
// Invariants:
//   1. The designer always designs the definition this manager owns: after
//      every change of the definition's content (new, read) it is attached
//      again (AttachDefinition).
//   2. Nothing is written that the report run would refuse (CheckRun).
//   3. A failed save leaves the modified flags set.
#pragma once

#include "documents/ReportDesignMgrDoc.h"

#include <cstdint>
#include <memory>

class cFFRepDesignDoc;
class cFFRepDoc;
class cFFRepTask;
class cSavedFFReport;

class cFFRepMgrDoc : public cReportMgrDoc {
public:
    cFFRepMgrDoc(cMeridianDoc* parent, cEngineSession* session);
    // The print run, the definition, then the task; the base deletes both
    // documents.
    ~cFFRepMgrDoc() override;

    KS_CLASS_IDENTITY(cFFRepMgrDoc, cReportMgrDoc)

    // ---- The report -----------------------------------------------------------------

    // The task's field choice; 0 when cancelled.
    uint16_t NewReport() override;
    // The stored report of the name; the report already open and unchanged
    // is not read again. 0 when the read failed.
    uint16_t LoadReport(const char* name, uint16_t key, uint16_t flag) override;
    uint16_t Save() override;
    uint16_t SaveAs() override;
    // Asks, then deletes the stored report; 1 when it went.
    uint16_t Delete();
    // 1 when the report can run as it is laid out (its parts leave room for
    // records on a page); a report that cannot is not saved.
    virtual uint16_t CheckRun();

    cSavedFFReport* GetDefinition() const { return report_.get(); }
    cFFRepTask* GetTask() const { return task_.get(); }
    cFFRepDesignDoc* GetDesigner() const;

    // ---- The document ---------------------------------------------------------------

    // The retrieve manager's opening, then the definition and its task.
    uint16_t OpenDocument() override;
    // The sort command runs the report's sort dialog; the rest to the base.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    uint16_t QuerySaveChanges(uint16_t reason) override;
    void GetNameString(cString& name) const override;
    cPrinterInfo* GetPrinterInfo() const override;
    void PageLayoutChanged() override;
    // The designer measures its layout again, and takes the new page.
    void ResetFontsHook() override;
    // The report, and the report's design as it is laid out.
    void AddPrintChoices(cCollection<cObject>& list) override;
    // Choice 1: the designer. Otherwise a run of the report as it is now,
    // kept until the print manager is done with it (ChildDone); null when
    // there is no report.
    cMeridianDoc* GetPrintDocument(uint16_t choice) override;
    void ChildDone(cObject* object, uint16_t code) override;
    void PreferencesChanged() override;

    // ---- The retrieve manager's operations ------------------------------------------

    void SetSortSpec(cSortSpec*) override {}
    cSortSpec* GetSortSpec() override { return nullptr; }
    void SetRetrieveSpec(cRetrieveSpec* spec) override;
    cRetrieveSpec* GetRetrieveSpec() override;
    cMeridianDoc* CreateDataDocument() override;
    // The spec document's own retrieve command takes the spec.
    void ConfigureSpecDocument() override {}
    uint16_t GetDataDocFlag() override { return 1; }
    void ReservedManagerHook() override {}
    void SpecEntryCancelled() override {}
    void SortDialogCancelled() override {}
    void SetupDialogButtons(cSortSpecDlg&) override {}

protected:
    // The definition and task of the report kind this manager keeps.
    virtual std::unique_ptr<cSavedFFReport> MakeDefinition(cEngineSession& session);
    virtual std::unique_ptr<cFFRepTask> MakeTask(cEngineSession& session, cSavedFFReport& report);
    // The definition's content goes to the designer.
    void AttachDefinition();
    void MarkDesignerModified();
    cRect PrintableRect() const;

private:
    // The modified flags of the spec and data documents are cleared.
    void MarkSaved();
    uint16_t SaveWith(uint16_t (cFFRepTask::*write)());
    // A layout read from the catalog is measured on a pane before it shows.
    void MeasureLayout();

    std::unique_ptr<cSavedFFReport> report_;
    std::unique_ptr<cFFRepTask> task_;
    std::unique_ptr<cFFRepDoc> printDocument_;
};
