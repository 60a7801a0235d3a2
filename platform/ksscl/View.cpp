// Views over widgets. Each view's widget carries an event filter that keeps
// the view's frame in step with the widget, lays the view's children out
// by their sizing codes, tells directors about focus, and offers keys to
// the view's key entries before the widget sees them.
#include "platform/ksscl/View.h"

#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Module.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <unordered_map>

namespace {

// Ties a tree of views to a tree of Qt widgets. A view enters the id map and its enclosure's child
// list while it is constructed; AttachWidget later adds it to the widget map and installs the
// event filter. From then on the widget's geometry leads and the stored frame follows: SetFrame
// moves only the widget, and the event that results updates the frame and passes a change of size
// on to the children, whose widgets repeat the step. Searches for the director, the window and the
// dialog units climb the enclosure links. The maps, the id counter and the capture are shared by
// all views without locks, so this code belongs on the GUI thread.
uint32_t nextWindowId = 1;
cView* captured = nullptr;

std::unordered_map<uint32_t, cView*>& viewsById()
{
    // Built at first use, so a view constructed during static initialisation still finds a map.
    static std::unordered_map<uint32_t, cView*> views;
    return views;
}

std::unordered_map<const QWidget*, cView*>& viewsByWidget()
{
    static std::unordered_map<const QWidget*, cView*> views;
    return views;
}

// The dialog base units of the framework's font at 8 points: the average
// width of the letters and the line height.
void DefaultDialogUnits(int32_t& width, int32_t& height)
{
    // Measured once; a zero width means not measured yet.
    static int32_t w = 0, h = 0;
    if (w == 0) {
        const QFontMetrics metrics(qt::DialogFont(8));
        const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // The text has 52 letters, so dividing by 26 gives twice the average width, and adding 1
        // before halving rounds it. A text 338 pixels wide gives 13, then 14 / 2 = 7.
        w = (letters / 26 + 1) / 2;
        h = metrics.height();
    }
    width = w;
    height = h;
}

// Dialog units to pixels, rounded as the old system's MulDiv rounds.
int32_t Scale(int32_t dlu, int32_t base, int32_t divisor)
{
    const int32_t product = dlu * base;
    // Adding half the divisor rounds halves away from zero. Division truncates towards zero, so a
    // negative product is negated around the rounding: 7 units at base 6 and divisor 4 make 42,
    // then 44 / 4 = 11, and -7 units make -11.
    return product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
}

}  // namespace

cRect ItemFrameIn(const cView* enclosure, const cTemplateItem& item)
{
    int32_t w = 0, h = 0;
    if (enclosure)
        enclosure->GetDialogUnits(w, h);
    else
        DefaultDialogUnits(w, h);
    // The far edges are scaled from the sums, not from the sizes, so items that touch in dialog
    // units also touch in pixels. With w = 6, x = 3 and cx = 3, the edges are 5 and 9, a width of
    // 4, though 3 units alone scale to 5.
    return {Scale(item.x, w, 4), Scale(item.y, h, 8), Scale(item.x + item.cx, w, 4), Scale(item.y + item.cy, h, 8)};
}

// Reaches the parts of a view that its widget's events change.
class cViewAccess : public QObject {
public:
    explicit cViewAccess(cView* view) : view_(view) {}
    // Goes with the widget; a widget deleted by someone else (a parent
    // window going first) leaves its view without one.
    ~cViewAccess() override
    {
        // The field is the map key, so the entry has to go before the field is cleared. The view
        // must still be alive at this point.
        viewsByWidget().erase(view_->widget_);
        view_->widget_ = nullptr;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != view_->widget_)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
            Track();
            return false;
        case QEvent::Polish:
            // This only takes the focus policy away; a view that accepts the focus keeps the
            // policy its widget was made with. An answer that changes later needs
            // FocusAnswerChanged.
            if (!view_->TakeFocus())
                view_->widget_->setFocusPolicy(Qt::NoFocus);
            return false;
        case QEvent::FocusIn:
            Notify(true);
            return false;
        case QEvent::FocusOut:
            Notify(false);
            return false;
        case QEvent::KeyPress:
            return OfferKey(static_cast<QKeyEvent&>(*event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const QPoint at = static_cast<QMouseEvent&>(*event).position().toPoint();
            const bool press = event->type() == QEvent::MouseButtonPress;
            loops::Guarded([&] {
                if (press)
                    view_->NotePress({at.x(), at.y()});
                else
                    view_->NoteRelease({at.x(), at.y()});
            });
            // The view is only told; the widget still gets the button event.
            return false;
        }
        default:
            return false;
        }
    }

