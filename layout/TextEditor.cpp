// The in-place text editor: its commands, their enabling and the scrolling
// that keeps the caret in view.
#include "layout/TextEditor.h"

#include "core/FontDescChooser.h"
#include "documents/DocumentServices.h"
#include "documents/MeridianViewDoc.h"
#include "layout/Constants.h"
#include "layout/DesignDoc.h"
#include "layout/KeywordText.h"
#include "layout/TextObject.h"
#include "platform/ksscl/Panorama.h"
#include "platform/win/Constants.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Edits a text object in place on a scrolling surface and keeps the caret in view. Commands change
// the text or the font through the base edit control; a font change or a moved caret then leads to
// ScrollToCaret, which asks caretscroll::Distance how many units to scroll and moves the surface
// and the editor together. Frames are kept in two coordinate systems, the surface's and the
// pane's, which differ by the scroll position. This pointer is shared by all editors: the
// constructor sets it, and the destructor clears it.
cTextEditor* current = nullptr;

// The frame in the surface's coordinates, and back: the surface places its
// children in its pane, which shows the extent from its scroll position.
cRect SurfaceToPane(const cPanorama& surface, const cRect& frame)
{
    // Scrolled to x = 100, a frame whose left edge is at 560 on the surface lies at 460 in the
    // pane.
    const cPoint at = surface.GetScrollPosition();
    return frame.Offset(-at.x, -at.y);
}

bool Inside(const cRect& inner, const cRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The distance along one axis, as the caret scroll rule gives it.
int32_t AxisDistance(int32_t low, int32_t high, int32_t caret, int32_t visibleLow, int32_t visibleHigh,
                     int32_t frameLow, int32_t frameHigh, uint16_t wholeText)
{
    // After typing, half the visible length is added to the overshoot, so that the next characters
    // have room and the surface does not scroll at each one. The high side is tested first and so
    // wins when the cell sticks out on both sides.
    const int32_t half = (visibleHigh - visibleLow) / 2;
    if (!wholeText) {
        if (high > visibleHigh)
            return half + (high - visibleHigh);
        if (low < visibleLow)
            return (low - visibleLow) - half;
        return 0;
    }
    // For a whole text the caret and the frame must both be past the same edge. With the view
    // ending at 400 and the caret at 430, a frame ending at 450 gives 30, while one ending at 390
    // gives 0.
    if (caret > visibleHigh && frameHigh > visibleHigh)
        return caret - visibleHigh;
    if (caret < visibleLow && frameLow < visibleLow)
        return caret - visibleLow;
    return 0;
}

// Never before the origin, never past the extent's far edge; then in whole
// units.
int32_t Clamped(int32_t distance, int32_t visibleLow, int32_t visibleHigh, int32_t extentHigh, int32_t unit)
{
    // The extent is taken to start at 0, so -212 with the view starting at 50 becomes -50. Going
    // forward, the inner max keeps the limit at 0 when the view already reaches past the extent.
    if (distance < 0)
        distance = std::max(distance, -visibleLow);
    else
        distance = std::min(distance, std::max(extentHigh - visibleHigh, 0));
    // Division drops the remainder towards zero: 212 in units of 10 gives 21, and less than one
    // unit gives no scroll. A unit of 0 also gives none instead of a division by zero.
    return unit > 0 ? distance / unit : 0;
}

}  // namespace

namespace caretscroll {

cPoint Distance(const cSurface& surface, cPoint caret, int32_t lineHeight, uint16_t wholeText, const cRect& frame)
{
    // After typing the caret stands for a cell one line high with 2 to spare on each side, so a
    // caret at 399 in a view ending at 400 already counts as outside. For a whole text it is a
    // bare point and the line height is not used.
    cRect cell{caret.x, caret.y, caret.x, caret.y};
    if (!wholeText) {
        cell.bottom += lineHeight;
        cell = cell.Inflate(2, 2);
    }
    const cRect& v = surface.visible;
    if (Inside(cell, v))
        return {};
    const int32_t dx = AxisDistance(cell.left, cell.right, caret.x, v.left, v.right, frame.left, frame.right, wholeText);
    const int32_t dy = AxisDistance(cell.top, cell.bottom, caret.y, v.top, v.bottom, frame.top, frame.bottom, wholeText);
    return {Clamped(dx, v.left, v.right, surface.extent.right, surface.unitX),
            Clamped(dy, v.top, v.bottom, surface.extent.bottom, surface.unitY)};
}

}  // namespace caretscroll

cTextEditor::cTextEditor(cPanorama& surface, const cRect& frame, uint32_t style, cMeridianViewDoc* document)
    : cFieldEditBase(&surface, SurfaceToPane(surface, frame), 0, style | ES_MULTILINE),
      surface_(surface),
      document_(document)
{
    // Caret reports stay off while the owner sets text, font and selection, since ScrollToCaret
    // returns at once without them; otherwise opening an editor could move the surface.
    SetCaretReported(false);
    current = this;
}

cTextEditor::~cTextEditor()
{
    // An editor that is no longer the current one leaves the pointer to its successor alone.
    if (current == this)
        current = nullptr;
}

cTextEditor* cTextEditor::Current()
{
    return current;
}

cRect cTextEditor::GetSurfaceFrame() const
{
    // The reverse of SurfaceToPane. The position is read afresh, so the result is right only while
    // the editor's pane frame matches the present scroll position.
    const cPoint at = surface_.GetScrollPosition();
    return GetFrame().Offset(at.x, at.y);
}

void cTextEditor::SetTextMargins(const cTextMargins& margins)
{
    SetMargins({margins.left, margins.top, margins.right, margins.bottom});
}

