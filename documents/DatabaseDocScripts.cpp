// The database document's assistant commands and its script runner: each
// step's text is parsed into a request, which the mode that owns it carries
// out, switching the database into that mode when needed.
//
// A step's result: 0 done, 1000 no rights for the step's mode, 1050 the
// request needs an open retrieve spec and none is open, 1070 the step's mode could
// not be reached, 1080 scripts nested too deeply, 1200 stopped; any other
// value is what the mode's ExecuteRequest answered. What a run keeps
// between its steps, and how nested runs and failures leave it, is
// cScriptRunState's (ScriptRunState.h).
#include "documents/DatabaseDoc.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MeridianStatusBar.h"
#include "core/MessageBox.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocWindow.h"
#include "documents/DatabaseSession.h"
#include "documents/DocumentServices.h"
#include "documents/MeridianViewDoc.h"
#include "documents/Protected.h"
#include "engine/EngineSpec.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"
#include "platform/win/Constants.h"
#include "platform/win/Keyboard.h"

#include <memory>

namespace {

// Assistant dialogs are deleted through the document services; the holder does so on every way out
// unless release() has handed the dialog on.
struct cDialogRelease {
    void operator()(cQRDlgDir* dialog) const { DocumentServices().DeleteAssistantDialog(dialog); }
};
using cDialogHolder = std::unique_ptr<cQRDlgDir, cDialogRelease>;

// Parsed requests go back to the services as well; a holder without a request calls nothing.
struct cRequestRelease {
    void operator()(cParsedRequest* request) const { DocumentServices().DeleteRequest(request); }
};
using cRequestHolder = std::unique_ptr<cParsedRequest, cRequestRelease>;

// The answer of ClarifyScriptItem that ends the script. The constant below has the same number but
// belongs to ExecuteAssistantDialog: the dialog is to be run instead of deleted.
constexpr uint16_t kClarifyStop = 2;
constexpr uint16_t kDialogHasWork = 2;
// GetAsyncKeyState sets 0x8000 while the key is down and 0x0001 when it was pressed since the last
// call. A key tapped and released during a step reads 0x0001 and still stops the script.
constexpr uint16_t kKeyDownOrPressed = 0x8001;

// Reading the state also uses up the "pressed since" bit, so one tap is reported once; RunScript
// relies on this to discard an earlier press.
bool KeyStops(uint16_t virtualKey)
{
    return (uint16_t(GetAsyncKeyState(virtualKey)) & kKeyDownOrPressed) != 0;
}

cString ScriptText(uint16_t number)
{
    return cString(kAssistantMessageGroup, number, GetAppResourceModule());
}

uint16_t SavedScriptCount(cEngineSession& session)
{
    return uint16_t(session.ListCatalogNames(eng::catalogkind::kAssistantScript, 0)->Count());
}

}  // namespace

// ---- The assistant's commands ----------------------------------------------------

void cDatabaseDoc::PostScriptRun(cQRDlgDir* dialog)
{
    // Taken over at once: without an application no run is posted and the dialog is deleted on
    // return. Otherwise the chore receives it and the script runs later, not inside this call.
    cDialogHolder held(dialog);
    if (cApplication* application = GetApplication())
        application->PostChore(std::make_unique<cRunScriptChore>(*this, held.release()));
}

uint16_t cDatabaseDoc::OpenAssistant(uint16_t scripts)
{
    // Stays 0 when the dialog fails, and also when `scripts` is set, where the saved scripts are
    // recounted instead.
    uint16_t answer = 0;
    RunProtected([&] {
        cDocumentServices& services = DocumentServices();
        cDialogHolder dialog(services.NewAssistantDialog(*this, *session_, scripts));
        const uint16_t result = services.ExecuteAssistantDialog(*dialog);
        if (scripts)
            scripts_ = SavedScriptCount(*session_);
        else
            answer = services.GetAssistantFollowUp(*dialog);
        // Must come after the follow-up is read, because the dialog is given away here.
        if (result == kDialogHasWork)
            PostScriptRun(dialog.release());
    });
    return answer;
}

