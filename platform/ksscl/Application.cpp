// The application object: start-up order, the loops, the key filter and
// the key state the program polls.
#include "platform/ksscl/Application.h"

#include "platform/ksscl/AcceleratorTable.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/Document.h"
#include "platform/ksscl/Help.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/MessageBox.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/win/Constants.h"
#include "platform/win/Keyboard.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <set>

namespace {

// Holds the one live application, starts and ends Qt around it, and runs its loops. Key events
// pass through a filter on the Qt application object, which first records them for programs that
// poll the keyboard and then offers presses to the main window, whose answer decides whether Qt
// still sees them. Each loop opens a loops::Frame, runs Qt events inside it, and rethrows a
// pending exception only after the frame is gone. The constructor sets the global pointer before
// anything else and the destructor clears it last, so GetApplication answers during both.
cApplication* theApplication = nullptr;
// A function static, so it exists whenever it is first asked for. The constructor copies it, so
// SetArguments has to run before the application object is made.
cString& arguments()
{
    static cString words;
    return words;
}

// The key state as the key events show it.
class KeyTracker : public cKeySource {
public:
    // The three modifiers come from Qt's current state; every other key is down only if its press
    // was seen and its release has not been.
    bool IsDown(uint16_t key) const override
    {
        const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
        switch (key) {
        case VK_SHIFT: return m & Qt::ShiftModifier;
        case VK_CONTROL: return m & Qt::ControlModifier;
        case VK_MENU: return m & Qt::AltModifier;
        default: return down_.count(key) > 0;
        }
    }
    // Taking a press forgets it, so one press answers true once. Releasing the key does not erase
    // it, and a quick tap between two polls is still found.
    bool TakePress(uint16_t key) override { return pressed_.erase(key) > 0; }

    void Saw(const QKeyEvent& event)
    {
        const uint16_t key = qt::VirtualKeyOf(event);
        // Repeats are dropped so that holding a key counts as a single press.
        if (!key || event.isAutoRepeat())
            return;
        if (event.type() == QEvent::KeyPress) {
            down_.insert(key);
            pressed_.insert(key);
        } else {
            down_.erase(key);
        }
    }

private:
    std::set<uint16_t> down_;
    std::set<uint16_t> pressed_;
};

// Offers keys pressed inside the frame to its filter, and keeps the key
// state.
class KeyFilter : public QObject {
public:
    explicit KeyFilter(KeyTracker& tracker) : tracker_(tracker) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !IsFirstReceiver(widget))
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Recorded before Filter decides, so keys typed into a modal dialog, which Filter
        // declines, still reach the key state.
        tracker_.Saw(key);
        return event->type() == QEvent::KeyPress && Filter(*widget, key);
    }

private:
    // Qt offers an unhandled key to each enclosing widget in turn; only the
    // first offer counts.
    static bool IsFirstReceiver(const QWidget* widget)
    {
        const QWidget* focus = QApplication::focusWidget();
        // With no focus widget the window itself is the first receiver.
        return focus ? widget == focus : widget->isWindow();
    }

    static bool Filter(const QWidget& widget, const QKeyEvent& key)
    {
        cApplication* application = GetApplication();
        cFrameWindow* frame = application ? application->GetMainWindow() : nullptr;
        if (!frame || QApplication::activeModalWidget())
            return false;
        const QWidget* frameWidget = frame->GetWidget();
        if (&widget != frameWidget && !frameWidget->isAncestorOf(&widget))
            return false;
        const uint16_t flags = qt::ModifierFlagsOf(key);
        cMessage message;
        message.message = flags & kKeyAlt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        message.wParam = qt::VirtualKeyOf(key);
        // The low bits carry the repeat count, at least 1, and bit 29 marks Alt: a single Alt
        // press gives 0x20000001.
        message.lParam = uint32_t(std::max(1, key.count())) | (flags & kKeyAlt ? 1u << 29 : 0);
        if (!message.wParam)
            return false;
        // Only an answer of 0 swallows the key. Starting from 1 lets the key go on to Qt if the
        // call ends without an answer.
        uint16_t answer = 1;
        loops::Guarded([&] { answer = frame->FilterMessage(message); });
        return answer == 0;
    }

    KeyTracker& tracker_;
};

}  // namespace

struct cApplication::Gui {
    bool ownsQt = false;
    KeyTracker tracker;
    KeyFilter filter{tracker};
    // Declared after tracker because members are destroyed in reverse order: the replacement has
    // to end while the tracker it points at still exists.
    cReplacement<cKeySource*> keys{SetKeySource, &tracker};
    cReplacement<cMessageBoxPresenter> presenter{SetMessageBoxPresenter, PresentMessageBox};
    QEventLoop* mainLoop = nullptr;
};

