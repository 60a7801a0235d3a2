// Dialogs over QDialog. The dialog window is top-level, owned by its parent
// window's widget so that it stays in front of it.
#include "platform/ksscl/Dialog.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ButtonGroup.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/Help.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/ScrollBar.h"
#include "platform/ksscl/StaticLabel.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>

#include <vector>

namespace {

// Turns the keys and close requests that Qt delivers into commands of the dialog, so that closing
// goes through DoCommand and sets a result. The handlers run their work inside loops::Guarded,
// because Qt does not support exceptions that travel through its event dispatch.
class DialogWidget : public QDialog {
public:
    DialogWidget(cDialog* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog)
    {
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // A key arrives here only when the focused control leaves it unhandled. Return, Enter and
        // Escape must not reach QDialog, which would press a button of its own choosing or reject
        // the dialog by itself.
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            loops::Guarded([this] { dialog_->DefaultAction(); });
            return;
        case Qt::Key_Escape:
            loops::Guarded([this] { dialog_->DoCommand(kCmdCancel, nullptr, 0); });
            return;
        case Qt::Key_F1:
            loops::Guarded([this] { dialog_->DoCommand(kCmdHelp, nullptr, 0); });
            return;
        default:
            QDialog::keyPressEvent(event);
        }
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The event is ignored first, so Qt never closes the window on its own. The dialog goes
        // away only if FalseQuery agrees and the cancel command ends it; an answer of 0 leaves it
        // open.
        event->ignore();
        loops::Guarded([this] {
            if (dialog_->FalseQuery(0, 0, 0))
                dialog_->DoCommand(kCmdCancel, nullptr, 0);
        });
    }
    // QDialog's own reject would end the dialog with Qt's code and leave result_ as it was. Going
    // through the cancel command sets the result first.
    void reject() override
    {
        loops::Guarded([this] { dialog_->DoCommand(kCmdCancel, nullptr, 0); });
    }

private:
    cDialog* dialog_;
};

// The window of a cDialog. Its widget is made a child of the top-level widget around the parent,
// not of the parent's own widget, which may be nested deeper; without a parent it stands alone.
class DialogWindow : public cWindow {
public:
    DialogWindow(cDialog* dialog, cWindow* parent)
        : cWindow(nullptr, nullptr, new DialogWidget(dialog, parent ? parent->GetWidget()->window() : nullptr)),
          dialog_(dialog)
    {
    }
    void EndDialog() override { dialog_->EndDialog(); }
    // The window keeps a fixed size; a new frame fixes the new one.
    void SetFrame(const cRect& frame, bool redraw) override
    {
        // The fixed size must change before the base class applies the frame: a fixed size is both
        // minimum and maximum, so a resize done first would be clamped to the old one.
        GetWidget()->setFixedSize(frame.Width(), frame.Height());
        cWindow::SetFrame(frame, redraw);
    }

private:
    cDialog* dialog_;
};

QDialog& DialogOf(const cWindow& window)
{
    // The cast holds only for a window made by DialogWindow, whose widget is a DialogWidget. Pass
    // nothing but a dialog's window_ here.
    return *static_cast<QDialog*>(window.GetWidget());
}

bool SameClass(const std::string& name, const char* standard)
{
    // Class names compare without regard to case, so "BUTTON" and "Button" name the same control.
    return cString(name.c_str()).Compare(standard, kCompareIgnoreCase) == 0;
}

// The framework's control for an item of a window class of the system.
cView* MakeStandard(cView* owner, const cTemplateItem& item)
{
    if (SameClass(item.className, "Button")) {
        // Only the kind bits of the style choose the class. A kind not listed, plain and default
        // push buttons among them, becomes a cPushButton.
        switch (item.style & BS_KINDMASK) {
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE:
            return new cCheckBox(owner, item);
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON:
            return new cRadioButton(owner, item);
        case BS_GROUPBOX:
            return new cGroupBox(owner, item);
        default:
            return new cPushButton(owner, item);
        }
    }
    if (SameClass(item.className, "Edit"))
        return new cEditField(owner, item);
    if (SameClass(item.className, "Static"))
        return new cStaticLabel(owner, item);
    if (SameClass(item.className, "ListBox"))
        return new cListBox(owner, item);
    if (SameClass(item.className, "ComboBox"))
        return new cComboBox(owner, item);
    if (SameClass(item.className, "ScrollBar"))
        return new cScrollBar(owner, item);
    throw cWindowCreationException();
}

}  // namespace

