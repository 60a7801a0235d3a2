// The label type manager and its name dialog.
#include "labels/LabelTypeMgrDlg.h"

#include "controls/OwnerDrawLists.h"
#include "core/AppServices.h"
#include "core/ErrorReporter.h"
#include "documents/TextBox.h"
#include "labels/Constants.h"
#include "labels/LabelPreviewArea.h"
#include "labels/LabelTypeFields.h"
#include "labels/LabelTypeFile.h"
#include "platform/ksscl/EditField.h"
#include "platform/kssclutl/Exception.h"

#include <algorithm>
#include <array>

namespace {

using labelfields::cFlagScope;
using labelfields::kLeastLabel;

// Pairs each edit control with the length it shows. Showing, reading and limiting by control all
// go through this table, so a length left out would be neither shown nor taken. Its order is also
// the order in which TakeAllTyped reads the fields, and each one read may change the limits of
// those after it.
const std::array<cLengthField, 10> kFields{{
    {cLabelTypeMgrDlg::kWidth, cLabelInfo::kWidth},
    {cLabelTypeMgrDlg::kHeight, cLabelInfo::kHeight},
    {cLabelTypeMgrDlg::kLeftMargin, cLabelInfo::kLeftMargin},
    {cLabelTypeMgrDlg::kRightMargin, cLabelInfo::kRightMargin},
    {cLabelTypeMgrDlg::kTopMargin, cLabelInfo::kTopMargin},
    {cLabelTypeMgrDlg::kBottomMargin, cLabelInfo::kBottomMargin},
    {cLabelTypeMgrDlg::kPaperWidth, cLabelInfo::kPaperWidth},
    {cLabelTypeMgrDlg::kPaperHeight, cLabelInfo::kPaperHeight},
    {cLabelTypeMgrDlg::kVerticalGap, cLabelInfo::kVerticalGap},
    {cLabelTypeMgrDlg::kHorizontalGap, cLabelInfo::kHorizontalGap},
}};
// The largest paper, in the user's unit.
constexpr double kLargestPaper = 100.0;
constexpr uint16_t kTextUnnamedType = 20;
// The same number as the unnamed type's text, but in another group: this one is looked up in
// kLabelMessageGroup, that one in kLabelTypeNameGroup.
constexpr uint16_t kMessageReplaceType = 20;
constexpr uint16_t kMessageDeleteType = 30;
constexpr uint16_t kMessageSaveTypeChanges = 100;
// The longest name the file can store, its 33-byte field less the NUL.
constexpr int32_t kNameLength = 32;

cString UnnamedText()
{
    return cString(kLabelTypeNameGroup, kTextUnnamedType, GetAppResourceModule());
}

// The stored names, sorted; none when the file cannot be read.
std::vector<cString> SortedNames(cLabelTypeFile& file, cLabelInfo* match = nullptr, cString* found = nullptr)
{
    std::vector<cString> names;
    if (file.ListTypes(names, match, found) == 0)
        names.clear();
    // The file keeps types in the order they were added, and a replaced one moves to its end.
    // Sorting here keeps the lists steady whatever was saved last.
    std::sort(names.begin(), names.end(), [](const cString& a, const cString& b) { return a.Compare(b) < 0; });
    return names;
}

// The default type: 4 by 2 inch labels on letter paper.
cLabelInfo DefaultType()
{
    cLabelInfo type;
    // The values stand in the order of cLabelInfo::Member, since the loop uses the index as the
    // member; a change to that order must be made here too.
    const double inches[cLabelInfo::kMemberCount] = {4.0, 2.0, 0.25, 0.25, 0.5, 0.5, 8.5, 11.0, 0.0, 0.0};
    for (size_t i = 0; i < cLabelInfo::kMemberCount; ++i)
        type.lengths[i] = cLength(inches[i], cLabelInfo::AxisOf(cLabelInfo::Member(i)));
    type.shape = kLabelShapeRectangle;
    return type;
}

double In(const cLabelInfo& type, cLabelInfo::Member member)
{
    return type.lengths[member].inches;
}

}  // namespace

