// The field edit control: set-up, growing and shrinking, the undoable
// editing operations, keys and characters, commands, colours and border.
#include "controls/FieldEditBase.h"

#include "controls/Constants.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Handler.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

#include <algorithm>

namespace {

// What the framework's edit window is asked for, whatever was requested:
// always multi-line and scrolling vertically, never lower-casing, and no
// window frame (the control draws its own border).
constexpr uint32_t kFrameworkStyle = ES_MULTILINE | ES_AUTOVSCROLL;

// Only the low word, which holds the edit control's own style bits, is kept; window styles such as
// a border sit in the high word and are dropped. A request of 0x50810010 loses its high word and
// ES_LOWERCASE (0x10), then gains ES_MULTILINE (0x4) and ES_AUTOVSCROLL (0x40), which gives 0x44.
uint32_t FrameworkStyle(uint32_t requested)
{
    return ((requested & 0xFFFF) & ~uint32_t(ES_LOWERCASE)) | kFrameworkStyle;
}

// Works on a copy, so the constructor can still hand the requested style to Init.
cTemplateItem FrameworkItem(const cTemplateItem& item)
{
    cTemplateItem framework = item;
    framework.style = FrameworkStyle(item.style);
    return framework;
}

constexpr int32_t kSelectAllEnd = 32765;
// The formatting rectangle's far edges while the text may run on.
constexpr int32_t kRunOn = 32000;
// The formatting rectangle's bottom while the control may still grow; UpdateFormattingRect chooses
// between it and the real bottom.
constexpr int32_t kGrowing = 16000;

// Letters have their capital's code as virtual key. Alt is ruled out because Windows reports AltGr
// as Ctrl and Alt together, and a character typed with AltGr must not run a command.
bool IsControlLetter(uint16_t key, uint16_t flags)
{
    return (flags & kKeyControl) && !(flags & kKeyAlt) && key >= 'A' && key <= 'Z';
}

}  // namespace

// ---- Growth ---------------------------------------------------------------------

cEditGrowth cEditGrowth::After(int32_t textHeight, int32_t maximumHeight, int32_t visibleHeight,
                               int32_t minimumHeight, bool scrolled)
{
    // Text above the maximum scrolls, and the control grows at most up to the maximum: with text
    // 120, maximum 100 and visible 60 the delta is 40. A control already beyond its maximum is not
    // shrunk here.
    if (textHeight > maximumHeight)
        return {true, maximumHeight > visibleHeight ? maximumHeight - visibleHeight : 0};
    // A text that just fills the area gives no reason to change the scrolling state, so the
    // earlier one is kept.
    if (textHeight == visibleHeight)
        return {scrolled, 0};
    // The control follows the text both ways but not below its minimum: text 15, minimum 20 and
    // visible 40 give a delta of -20.
    const int32_t target = std::max(minimumHeight, textHeight);
    return {false, target - visibleHeight};
}

cEditLayoutGuard::cEditLayoutGuard(cFieldEditBase& owner, bool paintNow)
    : owner_(owner), textHeight_(owner.GetTextHeight()), formattingWidth_(owner.GetFormattingWidth()),
      maximum_(owner.maximum_), paintNow_(paintNow)
{
    // The visible area is measured before the edit, and the destructor compares it with the text
    // height after the edit. The guard must therefore be built before anything changes the text,
    // font or margins.
    owner.GetTextArea(visible_);
}

cEditLayoutGuard::~cEditLayoutGuard()
{
    // During Init and destruction the rectangles cannot be relied on, so a guard that ends then
    // must not resize the control.
    if (!owner_.layoutReady_)
        return;
    owner_.FollowTextHeight(owner_.GetTextHeight(), maximum_.Height(), visible_.Height(), paintNow_);
}

