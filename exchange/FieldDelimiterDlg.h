// cFieldDelimiterDlg: the options of the delimited-text filters (template
// 30292): the separator between fields (one of the radio buttons 103 to
// 108, the numbers the options text keeps), the file's character set and
// whether texts are in quotes. OK writes them back; Cancel leaves them.
#pragma once

#include "core/BaseDialog.h"
#include "platform/ksimpexp/ImpExp.h"

namespace exchange {

class cFieldDelimiterDlg : public cBaseDialog {
public:
    cFieldDelimiterDlg(cWindow* owner, impexp::TextOptions& options);
    KS_CLASS_IDENTITY(cFieldDelimiterDlg, cBaseDialog)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // The prompt the filters call: runs the dialog, 1 for OK, 0 for Cancel.
    static impexp::OptionsPrompt Prompt(cWindow* owner);

private:
    impexp::TextOptions& options_;
};

}  // namespace exchange
