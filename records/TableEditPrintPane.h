// cTableEditPrintPane: prints record entry's table view. The table printed
// is a record grid of its own over a copy of the screen grid's layout
// (columns, widths, fonts) with the screen's rows, so that printing never
// moves the screen grid or the record being edited; the pages are the
// table print pane's.
#pragma once

#include "controls/TablePrintPane.h"

class cTableEditDoc;
class cTableEditGrid;

class cTableEditPrintPane : public cTablePrintPane {
public:
    cTableEditPrintPane(cView* enclosure, cTableEditDoc& document, const cTableEditGrid& screen);

    KS_CLASS_IDENTITY(cTableEditPrintPane, cTablePrintPane)

protected:
    cTableView* CreateTableView(uint16_t word1, uint16_t word2) override;

private:
    cTableEditDoc& document_;
    const cTableEditGrid& screen_;
};
