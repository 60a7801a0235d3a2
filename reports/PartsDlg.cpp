// The parts list dialog: the list, its buttons, and adding, opening,
// deleting and moving parts with the objects in their bands.
#include "reports/PartsDlg.h"

#include "core/AppServices.h"
#include "core/MessageBox.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Constants.h"
#include "reports/FFPart.h"
#include "reports/PartDlg.h"
#include "reports/ReportColumnOwner.h"

using namespace reports;

namespace {

// Shows the parts of a report as a list and adds, edits, deletes and swaps them, keeping the
// layout's objects in step. Insert and Remove are the shared steps: they shift the objects below a
// band and change the part list together. PartObjects decides by position alone which objects a
// part owns. After a change FillList rebuilds the rows and then the buttons, whose move states
// come from GroupNesting. Edits go straight into the caller's list and layout while the dialog
// runs.
constexpr int32_t kNewPartHeight = 50;
constexpr int32_t kTopOfAll = -32767;

bool CanOpen(uint16_t kind)
{
    return kind >= kPartReportHeader && kind <= kPartReportFooter;
}

// Group headers, the record part and group footers.
bool IsGroupRunKind(uint16_t kind)
{
    return kind >= kPartGroupHeader && kind <= kPartGroupFooter;
}

}  // namespace

cFFPartsDlg::cFFPartsDlg(cWindow* parent, cReportColumnOwner& owner, cFFPartList& parts)
    : cReportDialog(parent, kTemplate), owner_(owner), parts_(parts)
{
}

// Adds 1 when the part may move up and 2 when it may move down. In a run of group header, record
// and group footer the results are 2, 3 and 1. A neighbour beyond either end counts as 0, which is
// no kind.
uint16_t cFFPartsDlg::GroupNesting(const cFFPartList& parts, int32_t index)
{
    const uint16_t kind = parts.At(index)->GetRecord().kind;
    if (parts.Count() <= 1 || !IsGroupRunKind(kind))
        return 0;
    const uint16_t previous = index > 0 ? parts.At(index - 1)->GetRecord().kind : 0;
    const uint16_t next = index + 1 < parts.Count() ? parts.At(index + 1)->GetRecord().kind : 0;
    bool before = false, after = false;
    switch (kind) {
    case kPartGroupHeader:
        before = previous == kPartGroupHeader;
        after = IsGroupRunKind(next);
        break;
    case kPartRecord:
        before = previous == kPartGroupHeader;
        after = next == kPartGroupFooter;
        break;
    default:
        before = IsGroupRunKind(previous);
        after = next == kPartGroupFooter;
        break;
    }
    return uint16_t((before ? 1 : 0) | (after ? 2 : 0));
}

int32_t cFFPartsDlg::Selected()
{
    return FindListItem(kPartList)->GetCurSel();
}

// A group part's label also names its break column: "#3" for derived column 3, the field's name
// for a database field, and nothing after the colon for another source.
cString cFFPartsDlg::Label(const cFFPart& part) const
{
    const cPartRecord& record = part.GetRecord();
    cString label(kGroupPartTexts, record.kind, GetAppResourceModule());
    if (!record.IsGroupPart())
        return label;
    label.Append(": ");
    if (record.breakSource == kBreakOnColumn) {
        label.Append('#');
        cString number;
        number.FormatLong(record.breakColumn);
        label.Append(number);
    } else if (record.breakSource == kBreakOnField) {
        label.Append(owner_.GetSession().GetDatabase()->GetFieldNameString(record.breakField));
    }
    return label;
}

void cFFPartsDlg::Prepare()
{
    FillList(-1);
}

void cFFPartsDlg::FillList(int32_t selection)
{
    cListBox* list = FindListItem(kPartList);
    list->ResetContent();
    for (int32_t i = 0; i < parts_.Count(); ++i) {
        // Group parts are indented by how they nest.
        cString text(GroupNesting(parts_, i) ? "    " : "");
        text.Append(Label(*parts_.At(i)));
        list->AddString(text.Text());
    }
    list->SetCurSel(selection);
    UpdateButtons();
}

