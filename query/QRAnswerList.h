// cOwnerDrawQRListBox: the request dialogues' list of the engine's
// choices. A typed character picks the choice it starts (the owner's
// type-ahead); Ctrl+A, Ctrl+J, Ctrl+A in a row shows how wide the current
// choices are in the list's font, for checking the engine's row sizes.
#pragma once

#include "platform/ksscl/ListBox.h"

#include <cstdint>
#include <string>
#include <vector>

class cDirector;
class cQRDlgDir;

class cOwnerDrawQRListBox : public cListBox {
public:
    cOwnerDrawQRListBox(cView* enclosure, const cTemplateItem& item, cQRDlgDir* owner);

    KS_CLASS_IDENTITY(cOwnerDrawQRListBox, cListBox)

    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;

    // Appends a choice: its value (without its key character when keyed)
    // and its description after it.
    void AddEntry(const std::string& value, const std::string& description, bool keyed);
    // How many choices show at once.
    uint16_t GetVisibleRows() const { return visibleRows_; }
    // The widths report of the choices in the list's font.
    std::string Diagnostic(const std::vector<std::string>& values);

    // The factory entered in the class registry under the class's name.
    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDirector& dialog);

private:
    void ShowDiagnostic();

    cQRDlgDir* owner_;
    uint16_t visibleRows_ = 0;
    // Steps through Ctrl+A (1), Ctrl+J (2); Ctrl+A then shows the report.
    uint16_t diagnosticState_ = 0;
};
