// cSamplePreviewPane: the small preview of the heading and summary dialogs:
// up to two pieces of text side by side, each in its own font and colour,
// on a common baseline, the block centred in the pane (from its edge when
// it is larger).
#pragma once

#include "platform/ksscl/Font.h"
#include "platform/ksscl/Pane.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <cstdint>

class cSamplePreviewPane : public cPane {
public:
    static constexpr int kPieces = 2;
    static constexpr int32_t kGap = 10;

    cSamplePreviewPane(cView* enclosure, const cRect& frame);
    KS_CLASS_IDENTITY(cSamplePreviewPane, cPane)

    void SetPieceFont(int index, const cFont& font);
    void SetPieceColour(int index, uint32_t colour);
    void SetPieceText(int index, const char* text);
    void SetPieceFontAndText(int index, const cFont& font, const char* text);
    void SetBlank(bool blank);
    const cString& GetPieceText(int index) const { return pieces_[size_t(index)].text; }

    void Draw(cPort& port, const cRect& area) override;

private:
    struct cPiece {
        cFont font;
        uint32_t colour = 0;
        cString text;
        int32_t width = 0;
        int32_t height = 0;
        int32_t ascent = 0;
    };
    void Measure(int index);

    std::array<cPiece, kPieces> pieces_;
    int pieceCount_ = 0;
    bool blank_ = false;
};
