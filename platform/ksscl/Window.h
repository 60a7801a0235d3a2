// Windows: top-level windows, the document window inside the frame, and the
// frame window of the application.
//
// Keys. The framework offers every key pressed inside the frame to the
// frame's FilterMessage before anything else sees it; that is the one path
// from keys to commands (menus have no shortcuts of their own). Keys inside
// a modal dialog go to the dialog instead.
//
// The frame's client area holds the views made inside the frame: views
// whose vertical sizing is kSizeDockNear take strips from the top, those
// with kSizeDockFar strips from the bottom, and document windows created
// with kWindowFillsFrame share what is left.
#pragma once

#include "platform/ksscl/View.h"

#include <cstdint>

class cDocument;
class cMenu;

// A key message as the frame's filter sees it.
struct cMessage {
    uint16_t message = 0;  // WM_KEYDOWN, or WM_SYSKEYDOWN while Alt is down
    uint16_t wParam = 0;   // the virtual key
    uint32_t lParam = 0;   // bits 0-15 repeat count, bit 29 Alt down
};

class cWindow : public cView {
public:
    // A top-level window for none, else a window inside the parent's client
    // area.
    explicit cWindow(cWindow* parent = nullptr, cDocument* document = nullptr);
    ~cWindow() override;

    KS_CLASS_IDENTITY(cWindow, cView)

    // Places the window (an empty rectangle leaves the place to the
    // framework) with its window style, then calls OnCreate.
    virtual void Create(uint32_t style, const cRect& frame);
    uint32_t GetWindowStyle() const { return windowStyle_; }
    void SetWindowStyle(uint32_t style) { windowStyle_ = style; }
    cDocument* GetDocument() const { return document_; }
    bool IsTopLevel() const { return parent_ == nullptr; }
    cWindow* GetParentWindow() const { return parent_; }
    // The view that holds the window's items.
    virtual cView* GetClientView() { return this; }

    void SetTitle(const char* title);
    void GetTitle(cString& title) const;
    using cView::Show;
    // 1 shows the window, 0 hides it.
    void Show(uint16_t how);
    // Brings the window forward and gives it the focus.
    void Activate();
    void Deactivate();
    // Closes the window: it disappears; its owner deletes it.
    void Close();
    bool IsIconic() const;
    void Maximize();
    // Ends a modal run of the window; the base hides it.
    virtual void EndDialog();

    // The user asks to close the window (its close box): nonzero closes it.
    virtual uint16_t CloseRequest();
    virtual void OnCreate() {}
    // Nonzero when the window erased its background itself.
    virtual uint16_t EraseBackground(cPort& port, const cRect& area);
    void Draw(cPort& port, const cRect& area) override;

protected:
    // For windows whose widget is not the plain one (frame, dialog).
    cWindow(cWindow* parent, cDocument* document, QWidget* widget);

private:
    cWindow* parent_;
    cDocument* document_;
    uint32_t windowStyle_ = 0;
};

class cDocWindow : public cWindow {
public:
    cDocWindow(cWindow* parent, cDocument* document);

    KS_CLASS_IDENTITY(cDocWindow, cWindow)

    // kWindowFillsFrame with an empty rectangle makes the window fill its
    // frame's client area.
    void Create(uint32_t style, const cRect& frame) override;
    bool FillsFrame() const { return fills_; }

private:
    bool fills_ = false;
};

class cFrameWindow : public cWindow {
public:
    cFrameWindow();
    ~cFrameWindow() override;

    KS_CLASS_IDENTITY(cFrameWindow, cWindow)

    // Asked for every key pressed inside the frame before it is delivered;
    // 0 when the filter consumed it. The base consumes nothing.
    virtual uint16_t FilterMessage(const cMessage& message);
    // Installs the menu as the frame's menu bar (none removes it) and
    // answers the menu it replaces, which the caller owns again. The flag
    // is kept for the program (2 redraws at once).
    cMenu* SetMenu(cMenu* menu, uint16_t flag = 2);
    cMenu* GetMenu() const { return menu_; }
    // The frame's window handle: its window id.
    uint32_t GetHandle() const { return GetWindowId(); }
    // A word of the frame that the framework never sets.
    virtual uint16_t GetFrameWord() const { return 0; }
    // Fills the point with an extent of the frame's choosing and answers its
    // horizontal value; the base gives the screen size.
    virtual int32_t FrameExtent(cPoint& extent);

    // Where the frame lies on the screen: the top left of the window
    // manager's frame around it, and the size inside that frame (the normal
    // size while it is maximised).
    cRect GetPlacement() const;
    // Puts the frame there; off every screen it keeps only the size, and
    // the window manager places it.
    void SetPlacement(const cRect& placement);

    // Sends the quit command; the frame stays until the program ends.
    uint16_t CloseRequest() override;
    cView* GetClientView() override { return this; }
    QWidget* GetChildHost() const override;
    // The client area lays itself out (ArrangeClient).
    void ArrangePanes(const cRect&) override {}
    // Lays the client area out again (docked views, filling windows).
    void ArrangeClient();
    // The menu changed; the frame shows it again.
    void MenuChanged();

private:
    cMenu* menu_ = nullptr;
};
