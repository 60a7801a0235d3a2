/*
 * Builds a multi-line edit field from a dialog template or directly in code, and sends its first
 * redraw through the plain view redraw.
 */
#include "core/MeridianNISMultiEditText.h"

#include "platform/win/Constants.h"

cMeridianNISMultiEditText::cMeridianNISMultiEditText(cView* enclosure, const cTemplateItem& item)
    : cEditField(enclosure, item)
{
}

cMeridianNISMultiEditText::cMeridianNISMultiEditText(cView* enclosure, const cRect& frame, uint16_t id,
                                                     uint32_t style)
    : cEditField(enclosure, frame, id, style | ES_MULTILINE, kTextLimit)
{
}

void cMeridianNISMultiEditText::Redraw()
{
    // Testing before decrementing keeps the unsigned counter from wrapping: 1 becomes 0 and then
    // stays 0.
    if (redrawsToRoute_ > 0) {
        --redrawsToRoute_;
        cView::Redraw();
        return;
    }
    cEditField::Redraw();
}

cView* cMeridianNISMultiEditText::Create(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    cView* owner = ResolveParentObject(LookupWindowObject(windowId));
    // Without an owner no field is built and the caller gets null.
    return owner ? new cMeridianNISMultiEditText(owner, item) : nullptr;
}
