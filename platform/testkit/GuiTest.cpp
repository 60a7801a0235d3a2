// The test environment and helpers.
#include "platform/testkit/GuiTest.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/View.h"
#include "platform/ksscl/Window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

namespace {

// Makes sure a Qt application exists before the first test and deletes it after the last one, but
// only when this environment was told that it owns it.
class QtEnvironment : public testing::Environment {
public:
    void SetUp() override { owns_ = qt::EnsureGuiApplication(); }
    void TearDown() override
    {
        if (owns_)
            delete QCoreApplication::instance();
    }

private:
    bool owns_ = false;
};

// gtest owns the environment.
const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

namespace testkit {

std::string OutputFolder()
{
    // An unset and an empty variable both lead to the default folder. That default needs the Qt
    // application to exist, since applicationDirPath asks the running instance.
    const char* folder = std::getenv("KESTREL_TEST_OUTPUT");
    // Tests run from <build>/bin; their pictures go beside it.
    const QString path = folder && *folder ? QString::fromLocal8Bit(folder)
                                           : QCoreApplication::applicationDirPath() + "/../test-output";
    QDir().mkpath(path);
    return path.toStdString();
}

// The pixels come row by row from the top left, width times height of them. The origin is the
// screen position of the picture's top left corner, which AreaOf subtracts to turn screen
// positions into picture positions.
Screenshot::Screenshot(std::string path, int32_t width, int32_t height, std::vector<uint32_t> pixels, cPoint origin)
    : path_(std::move(path)), width_(width), height_(height), pixels_(std::move(pixels)), origin_(origin)
{
}

uint32_t Screenshot::Pixel(int32_t x, int32_t y) const
{
    // Outside the picture the answer is 0xFFFFFFFF, which the other methods also use for "no
    // colour".
    if (!Bounds().Contains({x, y}))
        return 0xFFFFFFFF;
    // In a picture 300 wide, the point (5, 2) is at index 2 * 300 + 5 = 605.
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

// Goes by way of screen coordinates: a widget at (130, 90) on the screen, in a picture whose
// origin is (100, 50), starts at (30, 40). The result is clipped to the picture, and a hidden view
// or an empty picture gives an empty rectangle.
cRect Screenshot::AreaOf(const cView& view) const
{
    const QWidget* widget = view.GetWidget();
    if (IsEmpty() || !widget || !widget->isVisibleTo(widget->window()))
        return cRect{};
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    return cRect::FromSize(topLeft.x() - origin_.x, topLeft.y() - origin_.y, widget->width(), widget->height())
        .Intersect(Bounds());
}

// Counts each colour in the part of the area inside the picture and answers the commonest. An area
// with no pixel inside gives 0xFFFFFFFF.
uint32_t Screenshot::Background(const cRect& area) const
{
    std::map<uint32_t, int32_t> counts;
    const cRect inside = area.Intersect(Bounds());
    for (int32_t y = inside.top; y < inside.bottom; ++y)
        for (int32_t x = inside.left; x < inside.right; ++x)
            ++counts[Pixel(x, y)];
    uint32_t most = 0xFFFFFFFF;
    int32_t mostCount = 0;
    // The map runs in ascending order and only a larger count wins, so of two equally common
    // colours the one with the lower value is answered, the same on every run.
    for (const auto& [colour, count] : counts)
        if (count > mostCount) {
            most = colour;
            mostCount = count;
        }
    return most;
}

namespace {

// The sum of the channels' differences.
int32_t Distance(uint32_t a, uint32_t b)
{
    // The channels are compared one by one, so their order in the value does not matter: 0x102030
    // and 0x112233 differ by 1 + 2 + 3 = 6, black and white by 3 * 255 = 765.
    int32_t distance = 0;
    for (int shift : {0, 8, 16})
        distance += std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF));
    return distance;
}

}  // namespace

// Takes the pixel colour farthest from the area's background. Smoothed text has many shades
// between the two, and the farthest is the nearest to the colour it was drawn in. An area of a
// single colour has no ink and gives 0xFFFFFFFF.
uint32_t Screenshot::Ink(const cRect& area) const
{
    const uint32_t background = Background(area);
    const cRect inside = area.Intersect(Bounds());
    uint32_t ink = 0xFFFFFFFF;
    int32_t farthest = 0;
    for (int32_t y = inside.top; y < inside.bottom; ++y)
        for (int32_t x = inside.left; x < inside.right; ++x)
            if (const int32_t distance = Distance(Pixel(x, y), background); distance > farthest) {
                ink = Pixel(x, y);
                farthest = distance;
            }
    return ink;
}

// Counts only the part of the area inside the picture, so pixels beyond the edge never count as
// unlike.
int32_t Screenshot::CountUnlike(const cRect& area, uint32_t colour) const
{
    int32_t unlike = 0;
    const cRect inside = area.Intersect(Bounds());
    for (int32_t y = inside.top; y < inside.bottom; ++y)
        for (int32_t x = inside.left; x < inside.right; ++x)
            unlike += Pixel(x, y) != colour;
    return unlike;
}

int32_t Screenshot::RunLength(cPoint from) const
{
    const uint32_t colour = Pixel(from.x, from.y);
    int32_t length = 0;
    // The bounds test ends a run at the right edge. It also gives 0 for a start outside the
    // picture, where Pixel would answer the same value for ever.
    while (Bounds().Contains({from.x + length, from.y}) && Pixel(from.x + length, from.y) == colour)
        ++length;
    return length;
}

// Finds the highlighted row from the picture alone: it looks for the band of lines whose commonest
// colour is not the list's background, and takes the band's height as the height of a row. It
// therefore expects rows of one height and a single highlighted row.
int32_t HighlightedRow(const Screenshot& shot, const cListBox& list)
{
    const cRect frame = shot.AreaOf(list);
    // Clear of the frame's own lines.
    const cRect inside = frame.Inflate(-3, -3);
    const uint32_t background = shot.Background(inside);
    int32_t top = inside.top;
    // Each strip is one pixel high and judged by its commonest colour, so the text in a row does
    // not end the search early.
    while (top < inside.bottom && shot.Background({inside.left, top, inside.right, top + 1}) == background)
        ++top;
    int32_t bottom = top;
    while (bottom < inside.bottom && shot.Background({inside.left, bottom, inside.right, bottom + 1}) != background)
        ++bottom;
    // No strip differed from the background, so no row is highlighted.
    if (bottom == top)
        return -1;
    // A band cut by the frame's margin is that of the top row.
    return list.GetTopIndex() + (top - frame.top) / (bottom - top);
}

namespace {

// Grabs the widget into <name>.png and reads the file back; any step that
// fails fails the test.
Screenshot Write(QWidget& widget, const char* name)
{
    // The name goes into the path as it is, so a second picture of the same name replaces the
    // first.
    const std::string path = OutputFolder() + "/" + name + ".png";
    const QPixmap grabbed = widget.grab();
    if (grabbed.isNull()) {
        ADD_FAILURE() << "screenshot " << path << ": the grab of the " << widget.width() << " x " << widget.height()
                      << " window is empty";
        return Screenshot();
    }
    const QString file = QString::fromStdString(path);
    if (!grabbed.save(file, "PNG")) {
        ADD_FAILURE() << "screenshot " << path << ": the file could not be written";
        return Screenshot();
    }
    // The pixels are taken from the file and not from the grab, so what a test checks is what a
    // person sees when opening the picture. A file that does not load gives a null image, and
    // converting that stays null, so the test below catches both.
    const QImage written = QImage(file).convertToFormat(QImage::Format_RGB32);
    if (written.isNull()) {
        ADD_FAILURE() << "screenshot " << path << ": the file written could not be read back";
        return Screenshot();
    }
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(written.width()) * size_t(written.height()));
    // Row by row, the order Screenshot::Pixel computes its index for.
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x)
            pixels.push_back(qt::ColorRefOf(QColor(written.pixel(x, y))));
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    return Screenshot(path, written.width(), written.height(), std::move(pixels), {origin.x(), origin.y()});
}

}  // namespace

