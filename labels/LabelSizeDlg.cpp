// The label size dialog.
#include "labels/LabelSizeDlg.h"

#include "controls/OwnerDrawLists.h"
#include "core/AppServices.h"
#include "core/Length.h"
#include "labels/Constants.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelPreviewArea.h"
#include "labels/LabelTypeFields.h"
#include "labels/LabelTypeFile.h"
#include "labels/SavedLabel.h"
#include "platform/ksscl/EditField.h"
#include "platform/kssclutl/Exception.h"
#include "printing/PrinterInfo.h"

#include <algorithm>
#include <array>

namespace {

using labelfields::cFlagScope;
using labelfields::kLeastLabel;

// The lengths the user can edit, each control paired with its place in cLabelInfo. Refresh, the
// preview, typing and Validate all work from this table; a length added here also needs its limits
// in Setup and its case in DoCommand.
const std::array<cLengthField, 4> kFields{{
    {cLabelSizeDlg::kWidth, cLabelInfo::kWidth},
    {cLabelSizeDlg::kHeight, cLabelInfo::kHeight},
    {cLabelSizeDlg::kHorizontalGap, cLabelInfo::kHorizontalGap},
    {cLabelSizeDlg::kVerticalGap, cLabelInfo::kVerticalGap},
}};

}  // namespace

// Only loads the controls and takes a working copy of the label's sizes. The list and the fields
// stay unfilled until Setup, which Execute runs before the dialog is shown.
cLabelSizeDlg::cLabelSizeDlg(cWindow* owner, cSavedLabel& label, const char* typeFile)
    : cBaseDialog(owner, 1), label_(label), file_(std::make_unique<cLabelTypeFile>(typeFile))
{
    // Must precede LoadTemplate, which creates the preview control from the template.
    labelfields::RegisterPreviewClasses();
    LoadTemplate(kTemplate);
    list_ = dynamic_cast<cBaseOwnerDrawListBox*>(FindItem(kTypeList));
    preview_ = labelfields::PreviewOf(*this, kPreview);
    // The cast also gives null for a control of the wrong class. Since a constructor that throws
    // runs no destructor, the other methods, the destructor included, can use both pointers
    // unchecked.
    if (!list_ || !preview_)
        throw cResourceException();
    // Edits go to this copy; the label itself is written in Validate, so a dialog left without it
    // changes nothing.
    shown_ = labelfields::TypeOf(label);
}

// The list holds plain pointers to objects owned by entries_ and custom_, so it is emptied here,
// before those members are destroyed.
cLabelSizeDlg::~cLabelSizeDlg()
{
    // The entries are the dialog's.
    list_->Empty();
}

uint16_t cLabelSizeDlg::Execute()
{
    Setup();
    return cBaseDialog::Execute();
}

void cLabelSizeDlg::Setup()
{
    // A label has a least size while a gap may be 0. The upper limits are worked out from the
    // label as it was opened, before a matching type is applied.
    labelfields::SetLimits(*this, kWidth, kLeastLabel, labelfields::RoomAcross(shown_));
    labelfields::SetLimits(*this, kHeight, kLeastLabel, labelfields::RoomDown(shown_));
    labelfields::SetLimits(*this, kHorizontalGap, 0, labelfields::RoomAcross(shown_));
    labelfields::SetLimits(*this, kVerticalGap, 0, labelfields::RoomDown(shown_));
    std::vector<cString> names;
    // match goes in as the sizes to look for and comes back as the type that has them; found
    // receives its name and stays empty when no type matches.
    cLabelInfo match = shown_;
    cString found;
    if (file_->ListTypes(names, &match, &found) == 0)
        names.clear();
    // Sorting has to come before FillTypeList, which notes the chosen type by its position in the
    // list.
    std::sort(names.begin(), names.end(), [](const cString& a, const cString& b) { return a.Compare(b) < 0; });
    FillTypeList(names, found);
    if (found.IsEmpty())
        MarkCustom();
    else
        ApplyType(match);
    Refresh();
}

