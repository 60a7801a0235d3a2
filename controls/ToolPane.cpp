// The tool pane, its tool selector and its director.
#include "controls/ToolPane.h"

#include "controls/Constants.h"
#include "controls/Palettes.h"
#include "controls/Pictures.h"
#include "controls/ProgramControls.h"
#include "controls/ToolBarButtons.h"
#include "controls/ToolDirector.h"
#include "core/AppServices.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

#include <algorithm>
#include <optional>

namespace {

// Draws a pane with a grid of tools and two swatches, and turns mouse actions on the grid into
// tool commands. A press selects a cell and shows its status text; the release then sends the
// selected tool's command. Commands of the document range go from the selector to the pane's
// director and on to its owner, after which the database window has the focus again. The director
// builds the pane from a template, finds its controls by id and deletes it.
constexpr uint16_t kToolImages = 5;
constexpr int16_t kToolColumns = 4, kToolRows = 2;
constexpr cPoint kFillPicturePlace{2, 104};
constexpr cPoint kPenPicturePlace{2, 149};

// Leaves its pen set and the position at the line's end, and DrawFrame relies on both to carry a
// line round a corner with a bare LineTo.
void Line(cPort& port, uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    port.SetPen(cPen(1, cColor(colour)));
    port.MoveTo(x1, y1);
    port.LineTo(x2, y2);
}

// The framework's pen style for a drawing attribute's (small values are
// the solid pen).
uint16_t PenStyleOf(uint16_t style)
{
    // A style above kPenNull becomes solid too, so the pen gets a style within the framework's
    // range whatever the attributes hold.
    return style >= kPenSolid && style <= kPenNull ? style : uint16_t(kPenSolid);
}

}  // namespace

// ---- Cells and the selector ---------------------------------------------------------

cToolCell::cToolCell(const cModule& resources, uint16_t toolId)
    : toolId_(toolId), picture_(resources, toolId, kToolImages)
{
}

void cToolCell::Draw(cPort& port, const cRect& rect) const
{
    // The state is passed as the image number, so the values of the cell states must match the
    // order of the images in the tool's picture.
    picture_.DrawImage(port, state_, {rect.left, rect.top}, SRCCOPY);
}

cToolSelector::cToolSelector(cView* enclosure, const cTemplateItem& item) : cGridSelector(enclosure, item)
{
    BuildCells();
}

cToolSelector::cToolSelector(cView* enclosure, const cRect& frame)
    : cGridSelector(enclosure, frame, kToolColumns, kToolRows)
{
    BuildCells();
}

void cToolSelector::BuildCells()
{
    FocusAnswerChanged();
    const cModule& resources = ControlsResources();
    // Cell i holds tool kFirstTool + i, so the tools' numbers and their pictures' resource numbers
    // must run without a gap.
    for (uint16_t i = 0; i < kToolCount; ++i)
        cells_.emplace_back(resources, uint16_t(kFirstTool + i));
    cells_[0].SetState(cToolCell::kSelected);
    selected_ = 0;
}

int16_t cToolSelector::IndexOf(uint16_t toolId) const
{
    const auto found = std::find_if(cells_.begin(), cells_.end(),
                                    [&](const cToolCell& cell) { return cell.GetToolId() == toolId; });
    // An unknown tool answers -1, which callers must test before they use the result as an index.
    return found == cells_.end() ? int16_t(-1) : int16_t(found - cells_.begin());
}

void cToolSelector::InvalidateIndex(int16_t index)
{
    // Cells are numbered row by row: with four columns, index 6 is row 1, column 2. CellChosen and
    // DrawCell go the other way, 1 * 4 + 2 = 6, so all three must keep the same order.
    InvalidateCell(int16_t(index / GetColumns()), int16_t(index % GetColumns()));
}

void cToolSelector::SelectCell(int16_t index)
{
    if (index < 0 || index >= int16_t(cells_.size()))
        return;
    // Choosing the current cell again, or a disabled one, changes no state but still shows that
    // cell's status text below.
    if (index != selected_ && cells_[size_t(index)].GetState() != cToolCell::kDisabled) {
        cells_[size_t(selected_)].SetState(cToolCell::kNormal);
        // Must come before selected_ changes, while it still names the cell that loses its mark.
        InvalidateIndex(selected_);
        selected_ = index;
        cells_[size_t(index)].SetState(cToolCell::kSelected);
        InvalidateIndex(index);
        Update();
    }
    const cString text(kToolStatusGroup, uint16_t(kToolStatusText + index), &ControlsResources());
    if (cDirector* director = GetDirector())
        director->ShowStatusText(text.Text());
}