Screenshot WriteScreenshot(const cView& view, const char* name)
{
    // The view must have its widget already; it is dereferenced without a test.
    return Write(*view.GetWidget(), name);
}

Screenshot WriteDropDownScreenshot(const cView& comboBox, const char* name)
{
    // The open list lives in a pop-up window of its own, which a grab of the combo box would not
    // contain, so the list's window is grabbed instead.
    auto* box = qobject_cast<QComboBox*>(comboBox.GetWidget());
    if (!box || !box->view()->isVisible()) {
        ADD_FAILURE() << "screenshot " << name << ": no drop-down list is shown";
        return Screenshot();
    }
    return Write(*box->view()->window(), name);
}

namespace {

// A work RunSoon posted and that has not run yet; each hop puts it behind
// one more loop turn.
struct SoonWork {
    std::function<void()> work;
    // Loop turns still to be waited; at 0 the work runs the next time its timer fires.
    int hops = 0;
};
// Weak, so that the list keeps no work alive: the posted timer owns the item, and once the work
// has run its entry here expires.
std::vector<std::weak_ptr<SoonWork>> pendingSoon;

// With hops at 2 the timer fires twice only to post itself again and runs the work on the third
// firing. The count is read at each firing, so a work already posted can still be put back. The
// application is the timer's context, so nothing fires once it is gone.
void PostSoon(const std::shared_ptr<SoonWork>& item)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [item] {
        if (item->hops > 0) {
            --item->hops;
            PostSoon(item);
            return;
        }
        loops::Guarded(item->work);
    });
}