// The preview's classes are registered before the template is loaded, so that its control can be
// made. A template without the list or the preview is refused here, which is why the other methods
// use both pointers unchecked.
cLabelTypeMgrDlg::cLabelTypeMgrDlg(cWindow* owner, const cSavedLabel& label, const char* typeFile)
    : cBaseDialog(owner, 1), file_(std::make_unique<cLabelTypeFile>(typeFile)), record_(labelfields::TypeOf(label))
{
    labelfields::RegisterPreviewClasses();
    LoadTemplate(kTemplate);
    list_ = dynamic_cast<cBaseOwnerDrawListBox*>(FindItem(kTypeList));
    preview_ = labelfields::PreviewOf(*this, kPreview);
    if (!list_ || !preview_)
        throw cResourceException();
}

cLabelTypeMgrDlg::~cLabelTypeMgrDlg()
{
    // The entries are the dialog's.
    list_->Empty();
}

uint16_t cLabelTypeMgrDlg::Execute()
{
    Setup();
    return cBaseDialog::Execute();
}

// Looks for a stored type equal to the label's. When one is found, its record replaces the
// label's, paper size included; otherwise the label's own values stay and are shown as an unnamed
// type.
void cLabelTypeMgrDlg::Setup()
{
    cString found;
    // A copy, because a found type overwrites it.
    cLabelInfo match = record_;
    SortedNames(*file_, &match, &found);
    if (found.IsEmpty()) {
        name_ = UnnamedText().Bytes();
        unnamed_ = true;
    } else {
        Loaded(found.Bytes(), match);
    }
    FillTypeList();
    ShowValues();
    UpdateDeleteButton();
    modified_ = false;
}

// Changes only the name and the record. The caller brings the list, the fields and the Delete
// button up to date and clears modified_.
void cLabelTypeMgrDlg::Loaded(const std::string& name, const cLabelInfo& type)
{
    name_ = name;
    unnamed_ = false;
    record_ = type;
}

void cLabelTypeMgrDlg::FillTypeList()
{
    // While the flag is set, OnListNotify hands notices to the base class, so refilling the list
    // is not taken for the user choosing a type.
    const cFlagScope changing(changingList_);
    // The list is emptied before the entries it points to are destroyed.
    list_->Empty();
    entries_.clear();
    std::vector<cString> names = SortedNames(*file_);
    if (unnamed_)
        names.insert(names.begin(), cString(name_.c_str()));
    // Stays -1, no selection, when the current name is not in the list.
    int32_t chosen = -1;
    for (const cString& name : names) {
        entries_.push_back(std::make_unique<cOwnerDrawStrObject>(name.Text()));
        list_->AddItem(entries_.back().get());
        if (name_ == name.Bytes())
            chosen = int32_t(entries_.size() - 1);
    }
    list_->SetSelection(chosen);
}

// In list order, so an index into the result is also a position in the list.
std::vector<std::string> cLabelTypeMgrDlg::GetTypeNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : entries_)
        names.push_back(entry->Text().Bytes());
    return names;
}

