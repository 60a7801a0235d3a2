// cToolBar: the strip of picture buttons, mode buttons and combo boxes
// along the top of the main window. Its controls are built once, from the
// tool bar's view template; a layout (ToolBarLayoutItem records, read by the
// tool director) then says which of them show, where, and in which state.
// The bar never takes the keyboard focus.
//
// Status help: while the mouse is pressed on one of the bar's controls,
// the status line describes it (SetPressedControl); moving the press over
// another control describes that one (MovePressedControl); the release
// clears the line (ClearPressedControl). Each takes the control's tool bar,
// its enclosing view; a control that is not on a tool bar reports nothing.
//
// SetLayout, from the old layout to the new:
//   1. the old layout's controls that the new one keeps are marked;
//   2. the others are hidden, and the old layout goes;
//   3. each control of the new layout, in order, is placed (a height of 0
//      or less only moves it), enabled, then selected in its button group
//      (flag bit 0) or disabled (bit 1), its group shown, and itself shown;
//   4. the bar shows.
// An id that names no control of the bar is passed over.
#pragma once

#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <vector>

class cToolDirector;

// One control's place in a tool-bar layout.
struct ToolBarLayoutItem {
    uint16_t id = 0;
    uint16_t flags = 0;  // kLayoutSelected, kLayoutDisabled, kLayoutKept
    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0;  // a height of 0 or less: only moved

    bool operator==(const ToolBarLayoutItem&) const = default;
};
using cToolBarLayout = std::vector<ToolBarLayoutItem>;

class cToolBar : public cPane {
public:
    cToolBar(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cToolBar, cPane)

    cToolDirector* GetToolDirector() const { return director_; }
    void SetToolDirector(cToolDirector* director) { director_ = director; }
    bool IsFlat() const { return flat_; }

    void SetLayout(cToolBarLayout layout);
    const cToolBarLayout& GetLayout() const { return layout_; }
    void HideControl(uint16_t id);
    void HideAllControls();
    // Makes the bar visible and draws it at once.
    void Show() override;
    // Hides every control; the main window lays its client area out again.
    void Clear();

    cView* GetPressedControl() const { return pressed_; }
    void SetPressed(cView* control) { pressed_ = control; }

    void Draw(cPort& port, const cRect& area) override;
    uint16_t TakeFocus() override { return 0; }
    bool WantsMouseHooks() const override { return true; }
    void DoMouseUp(cPoint point, uint16_t flags) override;

private:
    // Places and shows the control of one record of the new layout.
    void Place(const ToolBarLayoutItem& item);

    cToolDirector* director_ = nullptr;
    bool flat_;
    cToolBarLayout layout_;
    bool hasLayout_ = false;
    cView* pressed_ = nullptr;
};

// The status help of the tool bar's controls.
void SetPressedControl(cView& control);
void MovePressedControl(cView& control);
void ClearPressedControl(cToolBar& toolBar);
// The control's tool bar, or none.
cToolBar* ToolBarOf(const cView& control);
