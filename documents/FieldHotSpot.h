// cFieldHotSpot: a push button placed over a script button of a form. A
// click on it (the mouse pressed and released inside it, or Space or Enter
// while it has the focus) runs its document's saved script of its name.
#pragma once

#include "platform/ksscl/Button.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cDirector;
class cEditAccessDocument;

class cFieldHotSpot : public cPushButton {
public:
    // `caption` is the script name with every '&' doubled; `number` counts
    // the form's hot spots from 1.
    cFieldHotSpot(cView* panorama, cEditAccessDocument* document, const cString& scriptName, const cString& caption,
                  uint16_t id, const cRect& frame, uint16_t number);
    ~cFieldHotSpot() override;

    KS_CLASS_IDENTITY(cFieldHotSpot, cPushButton)

    const cString& GetScriptName() const { return scriptName_; }
    uint16_t GetNumber() const { return number_; }
    // The rectangle on the form, in layout coordinates.
    const cRect& GetLayoutRect() const { return layoutRect_; }
    void SetLayoutRect(const cRect& rect) { layoutRect_ = rect; }
    // Runs the script as a click would; the document's answer.
    uint16_t RunScript();

    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;

private:
    cEditAccessDocument* document_;
    cString scriptName_;
    cRect layoutRect_;
    uint16_t number_;
    std::unique_ptr<cDirector> clicks_;
};