// A command the menu bar posts runs after the works posted before it; they
// were posted for the loop the command opens (its dialog, its preview), as
// they run when a command is given at once, so each waits one turn more.
void PutPendingWorksBehindTheCommand()
{
    // Entries of works that have run are dropped here, which keeps the list from growing over a
    // long test run. A work that is running now is still alive and gets a hop too, but it has
    // passed its test of the count, so that changes nothing.
    std::erase_if(pendingSoon, [](const std::weak_ptr<SoonWork>& item) { return item.expired(); });
    for (const std::weak_ptr<SoonWork>& pending : pendingSoon)
        if (const std::shared_ptr<SoonWork> item = pending.lock())
            ++item->hops;
}

}  // namespace

// The work never runs inside this call, only when an event loop turns. Whatever it refers to must
// live until then.
void RunSoon(std::function<void()> work)
{
    auto item = std::make_shared<SoonWork>();
    item->work = std::move(work);
    pendingSoon.push_back(item);
    PostSoon(item);
}

// Runs the dialog modally and the script inside its loop. The script has to be posted first,
// because Execute does not return until the dialog ends. The dialog is held by reference, so it
// must live until the script has run.
uint16_t ExecuteScripted(cDialog& dialog, std::function<void(cDialog&)> script, int timeoutMs)
{
    bool ended = false;
    RunSoon([&dialog, script = std::move(script)] { script(dialog); });
    QTimer guard;
    guard.setSingleShot(true);
    // Without this timer a script that forgets to close the dialog would hang the whole test
    // program. The time counts from just before Execute, so it has to cover the script's own work
    // as well.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (!ended) {
            ADD_FAILURE() << "the script left the dialog open";
            dialog.DoCommand(3, nullptr, 0);
        }
    });
    guard.start(timeoutMs);
    const uint16_t result = dialog.Execute();
    // The timer is a local and goes with this call, so it cannot fire into a later dialog.
    ended = true;
    return result;
}

// Sends the key straight to a widget, without the window system: to the view's widget, or without
// one to the focus widget, and failing that to the active window. With no target at all the key is
// dropped without failing the test; PressKeyAsUser is the stricter way.
void PressKey(int qtKey, int qtModifiers, const cView* view)
{
    QWidget* target = view ? view->GetWidget() : QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        QTest::keyClick(target, Qt::Key(qtKey), Qt::KeyboardModifiers(qtModifiers));
    loops::RethrowPending();
}

namespace {

// The Qt key and modifiers of the framework's virtual key and flags.
std::pair<int, int> QtKeyOf(uint16_t virtualKey, uint16_t flags)
{
    const qt::cQtKey key = qt::QtKeyOf(virtualKey);
    // Qt tells the numeric keypad's keys from the others by a modifier, not by the key code, so it
    // has to be added to the caller's modifiers.
    const Qt::KeyboardModifiers keypad = key.keypad ? Qt::KeypadModifier : Qt::NoModifier;
    return {key.key, int(qt::QtModifiersOf(flags) | keypad)};
}

}  // namespace

void PressVirtualKey(uint16_t virtualKey, uint16_t flags, const cView* view)
{
    const auto [key, modifiers] = QtKeyOf(virtualKey, flags);
    PressKey(key, modifiers, view);
}

void TypeKeys(const char* text, const cView* view)
{
    // Without a view each key goes where the focus is then, as a key that
    // opens an editor sends the next ones into it.
    for (const QChar character : qt::ToQString(text)) {
        // The target is looked up again for each character. If the focus is lost midway the rest
        // of the text is not typed, and no failure is reported.
        QWidget* target = view ? view->GetWidget() : QApplication::focusWidget();
        if (!target)
            break;
        QTest::keyClicks(target, QString(character));
        loops::RethrowPending();
    }
}