void cDatabaseDoc::RunListedScript(uint16_t command)
{
    // Command kCmdListedScript + 2 gives index 2, the third name. A command below the base becomes
    // a huge index and is turned away by the same check as one past the end.
    const size_t index = size_t(command - kCmdListedScript);
    if (index >= scriptNames_.size())
        return;
    const cString name = scriptNames_[index];
    cDocumentServices& services = DocumentServices();
    cDialogHolder dialog(services.NewScriptDialog(*this, *session_, name.Text()));
    if (services.HasLoadedScript(*dialog)) {
        PostScriptRun(dialog.release());
        return;
    }
    dialog.reset();
    cString text = ScriptText(kMessageScriptNotRunnable);
    text.SubstituteParam(1, name);
    ShowScriptStatus(text);
}

uint16_t cDatabaseDoc::StartNamedScript(const char* name)
{
    if (!session_)
        return 0;
    cDocumentServices& services = DocumentServices();
    cDialogHolder dialog(services.NewScriptDialog(*this, *session_, name));
    if (!services.HasLoadedScript(*dialog))
        return 0;
    // The 1 that follows means only that the run was posted; how the script ends is not known to
    // the caller.
    PostScriptRun(dialog.release());
    return 1;
}

void cDatabaseDoc::EditAssistantPreferences()
{
    RunProtected([&] {
        DocumentServices().EditAssistantPreferences(*this, *session_);
        ReloadScriptNames();
        // The listed names are counted first, the catalog only when none is listed: 2 listed of 5
        // saved gives 2, none listed of 5 gives 5.
        scripts_ = uint16_t(scriptNames_.size());
        if (scripts_ == 0)
            scripts_ = SavedScriptCount(*session_);
    });
}

// ---- The runner ---------------------------------------------------------------------

void cDatabaseDoc::ShowScriptStatus(const cString& text)
{
    // Protected on its own, so that trouble with a status text does not end the script showing it.
    RunProtected([&] {
        if (cMeridianStatusBar* bar = DocumentServices().GetStatusBar())
            bar->SetPane1Text(text);
    });
}

void cDatabaseDoc::ShowScriptEnd(uint16_t result)
{
    // The text for every result without one of its own, such as 1000 or 1070.
    uint16_t text = kTextScriptStopped;
    // The last step may be done although the user asked to stop meanwhile; the run then counts as
    // stopped.
    if (result == kStepDone)
        text = runState_.IsStopping() ? kTextScriptStopped : kTextScriptDone;
    else if (result == kStepTooDeep)
        text = kTextScriptTooDeep;
    else if (result == kStepNotApplicable)
        text = kTextScriptNoOpenSpec;
    RunProtected([&] { ShowScriptStatus(ScriptText(text)); });
}

// The one gate of every script run: the assistant, the menu's scripts, the
// form's script buttons and the scripts that scripts start.
uint16_t cDatabaseDoc::RunScript(cQRDlgDir& dialog)
{
    // Tested before the run state is entered, so a refused script leaves the state of a run around
    // it alone.
    if (!session_ || !CheckAccess(eng::rightsmask::kScripts))
        return 0;
    // A press of Space before the run must not stop it.
    KeyStops(VK_SPACE);
    // The run is left however this function ends.
    const cScriptRun run(runState_);
    cDocumentServices& services = DocumentServices();
    const uint16_t count = services.GetScriptItemCount(dialog);
    // Nested scripts pass here too, so the copy is of the script started most recently.
    if (lastScript_)
        services.CopyScript(*lastScript_, dialog);
    uint16_t result = kStepDone;
    // The step number goes in twice: as a value naming the step, and as a reference through which
    // the step can end the loop. With 5 steps, a script nested too deeply sets index to 5 and no
    // further step runs.
    for (uint16_t index = 0; index < count && !runState_.IsStopping(); ++index)
        result = RunStep(dialog, index, count, index);
    // A stopped step leaves the status text as it is, including one a nested script has just
    // shown.
    if (result != kStepStopped)
        ShowScriptEnd(result);
    // Decided by the last step run. An earlier failure that the user chose to pass over has become
    // 0 and does not count.
    return result == kStepDone ? 1 : 0;
}