void cFieldEditBase::FollowTextHeight(int32_t textHeight, int32_t maximumHeight, int32_t visibleHeight,
                                      bool paintNow)
{
    const cEditGrowth growth =
        cEditGrowth::After(textHeight, maximumHeight, visibleHeight, minimum_.Height(), autoVScroll_);
    autoVScroll_ = growth.scrolls;
    // Only the bottom edge moves; a positive delta grows the control and a negative one shrinks
    // it.
    if (growth.delta != 0)
        InvalidateArea({0, 0, 0, growth.delta}, paintNow);
    // This runs even when the height stays the same, since margins or the maximum may have
    // changed, and after the resize, because it reads the new bounds.
    UpdateFormattingRect();
}

// ---- Construction ---------------------------------------------------------------

cFieldEditBase::cFieldEditBase(cView* owner, const cRect& frame, uint16_t id, uint32_t style)
    : cFieldEditBase(owner, frame, id, style, kDefaultMaximum, kDefaultMaximum)
{
}

cFieldEditBase::cFieldEditBase(cView* owner, const cRect& frame, uint16_t id, uint32_t style, int32_t maxWidth,
                               int32_t maxHeight)
    : cEditField(owner, frame, id, FrameworkStyle(style), kTextLimit)
{
    // Init gets the style as requested, not the framework's: that one always has ES_MULTILINE, so
    // a single-line request could no longer be told from it.
    Init(frame.Width(), frame.Height(), maxWidth, maxHeight, style);
}

// A template's control is set up as the others are: the undo record, the
// rectangles and the colours are made by Init here too.
cFieldEditBase::cFieldEditBase(cView* owner, const cTemplateItem& item) : cEditField(owner, FrameworkItem(item))
{
    const cRect frame = GetFrame();
    // The template's frame serves as both the smallest and the largest outer size.
    Init(frame.Width(), frame.Height(), frame.Width(), frame.Height(), item.style);
}

cFieldEditBase::~cFieldEditBase()
{
    // The base destructors still run after this; a layout guard that ends from here on leaves the
    // frame alone.
    layoutReady_ = false;
}