namespace {

// The widget under the view's point and the point in its coordinates.
std::pair<QWidget*, QPoint> Under(const cView& view, cPoint point)
{
    // QTest hands an event to exactly the widget it is given and does not look for a child under
    // the point, so the child is found here.
    QWidget* widget = view.GetWidget();
    const QPoint at(point.x, point.y);
    QWidget* child = widget->childAt(at);
    if (!child)
        return {widget, at};
    // With a child at (20, 10) in the view, the view's point (25, 14) becomes (5, 4) in the child.
    return {child, child->mapFrom(widget, at)};
}

template <class Action>
void Mouse(const cView& view, cPoint point, Action action)
{
    // The widget is looked up for each event. In a drag made of MousePress, MouseMove and
    // MouseRelease, a point over another child therefore goes to that child and not to the one
    // that was pressed.
    const auto [widget, at] = Under(view, point);
    action(widget, at);
    loops::RethrowPending();
}

}  // namespace

void Click(const cView& view, cPoint point, uint16_t flags)
{
    Mouse(view, point, [flags](QWidget* widget, QPoint at) {
        QTest::mouseClick(widget, Qt::LeftButton, qt::QtModifiersOf(flags), at);
    });
}

// The first click, then the second that the window system reports as the
// double click, as a user's double click arrives.
void DoubleClick(const cView& view, cPoint point, uint16_t flags)
{
    Mouse(view, point, [flags](QWidget* widget, QPoint at) {
        QTest::mouseClick(widget, Qt::LeftButton, qt::QtModifiersOf(flags), at);
        QTest::mouseDClick(widget, Qt::LeftButton, qt::QtModifiersOf(flags), at);
    });
}

void MousePress(const cView& view, cPoint point, uint16_t flags)
{
    Mouse(view, point, [flags](QWidget* widget, QPoint at) {
        QTest::mousePress(widget, Qt::LeftButton, qt::QtModifiersOf(flags), at);
    });
}

// With the button held: QTest's own move sends no buttons.
void MouseMove(const cView& view, cPoint point, uint16_t flags)
{
    Mouse(view, point, [flags](QWidget* widget, QPoint at) {
        // A move has no button that caused it, hence NoButton; the held one is named in the
        // argument after it, which is where a widget looks to recognise a drag.
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         qt::QtModifiersOf(flags));
        QApplication::sendEvent(widget, &move);
    });
}

void MouseRelease(const cView& view, cPoint point, uint16_t flags)
{
    Mouse(view, point, [flags](QWidget* widget, QPoint at) {
        QTest::mouseRelease(widget, Qt::LeftButton, qt::QtModifiersOf(flags), at);
    });
}

namespace {

// Counts the events of one type that reach a widget: the watched one, or
// any when none is given.
class Arrivals : public QObject {
public:
    Arrivals(QWidget* watched, std::initializer_list<QEvent::Type> types) : watched_(watched), types_(types)
    {
        // A filter on the application sees the events of every object in it, so it has to be
        // removed again before this object goes.
        qApp->installEventFilter(this);
    }
    ~Arrivals() override { qApp->removeEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const bool counted = std::find(types_.begin(), types_.end(), event->type()) != types_.end();
        // Input sent through a window reaches the QWindow first and its widgets after that; only
        // widgets count as an arrival. An event a widget ignores goes on to its parent and may
        // count again, so the callers test only for zero.
        if (counted && receiver->isWidgetType() && (!watched_ || receiver == watched_))
            ++count_;
        // The events are only watched; true would stop them from being delivered.
        return false;
    }

private:
    QPointer<QWidget> watched_;
    std::vector<QEvent::Type> types_;
    int count_ = 0;
};

}  // namespace

// Sends the key to the window, so Qt finds the receiver and the shortcuts itself, as for a key
// from the keyboard. The test fails when no window is there or when no widget saw the key.
void PressKeyAsUser(int qtKey, int qtModifiers)
{
    // Without an active window the application's main window is used, so a test does not depend on
    // the window system having given it the focus.
    QWidget* top = QApplication::activeWindow();
    if (!top && GetApplication() && GetApplication()->GetMainWindow())
        top = GetApplication()->GetMainWindow()->GetWidget()->window();
    QWindow* handle = top ? top->windowHandle() : nullptr;
    if (!handle) {
        ADD_FAILURE() << "no window on the screen takes the key";
        return;
    }
    // A key that matches a shortcut comes as a Shortcut event in place of a KeyPress, so both
    // types are watched for.
    const Arrivals arrivals(nullptr, {QEvent::KeyPress, QEvent::Shortcut});
    QTest::keyClick(handle, Qt::Key(qtKey), Qt::KeyboardModifiers(qtModifiers));
    if (arrivals.Count() == 0)
        ADD_FAILURE() << "the key " << qtKey << " never arrived: the window takes no input";
    loops::RethrowPending();
}

