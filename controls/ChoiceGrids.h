// The choice grids the pop-up selectors open: graphic menus of cells, each
// with a command. Cells sit 14 pixels apart; a cell's content is drawn in a
// 12-pixel square, and its hit rectangle is that square one pixel larger on
// every side, and one pixel more on the grid's outer edges.
//
//   pattern grid  6 columns x 5 rows, column by column: first the none
//                 cell, then patterns 1 to 29 (pattern 0 is never shown)
//   colour grid   11 columns x 8 rows, column by column: colours 0 to 87
//   dash grid     one column of the five pen styles, 60 pixels wide
//   width grid    a label, then the widths 1 to 9 under it
//
// A cell's command is the grid's first command plus its building index (for
// the width grid: plus the width, the label taking the first command).
//
// Each grid is built from the application's palettes or from the list
// resources 128 of the resource library; a damaged list is refused
// (cDamagedResourceException).
#pragma once

#include "platform/ksscl/Font.h"
#include "platform/ksscl/GraphicMenu.h"
#include "platform/ksscl/Pen.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cColorPalette;
class cModule;
class cPatternPalette;

// A cell with the rectangle its content is drawn in.
class cChoiceCell : public cGridCell {
public:
    cChoiceCell(uint16_t command, const cRect& drawRect, const cRect& hitRect)
        : cGridCell(command, hitRect), drawRect_(drawRect)
    {
    }
    const cRect& GetDrawRect() const { return drawRect_; }

protected:
    // The draw rectangle one larger, and one more at the right and bottom.
    cRect OuterRect() const;
    void DrawOuter(cCellDrawContext& context) const;
    // Outlines the draw rectangle with the pen, the hollow brush inside.
    void Outline(cCellDrawContext& context, const cPen& pen) const;
    // A cell drawn as a filled square: its fill, its outline by the state,
    // its outer rectangle.
    void DrawSwatch(cCellDrawContext& context, const cBrush& fill) const;
    // The outline of a selected line or text cell, and the outer rectangle.
    void DrawLineFrame(cCellDrawContext& context) const;

private:
    cRect drawRect_;
};

class cPatternCell : public cChoiceCell {
public:
    cPatternCell(uint16_t command, const cRect& drawRect, const cRect& hitRect, cBrush brush)
        : cChoiceCell(command, drawRect, hitRect), brush_(std::move(brush))
    {
    }
    void Draw(cCellDrawContext& context) override { DrawSwatch(context, brush_); }

private:
    cBrush brush_;
};

class cNoneCell : public cChoiceCell {
public:
    using cChoiceCell::cChoiceCell;
    void Draw(cCellDrawContext& context) override;
};

class cColorCell : public cChoiceCell {
public:
    cColorCell(uint16_t command, const cRect& drawRect, const cRect& hitRect, uint32_t colour)
        : cChoiceCell(command, drawRect, hitRect), colour_(colour)
    {
    }
    uint32_t GetColour() const { return colour_; }
    void Draw(cCellDrawContext& context) override;

private:
    uint32_t colour_;
};

class cDashCell : public cChoiceCell {
public:
    cDashCell(uint16_t command, const cRect& drawRect, const cRect& hitRect, uint16_t style)
        : cChoiceCell(command, drawRect, hitRect), style_(style)
    {
    }
    uint16_t GetStyle() const { return style_; }
    void Draw(cCellDrawContext& context) override;

private:
    uint16_t style_;
};

class cWidthCell : public cChoiceCell {
public:
    cWidthCell(uint16_t command, const cRect& drawRect, const cRect& hitRect, int16_t width)
        : cChoiceCell(command, drawRect, hitRect), width_(width)
    {
    }
    int16_t GetWidth() const { return width_; }
    // How far below the draw rectangle's top the line runs.
    static int32_t LineOffset(int16_t width);
    void Draw(cCellDrawContext& context) override;

private:
    int16_t width_;
};

class cTextCell : public cChoiceCell {
public:
    cTextCell(uint16_t command, const cRect& drawRect, const cRect& hitRect, cString text, cFont font)
        : cChoiceCell(command, drawRect, hitRect), text_(std::move(text)), font_(std::move(font))
    {
    }
    void Draw(cCellDrawContext& context) override;

private:
    cString text_;
    cFont font_;
};

// The draw and hit rectangles of the cell at the column and row of a grid of
// the size.
void GridCellRects(int16_t column, int16_t row, int16_t columns, int16_t rows, cRect& drawRect, cRect& hitRect);

std::unique_ptr<cGraphicMenu> BuildPatternGrid(const cModule& resources, const cPatternPalette& palette,
                                               uint16_t firstCommand);
std::unique_ptr<cGraphicMenu> BuildPatternGridFromTable(const cModule& resources, uint16_t firstCommand);
std::unique_ptr<cGraphicMenu> BuildColorGrid(const cColorPalette& palette, uint16_t firstCommand);
std::unique_ptr<cGraphicMenu> BuildColorGridFromTable(const cModule& resources, uint16_t firstCommand);
std::unique_ptr<cGraphicMenu> BuildDashGrid(uint16_t firstCommand);
std::unique_ptr<cGraphicMenu> BuildWidthGrid(const cModule& resources, uint16_t firstCommand);
