// cColRepGridPrintDoc: the print document of a columnar report's design
// grid: the grid as it is laid out, page by page across and down, drawn by
// a grid print pane made on the designer's window for the run.
#pragma once

#include "documents/MeridianDoc.h"

#include <memory>

class cColRepGrid;
class cColRepGridPrintPane;

class cColRepGridPrintDoc : public cMeridianDoc {
public:
    cColRepGridPrintDoc(cMeridianDoc* parent, cColRepGrid& grid);
    ~cColRepGridPrintDoc() override;

    void CloseDocument() override {}
    uint16_t BeginPrinting(uint16_t choice, const cRect& page) override;
    uint16_t GetPageCount(const cRect& page, int32_t& across, int32_t& down) override;
    void PrintPage(cPort& port, uint16_t column, uint16_t row) override;
    void EndPrinting() override;

private:
    cColRepGrid& grid_;
    std::unique_ptr<cColRepGridPrintPane> pane_;
    cRect page_;
};
