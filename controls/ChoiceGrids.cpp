// The choice grids: their cells, what each draws, and the four builders.
#include "controls/ChoiceGrids.h"

#include "controls/Constants.h"
#include "controls/Palettes.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

namespace {

// The pitch is the 12 of a cell plus a gap of 2, which the hit rectangles of two neighbours share,
// 1 each.
constexpr int32_t kPitch = 14;     // from one cell to the next
constexpr int32_t kCellSize = 12;  // a cell's content square
constexpr int32_t kMargin = 2;     // the grid's edge to its first cell
// Six columns of five make 30 pattern entries, and eleven of eight make 88 colours; palette
// entries and commands are counted by these sizes.
constexpr int16_t kPatternColumns = 6, kPatternRows = 5;
constexpr int16_t kColourColumns = 11, kColourRows = 8;
constexpr int16_t kDashes = 5;
constexpr int32_t kDashWidth = 60;
constexpr int16_t kWidths = 9;
constexpr int32_t kWidthGap = 5;  // between one width cell and the next
constexpr int16_t kLabelPoints = 8;
// The side of the scratch bitmap on which the width grid's label is measured.
constexpr int32_t kMeasureSize = 200;

cPen InkPen(int16_t width, uint16_t style)
{
    return cPen(width, cColor(kColourInk), cColor(), style);
}

void Line(cPort& port, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    port.MoveTo(x1, y1);
    port.LineTo(x2, y2);
}

// Builds the cells of a grid column by column.
template <class MakeCell>
std::unique_ptr<cGraphicMenu> BuildGrid(int16_t columns, int16_t rows, MakeCell make)
{
    auto grid = std::make_unique<cGraphicMenu>();
    // Counts down a column before going to the next, so the index is column times rows plus row:
    // with 5 rows, column 1 and row 2 give entry 7.
    int16_t index = 0;
    for (int16_t column = 0; column < columns; ++column)
        for (int16_t row = 0; row < rows; ++row, ++index) {
            cRect drawRect, hitRect;
            GridCellRects(column, row, columns, rows, drawRect, hitRect);
            grid->AddCell(make(index, drawRect, hitRect));
        }
    return grid;
}

// The pattern grid from a source of pattern brushes by palette entry.
template <class BrushAt>
std::unique_ptr<cGraphicMenu> BuildPatterns(uint16_t firstCommand, BrushAt brushAt)
{
    return BuildGrid(kPatternColumns, kPatternRows,
                     [&](int16_t index, const cRect& drawRect, const cRect& hitRect) -> std::unique_ptr<cGridCell> {
                         // The command carries the entry number: entry 7 sends firstCommand + 7,
                         // so subtracting firstCommand gives the entry back.
                         const uint16_t command = uint16_t(firstCommand + index);
                         // Entry 0 is the "none" cell, so brushAt is not called for it and its
                         // palette entry is not looked at.
                         if (index == 0)
                             return std::make_unique<cNoneCell>(command, drawRect, hitRect);
                         return std::make_unique<cPatternCell>(command, drawRect, hitRect, brushAt(index));
                     });
}

template <class ColourAt>
std::unique_ptr<cGraphicMenu> BuildColours(uint16_t firstCommand, ColourAt colourAt)
{
    return BuildGrid(kColourColumns, kColourRows, [&](int16_t index, const cRect& drawRect, const cRect& hitRect) {
        return std::make_unique<cColorCell>(uint16_t(firstCommand + index), drawRect, hitRect, colourAt(index));
    });
}

}  // namespace

// Works out the square a cell draws in and the larger area that answers the mouse. Column 0 draws
// from 2 to 14 and column 1 from 16 to 28; widened by 1, their hit areas meet at 15 and leave no
// dead strip. Cells on the border get one more, which takes in the margin of 2: column 0 then
// starts at 0.
void GridCellRects(int16_t column, int16_t row, int16_t columns, int16_t rows, cRect& drawRect, cRect& hitRect)
{
    const int32_t left = kMargin + kPitch * column;
    const int32_t top = kMargin + kPitch * row;
    drawRect = cRect{left, top, left + kCellSize, top + kCellSize};
    hitRect = drawRect.Inflate(1, 1);
    if (column == 0)
        --hitRect.left;
    if (column == columns - 1)
        ++hitRect.right;
    if (row == 0)
        --hitRect.top;
    if (row == rows - 1)
        ++hitRect.bottom;
}

// ---- Cells ------------------------------------------------------------------------

cRect cChoiceCell::OuterRect() const
{
    // A draw rectangle from 2 to 14 gives an outer one from 1 to 16. The next cell's starts at 15,
    // so neighbouring outer frames overlap by one unit.
    cRect outer = drawRect_.Inflate(1, 1);
    ++outer.right;
    ++outer.bottom;
    return outer;
}

