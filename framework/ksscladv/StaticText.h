// Static text: lines of text in one font on a scrollable panorama, left,
// right or centred. The lines come from an attached text storage (many
// lines) or, without one, from the control's own string (one line).
//
// Geometry, in the panorama's logical coordinates: line n starts at
// LineTop(n) = n x line height + the extent's top and at LineX(n), which
// the alignment sets within the extent's left and right. The extent's
// bottom follows the number of lines (UpdateExtent).
#pragma once

#include "framework/ksscladv/Constants.h"
#include "platform/ksscl/Panorama.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/TextStorage.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cStaticText : public cPanorama {
public:
    cStaticText(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr);
    // The item's text, when there is one, becomes the own string.
    cStaticText(cView* enclosure, const cTemplateItem& item);
    ~cStaticText() override;

    KS_CLASS_IDENTITY(cStaticText, cPanorama)

    // Starts again: no storage, the default font, the text as the own
    // string.
    void Init(const char* text);

    // The storage of the lines (owned); none shows the own string.
    virtual void SetTextStorage(std::unique_ptr<cTextStorage> storage);
    cTextStorage* GetTextStorage() const { return storage_.get(); }
    const cString& GetOwnString() const { return own_; }

    // Lines.
    int32_t GetLineHeight() const { return lineHeight_; }
    void SetLineHeight(int32_t height) { lineHeight_ = height; }
    // The storage's lines, or 1 for the own string.
    int32_t LineCount() const;
    // LineCount() - 1, at least 0.
    int32_t LastLineIndex() const;
    int32_t LineLength(int32_t line) const;
    // Copies the line; true when it is not empty.
    bool GetLineText(int32_t line, cString& text) const;
    int32_t LineTop(int32_t line) const;
    int32_t LineX(int32_t line) const;
    cPoint LinePosition(int32_t line) const { return {LineX(line), LineTop(line)}; }
    // The width of `count` characters of the line from `start` (-1: to the
    // end), measured after the characters before them; 0 when the line is
    // none or `start` not inside it.
    int32_t TextWidth(int32_t line, int32_t start, int32_t count) const;
    // The rectangle of characters of a line; all zero when empty.
    cRect CharRect(int32_t line, int32_t column, int32_t count) const;
    // Across the extent, from the top of the first line to the bottom of
    // the last.
    cRect LinesRect(int32_t first, int32_t last) const;
    int32_t LineAtY(int32_t y) const;
    // The lines that meet the rectangle; false when none do.
    bool LinesInRect(const cRect& rect, int32_t& first, int32_t& count) const;
    // The lines fully in view.
    int32_t FirstVisibleLine() const;
    int32_t LastVisibleLine() const;
    int32_t VisibleLineCount() const;

    // The storage's edits; each answers false without a storage.
    bool StorageInsertChar(int32_t line, int32_t column, char character);
    bool StorageDeleteChars(int32_t line, int32_t column, int32_t count, bool& joined);
    bool StorageInsertLine(int32_t line, const cString& text);

    // Fonts: each setter changes the control's font and recalculates.
    void SetFont(const cFont& font) override;
    void SetFontFace(const char* face, int16_t pixelHeight, uint8_t style);
    void SetFontName(const char* face);
    void SetFontSize(int16_t pixelHeight);
    void SetFontStyle(uint8_t style);
    virtual void SetTextColor(uint32_t) {}

    void SetAlignment(uint16_t alignment, bool redraw);
    uint16_t GetAlignment() const { return alignment_; }

    // After a change of the font: the line height of the font, the extent,
    // the scroll steps, everything drawn again.
    virtual void Recalculate();
    // The extent's bottom follows the line count.
    virtual void UpdateExtent();
    // The vertical step a line, the horizontal one the font's average
    // character width.
    void SetScrollSteps();
    // A height of more than one line cut to whole lines; others unchanged.
    int32_t SnapHeight(int32_t height) const;
    // Draws the lines from `first` to `last` again.
    void RedrawLines(int32_t first, int32_t last);

    void Draw(cPort& port, const cRect& area) override;
    virtual void DrawLineText(cPort& port, int32_t line, int32_t start, int32_t count);

protected:
    // Marks a rectangle of logical coordinates for drawing.
    void InvalidateLogical(const cRect& rect);
    // The line height of the control's font.
    int32_t FontLineHeight() const;
    // The column under the x offset from the line's start.
    int32_t ColumnAt(int32_t line, int32_t offset) const;

private:
    const cString* Line(int32_t line) const;

    int32_t lineHeight_ = 0;
    std::unique_ptr<cTextStorage> storage_;
    cString own_;
    uint16_t alignment_ = kAlignLeft;
};

// A port on a text control in its logical coordinates, with its font.
class cTextPort : public cPort {
public:
    explicit cTextPort(cStaticText& control);
};
