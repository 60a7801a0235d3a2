// Button groups select by clearing the other buttons themselves, so that a
// selection by code behaves exactly like a click.
#include "platform/ksscl/ButtonGroup.h"

#include "platform/ksscl/Button.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Module.h"

#include <QGroupBox>
#include <QWidget>

#include <algorithm>

cButtonGroup::cButtonGroup(cView* enclosure, uint16_t id) : cControl(enclosure, cRect(), id)
{
    auto* widget = new QWidget;
    AttachWidget(widget);
    widget->hide();
}

cButtonGroup::cButtonGroup(cView* enclosure, const cTemplateItem& item) : cControl(enclosure, item) {}

cButtonGroup::cButtonGroup(cView* enclosure, const cTemplateItem& item, bool invisible) : cControl(enclosure, item)
{
    auto* widget = new QWidget;
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    AttachWidget(widget);
    if (invisible)
        widget->hide();
    widget->lower();
}

cButtonGroup::cButtonGroup(cView* enclosure, const cRect& frame, uint16_t id) : cControl(enclosure, frame, id) {}

cButtonGroup::~cButtonGroup()
{
    for (cRadioButton* button : buttons_)
        button->group_ = nullptr;
}

void cButtonGroup::AddButton(cRadioButton* button)
{
    if (button->group_)
        button->group_->ForgetButton(button);
    button->group_ = this;
    buttons_.push_back(button);
    OnAddButton(button);
}

void cButtonGroup::ForgetButton(cRadioButton* button)
{
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
    if (button->group_ == this)
        button->group_ = nullptr;
}

void cButtonGroup::SelectButton(cRadioButton* button)
{
    for (cRadioButton* other : buttons_)
        other->SetCheck(other == button);
    if (button)
        button->Selected();
}

bool cButtonGroup::SelectById(uint16_t id)
{
    for (cRadioButton* button : buttons_)
        if (button->GetId() == id) {
            SelectButton(button);
            return true;
        }
    return false;
}

cRadioButton* cButtonGroup::GetSelected() const
{
    for (cRadioButton* button : buttons_)
        if (button->IsChecked())
            return button;
    return nullptr;
}

uint16_t cButtonGroup::GetSelectedId() const
{
    const cRadioButton* selected = GetSelected();
    return selected ? selected->GetId() : 0;
}

cGroupBox::cGroupBox(cView* enclosure, const cTemplateItem& item) : cButtonGroup(enclosure, item)
{
    Build(GetInitialText());
}

cGroupBox::cGroupBox(cView* enclosure, const cRect& frame, uint16_t id, const char* title)
    : cButtonGroup(enclosure, frame, id)
{
    Build(cString(title));
}

void cGroupBox::Build(const cString& title)
{
    auto* box = new QGroupBox(qt::ToQString(title));
    box->setFocusPolicy(Qt::NoFocus);
    AttachWidget(box);
    box->lower();  // behind the controls it frames
}

void cGroupBox::GetText(cString& text) const
{
    text = qt::FromQString(static_cast<QGroupBox*>(GetWidget())->title());
}

void cGroupBox::SetText(const char* text)
{
    static_cast<QGroupBox*>(GetWidget())->setTitle(qt::ToQString(text));
}