// Without a parent the active window of the application is taken, and that can be null too, as
// when there is no application. Then the dialog has no owner and its position is not set when it
// is built.
cDialog::cDialog(cWindow* parent, cHandler* supervisor) : cDirector(nullptr, supervisor), parent_(parent)
{
    if (!parent_ && ::GetApplication())
        parent_ = ::GetApplication()->GetActiveWindow();
    window_ = std::make_unique<DialogWindow>(this, parent_);
    SetEnclosure(window_->GetClientView());
}

cDialog::~cDialog()
{
    // The director lets go of the client view while that view still exists; the window that holds
    // it is destroyed only afterwards.
    SetEnclosure(nullptr);
    window_.reset();
}

namespace {

cDialogTemplate FindDialogTemplate(const cModule* module, uint16_t number)
{
    // A null module means the application's resource library. Having no module at all and having
    // no such template end in the same cResourceException.
    if (!module && ::GetApplication())
        module = ::GetApplication()->GetResourceLibrary();
    cDialogTemplate dialog;
    if (!module || !module->FindTemplate(number, dialog))
        throw cResourceException();
    return dialog;
}

}  // namespace

void cDialog::BuildFromTemplate(const cModule* module, uint16_t number)
{
    BuildFromTemplate(FindDialogTemplate(module, number));
}

void cDialog::BuildItemsInto(cView* enclosure, const cModule* module, uint16_t number)
{
    BuildItems(enclosure, FindDialogTemplate(module, number));
}

// The order matters: the font gives the dialog units, the units give the frame, and the items are
// laid out in those units, so the units must be set before the first rectangle is worked out.
void cDialog::BuildFromTemplate(const cDialogTemplate& dialog)
{
    QDialog& widget = DialogOf(*window_);
    const QFont font = qt::DialogFont(dialog.fontSize);
    widget.setFont(font);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The base width is the average width of the 52 letters, rounded: a run of 300 pixels gives
    // 300 / 26 = 11, then (11 + 1) / 2 = 6.
    window_->SetDialogUnits((letters / 26 + 1) / 2, metrics.height());
    widget.setWindowTitle(qt::ToQString(dialog.caption.c_str()));
    cTemplateItem area;
    area.x = dialog.x;
    area.y = dialog.y;
    area.cx = dialog.cx;
    area.cy = dialog.cy;
    // The template's own rectangle is converted as if it were an item. With base units of 6 by 12,
    // 200 by 100 units become 300 by 150 pixels.
    const cRect frame = window_->ItemFrame(area);
    widget.setFixedSize(frame.Width(), frame.Height());
    // The template's position counts from the parent's corner, so it is turned into screen
    // coordinates. Without a parent the placing is left to Qt.
    if (parent_) {
        const cPoint origin = parent_->LocalToScreen({frame.left, frame.top});
        widget.move(origin.x, origin.y);
    }
    BuildItems(window_->GetClientView(), dialog);
    // An item that cannot be built throws out of the call above, and then this hook does not run.
    OnInitDialog();
}

namespace {

// The registry is asked first, so a registered class wins even over a standard name such as
// "Button". A factory gets the owner's window id instead of a pointer, and one that answers null
// is treated like an unknown class.
cView* BuildItem(cView* owner, const cTemplateItem& item, cDirector& director)
{
    cApplication* application = ::GetApplication();
    cViewFactory factory = application ? application->GetClassRegistry().Lookup(item.className.c_str()) : nullptr;
    cView* view = factory ? factory(owner->GetWindowId(), item, director) : MakeStandard(owner, item);
    if (!view)
        throw cWindowCreationException();
    // Applied here so that it holds for views from factories as well as for the standard controls.
    if (item.style & WS_DISABLED)
        view->Disable();
    return view;
}

// The items in template order inside the owner. Radio buttons join the
// group box just before their run, else a group of their own; the views
// that follow another kind of group join it while it adopts them. Panes
// that chose no font of their own draw in the pane font, when one is given.
void BuildTemplateItems(cView* owner, const std::vector<cTemplateItem>& items, cDirector& director,
                        const cFont* paneFont)
{
    cButtonGroup* group = nullptr;     // the group of the radio run going on
    cButtonGroup* groupBox = nullptr;  // the group just built, if any
    for (const cTemplateItem& item : items) {
        cView* view = BuildItem(owner, item, director);
        // A font equal to the default cFont counts as not chosen.
        if (auto* pane = dynamic_cast<cPane*>(view); paneFont && pane && pane->GetFont() == cFont())
            pane->SetFont(*paneFont);
        // For example, a group box, radio A with WS_GROUP, radio B, radio C with WS_GROUP and
        // radio D: A joins the box although it carries WS_GROUP, since the box comes just before
        // it. B stays in that group, C starts a new one and D follows C.
        if (auto* radio = dynamic_cast<cRadioButton*>(view)) {
            if (groupBox)
                group = groupBox;
            else if (!group || (item.style & WS_GROUP))
                group = new cButtonGroup(owner, 0);
            group->AddButton(radio);
            groupBox = nullptr;
            continue;
        }
        // While the box adopts views it stays in groupBox, so a radio button that follows adopted
        // members still joins it.
        if (groupBox && groupBox->AdoptMember(view))
            continue;
        // Any other view ends the radio run, so the next radio button starts a new group even
        // without WS_GROUP. The view may itself be a group that the following items join.
        group = nullptr;
        groupBox = dynamic_cast<cButtonGroup*>(view);
    }
}

}  // namespace

