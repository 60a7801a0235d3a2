// A director is the handler over a group of views: the controls of a
// dialog, of a tool pane, of a preferences page. Controls report to it:
// commands with their command number (a push button, a check box), 18 for
// a choice (a combo box; the director turns it into the box's command) and
// 17 for mere activity (swallowed), and the notifications below. What the
// director does not handle goes to its supervisor.
#pragma once

#include "platform/ksscl/Handler.h"

#include <cstdint>

class cComboBox;
class cEditField;
class cListBox;
class cView;
class cWindow;

class cDirector : public cHandler {
public:
    // The views are those inside `enclosure` (set later for none);
    // `supervisor` takes what the director does not handle.
    explicit cDirector(cView* enclosure = nullptr, cHandler* supervisor = nullptr);
    ~cDirector() override;

    KS_CLASS_IDENTITY(cDirector, cHandler)

    // The view the director's group lives in; the views inside it report to
    // this director.
    cView* GetEnclosure() const { return enclosure_; }
    void SetEnclosure(cView* enclosure);

    // The view of the group with the item id, or none; the typed finds also
    // answer none for a view of another kind.
    cView* FindItem(uint16_t id) const;
    cEditField* FindEditItem(uint16_t id) const;
    cListBox* FindListItem(uint16_t id) const;
    // Enables (flag nonzero) or disables the item; nothing for a missing id.
    void EnableItem(uint16_t id, uint16_t flag);
    // The window that ends a modal run of the group.
    virtual cWindow* GetOwner() const;

    // 17 is swallowed; 18 from a combo box becomes the box's own command,
    // from anything else it is swallowed; the rest goes to the supervisor.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // Notifications from the views of the group.
    virtual void NoteFocusGained(cView*) {}
    virtual void NoteFocusLost(cView*) {}
    virtual void ShowStatusText(const char*) {}
    // A control with notify bit 0 changed.
    virtual void OnControlChanged(cView*) {}
    // An edit's text changed.
    virtual void OnTextChanged(cEditField*) {}
    // The focus left a changed edit, or Enter was pressed in it.
    virtual void OnFieldCommitted(uint16_t, cEditField*) {}
    // A list's (or combo box's) selection changed.
    virtual void OnListNotify(cView*) {}
    // An item of a list was double-clicked; the base selects it.
    virtual void OnListDoubleClick(cView* list) { OnSelectItem(list); }
    virtual void OnSelectItem(cView*) {}
    // A push button without a command was pressed.
    virtual void OnItemEvent(cView*) {}
    // A picture button was released after a press on it; the base sends
    // the button's command as a push button does.
    virtual void ButtonPressed(cView* button);

private:
    cView* enclosure_;
};
