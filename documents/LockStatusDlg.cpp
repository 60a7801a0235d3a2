/*
 * Shows who has the database open while exclusive use is refused, and lets the user retry or give
 * up. RunLockDialog fills the list, runs the dialog and returns the result DoCommand set: the
 * status of the last attempt, or kLockedByOther on cancel. A retry that still meets the lock
 * refills the list and leaves the dialog open. The query variant adds one more closing answer,
 * kLockQueryChoice.
 */
#include "documents/LockStatusDlg.h"

#include "controls/OwnerDrawLists.h"
#include "core/AppServices.h"
#include "documents/Constants.h"
#include "documents/Protected.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Exception.h"

namespace {

// The selector of the users who have the database open.
constexpr uint16_t kUsersOfDatabase = 0;

// The commands that bring the focus back to the retry button.
constexpr uint16_t kCmdFocusRetryA = 16;
constexpr uint16_t kCmdFocusRetryB = 17;

}  // namespace

cLockHolderItem::cLockHolderItem(const char* name) : cOwnerDrawStrObject(name, kOwnText) {}

cLockStatusDlg::cLockStatusDlg(cWindow* owner, cEngineSession* session)
    : cLockStatusDlg(owner, session, kTemplateLockStatus)
{
}

cLockStatusDlg::cLockStatusDlg(cWindow* owner, cEngineSession* session, uint16_t templateNumber)
    : cBaseDialog(owner, 1), session_(session)
{
    LoadTemplate(templateNumber);
    // A missing item and one of another type both give null here; construction then fails, so the
    // other methods can use holders_ unchecked.
    holders_ = dynamic_cast<cOwnerDrawItemList*>(FindItem(kLockHolderList));
    if (!holders_)
        throw cResourceException();
}

cLockStatusDlg::~cLockStatusDlg() = default;

uint16_t cLockStatusDlg::RunLockDialog()
{
    FillList();
    Execute();
    return GetResult();
}

uint16_t cLockStatusDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdFocusRetryA:
    case kCmdFocusRetryB:
        if (FindItem(kCmdOk))
            FocusItem(kCmdOk);
        return 1;
    case kCmdCancel:
        SetResult(eng::status::kLockedByOther);
        EndDialog();
        return 1;
    case kCmdOk: {
        const eng::Status status = session_->BeginExclusiveUse();
        // Any other status closes the dialog, a failure as well as success, and becomes the
        // result.
        if (status != eng::status::kLockedByOther) {
            SetResult(status);
            EndDialog();
            return 1;
        }
        // The holders may have changed.
        const int32_t selected = holders_->GetSelection();
        // Refilling empties the list first, so the selected row is read before and set again
        // after.
        FillList();
        holders_->SetSelection(selected);
        return 1;
    }
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

void cLockStatusDlg::FillList()
{
    EmptyList();
    RunProtected([&] {
        uint16_t count = 0;
        const std::unique_ptr<cStringList> users = session_->GetUserList(kUsersOfDatabase, &count);
        // The engine may count users it cannot name.
        for (const cString* user : *users)
            if (!user->IsEmpty())
                holders_->AddItem(new cLockHolderItem(user->Text()));
        // With no name to show, one line explains why: a count of 2 gives the unnamed-users text,
        // a count of 0 the no-users text.
        if (holders_->GetCount() == 0) {
            const uint16_t line = count ? kTextUsersUnnamed : kTextNoUsersListed;
            holders_->AddItem(new cLockHolderItem(cString(kGroupSessionTexts, line, GetAppResourceModule()).Text()));
        }
    });
    holders_->Redraw(1);
}

void cLockStatusDlg::EmptyList()
{
    // FillList made the items with new, so they are deleted here; taking the last row first leaves
    // the other indices unchanged.
    while (holders_->GetCount() > 0)
        delete holders_->RemoveItem(holders_->GetCount() - 1);
}

cLockQueryDlg::cLockQueryDlg(cWindow* owner, cEngineSession* session)
    : cLockStatusDlg(owner, session, kTemplateLockQuery)
{
}

uint16_t cLockQueryDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    uint16_t answer = 0;
    RunProtected([&] {
        if (command != kLockQueryChoice) {
            answer = cLockStatusDlg::DoCommand(command, source, value);
            return;
        }
        SetResult(kLockQueryChoice);
        EndDialog();
        answer = 1;
    });
    return answer;
}
