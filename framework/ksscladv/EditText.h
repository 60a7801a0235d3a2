// Edit text: a selectable text that the user edits through its storage:
// typing, deleting, splitting and joining lines, cutting and pasting. Every
// edit answers 0 and changes nothing while the control is read-only, and
// answers 0 without moving the caret when the storage refuses it.
#pragma once

#include "framework/ksscladv/SelectText.h"

#include <cstdint>
#include <vector>

class cEditText : public cSelectText {
public:
    cEditText(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr);
    cEditText(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cEditText, cSelectText)

    // Each answers 1 when done.
    uint16_t InsertChar(char character, uint16_t repeat = 1);
    uint16_t NewLine();
    // The selection, or the character at the caret (joining the next line
    // at a line's end).
    uint16_t DeleteForward();
    uint16_t DeleteSelection();
    uint16_t Cut();
    uint16_t Paste();
    // The lines at the position; the caret goes to the end of what came in.
    uint16_t InsertText(const std::vector<cString>& lines, int32_t line, int32_t column);
    // Text is on the clipboard.
    bool CanPaste() const;

    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool IsReadOnly() const { return readOnly_; }

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;

private:
    bool readOnly_ = false;
};
