// The options dialogs of the retrieve and the update spec.
#include "query/SpecOptionsDlg.h"

#include "engine/EngineSpec.h"
#include "platform/ksscl/Constants.h"
#include "query/Constants.h"

using namespace query;

// Both dialogs keep a reference to the caller's spec, which must outlive them. Run copies the
// spec's options into the controls before the base runs the dialog, and DoCommand writes them back
// on OK alone. Every other command goes to the base with the spec untouched here.
cRetrieveOptionsDlg::cRetrieveOptionsDlg(cWindow* parent, cRetrieveSpec& spec) : cBaseDialog(parent, 1), spec_(spec)
{
    LoadTemplate(optionsdlg::kTemplate);
}

uint16_t cRetrieveOptionsDlg::Run()
{
    SelectRadioButton(spec_.GetInverted() ? optionsdlg::kFirstOn : optionsdlg::kFirstOff);
    SelectRadioButton(spec_.GetMatchAny() ? optionsdlg::kSecondOn : optionsdlg::kSecondOff);
    return cBaseDialog::Run();
}

uint16_t cRetrieveOptionsDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kCmdOk)
        return cBaseDialog::DoCommand(command, source, value);
    // The On button alone decides each pair: with the first pair's Off button selected, kFirstOn
    // is unchecked and 0 is stored.
    spec_.SetInverted(IsItemChecked(optionsdlg::kFirstOn) ? 1 : 0);
    spec_.SetMatchAny(IsItemChecked(optionsdlg::kSecondOn) ? 1 : 0);
    SetResult(kCmdOk);
    EndDialog();
    return 1;
}

cUpdateOptionsDlg::cUpdateOptionsDlg(cWindow* parent, cUpdateSpec& spec) : cBaseDialog(parent, 1), spec_(spec)
{
    LoadTemplate(updateoptionsdlg::kTemplate);
}

uint16_t cUpdateOptionsDlg::Run()
{
    // These are independent check boxes, not radio pairs, so the three steps can be switched on in
    // any combination.
    SetItemCheck(updateoptionsdlg::kEntryProgram, spec_.RunsEntryProgram());
    SetItemCheck(updateoptionsdlg::kRecordStep, spec_.RunsRecordStep());
    SetItemCheck(updateoptionsdlg::kExitProgram, spec_.RunsExitProgram());
    return cBaseDialog::Run();
}

uint16_t cUpdateOptionsDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kCmdOk)
        return cBaseDialog::DoCommand(command, source, value);
    spec_.SetRunsEntryProgram(IsItemChecked(updateoptionsdlg::kEntryProgram) ? 1 : 0);
    spec_.SetRunsRecordStep(IsItemChecked(updateoptionsdlg::kRecordStep) ? 1 : 0);
    spec_.SetRunsExitProgram(IsItemChecked(updateoptionsdlg::kExitProgram) ? 1 : 0);
    SetResult(kCmdOk);
    EndDialog();
    return 1;
}
