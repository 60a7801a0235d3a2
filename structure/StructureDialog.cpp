// The structure editor's dialog base: OK through the dialog's acceptance,
// Cancel at once.
#include "structure/StructureDialog.h"

#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"

#include <algorithm>

// Turns OK, once Accept agrees, and Cancel into a call of Close, which sets the result before it
// ends the dialog; Run then hands that result to the caller.
cStructureDialog::cStructureDialog(cWindow* owner, uint16_t templateNumber) : cBaseDialog(owner, 1)
{
    LoadTemplate(templateNumber);
}

uint16_t cStructureDialog::Run()
{
    // Cleared first, so that a dialog ended without Close counts as cancelled.
    SetResult(0);
    Execute();
    return GetResult();
}

uint16_t cStructureDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdOk) {
        if (Accept())
            Close(1);
        // Handled even when Accept refuses, so the base does not see OK.
        return 1;
    }
    if (command == kCmdCancel) {
        Close(0);
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

cString cStructureDialog::TrimmedText(uint16_t id)
{
    cString text;
    GetItemText(id, text);
    return text.Trim();
}

void cStructureDialog::FillFromGroup(uint16_t listId, int16_t group, int32_t selected, uint16_t first)
{
    FillListFromGroup(listId, group, first);
    cListBox& list = *FindListItem(listId);
    list.SetCurSel(std::clamp<int32_t>(selected, 0, list.GetCount() - 1));
}

void cStructureDialog::Close(uint16_t result)
{
    SetResult(result);
    EndDialog();
}