uint16_t cDatabaseDoc::RunStep(cQRDlgDir& dialog, uint16_t item, uint16_t count, uint16_t& index)
{
    cDocumentServices& services = DocumentServices();
    runState_.BeginStep(item);
    RunProtected([&] {
        cString text = ScriptText(kTextScriptStep);
        // A script of one step shows no number; in a longer one item 0 is shown as 1.
        if (count > 1) {
            cShortString number;
            number.FormatLong(item + 1);
            text.Append(' ');
            text.Append(number);
        }
        ShowScriptStatus(text);
    });
    uint16_t result = kStepDone;
    cParsedRequest* parsed = nullptr;
    const uint16_t status = services.ParseScriptItem(dialog, item, parsed);
    // Held straight after parsing, so that the request is deleted whichever branch follows.
    cRequestHolder request(parsed);
    // A status other than 0 means there is no request to run. On the last step the user is asked
    // to clarify and the run is marked as stopping; on an earlier one the user may end the script
    // or let it go on to the next step.
    if (status) {
        if (item + 1 == count) {
            services.ClarifyScriptItem(dialog, item, status, 0);
            runState_.Stop();
        } else {
            if (services.ClarifyScriptItem(dialog, item, status, 1) == kClarifyStop) {
                result = kStepStopped;
                ShowScriptStatus(ScriptText(kTextScriptStopped));
            }
            eng::EngQueryClose(0);
        }
    } else {
        result = RunParsedRequest(request.get(), index, count);
        request.reset();
    }
    if (window_)
        RefreshWindows(*window_);
    // Asked once per step, so a key pressed during a long step takes effect when that step is
    // over.
    if (KeyStops(VK_SPACE) || KeyStops(VK_CANCEL))
        runState_.Stop();
    // Tests index, not item: a script nested too deeply has moved index to count, so no question
    // follows and 1080 reaches RunScript. The last step's failure is likewise passed on unasked.
    if (index + 1 < count) {
        if (result != kStepDone && result != kStepStopped && result != kStepTooDeep) {
            cQuestionBox ask(application_ ? application_->GetActiveWindow() : nullptr, kTextScriptGoOn,
                             kAssistantMessageGroup, kProgramCaptionString, kPlainStringGroup, kBoxYesNo);
            // Yes turns the failure into 0 and the loop goes on; No gives 1200, and the line below
            // then stops the run.
            result = ask.Run() == kBoxAnswerYes ? kStepDone : kStepStopped;
        }
        if (result != kStepDone)
            runState_.Stop();
    }
    return result;
}

