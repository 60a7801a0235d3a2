// The dialogs shown when exclusive use of a database is refused because
// other users have it open: cLockStatusDlg lists them (list 18433) and lets
// the user try again (2) or give up (3); cLockQueryDlg adds a third choice
// (0x485E) that goes back to the caller as it is. The dialog's result is
// what its run answers:
//
//   0 or another engine status   a retry got an answer other than "in use"
//                                (0: the session now has exclusive use)
//   0x7400                       the user gave up
//   0x485E                       the query dialog's third choice
//
// A retry while others still have the database open keeps the dialog up
// and lists them again.
#pragma once

#include "controls/OwnerDrawItems.h"
#include "core/BaseDialog.h"

#include <cstdint>

class cEngineSession;
class cOwnerDrawItemList;

// One holder of the database in the list.
class cLockHolderItem : public cOwnerDrawStrObject {
public:
    explicit cLockHolderItem(const char* name);
    KS_CLASS_IDENTITY(cLockHolderItem, cOwnerDrawStrObject)

    uint32_t GetValue() const { return value_; }
    void SetValue(uint32_t value) { value_ = value; }

private:
    uint32_t value_ = 0;
};

class cLockStatusDlg : public cBaseDialog {
public:
    cLockStatusDlg(cWindow* owner, cEngineSession* session);
    ~cLockStatusDlg() override;

    KS_CLASS_IDENTITY(cLockStatusDlg, cBaseDialog)

    // Lists the holders, runs the dialog and answers its result.
    uint16_t RunLockDialog();
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

protected:
    cLockStatusDlg(cWindow* owner, cEngineSession* session, uint16_t templateNumber);

private:
    // The session's users of the database; a failure is reported and the
    // list keeps what it got.
    void FillList();
    void EmptyList();

    cEngineSession* session_;
    cOwnerDrawItemList* holders_;  // the template's list box, which owns the holders
};

class cLockQueryDlg : public cLockStatusDlg {
public:
    cLockQueryDlg(cWindow* owner, cEngineSession* session);

    KS_CLASS_IDENTITY(cLockQueryDlg, cLockStatusDlg)

    // 0x485E ends the dialog with that answer; an exception of any command
    // is reported and the command answers 0.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
};
