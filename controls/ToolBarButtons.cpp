// The tool bar's buttons, combo boxes and the modal button group.
#include "controls/ToolBarButtons.h"

#include "controls/Pictures.h"
#include "controls/ToolBar.h"
#include "core/AppServices.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/win/Constants.h"

namespace {

// Turns mouse input on the tool bar's controls into two things: status help, and the checked state
// of toggle and modal buttons. A call flagged as a mouse hook serves the help and stops there;
// other presses and releases go on to the button's own handling. Modal buttons share a group that
// holds the current one, and while a press is held their look can differ from that choice, which
// the release settles. Buttons and group point at each other, so each side unhooks itself when
// destroyed.
constexpr uint16_t kButtonImages = 5;

bool Hits(const cView& view, cPoint point)
{
    return view.GetBounds().Contains(point);
}

}  // namespace

// ---- Push buttons and combo boxes ------------------------------------------------

void cTBPushButton::NotePress(cPoint point)
{
    if (Hits(*this, point))
        SetPressedControl(*this);
}

void cTBPushButton::NoteRelease(cPoint point)
{
    if (cToolBar* bar = ToolBarOf(*this); bar && Hits(*this, point))
        ClearPressedControl(*bar);
}

// The box's font is half as high as the bar it sits on.
cToolBarComboBox::cToolBarComboBox(cView* enclosure, const cTemplateItem& item) : cOwnerDrawComboBox(enclosure, item)
{
    // A bar 30 high gives a font of 15. With no enclosure, or a height below 2, the font is left
    // alone, as half would be 0.
    const int32_t height = enclosure ? enclosure->GetBounds().Height() : 0;
    if (height > 1)
        SetFont(cFont(kFontKindPixels, int16_t(height / 2), 0));
}

uint16_t cToolBarComboBox::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    // Each key overwrites the mark, so Escape followed by another key leaves it false. It is set
    // before the base handles the key, so anything that runs from there already sees it.
    escape_ = virtualKey == VK_ESCAPE;
    return cOwnerDrawComboBox::HandleKey(virtualKey, flags);
}

void cToolBarComboBox::NotePress(cPoint point)
{
    if (Hits(*this, point))
        SetPressedControl(*this);
}

void cToolBarComboBox::NoteRelease(cPoint point)
{
    if (cToolBar* bar = ToolBarOf(*this); bar && Hits(*this, point))
        ClearPressedControl(*bar);
}

void cToolBarComboBox::SetState(uint16_t state)
{
    if (state)
        Show();
    else
        Hide();
}

// ---- Picture buttons --------------------------------------------------------------

cToolPictureButton::cToolPictureButton(cView* enclosure, const cTemplateItem& item) : cBitmapButton(enclosure, item)
{
    LoadPicture(item.Word(TemplateItemOffset::kPicture));
}

cToolPictureButton::cToolPictureButton(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture)
    : cBitmapButton(enclosure, frame, id)
{
    LoadPicture(picture);
}

void cToolPictureButton::LoadPicture(uint16_t number)
{
    picture_ = LoadControlPicture(number, kButtonImages);
    SizeToPicture();
}

void cToolPictureButton::SizeToPicture()
{
    SizeToImage(*this, picture_.get());
}

// Disabled is tested first and wins: a checked button with the pointer on it gives 3, but 4 once
// disabled.
uint16_t cToolPictureButton::ImageIndex() const
{
    const uint16_t state = GetState();
    const bool down = IsChecked() || (state & kStatePressed);
    const bool over = state & kStateHighlighted;
    if (state & kStateDisabled)
        return 4;
    if (down)
        return over ? 3 : 2;
    return over ? 1 : 0;
}

void cToolPictureButton::Draw(cPort& port, const cRect&)
{
    if (picture_)
        picture_->DrawImage(port, ImageIndex(), {0, 0}, SRCCOPY);
}

// The answer tells the caller whether to stop, and depends on the hook flag alone: it is true even
// when the point is off the button or the button gives no help.
bool cToolPictureButton::NoteHelpDown(cPoint point, uint16_t flags)
{
    if (!(flags & kMouseHook))
        return false;
    if (Hits(*this, point) && GivesStatusHelp())
        SetPressedControl(*this);
    return true;
}

// Has no answer, because callers pass the move on to the base in either case.
void cToolPictureButton::NoteHelpMove(cPoint point, uint16_t flags)
{
    if ((flags & kMouseOtherHolds) && Hits(*this, point) && GivesStatusHelp())
        MovePressedControl(*this);
}

bool cToolPictureButton::NoteHelpUp(cPoint point, uint16_t flags)
{
    if (!(flags & kMouseHook))
        return false;
    if (cToolBar* bar = ToolBarOf(*this); bar && Hits(*this, point) && GivesStatusHelp())
        ClearPressedControl(*bar);
    return true;
}