// A font change moves the whole text: the surface follows the caret only
// as far as it left the view.
void cTextEditor::ToggleStyle(uint8_t bits)
{
    ToggleFontStyle(bits);
    ScrollToCaret(1);
}

cString cTextEditor::FirstPrinterFace() const
{
    // No document, or one that is not a designer, fails the cast and gives an empty face, which
    // UpdateCommands uses to disable the command.
    auto* designer = dynamic_cast<const cDesignDoc*>(document_);
    return designer ? designer->GetFirstPrinterFace() : cString();
}

// The typing goes on in the face or size the tool bar's box gave.
void cTextEditor::FollowToolBarFont()
{
    ScrollToCaret(1);
    Activate();
}

void cTextEditor::Replace(const cString& text)
{
    ReplaceSelection(text.Text());
}

void cTextEditor::ChooseFont()
{
    // The chooser works on this local copy. If the dialog is cancelled the copy is dropped, and
    // the editor keeps both its font and its colour.
    cFont font = GetEditFont();
    cFontDescChooser chooser(GetWindow(), nullptr, &font);
    chooser.SetColor(GetTextColour());
    if (!DocumentServices().ChooseFont(document_, chooser))
        return;
    SetTextColour(chooser.GetColor());
    SetFont(font);
    ScrollToCaret(1);
}

uint16_t cTextEditor::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // The document's getters fill a string passed to them, so the member pointer picks date or
    // time. Without a document the string stays empty.
    const auto documentText = [this](void (cMeridianViewDoc::*get)(cString&)) {
        cString text;
        if (document_)
            (document_->*get)(text);
        return text;
    };
    switch (command) {
    case kCmdInsertDate:
        Replace(documentText(&cMeridianViewDoc::GetDateText));
        return 1;
    case kCmdInsertTime:
        Replace(documentText(&cMeridianViewDoc::GetTimeText));
        return 1;
    case kCmdInsertDateKeyword:
        // The keyword itself goes into the text, as in <<Page>>, and is stored that way, whereas
        // the date and time commands insert the text current at that moment.
        Replace(LoadLayoutKeywords().date);
        return 1;
    case kCmdInsertTimeKeyword:
        Replace(LoadLayoutKeywords().time);
        return 1;
    case kCmdInsertPageKeyword:
        Replace(LoadLayoutKeywords().page);
        return 1;
    case kCmdStylePlain:
        // No bit means no style: an underlined font, style 4, goes back to 0.
        ToggleStyle(0);
        return 1;
    case kCmdStyle1:
        ToggleStyle(kFontBold);
        return 1;
    case kCmdStyle2:
        ToggleStyle(kFontItalic);
        return 1;
    case kCmdStyle4:
        ToggleStyle(kFontUnderline);
        return 1;
    case kCmdFontDialog:
        ChooseFont();
        return 1;
    case kCmdFontFaceList:
        // An empty choice leaves the face as it is, yet the command counts as handled and the
        // editor is activated again.
        if (const cString face = DocumentServices().GetToolBarChoice(kCmdFontFaceList); !face.IsEmpty())
            SetFontFace(face.Text());
        FollowToolBarFont();
        return 1;
    case kCmdFontSizeList:
        if (const int16_t points = ToolBarPointSize())
            SetFontSize(points);
        FollowToolBarFont();
        return 1;
    case kCmdFirstPrinterFont:
        if (const cString face = FirstPrinterFace(); !face.IsEmpty())
            SetFontFace(face.Text());
        FollowToolBarFont();
        return 1;
    default:
        return cFieldEditBase::DoCommand(command, source, value);
    }
}

void cTextEditor::UpdateCommands(cCommandState& target)
{
    // The base goes first, so that the settings below override its own.
    cFieldEditBase::UpdateCommands(target);
    for (const uint16_t command :
         {kCmdInsertDate, kCmdInsertTime, uint16_t(kCmdInsertDateKeyword), uint16_t(kCmdInsertTimeKeyword)})
        target.Enable(command);
    target.Enable(kCmdInsertPageKeyword, !document_ || !document_->IsFormDesigner());
    target.Enable(kCmdFirstPrinterFont, FirstPrinterFace().IsEmpty() ? 0 : 1);
    // Both ends are included, so the four command numbers must stay consecutive.
    for (uint16_t command = kCmdDisabledWhileEditing1; command <= kCmdDisabledWhileEditing4; ++command)
        target.Disable(command);
}

void cTextEditor::OnCaretMoved(cPoint, uint16_t)
{
    ScrollToCaret(0);
}

void cTextEditor::ScrollToCaret(uint16_t wholeText)
{
    if (!IsCaretReported())
        return;
    // Taken before the scroll. Surface coordinates do not change with scrolling, so the same frame
    // serves to place the editor afterwards.
    const cRect frame = GetSurfaceFrame();
    const cPoint local = CaretPoint();
    const cPoint caret{frame.left + local.x, frame.top + local.y};
    caretscroll::cSurface surface{surface_.GetVisibleRect(), surface_.GetExtent(), surface_.GetScrollStep(SB_HORZ),
                                  surface_.GetScrollStep(SB_VERT)};
    // The sign of the font's height is dropped, as the cell must extend downwards from the caret.
    const int32_t lineHeight = std::abs(GetEditFont().GetPixelHeight());
    const cPoint units = caretscroll::Distance(surface, caret, lineHeight, wholeText, frame);
    if (units.x == 0 && units.y == 0)
        return;
    surface_.ScrollBy(units.x * surface.unitX, units.y * surface.unitY);
    // The editor stays over its object, which scrolled with the surface.
    SetFrame(SurfaceToPane(surface_, frame));
}
