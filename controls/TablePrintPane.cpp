// The print pane of the table control: page counts and page drawing.
#include "controls/TablePrintPane.h"

#include "controls/TableGrid.h"
#include "controls/TablePanes.h"
#include "platform/ksscl/Port.h"

namespace {

constexpr int32_t kBandPadding = 4;

// Rounds up, so a partly filled page counts: a length of 300 on pages of 299 gives (300 + 298) /
// 299 = 2. A page size of zero or less, such as a page no taller than the band, gives 0.
int32_t PagesFor(int32_t length, int32_t page)
{
    return page > 0 ? (length + page - 1) / page : 0;
}

// Moves the list's drawing origins for one drawing and back.
class cShiftedColumns {
public:
    cShiftedColumns(cTableColumnList& columns, int32_t x, int32_t y) : columns_(columns)
    {
        Shift(x, y);
    }
    // Puts the origins back to 0, 0, not to earlier values, so two shifts must not be nested. The
    // object needs a name: an unnamed one would be undone before the drawing.
    ~cShiftedColumns() { Shift(0, 0); }

private:
    void Shift(int32_t x, int32_t y)
    {
        columns_.SetXOrigin(x);
        columns_.SetYOrigin(y);
        columns_.RecomputePositions();
    }
    cTableColumnList& columns_;
};

}  // namespace

cTablePrintPane::cTablePrintPane(cView* enclosure, const cRect& frame) : cPane(enclosure, frame) {}

cTablePrintPane::~cTablePrintPane()
{
    EndPrinting();
}

cTableView* cTablePrintPane::CreateTableView(uint16_t, uint16_t)
{
    return nullptr;
}

uint16_t cTablePrintPane::CreateView(uint16_t word1, uint16_t word2)
{
    // A second call replaces the first view, so pointers from GetTableView do not outlive it.
    EndPrinting();
    view_ = CreateTableView(word1, word2);
    if (!view_)
        return 0;
    view_->SetPrinting();
    view_->Hide();
    return 1;
}

int32_t cTablePrintPane::BandHeight() const
{
    return view_ ? view_->GetHeaderHeight() + kBandPadding : 0;
}

uint16_t cTablePrintPane::CountPages(const cRect& page, int32_t& across, int32_t& down)
{
    if (!view_)
        return 0;
    page_ = page;
    across = PagesFor(view_->GetColumns().TotalWidth(), page.Width());
    down = PagesFor(view_->GetRowCount() * view_->GetRowHeight(), page.Height() - BandHeight());
    return 1;
}

void cTablePrintPane::PrintPage(cPort& port, const cRect& page, int32_t across, int32_t down)
{
    if (!view_ || across < 1 || down < 1)
        return;
    const int32_t band = BandHeight();
    // Pages count from 1, so the first has no offset. With a width of 330, page 2 across shifts
    // the columns by -330.
    const int32_t xOffset = page.Width() * (across - 1);
    const int32_t yOffset = (page.Height() - band) * (down - 1);
    cTableColumnList& columns = view_->GetColumns();
    if (cColumnHeaderPane* header = view_->GetHeader()) {
        // The titles shift sideways only, which repeats them on each page down. This shift ends
        // with the block, before the grid's own begins.
        const cShiftedColumns shifted(columns, -xOffset, 0);
        const cPortState saved(port);
        port.SetClipRect(cRect{page.left, page.top, page.right, page.top + band});
        port.MoveOrigin(page.left, page.top);
        port.SetFont(header->GetFont());
        header->Draw(port, cRect::FromSize(0, 0, page.Width(), band));
    }
    const cShiftedColumns shifted(columns, -xOffset, -yOffset);
    const cPortState saved(port);
    // The clip cuts a row at the page's bottom and keeps the grid out of the band.
    port.SetClipRect(cRect{page.left, page.top + band, page.right, page.bottom});
    port.MoveOrigin(page.left, page.top + band);
    view_->GetGrid()->Draw(port, cRect::FromSize(0, 0, page.Width(), page.Height() - band));
}

void cTablePrintPane::EndPrinting()
{
    if (!view_)
        return;
    view_->ClearPrinting();
    // view_ is already null while the view is being destroyed.
    delete std::exchange(view_, nullptr);
}
