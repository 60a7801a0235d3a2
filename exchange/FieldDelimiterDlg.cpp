// The delimited-text options dialog.
#include "exchange/FieldDelimiterDlg.h"

#include "exchange/Constants.h"
#include "platform/ksscl/Constants.h"

#include <iterator>

namespace exchange {

namespace {
// The character sets by their buttons, from kCharsetAutomatic.
constexpr uint16_t kCharsets[] = {impexp::charset::kAutomatic, impexp::charset::kDos, impexp::charset::kWindows,
                                  impexp::charset::kUtf8};

// The table and the buttons run in the same order, so an index is also the offset from the first
// button: kWindows, at index 2, gives kCharsetAutomatic + 2. A character set not in the table
// shows as automatic.
uint16_t CharsetButton(uint16_t charset)
{
    for (uint16_t i = 0; i < std::size(kCharsets); ++i)
        if (kCharsets[i] == charset)
            return uint16_t(kCharsetAutomatic + i);
    return kCharsetAutomatic;
}
}  // namespace

cFieldDelimiterDlg::cFieldDelimiterDlg(cWindow* owner, impexp::TextOptions& options)
    : cBaseDialog(owner, 1), options_(options)
{
    LoadTemplate(kTemplateFieldDelimiter);
    // The separator's number is also its button's id, so a value outside the group is replaced by
    // the first separator before it is used to select a button.
    const uint16_t control = options.control >= impexp::separator::kFirstControl &&
                                     options.control <= impexp::separator::kLastControl
                                 ? options.control
                                 : impexp::separator::kFirstControl;
    SelectRadioButton(control);
    SelectRadioButton(CharsetButton(options.charset));
    SetItemCheck(kQuotesCheck, options.quotes ? 1 : 0);
}

uint16_t cFieldDelimiterDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdOk:
        // options_ refers to the caller's structure and is written only in this case, so Cancel
        // has nothing to undo.
        options_.control = GetSelectedRadio(impexp::separator::kFirstControl);
        options_.quotes = IsItemChecked(kQuotesCheck) != 0;
        // The range check protects the table index; an answer outside the group leaves the
        // character set as it was.
        if (const uint16_t button = GetSelectedRadio(kCharsetAutomatic); button >= kCharsetAutomatic &&
                                                                        button <= kCharsetUtf8)
            options_.charset = kCharsets[button - kCharsetAutomatic];
        SetResult(1);
        EndDialog();
        return 1;
    case kCmdCancel:
        SetResult(0);
        EndDialog();
        return 1;
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

impexp::OptionsPrompt cFieldDelimiterDlg::Prompt(cWindow* owner)
{
    // The owner is captured as a bare pointer and must outlive the prompt. The dialog writes
    // straight into the options passed in.
    return [owner](impexp::TextOptions& options, bool) {
        cFieldDelimiterDlg dialog(owner, options);
        return int(dialog.Run());
    };
}

}  // namespace exchange