cApplication::cApplication(cModule* module, cModule* resourceLibrary, int16_t stringGroup)
    : module_(module), resourceLibrary_(resourceLibrary), stringGroup_(stringGroup), help_(std::make_unique<cHelp>()),
      commandLine_(arguments())
{
    // Thrown before the global is touched. The destructor does not run for an object whose
    // constructor threw, so the first application stays registered.
    if (theApplication)
        throw cGeneralException();
    theApplication = this;
    gui_ = std::make_unique<Gui>();
    // Qt's application object has to exist before the filter can be installed on it. The answer is
    // kept so that the destructor deletes only an object made here.
    gui_->ownsQt = qt::EnsureGuiApplication();
    QCoreApplication::instance()->installEventFilter(&gui_->filter);
    if (resourceLibrary && !GetDefaultModule())
        SetDefaultModule(resourceLibrary);
}

cApplication::~cApplication()
{
    // Chores and the main window go first, while Qt and the global pointer are still there for
    // their destructors to use.
    loops::DiscardChores();
    mainWindow_.reset();
    QCoreApplication::instance()->removeEventFilter(&gui_->filter);
    // Cleared only if it is still this library; a default set by someone else stays.
    if (GetDefaultModule() == resourceLibrary_)
        SetDefaultModule(nullptr);
    // Copied out because gui_ has to be destroyed before Qt's application object, and the flag
    // goes with it.
    const bool ownsQt = gui_->ownsQt;
    gui_.reset();
    if (ownsQt)
        delete QCoreApplication::instance();
    theApplication = nullptr;
}

void cApplication::SetHelp(std::unique_ptr<cHelp> help)
{
    if (help)
        help_ = std::move(help);
}

void cApplication::SetArguments(int argc, char** argv)
{
    // One line of words, as the program's parser expects; a word with a
    // blank is quoted so that it stays one word.
    cString words;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            words.Append(' ');
        const cString word = qt::FromQString(QString::fromLocal8Bit(argv[i]));
        const bool quote = word.Find(' ') >= 0;
        if (quote)
            words.Append('"');
        words.Append(word);
        if (quote)
            words.Append('"');
    }
    arguments() = words;
}

int cApplication::Run()
{
    RegisterClasses();
    InitApplication();
    // An override that answers null leaves a clipboard set earlier through SetClipboard in place.
    if (cClipboard* clipboard = RegisterClipboardFormat())
        clipboard_ = clipboard;
    ParseCommandLine();
    MessageLoop();
    Exit();
    return 0;
}

cWindow* cApplication::GetActiveWindow() const
{
    if (QWidget* active = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                            : QApplication::activeWindow())
        if (auto* window = dynamic_cast<cWindow*>(cView::FromWidget(active)))
            return window;
    return mainWindow_.get();
}

uint16_t cApplication::LoadAccelerators(uint16_t number)
{
    if (accelerators_.count(number))
        return number;
    std::vector<uint8_t> bytes;
    // The bytes serve only to tell a missing table, which answers 0, from a damaged one, which
    // throws; the table reads the resource again itself.
    if (!resourceLibrary_ || !resourceLibrary_->FindData(cAcceleratorTable::kResourceType, number, bytes))
        return 0;
    // The right side is evaluated first, so a damaged table throws before the map gains an entry,
    // and FindAccelerators never meets an empty one.
    accelerators_[number] = std::make_unique<cAcceleratorTable>(*resourceLibrary_, number);
    return number;
}

const cAcceleratorTable* cApplication::FindAccelerators(uint16_t handle) const
{
    const auto found = accelerators_.find(handle);
    return found == accelerators_.end() ? nullptr : found->second.get();
}

cHandler* cApplication::GetCurrentTarget() const
{
    return target_ ? target_ : const_cast<cApplication*>(this);
}

cHandler* cApplication::GetCurrentHandler(cWindow* window) const
{
    if (!window)
        return nullptr;
    cView* focused = cView::FromWidget(QApplication::focusWidget());
    // Climbs from the focused view to see whether it lies inside the window, but answers the
    // focused view's own director, not the one of the view where the climb ends. Without a focused
    // view the loop does not start.
    for (cView* v = focused; v; v = v->GetEnclosure())
        if (v == window)
            return focused->GetDirector();
    return nullptr;
}

void cApplication::PostChore(std::unique_ptr<cChore> chore)
{
    if (chore)
        loops::Post(std::move(chore));
}

