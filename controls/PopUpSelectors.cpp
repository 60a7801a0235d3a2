// The pop-up selectors: the press that opens the grid, where it opens, and
// the grids of the four kinds.
#include "controls/PopUpSelectors.h"

#include "controls/ChoiceGrids.h"
#include "controls/Constants.h"
#include "controls/Pictures.h"
#include "controls/ProgramControls.h"
#include "controls/ToolDirector.h"
#include "core/AppServices.h"
#include "platform/ksscl/Director.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/win/Constants.h"
#include "platform/win/Metrics.h"

namespace {

// Runs a picture button that opens a grid of choices beside itself while it is pressed. Each
// kind's constructor lets the base load the picture and fit the pane to it, then builds its own
// grid and hands it over with SetGrid. DoMouseDown shows the pressed image, has the grid track
// with the selector as its target, and goes back to the resting image. DoCommand sends document
// commands on to the document through the director. Pattern and colour selectors made from a
// template prefer the application's palettes; those made from a frame go straight to the table
// builders.
constexpr uint16_t kSelectorImages = 5;

uint16_t FirstCommand(const cTemplateItem& item)
{
    return item.Word(TemplateItemOffset::kFirstCommand);
}

std::unique_ptr<cGraphicMenu> PatternGridOfTheApplication(uint16_t firstCommand)
{
    // The palette is optional: a null pointer leads to the grid built from the table, so a
    // selector gets its grid either way.
    if (const cPatternPalette* palette = GetAppPatternPalette())
        return BuildPatternGrid(ControlsResources(), *palette, firstCommand);
    return BuildPatternGridFromTable(ControlsResources(), firstCommand);
}

std::unique_ptr<cGraphicMenu> ColorGridOfTheApplication(uint16_t firstCommand)
{
    if (const cColorPalette* palette = GetAppColorPalette())
        return BuildColorGrid(*palette, firstCommand);
    return BuildColorGridFromTable(ControlsResources(), firstCommand);
}

}  // namespace

cPopUpSelector::cPopUpSelector(cView* enclosure, const cTemplateItem& item) : cPane(enclosure, item)
{
    SetBackground(kColourHollow);
    FocusAnswerChanged();
    // Loading also resizes the pane, so of the template's frame only the top-left corner counts.
    // With picture number 0 nothing is loaded and the template's size stays.
    LoadPicture(item.Word(TemplateItemOffset::kPicture));
}

cPopUpSelector::cPopUpSelector(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture)
    : cPane(enclosure, frame)
{
    SetId(id);
    SetBackground(kColourHollow);
    FocusAnswerChanged();
    LoadPicture(picture);
}

cPopUpSelector::~cPopUpSelector() = default;

void cPopUpSelector::LoadPicture(uint16_t number)
{
    picture_ = LoadControlPicture(number, kSelectorImages);
    SizeToPicture();
}

void cPopUpSelector::SizeToPicture()
{
    SizeToImage(*this, picture_.get());
}

void cPopUpSelector::DrawPicture(cPort& port, uint16_t image) const
{
    if (picture_)
        picture_->DrawImage(port, image, {0, 0}, SRCCOPY);
}

void cPopUpSelector::SetState(uint16_t state, bool redraw)
{
    state_ = state;
    if (redraw) {
        // Invalidate alone would leave the painting for later, but DoMouseDown goes on to track
        // the grid at once. Update paints the pressed image before that begins.
        Invalidate();
        Update();
    }
}

void cPopUpSelector::Draw(cPort& port, const cRect& area)
{
    cPane::Draw(port, area);
    // The state is itself the number of the image, 0 at rest and 1 while the grid is open, so it
    // has to stay below kSelectorImages.
    DrawPicture(port, state_);
}

cPoint cPopUpSelector::PopUpPosition(const cRect& frame, int32_t screenWidth, int32_t gridWidth)
{
    // The grid opens to the right, touching the selector, if more than its width plus kScreenRoom
    // is free there. Otherwise it goes to the left with one pixel between: a selector at 880 and a
    // grid 100 wide give 880 - 100 - 1 = 779.
    if (screenWidth - frame.right > gridWidth + kScreenRoom)
        return {frame.right, frame.top};
    return {frame.left - gridWidth - 1, frame.top};
}

