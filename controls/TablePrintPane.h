// cTablePrintPane: prints a table view. It makes a table view for printing
// (CreateTableView, supplied by each derived pane), tells the document how
// many pages across and down the table needs, and draws one page at a
// time into a port: the column titles in a band at the top of every page,
// below them the part of the grid that falls on the page. Rows are not kept
// whole: one that crosses a page's bottom goes on at the next page's top.
//
//   no view --CreateView--> view (printing) --EndPrinting--> no view
#pragma once

#include "controls/TableView.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <memory>

class cTablePrintPane : public cPane {
public:
    cTablePrintPane(cView* enclosure, const cRect& frame);
    ~cTablePrintPane() override;

    KS_CLASS_IDENTITY(cTablePrintPane, cPane)

    // 1 when a table view was made and set printing, else 0.
    uint16_t CreateView(uint16_t word1, uint16_t word2);
    // The pages needed for pages of the given printable area; 0 and
    // nothing counted without a view.
    uint16_t CountPages(const cRect& page, int32_t& across, int32_t& down);
    // Draws the page (counted from 1 both ways) into the port.
    void PrintPage(cPort& port, const cRect& page, int32_t across, int32_t down);
    void EndPrinting();

    cTableView* GetTableView() const { return view_; }
    const cRect& GetPageRect() const { return page_; }
    // The titles' band at the top of each page.
    int32_t BandHeight() const;

protected:
    // A new table view for printing, made over this pane, or none.
    virtual cTableView* CreateTableView(uint16_t word1, uint16_t word2);

private:
    cRect page_;
    cTableView* view_ = nullptr;  // a child view of the pane
};
