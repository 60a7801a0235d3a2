// cCopyDbDlg: what a copy of the database takes (template 30040). Check
// box 101 copies the design into a new database, with the members and
// their rights (102, offered while the database has members) and with its
// forms, reports, labels and saved specs (103; without it only the fields
// and their programs go); 104 copies records, into the new database or,
// without the design, into one the user chooses. OK is enabled while 101
// or 104 is checked; leaving 103 out is confirmed first.
#pragma once

#include "core/BaseDialog.h"

class cEngineSession;

namespace exchange {

// The request's choices, in and out.
struct CopyChoices {
    bool design = false;
    bool withMembers = true;
    bool wholeDesign = true;
    bool records = false;
};

class cCopyDbDlg : public cBaseDialog {
public:
    cCopyDbDlg(cWindow* owner, CopyChoices& choices, cEngineSession& source);
    KS_CLASS_IDENTITY(cCopyDbDlg, cBaseDialog)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

private:
    void UpdateControls();
    bool MembersOffered();
    bool WholeDesignOffered();

    CopyChoices& choices_;
    cEngineSession& source_;
};

}  // namespace exchange
