// Mass delete: the manager of mode 6, its spec document with the deletion
// run, and the run's progress dialog.
#include "query/MassDelete.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MenuManager.h"
#include "core/MessageBox.h"
#include "documents/Constants.h"
#include "documents/Protected.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "engine/ResultSet.h"
#include "records/ParsedRequest.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/View.h"
#include "platform/ksscl/Window.h"
#include "query/Constants.h"
#include "query/MassOperations.h"
#include "query/QueryTexts.h"

#include <memory>

using namespace query;

namespace {

constexpr uint16_t kShowAtOnce = 0;
constexpr uint32_t kShowDelay = 0;
// The progress is brought up to date at every tenth record only, and is
// heard every time.
constexpr uint32_t kPumpInterval = 0;
// The progress text changes at every this many records.
constexpr uint32_t kProgressStep = 10;

}  // namespace

// ---- The manager -----------------------------------------------------------------

cMassDeleteDoc::cMassDeleteDoc(cDatabaseDocBase* database, cEngineSession* session)
    : cRetrieveSortMgrDoc(database, session)
{
}

uint16_t cMassDeleteDoc::OpenDocument()
{
    if (!cRetrieveSortMgrDoc::OpenDocument())
        return 0;
    SetDataCurrent(false);
    return 1;
}

cMeridianDoc* cMassDeleteDoc::CreateDataDocument()
{
    return new cMassDeleteRecordDoc(this);
}

cMeridianDoc* cMassDeleteDoc::CreateSpecDocument()
{
    return new cMassDeleteSpecDoc(this, GetSession());
}

uint16_t cMassDeleteDoc::CanClose(uint16_t reason, uint16_t ask)
{
    // With no spec document there is nothing to ask, and the close is allowed.
    cMeridianDoc* spec = GetSpecDocument();
    return spec ? spec->CanClose(reason, ask) : 1;
}

uint16_t cMassDeleteDoc::ExecuteRequest(cParsedRequest* request)
{
    // A null request, another kind of request or a spec document of another type goes to the base.
    // A delete request only hands its spec over here; RunOperation starts the deletion.
    auto* spec = dynamic_cast<cRetSortDoc*>(GetSpecDocument());
    if (!request || !spec || request->GetRequestKind() != eng::requestkind::kDelete)
        return cRetrieveSortMgrDoc::ExecuteRequest(request);
    spec->TakeRequestSpec(*request->GetRetrieveSpec());
    return 0;
}

void cMassDeleteDoc::RunOperation()
{
    // Sent as a command rather than a direct call to RunDeletion, so that a run started this way
    // goes through DoCommand like one chosen from the menu.
    if (cMeridianDoc* spec = GetSpecDocument())
        spec->DoCommand(kCmdRunMassDelete);
}

// ---- The spec document and the run --------------------------------------------------

uint16_t cMassDeleteSpecDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // The run borrows the retrieve command: the base does its usual work for a retrieve, and the
    // overridden RunRetrieve deletes where another spec document would show records.
    if (command == kCmdRunMassDelete)
        command = kCmdRetrieve;
    return cRetSortDoc::DoCommand(command, source, value);
}

void cMassDeleteSpecDoc::UpdateCommands(cCommandState& target)
{
    // The base goes first; the changes below must come after it to have the last word on the sort
    // and the choice of records.
    cRetSortDoc::UpdateCommands(target);
    EnableMenuGroup(target, kGroupDeleteMenu);
    target.Enable(kCmdRunMassDelete);
    target.Disable(kCmdEnterSpec);
    target.Disable(kCmdSortSpec);
}

cMenuManager* cMassDeleteSpecDoc::UpdateMenus(cMenuManager* menus)
{
    return ShowMenuGroup(cRetSortDoc::UpdateMenus(menus), kGroupDeleteMenu);
}

// ---- The record document ------------------------------------------------------------

cMassDeleteRecordDoc::cMassDeleteRecordDoc(cMassDeleteDoc* manager) : cEditAccessDocument(manager, manager->GetSession())
{
}

