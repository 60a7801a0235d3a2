// Buttons over Qt's buttons. Template styles pick the kind: BS_DEFPUSHBUTTON
// makes the default button, BS_3STATE and BS_AUTO3STATE three-state boxes.
#include "platform/ksscl/Button.h"

#include "platform/ksscl/ButtonGroup.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Wraps Qt's push button, check box and radio button as controls. Each constructor ends in Build,
// which makes the widget, connects its clicked signal to the reports for the director and attaches
// it. From then on the widget itself holds text and check state, reached through an unchecked cast
// that must name the type Build made. Qt emits clicked for user clicks and click(), not when code
// sets the state, so SetCheck reports nothing.
template <class Widget>
Widget* WidgetOf(const cView& view)
{
    return static_cast<Widget*>(view.GetWidget());
}

}  // namespace

cPushButton::cPushButton(cView* enclosure, const cTemplateItem& item) : cControl(enclosure, item)
{
    // The button kinds are numbers, not flags, so the kind is masked out and compared whole:
    // BS_3STATE is 5, which shares a bit with BS_DEFPUSHBUTTON, 1.
    Build(GetInitialText(), (item.style & BS_KINDMASK) == BS_DEFPUSHBUTTON);
}

cPushButton::cPushButton(cView* enclosure, const cRect& frame, uint16_t id, const char* text, bool isDefault)
    : cControl(enclosure, frame, id)
{
    Build(cString(text), isDefault);
}

void cPushButton::Build(const cString& text, bool isDefault)
{
    auto* button = new QPushButton(qt::ToQString(text));
    // Inside a QDialog, Qt makes push buttons auto-default, and the default would then follow the
    // focus. Turned off, only SetDefault decides.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        loops::Guarded([this] {
            if (GetCommand() != 0)
                ReportCommand();
            else if (cDirector* director = GetDirector())
                director->OnItemEvent(this);
        });
    });
    AttachWidget(button);
}

bool cPushButton::IsDefault() const
{
    return WidgetOf<QPushButton>(*this)->isDefault();
}

void cPushButton::SetDefault(bool isDefault)
{
    WidgetOf<QPushButton>(*this)->setDefault(isDefault);
}

void cPushButton::Press()
{
    // Emits clicked, so the same reports follow as for the user; Qt ignores the call on a disabled
    // button.
    WidgetOf<QPushButton>(*this)->click();
}

void cPushButton::GetText(cString& text) const
{
    text = qt::FromQString(WidgetOf<QPushButton>(*this)->text());
}

void cPushButton::SetText(const char* text)
{
    WidgetOf<QPushButton>(*this)->setText(qt::ToQString(text));
}

cCheckBox::cCheckBox(cView* enclosure, const cTemplateItem& item) : cControl(enclosure, item)
{
    const uint32_t kind = item.style & BS_KINDMASK;
    Build(GetInitialText(), kind == BS_3STATE || kind == BS_AUTO3STATE);
}

cCheckBox::cCheckBox(cView* enclosure, const cRect& frame, uint16_t id, const char* text)
    : cControl(enclosure, frame, id)
{
    Build(cString(text), false);
}

void cCheckBox::Build(const cString& text, bool threeState)
{
    auto* box = new QCheckBox(qt::ToQString(text));
    // With three states, clicks go from unchecked to partially checked to checked and round again.
    box->setTristate(threeState);
    // Qt changes the state before it emits clicked, so a handler calling GetCheck gets the new
    // one.
    QObject::connect(box, &QCheckBox::clicked, box, [this] {
        loops::Guarded([this] {
            ReportCommand();
            ReportChange();
        });
    });
    AttachWidget(box);
}

cCheckState cCheckBox::GetCheck() const
{
    // Mapped by name because the numbers differ: Qt has PartiallyChecked as 1 and Checked as 2,
    // while cCheckState has kChecked as 1 and kIndeterminate as 2. A plain cast would swap them.
    switch (WidgetOf<QCheckBox>(*this)->checkState()) {
    case Qt::Checked: return cCheckState::kChecked;
    case Qt::PartiallyChecked: return cCheckState::kIndeterminate;
    default: return cCheckState::kUnchecked;
    }
}

void cCheckBox::SetCheck(cCheckState state)
{
    const Qt::CheckState shown = state == cCheckState::kChecked         ? Qt::Checked
                                 : state == cCheckState::kIndeterminate ? Qt::PartiallyChecked
                                                                        : Qt::Unchecked;
    WidgetOf<QCheckBox>(*this)->setCheckState(shown);
}

void cCheckBox::GetText(cString& text) const
{
    text = qt::FromQString(WidgetOf<QCheckBox>(*this)->text());
}

void cCheckBox::SetText(const char* text)
{
    WidgetOf<QCheckBox>(*this)->setText(qt::ToQString(text));
}

cRadioButton::cRadioButton(cView* enclosure, const cTemplateItem& item) : cControl(enclosure, item)
{
    Build(GetInitialText());
}

cRadioButton::cRadioButton(cView* enclosure, const cRect& frame, uint16_t id, const char* text)
    : cControl(enclosure, frame, id)
{
    Build(cString(text));
}

cRadioButton::~cRadioButton()
{
    // Keeps the group's list free of a dangling pointer. The group's destructor clears group_ in
    // turn, so either may go first.
    if (group_)
        group_->ForgetButton(this);
}

void cRadioButton::Build(const cString& text)
{
    auto* button = new QRadioButton(qt::ToQString(text));
    // Qt would otherwise make radio buttons with the same parent exclusive by itself; here
    // membership of a cButtonGroup decides.
    button->setAutoExclusive(false);
    QObject::connect(button, &QRadioButton::clicked, button, [this] {
        loops::Guarded([this] {
            if (group_) {
                // Checks this button, clears the others and then calls Selected, so the reports
                // are sent once here too.
                group_->SelectButton(this);
            } else {
                // Without auto-exclusion, Qt's click toggles, so clicking a checked button has
                // just cleared it; this checks it again.
                SetCheck(true);
                Selected();
            }
        });
    });
    AttachWidget(button);
}

bool cRadioButton::IsChecked() const
{
    return WidgetOf<QRadioButton>(*this)->isChecked();
}

void cRadioButton::SetCheck(bool checked)
{
    WidgetOf<QRadioButton>(*this)->setChecked(checked);
}

// Shared by a click without a group and by the group's SelectButton, so selecting through the
// group in code sends the same two reports, command first, as a click.
void cRadioButton::Selected()
{
    ReportCommand();
    ReportChange();
}

void cRadioButton::GetText(cString& text) const
{
    text = qt::FromQString(WidgetOf<QRadioButton>(*this)->text());
}

void cRadioButton::SetText(const char* text)
{
    WidgetOf<QRadioButton>(*this)->setText(qt::ToQString(text));
}
