// The script dialog: steps edited against the engine, the saved scripts'
// list, saving and deleting by name, and the run of a script by name.
#include "query/QRScriptDlgDir.h"

#include "core/AppServices.h"
#include "documents/DatabaseDocBase.h"
#include "documents/TextBox.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Module.h"
#include "query/Constants.h"
#include "query/QRPrefs.h"
#include "query/QRScript.h"

using namespace query;

namespace {

// Keeps an edited list of request steps and the engine's query in line with each other. step_
// names the current step; moving, inserting, deleting or loading ends in ReplayCurrentStep, which
// feeds that step's strings to the engine again and then redraws the text and buttons. An edit
// clears saved_, which makes QuerySaveScript ask before the script is discarded. Execute has to
// open a query and make sure of a first step before it replays. A dialog built on a name is driven
// through RunRequest instead, one item at a time.
cString Untitled()
{
    return cString(qrscript::kUntitledGroup, qrscript::kUntitled, GetAppResourceModule());
}

}  // namespace

cQRScriptDlgDir::cQRScriptDlgDir(cDatabaseDocBase& database, cEngineSession& session)
    : cQRDlgDir(database, session), savedScript_(std::make_unique<cSavedQRScript>(session))
{
}

cQRScriptDlgDir::cQRScriptDlgDir(cDatabaseDocBase& database, cEngineSession& session, const char* name)
    : cQRScriptDlgDir(database, session)
{
    // A null name stops the test before Load, so it leaves the flag false just as a failed load
    // does.
    loadedByName_ = name && savedScript_->Load(name) == eng::status::kOk;
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs the full types. Members are destroyed in reverse order, so task_ goes before
// the saved script it was given.
cQRScriptDlgDir::~cQRScriptDlgDir() = default;

cQRScript& cQRScriptDlgDir::GetScript()
{
    return savedScript_->GetScript();
}

// False when step_ is one past the last step. Code that must not add a step asks this first,
// because CurrentItem would append one.
bool cQRScriptDlgDir::HasCurrentItem() const
{
    return step_ < savedScript_->GetScript().Count();
}

// Not a plain getter: an index at or past the end is set to the count and an empty step is
// appended there. With 3 steps and step_ at 3, a fourth is made and returned.
cQRScriptItem& cQRScriptDlgDir::CurrentItem()
{
    cQRScript& script = GetScript();
    if (step_ >= script.Count()) {
        step_ = script.Count();
        script.Append(std::make_unique<cQRScriptItem>());
    }
    return script.At(step_);
}

uint16_t cQRScriptDlgDir::OpenQuerySession()
{
    if (loadedByName_)
        return cQRDlgDir::OpenQuerySession(1, qrscript::kRunRows);
    return cQRDlgDir::OpenQuerySession(1, ShownRows());
}

int32_t cQRScriptDlgDir::RunRequest(cParsedRequest*& request, const cQRScriptItem& item)
{
    request = nullptr;
    if (OpenQuerySession())
        return -1;
    // Save stamps this value from engineA_; 0 is accepted under any grammar. The query is already
    // open here, so a mismatch has to end it before returning.
    const uint16_t grammar = GetScript().GetValueA();
    if (grammar != 0 && grammar != engineA_) {
        EndQuery();
        return -1;
    }
    const int32_t result = cQRDlgDir::RunRequest(request, item);
    // A result of -1 that still carries a request stays -1; only -1 without one becomes -2.
    return result == -1 && !request ? -2 : result;
}

uint16_t cQRScriptDlgDir::Execute()
{
    LoadTemplate(qrscript::kTemplate);
    if (OpenQuerySession())
        return 3;
    LimitTypedText(eng::queryresult::kTypeRequest);
    FillSavedScripts();
    // The pending request below is assigned to At(0), so a first step has to exist by then.
    if (GetScript().Count() == 0) {
        GetScript().Append(std::make_unique<cQRScriptItem>());
        step_ = 0;
    }
    // A request handed on from the request dialogue is the first step.
    cQRScript* pending = GetDatabase().GetPendingScript();
    // Only the first pending item is taken, and it replaces step 0. Clearing the rest keeps the
    // next Execute from taking it over again.
    if (pending && pending->Count() > 0) {
        GetScript().At(0) = pending->At(0);
        pending->Clear();
        step_ = 0;
        saved_ = false;
    }
    ReplayCurrentStep();
    if (complete_ && answer_.advance == 2)
        NextStep();
    return cBaseDialog::Execute();
}

// ---- Showing the steps ---------------------------------------------------------

void cQRScriptDlgDir::ReplayCurrentStep()
{
    if (OpenQuerySession())
        return;
    cQRScriptItem& item = CurrentItem();
    const int32_t replayed = ReplayItem(item);
    // A positive result is the one-based number of the string that failed. For 3, CutTo(2) keeps
    // the first two strings, and the query is reopened so that they are replayed from the start.
    if (replayed > 0) {
        ShowReplayError(item, replayed);
        item.CutTo(size_t(replayed - 1));
        OpenQuerySession();
        ReplayItem(item);
    }
    // Judged by the first replay, so a step that was just cut counts as incomplete even though its
    // shorter form replayed. Go stays enabled for an empty step, which is dropped before the run.
    complete_ = replayed == 0;
    EnableItem(qrdlg::kGo, complete_ || item.Count() == 0 ? 1 : 0);
    EnableItem(qrdlg::kAnswer, complete_ ? 0 : 1);
    ShowAnswer();
}

void cQRScriptDlgDir::ShowAnswer()
{
    // The base runs first; the script text and the buttons are then brought up to date from the
    // same answer.
    cQRDlgDir::ShowAnswer();
    if (pending_ || complete_) {
        EnableItem(qrscript::kSave, 1);
        EnableItem(qrscript::kSaveAs, 1);
    }
    ShowScript();
    EnableScriptButtons();
}

void cQRScriptDlgDir::ShowScript()
{
    const cQRScript& script = GetScript();
    std::string text;
    size_t start = 0, end = 0;
    for (size_t i = 0; i < script.Count(); ++i) {
        // The break is written for empty steps too, so paragraph numbers match step indexes, which
        // GoToStep relies on.
        if (i)
            text += qrscript::kStepBreak;
        // The current step shows the engine's prompt instead of its recorded strings, and its
        // range is remembered so that it can be selected in the field.
        if (i == step_) {
            start = text.size();
            text += answer_.prompt;
            end = text.size();
            continue;
        }
        std::string step;
        for (const std::string& string : script.At(i).Strings()) {
            const std::string shown = DecodeFieldTokens(string);
            // Strings are joined by one space unless the next brings its own: "show the records"
            // and "yes" give "show the records yes", and the full stop follows below.
            if (!step.empty() && !shown.starts_with(' '))
                step += ' ';
            step += shown;
        }
        if (!step.empty() && !step.ends_with('.'))
            step += '.';
        text += step;
    }
    shownText_ = text;
    if (cEditField* prompt = FindEditItem(qrdlg::kPrompt)) {
        prompt->SetText(text.c_str());
        prompt->SetSel(int32_t(start), int32_t(end));
    }
}

void cQRScriptDlgDir::EnableScriptButtons()
{
    const size_t steps = GetScript().Count();
    EnableItem(qrscript::kPreviousStep, step_ > 0 ? 1 : 0);
    // HasCurrentItem has to come first, or merely refreshing the buttons could append a step.
    EnableItem(qrscript::kNextStep, HasCurrentItem() && CurrentItem().Count() > 0 ? 1 : 0);
    EnableItem(qrscript::kInsertStep, 1);
    // A lone empty step cannot be deleted, since DeleteStep would only put another in its place.
    EnableItem(qrscript::kDeleteStep, steps > 1 || (steps == 1 && GetScript().At(0).Count() > 0) ? 1 : 0);
    EnableItem(qrscript::kDelete, savedScript_->IsStored());
}

// ---- Stepping ---------------------------------------------------------------------

void cQRScriptDlgDir::Changed()
{
    saved_ = false;
}

void cQRScriptDlgDir::Step(int16_t code)
{
    cQRDlgDir::Step(code);
    // The base call may have ended the dialogue, and then no further step is opened.
    if (ended_)
        return;
    if (complete_ && answer_.advance == 2)
        NextStep();
}

void cQRScriptDlgDir::FinishStep()
{
    if (HasCurrentItem())
        AnswerPendingChoice();
}

void cQRScriptDlgDir::PreviousStep()
{
    if (step_ == 0)
        return;
    // An empty step is dropped when left backwards. With steps A, empty, B and step_ at 1, the
    // removal leaves A, B and the decrement lands on A.
    if (HasCurrentItem() && CurrentItem().Count() == 0)
        GetScript().RemoveAt(step_);
    else
        FinishStep();
    --step_;
    ReplayCurrentStep();
}

void cQRScriptDlgDir::NextStep()
{
    FinishStep();
    ++step_;
    CurrentItem();  // past the last step, an empty one is added
    ReplayCurrentStep();
}

void cQRScriptDlgDir::GoToStep(const cEditField& field, int32_t paragraph)
{
    if (field.GetId() != qrdlg::kPrompt || paragraph < 0 || size_t(paragraph) >= GetScript().Count())
        return;
    const auto target = size_t(paragraph);
    // Walking one step at a time finishes or drops each step passed. A dropped step lies above the
    // target, so the target's index stays valid.
    while (step_ > target)
        PreviousStep();
    while (step_ < target)
        NextStep();
}

void cQRScriptDlgDir::InsertStep()
{
    // The pending choice belongs to the step being left, so it is answered before the insertion
    // makes step_ name the new empty step.
    FinishStep();
    GetScript().InsertAt(std::make_unique<cQRScriptItem>(), step_);
    Changed();
    ReplayCurrentStep();
}

void cQRScriptDlgDir::DeleteStep()
{
    GetScript().RemoveAt(step_);
    if (GetScript().Count() == 0)
        GetScript().Append(std::make_unique<cQRScriptItem>());
    step_ = 0;
    Changed();
    ReplayCurrentStep();
}

// ---- Saved scripts ----------------------------------------------------------------

void cQRScriptDlgDir::NewScript()
{
    savedScript_->Reset();
    GetScript().Append(std::make_unique<cQRScriptItem>());
    step_ = 0;
    // A fresh script has nothing to lose, so QuerySaveScript lets it go without asking.
    saved_ = true;
    ReplayCurrentStep();
}

void cQRScriptDlgDir::FillSavedScripts()
{
    cListBox* list = FindListItem(qrscript::kSavedScripts);
    if (!list)
        return;
    list->ResetContent();
    list->AddString(Untitled().Text());
    std::unique_ptr<cStringList> names =
        GetSession().ListCatalogNames(eng::catalogkind::kAssistantScript, 0);
    // Row 0 is the untitled entry, so the name at index i sits in row i + 1. A script that is not
    // stored leaves row 0 selected.
    int32_t selected = 0;
    const std::string current = savedScript_->IsStored() ? savedScript_->GetName() : std::string();
    for (int32_t i = 0; names && i < names->Count(); ++i) {
        list->AddString(names->At(i)->Text());
        if (names->At(i)->Bytes() == current)
            selected = i + 1;
    }
    list->SetCurSel(selected);
}

bool cQRScriptDlgDir::QuerySaveScript()
{
    if (saved_)
        return true;
    GetScript().RemoveEmptyItems();
    if (GetScript().Count() == 0) {
        if (ShowTextBox<cQuestionBox>(GetWindow(), qrscript::kAskGroup, qrscript::kAskDiscardEmpty, {},
                                      kBoxYesNo) != kBoxAnswerYes) {
            // The empty steps are already gone, so going on with the edit needs one put back.
            CurrentItem();
            return false;
        }
        saved_ = true;
        return true;
    }
    // Removing empty steps may leave step_ past the end: at 3 with 2 steps left, it becomes 1. The
    // count is above zero here, so the subtraction cannot wrap.
    step_ = std::min(step_, GetScript().Count() - 1);
    const std::string name = savedScript_->IsStored() ? savedScript_->GetName() : Untitled().Bytes();
    const uint16_t answer = ShowTextBox<cQuestionBox>(GetWindow(), qrscript::kAskGroup, qrscript::kAskSave,
                                                      {name.c_str()}, kBoxYesNoCancel);
    if (answer == kBoxAnswerNo) {
        saved_ = true;
        return true;
    }
    // Cancel and a save that did not succeed both answer false, so the caller keeps the script.
    return answer == kBoxAnswerYes && Save(false);
}

bool cQRScriptDlgDir::Save(bool asNew)
{
    FinishStep();
    // Made on first use and kept; it refers to the saved script object, which the dialog keeps for
    // its whole life while loads and resets change its contents.
    if (!task_)
        task_ = std::make_unique<cQRScriptTask>(GetWindow(), GetSession(), *savedScript_);
    // The stamps have to be set before writing, because RunRequest later compares value A with the
    // grammar in use.
    GetScript().SetValueA(engineA_);
    GetScript().SetValueB(engineB_);
    // A plain save of a script not yet stored has no name to write under, so it goes through
    // SaveAs as well.
    const bool stored = (asNew || !savedScript_->IsStored() ? task_->SaveAs() : task_->WriteToCatalog()) != 0;
    if (!stored)
        return false;
    saved_ = true;
    FillSavedScripts();
    EnableItem(qrscript::kDelete, 1);
    return true;
}

void cQRScriptDlgDir::DeleteSaved()
{
    if (!savedScript_->IsStored())
        return;
    if (!task_)
        task_ = std::make_unique<cQRScriptTask>(GetWindow(), GetSession(), *savedScript_);
    // Copied before the deletion, because the menu entry is removed by name afterwards.
    const std::string name = savedScript_->GetName();
    if (!task_->Delete())
        return;
    RemoveFromScriptMenu(GetSession(), name.c_str());
    NewScript();
    FillSavedScripts();
    EnableItem(qrscript::kSave, 0);
    EnableItem(qrscript::kDelete, 0);
}

void cQRScriptDlgDir::ChooseSavedScript()
{
    cListBox* list = FindListItem(qrscript::kSavedScripts);
    if (!list)
        return;
    // Read before QuerySaveScript, since a save in there refills the list and moves the selection
    // to the script just saved.
    const int32_t chosen = list->GetCurSel();
    const cString name = chosen > 0 ? list->ItemText(chosen) : cString();
    if (!QuerySaveScript()) {
        // The user stays with the edited script, so refilling puts the selection back on it.
        FillSavedScripts();
        return;
    }
    if (chosen <= 0) {
        NewScript();
        return;
    }
    if (savedScript_->Load(name.Text()) != eng::status::kOk) {
        NewScript();
        FillSavedScripts();
        return;
    }
    if (GetScript().Count() == 0)
        GetScript().Append(std::make_unique<cQRScriptItem>());
    step_ = 0;
    saved_ = true;
    ReplayCurrentStep();
}

void cQRScriptDlgDir::OnListNotify(cView* list)
{
    if (list && list->GetId() == qrscript::kSavedScripts)
        ChooseSavedScript();
}

// ---- Go and the commands ------------------------------------------------------------

void cQRScriptDlgDir::Go()
{
    // Answering the pending choice can complete the step, so this comes before the test of
    // complete_.
    AnswerPendingChoice();
    // A step that holds strings runs only complete.
    if (HasCurrentItem() && CurrentItem().Count() > 0 && !complete_)
        return;
    if (complete_) {
        std::vector<uint8_t> packed(answer_.count);
        // Only the status is used here; the packed bytes are not kept. If the user declines a
        // request that needs confirming, the step is replayed to give the engine its query back.
        const eng::Status status = eng::EngQueryTakeRequest(0, packed);
        if (status == eng::status::kConfirmRequest &&
            ShowTextBox<cQuestionBox>(GetWindow(), qrdlg::kGroup, qrdlg::kConfirm, {}, kBoxYesNo) != kBoxAnswerYes) {
            ReplayCurrentStep();
            return;
        }
    }
    // Empty steps go before the dialog closes with result 2, so that the script's item count
    // covers only steps to run.
    GetScript().RemoveEmptyItems();
    EndQuery();
    SetResult(2);
    EndDialog();
}

uint16_t cQRScriptDlgDir::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case qrdlg::kStartOver:
        if (QuerySaveScript())
            NewScript();
        return 1;
    case qrdlg::kBack:
    case qrdlg::kAnswer:
        Changed();
        return cQRDlgDir::DoCommand(command, source, value);
    case qrscript::kNew:
        if (QuerySaveScript()) {
            NewScript();
            FillSavedScripts();
            EnableItem(qrscript::kSave, 0);
        }
        return 1;
    case qrscript::kSave:
    case qrscript::kSaveAs:
        if (Save(command == qrscript::kSaveAs)) {
            // After a save the dialog moves on to a new empty step: with 2 steps stored, step_
            // becomes 2 and CurrentItem appends the third.
            step_ = GetScript().Count();
            CurrentItem();
            ReplayCurrentStep();
        }
        return 1;
    case qrscript::kDelete: DeleteSaved(); return 1;
    case qrscript::kInsertStep: InsertStep(); return 1;
    case qrscript::kDeleteStep: DeleteStep(); return 1;
    case qrscript::kPreviousStep: PreviousStep(); return 1;
    case qrscript::kNextStep: NextStep(); return 1;
    default: return cQRDlgDir::DoCommand(command, source, value);
    }
}