void PressVirtualKeyAsUser(uint16_t virtualKey, uint16_t flags)
{
    const auto [key, modifiers] = QtKeyOf(virtualKey, flags);
    PressKeyAsUser(key, modifiers);
}

void MakeActive(const cView& view)
{
    // The view may lie deep inside its window; only the top-level window can be activated.
    QWidget* window = view.GetWidget()->window();
    window->show();
    // Asked of the window system too: once a menu's pop-up or a dialog that
    // went had the focus, the application's word alone does not bring the
    // window back.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Activation is granted by the window system some time later, so this runs the event loop
    // until it has come, for at most two seconds.
    if (!QTest::qWaitForWindowActive(window, 2000))
        ADD_FAILURE() << "the window did not become active";
}

// Runs one round of the application's own loop where there is an application, else Qt's waiting
// events.
void Pump()
{
    if (cApplication* application = GetApplication())
        application->PumpMessage();
    else
        QCoreApplication::processEvents();
}

bool IsModalWindowUp()
{
    // Qt's modal widgets are asked, so any modal window counts, whichever class opened it.
    return QApplication::activeModalWidget() != nullptr;
}

Screenshot WriteModalScreenshot(const char* name)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        ADD_FAILURE() << "screenshot " << name << ": no modal window is up";
        return Screenshot();
    }
    return Write(*modal, name);
}

Screenshot WritePopupScreenshot(const char* name)
{
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) {
        ADD_FAILURE() << "screenshot " << name << ": no pop-up window is up";
        return Screenshot();
    }
    return Write(*popup, name);
}

Screenshot WritePopupScreenshotAndClose(const char* name)
{
    Screenshot written = WritePopupScreenshot(name);
    // Asked for again and closed even when the picture failed: a menu that stayed open would keep
    // its loop running and the test would hang. Only the topmost pop-up gets the Escape.
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    return written;
}

Screenshot WriteModalScreenshotAndClose(const char* name)
{
    Screenshot written = WriteModalScreenshot(name);
    // As with pop-ups, Escape is sent whether or not the picture was written, so that the modal
    // loop can end.
    if (QWidget* modal = QApplication::activeModalWidget())
        QTest::keyClick(modal, Qt::Key_Escape);
    return written;
}