void cDialog::BuildItems(cView* client, const cDialogTemplate& dialog)
{
    // Panes draw in the dialog's font, as its controls do.
    const cFont dialogFont = cFont::Dialog(dialog.fontSize);
    BuildTemplateItems(client, dialog.items, *this, &dialogFont);
}

cView* BuildViewTemplate(cView& enclosure, cDirector& director, const cModule* module, uint16_t number)
{
    const cDialogTemplate views = FindDialogTemplate(module, number);
    if (views.items.empty())
        throw cWindowCreationException();
    // The first item is built like any other and then given its numbers again as plain pixels,
    // which replaces whatever frame it had from the enclosure's units.
    const cTemplateItem& first = views.items.front();
    cView* outer = BuildItem(&enclosure, first, director);
    outer->SetFrame(cRect::FromSize(first.x, first.y, first.cx, first.cy), false);
    // One dialog unit is a pixel inside: a unit is a quarter of the base
    // width and an eighth of the base height.
    outer->SetDialogUnits(4, 8);
    outer->SetDirector(&director);
    // The first item is already built, so only the rest are passed on; with a single item the list
    // is empty and the outer view stays childless. The null font lets panes keep their own
    // default.
    BuildTemplateItems(outer, {views.items.begin() + 1, views.items.end()}, director, nullptr);
    return outer;
}

// The answer is result_, not what exec returns, so whoever ends the dialog must set the result
// beforehand; otherwise the earlier value, at first 0, comes back. The loop frame is closed before
// a pending exception is thrown on to the caller.
uint16_t cDialog::Execute()
{
    QDialog& dialog = DialogOf(*window_);
    {
        loops::Frame frame(loops::Frame::Kind::Dialog, nullptr, &dialog);
        dialog.exec();
    }
    loops::RethrowPending();
    return result_;
}

void cDialog::Show()
{
    QDialog& dialog = DialogOf(*window_);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void cDialog::Hide()
{
    DialogOf(*window_).hide();
}

bool cDialog::IsShown() const
{
    return DialogOf(*window_).isVisible();
}

// Hands result_ to Qt as it stands, which is why callers set the result first. A running exec
// returns; a dialog put up by Show is hidden.
void cDialog::EndDialog()
{
    QDialog& dialog = DialogOf(*window_);
    dialog.done(result_);
    dialog.hide();
}

cWindow* cDialog::GetOwner() const
{
    return window_.get();
}

cApplication* cDialog::GetApplication() const
{
    return ::GetApplication();
}

void cDialog::SetTitle(const char* title)
{
    window_->SetTitle(title);
}

// The id may name an edit field or a combo box; for anything else, or an id that is not found,
// nothing happens.
void cDialog::SetTextLimit(uint16_t id, int32_t limit)
{
    if (cEditField* edit = FindEditItem(id))
        edit->LimitText(limit);
    else if (auto* box = dynamic_cast<cComboBox*>(FindItem(id)))
        box->LimitText(limit);
}

void cDialog::FocusItem(uint16_t id)
{
    if (cView* item = FindItem(id))
        item->Activate();
}

// An accepting command answers 1 even when Validate refuses, because the command has been dealt
// with although the dialog stays open. Commands not listed go on to the base director.
uint16_t cDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdOk:
    case kCmdClose5:
        if (Validate()) {
            SetResult(command);
            EndDialog();
        }
        return 1;
    case kCmdCancel:
    case kCmdClose6:
        SetResult(command);
        EndDialog();
        return 1;
    case kCmdHelp:
    case kCmdHelpContents:
        if (cApplication* application = ::GetApplication())
            application->GetHelp().Help(0, 0);
        return 1;
    default:
        return cDirector::DoCommand(command, source, value);
    }
}

