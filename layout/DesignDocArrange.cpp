// The form designer's attribute selectors, alignment, text alignment,
// object properties, view options and the placing of pasted objects.
#include "layout/DesignDoc.h"

#include "controls/Palettes.h"
#include "controls/ProgramControls.h"
#include "core/AppServices.h"
#include "core/MeridianStatusBar.h"
#include "core/MessageBox.h"
#include "documents/DocumentServices.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/Constants.h"
#include "layout/DesignPanorama.h"
#include "layout/DesignRulers.h"
#include "layout/DesignToolPane.h"
#include "layout/DesignViewState.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The text alignment commands' format words, automatic first.
constexpr std::array<uint16_t, 4> kTextAlignmentWords{
    kTextDefaultFormat | kTextAlignAutomatic, kTextDefaultFormat | kTextAlignLeft,
    kTextDefaultFormat | kTextAlignCentre, kTextDefaultFormat | kTextAlignRight};

// Text number, within kLayoutTextGroup, of the message ToggleProgramView shows when it refuses
// because a field is hidden.
constexpr uint16_t kTextFieldsHidden = 232;

// Only the all-zero rectangle counts as empty, the same value DoArrangeCommand uses when there is
// no list. A flat line from (10, 20) to (50, 20) has no height but is still an area to repaint.
bool IsEmptyRect(const cRect& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

// Adds kHandleHalf on each side, so that a repaint of the bounds also takes in selection handles
// that overhang them.
cRect Widened(const cRect& rect)
{
    return {rect.left - kHandleHalf, rect.top - kHandleHalf, rect.right + kHandleHalf, rect.bottom + kHandleHalf};
}

// Empty when there is no palette or it has no colour at the index; ApplyAttributeCommand then
// leaves the colour as it was.
std::optional<uint32_t> PaletteColour(uint16_t index)
{
    const cColorPalette* palette = GetAppColorPalette();
    const uint32_t* colour = palette ? palette->ColorAt(index) : nullptr;
    return colour ? std::optional<uint32_t>(*colour) : std::nullopt;
}

std::optional<uint16_t> PalettePattern(uint16_t index)
{
    const cPatternPalette* palette = GetAppPatternPalette();
    return palette ? palette->PatternAt(index) : std::nullopt;
}

}  // namespace

// Works on the top left corner of the pasted bounds. A negative x in pastePoint means nothing has
// been pasted yet. The page limit is applied last, so it wins over the visible part.
cPoint NextPastePoint(cPoint pastePoint, const cRect& pasted, const cRect& visible)
{
    const int32_t width = pasted.right - pasted.left;
    const int32_t height = pasted.bottom - pasted.top;
    cPoint at = pastePoint;
    if (at.x < 0) {
        // Objects 100 by 40 in a visible part of (0, 0, 400, 300) go to (150, 130), and the next
        // paste starts from (160, 140). The lower limit of 0 matters when the objects are larger
        // than the view: a negative x would be taken for "no paste yet" the next time.
        at = {std::max(0, (visible.left + visible.right - width) / 2),
              std::max(0, (visible.top + visible.bottom - height) / 2)};
    } else {
        at = {at.x + 10, at.y + 10};
        const bool inside = at.x >= visible.left && at.y >= visible.top && at.x + width <= visible.right &&
                            at.y + height <= visible.bottom;
        if (!inside) {
            // The inner max keeps the upper limit from falling below the lower one, which
            // std::clamp requires, even if the visible rectangle is inverted.
            at.x = std::clamp(at.x, visible.left, std::max(visible.left, visible.right));
            at.y = std::clamp(at.y, visible.top, std::max(visible.top, visible.bottom));
        }
    }
    const cRect page = cDesignPanorama::kPage;
    // On a page 800 wide, objects 100 wide at x 750 move to 700. Objects 900 wide would need x
    // -100, so they start at 10 instead and run over the right edge. The height is treated the
    // same way below.
    if (at.x + width > page.right)
        at.x = page.right - width < 0 ? 10 : page.right - width;
    if (at.y + height > page.bottom)
        at.y = page.bottom - height < 0 ? 10 : page.bottom - height;
    return at;
}

// ---- The attribute selectors ------------------------------------------------------

