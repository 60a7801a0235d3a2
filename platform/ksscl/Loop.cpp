// The loop stack, the exception barrier and the chore queue.
//
// The queue is worked off by a drain, which a posted Qt event starts, so
// chores run from whichever Qt loop turns next. Chores that wait while the
// program is busy are skipped by a drain and keep their place; the queue
// looks at them again each time the event dispatcher is about to sleep,
// which is after every piece of work that could have ended the busy state.
#include "platform/ksscl/Loop.h"

#include "platform/ksscl/Application.h"
#include "platform/win/Tick.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cassert>
#include <exception>
#include <list>
#include <vector>

namespace loops {

// Keeps the loop code's reach into a timed chore's fields in one place. Due gives a reference
// because RunDueTimers moves the time on through it.
struct TimedChoreAccess {
    static uint32_t& Due(cTimedChore& chore) { return chore.due_; }
    static uint32_t DueOf(const cTimedChore& chore) { return chore.due_; }
    static uint32_t Interval(const cTimedChore& chore) { return chore.interval_; }
    static void Stop(cTimedChore& chore) { chore.running_ = false; }
};

namespace {

// Registered at run time, so the number clashes with no other event type registered with Qt.
const QEvent::Type kDrainEvent = QEvent::Type(QEvent::registerEventType());

struct Queued {
    // Rises by one with each Post and is never reused, so a drain can tell older chores from those
    // posted while it runs.
    uint64_t sequence;
    std::unique_ptr<cChore> chore;
};

class Drainer;

struct State {
    std::list<Queued> queue;
    uint64_t nextSequence = 1;
    // Innermost loop last. The pointers are not owned: each Frame enters and removes itself.
    std::vector<Frame*> frames;
    std::exception_ptr pending;
    // Not owned; a chore must be taken out with RemoveTimed before it is deleted.
    std::vector<cTimedChore*> timed;
    int engineDepth = 0;
    // Becomes null by itself when the Qt application deletes the drainer, and drainer() then makes
    // a new one on demand.
    QPointer<Drainer> drainer;
    // True from posting a drain event until it arrives, so at most one is under way.
    bool drainPosted = false;
    // A drain event came to a pump that had already drained; the pump's Frame posts a new one when
    // it ends.
    bool drainAfterPump = false;
};

State& state()
{
    static State s;
    return s;
}

bool GateClosed()
{
    const cApplication* application = GetApplication();
    return state().engineDepth > 0 || (application && application->IsBusy());
}

bool MayRun(const Queued& entry, uint64_t boundary)
{
    // The boundary itself is excluded: with boundary 8, chores 1 to 7 may run. HasRunnable passes
    // the largest number to mean no boundary.
    return entry.sequence < boundary && !(entry.chore->WaitsWhileBusy() && GateClosed());
}

bool HasRunnable()
{
    return std::any_of(state().queue.begin(), state().queue.end(),
                       [](const Queued& entry) { return MayRun(entry, UINT64_MAX); });
}

void PostDrainEvent();
void RunDueTimers();
void ArmTimer();

// Lives with the Qt application; receives the drain events, watches the
// dispatcher and times the timed chores.
class Drainer : public QObject {
public:
    Drainer()
    {
        setParent(QCoreApplication::instance());
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [] { Guarded(RunDueTimers); });
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [] {
                // Without the HasRunnable test, chores waiting for the busy state to end would
                // post event after event and the loop would never sleep.
                if (!state().drainPosted && HasRunnable())
                    PostDrainEvent();
            });
    }
    void Arm(int milliseconds) { timer_.start(milliseconds); }
    void Disarm() { timer_.stop(); }

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != kDrainEvent)
            return;
        // Cleared before draining, so that a chore posted during the drain can ask for the next
        // one.
        state().drainPosted = false;
        Frame* top = state().frames.empty() ? nullptr : state().frames.back();
        if (top && top->kind == Frame::Kind::Pump && top->drained) {
            state().drainAfterPump = true;
            return;
        }
        Drain();
    }

private:
    QTimer timer_;
};

Drainer& drainer()
{
    if (!state().drainer)
        state().drainer = new Drainer;
    return *state().drainer;
}

void PostDrainEvent()
{
    // Without a Qt application no event can be posted; the chores just stay in the queue.
    if (state().drainPosted || !QCoreApplication::instance())
        return;
    state().drainPosted = true;
    QCoreApplication::postEvent(&drainer(), new QEvent(kDrainEvent));
}

void RunDueTimers()
{
    // Works on a copy, since a chore's Do may add or remove timed chores and so change the list.
    const std::vector<cTimedChore*> due = state().timed;
    for (cTimedChore* chore : due) {
        // An earlier chore of this round may have deleted or stopped it.
        if (std::find(state().timed.begin(), state().timed.end(), chore) == state().timed.end())
            continue;
        const uint32_t now = GetTickCount();
        uint32_t& due = TimedChoreAccess::Due(*chore);
        // The signed difference stays right when the tick count wraps: with due 0xFFFFFFFB and now
        // 5 it is 10, so the chore is due.
        if (int32_t(now - due) < 0)
            continue;
        // Set before Do, which may delete the chore or run a nested loop that comes here again.
        // Counting from now drops missed rounds: due at 1000 with interval 100 but run at 1350,
        // the next is 1450.
        due = now + TimedChoreAccess::Interval(*chore);
        // Answering 0 ends the chore, but it is looked up again first, as Do may have deleted it.
        if (chore->Do() == 0 && std::find(state().timed.begin(), state().timed.end(), chore) != state().timed.end())
            RemoveTimed(chore);
    }
    ArmTimer();
}

