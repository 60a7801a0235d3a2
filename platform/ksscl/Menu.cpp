// Menus over QMenu: each entry is a QAction of the menu's QMenu, carrying
// its command; a pop-up is the menu action of the pop-up's QMenu.
#include "platform/ksscl/Menu.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/Window.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

// Builds a tree of menus whose entries point at Qt actions, and sends chosen commands to the
// application's current target. Before a menu shows, the states of the whole tree are reset and
// the target sets them again. Choosing an entry posts its command, unless the menu is tracked as a
// pop-up, where the choice is just returned to the caller. An entry owns its pop-up menu but not
// its action, which belongs to a QMenu.
struct cMenu::Entry {
    // Stays 0 for pop-ups and separators.
    uint16_t command = 0;
    std::unique_ptr<cMenu> popup;
    QAction* action = nullptr;
};

namespace {

// While a menu is tracked as a pop-up, choosing an entry only answers it.
bool tracking = false;

cHandler* CommandTarget()
{
    // Asked anew at each use, as the target can change between showing a menu and running its
    // command; null when there is no application.
    cApplication* application = GetApplication();
    return application ? application->GetCurrentTarget() : nullptr;
}

}  // namespace

cMenu::cMenu(const char* title) : title_(title), menu_(new QMenu(qt::ToQString(title)))
{
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { loops::Guarded([this] { UpdateStates(); }); });
}

cMenu::~cMenu()
{
    // The frame lets go of the menu first, while the actions its bar shows still exist.
    if (frame_)
        frame_->SetMenu(nullptr);
    // Pop-ups are destroyed here, each with its own QMenu, before this menu's QMenu goes.
    entries_.clear();
    delete menu_;
}

void cMenu::AppendEntry(uint16_t command, const char* text)
{
    auto entry = std::make_unique<Entry>();
    entry->command = command;
    entry->action = menu_->addAction(qt::ToQString(text));
    // TrackPopup reads the chosen command back from here.
    entry->action->setData(command);
    // The command is posted, as a command from the menu bar is: it runs once
    // the menu has finished with the key or click that chose it, so that a
    // command may rebuild or delete the menus.
    QObject::connect(entry->action, &QAction::triggered, menu_, [command] {
        if (tracking)
            return;
        // The application is the context and the command is captured by value, so the call still
        // runs if this menu is deleted in the meantime.
        QTimer::singleShot(0, QCoreApplication::instance(), [command] {
            loops::Guarded([command] {
                if (cHandler* target = CommandTarget())
                    target->DoCommand(command, nullptr, 0);
            });
        });
    });
    entries_.push_back(std::move(entry));
    TopLevelChanged();
}

void cMenu::AppendPopup(std::unique_ptr<cMenu> popup, const char* title)
{
    auto entry = std::make_unique<Entry>();
    // Links the pop-up to its parent, so that Root can climb from it to the top of the tree.
    popup->parent_ = this;
    popup->title_ = title;
    popup->menu_->setTitle(qt::ToQString(title));
    // This action belongs to the pop-up's own QMenu, unlike a plain entry's, which belongs to
    // menu_; RemoveEntry depends on the difference.
    entry->action = menu_->addMenu(popup->menu_);
    entry->popup = std::move(popup);
    entries_.push_back(std::move(entry));
    TopLevelChanged();
}

void cMenu::AppendSeparator()
{
    auto entry = std::make_unique<Entry>();
    entry->action = menu_->addSeparator();
    entries_.push_back(std::move(entry));
    TopLevelChanged();
}

uint16_t cMenu::GetCommand(int32_t index) const
{
    return index >= 0 && index < GetCount() ? entries_[size_t(index)]->command : 0;
}

cMenu* cMenu::GetPopup(int32_t index) const
{
    return index >= 0 && index < GetCount() ? entries_[size_t(index)]->popup.get() : nullptr;
}

bool cMenu::IsSeparator(int32_t index) const
{
    return index >= 0 && index < GetCount() && entries_[size_t(index)]->action->isSeparator();
}

uint16_t cMenu::RemoveEntry(int32_t index)
{
    if (index < 0 || index >= GetCount())
        return 0;
    Entry& entry = *entries_[size_t(index)];
    // A pop-up whose KeepQuestion answers non-zero stays, and 0 tells the caller that nothing was
    // removed.
    if (entry.popup && entry.popup->KeepQuestion())
        return 0;
    menu_->removeAction(entry.action);
    // removeAction only detaches the action. A plain one is deleted here; a pop-up's goes with its
    // QMenu when the entry is erased.
    if (!entry.popup)
        delete entry.action;
    entries_.erase(entries_.begin() + index);
    TopLevelChanged();
    return 1;
}

