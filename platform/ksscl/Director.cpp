// Directors find their items by walking the views of their enclosure.
#include "platform/ksscl/Director.h"

#include "platform/ksscl/BitmapButton.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/View.h"
#include "platform/ksscl/Window.h"

// Ties a group of controls to one handler, found by id through the enclosure and heard through
// commands. The director and its enclosure point at each other: SetEnclosure sets both sides and
// the destructor clears the view's side. A picture button's press becomes a command in DoCommand,
// where unhandled commands go on to cHandler.
cDirector::cDirector(cView* enclosure, cHandler* supervisor) : cHandler(supervisor), enclosure_(nullptr)
{
    SetEnclosure(enclosure);
}

cDirector::~cDirector()
{
    // The view may have been given another director since; that one must stay.
    if (enclosure_ && enclosure_->GetDirector() == this)
        enclosure_->SetDirector(nullptr);
}

void cDirector::SetEnclosure(cView* enclosure)
{
    enclosure_ = enclosure;
    if (enclosure)
        enclosure->SetDirector(this);
}

cView* cDirector::FindItem(uint16_t id) const
{
    return enclosure_ ? enclosure_->GetChild(id) : nullptr;
}

cEditField* cDirector::FindEditItem(uint16_t id) const
{
    // A null item casts to null, so a missing id needs no test of its own.
    return dynamic_cast<cEditField*>(FindItem(id));
}

cListBox* cDirector::FindListItem(uint16_t id) const
{
    return dynamic_cast<cListBox*>(FindItem(id));
}

void cDirector::EnableItem(uint16_t id, uint16_t flag)
{
    if (cView* item = FindItem(id))
        item->Enable(flag != 0);
}

cWindow* cDirector::GetOwner() const
{
    return enclosure_ ? enclosure_->GetWindow() : nullptr;
}

void cDirector::ButtonPressed(cView* button)
{
    if (auto* picture = dynamic_cast<cBitmapButton*>(button))
        DoCommand(picture->GetCommand(), button, 0);
}

uint16_t cDirector::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdControlActivity)
        return 1;
    if (command == kCmdControlChoice) {
        auto* box = dynamic_cast<cComboBox*>(source);
        // This second call is virtual too, so an override meets the box's command.
        return box ? DoCommand(box->GetCommand(), source, value) : 1;
    }
    return cHandler::DoCommand(command, source, value);
}