void cApplication::PumpMessage()
{
    {
        loops::Frame frame(loops::Frame::Kind::Pump);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Handling the events may already have worked off the chores; a second round here would
        // also run those posted during the first.
        if (!frame.drained)
            loops::Drain();
    }
    loops::RethrowPending();
}

void cApplication::RunModalLoop(const std::function<bool()>& done)
{
    {
        QEventLoop loop;
        loops::Frame frame(loops::Frame::Kind::Modal, &loop, nullptr, &done);
        // Asked before the first exec, so a condition that already holds runs no loop, and asked
        // again whenever exec returns for another reason.
        while (!done() && !loops::HasPending())
            loop.exec();
    }
    loops::RethrowPending();
}

void cApplication::EndMessageLoop()
{
    // The flag also covers a quit before MessageLoop begins, when there is no loop to exit yet:
    // MessageLoop then returns without running.
    loopEnded_ = true;
    if (gui_->mainLoop)
        gui_->mainLoop->exit();
}

void cApplication::EnterEngineCallback()
{
    ++loops::EngineCallbackDepth();
}

void cApplication::LeaveEngineCallback()
{
    if (loops::EngineCallbackDepth() > 0)
        --loops::EngineCallbackDepth();
}

int cApplication::GetEngineCallbackDepth()
{
    return loops::EngineCallbackDepth();
}

uint16_t cApplication::DoCommand(uint16_t command, cObject*, uint32_t)
{
    if (command != kCmdQuit)
        return 0;
    if (QueryClose())
        EndMessageLoop();
    // The command counts as handled even when a document refused to close.
    return 1;
}

void cApplication::UpdateCommands(cCommandState&) {}

uint16_t cApplication::HandleKey(uint16_t, uint16_t)
{
    return 0;
}

uint16_t cApplication::HandleChar(uint16_t, uint16_t, uint16_t)
{
    return 0;
}

void cApplication::InitApplication()
{
    mainWindow_ = CreateMainWindow();
    if (mainWindow_)
        mainWindow_->Show(1);
}

std::unique_ptr<cFrameWindow> cApplication::CreateMainWindow()
{
    return std::make_unique<cFrameWindow>();
}

cClipboard* cApplication::RegisterClipboardFormat()
{
    ownClipboard_ = std::make_unique<cClipboard>();
    return ownClipboard_.get();
}

void cApplication::MessageLoop()
{
    {
        QEventLoop loop;
        loops::Frame frame(loops::Frame::Kind::Loop, &loop);
        gui_->mainLoop = &loop;
        while (!loopEnded_ && !loops::HasPending())
            loop.exec();
        // The loop object dies with this block, and EndMessageLoop must not reach it afterwards.
        gui_->mainLoop = nullptr;
    }
    loops::RethrowPending();
}

uint16_t cApplication::QueryClose()
{
    // Works on a copy, since a document's CanClose may add or remove documents and so invalidate
    // iterators into the member.
    const std::vector<cDocument*> documents = documents_;
    for (cDocument* document : documents)
        if (!document->CanClose(1, 1))
            return 0;
    return 1;
}

void cApplication::AddDocument(cDocument* document)
{
    documents_.push_back(document);
}

void cApplication::RemoveDocument(cDocument* document)
{
    documents_.erase(std::remove(documents_.begin(), documents_.end(), document), documents_.end());
}

uint16_t cApplication::SetStatusText(const cString&)
{
    return 0;
}

uint16_t cApplication::LoadText(int16_t group, uint16_t number, cString& text)
{
    std::string found;
    // The library wins when both hold the string. When neither does, the caller's text is left
    // unchanged.
    for (const cModule* module : {static_cast<const cModule*>(resourceLibrary_), static_cast<const cModule*>(module_)})
        if (module && module->FindString(group, number, found)) {
            text = cString(found);
            return 1;
        }
    return 0;
}

uint32_t cApplication::ForwardModuleQuery(uint32_t)
{
    return 0;
}

uint32_t cApplication::ModuleQueryWithDefault(uint32_t question)
{
    return ForwardModuleQuery(question);
}

cApplication* GetApplication()
{
    return theApplication;
}

namespace {

constinit cReplaceable<cBeepHandler> beepHandler;

}  // namespace

void MessageBeep(uint16_t kind)
{
    // Held as a copy, so a handler that calls SetBeepHandler while it runs does not destroy
    // itself.
    if (const cBeepHandler handler = beepHandler.Get())
        handler(kind);
    else
        QApplication::beep();
}

cBeepHandler SetBeepHandler(cBeepHandler handler)
{
    return beepHandler.Replace(std::move(handler));
}
