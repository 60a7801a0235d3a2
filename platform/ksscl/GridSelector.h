// Grid selectors: a pane of equal cells in columns and rows, which the
// program draws cell by cell; a press, and every move while the button is
// held, chooses the cell under the pointer (grid tracking). Built from a
// template item, the grid takes its columns and rows from the item's extra
// words min= and max= (one each at the least).
#pragma once

#include "platform/ksscl/Pane.h"

#include <cstdint>

class cGridSelector : public cPane {
public:
    cGridSelector(cView* enclosure, const cTemplateItem& item);
    cGridSelector(cView* enclosure, const cRect& frame, int16_t columns, int16_t rows);

    KS_CLASS_IDENTITY(cGridSelector, cPane)

    int16_t GetColumns() const { return columns_; }
    int16_t GetRows() const { return rows_; }
    // The cell's rectangle: the pane shared out evenly.
    cRect CellRect(int16_t row, int16_t column) const;
    // The cell under the point, false when it is in none.
    bool CellAt(cPoint point, int16_t& row, int16_t& column) const;
    void InvalidateCell(int16_t row, int16_t column);

    // The user chose the cell; the base does nothing.
    virtual void CellChosen(int16_t, int16_t) {}
    // Draws the cell into its rectangle; the base draws nothing.
    virtual void DrawCell(cPort&, int16_t, int16_t, const cRect&) {}

    void Draw(cPort& port, const cRect& area) override;
    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseMove(cPoint point, uint16_t flags) override;

protected:
    // Chooses the cell under the point, if there is one.
    void TrackGrid(cPoint point);

private:
    int16_t columns_;
    int16_t rows_;
};
