// cBaseDialog: the base of every dialog of the program. Over the framework's
// dialog it adds building from a template of the program's resource
// library, a modal run that hides the cursor and may centre the dialog on
// the screen, and typed access to the dialog's controls by control id.
//
// The closing protocol is the framework dialog's (DoCommand): commands 2
// and 5 close the dialog with that result when Validate agrees, 3 and 6
// close it at once, 4 and 0x1005 ask for help. The dialog's result is the
// command that closed it.
#pragma once

#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Geometry.h"

#include <cstdint>

class cString;

class cBaseDialog : public cDialog {
public:
    // The dialog's window belongs to the parent (none: the application's
    // active window). A nonzero centre flag centres it when it is executed.
    cBaseDialog(cWindow* parent, uint16_t centre);
    ~cBaseDialog() override;

    KS_CLASS_IDENTITY(cBaseDialog, cDialog)

    // Hides the cursor, centres the dialog when asked, runs it modally and
    // shows the cursor as it was; answers the result.
    uint16_t Execute() override;

    // Builds the controls from template `number` of the program's resource
    // module; throws cResourceException when it has no such template.
    virtual void LoadTemplate(uint16_t number);
    // Execute, then the result.
    virtual uint16_t Run();

    // Makes the radio button the selected one of its group, as a click
    // would.
    virtual void SelectRadioButton(uint16_t id);
    // The id of the selected button of the group (a group box, or the group
    // of the radio button with the id); 0 when none is selected.
    virtual uint16_t GetSelectedRadio(uint16_t groupId);
    // Check boxes and radio buttons; a missing control reads as unchecked.
    virtual uint16_t IsItemChecked(uint16_t id);
    virtual void CheckItem(uint16_t id);
    virtual void UncheckItem(uint16_t id);
    // CheckItem when the flag is nonzero, else UncheckItem.
    virtual void SetItemCheck(uint16_t id, uint16_t flag);
    // A missing control reads as empty and ignores a text.
    virtual void GetItemText(uint16_t id, cString& text);
    virtual void SetItemText(uint16_t id, const char* text);
    // The control's text as a 16-bit number: the number it begins with, or
    // 0. `isNumber`, when given, tells whether the whole text is a whole
    // number that fits, so that a dialog can refuse anything else.
    virtual int16_t GetItemInt(uint16_t id, bool* isNumber = nullptr);
    virtual void SetItemInt(uint16_t id, int16_t value);
    // The list holds the texts of the group of the program's resource
    // module, from number `first` up to the first one missing.
    void FillListFromGroup(uint16_t listId, int16_t group, uint16_t first);

protected:
    // Moves the window to the centre of the screen when the centre flag is
    // set (see CentredFrame).
    void CentreOnScreen();

private:
    uint16_t centre_;
};

// The frame moved so that it is centred horizontally on a screen of that
// size and its top sits at one third of the free height.
cRect CentredFrame(const cRect& frame, int32_t screenWidth, int32_t screenHeight);
