// The controls of the tool bar and the tool pane:
//
//   cTBPushButton         a push button that reports its press as status help
//   cToolBarComboBox      a combo box of owner-drawn items in a font half the
//                         bar's height, that remembers whether the last key
//                         pressed in it was Escape
//   cToggleButton         a two-state picture button
//   cTBPictureButton      a picture push button: what a cTBPushButton item
//                         that names a picture builds
//   cMeridianModalButton  a picture button of a mutually exclusive set
//   cModalButtonGroup     that set (the mode buttons are group 18482); in a
//                         template, the modal buttons that follow the group
//                         belong to it
//
// Picture buttons draw one of the five images of their picture by their
// state: 4 disabled; 3 checked or pressed, with the pointer on it; 2 checked
// or pressed; 1 the pointer on it; 0 otherwise. A button that names no
// picture draws nothing and keeps its template's size.
//
// The tool bar's controls answer the application's questions about them
// (cToolBarItem): a control is in use while it shows in the layout in force.
#pragma once

#include "controls/OwnerDrawLists.h"
#include "core/ControlsProvider.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/BitmapButton.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ButtonGroup.h"
#include "platform/ksscl/Font.h"

#include <cstdint>
#include <memory>
#include <vector>

class cModalButtonGroup;

// On the tool bar, a push button is in use while it is enabled.
class cTBPushButton : public cPushButton, public cToolBarItem {
public:
    using cPushButton::cPushButton;

    KS_CLASS_IDENTITY(cTBPushButton, cPushButton)

    void NotePress(cPoint point) override;
    void NoteRelease(cPoint point) override;

    // cToolBarItem: enabled or not.
    uint16_t GetState() const override { return IsEnabled() ? 1 : 0; }
    void SetState(uint16_t state) override { Enable(state != 0); }
    void SetSelection(int16_t) override {}
};

class cToolBarComboBox : public cOwnerDrawComboBox, public cToolBarItem {
public:
    cToolBarComboBox(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cToolBarComboBox, cComboBox)

    bool IsEscapePending() const { return escape_; }
    void ClearEscape() { escape_ = false; }
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    void NotePress(cPoint point) override;
    void NoteRelease(cPoint point) override;

    // cToolBarItem.
    uint16_t GetState() const override { return IsVisible() ? 1 : 0; }
    void SetState(uint16_t state) override;
    using cOwnerDrawComboBox::SetSelection;
    void SetSelection(int16_t selection) override { cOwnerDrawComboBox::SetSelection(selection); }

private:
    bool escape_ = false;
};

// A picture button with the five images of the tool bar's buttons.
class cToolPictureButton : public cBitmapButton {
public:
    // Sizes the button to one image, keeping its top-left corner.
    void SizeToPicture();
    const cBitmap* GetPicture() const { return picture_.get(); }
    virtual bool IsChecked() const = 0;
    // The image the state shows (see above).
    uint16_t ImageIndex() const;
    void Draw(cPort& port, const cRect& area) override;

protected:
    // The picture is bitmap `picture` of the resource library (none for 0);
    // throws as cBitmap when it is missing.
    cToolPictureButton(cView* enclosure, const cTemplateItem& item);
    cToolPictureButton(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture);

    // The status help of a press on the button, unless GivesStatusHelp says
    // no: the pre-press hook shows it, a move on the button while another
    // holds the press moves it here, the pre-release hook clears it. The
    // down and up forms answer true for a hook's call, which goes no
    // further.
    virtual bool GivesStatusHelp() const { return true; }
    bool NoteHelpDown(cPoint point, uint16_t flags);
    void NoteHelpMove(cPoint point, uint16_t flags);
    bool NoteHelpUp(cPoint point, uint16_t flags);

private:
    void LoadPicture(uint16_t number);

    std::unique_ptr<cBitmap> picture_;
};

// On the tool bar, a toggle button is in use while it is checked.
class cToggleButton : public cToolPictureButton, public cToolBarItem {
public:
    cToggleButton(cView* enclosure, const cTemplateItem& item);
    cToggleButton(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture);