cMenu::Entry* cMenu::Find(uint16_t command)
{
    return const_cast<Entry*>(static_cast<const cMenu*>(this)->Find(command));
}

// Searches depth first in menu order and answers the first match. Pop-ups are entered but never
// matched themselves, and separators are passed over, so their command 0 finds nothing.
const cMenu::Entry* cMenu::Find(uint16_t command) const
{
    for (const auto& entry : entries_) {
        if (entry->popup) {
            if (const Entry* inner = entry->popup->Find(command))
                return inner;
        } else if (entry->command == command && !entry->action->isSeparator()) {
            return entry.get();
        }
    }
    return nullptr;
}

void cMenu::SetEntryText(uint16_t command, const char* text)
{
    if (Entry* entry = Find(command))
        entry->action->setText(qt::ToQString(text));
}

bool cMenu::GetEntryText(uint16_t command, cString& text) const
{
    const Entry* entry = Find(command);
    // The caller's text is left untouched when the command is not found.
    if (!entry)
        return false;
    text = qt::FromQString(entry->action->text());
    return true;
}

// Unlike Find, this reaches every entry with the command, in all pop-ups, so duplicates stay
// alike.
void cMenu::Enable(uint16_t command, uint16_t flag)
{
    for (auto& entry : entries_) {
        if (entry->popup)
            entry->popup->Enable(command, flag);
        else if (entry->command == command)
            entry->action->setEnabled(flag != 0);
    }
}

void cMenu::Disable(uint16_t command)
{
    Enable(command, 0);
}

void cMenu::SetChecked(uint16_t command, bool checked)
{
    for (auto& entry : entries_) {
        if (entry->popup) {
            entry->popup->SetChecked(command, checked);
        } else if (entry->command == command) {
            // Qt ignores setChecked on an action that is not checkable, so this comes first.
            // Unchecking leaves an entry checkable if it was, and does not make a plain one
            // checkable.
            entry->action->setCheckable(checked || entry->action->isCheckable());
            entry->action->setChecked(checked);
        }
    }
}

bool cMenu::IsEnabled(uint16_t command) const
{
    const Entry* entry = Find(command);
    return entry && entry->action->isEnabled();
}

bool cMenu::IsChecked(uint16_t command) const
{
    const Entry* entry = Find(command);
    return entry && entry->action->isChecked();
}

// Gives all entries the same state: MF_GRAYED disables and unchecks them, and 0 enables and
// unchecks them.
void cMenu::ResetStates(uint16_t flags)
{
    const bool enabled = (flags & (MF_GRAYED | MF_DISABLED)) == 0;
    const bool checked = (flags & MF_CHECKED) != 0;
    for (auto& entry : entries_) {
        if (entry->popup) {
            entry->popup->ResetStates(flags);
        } else if (!entry->action->isSeparator()) {
            entry->action->setEnabled(enabled);
            entry->action->setCheckable(checked);
            entry->action->setChecked(checked);
        }
    }
}

uint16_t cMenu::TrackPopup(cPoint screen)
{
    UpdateStates();
    QAction* chosen = nullptr;
    {
        // Marks Qt's own loop, so that an exception caught inside it is kept pending instead of
        // ending a framework loop. The block ends the mark before RethrowPending throws.
        loops::Frame foreign(loops::Frame::Kind::Foreign);
        // Keeps the triggered handlers from posting the command as well; it is reset before
        // anything can be thrown.
        tracking = true;
        chosen = menu_->exec(QPoint(screen.x, screen.y));
        tracking = false;
    }
    loops::RethrowPending();
    // 0 means that the menu was closed without a choice.
    return chosen ? uint16_t(chosen->data().toUInt()) : 0;
}

void cMenu::FillBar(QMenuBar& bar) const
{
    for (const auto& entry : entries_)
        bar.addAction(entry->action);
}

cMenu& cMenu::Root()
{
    cMenu* menu = this;
    while (menu->parent_)
        menu = menu->parent_;
    return *menu;
}

void cMenu::TopLevelChanged()
{
    if (frame_)
        frame_->MenuChanged();
}

void cMenu::UpdateStates()
{
    cMenu& root = Root();
    // Everything starts out disabled and unchecked, and the target enables what applies; without a
    // target all entries stay grey. It begins at the root even when a pop-up opens, so the target
    // sees the whole menu.
    root.ResetStates(MF_GRAYED);
    if (cHandler* target = CommandTarget())
        target->UpdateCommands(root);
}
