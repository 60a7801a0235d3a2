// The preview of a heading or a summary's label and value.
#include "reports/SamplePreviewPane.h"

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <algorithm>

namespace {

// Keeps two pieces of text and paints them as one centred line. Setting a font or a text measures
// that piece at once, and Draw lays the line out from the stored sizes. A piece therefore has to
// pass through Measure before it can show.
constexpr uint16_t kDefaultColourIndex = 8;
constexpr uint16_t kWindowWhite = 0;

}  // namespace

cSamplePreviewPane::cSamplePreviewPane(cView* enclosure, const cRect& frame) : cPane(enclosure, frame)
{
    for (cPiece& piece : pieces_)
        piece.colour = cColor::Palette(kDefaultColourIndex).GetValue();
    SetBackground(cColor::Palette(kWindowWhite).GetValue());
}

void cSamplePreviewPane::Measure(int index)
{
    cPiece& piece = pieces_[size_t(index)];
    cPort port(*this);
    port.SetFont(piece.font);
    port.MeasureText(piece.text.Text(), piece.width, piece.height);
    piece.ascent = port.GetTextMetrics().ascent;
    // The count only grows. Setting piece 1 alone makes it 2, and Draw then leaves the gap after
    // the zero-width piece 0.
    pieceCount_ = std::max(pieceCount_, index + 1);
    // A new font or text ends the blank state, so SetBlank(true) has to follow them to take
    // effect.
    blank_ = false;
    Refresh();
}

void cSamplePreviewPane::SetPieceFont(int index, const cFont& font)
{
    pieces_[size_t(index)].font = font;
    Measure(index);
}

void cSamplePreviewPane::SetPieceColour(int index, uint32_t colour)
{
    // Colour changes no size, so nothing is measured; no repaint is requested here either.
    pieces_[size_t(index)].colour = colour;
}

void cSamplePreviewPane::SetPieceText(int index, const char* text)
{
    pieces_[size_t(index)].text = text;
    Measure(index);
}

void cSamplePreviewPane::SetPieceFontAndText(int index, const cFont& font, const char* text)
{
    pieces_[size_t(index)].font = font;
    pieces_[size_t(index)].text = text;
    Measure(index);
}

void cSamplePreviewPane::SetBlank(bool blank)
{
    blank_ = blank;
    Refresh();
}

void cSamplePreviewPane::Draw(cPort& port, const cRect& area)
{
    cPane::Draw(port, area);
    if (blank_ || pieceCount_ == 0)
        return;
    int32_t width = 0;
    int32_t height = 0;
    int32_t ascent = 0;
    for (int i = 0; i < pieceCount_; ++i) {
        const cPiece& piece = pieces_[size_t(i)];
        width += piece.width + (i > 0 ? kGap : 0);
        height = std::max(height, piece.height);
        ascent = std::max(ascent, piece.ascent);
    }
    const cRect bounds = GetBounds();
    // Pieces 60 and 30 wide make 100 with the gap, so in a pane of 200 they start at 50. The max
    // keeps a wider block at the left edge.
    int32_t x = bounds.left + std::max(0, (bounds.Width() - width) / 2);
    const int32_t top = bounds.top + std::max(0, (bounds.Height() - height) / 2);
    port.SetBackMode(TRANSPARENT);
    for (int i = 0; i < pieceCount_; ++i) {
        const cPiece& piece = pieces_[size_t(i)];
        port.SetFont(piece.font);
        port.SetTextColor(cColor(piece.colour));
        // On a common baseline.
        port.DrawTextAt(x, top + ascent - piece.ascent, piece.text.Text());
        x += piece.width + kGap;
    }
}