bool cDesignDoc::ApplyAttributeCommand(uint16_t command)
{
    // Settled once, before anything changes: it decides where the value goes and whether the
    // layout counts as changed.
    const bool selected = list_ && list_->CountSelected() > 0;
    // The upper bound is exclusive, so each range ends where the next constant begins: 21574 is
    // the last fill pattern command and 21575 is pen pattern 0. A new range must keep the
    // constants in ascending order.
    const auto in = [command](uint16_t first, uint16_t past) { return command >= first && command < past; };
    const auto index = [command](uint16_t first) { return uint16_t(command - first); };
    // The value goes to the selection, or to what new objects take.
    const auto apply = [&](auto value, void (cGraphicList::*onSelection)(typename decltype(value)::value_type) const, auto& forNew) {
        // An empty value changes neither the selection nor the attributes of new objects.
        if (value && selected)
            (list_->*onSelection)(*value);
        else if (value)
            forNew = *value;
    };
    // Pen patterns and pen dashes both set the pen style, so choosing one replaces the other. Dash
    // command 21822 gives kPenSolid + 2; width command 21833 gives the width 3 directly.
    if (in(kCmdFirstFillPattern, kCmdFirstPenPattern))
        apply(PalettePattern(index(kCmdFirstFillPattern)), &cGraphicList::SetSelectionFillPattern,
              attributes_.fillPattern);
    else if (in(kCmdFirstPenPattern, kCmdFirstFillColour))
        apply(PalettePattern(index(kCmdFirstPenPattern)), &cGraphicList::SetSelectionPenStyle, attributes_.penStyle);
    else if (in(kCmdFirstFillColour, kCmdFirstPenColour)) {
        apply(PaletteColour(index(kCmdFirstFillColour)), &cGraphicList::SetSelectionFillColor,
              attributes_.fillColour);
        // A colour chosen for the fill of new objects means they are filled.
        if (!selected && (attributes_.fillPattern == kPatternNone || attributes_.fillPattern == kPatternHollow))
            attributes_.fillPattern = kPatternSolid;
    }
    else if (in(kCmdFirstPenColour, kCmdFirstPenDash))
        apply(PaletteColour(index(kCmdFirstPenColour)), &cGraphicList::SetSelectionPenColor, attributes_.penColour);
    else if (in(kCmdFirstPenDash, kCmdFirstPenWidth))
        apply(std::optional<uint16_t>(uint16_t(kPenSolid + index(kCmdFirstPenDash))),
              &cGraphicList::SetSelectionPenStyle, attributes_.penStyle);
    else if (in(kCmdFirstPenWidth, kCmdPastPenWidth))
        apply(std::optional<uint16_t>(index(kCmdFirstPenWidth)), &cGraphicList::SetSelectionPenWidth,
              attributes_.penWidth);
    else
        return false;
    // Only a change of the layout is one to save and to undo.
    if (selected)
        LayoutChanged();
    ShowAttributes();
    return true;
}

// Called after each attribute command and after the arranging commands that can alter the
// selection, so the pane does not keep showing old values.
void cDesignDoc::ShowAttributes()
{
    if (!toolPane_)
        return;
    cDrawAttributes shown;
    shown.fillColour = kColourWhite;
    shown.penColour = kColourBlack;
    shown.textColour = kColourBlack;
    // The list gets a white fill and black pen and text as starting values. When it reports no
    // attributes, the whole set is replaced by the one new objects take.
    if (!list_ || !list_->GetSelectionAttributesOnly(shown))
        shown = attributes_;
    toolPane_->ShowAttributes(shown);
}

// ---- Alignment -----------------------------------------------------------------------

uint16_t cDesignDoc::RunAlignDialog()
{
    cDesignAlignDialog dialog(GetWindow(), alignChoice_);
    if (dialog.Run() == kDialogCancelled)
        return 0;
    // Stored before it is applied, because ApplyAlignment reads the member; kCmdAlignAgain later
    // repeats it from there. Cancelling leaves the earlier choice in place.
    alignChoice_ = dialog.GetChoice();
    ApplyAlignment();
    return 1;
}

// Does not report the change itself: DoArrangeCommand calls LayoutChanged afterwards. A new caller
// must do the same, or the alignment can't be undone or saved as a change.
void cDesignDoc::ApplyAlignment()
{
    if (!list_)
        return;
    // Spreading comes before aligning, so the alignment works on the positions the spreading
    // leaves. One choice can ask for both directions.
    if (alignChoice_.SpreadsAcross())
        list_->DistributeSelection(true);
    if (alignChoice_.SpreadsDown())
        list_->DistributeSelection(false);
    list_->AlignSelection(alignChoice_.VerticalCode(), alignChoice_.HorizontalCode());
}

