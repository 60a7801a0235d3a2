// The task dialogs: the user picks a saved item of one catalog kind from a
// list of its names (the load dialog), or types a new name beside the list
// (the save-as dialog). Tasks make and run them; other documents may too.
//
//   control       id     meaning
//   list          18433  the names of the kind, sorted
//   name edit     18434  save-as only, at most 31 characters
//   OK / Cancel   2 / 3
//
// OK is enabled only once a name is chosen: a list entry selected, or (save
// as) a name with a non-blank character typed. A double click acts as OK.
// The save-as dialog cleans the name before it stores the item (letters
// and digits at both ends, no byte 0xFF), asks before it replaces an item
// of that name, and stays open on every refusal with the offending part of
// the name selected.
#pragma once

#include "core/BaseDialog.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cCatalogItem;
class cEditField;
class cEngineSession;
class cListBox;
class cStringList;
class cTask;

class cBaseTaskDlg : public cBaseDialog {
public:
    cBaseTaskDlg(cWindow* parent, cEngineSession& session, cCatalogItem* target);
    ~cBaseTaskDlg() override;

    KS_CLASS_IDENTITY(cBaseTaskDlg, cBaseDialog)

    // Builds the dialog from its own template.
    void BuildWindow();
    // Disables OK and fills the list, then runs the dialog.
    uint16_t Run() override;
    // The names of the kind, after the entries a task added of its own.
    virtual void FillNameList();

    const cString& GetChosenName() const { return chosenName_; }
    int16_t GetChosenIndex() const { return chosenIndex_; }
    cListBox* GetList() const;

    // A selection in the list chooses its entry; a double click is OK.
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

protected:
    virtual uint16_t TemplateNumber() const = 0;
    // The list's entry became the chosen name.
    virtual void EntryChosen();

    cEngineSession& session_;
    cCatalogItem* target_;
    uint16_t kind_ = 0;
    uint16_t subKind_ = 0;
    cString chosenName_;
    int16_t chosenIndex_ = -1;

private:
    std::unique_ptr<cStringList> names_;
};

class cLoadTaskDlg : public cBaseTaskDlg {
public:
    using cBaseTaskDlg::cBaseTaskDlg;

    KS_CLASS_IDENTITY(cLoadTaskDlg, cBaseTaskDlg)
    // OK without a chosen name cancels.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

protected:
    uint16_t TemplateNumber() const override;
};

class cSaveAsTaskDlg : public cBaseTaskDlg {
public:
    cSaveAsTaskDlg(cWindow* parent, cEngineSession& session, cCatalogItem* target, cTask* task = nullptr);

    KS_CLASS_IDENTITY(cSaveAsTaskDlg, cBaseTaskDlg)
    // OK stores the item under the chosen name and closes only when that
    // succeeded.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // A typed name becomes the chosen one.
    void OnTextChanged(cEditField* edit) override;
    cTask* GetTask() const { return task_; }
    // 1 when the item was stored; otherwise `position` names the refused
    // character (1-based; the first past the limit of a name too long,
    // which is refused, never cut), -1 for an empty name, 0 for any other
    // refusal.
    uint16_t SaveNamed(int16_t& position, uint16_t replace);
    // The message of a status a save answered, in a warning box.
    void ShowSaveStatus(eng::Status status, const char* name);

protected:
    uint16_t TemplateNumber() const override;
    void EntryChosen() override;

private:
    cTask* task_;
};

// Cleans a name for saving: characters that are not letters or digits go
// from its end and then from its start. 0 when the name is usable; the
// 1-based position of a byte 0xFF left in it; -1 when nothing is left.
int16_t CleanTaskName(cString& name);