// ---- Picture push buttons ----------------------------------------------------------

// The item may give the command apart from the id, so that the button is
// found by the command it stands for and sends its own.
cTBPictureButton::cTBPictureButton(cView* enclosure, const cTemplateItem& item) : cToolPictureButton(enclosure, item)
{
    // A command of 0 in the item leaves the button's command as it was.
    if (const uint16_t command = item.Word(TemplateItemOffset::kCommand))
        SetCommand(command);
}

void cTBPictureButton::DoMouseDown(cPoint point, uint16_t flags)
{
    if (!NoteHelpDown(point, flags))
        cToolPictureButton::DoMouseDown(point, flags);
}

void cTBPictureButton::DoMouseMove(cPoint point, uint16_t flags)
{
    NoteHelpMove(point, flags);
    cToolPictureButton::DoMouseMove(point, flags);
}

void cTBPictureButton::DoMouseUp(cPoint point, uint16_t flags)
{
    if (!NoteHelpUp(point, flags))
        cToolPictureButton::DoMouseUp(point, flags);
}

// ---- Toggle buttons ----------------------------------------------------------------

cToggleButton::cToggleButton(cView* enclosure, const cTemplateItem& item) : cToolPictureButton(enclosure, item) {}

cToggleButton::cToggleButton(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture)
    : cToolPictureButton(enclosure, frame, id, picture)
{
    SetOptions(1);
}

void cToggleButton::Check()
{
    checked_ = true;
    Refresh();
}

void cToggleButton::Uncheck()
{
    checked_ = false;
    Refresh();
}

void cToggleButton::DoMouseDown(cPoint point, uint16_t flags)
{
    if (NoteHelpDown(point, flags))
        return;
    // Set after the hook's call has been turned away, so the hook cannot disturb the record of a
    // real press.
    pressedInside_ = Hits(*this, point);
    cToolPictureButton::DoMouseDown(point, flags);
}

void cToggleButton::DoMouseMove(cPoint point, uint16_t flags)
{
    NoteHelpMove(point, flags);
    cToolPictureButton::DoMouseMove(point, flags);
}

void cToggleButton::DoMouseUp(cPoint point, uint16_t flags)
{
    if (NoteHelpUp(point, flags))
        return;
    // The button flips when both press and release fall on it; sliding off before letting go
    // leaves it as it was. The flip precedes the base's handling, so whatever that sets off reads
    // the new state.
    if (Hits(*this, point) && pressedInside_) {
        if (checked_)
            Uncheck();
        else
            Check();
    }
    pressedInside_ = false;
    cToolPictureButton::DoMouseUp(point, flags);
}

// ---- Modal buttons -------------------------------------------------------------------

cMeridianModalButton::cMeridianModalButton(cView* enclosure, const cTemplateItem& item)
    : cToolPictureButton(enclosure, item)
{
}

cMeridianModalButton::cMeridianModalButton(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture,
                                           cModalButtonGroup* group)
    : cToolPictureButton(enclosure, frame, id, picture)
{
    if (group)
        group->AddModalButton(this);
}

// Takes the button out of the group's list, and out of its current place, so that the group keeps
// no pointer to a destroyed button.
cMeridianModalButton::~cMeridianModalButton()
{
    if (group_)
        group_->ForgetButton(this);
}

// Changes this button's look alone. The group's current button is not touched, so a lasting choice
// has to go through SelectButton.
void cMeridianModalButton::Check()
{
    checked_ = true;
    Refresh();
}

void cMeridianModalButton::Uncheck()
{
    checked_ = false;
    Refresh();
}

void cMeridianModalButton::DoMouseDown(cPoint point, uint16_t flags)
{
    if (flags & kMouseHook) {
        if (Hits(*this, point))
            SetPressedControl(*this);
        return;
    }
    // The current button is lifted here but remains the group's current one, so that DoMouseMove
    // can put it back if the pointer leaves.
    cMeridianModalButton* current = group_ ? group_->GetCurrent() : nullptr;
    pressedInside_ = (flags & kMouseInside) && Hits(*this, point);
    if (pressedInside_) {
        CaptureMouse();
        tracking_ = true;
        if (current && current != this)
            current->Uncheck();
    }
    cToolPictureButton::DoMouseDown(point, flags);
}

// The second press of a quick pair is handled as an ordinary press, so it is tracked like the
// first.
void cMeridianModalButton::DoDoubleClick(cPoint point, uint16_t flags)
{
    DoMouseDown(point, flags);
}

