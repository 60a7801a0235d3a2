// The dialogs of the merge over our own databases, from the library's own
// templates: "Login to Database" (200), "Retrieve" (10) with its "Sort"
// (100), "Program Helper" (300), in which a programmed field is written,
// and "Performing Mail Merge..." (500), the modeless progress of the
// engine's retrieve with its Cancel. cDialogSourceUser puts them before
// the person merging.
//
// The retrieve dialog keeps each restriction as its type and values and
// writes it into the retrieve record as soon as it is complete; the sort
// dialog keeps the sort fields' levels 1, 2, ... in list order. Cancel in
// the sort dialog puts the sort record back as it was.
#pragma once

#include "merge/EngineMergeSource.h"
#include "merge/SourceSyntax.h"
#include "platform/ksscl/Dialog.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class cComboBox;
class cListBox;

namespace mergesource {

class cLoginDialog : public cDialog {
public:
    cLoginDialog() = default;
    ~cLoginDialog() override;
    KS_CLASS_IDENTITY(cLoginDialog, cDialog)

    // True for OK, with what was typed.
    bool Run(std::string& user, std::string& password);
    void OnInitDialog() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

private:
    std::string user_, password_;
};

// What the retrieve and sort dialogs share: the field table in list 30,
// the fields chosen in list 70 (Add, a double-click, Remove, Remove All),
// each removal emptying the field's entry in the dialog's spec record; the
// saved specs of the kind in the combo box (401 retrieves, 403 sorts),
// "< Untitled >" first: choosing one loads it into the record, a change by
// hand goes back to "< Untitled >", and OK loads the one chosen again.
class cFieldChoiceDialog : public cDialog {
public:
    KS_CLASS_IDENTITY(cFieldChoiceDialog, cDialog)

    bool Run();
    void Build();

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListDoubleClick(cView* list) override;

    // Chooses the saved spec of the name; false (having said so) when it
    // cannot be loaded, or there is none of the name.
    bool ChooseSaved(const std::string& name);

protected:
    cFieldChoiceDialog(cSourceSpecs& specs, SpecKind kind, uint16_t templateNumber);

    // The saved specs' list, then the field lists from the record.
    void FillFromSpecs();
    // The fields the record holds entries for, in the dialog's order.
    virtual std::vector<size_t> ChosenInSpecs() const = 0;
    // Handles a choice in the saved specs' list; false for another list.
    bool OnSavedNotify(cView* list);
    // False (having said so) when the saved spec chosen no longer loads.
    bool ReloadSaved();

    // Fills both lists; `chosen` are indexes into the field table.
    void FillLists(std::vector<size_t> chosen);
    // The chosen fields, in list order.
    const std::vector<size_t>& Chosen() const { return chosen_; }
    // The chosen field selected, or none.
    const cSourceField* SelectedChosen() const;
    int32_t SelectedPlace() const;

    // A field just added to the chosen list.
    virtual void OnAdded(const cSourceField&) {}
    // After a removal, before the selection is shown.
    virtual void OnRemoved() {}
    // Shows what the chosen field selected says (none: nothing).
    virtual void ShowSelected() = 0;

    cSourceSpecs& specs_;

private:
    void AddSelectedField();
    void Remove(bool all);
    void ChangedByHand();
    bool LoadSelectedSaved();
    uint16_t SavedBoxId() const;

    SpecKind kind_;
    uint16_t template_;
    std::vector<size_t> chosen_;
};

class cRetrieveDialog : public cFieldChoiceDialog {
public:
    cRetrieveDialog(cSourceSpecs& specs, cDateStyle style, int thisYear);
    KS_CLASS_IDENTITY(cRetrieveDialog, cFieldChoiceDialog)

    void OnInitDialog() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnTextChanged(cEditField* edit) override;

    // The restriction the controls show now; none without a selected
    // restricted field and type, or with a value missing.
    std::optional<cSourceRestriction> Shown() const;

protected:
    void ShowSelected() override;
    std::vector<size_t> ChosenInSpecs() const override;

private:
    void ShowValueControls();
    void Store();
    void RunSort();

    cDateStyle style_;
    int thisYear_;
    std::vector<Restriction> offered_;
    bool showing_ = false;  // filling the controls: no store
};

class cSortDialog : public cFieldChoiceDialog {
public:
    explicit cSortDialog(cSourceSpecs& specs);
    KS_CLASS_IDENTITY(cSortDialog, cFieldChoiceDialog)

    void OnInitDialog() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;

protected:
    // A new sort field ascends at the next level.
    void OnAdded(const cSourceField& field) override;
    // The levels left are renumbered 1, 2, ... in list order.
    void OnRemoved() override;
    void ShowSelected() override;
    std::vector<size_t> ChosenInSpecs() const override;
};

// The Program Helper: the formula edit (301, at most 118 characters), the
// database's fields (302) or the formula functions by category (303, the
// categories in 305) listed in 306; a double-click puts the entry and a
// blank in place of the edit's selection. OK is enabled while the edit
// holds text; it asks the engine, and a formula not understood is selected
// from its fault on and kept only when the user says so.
class cProgramHelperDialog : public cDialog {
public:
    cProgramHelperDialog(std::vector<std::string> fields, std::string formula, FormulaCheck check);
    KS_CLASS_IDENTITY(cProgramHelperDialog, cDialog)

    // True for a confirmed formula, then Formula().
    bool Run();
    void Build();
    const std::string& Formula() const { return formula_; }

    void OnInitDialog() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;
    void OnTextChanged(cEditField* edit) override;

private:
    void ShowFieldNames();
    void ShowFunctions();
    void FillFunctions();
    void Insert(int32_t at);
    bool Confirm();

    std::vector<std::string> fields_;
    std::string formula_;
    FormulaCheck check_;
    std::vector<uint16_t> listed_;  // the text number of each function listed
};

class cProgressBar;

class cMergeProgressDialog : public cDialog {
public:
    cMergeProgressDialog() = default;
    KS_CLASS_IDENTITY(cMergeProgressDialog, cDialog)

    void Open();
    void SetPhase(const std::string& phase);
    void SetPercent(int percent);
    bool Cancelled() const { return cancelled_; }
    int Percent() const;

    void OnInitDialog() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

private:
    cProgressBar* bar_ = nullptr;  // a view of the dialog's window
    bool cancelled_ = false;
};

// The user's date order and separator, from the system's [intl] settings.
cDateStyle UserDateStyle();

// The dialogs before the person merging; the date style is the user's.
class cDialogSourceUser : public cMergeSourceUser {
public:
    explicit cDialogSourceUser(cDateStyle style = UserDateStyle());
    ~cDialogSourceUser() override;

    bool AskLogin(std::string& user, std::string& password) override;
    bool ChooseRecords(cSourceSpecs& specs) override;
    bool EditProgrammedField(const std::vector<std::string>& fields, std::string& formula,
                             const FormulaCheck& check) override;
    bool BeginProgress() override;
    void ShowProgress(const std::string& phase, int percent) override;
    bool Cancelled() const override;
    void EndProgress() override;

private:
    cDateStyle style_;
    std::unique_ptr<cMergeProgressDialog> progress_;
    std::chrono::steady_clock::time_point lastTurn_{};
    bool cancelled_ = false;
};

}  // namespace mergesource