void cToolSelector::SelectTool(uint16_t toolId)
{
    const int16_t index = IndexOf(toolId);
    if (index < 0)
        return;
    SelectCell(index);
    DoCommand(cells_[size_t(index)].GetToolId(), this, 0);
}

void cToolSelector::EnableTool(uint16_t toolId, bool enable)
{
    const int16_t index = IndexOf(toolId);
    if (index < 0)
        return;
    cToolCell& cell = cells_[size_t(index)];
    const uint16_t state = enable ? uint16_t(cToolCell::kNormal) : uint16_t(cToolCell::kDisabled);
    if ((enable && cell.GetState() == cToolCell::kNormal) || (!enable && cell.GetState() == cToolCell::kDisabled))
        return;
    cell.SetState(state);
    InvalidateIndex(index);
}

void cToolSelector::CellChosen(int16_t row, int16_t column)
{
    SelectCell(int16_t(row * GetColumns() + column));
}

void cToolSelector::DrawCell(cPort& port, int16_t row, int16_t column, const cRect& rect)
{
    const size_t index = size_t(row * GetColumns() + column);
    // The template may give the grid more places than there are tools; this method draws nothing
    // in those.
    if (index < cells_.size())
        cells_[index].Draw(port, rect);
}

void cToolSelector::DoMouseDown(cPoint point, uint16_t flags)
{
    // Captured before the press is handled, so that the release reaches DoMouseUp even when the
    // pointer has left the selector by then.
    CaptureMouse();
    cGridSelector::DoMouseDown(point, flags);
}

void cToolSelector::DoMouseUp(cPoint, uint16_t)
{
    ReleaseMouse();
    // Goes by selected_, not by where the mouse button came up, so dragging off the cell before
    // releasing still sends the selected tool.
    DoCommand(cells_[size_t(selected_)].GetToolId(), this, 0);
}

void cToolSelector::DoDoubleClick(cPoint point, uint16_t flags)
{
    // Windows sends a double click in place of the second press, so the press is run by hand,
    // mouse capture included. The keep command thus goes out before the release that follows sends
    // the tool again.
    DoMouseDown(point, flags);
    DoCommand(kKeepToolButton, this, 0);
}

uint16_t cToolSelector::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command < kFirstDocumentCommand)
        return cGridSelector::DoCommand(command, source, value);
    // The director's own DoCommand passes the command on to its owner, so the answer that comes
    // back is the owner's when there is one.
    return PassToDocument(GetDirector(), command, source, value);
}

// ---- The pane -----------------------------------------------------------------------

cToolPane::cToolPane(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item), penPicture_(ControlsResources(), kPenPicture), fillPicture_(ControlsResources(), kFillPicture)
{
    FocusAnswerChanged();
}

void cToolPane::SetAttributes(const cSwatchAttributes& attributes, bool fillChanged, bool penChanged)
{
    // Stored even when both flags are false; the new values then show at the next paint of the
    // swatches. With a flag set, just that swatch is invalidated, and Update paints it at once.
    attributes_ = attributes;
    if (fillChanged)
        Invalidate(&kFillSwatch);
    if (penChanged)
        Invalidate(&kPenSwatch);
    if (fillChanged || penChanged)
        Update();
}

void cToolPane::DrawFrame(cPort& port) const
{
    const cRect b = GetBounds();
    Line(port, kColourInk, b.right - 1, b.top, b.right - 1, b.bottom - 1);
    // Goes on from the end of the line before with the same pen, so the ink runs down the right
    // edge and then along the bottom. The fill colour below turns from the left edge into the top
    // in the same way.
    port.LineTo(b.left, b.bottom - 1);
    Line(port, kColourFill, b.left, b.bottom, b.left, b.top);
    port.LineTo(b.right - 2, b.top);
    Line(port, kColourShadow, b.right - 2, b.bottom, b.right - 2, b.top);
    // Has to come before the separators and pictures, which it would otherwise paint over.
    port.FillRect(cRect{b.left + 1, b.top + 1, b.right - 2, b.bottom - 1}, cColor(kColourFace));
    struct Separator {
        uint32_t colour;
        int32_t y;
    };
    // Shadow, ink and fill lines lie directly under one another at 145, 146 and 147, and again at
    // 208, 209 and 210. The fill line at 102 stands alone above the fill picture.
    for (const Separator& s : {Separator{kColourShadow, 145}, Separator{kColourShadow, 208}, Separator{kColourInk, 146},
                               Separator{kColourInk, 209}, Separator{kColourFill, 102}, Separator{kColourFill, 147},
                               Separator{kColourFill, 210}})
        Line(port, s.colour, b.left, b.top + s.y, b.right - 2, b.top + s.y);
    fillPicture_.DrawImage(port, 0, kFillPicturePlace, SRCCOPY);
    penPicture_.DrawImage(port, 0, kPenPicturePlace, SRCCOPY);
}