private:
    void Track()
    {
        const cRect old = view_->frame_;
        view_->frame_ = qt::FromQRect(view_->widget_->geometry());
        // A geometry change that both moves and sizes the widget sends two events, and the first
        // already sees the final geometry. The second stops here, so FrameNotice runs once per
        // change.
        if (old == view_->frame_)
            return;
        loops::Guarded([&] {
            // Only the old size is passed on: a plain move gives no difference in size and leaves
            // the children alone.
            view_->ArrangePanes(cRect::FromSize(0, 0, old.Width(), old.Height()));
            view_->FrameNotice();
        });
    }

    void Notify(bool gained)
    {
        cDirector* director = view_->GetDirector();
        // Without a director the caret is neither attached nor detached.
        if (!director)
            return;
        loops::Guarded([&] {
            if (gained) {
                view_->AttachCaret();
                director->NoteFocusGained(view_);
            } else {
                view_->DetachCaret();
                director->NoteFocusLost(view_);
            }
        });
    }

    bool OfferKey(const QKeyEvent& event)
    {
        const uint16_t key = qt::VirtualKeyOf(event);
        const uint16_t flags = qt::ModifierFlagsOf(event);
        const QString text = event.text();
        bool handled = false;
        loops::Guarded([&] {
            // The first entry that answers nonzero ends the offer, so HandleKeystroke sees only
            // keys HandleKey passed, and a handled key produces no character. A key code of 0
            // skips both entries, but its text can still be offered.
            if (key && (view_->HandleKey(key, flags) || view_->HandleKeystroke(key, flags))) {
                handled = true;
                return;
            }
            // Keys without text, such as the arrows, stop here, as does text of more than one
            // UTF-16 unit.
            if (text.size() == 1 && IsOffered(text[0])) {
                const cString character = qt::FromQString(text);
                // Going through uint8_t keeps a code above 127 from being sign-extended: 0xE9
                // arrives as 0x00E9, not as 0xFFE9.
                handled = view_->HandleChar(uint8_t(character.CharAt(0)), uint16_t(event.count()), flags) != 0;
            }
        });
        return handled;
    }

    // Printable characters and Backspace reach every view; Tab, Enter and
    // Escape only a view that wants them, as the old dialog manager kept
    // them for moving the focus and closing the dialog.
    bool IsOffered(QChar character) const
    {
        switch (character.unicode()) {
        // Backspace is a control character, which isPrint rejects, so it needs its own case.
        case '\b': return true;
        case '\t': case '\r': case 0x1B: return view_->WantsAllKeys();
        default: return character.isPrint();
        }
    }

    cView* view_;
};

cView::cView(cView* enclosure, const cRect& frame)
    : enclosure_(enclosure), windowId_(nextWindowId++), frame_(frame), background_(kColorTransparent),
      textBackground_(kColorTransparent)
{
    Link();
}

cView::cView(cView* enclosure, const cTemplateItem& item)
    : enclosure_(enclosure), windowId_(nextWindowId++), id_(item.id), style_(item.style),
      initialText_(item.text), background_(kColorTransparent), textBackground_(kColorTransparent)
{
    // The units are read now, so the enclosure's dialog units must be set before its items are
    // built; setting them later does not rescale existing frames.
    frame_ = ItemFrameIn(enclosure, item);
    Link();
}

void cView::Link()
{
    // Runs in the base constructor, so lookups can find the view before its derived part exists.
    // Children are appended, which makes construction order the order that GetChild and NextChild
    // follow.
    viewsById()[windowId_] = this;
    if (enclosure_)
        enclosure_->children_.push_back(this);
}

cView::~cView()
{
    // Done while the widget still exists, since the grab is released through it.
    if (captured == this)
        ReleaseMouse();
    // Each child's destructor removes it from this list, so the loop takes the last one until none
    // is left instead of iterating. This widget is still there, so each child deletes its own
    // widget first.
    while (!children_.empty())
        delete children_.back();  // each leaves this list
    if (enclosure_) {
        auto& siblings = enclosure_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    viewsById().erase(windowId_);
    // The pointer is already null if a parent widget took this one with it, and deleting null does
    // nothing.
    delete widget_;  // its cViewAccess clears the field
}

void cView::AttachWidget(QWidget* widget)
{
    widget_ = widget;
    viewsByWidget()[widget] = this;
    QWidget* host = enclosure_ ? enclosure_->GetChildHost() : nullptr;
    if (host)
        widget->setParent(host);
    // Placed after the parenting, because setParent moves a widget to (0, 0) in its new parent.
    widget->setGeometry(qt::ToQRect(frame_));
    auto* access = new cViewAccess(this);
    access->setParent(widget);
    widget->installEventFilter(access);
    // Changing the parent hides a widget, so it has to be shown again. Without a host it stays
    // hidden until Show.
    if (host)
        widget->show();  // appears with its enclosure
}

cView* cView::FromWidget(const QWidget* widget)
{
    // Climbing the parents lets a widget nested inside a control resolve to the control's view.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = viewsByWidget().find(w);
        if (it != viewsByWidget().end())
            return it->second;
    }
    return nullptr;
}