void cChoiceCell::DrawOuter(cCellDrawContext& context) const
{
    // The hollow brush keeps the rectangle from painting over the content already drawn inside it.
    context.port.SetBrush(context.hollow);
    context.port.SetPen(context.IsSelected() ? context.selectedOuter : context.normalOuter);
    context.port.Rectangle(OuterRect());
}

void cChoiceCell::Outline(cCellDrawContext& context, const cPen& pen) const
{
    context.port.SetBrush(context.hollow);
    context.port.SetPen(pen);
    context.port.Rectangle(drawRect_);
}

// Draws a filled square with its two frames. When just the highlight changes, the fill is left as
// it stands and the frames alone are drawn again, through a hollow brush.
void cChoiceCell::DrawSwatch(cCellDrawContext& context, const cBrush& fill) const
{
    if (context.IsHighlightChange()) {
        Outline(context, !context.IsSelected() ? context.normalFrame : context.selectedFrame);
        DrawOuter(context);
        return;
    }
    context.port.SetBrush(fill);
    context.port.SetPen(context.IsSelected() ? context.selectedFrame : context.normalFrame);
    context.port.Rectangle(drawRect_);
    DrawOuter(context);
}

void cChoiceCell::DrawLineFrame(cCellDrawContext& context) const
{
    if (context.IsSelected())
        Outline(context, context.selectedFrame);
    DrawOuter(context);
}

void cNoneCell::Draw(cCellDrawContext& context)
{
    if (context.IsHighlightChange()) {
        Outline(context, !context.IsSelected() ? context.normalFrame : context.selectedFrame);
        DrawOuter(context);
        return;
    }
    Outline(context, context.IsSelected() ? context.selectedFrame : context.normalFrame);
    const cRect& rect = GetDrawRect();
    // Two overlapping squares mark "none". In a cell from 2 to 14 the first runs from 4 to 10 and
    // the second, moved by 2, from 6 to 12, which leaves 2 free on either side.
    const cRect square{rect.left + 2, rect.top + 2, rect.right - 4, rect.bottom - 4};
    // The squares take the normal pen even in a selected cell; the brush is still the hollow one
    // that Outline set.
    context.port.SetPen(context.normalFrame);
    context.port.Rectangle(square);
    context.port.Rectangle(square.Offset(2, 2));
    if (context.IsSelected() || context.state == 0)
        DrawOuter(context);
}

void cColorCell::Draw(cCellDrawContext& context)
{
    DrawSwatch(context, cBrush(cColor(colour_)));
}

void cDashCell::Draw(cCellDrawContext& context)
{
    if (!context.IsHighlightChange()) {
        const cRect& rect = GetDrawRect();
        // Half the height: a cell from 2 to 14 has its line at 8. The ends stay 4 inside the cell,
        // from 6 to 58 for the grid's 60 wide cells.
        const int32_t y = (rect.top + rect.bottom) / 2;
        context.port.SetPen(InkPen(1, style_));
        Line(context.port, rect.left + 4, y, rect.right - 4, y);
    }
    DrawLineFrame(context);
}

// How far below the cell's top the line's y lies, so that a pen of this width fits the cell, which
// is 2 higher than the width. The division drops the fraction: width 5 gives 2 + 1 = 3, width 7
// gives 3 + 1 + 1 = 5, and width 9 gives 6.
int32_t cWidthCell::LineOffset(int16_t width)
{
    return width / 2 + 1 + (width == 7 || width == 9 ? 1 : 0);
}

void cWidthCell::Draw(cCellDrawContext& context)
{
    // The line itself does not depend on the selection, so a highlight change skips it and goes on
    // to the frame.
    if (!context.IsHighlightChange()) {
        const cRect& rect = GetDrawRect();
        const int32_t y = rect.top + LineOffset(width_);
        context.port.SetPen(InkPen(width_, kPenSolid));
        Line(context.port, rect.left, y, rect.right - 1, y);
    }
    DrawLineFrame(context);
}

void cTextCell::Draw(cCellDrawContext& context)
{
    if (!context.IsHighlightChange()) {
        context.port.SetFont(font_);
        // Transparent mode draws the letters without filling the box behind them.
        context.port.SetBackMode(TRANSPARENT);
        context.port.SetTextColor(cColor(kColourInk));
        context.port.SetBackColor(cColor(kColourHollow));
        context.port.DrawTextAt(GetDrawRect().left + 2, GetDrawRect().top, text_.Text());
    }
    DrawLineFrame(context);
}

// ---- Builders ---------------------------------------------------------------------