// One single-shot timer serves all timed chores, set for the nearest: 40 and 15 ms ahead give 15.
// An overdue chore gives a negative wait, raised to 0. Must run after every change to the list or
// the due times.
void ArmTimer()
{
    if (!QCoreApplication::instance())
        return;
    if (state().timed.empty()) {
        if (state().drainer)
            state().drainer->Disarm();
        return;
    }
    const uint32_t now = GetTickCount();
    int32_t wait = INT32_MAX;
    for (const cTimedChore* chore : state().timed)
        wait = std::min(wait, int32_t(TimedChoreAccess::DueOf(*chore) - now));
    drainer().Arm(std::max(wait, 0));
}

void EndInnermostLoop()
{
    if (state().frames.empty())
        return;
    Frame* top = state().frames.back();
    switch (top->kind) {
    case Frame::Kind::Loop:
    case Frame::Kind::Modal:
        top->loop->exit();
        break;
    case Frame::Kind::Dialog:
        top->dialog->done(0);
        break;
    case Frame::Kind::Pump:
    case Frame::Kind::Foreign:
        break;  // the code that runs it throws when it returns
    }
}

}  // namespace

bool Guarded(const std::function<void()>& call)
{
    bool ok = true;
    try {
        call();
    } catch (...) {
        if (!state().pending)
            state().pending = std::current_exception();
        EndInnermostLoop();
        ok = false;
    }
    // Any program code may have met a modal loop's condition, so the conditions are asked after
    // each call, whether it threw or not.
    CheckModalLoops();
    return ok;
}

void RethrowPending()
{
    if (!state().pending)
        return;
    std::exception_ptr pending = state().pending;
    // Cleared before the throw, so the exception is thrown once and the place is free for another.
    state().pending = nullptr;
    std::rethrow_exception(pending);
}

bool HasPending()
{
    return state().pending != nullptr;
}

Frame::Frame(Kind kind, QEventLoop* loop, QDialog* dialog, const std::function<bool()>* done)
    : kind(kind), loop(loop), dialog(dialog), done(done)
{
    state().frames.push_back(this);
}

Frame::~Frame()
{
    // Frames must end in the reverse order of their creation, so they belong in nested scopes.
    assert(!state().frames.empty() && state().frames.back() == this);
    state().frames.pop_back();
    if (kind == Kind::Pump && state().drainAfterPump) {
        state().drainAfterPump = false;
        PostDrainEvent();
    }
}

void CheckModalLoops()
{
    // Outer modal loops are asked too; one told to exit returns once the loops inside it have. A
    // condition must not start or end a loop, as the frames are being walked.
    for (Frame* frame : state().frames)
        if (frame->kind == Frame::Kind::Modal && (*frame->done)())
            frame->loop->exit();
}

void Post(std::unique_ptr<cChore> chore)
{
    state().queue.push_back(Queued{state().nextSequence++, std::move(chore)});
    PostDrainEvent();
}

void Drain()
{
    // If a timed chore throws, the queued chores stay for a later drain.
    if (!Guarded(RunDueTimers))
        return;
    if (!state().frames.empty() && state().frames.back()->kind == Frame::Kind::Pump)
        state().frames.back()->drained = true;
    const uint64_t boundary = state().nextSequence;
    for (;;) {
        auto& queue = state().queue;
        // Searches from the front each time, because the chore just run may have changed the queue
        // or the busy state.
        auto next = std::find_if(queue.begin(), queue.end(),
                                 [boundary](const Queued& entry) { return MayRun(entry, boundary); });
        if (next == queue.end())
            break;
        // Taken out of the queue before it runs, so a nested drain cannot run it twice and
        // DiscardChores cannot delete it while it works.
        std::unique_ptr<cChore> chore = std::move(next->chore);
        queue.erase(next);
        if (!Guarded([&chore] { chore->Do(); }))
            break;
    }
    if (HasRunnable())
        PostDrainEvent();
}

void DiscardChores()
{
    state().queue.clear();
}

size_t QueuedChores()
{
    return state().queue.size();
}

void AddTimed(cTimedChore* chore)
{
    // The chore's due time must be set by now, since ArmTimer reads it at once.
    state().timed.push_back(chore);
    ArmTimer();
}

void RemoveTimed(cTimedChore* chore)
{
    auto& timed = state().timed;
    timed.erase(std::remove(timed.begin(), timed.end(), chore), timed.end());
    // Writes to the chore, so it must still be alive here, even if it was not in the list.
    TimedChoreAccess::Stop(*chore);
    ArmTimer();
}

int& EngineCallbackDepth()
{
    // A reference, so that callers can raise and lower the count; above 0 it holds back chores
    // that wait while busy.
    return state().engineDepth;
}

}  // namespace loops