void cLabelSizeDlg::FillTypeList(const std::vector<cString>& names, const cString& chosen)
{
    // Changing the list or its selection can notify the dialog; while this flag is set
    // OnListNotify ignores that, so filling the list is not taken for a choice by the user.
    const cFlagScope changing(changingList_);
    // The list lets go of the entries before clear() destroys them.
    list_->Empty();
    entries_.clear();
    // Stays -1, meaning nothing selected, when chosen is empty or not among the names.
    typeIndex_ = -1;
    for (const cString& name : names) {
        entries_.push_back(std::make_unique<cOwnerDrawStrObject>(name.Text()));
        list_->AddItem(entries_.back().get());
        if (!chosen.IsEmpty() && name.Compare(chosen) == 0)
            typeIndex_ = int32_t(entries_.size() - 1);
    }
    list_->SetSelection(typeIndex_);
}

// Takes over the type's sizes, gaps, margins and shape, but keeps its paper apart: shown_ still
// holds the label's own paper, and Refresh shows the two side by side.
void cLabelSizeDlg::ApplyType(const cLabelInfo& type)
{
    for (const cLabelInfo::Member member :
         {cLabelInfo::kWidth, cLabelInfo::kHeight, cLabelInfo::kVerticalGap, cLabelInfo::kHorizontalGap,
          cLabelInfo::kLeftMargin, cLabelInfo::kRightMargin, cLabelInfo::kTopMargin, cLabelInfo::kBottomMargin})
        shown_.lengths[member] = type.lengths[member];
    shown_.shape = type.shape;
    typePaperWidth_ = type.lengths[cLabelInfo::kPaperWidth];
    typePaperHeight_ = type.lengths[cLabelInfo::kPaperHeight];
}

void cLabelSizeDlg::ShowPaper(uint16_t control, const cLength& width, const cLength& height)
{
    cString across;
    cString down;
    FormatLengthInCurrentUnit(width, across, true, 0, 3);
    FormatLengthInCurrentUnit(height, down, true, 0, 3);
    across.Append(" X ");
    across.Append(down);
    SetItemText(control, across.Text());
}

void cLabelSizeDlg::Refresh()
{
    for (const cLengthField& field : kFields)
        labelfields::Show(*this, field, shown_);
    SetItemCheck(kOval, shown_.shape == kLabelShapeOval);
    preview_->SetType(shown_);
    // Kept out of kFields because the margins are only shown: they change with the chosen type,
    // never by typing or dragging here.
    const std::array<cLengthField, 4> margins{{{kLeftMargin, cLabelInfo::kLeftMargin},
                                               {kRightMargin, cLabelInfo::kRightMargin},
                                               {kTopMargin, cLabelInfo::kTopMargin},
                                               {kBottomMargin, cLabelInfo::kBottomMargin}}};
    for (const cLengthField& field : margins)
        labelfields::Show(*this, field, shown_);
    ShowPaper(kPaper, shown_.lengths[cLabelInfo::kPaperWidth], shown_.lengths[cLabelInfo::kPaperHeight]);
    ShowPaper(kTypePaper, typePaperWidth_, typePaperHeight_);
}

// Called after every edit that departs from the chosen type; once the custom entry exists, further
// calls do nothing.
void cLabelSizeDlg::MarkCustom()
{
    if (custom_)
        return;
    const cFlagScope changing(changingList_);
    custom_ = std::make_unique<cOwnerDrawStrObject>(
        cString(kLabelTypeNameGroup, kTextCustomSize, GetAppResourceModule()).Text());
    // Going in at the top moves every type down one place, so a type at 4 is now at 5 and index 0
    // means the custom entry.
    list_->InsertItem(0, custom_.get());
    list_->SetSelection(0);
    typeIndex_ = 0;
}

void cLabelSizeDlg::RemoveCustom()
{
    if (!custom_)
        return;
    const cFlagScope changing(changingList_);
    // Taken out of the list before it is destroyed. The types move up one place again, and
    // typeIndex_ is left for the caller to set.
    list_->RemoveItem(0);
    custom_.reset();
}

std::vector<std::string> cLabelSizeDlg::GetTypeNames() const
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < list_->GetCount(); ++i) {
        cString text;
        list_->ItemAt(i)->GetText(text);
        names.push_back(text.Bytes());
    }
    return names;
}