uint16_t cDatabaseDoc::RunParsedRequest(cParsedRequest* request, uint16_t& index, uint16_t count)
{
    cDocumentServices& services = DocumentServices();
    const uint16_t kind = services.GetRequestKind(*request);
    const uint16_t action = services.GetRequestActionCode(*request);
    // A saved mass update counts as a mass step just like one written out in the script; both
    // calls on the run state depend on this flag, so each begin is matched by its end.
    const bool mass = kind == eng::requestkind::kUpdate || kind == eng::requestkind::kDelete ||
                      (kind == eng::requestkind::kRunSaved && action == eng::catalogkind::kMassUpdate);
    if (mass)
        runState_.BeginMassStep();
    // Also the answer for kinds and saved items that no case names: they do nothing and the script
    // goes on.
    uint16_t result = kStepDone;
    switch (kind) {
    case eng::requestkind::kReport:
    case eng::requestkind::kSummary:
    case eng::requestkind::kPrint:
        result = RunReportRequest(request);
        break;
    case eng::requestkind::kRetrieve:
    case eng::requestkind::kAdd:
        result = RunRecordRequest(request);
        break;
    case eng::requestkind::kUpdate:
        // Update and delete may concern the spec being entered; RunSpecRequest decides and uses
        // the function given here when they do not.
        result = RunSpecRequest(request, &cDatabaseDoc::RunMassUpdateRequest);
        break;
    case eng::requestkind::kDelete:
        result = RunSpecRequest(request, &cDatabaseDoc::RunMassDeleteRequest);
        break;
    case eng::requestkind::kRecordAction:
        runState_.ClearConfirm();
        // Carried out by whatever view is current, in any mode, without a switch; with no view the
        // step answers 1070.
        result = GetCurrentView() ? GetCurrentView()->ExecuteRequest(request) : uint16_t(kStepModeNotReached);
        break;
    case eng::requestkind::kRunSaved:
        switch (action) {
        case eng::catalogkind::kExport: result = RunExportRequest(request); break;
        case eng::catalogkind::kRetrieve: result = RunRecordRequest(request); break;
        case eng::catalogkind::kMassUpdate: result = RunMassUpdateRequest(request); break;
        case eng::saveditem::kOlderReport:
        case eng::catalogkind::kMailingLabel:
        case eng::catalogkind::kFreeFormReport:
        case eng::catalogkind::kColumnarReport: result = RunReportRequest(request); break;
        case eng::catalogkind::kAssistantScript: result = RunSavedScript(request, index, count); break;
        default: break;
        }
        break;
    default:
        break;
    }
    if (mass)
        runState_.EndMassStep(result == kStepDone);
    return result;
}

uint16_t cDatabaseDoc::RunSpecRequest(cParsedRequest* request, uint16_t (cDatabaseDoc::*otherwise)(cParsedRequest*))
{
    cDocumentServices& services = DocumentServices();
    // Only a request aimed at the open spec stays in record entry; the others go to their mass
    // mode.
    if (!services.AppliesToOpenSpec(*request))
        return (this->*otherwise)(request);
    cMeridianDoc* manager = GetModeDocumentIn(cDatabaseMode::kRecordEntry);
    cMeridianViewDoc* view = GetCurrentView();
    // All three are needed: record entry as the mode, a current view, and a manager with a spec
    // being entered. Otherwise the step answers 1050 and the confirm state is left untouched.
    if (!manager || !view || !services.IsEnteringSpec(*manager))
        return kStepNotApplicable;
    runState_.ClearConfirm();
    return view->ExecuteRequest(request);
}

uint16_t cDatabaseDoc::RunSavedScript(cParsedRequest* request, uint16_t& index, uint16_t count)
{
    cDocumentServices& services = DocumentServices();
    const cString name = services.GetRequestActionName(*request);
    cDialogHolder nested;
    RunProtected([&] { nested.reset(services.NewScriptDialog(*this, *session_, name.Text())); });
    if (!nested)
        return kStepDone;
    // Checked before the nested run is entered. The script that hits the limit shows the too-deep
    // text and answers 0; the scripts above it get 1200, which leaves that text standing.
    if (runState_.GetNestingDepth() >= kScriptNestingLimit) {
        index = count;
        return kStepTooDeep;
    }
    // The reason for a nested script's failure ends here: its caller sees 1200 and stops without
    // asking the user.
    return RunScript(*nested) ? kStepDone : kStepStopped;
}

