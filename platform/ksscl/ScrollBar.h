// Scroll bars as controls of a dialog: SBS_VERT makes a vertical bar, any
// other style a horizontal one. A move by the user reaches OnScroll with
// the SB_ code and the new position.
#pragma once

#include "platform/ksscl/Control.h"

#include <cstdint>

class cScrollBar : public cControl {
public:
    static constexpr uint32_t kVertical = 0x0001;  // SBS_VERT

    cScrollBar(cView* enclosure, const cTemplateItem& item);
    cScrollBar(cView* enclosure, const cRect& frame, uint16_t id, bool vertical);

    KS_CLASS_IDENTITY(cScrollBar, cControl)

    void SetRange(int32_t minimum, int32_t maximum);
    int32_t GetPosition() const;
    void SetPosition(int32_t position);
    virtual void OnScroll(uint16_t, int32_t) {}

private:
    void Build(bool vertical);
};