// Searches the views breadth first: children are appended to the list being walked, so default
// buttons directly in the dialog are found before those inside panes. The walk uses an index
// because appending can move the vector's storage.
void cDialog::DefaultAction()
{
    std::vector<cView*> pending(GetEnclosure()->GetChildren());
    for (size_t i = 0; i < pending.size(); ++i) {
        if (auto* button = dynamic_cast<cPushButton*>(pending[i]); button && button->IsDefault()) {
            // A disabled default button means the dialog cannot be confirmed yet.
            if (button->IsEnabled())
                DoCommand(button->GetCommand(), button, 0);
            // Returning here, for a disabled button too, keeps the search from falling through to
            // the OK command below.
            return;
        }
        pending.insert(pending.end(), pending[i]->GetChildren().begin(), pending[i]->GetChildren().end());
    }
    DoCommand(kCmdOk, nullptr, 0);
}

// Walks nested views as DefaultAction does, so fields inside panes are checked too, and stops at
// the first one that refuses; later fields are not asked.
uint16_t cDialog::Validate()
{
    std::vector<cView*> pending(GetEnclosure()->GetChildren());
    for (size_t i = 0; i < pending.size(); ++i) {
        if (auto* edit = dynamic_cast<cEditField*>(pending[i]); edit && edit->ChecksOnAccept() && !edit->Validate())
            return 0;
        pending.insert(pending.end(), pending[i]->GetChildren().begin(), pending[i]->GetChildren().end());
    }
    return 1;
}

namespace {

// Whether `window` sits inside `top`, across window boundaries.
bool Owns(const QWidget* top, const QWidget* window)
{
    // The walk starts at the parent, so a window does not own itself, and a null window is owned
    // by nothing.
    for (const QWidget* up = window ? window->parentWidget() : nullptr; up; up = up->parentWidget())
        if (up == top)
            return true;
    return false;
}

}  // namespace

struct cModalHelper::Disabled {
    // These pointers turn null when their widget is deleted, so a window destroyed in the meantime
    // is skipped on release.
    std::vector<QPointer<QWidget>> windows;
    // The dialog itself, modal over its owner while the helper lives: an
    // owner cannot be disabled without disabling the dialog it holds.
    QPointer<QWidget> modal;
    Qt::WindowModality previous = Qt::NonModal;
};

cModalHelper::cModalHelper(uint16_t, cApplication*, cWindow* window) : disabled_(std::make_unique<Disabled>())
{
    QWidget* keep = window ? window->GetWidget()->window() : nullptr;
    bool holdsKept = false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Windows that are hidden or already disabled are not recorded, so releasing enables only
        // what this helper disabled. With two helpers nested, the inner one leaves the outer one's
        // windows disabled.
        if (top == keep || !top->isVisible() || !top->isEnabled())
            continue;
        if (Owns(top, keep)) {
            holdsKept = true;
            continue;
        }
        top->setEnabled(false);
        disabled_->windows.emplace_back(top);
    }
    if (holdsKept) {
        // The old modality is kept before it is overwritten, so that Release can put it back. This
        // happens only when some enabled window owns the dialog; otherwise disabling the others
        // was enough.
        disabled_->modal = keep;
        disabled_->previous = keep->windowModality();
        keep->setWindowModality(Qt::ApplicationModal);
    }
}

cModalHelper::~cModalHelper()
{
    Release();
}

// Can be called more than once: the list is emptied and the modal pointer cleared, so the
// destructor finds nothing to do after an earlier call.
void cModalHelper::Release()
{
    for (const QPointer<QWidget>& top : disabled_->windows)
        if (top)
            top->setEnabled(true);
    disabled_->windows.clear();
    if (QWidget* modal = disabled_->modal) {
        // Qt works out which windows a modal one blocks only as it shows or
        // hides: a shown window changes its modality hidden, or the windows
        // it blocked stay blocked after it has gone.
        const bool shown = modal->isVisible();
        if (shown)
            modal->hide();
        modal->setWindowModality(disabled_->previous);
        if (shown)
            modal->show();
    }
    disabled_->modal = nullptr;
}