cWindow* cView::GetWindow() const
{
    // The search starts at the view itself, so a top-level window finds itself; a window that is
    // not top-level is passed over.
    for (const cView* v = this; v; v = v->enclosure_)
        if (auto* window = dynamic_cast<const cWindow*>(v); window && window->IsTopLevel())
            return const_cast<cWindow*>(window);
    return nullptr;
}

cDirector* cView::GetDirector() const
{
    for (const cView* v = this; v; v = v->enclosure_)
        if (v->director_)
            return v->director_;
    return nullptr;
}

void cView::SetDirector(cDirector* director)
{
    director_ = director;
}

cHandler* cView::GetNextHandler() const
{
    if (cDirector* director = GetDirector())
        return director;
    return cHandler::GetNextHandler();
}

cView* cView::GetChild(uint16_t id) const
{
    // A child's whole subtree is searched before its next sibling: an item 5 inside the first
    // child wins over a second child whose own id is 5. The view itself is not tested.
    for (cView* child : children_) {
        if (child->id_ == id)
            return child;
        if (cView* inner = child->GetChild(id))
            return inner;
    }
    return nullptr;
}

cView* cView::FirstChild() const
{
    return children_.empty() ? nullptr : children_.front();
}

cView* cView::NextChild(const cView* child) const
{
    auto it = std::find(children_.begin(), children_.end(), child);
    // The increment runs only when the child was found; null or a view from elsewhere gives null.
    if (it == children_.end() || ++it == children_.end())
        return nullptr;
    return *it;
}

cRect cView::GetFrame() const
{
    // Qt holds back the move and resize events of a hidden widget until it is shown, so frame_ can
    // lag behind and the widget is asked instead.
    return widget_ ? qt::FromQRect(widget_->geometry()) : frame_;
}

void cView::SetFrame(const cRect& frame, bool redraw)
{
    if (widget_) {
        // frame_ must not be written here: Track would then see no difference and leave the
        // children unarranged.
        widget_->setGeometry(qt::ToQRect(frame));  // the filter tracks the change
        if (redraw)
            widget_->update();
    } else {
        frame_ = frame;
    }
}

void cView::Move(int32_t x, int32_t y, bool redraw)
{
    const cRect frame = GetFrame();
    SetFrame(cRect::FromSize(x, y, frame.Width(), frame.Height()), redraw);
}

cRect cView::GetBounds() const
{
    const cRect frame = GetFrame();
    return cRect::FromSize(0, 0, frame.Width(), frame.Height());
}

void cView::SetSizing(uint16_t horizontal, uint16_t vertical)
{
    hSizing_ = horizontal;
    vSizing_ = vertical;
}

void cView::ArrangePanes(const cRect& oldBounds)
{
    const cRect now = GetBounds();
    const int32_t dw = now.Width() - oldBounds.Width();
    const int32_t dh = now.Height() - oldBounds.Height();
    if (dw == 0 && dh == 0)
        return;
    // When the enclosure widens from 200 to 250, dw is 50: a child at 10 to 60 goes to 60 to 110
    // if docked far and to 10 to 110 if stretched. Other codes leave it in place.
    for (cView* child : children_) {
        cRect r = child->GetFrame();
        auto follow = [](uint16_t sizing, int32_t delta, int32_t& nearEdge, int32_t& farEdge) {
            if (sizing == kSizeDockFar)
                nearEdge += delta, farEdge += delta;
            else if (sizing == kSizeStretch)
                farEdge += delta;
        };
        follow(child->hSizing_, dw, r.left, r.right);
        follow(child->vSizing_, dh, r.top, r.bottom);
        // SetFrame leads to the child's own Track, which arranges the next level down.
        if (!(r == child->GetFrame()))
            child->SetFrame(r, true);
    }
}

cPoint cView::LocalToScreen(cPoint p) const
{
    if (!widget_)
        return p;
    const QPoint g = widget_->mapToGlobal(QPoint(p.x, p.y));
    return {g.x(), g.y()};
}

cPoint cView::ScreenToLocal(cPoint p) const
{
    if (!widget_)
        return p;
    const QPoint l = widget_->mapFromGlobal(QPoint(p.x, p.y));
    return {l.x(), l.y()};
}

