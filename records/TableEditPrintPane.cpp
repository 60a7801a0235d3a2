// The print pane of record entry's table view.
#include "records/TableEditPrintPane.h"

#include "controls/TableViewInfo.h"
#include "records/TableViewGrid.h"

// Prints record entry's table view through a second grid that CreateTableView builds from copies
// of the screen grid's view info, bounds and row count, made for printing; the pane hides itself
// as soon as it is constructed.
cTableEditPrintPane::cTableEditPrintPane(cView* enclosure, cTableEditDoc& document, const cTableEditGrid& screen)
    : cTablePrintPane(enclosure, cRect::FromSize(0, 0, 10, 10)), document_(document), screen_(screen)
{
    Hide();
}

cTableView* cTableEditPrintPane::CreateTableView(uint16_t, uint16_t)
{
    auto info = std::make_unique<cTableViewInfo>(cFont());
    info->CopyFrom(screen_.GetViewInfo());
    auto* table = new cTableEditGrid(this, screen_.GetBounds(), screen_.GetRowCount(), std::move(info), document_,
                                     cTableView::kPrinting);
    table->CreatePanes();
    return table;
}