// Lets each length grow only into what the others leave of the paper. For the default type the
// label may be up to 8.5 - 0.25 - 0.25 = 8 inches wide, the left margin up to 8.5 - 0.25 - 4 =
// 4.25, and the paper no narrower than 4 + 0.25 + 0.25 = 4.5. The limits follow record_, so they
// are set again when it changes.
void cLabelTypeMgrDlg::SetFieldLimits()
{
    const double paperWidth = In(record_, cLabelInfo::kPaperWidth);
    const double paperHeight = In(record_, cLabelInfo::kPaperHeight);
    const double left = In(record_, cLabelInfo::kLeftMargin);
    const double right = In(record_, cLabelInfo::kRightMargin);
    const double top = In(record_, cLabelInfo::kTopMargin);
    const double bottom = In(record_, cLabelInfo::kBottomMargin);
    const double width = In(record_, cLabelInfo::kWidth);
    const double height = In(record_, cLabelInfo::kHeight);
    // The records are in inches, so the largest paper is brought from the user's unit to inches: a
    // factor of 2.54 gives about 39.37.
    const double paperLimit = kLargestPaper / GetUnitFactor(GetCurrentUnit());
    labelfields::SetLimits(*this, kWidth, kLeastLabel, paperWidth - left - right);
    labelfields::SetLimits(*this, kHorizontalGap, 0, paperWidth - left - right);
    labelfields::SetLimits(*this, kHeight, kLeastLabel, paperHeight - top - bottom);
    labelfields::SetLimits(*this, kVerticalGap, 0, paperHeight - top - bottom);
    labelfields::SetLimits(*this, kPaperWidth, width + left + right, paperLimit);
    labelfields::SetLimits(*this, kPaperHeight, height + top + bottom, paperLimit);
    labelfields::SetLimits(*this, kLeftMargin, 0, paperWidth - right - width);
    labelfields::SetLimits(*this, kRightMargin, 0, paperWidth - left - width);
    labelfields::SetLimits(*this, kTopMargin, 0, paperHeight - bottom - height);
    labelfields::SetLimits(*this, kBottomMargin, 0, paperHeight - top - height);
}

void cLabelTypeMgrDlg::ShowValues()
{
    // The limits come before the values, since those of the type shown before may not admit the
    // new ones.
    SetFieldLimits();
    for (const cLengthField& field : kFields)
        labelfields::Show(*this, field, record_);
    SetItemCheck(kOval, record_.shape == kLabelShapeOval);
    preview_->SetType(record_);
}

// An unnamed type is not in the file, so there is nothing to delete.
void cLabelTypeMgrDlg::UpdateDeleteButton()
{
    EnableItem(kDelete, unnamed_ ? 0 : 1);
}

// Does nothing for a control that is no length field or when TakeTyped reports nothing taken, so
// modified_ is set only by a length that went into record_.
void cLabelTypeMgrDlg::FieldCommitted(uint16_t control)
{
    const cLengthField* field = labelfields::FieldOf(kFields, control);
    if (!field || !labelfields::TakeTyped(*this, *field, record_, labelfields::cTyping::Committed))
        return;
    preview_->SetType(record_);
    // The gaps enter no other field's limits, so a change to one of them leaves the limits as they
    // are.
    if (field->member != cLabelInfo::kVerticalGap && field->member != cLabelInfo::kHorizontalGap)
        SetFieldLimits();
    modified_ = true;
}

// A field still being typed in may not have been committed when a command arrives. Saving, and
// asking whether to save, call this first so that record_ and modified_ include it.
void cLabelTypeMgrDlg::TakeAllTyped()
{
    for (const cLengthField& field : kFields)
        FieldCommitted(field.control);
}

void cLabelTypeMgrDlg::OnFieldCommitted(uint16_t, cEditField* edit)
{
    if (edit)
        FieldCommitted(edit->GetId());
}

// Copies only the lengths that the dragging changed into the fields. record_ is not touched here;
// it takes them when the fields are read.
void cLabelTypeMgrDlg::TakePreviewValues()
{
    const cLabelInfo& dragged = preview_->GetType();
    for (const cLengthField& field : kFields)
        if (dragged.lengths[field.member].inches != record_.lengths[field.member].inches)
            labelfields::Show(*this, field, dragged);
}

// Returns 1 when the caller may go on and 0 when it must stay with the current type. With nothing
// modified it does not ask; after No it is the caller that drops the changes, by loading or making
// another type.
uint16_t cLabelTypeMgrDlg::AskSaveChanges()
{
    TakeAllTyped();
    if (!modified_)
        return 1;
    switch (ShowTextBox<cWarningBox>(GetWindow(), kLabelMessageGroup, kMessageSaveTypeChanges, {name_.c_str()},
                                     kBoxYesNoCancel)) {
    case kBoxAnswerYes: SaveType(); return 1;
    case kBoxAnswerNo: return 1;
    default: return 0;
    }
}

