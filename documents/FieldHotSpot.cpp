// The hot spot over a script button: its clicks run the script.
#include "documents/FieldHotSpot.h"

#include "documents/EditAccessDocument.h"
#include "platform/ksscl/Director.h"
#include "platform/win/Constants.h"

namespace {

// The director of a hot spot: a push button without a command tells its
// director of every click.
class cHotSpotClicks : public cDirector {
public:
    cHotSpotClicks(cFieldHotSpot& hotSpot, cHandler* supervisor) : cDirector(nullptr, supervisor), hotSpot_(hotSpot)
    {
    }
    void OnItemEvent(cView*) override { hotSpot_.RunScript(); }

private:
    cFieldHotSpot& hotSpot_;
};

}  // namespace

cFieldHotSpot::cFieldHotSpot(cView* panorama, cEditAccessDocument* document, const cString& scriptName,
                             const cString& caption, uint16_t id, const cRect& frame, uint16_t number)
    : cPushButton(panorama, frame, id, caption.Text()), document_(document), scriptName_(scriptName), number_(number),
      clicks_(std::make_unique<cHotSpotClicks>(*this, document))
{
    SetCommand(0);
    SetDirector(clicks_.get());
}

cFieldHotSpot::~cFieldHotSpot()
{
    SetDirector(nullptr);
}

uint16_t cFieldHotSpot::RunScript()
{
    return document_ ? document_->RunNamedScript(scriptName_.Text()) : 0;
}

uint16_t cFieldHotSpot::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey == VK_RETURN) {
        Press();
        return 1;
    }
    return cPushButton::HandleKey(virtualKey, flags);
}