void cDesignDoc::SetTextAlignment(uint16_t command)
{
    // The command must be one of the four text alignment commands, since it indexes the table
    // directly: 11277 - 11275 = 2, the centred word. The table's order must follow the order of
    // the commands.
    const uint16_t word = kTextAlignmentWords[size_t(command - kCmdTextAlignAutomatic)];
    // With nothing selected only the setting for new texts changes. The layout is untouched, so
    // LayoutChanged is not called.
    if (!list_ || list_->CountSelected() == 0) {
        textAlignment_ = word;
        return;
    }
    list_->SetSelectionTextFlags(word);
    list_->Recompute();
    LayoutChanged();
}

// ---- Object properties -----------------------------------------------------------

uint16_t cDesignDoc::EditObjectProperties()
{
    if (!list_)
        return 0;
    const std::unique_ptr<cGraphicCollection> selected = list_->CollectSelected(false, false);
    // The same condition enables the command in UpdateArrangeCommands; keep the two in step.
    if (selected->Count() != 1 || !selected->At(0)->IsKind(cObjectKind::DisplayField))
        return 0;
    // An unchanged field returns 0 before LayoutChanged, so giving up the dialog does not mark the
    // layout as modified.
    if (!ChangeField(*selected->At(0)))
        return 0;
    LayoutChanged();
    return 1;
}

// ---- Restricted forms and view options ------------------------------------------------

bool cDesignDoc::IsRestrictedForm() const
{
    // Without a session or database, or with a rights word of 0, the form counts as unrestricted
    // and the fields are not searched. Otherwise one hidden field is enough.
    const cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database || database->GetRightsWordB() == 0)
        return false;
    for (uint16_t index = 0, count = database->GetFieldCount(); index < count; ++index)
        if (database->IsFieldHidden(database->GetFieldIdAt(index)))
            return true;
    return false;
}

// The view word comes from a free function, not from a member, so the view options are not kept
// per document. That is why a layout can be shown while the programs view is already on.
uint16_t cDesignDoc::GetFieldContentMode()
{
    return DesignViewState();
}

void cDesignDoc::ToggleTabOrderView()
{
    // A reference, so the assignment below changes the shared word itself. Repainting is left to
    // DoArrangeCommand.
    uint16_t& word = DesignViewState();
    word = WithTabOrderView(word, !IsTabOrderViewOn(word));
}

bool cDesignDoc::ShowsHiddenField(const cFieldCollection& fields)
{
    for (int32_t i = 0; i < fields.Count(); ++i)
        if (fields.FieldAt(i)->IsHidden())
            return true;
    return false;
}

void cDesignDoc::ShowProgramViewStatus(bool on)
{
    cMeridianStatusBar* bar = DocumentServices().GetStatusBar();
    if (!bar)
        return;
    if (on)
        bar->SetPane2Text(cString(kLayoutTextGroup, kTextProgramViewStatus, GetAppResourceModule()));
    else
        bar->ClearPane2();
}

void cDesignDoc::ToggleProgramView()
{
    uint16_t& word = DesignViewState();
    if (!list_)
        return;
    const std::unique_ptr<cFieldCollection> fields = list_->CollectDisplayFields(true, false);
    // Tested before the direction of the switch is known, so a hidden field stops the view from
    // being turned on and from being turned off here.
    if (ShowsHiddenField(*fields)) {
        cQuestionBox box(nullptr, kTextFieldsHidden, kLayoutTextGroup, kProgramCaptionString, kPlainStringGroup,
                         kBoxOk);
        box.Run();
        return;
    }
    if (IsProgramViewOn(word)) {
        // The programs typed in the view are checked before the view goes;
        // a refusal keeps it (and its status text), the field selected.
        if (CheckLayoutFields()) {
            word = WithProgramView(word, false);
            ShowProgramViewStatus(false);
        }
        return;
    }
    ShowProgramViewStatus(true);
    word = WithProgramView(word, true);
    if (!fieldsBound_)
        if (cEngineSession* session = GetSession())
            fields->ResolveEngineTexts(*session);
}