void cLabelTypeMgrDlg::NewType()
{
    if (!AskSaveChanges())
        return;
    record_ = DefaultType();
    name_ = UnnamedText().Bytes();
    unnamed_ = true;
    // The name and unnamed_ are set by now, as FillTypeList needs them to put the new type in
    // front and select it.
    ShowValues();
    FillTypeList();
    UpdateDeleteButton();
    modified_ = false;
}

void cLabelTypeMgrDlg::SaveType()
{
    TakeAllTyped();
    if (unnamed_) {
        SaveTypeAs();
        return;
    }
    // A store that fails leaves the file as it was; the user is not told.
    file_->Store(cString(name_.c_str()), record_, true);
    modified_ = false;
}

void cLabelTypeMgrDlg::SaveTypeAs()
{
    TakeAllTyped();
    cLabelTypeNameDlg dialog(GetWindow(), *file_, record_);
    // 2 is the OK command. The name dialog stores the record itself while validating, so after
    // this answer the type is already in the file and only the name is left to take over.
    if (dialog.Execute() != 2)
        return;
    Loaded(dialog.GetName(), record_);
    FillTypeList();
    UpdateDeleteButton();
    modified_ = false;
}

void cLabelTypeMgrDlg::DeleteType()
{
    if (unnamed_ ||
        ShowTextBox<cWarningBox>(GetWindow(), kLabelMessageGroup, kMessageDeleteType, {name_.c_str()}, kBoxYesNo) !=
            kBoxAnswerYes)
        return;
    // Taken before the deletion, as the neighbour is found by the deleted type's place. These are
    // copies, so they outlast the refilling of the list below.
    const std::vector<std::string> names = GetTypeNames();
    const auto at = std::find(names.begin(), names.end(), name_);
    file_->Delete(name_.c_str());
    if (names.size() > 1 && at != names.end()) {
        // The type before it, or the next when it was the first.
        const std::string& neighbour = at == names.begin() ? names[1] : *(at - 1);
        cLabelInfo type;
        if (file_->Load(neighbour.c_str(), type) == 1) {
            Loaded(neighbour, type);
            FillTypeList();
            ShowValues();
            UpdateDeleteButton();
            modified_ = false;
            return;
        }
    }
    // Cleared before NewType, which would otherwise ask whether to save earlier changes to the
    // deleted type. This point is reached when no other type is left or the neighbour cannot be
    // loaded.
    modified_ = false;
    NewType();
}

void cLabelTypeMgrDlg::OnListNotify(cView* list)
{
    if (list != list_ || changingList_)
        return cBaseDialog::OnListNotify(list);
    // Setting the selection or refilling the list below must not bring a notice back into this
    // method.
    const cFlagScope changing(changingList_);
    const int32_t at = list_->GetSelection();
    if (at < 0 || size_t(at) >= entries_.size() || (unnamed_ && at == 0))
        return;
    // A copy, because saving under a new name while the user is asked rebuilds entries_.
    const std::string name = entries_[size_t(at)]->Text().Bytes();
    if (name == name_)
        return;
    cLabelInfo type;
    const std::vector<std::string> names = GetTypeNames();
    // The question comes before the load, so a save is done by the time the file is read. The
    // record goes into a local, and a failed load leaves the current type as it was.
    if (!AskSaveChanges() || file_->Load(name.c_str(), type) != 1) {
        // The list has already moved to the clicked type, so the selection is put back on the one
        // still shown.
        const auto current = std::find(names.begin(), names.end(), name_);
        list_->SetSelection(current == names.end() ? -1 : int32_t(current - names.begin()));
        return;
    }
    Loaded(name, type);
    ShowValues();
    // Refilled because an unnamed entry now goes away and the rest move up: a type picked at 1
    // then stands at 0.
    FillTypeList();
    UpdateDeleteButton();
    modified_ = false;
}

