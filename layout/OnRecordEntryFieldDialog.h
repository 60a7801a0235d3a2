// cOnRecordEntryFieldDialog: the layout's record-entry number, the
// statement number of the field program that runs when a record is entered
// on the form (0: none). The number has at most four digits.
#pragma once

#include "core/BaseDialog.h"

#include <cstdint>

class cOnRecordEntryFieldDialog : public cBaseDialog {
public:
    enum : uint16_t { kTemplate = 30640, kNumber = 101, kMostDigits = 4 };

    explicit cOnRecordEntryFieldDialog(cWindow* owner);

    KS_CLASS_IDENTITY(cOnRecordEntryFieldDialog, cBaseDialog)

    void LoadTemplate(uint16_t number) override;
    void SetNumber(uint16_t number);
    // 0 when the box holds no number.
    uint16_t GetNumber();
};

// The dialog on the number: true after OK, the number then the one typed.
bool EditRecordEntryNumber(cWindow* owner, uint16_t& number);
