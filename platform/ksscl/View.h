// Views: the base of every pane, control and window. A view is a handler
// whose next handler is its director; it has a rectangle in its enclosing
// view, an item id (the control id of a template item), a unique window id
// by which factories find it (LookupWindowObject), and one Qt widget.
//
// Ownership: an enclosing view owns the views inside it; deleting it
// deletes them, innermost first. A view deleted on its own leaves its
// enclosure.
//
// Built from a template item, a view takes the item's id, style and text
// and the item's rectangle in dialog units of its enclosure (see
// SetDialogUnits).
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/ksscl/Handler.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

class QImage;
class QWidget;
class cDirector;
class cPort;
class cWindow;
struct cTemplateItem;

class cView : public cHandler {
public:
    ~cView() override;

    KS_CLASS_IDENTITY(cView, cHandler)

    uint32_t GetWindowId() const { return windowId_; }
    uint16_t GetId() const { return id_; }
    void SetId(uint16_t id) { id_ = id; }
    uint32_t GetStyle() const { return style_; }

    // Structure.
    cView* GetEnclosure() const { return enclosure_; }
    // The top-level window the view lives in, or none.
    cWindow* GetWindow() const;
    // The director the view reports to: its own, else its enclosure's.
    cDirector* GetDirector() const;
    void SetDirector(cDirector* director);
    // A view's next handler is its director.
    cHandler* GetNextHandler() const override;
    // The view with the item id among the views inside this one, searched
    // depth first in order; none when there is none.
    cView* GetChild(uint16_t id) const;
    cView* FirstChild() const;
    cView* NextChild(const cView* child) const;
    const std::vector<cView*>& GetChildren() const { return children_; }

    // Geometry, in the enclosure's coordinates.
    cRect GetFrame() const;
    virtual void SetFrame(const cRect& frame, bool redraw = true);
    void Move(int32_t x, int32_t y, bool redraw = true);
    // The view's own area: (0, 0) to its size.
    cRect GetBounds() const;
    // Sizing codes per axis (kSizeFixed, kSizeDockFar, kSizeStretch,
    // kSizeDockNear): how the view follows its enclosure's size.
    void SetSizing(uint16_t horizontal, uint16_t vertical);
    uint16_t GetHorizontalSizing() const { return hSizing_; }
    uint16_t GetVerticalSizing() const { return vSizing_; }
    cPoint LocalToScreen(cPoint p) const;
    cPoint ScreenToLocal(cPoint p) const;
    cPoint LocalToEnclosure(cPoint p) const;

    // Visibility and state.
    virtual void Show();
    virtual void Hide();
    bool IsVisible() const;
    virtual void Enable(bool enable = true);
    void Disable() { Enable(false); }
    bool IsEnabled() const;
    // Enabled and visible.
    bool IsAvailable() const { return IsEnabled() && IsVisible(); }

    // Painting. Invalidate marks an area (the whole view for none) to be
    // drawn again; Update draws what is marked now; Refresh does both.
    virtual void Invalidate(const cRect* area = nullptr, bool erase = true);
    virtual void Update();
    virtual void Redraw();
    void Refresh(const cRect* area = nullptr);

    // Colours: values as cColor takes them; kColorTransparent for none.
    virtual void SetBackground(uint32_t color);
    uint32_t GetBackground() const { return background_; }
    virtual void SetTextBackground(uint32_t color);
    uint32_t GetTextBackground() const { return textBackground_; }

    // Focus.
    // Nonzero when the view takes the focus (a view that answers 0 is never
    // given it, not even by a click).
    virtual uint16_t TakeFocus();
    // Asks TakeFocus again, for a view whose answer changed.
    void FocusAnswerChanged();
    // Gives the view the focus.
    void Activate();
    bool HasFocus() const;
    // Nonzero when the focus may leave the view.
    virtual uint16_t CanLoseFocus() { return 1; }

    // Mouse capture: the view gets every mouse event until it lets go, also
    // those outside it. Capturing takes the capture from the view that had
    // it; a view deleted while it holds it lets go.
    void CaptureMouse();
    void ReleaseMouse();
    // The view that holds the capture, or none.
    static cView* GetCapture();

