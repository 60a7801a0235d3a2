// cTextEditor: the in-place editor of a text object on the design surface.
// It is the program's field edit control (controls/FieldEditBase.h) over
// the object's box, in the object's font and text colour with its margins
// and a border of its pen, so it grows with its lines and keeps one step
// of undo as every field does. It adds the commands that insert the date
// or the time (the document's texts) or a keyword, that change the font's
// style, take the face or size of the tool bar's boxes or the printer's
// first face or choose a font, and keeps the caret in view by scrolling
// the surface. The text object opens it (SetEditing) and commits and
// deletes it (ClearEditing); at most one exists at a time (Current).
//
// The page keyword belongs to labels and reports: its command is disabled
// while a text of the form designer is edited.
#pragma once

#include "controls/FieldEditBase.h"
#include "platform/ksscl/Geometry.h"

#include <cstdint>

class cMeridianViewDoc;
class cPanorama;
struct cTextMargins;

class cTextEditor : public cFieldEditBase {
public:
    // Over `frame` (surface coordinates) of the surface, with the edit
    // style bits; answers the document's commands. The caret is not
    // followed until SetCaretReported(true), once the editor is set up.
    cTextEditor(cPanorama& surface, const cRect& frame, uint32_t style, cMeridianViewDoc* document);
    // No longer the current editor.
    ~cTextEditor() override;

    KS_CLASS_IDENTITY(cTextEditor, cEditField)

    // The one editor open, or none.
    static cTextEditor* Current();

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    // Typing moved the caret: the surface scrolls to keep it in view.
    void OnCaretMoved(cPoint caret, uint16_t mode) override;

    // Frame in the surface's coordinates.
    cRect GetSurfaceFrame() const;
    void SetTextMargins(const cTextMargins& margins);

private:
    void Replace(const cString& text);
    void ToggleStyle(uint8_t bits);
    void FollowToolBarFont();
    // The designer's first printer face, which its command sets.
    cString FirstPrinterFace() const;
    void ChooseFont();
    void ScrollToCaret(uint16_t wholeText);

    cPanorama& surface_;
    cMeridianViewDoc* document_;
};

// How far the surface scrolls (in its units) to show the caret.
namespace caretscroll {

struct cSurface {
    cRect visible;
    cRect extent;
    int32_t unitX = 1;
    int32_t unitY = 1;
};

// The caret is at `caret` (surface coordinates) with lines `lineHeight`
// high. After typing (wholeText 0) the surface scrolls by half its visible
// area past the caret's cell; after a change of the whole text only as far
// as the caret lies outside both the visible area and the editor's frame.
// Never before the extent's origin nor past its far edge.
cPoint Distance(const cSurface& surface, cPoint caret, int32_t lineHeight, uint16_t wholeText, const cRect& frame);

}  // namespace caretscroll