uint16_t cDatabaseDoc::RunRecordRequest(cParsedRequest* request)
{
    runState_.ClearConfirm();
    if (cMeridianDoc* current = GetModeDocumentIn(cDatabaseMode::kRecordEntry)) {
        const uint16_t result = current->ExecuteRequest(request);
        // The view is brought forward only after success; after a failure the display stays as the
        // request left it.
        if (result == kStepDone)
            ActivateModeView(current);
        return result;
    }
    // SwitchTo answers just 0 on failure; these two carry the reason out of the builder and the
    // preparation.
    bool refused = false;
    uint16_t answer = kStepDone;
    const uint16_t switched = SwitchTo(
        cDatabaseMode::kRecordEntry,
        [&](bool mayBuild) -> cMeridianDoc* {
            refused = !mayBuild;
            return mayBuild
                       ? DocumentServices().NewModeDocument(cDatabaseMode::kRecordEntry, *this, *session_, tableView_)
                       : nullptr;
        },
        1,
        [&](cMeridianDoc& manager) {
            // Runs on the opened manager before it is shown. A result other than 0 fails the
            // switch, so the new manager goes and the former mode stays.
            answer = manager.ExecuteRequest(request);
            return answer == kStepDone;
        });
    if (switched)
        return kStepDone;
    if (refused)
        return kStepStopped;
    // The request's own result comes first; if it is still 0, the manager was not built, opened or
    // shown, which is 1070.
    return answer != kStepDone ? answer : uint16_t(kStepModeNotReached);
}

uint16_t cDatabaseDoc::RunMassRequest(cParsedRequest* request, cDatabaseMode mode)
{
    runState_.ClearConfirm();
    if (cMeridianDoc* current = GetModeDocumentIn(mode)) {
        const uint16_t result = current->ExecuteRequest(request);
        if (result == kStepDone)
            ActivateModeView(current);
        return result;
    }
    // Asked before the switch, so missing rights leave the current mode's document undisturbed.
    if (!CheckAccess(ModeRights(mode)))
        return kStepNoRights;
    uint16_t answer = kStepDone;
    const uint16_t switched = SwitchTo(
        mode,
        [&](bool mayBuild) -> cMeridianDoc* {
            return mayBuild ? DocumentServices().NewModeDocument(mode, *this, *session_, tableView_) : nullptr;
        },
        1,
        [&](cMeridianDoc& manager) {
            answer = manager.ExecuteRequest(request);
            return answer == kStepDone;
        });
    if (switched) {
        // The operation starts only now, when the new manager is the mode document and its view is
        // shown. In the preparation above neither was true yet.
        GetModeDocument()->RunOperation();
        return kStepDone;
    }
    // A refusal to close leaves `answer` at 0 and so gives 1070 here, where RunRecordRequest
    // answers 1200.
    return answer != kStepDone ? answer : uint16_t(kStepModeNotReached);
}

uint16_t cDatabaseDoc::RunMassDeleteRequest(cParsedRequest* request)
{
    return RunMassRequest(request, cDatabaseMode::kMassDelete);
}

uint16_t cDatabaseDoc::RunMassUpdateRequest(cParsedRequest* request)
{
    return RunMassRequest(request, cDatabaseMode::kMassUpdate);
}

uint16_t cDatabaseDoc::RunReportRequest(cParsedRequest* request)
{
    uint16_t refused = 0;
    // Record entry goes on without the retrieve spec it had.
    std::unique_ptr<cRetrieveSpec> spec(SuspendRecordEntry(refused));
    if (refused)
        return kStepStopped;
    // The suspended spec is deleted before the request runs, not at the end of the function.
    spec.reset();
    runState_.ClearConfirm();
    uint16_t result = kStepDone;
    if (cMeridianDoc* reports = GetModeDocumentIn(cDatabaseMode::kReportDesign)) {
        result = reports->ExecuteRequest(request);
    } else if (!RunProtected([&] {
                   // Outside report design the manager lives only for this request: it never
                   // becomes the mode document, and the database's mode does not change.
                   std::unique_ptr<cMeridianDoc> manager(
                       DocumentServices().NewReportDesignManager(*this, *session_));
                   result = manager->ExecuteRequest(request);
               })) {
        result = kStepModeNotReached;
    }
    // Reached after a failed request too, so that record entry is taken up again; null because its
    // former spec is gone.
    ResumeRecordEntry(nullptr);
    return result;
}

uint16_t cDatabaseDoc::RunExportRequest(cParsedRequest* request)
{
    const cString name = DocumentServices().GetRequestActionName(*request);
    RunProtected([&] { ExportData(name.Text()); });
    return kStepDone;
}