    // Text.
    virtual void GetText(cString& text) const;
    virtual void SetText(const char* text);
    void SetText(const cString& text) { SetText(text.Text()); }

    // The dialog units of items built inside this view: the base width and
    // height in pixels of the font the template names. Views without their
    // own take their enclosure's, and the framework's dialog font at 8
    // points when none is set anywhere.
    void SetDialogUnits(int32_t baseWidth, int32_t baseHeight);
    void GetDialogUnits(int32_t& baseWidth, int32_t& baseHeight) const;
    // The pixel rectangle of a template item (DLU to pixels).
    cRect ItemFrame(const cTemplateItem& item) const;

    // Events. Draw paints the area of the view into the port; the base
    // fills the background. The key entries answer 1 when handled; the
    // base passes keys on to the next handler.
    virtual void Draw(cPort& port, const cRect& area);
    // 1 when the area was repainted.
    virtual uint16_t RefreshRect(const cRect& area);
    // The second key entry: a key after HandleKey passed it.
    virtual uint16_t HandleKeystroke(uint16_t virtualKey, uint16_t flags);
    // Characters reach HandleChar after both key entries passed the key:
    // printable ones and Backspace always, Tab, Enter and Escape only when
    // this answers true.
    virtual bool WantsAllKeys() const { return false; }
    virtual void AttachCaret() {}
    virtual void DetachCaret() {}
    // A mouse button went down or up on the view's widget (its point in the
    // view's coordinates), before the widget handles it.
    virtual void NotePress(cPoint) {}
    virtual void NoteRelease(cPoint) {}
    // The view's frame changed.
    virtual void FrameNotice() {}
    virtual void PropagateRefresh() {}
    // The window messages that survive as messages.
    virtual uint32_t HandleMessage(uint16_t message, uint16_t wParam, uint32_t lParam);

    // For the framework's own use: the backing image of a pane (none for
    // other views), and the notice that a port changed part of it.
    virtual QImage* GetBackingImage() { return nullptr; }
    virtual void BackingChanged(const cRect&) {}
    // Draws what is invalid into the backing image now.
    virtual void RenderInvalid() {}

    // Follows a change of the view's size: the base moves and sizes the
    // views inside by their sizing codes.
    virtual void ArrangePanes(const cRect& oldBounds);

    // The widget of the view (for the framework's own use).
    QWidget* GetWidget() const { return widget_; }
    // The widget that the widgets of the views inside are placed in.
    virtual QWidget* GetChildHost() const { return widget_; }
    // The view whose widget is, or holds, the widget; none for a widget
    // outside every view.
    static cView* FromWidget(const QWidget* widget);

protected:
    // The derived class makes the widget and hands it to AttachWidget.
    explicit cView(cView* enclosure, const cRect& frame = cRect());
    cView(cView* enclosure, const cTemplateItem& item);

    // Takes the widget (owned from now on), parents it to the enclosure's
    // widget and places it at the view's frame.
    void AttachWidget(QWidget* widget);
    void SetStyle(uint32_t style) { style_ = style; }
    // The text the view was built with (a template item's text).
    const cString& GetInitialText() const { return initialText_; }

private:
    friend class cViewAccess;

    void Link();

    cView* enclosure_;
    std::vector<cView*> children_;
    cDirector* director_ = nullptr;
    QWidget* widget_ = nullptr;
    uint32_t windowId_;
    uint16_t id_ = 0;
    uint32_t style_ = 0;
    cString initialText_;
    cRect frame_;
    uint16_t hSizing_ = 1;
    uint16_t vSizing_ = 1;
    uint32_t background_;
    uint32_t textBackground_;
    int32_t dluWidth_ = 0;
    int32_t dluHeight_ = 0;
};

// The pixel rectangle of a template item in dialog units of the enclosure
// (of the framework's dialog font for none).
cRect ItemFrameIn(const cView* enclosure, const cTemplateItem& item);

// The view with the window id, or none.
cView* LookupWindowObject(uint32_t windowId);
// The object that is to own the items built inside the view: the view
// itself, or for a window the view that holds its items.
cView* ResolveParentObject(cView* view);