std::unique_ptr<cGraphicMenu> BuildPatternGrid(const cModule& resources, const cPatternPalette& palette,
                                               uint16_t firstCommand)
{
    return BuildPatterns(firstCommand, [&](int16_t index) {
        const std::optional<uint16_t> pattern = palette.PatternAt(index);
        // An entry for which the palette has no pattern still gets its cell, drawn hollow, so the
        // entries after it keep their places and commands.
        return pattern ? PatternBrush(resources, *pattern, kColourInk, kColourFill) : cBrush::Hollow();
    });
}

std::unique_ptr<cGraphicMenu> BuildPatternGridFromTable(const cModule& resources, uint16_t firstCommand)
{
    // The list is local and the lambda refers to it; this holds because the grid is built, and
    // every brush made, before the function returns.
    const cPatternChoiceList list(resources, kPatternListNumber);
    return BuildPatterns(firstCommand,
                         [&](int16_t index) { return list.MakePatternBrush(uint16_t(index)).value_or(cBrush::Hollow()); });
}

std::unique_ptr<cGraphicMenu> BuildColorGrid(const cColorPalette& palette, uint16_t firstCommand)
{
    return BuildColours(firstCommand, [&](int16_t index) {
        const uint32_t* colour = palette.ColorAt(index);
        // ColorAt may answer null, and the cell then takes the hollow colour. The value is copied,
        // so the grid keeps no pointer into the palette.
        return colour ? *colour : uint32_t(kColourHollow);
    });
}

std::unique_ptr<cGraphicMenu> BuildColorGridFromTable(const cModule& resources, uint16_t firstCommand)
{
    const cColorChoiceList list(resources, kColorListNumber);
    return BuildColours(firstCommand, [&](int16_t index) { return list.ColorValueAt(uint16_t(index)); });
}

std::unique_ptr<cGraphicMenu> BuildDashGrid(uint16_t firstCommand)
{
    auto grid = std::make_unique<cGraphicMenu>();
    for (int16_t k = 0; k < kDashes; ++k) {
        const int32_t top = kMargin + kPitch * k;
        const cRect drawRect{kMargin, top, kMargin + kDashWidth, top + kCellSize};
        // Widening by 2 sideways covers the margin at once, from 0 to 64. Up and down it is 1, so
        // rows meet halfway in the gap, and the first and last rows add 1 for the margin.
        cRect hitRect = drawRect.Inflate(2, 1);
        if (k == 0)
            --hitRect.top;
        if (k == kDashes - 1)
            ++hitRect.bottom;
        // The row number is added to the solid style, so the rows follow the numeric order of the
        // pen styles; renumbering those constants would change what the cells draw and choose.
        grid->AddCell(std::make_unique<cDashCell>(uint16_t(firstCommand + k), drawRect, hitRect, uint16_t(kPenSolid + k)));
    }
    return grid;
}

std::unique_ptr<cGraphicMenu> BuildWidthGrid(const cModule& resources, uint16_t firstCommand)
{
    const cFont font(kFontKindPointsOrPixels, kLabelPoints, 0);
    const cString label(kDesignTextGroup, kWidthGridLabel, &resources);
    int32_t width = 0, height = 0;
    {
        // The label's size depends on the font, so it is measured before any cell is placed. The
        // block ends the port and its bitmap once width and height are known.
        cBitmap scratch(kMeasureSize, kMeasureSize);
        cPort measure(scratch);
        measure.SetFont(font);
        measure.MeasureText(label.Text(), width, height);
    }
    auto grid = std::make_unique<cGraphicMenu>();
    // The text starts 2 inside its cell, so the extra 4 leaves 2 on both sides. The line cells
    // share this right edge.
    const int32_t right = kMargin + width + 4;
    const cRect labelRect{kMargin, kMargin, right, kMargin + height};
    // The label takes firstCommand itself, which makes the command of a line firstCommand plus its
    // width.
    grid->AddCell(std::make_unique<cTextCell>(firstCommand, labelRect, labelRect.Inflate(2, 2), label, font));
    int32_t y = labelRect.bottom;
    for (int16_t w = 1; w <= kWidths; ++w) {
        // Cells grow with the line: with the label ending at 20, width 1 runs from 25 to 28 and
        // width 2 from 33 to 37.
        y += kWidthGap;
        const cRect drawRect{kMargin, y, right, y + w + 2};
        cRect hitRect = drawRect.Inflate(2, 2);
        // With this the hit area reaches 3 above the cell and 2 below, which together fill the gap
        // of 5. In the same example width 1 answers from 22 to 30 and width 2 from 30 on.
        --hitRect.top;
        grid->AddCell(std::make_unique<cWidthCell>(uint16_t(firstCommand + w), drawRect, hitRect, w));
        y = drawRect.bottom;
    }
    return grid;
}