// Does nothing while the view is off. A hidden field turns the view off without the message box
// that ToggleProgramView shows, since the user only asked for a layout and not for the view.
void cDesignDoc::ShowProgramViewOf(cGraphicList& list)
{
    if (!IsProgramViewOn(DesignViewState()))
        return;
    const std::unique_ptr<cFieldCollection> fields = list.CollectDisplayFields(true, false);
    if (ShowsHiddenField(*fields)) {
        DesignViewState() = WithProgramView(DesignViewState(), false);
        ShowProgramViewStatus(false);
        return;
    }
    // fieldsBound_ is set only after the texts were resolved through a session; without one it
    // keeps its value.
    if (cEngineSession* session = GetSession()) {
        fields->ResolveEngineTexts(*session);
        fieldsBound_ = true;
    }
}

uint16_t cDesignDoc::GetDisplayFieldInfoText(eng::FieldId field, cDisplayField* displayField, cString& text)
{
    const uint16_t result = cModeDocument::GetDisplayFieldInfoText(field, displayField, text);
    // A designer that answers 0 to IsFormDesigner keeps the base's text even while the view is on,
    // because the view word is shared.
    if (!displayField || !IsFormDesigner() || !IsProgramViewOn(DesignViewState()))
        return result;
    text.Append(cString(kLayoutTextGroup, kTextProgramViewSeparator, GetAppResourceModule()).Text());
    // A field without a program still gets the separator after its name.
    if (const cPersistentString* program = displayField->GetFirstExtraText())
        text.Append(program->Text());
    return result;
}

void cDesignDoc::UpdateStatusBar(cMeridianStatusBar* statusBar)
{
    // The base goes first, so that the view's text is what pane 2 shows in the end.
    cModeDocument::UpdateStatusBar(statusBar);
    if (statusBar && IsFormDesigner() && IsProgramViewOn(DesignViewState()))
        statusBar->SetPane2Text(cString(kLayoutTextGroup, kTextProgramViewStatus, GetAppResourceModule()));
}

// ---- The dispatch ------------------------------------------------------------------------

bool cDesignDoc::DoArrangeCommand(uint16_t command)
{
    // Taken before the command runs, because the objects may move or shrink and their old place
    // must be repainted too.
    const cRect before = list_ ? list_->GetSelectionBounds() : cRect{};
    // Tried first, and it returns early because ApplyAttributeCommand has already refreshed the
    // tool pane.
    if (ApplyAttributeCommand(command)) {
        RedrawSelectionArea(before);
        return true;
    }
    switch (command) {
    case kCmdAlignDialog:
        if (RunAlignDialog())
            LayoutChanged();
        break;
    case kCmdAlignAgain:
        ApplyAlignment();
        LayoutChanged();
        break;
    // LayoutChanged is missing here on purpose: SetTextAlignment calls it, and only when selected
    // objects were changed.
    case kCmdTextAlignAutomatic:
    case kCmdTextAlignLeft:
    case kCmdTextAlignCentre:
    case kCmdTextAlignRight: SetTextAlignment(command); break;
    case kCmdObjectProperties:
        if (EditObjectProperties() && list_)
            list_->DeleteAuxiliary();
        break;
    // The view options affect the whole surface, so these cases invalidate all of it and return
    // without the selection repaint at the end.
    case kCmdTabOrderView:
        ToggleTabOrderView();
        if (surface_)
            surface_->Invalidate();
        return true;
    case kCmdProgramView:
        ToggleProgramView();
        if (surface_)
            surface_->Invalidate();
        return true;
    case kCmdRestartTabOrder:
        if (!list_)
            return true;
        // Covers the whole layout, not just the selection: the old order is cleared and numbering
        // starts again at 1.
        list_->ClearTabOrder();
        list_->SetNextTabOrder(1);
        LayoutChanged();
        if (surface_)
            surface_->Invalidate();
        return true;
    // Both ends belong to this range, 24577 and 24875, unlike the attribute ranges. False tells
    // the caller that the command was not handled here.
    default:
        // The font list's commands end editing and do nothing more here.
        return command >= kCmdFirstFontCommand && command <= kCmdLastFontCommand;
    }
    ShowAttributes();
    RedrawSelectionArea(before);
    return true;
}