cWindow* cMassDeleteRecordDoc::BuildWindow(cWindow* parent, uint16_t)
{
    const cRect frame = parent ? parent->GetBounds() : cRect::FromSize(0, 0, 600, 400);
    auto* window = new cDocWindow(parent, this);
    window->Create(0, frame);
    // The panorama lies inside the new window, so it takes the frame's size but starts at 0, 0.
    SetModePanorama(new cMassDeletePanorama(window, cRect::FromSize(0, 0, frame.Width(), frame.Height()), this));
    return window;
}

void cMassDeleteRecordDoc::UpdateCommands(cCommandState& target)
{
    cEditAccessDocument::UpdateCommands(target);
    target.Enable(kCmdEnterSpec);
}

cMenuManager* cMassDeleteRecordDoc::UpdateMenus(cMenuManager* menus)
{
    cEditAccessDocument::UpdateMenus(menus);
    cSpecDoc::ShowMenuGroup(menus, kGroupRetrieveMenu);
    return cSpecDoc::ShowMenuGroup(menus, kGroupDeleteMenu);
}

cLayoutObject* cMassDeleteRecordDoc::SetEditObject(cLayoutObject* object)
{
    AssignEditObject(object);
    return object;
}

uint16_t cMassDeleteRecordDoc::RedrawView(uint16_t)
{
    Redraw();
    return 1;
}

cMassDeletePanorama::cMassDeletePanorama(cView* enclosure, const cRect& frame, cMassDeleteRecordDoc* document)
    : cEditAccessPanorama(enclosure, frame, document)
{
}

void cMassDeleteSpecDoc::RunRetrieve(uint16_t)
{
    // Stored for a refused or declined run too, whose zeros replace the numbers of the run before.
    last_ = RunDeletion(*GetRetrieveSpec());
}

cMassDeleteSpecDoc::cDeletionResult cMassDeleteSpecDoc::RunDeletion(cRetrieveSpec& spec)
{
    ClearStatus();
    cEngineSession& session = *GetSession();
    if (!RequireRight(session, GetWindow(), eng::rightsmask::kMassDelete, msg::kNoRightToDelete))
        return {};
    // Held by a local object, so every way out of this function gives the exclusive use back. It
    // is asked for only after the right to delete is known.
    cExclusiveUse exclusive(session);
    if (!exclusive.IsHeld())
        return {};
    cDeletionResult result;
    try {
        cCatchFrame frame;
        result = DeleteSelected(spec);
    } catch (const cEngineError& error) {
        // A cancelled status is not reported as an error. Only cEngineError is caught here; other
        // exceptions pass on to the caller.
        if (error.GetStatus() != eng::status::kCancelled)
            ReportException(error);
    }
    Redraw();
    return result;
}

