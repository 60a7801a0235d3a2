// The base of the standard controls. A control reports to its next handler
// (its director) with its command, which is its item id unless set
// otherwise; a control whose notify option is on also tells the director
// that it changed (OnControlChanged).
#pragma once

#include "platform/ksscl/View.h"

#include <cstdint>

class cFont;

class cControl : public cView {
public:
    KS_CLASS_IDENTITY(cControl, cView)

    uint16_t GetCommand() const { return command_; }
    void SetCommand(uint16_t command) { command_ = command; }
    // Option bit 0: tell the director of every change.
    void SetOptions(uint16_t options) { options_ = options; }
    uint16_t GetOptions() const { return options_; }
    void SetFont(const cFont& font);
    // The area inside the control's frame and scroll bars, in its own
    // coordinates.
    virtual cRect GetClientArea() const { return GetBounds(); }
    // The font the control shows its text in, and the height of its lines.
    cFont GetFont() const;
    int32_t LineHeight() const;

protected:
    cControl(cView* enclosure, const cTemplateItem& item);
    cControl(cView* enclosure, const cRect& frame, uint16_t id);

    // Sends the control's command to its director.
    void ReportCommand();
    // Tells the director of a change when the notify option is on.
    void ReportChange();

private:
    uint16_t command_;
    uint16_t options_ = 0;
};
