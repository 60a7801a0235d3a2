// The program's thin control classes, each a framework control of the same
// kind that dialog templates name by class name. What they add:
//
//   cMeridianPushButton   the template's style is cut to 0x40000000
//   cMeridianEditText     a border (WS_BORDER) whatever the template says
//   cMeridianComboBox     owner-drawn items (OwnerDrawLists.h)
//   cMeridianListBox      nothing
//   cMeridianDrawText     the system's window-text colour
//   cMeridianRadioButton  the template's style becomes BS_RADIOBUTTON
//   cMeridianCheckBox     the template's style becomes BS_AUTOCHECKBOX
//   cMeridianShadeBox     a bevel of two colours (both the ink at first),
//                         the second along the top and left when sunken
//   cMeridianGroupBox     nothing
//   cMeridianDialogPane   the system's window colour behind it
//
// The style adjustments are those the factories make before the control is
// built (the Adjust* functions). cMeridianPushButton answers the class
// questions with its own name; the others answer as their framework base.
#pragma once

#include "controls/OwnerDrawLists.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ButtonGroup.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/ShadeBox.h"
#include "platform/ksscl/StaticLabel.h"

#include <cstdint>

uint32_t AdjustPushButtonStyle(uint32_t style);
uint32_t AdjustEditStyle(uint32_t style);
uint32_t AdjustRadioStyle(uint32_t style);
uint32_t AdjustCheckStyle(uint32_t style);

class cMeridianPushButton : public cPushButton {
public:
    using cPushButton::cPushButton;

    KS_CLASS_IDENTITY(cMeridianPushButton, cPushButton)
};

class cMeridianEditText : public cEditField {
public:
    using cEditField::cEditField;
};

class cMeridianComboBox : public cOwnerDrawComboBox {
public:
    using cOwnerDrawComboBox::cOwnerDrawComboBox;
};

class cMeridianListBox : public cListBox {
public:
    using cListBox::cListBox;
};

class cMeridianDrawText : public cStaticLabel {
public:
    cMeridianDrawText(cView* enclosure, const cTemplateItem& item);
    cMeridianDrawText(cView* enclosure, const cRect& frame, uint16_t id, const char* text);
};

class cMeridianRadioButton : public cRadioButton {
public:
    using cRadioButton::cRadioButton;
};

class cMeridianCheckBox : public cCheckBox {
public:
    using cCheckBox::cCheckBox;
};

class cMeridianShadeBox : public cShadeBox {
public:
    cMeridianShadeBox(cView* enclosure, const cTemplateItem& item);
    cMeridianShadeBox(cView* enclosure, const cRect& frame, bool sunken, int16_t penWidth);

    void SetColours(uint32_t first, uint32_t second);
    uint32_t GetFirstColour() const { return first_; }
    uint32_t GetSecondColour() const { return second_; }
    // The box draws only while shown.
    void SetShown(bool shown);
    bool IsShown() const { return shown_; }

    void Draw(cPort& port, const cRect& area) override;

private:
    uint32_t first_;
    uint32_t second_;
    bool shown_ = true;
};

class cMeridianGroupBox : public cGroupBox {
public:
    using cGroupBox::cGroupBox;
};

class cMeridianDialogPane : public cPane {
public:
    cMeridianDialogPane(cView* enclosure, const cTemplateItem& item);
    cMeridianDialogPane(cView* enclosure, const cRect& frame);
};