void cFieldEditBase::Init(int32_t width, int32_t height, int32_t maxWidth, int32_t maxHeight, uint32_t style)
{
    // SetFont below builds a layout guard; with this flag down, the guard's end does nothing while
    // the set-up is half done.
    layoutReady_ = false;
    LimitText(kTextLimit);
    margins_ = {kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
    borderShown_ = true;
    autoHScroll_ = (style & ES_AUTOHSCROLL) != 0;
    autoVScroll_ = (style & ES_AUTOVSCROLL) != 0;
    multiLine_ = (style & ES_MULTILINE) != 0;
    caretReported_ = true;
    validated_ = false;
    deletePending_ = false;
    borderWidth_ = 1;
    borderColour_ = kColourInk;
    borderStyle_ = kDefaultBorderStyle;
    const cRect client = GetBounds();
    cRect formatting{margins_.left, margins_.top, client.right - margins_.right, kRunOn};
    // A single line runs on to the right and is bounded below, so it does not wrap; multi-line
    // text wraps at the client's width and runs on downwards.
    if (!multiLine_)
        formatting = {margins_.left, margins_.top, kRunOn, client.bottom - margins_.bottom};
    SetFormattingRect(formatting, false);
    // Both areas are kept without the outer margins: with a width of 100 and margins of 2, the
    // right edge is 98. Code that needs the outer size adds the right or bottom margin again.
    minimum_ = {margins_.left, margins_.top, width - margins_.right, height - margins_.bottom};
    maximum_ = MaximumArea(maxWidth, maxHeight);
    undo_ = std::make_unique<cEditUndoRecord>(*this);
    // This comes after maximum_ is set because SetFont reads the old maximum to work out the one
    // for the new line height.
    SetFont(GetFont());
    RefreshColors();
    layoutReady_ = true;
}

cRect cFieldEditBase::MaximumArea(int32_t width, int32_t height) const
{
    // The outer height is cut to a multiple of the line height before the bottom margin comes off.
    // With lines of 16, a height of 100 and a bottom margin of 2, the bottom is 100 - 4 - 2 = 94.
    // At least 1 is used so that a line height of zero cannot divide by zero.
    const int32_t line = std::max(1, LineHeight());
    return {margins_.left, margins_.top, width - margins_.right, height - height % line - margins_.bottom};
}

// ---- Geometry -------------------------------------------------------------------

void cFieldEditBase::InvalidateArea(const cRect& delta, bool paintNow)
{
    // Both rectangles are read before the frame changes, as the strips below are worked out from
    // the old size.
    const cRect old = GetFrame();
    const cRect client = GetBounds();
    SetFrame({old.left + delta.left, old.top + delta.top, old.right + delta.right, old.bottom + delta.bottom}, true);
    // Shrinking uncovers a part of the owner, so the owner repaints it, in its own coordinates.
    // With the old top at 10, a client bottom of 50, a delta of -16 and margins of 2, the strip
    // runs from 42 to 62.
    if (delta.bottom < 0) {
        cView* owner = GetEnclosure();
        if (!owner)
            return;
        const cRect strip{old.left, old.top + client.bottom + delta.bottom - margins_.top, old.right,
                          old.top + client.bottom + margins_.bottom};
        owner->Invalidate(&strip);
        if (paintNow)
            owner->Update();
        return;
    }
    // Growing repaints the control itself, in client coordinates, from the old bottom margin to
    // the new bottom: 48 to 66 for a client bottom of 50, a margin of 2 and a delta of 16.
    const cRect strip{0, client.bottom - margins_.bottom, client.right, client.bottom + delta.bottom};
    Invalidate(&strip);
    if (paintNow)
        Update();
}

void cFieldEditBase::UpdateFormattingRect()
{
    const cRect client = GetBounds();
    // Below the maximum outer height the bottom is set far down, so the text can run past the
    // visible part until the layout follows it. At the maximum the bottom closes on the client
    // area, and the text has to scroll inside it.
    const bool mayGrow = client.Height() < maximum_.bottom + margins_.bottom;
    SetFormattingRect({margins_.left, margins_.top, client.right - margins_.right,
                       mayGrow ? kGrowing : client.bottom - margins_.bottom},
                      false);
}

int32_t cFieldEditBase::GetTextHeight() const
{
    return LineCount() * LineHeight();
}

int32_t cFieldEditBase::GetFormattingWidth() const
{
    return cEditField::GetFormattingRect().Width();
}

void cFieldEditBase::GetTextArea(cRect& area) const
{
    const cRect client = GetBounds();
    area = {client.left + margins_.left, client.top + margins_.top, client.right - margins_.right,
            client.bottom - margins_.bottom};
}

void cFieldEditBase::SetBorder(int16_t width, uint32_t colour, uint16_t style)
{
    cEditLayoutGuard guard(*this);
    borderWidth_ = width;
    borderColour_ = colour;
    borderStyle_ = style;
    Invalidate();
}

void cFieldEditBase::ShowBorder(bool shown)
{
    borderShown_ = shown;
    Invalidate();
}

// Both areas keep the control's outer sizes under the new margins.
void cFieldEditBase::SetMargins(const cRect& margins)
{
    cEditLayoutGuard guard(*this);
    // The outer sizes are recovered with the old margins, so these lines must precede the
    // assignment. A right edge of 98 with a margin of 2 gives 100, and a new margin of 5 then
    // gives 95.
    const int32_t minWidth = minimum_.right + margins_.right;
    const int32_t minHeight = minimum_.bottom + margins_.bottom;
    const int32_t maxWidth = maximum_.right + margins_.right;
    const int32_t maxHeight = maximum_.bottom + margins_.bottom;
    margins_ = margins;
    minimum_ = {margins_.left, margins_.top, minWidth - margins_.right, minHeight - margins_.bottom};
    maximum_ = MaximumArea(maxWidth, maxHeight);
}

void cFieldEditBase::SetTextAreaHeight(int32_t height, bool relayout)
{
    const auto apply = [&] { maximum_ = MaximumArea(maximum_.right + margins_.right, height); };
    // Without relayout only the limit changes; the control keeps its present size until something
    // else lays it out.
    if (!relayout) {
        apply();
        return;
    }
    cEditLayoutGuard guard(*this);
    apply();
}

// ---- Fonts and colours ------------------------------------------------------------

void cFieldEditBase::SetFont(const cFont& font)
{
    cEditLayoutGuard guard(*this);
    // The outer maximum is taken first and turned back into an area only once the new font is set,
    // because MaximumArea rounds to the new font's lines.
    const int32_t maxWidth = maximum_.right + margins_.right;
    const int32_t maxHeight = maximum_.bottom + margins_.bottom;
    // The face, size and style setters start from this copy, so each changes one property and
    // keeps the others.
    font_ = font;
    cControl::SetFont(font);
    maximum_ = MaximumArea(maxWidth, maxHeight);
    if (caretReported_ && HasFocus())
        ReportCaret(0);
}

void cFieldEditBase::SetFontFace(const char* face)
{
    cFont font = font_;
    font.SetFace(face);
    SetFont(font);
}

void cFieldEditBase::SetFontSize(int16_t points)
{
    cFont font = font_;
    font.SetPixelHeight(cFont::PointsToPixels(points));
    SetFont(font);
}

void cFieldEditBase::ToggleFontStyle(uint8_t bits)
{
    cFont font = font_;
    // Zero bits clear every style; other bits are flipped, so style 1 with bits 3 becomes 2. The
    // early return below can therefore only be met when the style was already clear.
    const uint8_t style = bits == 0 ? 0 : uint8_t(font.GetStyle() ^ bits);
    if (style == font.GetStyle())
        return;
    font.SetStyle(style);
    SetFont(font);
}

void cFieldEditBase::SetTextColour(uint32_t colour)
{
    textColour_ = colour;
    RefreshColors();
}

// White text would vanish on the white background: it is shown black.
void cFieldEditBase::EditColors(cColor& text, cColor& background)
{
    // Only the colours handed out change; textColour_ keeps the white it was given.
    const cColor own(textColour_);
    text = own.ResolvesTo(RGB(255, 255, 255)) ? cColor(RGB(0, 0, 0)) : own;
    background = cColor(RGB(255, 255, 255));
}

// ---- Border -----------------------------------------------------------------------

void cFieldEditBase::DrawOver(cPort& port)
{
    if (!borderShown_)
        return;
    const cColor colour(borderColour_);
    // A border without a style of its own, or one in the fill colour, is drawn in ink with a fixed
    // pen style instead.
    const bool plain = borderStyle_ == 0 || borderColour_ == kColourFill || colour.SameAs(cColor(kColourFill));
    port.SetPen(plain ? cPen(borderWidth_, cColor(kColourInk), cColor(kColourFill), 2)
                      : cPen(borderWidth_, colour, cColor(kColourFill), borderStyle_));
    // The hollow brush keeps the rectangle from painting over the text inside it.
    port.SetBrush(cBrush::Hollow());
    // A pen draws centred on its path, so the path moves inwards by half the width to keep the
    // border within the bounds: 2 for a width of 4, nothing for a width of 1.
    const int32_t half = borderWidth_ / 2;
    port.Rectangle(half >= 1 ? GetBounds().Inflate(-half, -half) : GetBounds());
}

// ---- Editing steps --------------------------------------------------------------

cString cFieldEditBase::GetSelectedText() const
{
    int32_t start = 0, end = 0;
    GetSel(start, end);
    return GetWholeText().SubString(start, end - start);
}

cString cFieldEditBase::GetWholeText() const
{
    cString text;
    GetText(text);
    return text;
}

void cFieldEditBase::SetText(const char* text)
{
    cEditLayoutGuard guard(*this);
    cEditField::SetText(text);
    if (caretReported_ && HasFocus())
        ReportCaret(0);
}

void cFieldEditBase::SetTextKeepUndo(const char* text, bool keepUndo)
{
    if (keepUndo && undo_) {
        cEditWholeTextGuard step(*undo_);
        SetText(text);
        // Closed after the change, so that characters typed next begin a step of their own rather
        // than join this one.
        undo_->CloseGroup();
        return;
    }
    SetText(text);
}

void cFieldEditBase::ReplaceSelection(const char* text)
{
    // While an undo runs, the record is itself putting text back; a guard here would overwrite the
    // very step that is being swapped.
    if (!undo_ || undo_->IsUndoRunning()) {
        cEditField::ReplaceSelection(text);
        return;
    }
    // Locals are destroyed in reverse order, so the undo step is finished before the layout guard
    // measures the new text height. The other editing operations declare the two in the same
    // order.
    cEditLayoutGuard guard(*this);
    cEditReplaceGuard step(*undo_);
    cEditField::ReplaceSelection(text);
}

void cFieldEditBase::TypeInStep(uint8_t character)
{
    // Validated text gets no step for each character: its undo is the whole text, which
    // SaveUndoState stores. That call must come before the text changes.
    if (validated_ || !undo_) {
        TypeCharacter(character);
        return;
    }
    cEditLayoutGuard guard(*this);
    cEditTypingGuard step(*undo_, character);
    TypeCharacter(character);
}

void cFieldEditBase::SaveUndoState()
{
    if (validated_ && undo_)
        undo_->SaveWholeText();
}

void cFieldEditBase::SetSelection(int32_t start, int32_t end)
{
    // With the group closed, the next character begins a step at the new selection and does not
    // stretch the old one.
    if (undo_)
        undo_->CloseGroup();
    SetSel(start, end);
    ReportCaret(0);
}

void cFieldEditBase::Undo()
{
    if (!CanUndo())
        return;
    cEditLayoutGuard guard(*this);
    undo_->Undo();
    ReportCaret(0);
}

void cFieldEditBase::Cut()
{
    cEditLayoutGuard guard(*this);
    cEditReplaceGuard step(*undo_);
    cEditField::Cut();
}

void cFieldEditBase::Clear()
{
    cEditLayoutGuard guard(*this);
    cEditReplaceGuard step(*undo_);
    cEditField::Clear();
}

// A validator sees a pasted text whole, as if it were set.
void cFieldEditBase::Paste()
{
    if (validated_) {
        cEditField::Paste();
        // The text is read back and set again so that it passes through SetText. The temporary
        // string lives until the call returns, so its pointer stays valid. The modified mark
        // follows as the last step.
        SetText(GetWholeText().Text());
        SetModify(true);
        return;
    }
    cEditLayoutGuard guard(*this);
    cEditPasteGuard step(*undo_);
    cEditField::Paste();
}

void cFieldEditBase::SelectAll()
{
    SetSel(0, kSelectAllEnd);
    undo_->CloseGroup();
    ReportCaret(0);
}

void cFieldEditBase::ReportCaret(uint16_t flag)
{
    // With caretReported_ off, both this and CaretMoved stay silent.
    if (caretReported_)
        OnCaretMoved(CaretPoint(), flag);
}

void cFieldEditBase::CaretMoved(cPoint point, uint16_t mode)
{
    if (caretReported_)
        OnCaretMoved(point, mode);
}

void cFieldEditBase::MousePressed(cPoint, uint16_t)
{
    undo_->CloseGroup();
}

// ---- Keys, characters and commands ------------------------------------------------

// The Delete key erases the character after the caret as a backspace typed
// after it would, so that its undo step gives the characters back in order.
void cFieldEditBase::DeleteForward()
{
    int32_t start = 0, end = 0;
    GetSel(start, end);
    if (start == end) {
        const cString text = GetWholeText();
        // At the end of the text there is nothing to delete; going on would let the backspace
        // erase the character before the caret.
        if (start >= text.Length())
            return;
        // A line break counts as one character: in "ab\r\ncd" with the caret at 2 the caret moves
        // to 4, and the backspace then takes the pair. With a selection this move is skipped and
        // the backspace removes the selection.
        const bool pair = text.CharAt(start) == '\r' && text.CharAt(start + 1) == '\n';
        SetSel(start + (pair ? 2 : 1), start + (pair ? 2 : 1));
    }
    // The undo record asks for this flag through IsDeletePending, so it must be up for as long as
    // the typing guard lives.
    deletePending_ = true;
    TypeInStep('\b');
    deletePending_ = false;
}

uint16_t cFieldEditBase::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (IsControlLetter(virtualKey, flags)) {
        switch (virtualKey) {
        case 'A': return DoCommand(kCmdSelectAll, this, 0);
        case 'Z': return DoCommand(kCmdUndo, this, 0);
        case 'X': return DoCommand(kCmdCut, this, 0);
        case 'C': return DoCommand(kCmdCopy, this, 0);
        case 'V': return DoCommand(kCmdPaste, this, 0);
        default: break;
        }
    }
    switch (virtualKey) {
    case VK_DELETE:
        // Shift+Del is the framework's cut.
        if ((flags & kKeyShift) || IsReadOnly())
            return 0;
        // Returning 1 reports the key as handled, so that it does not delete a second time.
        DeleteForward();
        return 1;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
        // The group closes, but 0 lets the edit window go on to move the caret.
        undo_->CloseGroup();
        return 0;
    case VK_PRIOR: case VK_NEXT:
        // The owner scrolls; the text does not.
        if (cView* owner = GetEnclosure())
            owner->HandleKey(virtualKey, flags);
        return 1;
    case VK_RETURN:
        // A single-line field breaks no line, not even with Ctrl.
        return !multiLine_ && (flags & kKeyControl) ? 1 : 0;
    default:
        return 0;
    }
}

