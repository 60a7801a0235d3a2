// The report dialogs' base: the run, OK through Accept, the protected
// command handling and the warnings.
#include "reports/ReportDialog.h"

#include "core/MessageBox.h"
#include "engine/EngineDatabase.h"
#include "core/ErrorReporter.h"
#include "platform/kssel/CatchFrame.h"
#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/Constants.h"

using namespace reports;

std::vector<cFieldChoice> reports::FieldChoices(cEngineDatabase& database, uint16_t mask)
{
    std::vector<cFieldChoice> choices;
    const uint16_t count = database.GetFieldCount();
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t id = database.GetFieldIdAt(i);
        const uint16_t type = database.GetFieldType(id);
        // The type must share a bit with the mask: 0xFF7F lacks only 0x80, so a type of 0x80 gives
        // 0 and is left out.
        if ((type & mask) && !database.IsFieldHidden(id))
            choices.push_back({database.GetFieldNameString(id), id, type});
    }
    return choices;
}

cReportDialog::cReportDialog(cWindow* parent, uint16_t templateNumber) : cBaseDialog(parent, 1)
{
    LoadTemplate(templateNumber);
}

uint16_t cReportDialog::Run()
{
    // The default answer until Close replaces it.
    SetResult(kCmdCancel);
    Prepare();
    return Execute();
}

uint16_t cReportDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    try {
        cCatchFrame frame;
        // The dialog's own handler goes first, so an override that takes kCmdOk bypasses Accept.
        if (Command(command, source))
            return 1;
        if (command == kCmdOk) {
            if (Accept())
                Close(kCmdOk);
            // A refused OK also counts as handled, so it never reaches the base.
            return 1;
        }
        return cBaseDialog::DoCommand(command, source, value);
    } catch (const cExceptionObject& failure) {
        // The frame is already destroyed here; exceptions of other types pass on to the caller.
        CommandFailed(failure);
        return 1;
    }
}

void cReportDialog::Warn(uint16_t text, uint16_t caption)
{
    // Both numbers are looked up in kGroupMessages, so a caption from another group will not do.
    cWarningBox box(GetWindow(), text, kGroupMessages, caption, kGroupMessages, kBoxOk);
    box.Run();
}

void cReportDialog::CommandFailed(const cExceptionObject& failure)
{
    ReportException(failure);
}

// Does not ask Accept; a Command override calling this with kCmdOk must check and write first.
void cReportDialog::Close(uint16_t result)
{
    SetResult(result);
    EndDialog();
}