int32_t cLabelSizeDlg::GetChosenIndex() const
{
    return list_->GetSelection();
}

void cLabelSizeDlg::OnListNotify(cView* list)
{
    if (list != list_)
        return cBaseDialog::OnListNotify(list);
    if (changingList_)
        return;
    const cFlagScope changing(changingList_);
    const int32_t at = list_->GetSelection();
    // Nothing selected, or the custom entry itself: its sizes are already in shown_, so there is
    // no type to load.
    if (at < 0 || (custom_ && at == 0))
        return;
    cString name;
    list_->ItemAt(at)->GetText(name);
    cLabelInfo type;
    if (file_->Load(name.Text(), type) != 1) {
        // The type is gone: the choice stays where it was.
        list_->SetSelection(typeIndex_);
        return;
    }
    // Noted first because RemoveCustom clears custom_. With the custom entry on top, a type picked
    // at 3 lies at 2 once that entry is gone.
    const bool hadCustom = custom_ != nullptr;
    RemoveCustom();
    typeIndex_ = hadCustom ? at - 1 : at;
    list_->SetSelection(typeIndex_);
    ApplyType(type);
    Refresh();
}

void cLabelSizeDlg::TakePreviewValues()
{
    const cLabelInfo& dragged = preview_->GetType();
    bool changed = false;
    // Only lengths that differ are taken and written to their fields. If none does, the chosen
    // type stands and no custom entry appears.
    for (const cLengthField& field : kFields)
        if (dragged.lengths[field.member].inches != shown_.lengths[field.member].inches) {
            shown_.lengths[field.member] = dragged.lengths[field.member];
            labelfields::Show(*this, field, shown_);
            changed = true;
        }
    if (changed)
        MarkCustom();
}

void cLabelSizeDlg::FieldChanged(uint16_t control, labelfields::cTyping typing)
{
    // A control outside the table, or text that TakeTyped does not accept, leaves the sizes, the
    // preview and the list as they were.
    const cLengthField* field = labelfields::FieldOf(kFields, control);
    if (!field || !labelfields::TakeTyped(*this, *field, shown_, typing))
        return;
    preview_->SetType(shown_);
    MarkCustom();
}

// Only the field with the focus is the user's typing: the dialog's own
// writing of a length into a field is not a change.
void cLabelSizeDlg::OnTextChanged(cEditField* edit)
{
    if (edit && edit->HasFocus())
        FieldChanged(edit->GetId(), labelfields::cTyping::Typing);
}

void cLabelSizeDlg::OnFieldCommitted(uint16_t, cEditField* edit)
{
    if (edit)
        FieldChanged(edit->GetId(), labelfields::cTyping::Committed);
}

uint16_t cLabelSizeDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kOval:
        shown_.shape = IsItemChecked(kOval) ? kLabelShapeOval : kLabelShapeRectangle;
        preview_->SetType(shown_);
        MarkCustom();
        return 1;
    case kPreview:
        TakePreviewValues();
        return 1;
    // For these controls the command is the control's id, so it serves directly to find the field.
    case kWidth:
    case kHeight:
    case kHorizontalGap:
    case kVerticalGap:
        FieldChanged(command, labelfields::cTyping::Committed);
        return 1;
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

uint16_t cLabelSizeDlg::Validate()
{
    // Reads the fields once more, so a length typed but not yet committed still counts; where a
    // field gives no length, the last one taken stays.
    for (const cLengthField& field : kFields)
        if (const std::optional<cLength> typed = labelfields::Read(*this, field))
            shown_.lengths[field.member] = *typed;
    // Sizes and margins live in two parts of the label, the geometry and the printer information,
    // and both are written from the same shown_ so that they agree.
    label_.GetGeometry().SetFromLabelInfo(shown_);
    label_.GetPrinterInfo().SetMargins(shown_.lengths[cLabelInfo::kLeftMargin], shown_.lengths[cLabelInfo::kRightMargin],
                                       shown_.lengths[cLabelInfo::kTopMargin], shown_.lengths[cLabelInfo::kBottomMargin]);
    return 1;
}