cMassDeleteSpecDoc::cDeletionResult cMassDeleteSpecDoc::DeleteSelected(cRetrieveSpec& spec)
{
    cEngineSession& session = *GetSession();
    // The records go in the order of the retrieve, whatever sort the
    // manager holds.
    cSortSpec noSort(&session);
    std::unique_ptr<cResultSet> set = session.NewResultSetForSpecs(spec, noSort);
    cDeletionResult result;
    // This count is the number in the question, the total of the progress and the bound of the
    // loop.
    CheckEngineStatus(session.GetSessionNumber(),
                      eng::EngCountRecords(session.GetSessionNumber(), set->GetHandle(), result.selected));
    // Leaving here keeps the question from asking about 0 records and the loop from starting on an
    // empty set.
    if (result.selected == 0) {
        cInfoBox box(GetWindow(), msg::kNoneSelected, kGroupMassTexts, kProgramCaptionString, kPlainStringGroup,
                     kBoxOk);
        box.Run();
        return result;
    }
    // The second button, No, is the default, so pressing Enter deletes nothing. An answer other
    // than Yes ends the run as well.
    cQuestionBox ask(GetWindow(), msg::kDeleteAsk, kGroupDeleteTexts, kProgramCaptionString, kPlainStringGroup,
                     kBoxYesNo | kBoxDefaultButton2);
    ask.GetText().SubstituteParam(1, DecimalText(result.selected));
    if (ask.Run() != kBoxAnswerYes)
        return result;
    ShowStatus(msg::kWorkingOn, kGroupMassTexts, DecimalText(result.selected));
    cMassDeleteProgressDlg progress(GetWindow(), result.selected, 1);
    progress.Execute();
    // A record the engine refuses stays in the set; the next one is after it.
    // The deletes are held and committed in the engine's batches; each one
    // is whole, so a Stop leaves every record deleted or not, and the run's
    // end commits what is held.
    // Stop is looked at after each record, so the first is always tried.
    uint32_t position = 0;
    // The loop counts tries in number and the place in the set in position. A deleted record
    // leaves the set and the next one moves into its place, so position moves on only past a
    // refused one. With 3 selected and the second refused, the fetches are at 0, 0 and 1, giving 2
    // deleted and 1 refused.
    for (uint32_t number = 1; number <= result.selected; ++number) {
        // Called before the delete, so a Stop pressed during this update still lets the current
        // record be tried: stopped at the 10th of 12, the run has handled 10.
        progress.UpdateProgress(number);
        eng::Status status = 0;
        std::unique_ptr<cEngineRecord> record = set->FetchAt(position, &status);
        // No record at this position ends the run early, with fewer handled than selected; that
        // alone does not count as stopped.
        if (!record)
            break;
        if (record->DeleteFromDatabase(true) == 0) {
            ++result.deleted;
        } else {
            ++result.refused;
            ++position;
        }
        if (progress.IsCancelled())
            break;
    }
    // Reached from each exit of the loop, Stop included, and before the result is shown, so that
    // the count is announced only after the held deletes are committed.
    CheckEngineStatus(session.GetSessionNumber(), eng::EngFinishWrites(session.GetSessionNumber()));
    // A Stop on the last record cut nothing short: 12 handled of 12 is a finished run, 10 of 12 a
    // stopped one.
    result.stopped = progress.IsCancelled() != 0 && result.deleted + result.refused < result.selected;
    ShowResult(result);
    return result;
}

void cMassDeleteSpecDoc::ShowResult(const cDeletionResult& result)
{
    // One record has a text of its own without a number; 0 takes the text for many.
    if (result.deleted == 1)
        ShowStatus(msg::kDeletedOne, kGroupDeleteTexts, cString());
    else
        ShowStatus(msg::kDeletedMany, kGroupDeleteTexts, DecimalText(result.deleted));
    if (result.refused) {
        cWarningBox box(GetWindow(), msg::kDeleteFailed, kGroupDeleteTexts, kProgramCaptionString, kPlainStringGroup,
                        kBoxOk);
        box.GetText().SubstituteParam(1, DecimalText(result.refused));
        box.Run();
    }
}

// ---- The progress ---------------------------------------------------------------

cMassDeleteProgressDlg::cMassDeleteProgressDlg(cWindow* owner, uint32_t total, uint32_t first)
    : cStatusDialog(owner, kTemplateMassDeleteProgress, kShowAtOnce, kShowDelay, kPumpInterval), total_(total)
{
    // The dialog's own text serves as the template. The total goes in once, here; parameter 1
    // stays open for ShowNumber.
    if (cView* text = FindItem(kProgressText))
        text->GetText(template_);
    template_.SubstituteParam(2, DecimalText(total));
    ShowNumber(first);
}

uint16_t cMassDeleteProgressDlg::Percent(uint32_t number, uint32_t total)
{
    // The product needs 64 bits: 2000000000 * 100 does not fit in 32, yet of 4000000000 it must
    // give 50. The division rounds down, so 1 of 65537 is 0. The result fits 16 bits as long as
    // number is not above total.
    return total ? uint16_t(uint64_t(number) * 100 / total) : 0;
}

void cMassDeleteProgressDlg::ShowNumber(uint32_t number)
{
    // Filled in on a copy, so that the template keeps its open parameter for the next number.
    cString text(template_);
    text.SubstituteParam(1, DecimalText(number));
    SetItemText(kProgressText, text.Text());
}

void cMassDeleteProgressDlg::UpdateProgress(uint32_t number)
{
    // The last number is let through even when it is no multiple of ten: a run over 12 records
    // shows 10 (83%) and then 12 (100%).
    if (number % kProgressStep != 0 && number != total_)
        return;
    ShowNumber(number);
    SetProgress(Percent(number, total_));
}
