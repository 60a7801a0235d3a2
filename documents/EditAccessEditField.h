// cEditAccessEditField: the in-place field editor of an edit-access
// panorama, a multi-line edit field over one field of the form. Tab and
// Shift+Tab move to the next and the previous field, Enter without Ctrl to
// the next field (the character is not inserted; with Ctrl it is); every
// move of the caret scrolls the panorama so that the caret shows.
#pragma once

#include "platform/ksscl/EditField.h"

#include <cstdint>

class cEditAccessPanorama;

class cEditAccessEditField : public cEditField {
public:
    // Over `frame` in the panorama's pane, with the field's style.
    cEditAccessEditField(cEditAccessPanorama* panorama, const cRect& frame, uint32_t style,
                         int32_t limit = kDefaultLimit);

    KS_CLASS_IDENTITY(cEditAccessEditField, cEditField)

    cEditAccessPanorama* GetPanorama() const { return panorama_; }
    // The selected text.
    cString GetSelectedText() const;
    bool HasSelection() const;
    // The program keeps the undo of its editors; this one has none.
    virtual bool CanUndo() const { return false; }

    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    void OnCaretMoved(cPoint caret, uint16_t mode) override;

private:
    cEditAccessPanorama* panorama_;
};
