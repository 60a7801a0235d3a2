/*
 * Keeps a line template with the total already filled in and writes a finished copy of it into the
 * dialog for each phase; a dialog template without the text item still works and shows no line.
 */
#include "documents/RecoverDlg.h"

#include "core/ControlsProvider.h"
#include "documents/Constants.h"
#include "platform/ksscl/View.h"

namespace {

// Every caller shows the dialog at once and lets messages through once a
// second.
constexpr uint16_t kShowAtOnce = 0;
constexpr uint32_t kShowDelay = 2000;
constexpr uint32_t kPumpInterval = 1000;

cShortString Decimal(uint16_t value)
{
    cShortString text;
    text.FormatLong(value);
    return text;
}

}  // namespace

cRecoverDlg::cRecoverDlg(cApplication*, uint16_t templateNumber, uint16_t phases)
    : cRecoverDlg(static_cast<cWindow*>(nullptr), templateNumber, phases)
{
}

cRecoverDlg::cRecoverDlg(cWindow* owner, uint16_t templateNumber, uint16_t phases)
    : cStatusDialog(owner, templateNumber, kShowAtOnce, kShowDelay, kPumpInterval)
{
    phaseText_ = FindItem(kRecoveryPhaseText);
    if (phaseText_)
        phaseText_->GetText(phaseTemplate_);
    phaseTemplate_.SubstituteParam(2, Decimal(phases));
    ShowPhase(0);
}

cRecoverDlg::~cRecoverDlg() = default;

void cRecoverDlg::SetPhase(uint16_t phase)
{
    // The cast gives null for a missing control or one of another class, and the line below still
    // changes.
    if (auto* bar = dynamic_cast<cProgressBar*>(GetProgressControl()))
        bar->SetPercent(0);
    ShowPhase(phase);
}

void cRecoverDlg::ShowPhase(uint16_t phase)
{
    // Works on a copy: substituting in the member would use up parameter 1.
    cLongString line(phaseTemplate_);
    line.SubstituteParam(1, Decimal(phase));
    if (phaseText_)
        phaseText_->SetText(line);
}
