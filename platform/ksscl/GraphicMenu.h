// Graphic menus: pop-up grids of owner-drawn cells (cGridCell), each with a
// command and a hit rectangle, shown at a point of the screen and tracked
// until the user chooses a cell or dismisses the pop-up. The chosen cell's
// command goes to the owner's DoCommand.
//
// Cells draw themselves into the pop-up through a draw context: the port,
// the item state (bit 0 set while the cell is the highlighted one; a
// negative state asks only for the change of highlight to be drawn), and the
// pens and hollow brush of the frames. The whole pop-up is drawn when it
// shows; afterwards a move of the highlight redraws the two cells with
// negative states.
//
// A press outside the pop-up closes it and is then handed on to the window
// under it, as the old system's menus let the press through;
// ClosedByPressOn tells whether that press was on a given view.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/ksscl/Pen.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class cPort;
class cView;

struct cCellDrawContext {
    cPort& port;
    int16_t state;
    cPen normalFrame;
    cPen selectedFrame;
    cPen normalOuter;
    cPen selectedOuter;
    cBrush hollow;

    bool IsSelected() const { return state & 1; }
    bool IsHighlightChange() const { return state < 0; }
};

class cGridCell : public cObject {
public:
    cGridCell(uint16_t command, const cRect& hitRect) : command_(command), hitRect_(hitRect) {}

    KS_CLASS_IDENTITY(cGridCell, cObject)

    uint16_t GetCommand() const { return command_; }
    const cRect& GetHitRect() const { return hitRect_; }
    virtual void Draw(cCellDrawContext& context) = 0;

private:
    uint16_t command_;
    cRect hitRect_;
};

class cGraphicMenu : public cObject {
public:
    // The highlight-change states of the draw context.
    static constexpr int16_t kHighlightOff = int16_t(0x8000);
    static constexpr int16_t kHighlightOn = int16_t(0x8001);

    cGraphicMenu();
    ~cGraphicMenu() override;
    cGraphicMenu(const cGraphicMenu&) = delete;
    cGraphicMenu& operator=(const cGraphicMenu&) = delete;

    KS_CLASS_IDENTITY(cGraphicMenu, cObject)

    void AddCell(std::unique_ptr<cGridCell> cell);
    int32_t GetCellCount() const { return int32_t(cells_.size()); }
    cGridCell* GetCell(int32_t index) const;
    // The cell whose hit rectangle holds the point of the pop-up, or -1.
    int32_t CellAtPoint(cPoint point) const;
    // The pop-up's size: every hit rectangle and one pixel around.
    cRect GetBounds() const;
    // Nonzero when the menu shows check marks; the base shows none.
    virtual uint16_t ShowsCheckMarks() const { return 0; }

    // Shows the pop-up at the screen point and returns once a cell is chosen
    // (its command sent to the owner, and answered) or the pop-up dismissed
    // (0).
    uint16_t TrackAt(cPoint screenPoint, cView& owner);
    bool ClosedByPressOn(const cView& view) const;

    // While a pop-up is tracked: the menu, and the user's choices made by
    // the program (the tests' hands).
    static cGraphicMenu* GetTracked();
    void Highlight(int32_t index);
    void Choose(int32_t index);
    void Dismiss();
    int32_t GetHighlighted() const { return highlighted_; }

    // Draws every cell into the port (the pop-up's own drawing).
    void DrawAll(cPort& port);
    // Draws the cell with the state.
    void DrawCell(cPort& port, int32_t index, int16_t state);

private:
    struct Popup;
    std::vector<std::unique_ptr<cGridCell>> cells_;
    std::unique_ptr<Popup> popup_;
    int32_t highlighted_ = -1;
    uint16_t chosen_ = 0;
    bool closed_ = false;
    bool closedByPress_ = false;
    cPoint closingPress_;
};