// While the press is held the look follows the pointer: this button down
// while it is on it, the group's current one down while it is not.
void cMeridianModalButton::DoMouseMove(cPoint point, uint16_t flags)
{
    if (flags & kMouseButtonHeld) {
        // Say A is current and B is pressed: over B, A goes up and B down; off B, B goes up and A
        // down again. GetCurrent answers A throughout. Held moves do nothing to a button whose
        // press did not begin on it.
        if (tracking_) {
            cMeridianModalButton* current = group_ ? group_->GetCurrent() : nullptr;
            if (Hits(*this, point) && pressedInside_) {
                if (current && current != this)
                    current->Uncheck();
                Check();
            } else {
                // When this button is itself the current one it must not be lifted, and the next
                // step checks it again. With no current button, this one just goes up.
                if (current != this)
                    Uncheck();
                if (current)
                    current->Check();
            }
        }
    } else if ((flags & kMouseOtherHolds) && Hits(*this, point)) {
        MovePressedControl(*this);
    }
    cToolPictureButton::DoMouseMove(point, flags);
}

void cMeridianModalButton::DoMouseUp(cPoint point, uint16_t flags)
{
    if (flags & kMouseHook) {
        if (cToolBar* bar = ToolBarOf(*this); bar && Hits(*this, point))
            ClearPressedControl(*bar);
        return;
    }
    // Here the choice becomes real: the press must have begun and ended on this button. Selecting
    // before the base handles the release means that GetCurrent already answers this button by
    // then.
    if (Hits(*this, point) && pressedInside_ && group_ && group_->GetCurrent() != this)
        group_->SelectButton(this);
    pressedInside_ = false;
    ReleaseMouse();
    tracking_ = false;
    cToolPictureButton::DoMouseUp(point, flags);
}

// ---- The modal button group ------------------------------------------------------------

cModalButtonGroup::cModalButtonGroup(cView* enclosure, const cTemplateItem& item)
    : cButtonGroup(enclosure, item, true)
{
}

cModalButtonGroup::cModalButtonGroup(cView* enclosure, uint16_t id) : cButtonGroup(enclosure, id) {}

// Clears the buttons' pointers so that a button outliving the group does not call ForgetButton on
// it from its own destructor.
cModalButtonGroup::~cModalButtonGroup()
{
    for (cMeridianModalButton* button : buttons_)
        button->group_ = nullptr;
}

// Leaving the old group first keeps a button in one list at a time. Adding it again to the same
// group moves it to the end without a duplicate, but if it was current the group is left with
// none. The button must not be null.
void cModalButtonGroup::AddModalButton(cMeridianModalButton* button)
{
    if (button->group_)
        button->group_->ForgetButton(button);
    button->group_ = this;
    buttons_.push_back(button);
}

// Any other kind of view is refused with false and left untouched.
bool cModalButtonGroup::AdoptMember(cView* view)
{
    auto* button = dynamic_cast<cMeridianModalButton*>(view);
    if (!button)
        return false;
    AddModalButton(button);
    return true;
}

// Starting with none current, A answers 1, A again 0, null 1 and null again 0.
uint16_t cModalButtonGroup::SelectButton(cMeridianModalButton* button)
{
    if (!current_ && !button)
        return 0;
    if (current_) {
        // The checked test matters because a press can lift the current button without replacing
        // it. Selecting it then goes on and checks it again, answering 1.
        if (current_ == button && current_->IsChecked())
            return 0;
        current_->Uncheck();
        if (!button) {
            current_ = nullptr;
            return 1;
        }
    }
    current_ = button;
    current_->Check();
    return 1;
}

// An unknown id does not leave things as they are: it reaches SelectButton as null and clears the
// current button. If two buttons share an id, the last one added is taken.
void cModalButtonGroup::SelectById(uint16_t id)
{
    cMeridianModalButton* found = nullptr;
    if (id != 0)
        for (cMeridianModalButton* button : buttons_)
            if (button->GetId() == id)
                found = button;
    SelectButton(found);
}

// Does not uncheck the button, and picks no other in its place. Since a button's destructor comes
// through here, the pointer answered may be to the very button that is going away.
cMeridianModalButton* cModalButtonGroup::ForgetButton(cMeridianModalButton* button)
{
    cMeridianModalButton* previous = current_;
    if (current_ == button)
        current_ = nullptr;
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
    // A button that belongs to another group keeps its link to it.
    if (button->group_ == this)
        button->group_ = nullptr;
    return previous;
}

void cModalButtonGroup::SetState(uint16_t state)
{
    if (state)
        Show();
    else
        Hide();
}

// Negative selections become id 0, so -1 clears the choice.
void cModalButtonGroup::SetSelection(int16_t selection)
{
    SelectById(selection < 0 ? 0 : uint16_t(selection));
}

// Answers null for every control that is not a modal button, and for a modal button that has
// joined no group, so callers have to test the result.
cModalButtonGroup* GroupOf(const cView& control)
{
    const auto* button = dynamic_cast<const cMeridianModalButton*>(&control);
    return button ? button->GetGroup() : nullptr;
}
