// cTextObject (kind 6): a box that shows a text in a font and colour inside
// margins, aligned left, centred or right, optionally broken into lines.
// It keeps the box's pen and fill, so a text can be framed and shaded; its
// text may hold the date, time and page keywords, expanded each time it is
// drawn or measured (KeywordText.h). The field label and the display field
// are built on it.
//
// The box follows the text: when the text, the font or the frame changes,
// FitToText fits the box to the text measured on the list's view (nothing
// changes while auto-size is 0, or while the list has no view); while the
// box is dragged, its height snaps to whole lines. The measured line breaks
// are kept and drawn until the text is measured again for another width.
//
// The text is edited in place by the text editor (TextEditor.h), opened by
// SetEditing and committed by ClearEditing; at most one object of the
// program is edited at a time.
//
// Record 0xFC0A: version byte (1), the base record 0xFC16 (35 bytes), the
// text as a reference to a persistent string (null allowed), the font
// descriptor's body (version 2, key, colour, registry reference), then 10
// bytes: text colour (32-bit), format word (16-bit), margins left, top,
// right, bottom (signed 8-bit each).
#pragma once

#include "core/FontRegistry.h"
#include "core/PersistentValues.h"
#include "layout/ShapeObjects.h"
#include "platform/ksscl/LineLayout.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cKeywordProvider;
class cTextEditor;

// The space between a text box's edges and its text.
struct cTextMargins {
    int8_t left = kDefaultMargin;
    int8_t top = kDefaultMargin;
    int8_t right = kDefaultMargin;
    int8_t bottom = kDefaultMargin;

    bool operator==(const cTextMargins&) const = default;
};

class cTextObject : public cBoxObject {
public:
    // With an empty text and the list's default font.
    cTextObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect);
    // With a copy of the text and the list's default font.
    cTextObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect, const cString& text);
    // With a copy of the text in the font.
    cTextObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect, const cString& text,
                const cFont& font);
    explicit cTextObject(cStreamBlank blank);
    // Closes an open editor without taking what it holds.
    ~cTextObject() override;

    KS_CLASS_IDENTITY(cTextObject, cBoxObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    std::unique_ptr<cGraphicObject> Duplicate() const override;
    void DrawShape(cPort& port) override;
    // The marker goes to the far corner.
    void DrawMarker(cPort& port) override;
    void SetOwner(cGraphicList* owner) override;
    void SetAttributes(const cDrawAttributes& attributes) override;
    // The second corner goes to the point, the height in whole lines.
    void SetEndPoint(cPoint point) override;
    void SetRectAndUpdate(const cRect& rect, uint16_t handle) override;

    // ---- Editing in place ---------------------------------------------------

    // Opens the editor over the object in the list's view.
    void SetEditing() override;
    // Commits the editor's text, font and colour and closes it, keeping its
    // selection for the next editing when asked.
    void ClearEditing(uint16_t keepSelection = 0) override;
    uint16_t DoEditorCommand(uint16_t command, cObject* source, uint32_t value) override;
    void UpdateEditorCommands(cCommandState& target) override;
    // Takes the editor's text and frame while editing goes on.
    void SyncFromEditor() override;

    // ---- Text and font --------------------------------------------------------

    const cPersistentString* GetText() const { return text_.get(); }
    // A copy of the text (none for no text), then FitToText.
    void SetText(const cString* text);
    void SetText(const cString& text) { SetText(&text); }
    const cFontDescriptor* GetFont() const override { return &font_; }
    void SetFont(const cFont& font) override;
    void SetFontName(const char* face) override;
    void SetFontSize(int16_t points) override;
    // Non-zero bits are set (on) or cleared; bits 0 clears every style bit.
    void SetFontStyle(uint8_t bits, bool on) override;
    uint32_t GetTextColor() const override { return textColour_; }
    void SetTextColor(uint32_t colour) override { textColour_ = colour; }
    uint16_t GetFormatWord() const { return formatWord_; }
    void SetFormatWord(uint16_t word) override { formatWord_ = word; }
    // Sets or clears the bits; answers whether any of them was set before.
    bool SetFormatFlags(uint16_t bits, bool on);

    // ---- Margins and fitting ----------------------------------------------------

    cRect GetMargins() const override { return {margins_.left, margins_.top, margins_.right, margins_.bottom}; }
    const cTextMargins& GetTextMargins() const { return margins_; }
    // Side 0 left, 1 top, 2 right, 3 bottom; others are ignored.
    void SetMargin(uint16_t side, int8_t value) override;
    void SetHorizontalMargins(int8_t value);
    // The margins follow the pen width; the box is fitted again.
    void SetPenWidth(uint16_t width) override;
    uint16_t IsAutoSize() const override { return autoSize_; }
    void SetAutoSize(uint16_t autoSize) override { autoSize_ = autoSize; }
    // Fits the box to the text: broken at the box's width when multiLine,
    // else one line per paragraph; the anchor says which corner stays.
    void FitToText(uint16_t multiLine, uint16_t anchor) override;
    // How many lines the text takes at the box's width; 0 without a view.
    uint16_t GetLineCount();
    const cLineLayout& GetLineLayout() const { return lines_; }
    // The saved editor selection and whether the next editing restores it.
    uint16_t GetSavedSelectionStart() const { return selectionStart_; }
    uint16_t GetSavedSelectionEnd() const { return selectionEnd_; }

    // The defaults of a new text object: kind 6, no text, no frame or fill,
    // format 0x0010, auto-size, pen width 0, margins 3.
    virtual void InitTextDefaults();

protected:
    // The fields of the text part copied from another object.
    void CopyTextFrom(const cTextObject& other);
    // The provider of keyword values (the list's document), or none.
    std::unique_ptr<cKeywordProvider> KeywordProvider() const;
    // Draws the text in the rectangle by the format, through the kept line
    // breaks when they fit.
    void DrawText(cPort& port, const char* text, uint16_t format);
    // Measures the expanded text at the width with the object's font on the
    // list's view, keeping the breaks when nothing was expanded; false
    // without a view.
    bool Measure(int32_t width, cLineLayout& lines);
    // The text area's width and height (the box less its margins).
    int32_t TextWidth() const;
    int32_t TextHeight() const;
    // Applies a font from the current one changed by `change`, when it
    // changes, and fits the box again.
    template <class Change>
    void ChangeFont(Change change);

    cTextMargins margins_;
    std::unique_ptr<cPersistentString> text_;
    uint32_t textColour_ = kColourBlack;
    cFontDescriptor font_;
    uint16_t formatWord_ = kTextDefaultFormat;
    uint16_t selectionStart_ = 0;
    uint16_t selectionEnd_ = 0;
    cLineLayout lines_;
    cString linesText_;  // the text the kept breaks were measured for
    uint16_t autoSize_ = 1;
};

// The pure geometry of text boxes.
namespace textfit {

// Margins of a box framed with the pen width: 3 each; wider pens push the
// text further in.
cTextMargins MarginsForPenWidth(uint16_t width);
// The box fitted to a text of the measured width and height (FitToText's
// rule; `alignment` is the format's, for anchor 0).
cRect FitRect(const cRect& rect, const cTextMargins& margins, int32_t textWidth, int32_t textHeight, bool multiLine,
              uint16_t anchor, uint16_t alignment);
// The box's height when its corner is dragged `distance` pixels from its top
// (negative above it), in whole lines of `lineHeight`.
int32_t SnappedHeight(int32_t distance, int32_t lineHeight, const cTextMargins& margins);
// The format as the text is drawn: automatic alignment as left.
uint16_t DrawingFormat(uint16_t formatWord);

}  // namespace textfit
