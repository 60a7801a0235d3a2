// Button groups keep one radio button of their group selected. A group box
// is a button group drawn as a titled frame: radio buttons that follow a
// group box in a template belong to it, so the dialog finds the group by
// the box's id. A group made for radio buttons without a box shows nothing.
// Groups of other buttons (the program's picture buttons) adopt the views
// that follow them in a template themselves.
#pragma once

#include "platform/ksscl/Control.h"

#include <cstdint>
#include <vector>

class cRadioButton;

class cButtonGroup : public cControl {
public:
    // An invisible group.
    cButtonGroup(cView* enclosure, uint16_t id);
    // A group built from a template item, shown by its own drawing.
    cButtonGroup(cView* enclosure, const cTemplateItem& item, bool invisible);
    ~cButtonGroup() override;

    KS_CLASS_IDENTITY(cButtonGroup, cControl)

    void AddButton(cRadioButton* button);
    void ForgetButton(cRadioButton* button);
    const std::vector<cRadioButton*>& GetButtons() const { return buttons_; }
    // Selects the button (clearing the others) and delivers its command,
    // as a click would.
    void SelectButton(cRadioButton* button);
    // The same by the button's id; false when no button has it.
    bool SelectById(uint16_t id);
    // The id of the selected button, or 0 when none is selected.
    uint16_t GetSelectedId() const;
    cRadioButton* GetSelected() const;
    uint16_t TakeFocus() override { return 0; }
    // A group of other buttons than radio buttons takes the views that
    // follow it in a template while it answers true.
    virtual bool AdoptMember(cView*) { return false; }

protected:
    // For group boxes: the frame is the widget.
    cButtonGroup(cView* enclosure, const cTemplateItem& item);
    cButtonGroup(cView* enclosure, const cRect& frame, uint16_t id);
    // A button joined the group.
    virtual void OnAddButton(cRadioButton*) {}

private:
    std::vector<cRadioButton*> buttons_;
};

class cGroupBox : public cButtonGroup {
public:
    cGroupBox(cView* enclosure, const cTemplateItem& item);
    cGroupBox(cView* enclosure, const cRect& frame, uint16_t id, const char* title);

    KS_CLASS_IDENTITY(cGroupBox, cButtonGroup)

    void GetText(cString& text) const override;
    void SetText(const char* text) override;
    using cView::SetText;

private:
    void Build(const cString& title);
};