void cFFPartsDlg::UpdateButtons()
{
    const int32_t selected = Selected();
    if (selected < 0) {
        for (uint16_t button : {kDelete, kOptions, kMoveUp, kMoveDown})
            FindItem(button)->Disable();
        return;
    }
    FindItem(kOptions)->Enable(CanOpen(parts_.At(selected)->GetRecord().kind));
    if (parts_.Count() == 1) {
        for (uint16_t button : {kDelete, kMoveUp, kMoveDown})
            FindItem(button)->Disable();
        return;
    }
    FindItem(kDelete)->Enable();
    const uint16_t nesting = GroupNesting(parts_, selected);
    FindItem(kMoveUp)->Enable(nesting & 1);
    FindItem(kMoveDown)->Enable(nesting & 2);
}

bool cFFPartsDlg::Command(uint16_t command, cObject*)
{
    switch (command) {
    case kDelete:
        DeletePart();
        return true;
    case kOptions:
        AddOrEditPart(false);
        return true;
    case kAdd:
        AddOrEditPart(true);
        return true;
    case kMoveUp:
    case kMoveDown:
        MovePart(command);
        return true;
    default:
        return false;
    }
}

void cFFPartsDlg::OnListNotify(cView*)
{
    UpdateButtons();
}

void cFFPartsDlg::OnListDoubleClick(cView*)
{
    const int32_t selected = Selected();
    if (selected < 0)
        return;
    if (CanOpen(parts_.At(selected)->GetRecord().kind))
        AddOrEditPart(false);
    else
        MessageBeep(0);
}

std::vector<cGraphicObject*> cFFPartsDlg::PartObjects(const cFFPart& part) const
{
    // The part at the very top also takes objects that start above it, with a negative top.
    const int32_t top = part.GetRect().top == 0 ? kTopOfAll : part.GetRect().top;
    std::vector<cGraphicObject*> objects;
    ForEachObject(owner_.GetLayout(), [&](cGraphicObject& object) {
        // An object belongs to the part its top edge lies in, however far down it reaches; a top
        // equal to the part's bottom belongs to the next part.
        if (object.GetRect().top >= top && object.GetRect().top < part.GetRect().bottom)
            objects.push_back(&object);
    });
    return objects;
}

void cFFPartsDlg::Insert(int32_t index, std::unique_ptr<cFFPart> part)
{
    const int32_t height = part->GetHeight();
    // The objects at and below the new part's place make way for it;
    // InsertPart moves the parts.
    if (index < parts_.Count()) {
        // Read before InsertPart shifts the parts. With a new height of 50 and the old part at 40,
        // an object at 45 goes to 95.
        const int32_t from = parts_.At(index)->GetRect().top;
        ForEachObject(owner_.GetLayout(), [&](cGraphicObject& object) {
            if (object.GetRect().top >= from)
                object.MoveBy({0, height});
        });
    }
    parts_.InsertPart(index, std::move(part));
}

// Leaves the objects inside the removed band where they are, so the caller has to delete them or
// carry them along. Taking out a band from 40 to 100 brings an object at 120 up to 60 and does not
// touch one at 70.
std::unique_ptr<cFFPart> cFFPartsDlg::Remove(int32_t index)
{
    const int32_t height = parts_.At(index)->GetHeight();
    const int32_t below = parts_.At(index)->GetRect().bottom;
    std::unique_ptr<cFFPart> removed = parts_.RemovePart(index);
    ForEachObject(owner_.GetLayout(), [&](cGraphicObject& object) {
        if (object.GetRect().top >= below)
            object.MoveBy({0, -height});
    });
    return removed;
}

void cFFPartsDlg::AddOrEditPart(bool add)
{
    if (add && !parts_.CanAddPart()) {
        Warn(msg::kPartsFull, msg::kCaptionReport);
        return;
    }
    if (!add && Selected() < 0)
        return;
    // A new part is held here until OK; on cancel it is destroyed and the list stays as it was.
    std::unique_ptr<cFFPart> created;
    if (add)
        created = std::make_unique<cFFPart>(kPartGroupFooter, cPixelRect{{0, 0, kPartWidth, kNewPartHeight}});
    cFFPart& part = add ? *created : *parts_.At(Selected());
    cFFPartDlg dialog(GetWindow(), owner_, part, parts_, add);
    if (dialog.Run() != kCmdOk)
        return;
    int32_t selection = Selected();
    if (add) {
        // The kind is known only now, since the dialog replaces the group footer the part was
        // created with.
        selection = parts_.GetInsertPosition(part.GetRecord().kind);
        Insert(selection, std::move(created));
    }
    FillList(selection);
    FindItem(kCmdOk)->Enable();
}