namespace {

// The program's main window: the active one, else the first one shown.
QMainWindow* MainWindow()
{
    // A test's application may follow another's whose window is not gone yet.
    if (cApplication* application = GetApplication())
        if (cFrameWindow* frame = application->GetMainWindow())
            if (auto* window = qobject_cast<QMainWindow*>(frame->GetWidget()))
                return window;
    // Reached when no application object offers a main window. A visible window is good enough
    // after that, as a test may run without the focus.
    if (auto* active = qobject_cast<QMainWindow*>(QApplication::activeWindow()))
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// An entry's text as the user reads it: no mnemonic mark, no key text.
std::string ShownText(const QAction& action)
{
    // The key text follows a tab in the entry, so only the part before it is kept.
    const QString text = action.text().section(QLatin1Char('\t'), 0, 0);
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character after it kept: "&Save" gives "Save", and "A && B"
        // gives "A & B". A lone mark at the very end stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown.trimmed().toStdString();
}

bool Names(const QAction& action, std::string_view name)
{
    const std::string shown = ShownText(action);
    // An entry shown as "Open..." answers to "Open" as well as to "Open...", but an entry shown as
    // "Open" does not answer to "Open...".
    return shown == name || (shown.ends_with("...") && std::string_view(shown).substr(0, shown.size() - 3) == name);
}

// Opening a menu lets the program set its entries' states.
void Open(QMenu& menu)
{
    // Only the signal is sent; the menu does not appear on the screen and no loop of its own
    // starts.
    emit menu.aboutToShow();
    loops::RethrowPending();
}

// The entry at the end of the path, its menus opened on the way; none when
// a step is missing (`missing` then names it).
QAction* Follow(std::initializer_list<std::string_view> path, std::string& missing)
{
    // The first step names a title in the menu bar, each later one an entry of the menu before it.
    // Disabled entries are found too, and judging them is left to the callers.
    QMainWindow* window = MainWindow();
    if (!window) {
        missing = "the main window (none is shown)";
        return nullptr;
    }
    QList<QAction*> actions = window->menuBar()->actions();
    QAction* found = nullptr;
    for (std::string_view step : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (!action->isSeparator() && Names(*action, step)) {
                found = action;
                break;
            }
        if (!found) {
            missing = std::string(step);
            return nullptr;
        }
        if (QMenu* menu = found->menu()) {
            // The menu is opened before its entries are read, because the program may set their
            // states, or change the entries, at that moment.
            Open(*menu);
            actions = menu->actions();
        }
    }
    return found;
}

std::string Joined(std::initializer_list<std::string_view> path)
{
    std::string joined;
    for (std::string_view step : path)
        joined += (joined.empty() ? "" : " > ") + std::string(step);
    return joined;
}

// Goes through the menu and its submenus depth first. The path is shared by all levels as a stack:
// each entry is pushed before it is looked at and popped after, so on return the path is as it
// was. Submenus themselves give no item, only the commands in them.
void Collect(QMenu& menu, std::vector<std::string>& path, std::vector<MenuItem>& items)
{
    Open(menu);
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        path.push_back(ShownText(*action));
        if (QMenu* popup = action->menu())
            Collect(*popup, path, items);
        else
            items.push_back({path, uint16_t(action->data().toUInt()), action->isEnabled(), action->isChecked()});
        path.pop_back();
    }
}

// A shown control of the command inside one of the window's tool bars
// (or, with `orToolPane`, the designers' tool panes too).
QWidget* ToolBarControl(QWidget& window, uint16_t command, bool& disabled, bool orToolPane = false)
{
    // The enclosing views are told apart by class name, and tool panes count only when the caller
    // asked for them.
    const auto holds = [orToolPane](std::string_view enclosure) {
        return enclosure == "cToolBar" || (orToolPane && enclosure == "cToolPane");
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const cView* view = cView::FromWidget(widget);
        // Other controls may carry the same number, in a dialog area for example, so a match
        // counts only if one of its enclosures is a tool bar.
        if (!view || view->GetId() != command || !widget->isVisible())
            continue;
        for (const cView* up = view->GetEnclosure(); up; up = up->GetEnclosure())
            if (holds(up->GetClassName())) {
                if (widget->isEnabled())
                    return widget;
                // The search goes on, since another bar may show the same command enabled. The
                // flag is only ever set here, never cleared, so the caller must start it at false;
                // it lets the failure message tell "disabled" from "not shown".
                disabled = true;
            }
    }
    return nullptr;
}

// The click goes to the window, and Qt chooses the receiver from the position. Something lying
// over the widget therefore gets the click, as it would from a user.
void ClickThrough(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers)
{
    QWidget* top = widget.window();
    QWindow* window = top->windowHandle();
    if (!window || !top->isVisible()) {
        ADD_FAILURE() << "a click through the window: the window is not shown";
        return;
    }
    // The window takes positions from its own corner: the point (5, 5) of a button at (200, 30) in
    // the window becomes (205, 35).
    QTest::mouseClick(window, Qt::LeftButton, modifiers, widget.mapTo(top, at));
    loops::RethrowPending();
}

}  // namespace

