// Button groups select by clearing the other buttons themselves, so that a
// selection by code behaves exactly like a click.
#include "platform/ksscl/ButtonGroup.h"

#include "platform/ksscl/Button.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Module.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>
#include <QWidget>

#include <algorithm>

namespace {

// A group box as dialogs have it: an etched frame whose top line runs
// through the middle of the title, which leaves the room below the title to
// the controls the box frames (the style's own box puts its frame under
// the title, across the first of them).
class GroupFrame : public QGroupBox {
public:
    explicit GroupFrame(const QString& title) : QGroupBox(title) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QString shown = title();
        const int indent = metrics.averageCharWidth();
        const QRect text(indent, 0, shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown) + indent, metrics.height());
        painter.save();
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(text)));
        qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1);
        painter.restore();
        style()->drawItemText(&painter, text, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), shown,
                              QPalette::WindowText);
    }
};

}  // namespace

cButtonGroup::cButtonGroup(cView* enclosure, uint16_t id) : cControl(enclosure, cRect(), id)
{
    auto* widget = new QWidget;
    AttachWidget(widget);
    widget->hide();
}

cButtonGroup::cButtonGroup(cView* enclosure, const cTemplateItem& item) : cControl(enclosure, item) {}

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
    auto* box = new GroupFrame(qt::ToQString(title));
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
