// cMeridianNISMultiEditText: the multi-line edit field that dialog
// templates name. Its first redraw after construction is the general view
// redraw instead of the edit field's own; every later one is the field's.
#pragma once

#include "platform/ksscl/EditField.h"

#include <cstdint>

class cDirector;

class cMeridianNISMultiEditText : public cEditField {
public:
    static constexpr int32_t kTextLimit = 32765;

    cMeridianNISMultiEditText(cView* enclosure, const cTemplateItem& item);
    // A multi-line field with the ES_ style bits and the text limit 32765.
    cMeridianNISMultiEditText(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style);

    KS_CLASS_IDENTITY(cMeridianNISMultiEditText, cEditField)

    void Redraw() override;
    uint16_t GetRedrawsToRoute() const { return redrawsToRoute_; }

    // The factory entered in the class registry under the class's name.
    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDirector& dialog);

private:
    uint16_t redrawsToRoute_ = 1;
};
