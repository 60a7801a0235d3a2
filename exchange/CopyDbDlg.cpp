// The copy dialog.
#include "exchange/CopyDbDlg.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "exchange/Constants.h"
#include "exchange/Messages.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/Constants.h"

namespace exchange {

// Shows the caller's choices as check boxes, keeps the dependent boxes in step with the main ones,
// and writes the choices back only when OK goes through. One refresh decides which controls are
// enabled; it runs at the end of construction and again after either main box is clicked. The
// choices and the session are held by reference, so both must outlive the dialog.
cCopyDbDlg::cCopyDbDlg(cWindow* owner, CopyChoices& choices, cEngineSession& source)
    : cBaseDialog(owner, 1), choices_(choices), source_(source)
{
    LoadTemplate(kTemplateCopyDatabase);
    SetItemCheck(kCopyDesignCheck, choices.design ? 1 : 0);
    SetItemCheck(kCopyRecordsCheck, choices.records ? 1 : 0);
    SetItemCheck(kCopyMembersCheck, choices.withMembers && MembersOffered() ? 1 : 0);
    SetItemCheck(kCopyWholeDesignCheck, choices.wholeDesign && WholeDesignOffered() ? 1 : 0);
    UpdateControls();
}

bool cCopyDbDlg::MembersOffered()
{
    uint8_t offered = 0;
    // A query that fails counts as not offered, so the box is then cleared and disabled.
    return eng::EngQueryCopyOption(source_.GetSessionNumber(), offered) == 0 && offered != 0;
}

bool cCopyDbDlg::WholeDesignOffered()
{
    cEngineDatabase* database = source_.GetDatabase();
    return database && database->GetValue1163() != -1;
}

void cCopyDbDlg::UpdateControls()
{
    const bool design = IsItemChecked(kCopyDesignCheck) != 0;
    EnableItem(kCopyMembersCheck, design && MembersOffered() ? 1 : 0);
    EnableItem(kCopyWholeDesignCheck, design && WholeDesignOffered() ? 1 : 0);
    EnableItem(kCmdOk, design || IsItemChecked(kCopyRecordsCheck) ? 1 : 0);
}

uint16_t cCopyDbDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCopyDesignCheck:
    case kCopyRecordsCheck:
        // The base class gets the click first, so that UpdateControls reads the boxes as they
        // stand after it.
        cBaseDialog::DoCommand(command, source, value);
        UpdateControls();
        return 1;
    case kCmdOk: {
        const bool design = IsItemChecked(kCopyDesignCheck) != 0;
        // Any answer but Yes returns before choices_ is touched and without the base's OK, leaving
        // the boxes as they were.
        if (design && WholeDesignOffered() && !IsItemChecked(kCopyWholeDesignCheck) &&
            AskWarning(kGroupCopy, kTextFieldsOnly) != kBoxAnswerYes)
            return 1;
        choices_.design = design;
        // Disabling a box does not clear its check, so both dependent choices are masked: members
        // checked with the design cleared gives false.
        choices_.withMembers = design && IsItemChecked(kCopyMembersCheck);
        choices_.wholeDesign = design && IsItemChecked(kCopyWholeDesignCheck);
        choices_.records = IsItemChecked(kCopyRecordsCheck) != 0;
        return cBaseDialog::DoCommand(command, source, value);
    }
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

}  // namespace exchange
