// The chooser dialogs of stored layouts and reports: each lists entries of a
// named-layout list (not owned; the temporary entry never shows) in list
// 100 and answers 120 once the user chose one that the catalog still holds
// and no other user has, 3 when cancelled. The chosen entry is the list's
// selection (GetChosenItem); the dialog is built on the caller's stack, run
// and read before it goes.
//
//   cLayoutNameDlg   a form layout (template 31602)
//   cReportListDlg   a stored report, with a kind filter (selector 140)
//   cReportOpenDlg   as the report list, or a new report of one of the
//                    three types (radio group 160)
//   cReportPickDlg   as the report list, with the retrieve spec to print it
//                    with (selector 200)
//
// The open button (120) is enabled only while something is chosen; a
// double click in the list acts as the open button, validation included.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/Collection.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cEngineSession;
class cOwnerDrawItemList;
class cLayoutItem;
class cLayoutList;
class cView;

class cLayoutChooserDlg : public cBaseDialog {
public:
    // `lookupFlag` goes with the catalog look-up of the choice; with
    // `includeAdded` 0 only the catalog's entries are listed.
    cLayoutChooserDlg(cWindow* parent, cEngineSession* session, cLayoutList* list, uint16_t templateNumber,
                      uint16_t lookupFlag, uint16_t includeAdded);
    ~cLayoutChooserDlg() override;

    KS_CLASS_IDENTITY(cLayoutChooserDlg, cBaseDialog)

    // The entry selected in the list, or none.
    cLayoutItem* GetChosenItem() const;
    // Fills the list, then runs the dialog centred.
    uint16_t Execute() override;

    // 120 validates the choice and ends the dialog; exceptions are reported
    // and the dialog stays open.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // Enter is the open button, never a plain OK.
    void DefaultAction() override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

protected:
    virtual void FillList();
    // The list shows the entries of the kind and key (both 0: all).
    void AddEntries(uint16_t kind, uint16_t key);
    virtual void SelectionChanged();
    virtual void UpdateButtons();
    // Nonzero when the chosen entry is in the catalog and free; shows why
    // not otherwise.
    virtual uint16_t ValidateChoice();

    cOwnerDrawItemList& List() const { return *list_; }
    cEngineSession* GetSession() const { return session_; }

private:
    uint16_t lookupFlag_;
    uint16_t includeAdded_;
    cEngineSession* session_;
    cOwnerDrawItemList* list_;  // the template's list box
    cView* openButton_;
    cLayoutList* layouts_;
};

class cLayoutNameDlg : public cLayoutChooserDlg {
public:
    // The entry of the current name starts selected.
    cLayoutNameDlg(cWindow* parent, cEngineSession* session, cLayoutList* list, const char* currentName,
                   uint16_t lookupFlag, uint16_t includeAdded);
    KS_CLASS_IDENTITY(cLayoutNameDlg, cLayoutChooserDlg)

protected:
    void FillList() override;

private:
    cShortString currentName_;
};

class cReportListDlg : public cLayoutChooserDlg {
public:
    // `kindFilter`: 0 all, or 21, 22, 23, 2001.
    cReportListDlg(cWindow* parent, cEngineSession* session, cLayoutList* list, uint16_t templateNumber,
                   uint16_t kindFilter, uint16_t lookupFlag);
    ~cReportListDlg() override;
    KS_CLASS_IDENTITY(cReportListDlg, cLayoutChooserDlg)

    uint16_t GetKindFilter() const { return kindFilter_; }
    // 140: the kind chosen in the selector becomes the filter.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

protected:
    void FillList() override;

private:
    uint16_t kindFilter_;
};

class cReportOpenDlg : public cReportListDlg {
public:
    cReportOpenDlg(cWindow* parent, cEngineSession* session, cLayoutList* list, uint16_t templateNumber,
                   uint16_t lookupFlag);
    KS_CLASS_IDENTITY(cReportOpenDlg, cReportListDlg)

    // After 120: the kind of the new report asked for (21, 22 or 23) and its
    // key; both 0 when a stored report was chosen.
    uint16_t GetNewReportKind() const { return newKind_; }
    uint16_t GetNewReportKey() const { return newKey_; }

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

protected:
    // Choosing an entry chooses to open an existing report.
    void SelectionChanged() override;
    void UpdateButtons() override;
    uint16_t ValidateChoice() override;

private:
    bool OpensExisting();

    uint16_t newKind_ = 0;
    uint16_t newKey_ = 0;
};

class cReportPickDlg : public cReportListDlg {
public:
    // The selector offers no spec, the current spec and the names given.
    cReportPickDlg(cWindow* parent, cEngineSession* session, cLayoutList* reportList,
                   const cCollection<cString>* retrieveSpecNames, uint16_t templateNumber, uint16_t lookupFlag);
    ~cReportPickDlg() override;
    KS_CLASS_IDENTITY(cReportPickDlg, cReportListDlg)

    // No spec: empty name, noSpec 1; the current spec: empty name,
    // currentSpec 1; a named spec: its name, both 0.
    void GetSpecChoice(cString& name, uint16_t& noSpec, uint16_t& currentSpec) const;
    // Preview chooses as Print does, and answers kChooserPreview.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

protected:
    void UpdateButtons() override;

private:
    cOwnerDrawItemList* specs_;  // the template's combo box, which owns its items
};