// An exception from a command is reported here and the command counts as handled, so it does not
// leave the dialog. Commands it does not know go to the base class.
uint16_t cLabelTypeMgrDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    try {
        switch (command) {
        case kOval:
            record_.shape = IsItemChecked(kOval) ? kLabelShapeOval : kLabelShapeRectangle;
            preview_->SetType(record_);
            modified_ = true;
            return 1;
        case kPreview: TakePreviewValues(); return 1;
        case kNew: NewType(); return 1;
        case kSave: SaveType(); return 1;
        case kSaveAs: SaveTypeAs(); return 1;
        case kDelete: DeleteType(); return 1;
        default:
            if (labelfields::FieldOf(kFields, command)) {
                FieldCommitted(command);
                return 1;
            }
        }
    } catch (const cException& e) {
        ReportException(e);
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

// Cancel in the question gives 0, which refuses the closing; Yes and No let it go on.
uint16_t cLabelTypeMgrDlg::Validate()
{
    return AskSaveChanges();
}

// ---- The name dialog ------------------------------------------------------------------

cLabelTypeNameDlg::cLabelTypeNameDlg(cWindow* owner, cLabelTypeFile& file, const cLabelInfo& record)
    : cBaseDialog(owner, 1), file_(file), record_(record)
{
    LoadTemplate(kTemplate);
    list_ = dynamic_cast<cBaseOwnerDrawListBox*>(FindItem(kNameList));
    if (!list_)
        throw cResourceException();
    SetTextLimit(kNameEdit, kNameLength);
    for (const cString& name : SortedNames(file_)) {
        entries_.push_back(std::make_unique<cOwnerDrawStrObject>(name.Text()));
        list_->AddItem(entries_.back().get());
    }
    // Nothing is typed yet, so OK starts disabled.
    UpdateOk();
}

cLabelTypeNameDlg::~cLabelTypeNameDlg()
{
    list_->Empty();
}

void cLabelTypeNameDlg::UpdateOk()
{
    cString text;
    GetItemText(kNameEdit, text);
    EnableItem(2, text.IsEmpty() ? 0 : 1);
}

void cLabelTypeNameDlg::OnTextChanged(cEditField*)
{
    UpdateOk();
}

void cLabelTypeNameDlg::OnListNotify(cView* list)
{
    if (list != list_)
        return cBaseDialog::OnListNotify(list);
    // With no entry selected there is no item, and the typed name stays.
    if (const cOwnerDrawObject* item = list_->ItemAt(list_->GetSelection())) {
        cString name;
        item->GetText(name);
        SetItemText(kNameEdit, name.Text());
    }
    UpdateOk();
}

void cLabelTypeNameDlg::OnListDoubleClick(cView* list)
{
    // The name must be in the edit field before OK is carried out, since Validate reads it from
    // there.
    OnListNotify(list);
    DoCommand(2);
}

uint16_t cLabelTypeNameDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kNameEdit) {
        UpdateOk();
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

// Tries to store without replacing first, so the file itself tells whether the name is taken; only
// then is the user asked, and a second store replaces the type. Any 0 keeps the dialog open for
// another name.
uint16_t cLabelTypeNameDlg::Validate()
{
    cString typed;
    GetItemText(kNameEdit, typed);
    if (typed.IsEmpty())
        return 0;
    if (file_.Store(typed, record_, false) != 1) {
        if (file_.GetProblem() != cLabelTypeFile::Problem::NameTaken) {
            // The message number follows the problem: NameTooLong is 7 and shows message 70.
            ShowTextBox<cStopBox>(GetWindow(), kLabelTypeMessageGroup,
                                  uint16_t(10 * uint16_t(file_.GetProblem())));
            return 0;
        }
        if (ShowTextBox<cWarningBox>(GetWindow(), kLabelMessageGroup, kMessageReplaceType, {}, kBoxYesNo) !=
                kBoxAnswerYes ||
            file_.Store(typed, record_, true) != 1)
            return 0;
    }
    // Set only once the record is stored, so the name the caller gets is one the file holds.
    name_ = typed.Bytes();
    return 1;
}