uint16_t cFieldEditBase::HandleChar(uint16_t character, uint16_t, uint16_t)
{
    // Carriage returns in a single-line field and anything typed into a read-only one are left
    // unhandled, and no step is begun.
    if (IsReadOnly() || (!multiLine_ && character == '\r'))
        return 0;
    TypeInStep(uint8_t(character));
    return 1;
}

uint16_t cFieldEditBase::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdEditUndo: case kCmdUndo: Undo(); return 1;
    case kCmdEditCut: case kCmdCut: Cut(); return 1;
    case kCmdEditCopy: case kCmdCopy: Copy(); return 1;
    case kCmdEditPaste: case kCmdPaste:
        // An empty clipboard still counts as handled, and no step is recorded, so the earlier one
        // can still be undone.
        if (cClipboard().HasText())
            Paste();
        return 1;
    case kCmdEditClear: Clear(); return 1;
    case kCmdSelectAll: SelectAll(); return 1;
    default: return cEditField::DoCommand(command, source, value);
    }
}

void cFieldEditBase::UpdateCommands(cCommandState& target)
{
    target.Enable(kCmdUndo, CanUndo() ? 1 : 0);
    cEditField::UpdateCommands(target);
    int32_t start = 0, end = 0;
    GetSel(start, end);
    const uint16_t selected = start != end ? 1 : 0;
    // The casts give the list one element type, which the range loop needs to deduce it. These
    // commands are set after the base class has run, so its values do not replace them.
    for (uint16_t command : {uint16_t(kCmdCopy), uint16_t(kCmdCut), uint16_t(kCmdEditClear)})
        target.Enable(command, selected);
    target.Enable(kCmdPaste, cClipboard().HasText() ? 1 : 0);
}
