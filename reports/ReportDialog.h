// cReportDialog: the base of the report dialogs. It is built from its
// template, centred when it runs, ends with 2 for OK and 3 for Cancel, and
// writes into what it edits only on OK (each dialog's Accept). An
// exception of the reportable kind while a command is handled is shown
// and the dialog stays open. Warnings come from the reports' message
// group.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

class cEngineDatabase;
class cExceptionObject;

namespace reports {

// String groups of the report dialogs.
inline constexpr int16_t kGroupPartTexts = 2001;
inline constexpr int16_t kGroupSummaryKinds = 2003;
inline constexpr int16_t kGroupMessages = 2004;
inline constexpr int16_t kGroupDialogTexts = 2005;
inline constexpr int16_t kGroupBreakModes = 2006;

namespace msg {
inline constexpr uint16_t kCaptionReport = 8;  // caption of group 2004
inline constexpr uint16_t kCaptionDesign = 9;  // caption of group 2004
inline constexpr uint16_t kFormatFailed = 15;
inline constexpr uint16_t kDeletePartQuestion = 20;
inline constexpr uint16_t kBreakModesSynced = 21;
inline constexpr uint16_t kPartLocked = 29;
inline constexpr uint16_t kPartsFull = 34;
inline constexpr uint16_t kNoColumnNumber = 1005;
inline constexpr uint16_t kColumnNumberUsed = 1006;
}  // namespace msg

// A database field a report dialog offers.
struct cFieldChoice {
    cString name;
    uint16_t id = 0;
    uint16_t type = 0;
};

// The fields the user may see whose type has a bit of the mask, in the
// database's order.
std::vector<cFieldChoice> FieldChoices(cEngineDatabase& database, uint16_t mask);

// Type masks of the lists.
inline constexpr uint16_t kEveryType = 0xFFFF;
inline constexpr uint16_t kEveryTypeButPictures = 0xFF7F;

}  // namespace reports

class cReportDialog : public cBaseDialog {
public:
    KS_CLASS_IDENTITY(cReportDialog, cBaseDialog)

    // Prepares the controls (Prepare), executes, and on OK lets Accept
    // have checked and written; answers 2 or 3 (or the command that
    // ended it).
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // A warning of the reports' message group, with caption 9 unless told.
    void Warn(uint16_t text, uint16_t caption = reports::msg::kCaptionDesign);

protected:
    cReportDialog(cWindow* parent, uint16_t templateNumber);

    virtual void Prepare() {}
    // At OK: false keeps the dialog open (the dialog has said why);
    // true closes it with 2 after the dialog has written what it edits.
    virtual bool Accept() { return true; }
    // The dialog's own commands; false hands the command to the base.
    virtual bool Command(uint16_t, cObject*) { return false; }
    // An exception of the reportable kind left a command: shown through the
    // reporter unless the dialog says otherwise.
    virtual void CommandFailed(const cExceptionObject& failure);
    // Ends the dialog with the result at once.
    void Close(uint16_t result);
};