cPoint cView::LocalToEnclosure(cPoint p) const
{
    const cRect frame = GetFrame();
    return {p.x + frame.left, p.y + frame.top};
}

void cView::Show()
{
    if (widget_)
        widget_->show();
}

void cView::Hide()
{
    if (widget_)
        widget_->hide();
}

bool cView::IsVisible() const
{
    // isHidden reports the widget's own state: a child shown inside a hidden enclosure still
    // counts as visible here, where Qt's isVisible would say no.
    return widget_ && !widget_->isHidden();
}

void cView::Enable(bool enable)
{
    if (widget_)
        widget_->setEnabled(enable);
}

bool cView::IsEnabled() const
{
    // Unlike the visibility above, this takes in the parents: a disabled enclosure disables the
    // views inside.
    return widget_ && widget_->isEnabled();
}

void cView::Invalidate(const cRect* area, bool)
{
    if (!widget_)
        return;
    if (area)
        widget_->update(qt::ToQRect(*area));
    else
        widget_->update();
}

void cView::Update()
{
    // repaint draws before it returns, while update only queues a paint that Qt merges with
    // others.
    if (widget_)
        widget_->repaint();
}

void cView::Redraw()
{
    Invalidate(nullptr, true);
    Update();
}

void cView::Refresh(const cRect* area)
{
    Invalidate(area, true);
    Update();
}

void cView::SetBackground(uint32_t color)
{
    background_ = color;
    Invalidate();
}

void cView::SetTextBackground(uint32_t color)
{
    textBackground_ = color;
    Invalidate();
}

uint16_t cView::TakeFocus()
{
    return widget_ && widget_->focusPolicy() != Qt::NoFocus ? 1 : 0;
}

void cView::FocusAnswerChanged()
{
    if (!widget_)
        return;
    // The base TakeFocus reads the policy, so it is opened first; otherwise a view once set to
    // NoFocus would go on answering 0.
    widget_->setFocusPolicy(Qt::StrongFocus);
    if (!TakeFocus())
        widget_->setFocusPolicy(Qt::NoFocus);
}

void cView::Activate()
{
    if (widget_ && TakeFocus())
        widget_->setFocus(Qt::OtherFocusReason);
}

bool cView::HasFocus() const
{
    return widget_ && widget_->hasFocus();
}

void cView::CaptureMouse()
{
    // The former holder lets go first, so its widget's grab ends before the new one begins.
    if (captured && captured != this)
        captured->ReleaseMouse();
    captured = this;
    if (widget_)
        widget_->grabMouse();
}

void cView::ReleaseMouse()
{
    // A view that lost the capture to another may still call this without ending the new holder's
    // grab.
    if (captured != this)
        return;
    captured = nullptr;
    if (widget_)
        widget_->releaseMouse();
}

cView* cView::GetCapture()
{
    return captured;
}

void cView::GetText(cString& text) const
{
    // The window title serves as the text of a view that does not override these two methods;
    // without a widget the text is empty.
    text = widget_ ? qt::FromQString(widget_->windowTitle()) : cString();
}

void cView::SetText(const char* text)
{
    if (widget_)
        widget_->setWindowTitle(qt::ToQString(text));
}

void cView::SetDialogUnits(int32_t baseWidth, int32_t baseHeight)
{
    dluWidth_ = baseWidth;
    dluHeight_ = baseHeight;
}

void cView::GetDialogUnits(int32_t& baseWidth, int32_t& baseHeight) const
{
    for (const cView* v = this; v; v = v->enclosure_)
        if (v->dluWidth_ > 0) {
            baseWidth = v->dluWidth_;
            baseHeight = v->dluHeight_;
            return;
        }
    DefaultDialogUnits(baseWidth, baseHeight);
}

cRect cView::ItemFrame(const cTemplateItem& item) const
{
    return ItemFrameIn(this, item);
}

void cView::Draw(cPort& port, const cRect& area)
{
    if (background_ != kColorTransparent)
        port.FillRect(area, background_);
}

uint16_t cView::RefreshRect(const cRect& area)
{
    Invalidate(&area, true);
    return 1;
}

uint16_t cView::HandleKeystroke(uint16_t, uint16_t)
{
    return 0;
}

uint32_t cView::HandleMessage(uint16_t, uint16_t, uint32_t)
{
    return 0;
}

cView* LookupWindowObject(uint32_t windowId)
{
    // find is used because the index operator would add a null entry for an unknown id.
    auto it = viewsById().find(windowId);
    return it == viewsById().end() ? nullptr : it->second;
}

cView* ResolveParentObject(cView* view)
{
    // For null the cast gives null too, and null is returned.
    if (auto* window = dynamic_cast<cWindow*>(view))
        return window->GetClientView();
    return view;
}
