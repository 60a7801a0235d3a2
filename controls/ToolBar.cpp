// The tool bar: layouts, its look, and the status help of its controls.
#include "controls/ToolBar.h"

#include "controls/Constants.h"
#include "controls/ToolBarButtons.h"
#include "controls/ToolDirector.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"

#include <algorithm>

// Lays out and draws the tool bar and keeps track of which of its controls is pressed. SetLayout
// compares the new records with the old ones by id, hides what is dropped and hands each new
// record to Place, which works on controls the bar already has. The free functions at the end
// share the bar's pressed control: a press sets it, a move may replace it and a release empties
// it, and the tool director, when there is one, is told to show or clear the help.
cToolBar::cToolBar(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item), flat_(item.Word(TemplateItemOffset::kFlat) != 0)
{
    SetBackground(kColourFace);
    // A virtual call made while cPane's constructor ran could not reach this class's TakeFocus,
    // which answers 0. Here the override is in force.
    FocusAnswerChanged();
    cPane::Hide();
}

void cToolBar::SetLayout(cToolBarLayout layout)
{
    if (hasLayout_) {
        for (const ToolBarLayoutItem& item : layout) {
            const auto kept = std::find_if(layout_.begin(), layout_.end(),
                                           [&](const ToolBarLayoutItem& old) { return old.id == item.id; });
            if (kept != layout_.end())
                kept->flags |= kLayoutKept;
        }
        // With old ids 1 and 2 and new ids 2 and 3, id 2 is marked, 1 is hidden, and 2 and 3 are
        // placed below. The marks sit on the old records, so they vanish with them and need no
        // clearing.
        for (const ToolBarLayoutItem& old : layout_)
            if (!(old.flags & kLayoutKept))
                HideControl(old.id);
    }
    layout_ = std::move(layout);
    hasLayout_ = true;
    for (const ToolBarLayoutItem& item : layout_)
        Place(item);
    Show();
}

void cToolBar::Place(const ToolBarLayoutItem& item)
{
    cView* control = GetChild(item.id);
    if (!control)
        return;
    if (item.height <= 0)
        control->Move(item.x, item.y, true);
    else
        control->SetFrame(cRect::FromSize(item.x, item.y, item.width, item.height), false);
    // Enabling comes first so that a disabled state left by an earlier layout does not carry over.
    control->Enable(true);
    cModalButtonGroup* group = GroupOf(*control);
    // Selection wins when a record has both bits: the control is then not disabled.
    if (item.flags & kLayoutSelected) {
        if (group)
            group->SelectById(item.id);
    } else if (item.flags & kLayoutDisabled) {
        control->Disable();
    }
    if (group && !group->IsVisible())
        group->Show();
    control->Show();
}

void cToolBar::HideControl(uint16_t id)
{
    if (cView* control = GetChild(id))
        control->Hide();
}

void cToolBar::HideAllControls()
{
    for (cView* control : GetChildren())
        control->Hide();
}

void cToolBar::Show()
{
    cPane::Show();
    Invalidate();
    Update();
}

// The layout records stay, so the next SetLayout still compares against them; it shows again each
// control that it places.
void cToolBar::Clear()
{
    HideAllControls();
    if (auto* frame = dynamic_cast<cFrameWindow*>(GetEnclosure()))
        frame->ArrangeClient();
}

// Three lines: light along the top, and the shadow and the ink along the
// bottom, unless the bar is flat.
void cToolBar::Draw(cPort& port, const cRect& area)
{
    // The base draws first, so that the lines land on top of it.
    cPane::Draw(port, area);
    if (flat_)
        return;
    const cRect bounds = GetBounds();
    const int32_t height = bounds.Height();
    struct Line {
        uint32_t colour;
        int32_t y;
    };
    // A bar 30 high gets its lines at 0, 28 and 29.
    for (const Line& line : {Line{kColourFill, 0}, Line{kColourShadow, height - 2}, Line{kColourInk, height - 1}}) {
        port.SetPen(cPen(1, cColor(line.colour)));
        port.MoveTo(bounds.left, line.y);
        port.LineTo(bounds.right, line.y);
    }
}

// Catches a release anywhere on the bar, including the gaps between controls, and acts on the
// hook's call alone.
void cToolBar::DoMouseUp(cPoint point, uint16_t flags)
{
    if ((flags & kMouseHook) && GetBounds().Contains(point))
        ClearPressedControl(*this);
}

// ---- Status help ------------------------------------------------------------------

cToolBar* ToolBarOf(const cView& control)
{
    return dynamic_cast<cToolBar*>(control.GetEnclosure());
}

void SetPressedControl(cView& control)
{
    cToolBar* bar = ToolBarOf(control);
    if (!bar)
        return;
    bar->SetPressed(&control);
    if (cToolDirector* director = bar->GetToolDirector())
        director->ShowControlHelp(control);
}

// Needs a press already noted on the bar, and does nothing while the pointer stays on the same
// control, so the help is not shown again at every move.
void MovePressedControl(cView& control)
{
    cToolBar* bar = ToolBarOf(control);
    if (bar && bar->GetPressedControl() && bar->GetPressedControl() != &control)
        SetPressedControl(control);
}

void ClearPressedControl(cToolBar& toolBar)
{
    toolBar.SetPressed(nullptr);
    if (cToolDirector* director = toolBar.GetToolDirector())
        director->ClearStatusText();
}
