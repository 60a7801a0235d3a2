// Printing the columnar designer's grid.
#include "reports/ColRepGridPrintDoc.h"

#include "reports/ColRepGrid.h"

// Prints the design grid through a hidden print pane that lives from BeginPrinting to EndPrinting.
// Page counts and pages come from that pane; without it no page is counted or drawn.
cColRepGridPrintDoc::cColRepGridPrintDoc(cMeridianDoc* parent, cColRepGrid& grid)
    : cMeridianDoc(parent, parent ? parent->GetSession() : nullptr), grid_(grid)
{
}

cColRepGridPrintDoc::~cColRepGridPrintDoc()
{
    EndPrinting();
}

uint16_t cColRepGridPrintDoc::BeginPrinting(uint16_t, const cRect& page)
{
    // A run begun before the last one ended drops the earlier pane first, so one pane exists at a
    // time.
    EndPrinting();
    page_ = page;
    // A pane of the grid's window, never shown: it only lays the grid out.
    pane_ = std::make_unique<cColRepGridPrintPane>(grid_.GetEnclosure(), page, grid_);
    pane_->Hide();
    return pane_->CreateView(0, 0);
}

uint16_t cColRepGridPrintDoc::GetPageCount(const cRect& page, int32_t& across, int32_t& down)
{
    across = down = 0;
    return pane_ ? pane_->CountPages(page, across, down) : 0;
}

void cColRepGridPrintDoc::PrintPage(cPort& port, uint16_t column, uint16_t row)
{
    if (pane_)
        pane_->PrintPage(port, page_, column, row);
}

void cColRepGridPrintDoc::EndPrinting()
{
    if (pane_)
        pane_->EndPrinting();
    pane_.reset();
}