// A fill pattern of 0 shows pattern 2 in the fill colour on itself.
void cToolPane::DrawSwatches(cPort& port) const
{
    const uint16_t pattern = attributes_.fillPattern ? attributes_.fillPattern : 2;
    const uint32_t fill = attributes_.fillPattern ? attributes_.fillColour : uint32_t(kColourFill);
    const cPatternPalette* palette = GetAppPatternPalette();
    const std::optional<uint16_t> patternId = palette ? palette->PatternAt(pattern) : std::nullopt;
    port.SetPen(cPen(1, cColor(kColourInk)));
    // Without a palette, or with no pattern at that place in it, the swatch is painted solid in
    // the fill colour.
    port.SetBrush(patternId ? PatternBrush(ControlsResources(), *patternId, fill, kColourFill) : cBrush(cColor(fill)));
    port.Rectangle(kFillSwatch);
    port.SetBrush(cBrush(cColor(kColourFill)));
    port.Rectangle(kPenSwatch);
    // The empty pen box is already drawn at this point, so a pen style of 0 shows the box with no
    // lines in it.
    if (attributes_.penStyle == 0)
        return;
    port.SaveState();
    // Clipping one unit inside the box keeps a wide pen from painting over its border. The cross
    // below runs from edge to edge and is cut off there; RestoreState lifts the clip again.
    port.SetClipRect(kPenSwatch.Inflate(-1, -1));
    port.SetPen(cPen(int16_t(attributes_.penWidth), cColor(attributes_.penColour), cColor(kColourFill),
                     PenStyleOf(attributes_.penStyle)));
    const int32_t x = (kPenSwatch.left + kPenSwatch.right) / 2;
    const int32_t y = (kPenSwatch.top + kPenSwatch.bottom) / 2;
    port.MoveTo(x, kPenSwatch.top);
    port.LineTo(x, kPenSwatch.bottom);
    port.MoveTo(kPenSwatch.left, y);
    port.LineTo(kPenSwatch.right, y);
    port.RestoreState();
}

void cToolPane::Draw(cPort& port, const cRect& area)
{
    cPane::Draw(port, area);
    // Fills the pane's face, so the swatches must be drawn after it. Both draw the whole pane,
    // whatever area asks for.
    DrawFrame(port);
    DrawSwatches(port);
}

// ---- The director --------------------------------------------------------------------

cToolPaneDirector::cToolPaneDirector(cView& enclosure, cHandler* owner, const cModule& resources, uint16_t number)
    : cDirector(nullptr, owner), owner_(owner)
{
    cView* built = BuildViewTemplate(enclosure, *this, &resources, number);
    pane_ = dynamic_cast<cToolPane*>(built);
    if (!pane_) {
        // The destructor does not run when the constructor throws, so a view of the wrong type is
        // deleted here. For a null result the delete does nothing.
        delete built;
        throw cWindowCreationException();
    }
    // A template without this button, or with another kind of control under its id, is accepted
    // and the setting skipped.
    if (auto* keep = dynamic_cast<cToggleButton*>(FindControl(kKeepToolButton)))
        keep->SetNoStatusHelp(true);
}

cToolPaneDirector::~cToolPaneDirector()
{
    // The pane is built inside the enclosure but deleted here, so nothing else may delete it
    // before the director goes.
    delete pane_;
}

cView* cToolPaneDirector::FindControl(uint16_t id) const
{
    return pane_ ? pane_->GetChild(id) : nullptr;
}

cToolSelector* cToolPaneDirector::GetSelector() const
{
    // Null when the template has no tool selector under this id, so callers must check the answer.
    return dynamic_cast<cToolSelector*>(FindControl(kToolSelectorId));
}

uint16_t cToolPaneDirector::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // Close gets no exception here as it does in cToolDirector: 0x0102 lies below the document
    // range and stays with the framework.
    if (command < kFirstDocumentCommand || !owner_)
        return cDirector::DoCommand(command, source, value);
    return PassToDocument(owner_, command, source, value);
}

// The selector's tool texts arrive here and share the status line's first pane with the tool bar's
// texts, so the later one replaces the earlier.
void cToolPaneDirector::ShowStatusText(const char* text)
{
    ShowToolStatusText(text);
}