void cFFPartsDlg::DeletePart()
{
    const int32_t selected = Selected();
    if (selected < 0 || parts_.Count() <= 1)
        return;
    cGraphicList& layout = owner_.GetLayout();
    const std::vector<cGraphicObject*> objects = PartObjects(*parts_.At(selected));
    // Checked for all objects before the first deletion, so that a refusal leaves the part whole.
    for (cGraphicObject* object : objects)
        if (object->IsLocked() && !layout.GetLockedSelectable()) {
            Warn(msg::kPartLocked);
            return;
        }
    if (!objects.empty()) {
        cQuestionBox question(GetWindow(), msg::kDeletePartQuestion, kGroupMessages, msg::kCaptionDesign,
                              kGroupMessages, kBoxYesNo);
        if (question.Run() == kBoxAnswerNo)
            return;
    }
    for (cGraphicObject* object : objects)
        layout.DeleteAfter(object->GetPrev());
    Remove(selected);
    // Selects the part that took the deleted one's place, or the new last one: of three parts,
    // deleting row 2 selects row 1.
    FillList(selected < parts_.Count() ? selected : selected - 1);
    FindItem(kCmdOk)->Enable();
}

void cFFPartsDlg::MovePart(uint16_t command)
{
    const int32_t selected = Selected();
    // Both moves are one swap of the neighbours upperAt and upperAt + 1: row 2 moving up and row 1
    // moving down give the same result.
    const int32_t upperAt = command == kMoveUp ? selected - 1 : selected;
    if (selected < 0 || upperAt < 0 || upperAt + 1 >= parts_.Count())
        return;
    cFFPart& upper = *parts_.At(upperAt);
    // Gathered before Remove, because afterwards the objects further down slide up into the same
    // range and could not be told from these.
    const std::vector<cGraphicObject*> carried = PartObjects(*parts_.At(upperAt + 1));
    const int32_t notedTop = parts_.At(upperAt + 1)->GetRect().top;
    std::unique_ptr<cFFPart> lowerOwned = Remove(upperAt + 1);
    cFFPart& lower = *lowerOwned;
    const int32_t height = lower.GetHeight();
    // With bands 0 to 40 and 40 to 100, an object at 50 is pushed to 110 here; the loop below then
    // moves it by 0 - 40 - 60 to 10, as far below its part's top as before.
    Insert(upperAt, std::move(lowerOwned));
    // Insert moved them with everything below; they keep their place in
    // their own part.
    for (cGraphicObject* object : carried)
        object->MoveBy({0, lower.GetRect().top - notedTop - height});
    // upper and lower still name the places before the swap. The kinds are rewritten so that group
    // headers stay above the record part and group footers below it: a header that slips under the
    // record becomes a footer. Break column and mode stay with their part, and two headers or two
    // footers simply trade places.
    cPartRecord& upperRecord = upper.GetRecord();
    cPartRecord& lowerRecord = lower.GetRecord();
    if (upperRecord.kind == kPartGroupHeader && lowerRecord.kind == kPartRecord) {
        upperRecord.kind = kPartGroupFooter;
    } else if (upperRecord.kind == kPartGroupHeader && lowerRecord.kind == kPartGroupFooter) {
        upperRecord.kind = kPartGroupFooter;
        lowerRecord.kind = kPartGroupHeader;
    } else if (upperRecord.kind == kPartRecord) {
        lowerRecord.kind = kPartGroupHeader;
    }
    FillList(command == kMoveUp ? selected - 1 : selected + 1);
    const uint16_t same = command;
    const uint16_t other = command == kMoveUp ? uint16_t(kMoveDown) : uint16_t(kMoveUp);
    // FillList has just set the buttons, and the one pressed may now be disabled because the part
    // reached the end of its run.
    FocusItem(FindItem(same)->IsEnabled() ? same : other);
}

uint16_t RunFFPartsDlg(cWindow* parent, cReportColumnOwner& owner, cFFPartList& parts)
{
    cFFPartsDlg dialog(parent, owner, parts);
    return dialog.Run();
}