    KS_CLASS_IDENTITY(cToggleButton, cBitmapButton)

    bool IsChecked() const override { return checked_; }
    void Check();
    void Uncheck();
    // A button off the tool bar reports no status help.
    void SetNoStatusHelp(bool none) { noStatusHelp_ = none; }
    bool HasNoStatusHelp() const { return noStatusHelp_; }

    // cToolBarItem: checked or not; a selection means nothing to it (the
    // button state word is cBitmapButton::GetState).
    uint16_t GetState() const override { return checked_ ? 1 : 0; }
    void SetState(uint16_t state) override { state ? Check() : Uncheck(); }
    void SetSelection(int16_t) override {}

    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseMove(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;

protected:
    bool GivesStatusHelp() const override { return !noStatusHelp_; }

private:
    bool checked_ = false;
    bool pressedInside_ = false;
    bool noStatusHelp_ = false;
};

// On the tool bar, a picture push button sends its command at each click
// and never stays down; it is in use while it is enabled (record entry's
// moves between records and fields).
class cTBPictureButton : public cToolPictureButton, public cToolBarItem {
public:
    cTBPictureButton(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cTBPictureButton, cBitmapButton)

    bool IsChecked() const override { return false; }

    // cToolBarItem: enabled or not (the button state word is
    // cBitmapButton::GetState).
    uint16_t GetState() const override { return IsEnabled() ? 1 : 0; }
    void SetState(uint16_t state) override { Enable(state != 0); }
    void SetSelection(int16_t) override {}

    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseMove(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;
};

class cMeridianModalButton : public cToolPictureButton {
public:
    cMeridianModalButton(cView* enclosure, const cTemplateItem& item);
    // Joins the group.
    cMeridianModalButton(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture,
                         cModalButtonGroup* group);
    ~cMeridianModalButton() override;

    KS_CLASS_IDENTITY(cMeridianModalButton, cBitmapButton)

    bool IsChecked() const override { return checked_; }
    void Check();
    void Uncheck();
    cModalButtonGroup* GetGroup() const { return group_; }

    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoDoubleClick(cPoint point, uint16_t flags) override;
    void DoMouseMove(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;

private:
    friend class cModalButtonGroup;

    bool checked_ = false;
    bool pressedInside_ = false;
    bool tracking_ = false;
    cModalButtonGroup* group_ = nullptr;
};

class cModalButtonGroup : public cButtonGroup, public cToolBarItem {
public:
    cModalButtonGroup(cView* enclosure, const cTemplateItem& item);
    cModalButtonGroup(cView* enclosure, uint16_t id);
    ~cModalButtonGroup() override;

    KS_CLASS_IDENTITY(cModalButtonGroup, cButtonGroup)

    // 1 when the current button changed or was set: the old one (if any)
    // is unchecked, the given one (if any) becomes current and is checked.
    // Nothing to do (no button and none given, or the checked current one
    // given again) answers 0.
    uint16_t SelectButton(cMeridianModalButton* button);
    // 0 selects none; an id that names no modal button of the group too.
    void SelectById(uint16_t id);
    cMeridianModalButton* GetCurrent() const { return current_; }
    void AddModalButton(cMeridianModalButton* button);
    // Leaves the group without a current button when it is the one;
    // answers the current button as it was.
    cMeridianModalButton* ForgetButton(cMeridianModalButton* button);
    const std::vector<cMeridianModalButton*>& GetModalButtons() const { return buttons_; }

    bool AdoptMember(cView* view) override;

    // cToolBarItem: the selection is the id of the button to select.
    uint16_t GetState() const override { return IsVisible() ? 1 : 0; }
    void SetState(uint16_t state) override;
    void SetSelection(int16_t selection) override;

private:
    std::vector<cMeridianModalButton*> buttons_;
    cMeridianModalButton* current_ = nullptr;
};

// The modal button group the control belongs to, or none.
cModalButtonGroup* GroupOf(const cView& control);
