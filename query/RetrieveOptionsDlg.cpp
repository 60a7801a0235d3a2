// The retrieve options dialog.
#include "query/RetrieveOptionsDlg.h"

#include "engine/EngineSpec.h"
#include "platform/ksscl/Constants.h"
#include "query/Constants.h"

using namespace query::optionsdlg;

// Shows a retrieve spec's inverted and match-any settings as two pairs of radio buttons and writes
// both back into the caller's spec on OK.
cRetrieveOptionsDlg::cRetrieveOptionsDlg(cWindow* parent, cRetrieveSpec& spec) : cBaseDialog(parent, 1), spec_(spec)
{
    LoadTemplate(kTemplate);
}

uint16_t cRetrieveOptionsDlg::Run()
{
    SelectRadioButton(spec_.GetInverted() ? kFirstOn : kFirstOff);
    SelectRadioButton(spec_.GetMatchAny() ? kSecondOn : kSecondOff);
    return cBaseDialog::Run();
}

uint16_t cRetrieveOptionsDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kCmdOk)
        return cBaseDialog::DoCommand(command, source, value);
    // The spec is written only here, so leaving the dialog by another command keeps its options
    // unchanged.
    spec_.SetInverted(IsItemChecked(kFirstOn) ? 1 : 0);
    spec_.SetMatchAny(IsItemChecked(kSecondOn) ? 1 : 0);
    SetResult(kCmdOk);
    EndDialog();
    return 1;
}