namespace {

bool ModalWindowBlocks(const std::string& what)
{
    // Triggering an action directly works even while a modal window is up, which a user could not
    // do, so the menu helpers ask here first.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal)
        ADD_FAILURE() << what << ": a modal window is up (" << modal->windowTitle().toStdString()
                      << "), so the menu bar takes no click";
    return modal != nullptr;
}

// The posted command runs, and the chores it posts in turn (a mode switch,
// say).
void PumpWhileChoresWait()
{
    // The limit ends the wait when a chore keeps posting another; with the first round that makes
    // at most 21 rounds.
    constexpr int kMostRounds = 20;
    Pump();
    for (int round = 0; round < kMostRounds && loops::QueuedChores() > 0; ++round)
        Pump();
}

bool Trigger(QAction& action, const std::string& what)
{
    // Qt ignores a trigger of a disabled action without a word, so the failure is reported here.
    if (!action.isEnabled()) {
        ADD_FAILURE() << what << " is disabled";
        return false;
    }
    // Has to come before the trigger: a work meant for the dialog that the command opens would
    // otherwise run before the dialog is there.
    PutPendingWorksBehindTheCommand();
    action.trigger();
    PumpWhileChoresWait();
    return true;
}

// The first command entry of the menus that sends the command, each menu
// opened as a user goes through them.
QAction* FindCommand(QMenu& menu, uint16_t command)
{
    // Each menu on the way is opened before its entries are read, so the states are fresh.
    // Submenus are searched where they stand, and a disabled entry is answered like any other;
    // Trigger then reports it.
    Open(menu);
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu* popup = action->menu()) {
            if (QAction* found = FindCommand(*popup, command))
                return found;
        } else if (action->data().toUInt() == command) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

bool ChooseMenuItem(std::initializer_list<std::string_view> path)
{
    // Built before anything is opened, so each failure below can name the whole path the test
    // asked for.
    const std::string what = "menu " + Joined(path);
    if (ModalWindowBlocks(what))
        return false;
    std::string missing;
    QAction* action = Follow(path, missing);
    if (!action) {
        ADD_FAILURE() << what << ": there is no " << missing;
        return false;
    }
    // A path that stops at a submenu has opened it but names nothing to run.
    if (action->menu()) {
        ADD_FAILURE() << what << " is a menu, not a command";
        return false;
    }
    return Trigger(*action, what);
}

// Searches the menus from left to right for the command number, which keeps a test independent of
// the entries' texts. Without a main window nothing is found, and the failure is the same as for
// an unknown command.
bool ChooseMenuCommand(uint16_t command)
{
    const std::string what = "the menu entry of command " + std::to_string(command);
    if (ModalWindowBlocks(what))
        return false;
    QMainWindow* window = MainWindow();
    QAction* found = nullptr;
    if (window)
        for (QAction* top : window->menuBar()->actions())
            if (QMenu* menu = top->menu(); menu && (found = FindCommand(*menu, command)))
                break;
    if (!found) {
        ADD_FAILURE() << "no menu entry sends command " << command << " (0x" << std::hex << command << std::dec << ")";
        return false;
    }
    return Trigger(*found, what);
}

// Tries the menus first and the tool bars and tool panes only when no menu has the command. A
// disabled menu entry thus fails at once, even if a button for the command is enabled.
bool ChooseCommandAsUser(uint16_t command)
{
    const std::string what = "command " + std::to_string(command);
    if (ModalWindowBlocks(what))
        return false;
    QMainWindow* window = MainWindow();
    if (!window) {
        ADD_FAILURE() << what << ": no main window is shown";
        return false;
    }
    for (QAction* top : window->menuBar()->actions())
        if (QMenu* menu = top->menu())
            if (QAction* found = FindCommand(*menu, command))
                return Trigger(*found, "the menu entry of " + what);
    bool disabled = false;
    if (QWidget* control = ToolBarControl(*window, command, disabled, true)) {
        // The same order as in Trigger: waiting works step back first, then the click sends the
        // command.
        PutPendingWorksBehindTheCommand();
        ClickThrough(*control, control->rect().center(), Qt::NoModifier);
        PumpWhileChoresWait();
        return true;
    }
    ADD_FAILURE() << "no menu entry or tool bar or tool pane button sends command " << command << " (0x" << std::hex << command
                  << std::dec << ")" << (disabled ? ": its tool bar button is disabled" : "");
    return false;
}

// Picks a row with real clicks: one on the arrow to open the list, one on the row. Each
// precondition is tested before its click, so a failure names the step that went wrong.
bool PickInToolBarBox(uint16_t command, int32_t row)
{
    const std::string what = "tool bar box " + std::to_string(command);
    if (ModalWindowBlocks(what))
        return false;
    QMainWindow* window = MainWindow();
    bool disabled = false;
    QWidget* control = window ? ToolBarControl(*window, command, disabled) : nullptr;
    auto* box = qobject_cast<QComboBox*>(control);
    if (!box) {
        ADD_FAILURE() << what << (disabled ? " is disabled" : ": no tool bar shows it");
        return false;
    }
    if (row < 0 || row >= box->count()) {
        ADD_FAILURE() << what << " has no row " << row;
        return false;
    }
    // On the arrow: a box that takes typing opens its list there only.
    ClickThrough(*box, QPoint(box->width() - 4, box->height() / 2), Qt::NoModifier);
    QAbstractItemView* list = box->view();
    if (!list->isVisible()) {
        ADD_FAILURE() << what << ": the click opened no list";
        return false;
    }
    const QModelIndex index = box->model()->index(row, box->modelColumn());
    // A row outside the visible part has no position to click, so it is scrolled into view before
    // its rectangle is asked for.
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    // The list takes no release that comes as fast as a double click's.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The row's rectangle is in the coordinates of the viewport, so the events go there and not to
    // the list around it.
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    loops::RethrowPending();
    PumpWhileChoresWait();
    return true;
}

// Answers false for a missing entry and for a submenu as well as for a disabled command, and never
// fails the test. The menus on the way are opened, so the program sets their states first.
bool IsMenuItemEnabled(std::initializer_list<std::string_view> path)
{
    std::string missing;
    const QAction* action = Follow(path, missing);
    return action && !action->menu() && action->isEnabled();
}

bool HasMenuItem(std::initializer_list<std::string_view> path)
{
    std::string missing;
    // Submenus and disabled entries count as present.
    return Follow(path, missing) != nullptr;
}

// Lists every command of the menu bar with its path and state, opening each menu to get the state
// it would show now. A title in the bar that has no menu is left out, and without a main window
// the list is empty.
std::vector<MenuItem> MenuItems()
{
    std::vector<MenuItem> items;
    QMainWindow* window = MainWindow();
    if (!window)
        return items;
    std::vector<std::string> path;
    for (QAction* top : window->menuBar()->actions())
        if (QMenu* menu = top->menu()) {
            path.push_back(ShownText(*top));
            Collect(*menu, path, items);
            path.pop_back();
        }
    return items;
}

bool PressToolBarButton(uint16_t command)
{
    QMainWindow* window = MainWindow();
    if (!window) {
        ADD_FAILURE() << "tool bar button " << command << ": no main window is shown";
        return false;
    }
    bool disabled = false;
    // Tool panes are not searched here, unlike in ChooseCommandAsUser.
    QWidget* control = ToolBarControl(*window, command, disabled);
    if (!control) {
        ADD_FAILURE() << "tool bar button " << command << (disabled ? " is disabled" : ": no tool bar shows it");
        return false;
    }
    ClickThrough(*control, control->rect().center(), Qt::NoModifier);
    PumpWhileChoresWait();
    return true;
}

void ClickThroughWindow(const cView& view, cPoint point, uint16_t flags)
{
    // The point is in the coordinates of the view's own widget; no child is looked up, as Qt does
    // that from the window's side.
    ClickThrough(*view.GetWidget(), QPoint(point.x, point.y), qt::QtModifiersOf(flags));
}

void ClickAsUser(const cView& view, cPoint point, uint16_t flags)
{
    const auto [widget, at] = Under(view, point);
    // Watches the very widget expected under the point, and has to exist before the click is sent.
    // If another widget takes the press, the count stays at zero and the test fails.
    const Arrivals arrivals(widget, {QEvent::MouseButtonPress});
    ClickThrough(*widget, at, qt::QtModifiersOf(flags));
    if (arrivals.Count() == 0)
        ADD_FAILURE() << "a click at (" << point.x << ", " << point.y << ") never arrived: the window takes no input";
}

bool ClickButtonAsUser(cDialog& dialog, uint16_t id)
{
    const cView* control = dialog.FindItem(id);
    QWidget* widget = control ? control->GetWidget() : nullptr;
    if (!widget || !widget->isVisible() || !widget->isEnabled()) {
        ADD_FAILURE() << dialog.GetClassName() << "'s control " << id
                      << (widget ? " is hidden or disabled" : " is not there");
        // The script that wanted the click cannot go on, so the dialog is ended as cancelled;
        // otherwise its modal loop would wait for a click that never comes.
        dialog.SetResult(kCmdCancel);
        dialog.EndDialog();
        return false;
    }
    const QPoint middle = widget->rect().center();
    ClickAsUser(*control, {middle.x(), middle.y()});
    // True tells that the control could be clicked; a click that then does not arrive is reported
    // by ClickAsUser itself.
    return true;
}

std::vector<uint32_t> PixelsOf(const cBitmap& bitmap)
{
    const QImage& image = bitmap.GetQImage();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Red goes into the lowest byte and blue into the third, and alpha is dropped: red
            // 0x11, green 0x22 and blue 0x33 give 0x332211. The rows follow one another from the
            // top, as in a Screenshot.
            pixels.push_back(uint32_t(qRed(pixel)) | uint32_t(qGreen(pixel)) << 8 | uint32_t(qBlue(pixel)) << 16);
        }
    return pixels;
}

}  // namespace testkit