void cDesignDoc::RedrawSelectionArea(const cRect& before)
{
    if (!surface_ || !list_)
        return;
    const cRect after = list_->GetSelectionBounds();
    if (IsEmptyRect(before) && IsEmptyRect(after))
        return;
    // An empty rectangle is kept out of the union; widened, it would stretch the area to the
    // surface's origin. A selection moved from (10, 10, 50, 30) to (60, 10, 100, 30) repaints (10,
    // 10, 100, 30) plus the handle margin.
    cRect area = IsEmptyRect(before) ? Widened(after) : Widened(before);
    if (!IsEmptyRect(after))
        area = area.Union(Widened(after));
    surface_->Invalidate(&area);
}

// Expects the pasted objects to be the current selection.
void cDesignDoc::PlacePastedObjects()
{
    if (!list_ || !surface_)
        return;
    const cRect pasted = list_->GetSelectionBounds();
    pastePoint_ = NextPastePoint(pastePoint_, pasted, surface_->GetVisibleRect());
    // The group moves as one: with bounds starting at (30, 40) and a paste point of (150, 130),
    // each object shifts by (120, 90).
    list_->MoveSelectionBy({pastePoint_.x - pasted.left, pastePoint_.y - pasted.top});
}

void cDesignDoc::UpdateArrangeCommands(cCommandState& target)
{
    const int32_t selected = list_ ? list_->CountSelected() : 0;
    target.Enable(kCmdAlignDialog, selected > 0 ? 1 : 0);
    target.Enable(kCmdAlignAgain, selected > 0 ? 1 : 0);
    // Starts as the setting for new texts, which stays checked unless the list replaces it with
    // the selection's flags.
    uint16_t word = textAlignment_;
    if (list_)
        list_->GetSelectionTextFlags(word);
    for (size_t i = 0; i < kTextAlignmentWords.size(); ++i) {
        const uint16_t command = uint16_t(kCmdTextAlignAutomatic + i);
        // Enabled even with nothing selected, because the command then sets the alignment of new
        // texts.
        target.Enable(command);
        // Only the alignment bits are compared, so other format flags of a text do not keep its
        // alignment from being checked.
        target.SetChecked(command, (word & kAlignmentBits) == (kTextAlignmentWords[i] & kAlignmentBits));
    }
    const std::unique_ptr<cGraphicCollection> free =
        list_ ? list_->CollectSelected(false, false) : std::unique_ptr<cGraphicCollection>();
    target.Enable(kCmdObjectProperties,
                  free && free->Count() == 1 && free->At(0)->IsKind(cObjectKind::DisplayField) ? 1 : 0);
    // Grouping wants two free objects, ungrouping a free group, locking a
    // free object and unlocking a locked one.
    const std::unique_ptr<cGraphicCollection> all =
        list_ ? list_->CollectSelected(true, false) : std::unique_ptr<cGraphicCollection>();
    bool hasGroup = false;
    for (int32_t i = 0; free && i < free->Count(); ++i)
        hasGroup = hasGroup || free->At(i)->IsKind(cObjectKind::Group);
    bool hasLocked = false;
    // A locked object counts only while the list does not have locked objects selectable.
    for (int32_t i = 0; all && i < all->Count(); ++i)
        hasLocked = hasLocked || (all->At(i)->IsLocked() && !list_->GetLockedSelectable());
    const int32_t freeCount = free ? free->Count() : 0;
    target.Enable(kCmdGroup, freeCount >= 2 ? 1 : 0);
    target.Enable(kCmdUngroup, hasGroup ? 1 : 0);
    target.Enable(kCmdLock, freeCount >= 1 ? 1 : 0);
    target.Enable(kCmdUnlock, hasLocked ? 1 : 0);
    target.Enable(kCmdTabOrderView);
    target.SetChecked(kCmdTabOrderView, IsTabOrderViewOn(DesignViewState()));
    target.Enable(kCmdProgramView);
    target.SetChecked(kCmdProgramView, IsProgramViewOn(DesignViewState()));
    // Needs a layout but no selection, as the command renumbers everything.
    target.Enable(kCmdRestartTabOrder, list_ ? 1 : 0);
}

void cDesignDoc::MoveRulerMarks(cPoint point)
{
    // Both pointers are null while the rulers are hidden. Each ruler gets the whole point, not
    // just its own coordinate.
    for (cRulerPane* ruler : {horizontalRuler_, verticalRuler_})
        if (ruler)
            ruler->MoveMark(point);
}
