// The dialogs of the merge over our own databases, from the library's own
// templates: "Login to Database" (200), "Retrieve" (10) with its "Sort"
// (100), and "Performing Mail Merge..." (500), the modeless progress of
// the engine's retrieve with its Cancel. cDialogSourceUser puts them
// before the person merging.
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

class cRetrieveDialog : public cDialog {
public:
    cRetrieveDialog(cSourceSpecs& specs, cDateStyle style, int thisYear);
    KS_CLASS_IDENTITY(cRetrieveDialog, cDialog)

    bool Run();
    void Build();

    void OnInitDialog() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;
    void OnTextChanged(cEditField* edit) override;

    // The restriction the controls show now; none without a selected
    // restricted field and type, or with a value missing.
    std::optional<cSourceRestriction> Shown() const;

private:
    const cSourceField* Selected() const;
    void AddSelectedField();
    void Remove(bool all);
    void ShowRestriction();
    void ShowValueControls();
    void Store();
    void RunSort();
    void EnableRemoves();

    cSourceSpecs& specs_;
    cDateStyle style_;
    int thisYear_;
    std::vector<size_t> restricted_;  // indexes into the fields, in list order
    std::vector<Restriction> offered_;
    bool showing_ = false;  // filling the controls: no store
};

class cSortDialog : public cDialog {
public:
    explicit cSortDialog(cSourceSpecs& specs);
    KS_CLASS_IDENTITY(cSortDialog, cDialog)

    bool Run();
    void Build();

    void OnInitDialog() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

private:
    void AddSelectedField();
    void Remove(bool all);
    void Renumber();
    void ShowDirection();

    cSourceSpecs& specs_;
    std::vector<size_t> order_;  // indexes into the fields, by level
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