cPoint cPopUpSelector::GetPopUpPosition(const cGraphicMenu& grid) const
{
    const cRect bounds = GetBounds();
    const cPoint topLeft = LocalToScreen({bounds.left, bounds.top});
    // The frame is moved to screen coordinates because it is compared with the width of the
    // screen, and the grid is placed there too.
    const cRect onScreen = cRect::FromSize(topLeft.x, topLeft.y, bounds.Width(), bounds.Height());
    return PopUpPosition(onScreen, GetSystemMetrics(SM_CXSCREEN), grid.GetBounds().Width());
}

void cPopUpSelector::DoMouseDown(cPoint, uint16_t)
{
    // The press that closed the grid by landing on this selector arrives here as well. Without the
    // flag it would open the grid again at once; the flag is used up by one press.
    if (swallowNextPress_) {
        swallowNextPress_ = false;
        return;
    }
    SetState(1, true);
    if (grid_) {
        grid_->TrackAt(GetPopUpPosition(*grid_), *this);
        // Can only be asked once TrackAt has returned, as it concerns how the grid was closed.
        swallowNextPress_ = grid_->ClosedByPressOn(*this);
    }
    SetState(0, true);
}

uint16_t cPopUpSelector::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // The limit itself already counts as a document command; only smaller numbers take the usual
    // way through cPane.
    if (command < kFirstDocumentCommand)
        return cPane::DoCommand(command, source, value);
    return PassToDocument(GetDirector(), command, source, value);
}

// ---- The kinds ---------------------------------------------------------------------

cPatternPopUpSelector::cPatternPopUpSelector(cView* enclosure, const cTemplateItem& item)
    : cPopUpSelector(enclosure, item)
{
    SetGrid(PatternGridOfTheApplication(FirstCommand(item)));
}

cPatternPopUpSelector::cPatternPopUpSelector(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture,
                                             uint16_t firstCommand)
    : cPopUpSelector(enclosure, frame, id, picture)
{
    // Unlike the constructor from a template, this one does not look for a palette of the
    // application.
    SetGrid(BuildPatternGridFromTable(ControlsResources(), firstCommand));
}

cColorPopUpSelector::cColorPopUpSelector(cView* enclosure, const cTemplateItem& item) : cPopUpSelector(enclosure, item)
{
    SetGrid(ColorGridOfTheApplication(FirstCommand(item)));
}

cColorPopUpSelector::cColorPopUpSelector(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture,
                                         uint16_t firstCommand)
    : cPopUpSelector(enclosure, frame, id, picture)
{
    SetGrid(BuildColorGridFromTable(ControlsResources(), firstCommand));
}

cPenDashPopUpSelector::cPenDashPopUpSelector(cView* enclosure, const cTemplateItem& item)
    : cPopUpSelector(enclosure, item)
{
    SetGrid(BuildDashGrid(FirstCommand(item)));
}

cPenDashPopUpSelector::cPenDashPopUpSelector(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture,
                                             uint16_t firstCommand)
    : cPopUpSelector(enclosure, frame, id, picture)
{
    // The dash grid is handed only the first command, with no resource module, unlike the grids of
    // the other kinds.
    SetGrid(BuildDashGrid(firstCommand));
}

cPenSizePopUpSelector::cPenSizePopUpSelector(cView* enclosure, const cTemplateItem& item)
    : cPopUpSelector(enclosure, item)
{
    SetGrid(BuildWidthGrid(ControlsResources(), FirstCommand(item)));
}

cPenSizePopUpSelector::cPenSizePopUpSelector(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture,
                                             uint16_t firstCommand)
    : cPopUpSelector(enclosure, frame, id, picture)
{
    // ControlsResources() throws when no library is open, so construction fails then even with
    // picture number 0, for which the base class does not need the library.
    SetGrid(BuildWidthGrid(ControlsResources(), firstCommand));
}
