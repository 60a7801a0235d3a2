// cLabelMgrDoc: the document behind one mailing-label definition while the
// user works on it, the report manager the report design manager makes for
// report type 2 (catalog kind 21). It owns the definition (cSavedLabel),
// the print settings of its next run and the label task that creates,
// loads, saves and deletes the definition in the catalog. As a retrieve
// manager it switches between the specification document, where the user
// says which records get labels, and the label designer, its data
// document. Printing and previewing make a label run (cLabelPrintDoc over
// a cLabelReportDoc) of the definition, deleted when the run is done.
//
//   made --OpenDocument--> open (an empty default definition)
//   open --NewReport (the label task's dialogs)--> a new definition, laid out
//   open --LoadReport--> a stored definition, the start at label 1
//   any --Save / SaveAs--> stored, nothing modified
//
// Invariants:
//   1. The definition, the settings and the task exist from OpenDocument
//      on, and the designer designs the definition's layout.
//   2. A refused or cancelled new definition leaves the one held as it was.
#pragma once

#include "documents/ReportDesignMgrDoc.h"
#include "labels/LabelGeometry.h"

#include <cstdint>
#include <memory>
#include <string>

class cLabelDesignDoc;
class cLabelTask;
class cProfile;
class cTask;
class cSavedLabel;

class cLabelMgrDoc : public cReportMgrDoc {
public:
    // The label types come from the file at the path; the new-label dialog
    // remembers its choice in the profile (none: nowhere).
    cLabelMgrDoc(cMeridianDoc* parent, cEngineSession* session, std::string typeFile, cProfile* profile);
    ~cLabelMgrDoc() override;

    KS_CLASS_IDENTITY(cLabelMgrDoc, cReportMgrDoc)

    cSavedLabel* GetLabel() const { return label_.get(); }
    cLabelPrintSettings& GetPrintSettings() { return settings_; }
    cLabelDesignDoc* GetDesignDocument() const { return design_; }
    cLabelTask* GetTask() const { return task_.get(); }

    // ---- The report manager ---------------------------------------------------

    uint16_t OpenDocument() override;
    uint16_t NewReport() override;
    uint16_t LoadReport(const char* name, uint16_t key, uint16_t flag) override;
    uint16_t Save() override;
    uint16_t SaveAs() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    // The save question when anything changed.
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    void GetNameString(cString& name) const override;
    cPrinterInfo* GetPrinterInfo() const override;
    // Choice 1 prints the design; any other a label run of the records.
    cMeridianDoc* GetPrintDocument(uint16_t choice) override;
    void ChildDone(cObject* child, uint16_t code) override;
    void PageLayoutChanged() override;

    // ---- The retrieve manager ---------------------------------------------------

    void SetSortSpec(cSortSpec* spec) override;
    cSortSpec* GetSortSpec() override;
    void SetRetrieveSpec(cRetrieveSpec* spec) override;
    cRetrieveSpec* GetRetrieveSpec() override;
    cMeridianDoc* CreateDataDocument() override;
    void ConfigureSpecDocument() override {}
    uint16_t GetDataDocFlag() override { return 1; }
    void ReservedManagerHook() override {}
    void SpecEntryCancelled() override {}
    void SortDialogCancelled() override {}
    void SetupDialogButtons(cSortSpecDlg&) override {}

private:
    // The designer designs the definition, with the settings.
    void LinkDesign();
    void ClearModified();
    // The pending edit ended, then the task stores the definition.
    uint16_t SaveWith(uint16_t (cTask::*store)());

    std::string typeFile_;
    cProfile* profile_;
    std::unique_ptr<cSavedLabel> label_;
    cLabelPrintSettings settings_;
    std::unique_ptr<cLabelTask> task_;
    cLabelDesignDoc* design_ = nullptr;
};

// Installs the maker of label managers with the report design manager and
// makes label definitions the item class of their catalog kind.
void RegisterLabelManagers();
