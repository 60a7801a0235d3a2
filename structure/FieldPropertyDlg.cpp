// The field property dialogs: the frame that moves between fields and keeps
// each field's edit staged, and the pages for the help text, the values a
// field takes, its index choice and its input template.
#include "structure/FieldPropertyDlg.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MessageBox.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"
#include "structure/Constants.h"
#include "structure/PendingFieldStore.h"

#include <algorithm>
#include <string>

using namespace structure;

namespace {

// Every type but the picture field.
constexpr uint16_t kAllButPicture = 0xFF7F;
constexpr char kStrictMark = '!';

// The first line of a value, for a list row.
cString FirstLine(const cString& text)
{
    return cString(text.Bytes().substr(0, text.Bytes().find_first_of("\r\n")));
}

}  // namespace

// ---- The frame ---------------------------------------------------------------

cFieldPropertyDlg::cFieldPropertyDlg(cWindow* owner, cPendingFieldStore& store, uint16_t templateNumber)
    : cStructureDialog(owner, templateNumber), store_(store)
{
    list_ = FindListItem(kFieldList);
    list_->SetItemHelper(&helper_);
}

cFieldPropertyDlg::~cFieldPropertyDlg()
{
    // The rows point at the items, which go first.
    list_->ResetContent();
    list_->SetItemHelper(nullptr);
}

const cFieldListItem* cFieldPropertyDlg::ItemAt(int32_t index) const
{
    return dynamic_cast<const cFieldListItem*>(list_->ItemObject(index));
}

uint16_t cFieldPropertyDlg::RunFor(eng::FieldId start)
{
    FillList();
    if (!start && !store_.Entries().empty())
        start = store_.Entries().front()->fieldId;
    Select(start);
    ShowSelected();
    Execute();
    const bool ok = GetResult() == 1;
    if (ok)
        ApplyAll();
    store_.DiscardStaged();
    return ok ? 1 : 0;
}

uint16_t cFieldPropertyDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdClearAll) {
        ClearAllFields();
        return 1;
    }
    if (command == kCmdOk || command == kCmdCancel)
        return cStructureDialog::DoCommand(command, source, value);
    const uint16_t handled = cStructureDialog::DoCommand(command, source, value);
    if (command >= 50)
        Refresh();
    return handled;
}

bool cFieldPropertyDlg::Accept()
{
    if (selected_ && MayEdit(selected_)) {
        if (!AcceptField(selected_))
            return false;
        Store(selected_);
    }
    return AcceptAll();
}

void cFieldPropertyDlg::OnTextChanged(cEditField*)
{
    Refresh();
}

void cFieldPropertyDlg::OnListNotify(cView* list)
{
    if (list != list_ || busy_)
        return;
    const int32_t index = list_->GetCurSel();
    const eng::FieldId chosen = index < 0 ? 0 : eng::FieldId(list_->GetItemData(index));
    if (chosen == selected_)
        return;
    if (selected_ && MayEdit(selected_)) {
        if (!AcceptField(selected_)) {
            ++busy_;
            list_->SetCurSel(IndexOf(selected_));
            --busy_;
            return;
        }
        Store(selected_);
    }
    selected_ = chosen;
    ShowSelected();
}

bool cFieldPropertyDlg::ChooseField(eng::FieldId field)
{
    const int32_t index = IndexOf(field);
    if (index < 0)
        return false;
    list_->SetCurSel(index);
    OnListNotify(list_);
    return selected_ == field;
}

cString cFieldPropertyDlg::RowText(eng::FieldId field)
{
    cString row(store_.GetFieldNameString(field));
    row.Append('\t');
    row.Append(FirstLine(Value(field)));
    return row;
}

bool cFieldPropertyDlg::MayEdit(eng::FieldId field)
{
    return (store_.GetFieldType(field) & TypeMask()) != 0;
}

bool cFieldPropertyDlg::Warn(uint16_t number, int16_t group)
{
    cWarningBox box(GetWindow(), number, group, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.Run();
    return false;
}

bool cFieldPropertyDlg::RefuseAt(eng::FieldId field, uint16_t message, uint16_t editId, int32_t caret)
{
    if (field != SelectedField())
        ChooseField(field);
    Warn(message, kGroupFieldMessages);
    if (cEditField* edit = FindEditItem(editId)) {
        edit->SetSel(caret, caret);
        FocusItem(editId);
    }
    return false;
}

void cFieldPropertyDlg::EnablePropertyControls(bool enable)
{
    for (uint16_t id : PropertyControls())
        EnableItem(id, enable);
}

void cFieldPropertyDlg::FillList()
{
    ++busy_;
    list_->ResetContent();
    items_.clear();
    for (const auto& entry : store_.Entries())
        if (!entry->deleted) {
            items_.push_back(std::make_unique<cFieldListItem>(*this, entry->fieldId, MayEdit(entry->fieldId)));
            list_->SetItemData(list_->AddItem(items_.back().get()), uint16_t(entry->fieldId));
        }
    --busy_;
}

void cFieldPropertyDlg::Select(eng::FieldId field)
{
    const int32_t index = IndexOf(field);
    if (index < 0)
        return;
    ++busy_;
    list_->SetCurSel(index);
    --busy_;
    selected_ = field;
}

void cFieldPropertyDlg::ShowSelected()
{
    if (!selected_)
        return;
    ++busy_;
    Show(selected_);
    --busy_;
    EnablePropertyControls(MayEdit(selected_));
}

// The list's row follows the controls as the user edits them.
void cFieldPropertyDlg::Refresh()
{
    if (busy_ || !selected_ || !MayEdit(selected_))
        return;
    Store(selected_);
    const int32_t index = IndexOf(selected_);
    ++busy_;
    list_->SetItemText(index, RowText(selected_).Text());
    list_->InvalidateItem(index);
    list_->SetCurSel(index);
    --busy_;
}

int32_t cFieldPropertyDlg::IndexOf(eng::FieldId field) const
{
    for (int32_t index = 0; index < list_->GetCount(); ++index)
        if (eng::FieldId(list_->GetItemData(index)) == field)
            return index;
    return -1;
}

void cFieldPropertyDlg::ClearAllFields()
{
    cQuestionBox box(GetWindow(), msg::kClearAllFields, kGroupFieldMessages, kProgramCaptionString,
                     kPlainStringGroup, kBoxYesNo);
    if (box.Run() != kBoxAnswerYes)
        return;
    for (const auto& entry : store_.Entries())
        if (!entry->deleted && MayEdit(entry->fieldId))
            Clear(entry->fieldId);
    FillList();
    Select(selected_);
    ShowSelected();
}

// ---- Help text -------------------------------------------------------------------

cFieldTextDlg::cFieldTextDlg(cWindow* owner, cPendingFieldStore& store)
    : cFieldPropertyDlg(owner, store, kTemplateLongText)
{
}

void cFieldTextDlg::Show(eng::FieldId field)
{
    SetItemText(kTextEdit, Pending().StagedText(field, eFieldText::kLong).Text());
}

void cFieldTextDlg::Store(eng::FieldId field)
{
    cString text;
    GetItemText(kTextEdit, text);
    Pending().StageText(field, eFieldText::kLong, text);
}

cString cFieldTextDlg::Value(eng::FieldId field)
{
    return Pending().StagedText(field, eFieldText::kLong);
}

void cFieldTextDlg::ApplyAll()
{
    Pending().CommitStagedTexts(eFieldText::kLong);
}

void cFieldTextDlg::Clear(eng::FieldId field)
{
    Pending().StageText(field, eFieldText::kLong, cString());
}

std::vector<uint16_t> cFieldTextDlg::PropertyControls() const
{
    return {kTextEdit};
}

// ---- The values a field takes -------------------------------------------------------

cFieldMarkedTextDlg::cFieldMarkedTextDlg(cWindow* owner, cPendingFieldStore& store)
    : cFieldPropertyDlg(owner, store, kTemplateMarkedText)
{
}

uint16_t cFieldMarkedTextDlg::TypeMask() const
{
    return kAllButPicture;
}

// A locked field takes what its program gives it.
bool cFieldMarkedTextDlg::MayEdit(eng::FieldId field)
{
    const cPendingFieldEntry* entry = Pending().FindEntry(field);
    return cFieldPropertyDlg::MayEdit(field) && entry && !Pending().GetFieldAttribute(field);
}

bool cFieldMarkedTextDlg::AcceptField(eng::FieldId field)
{
    const cString marked = MarkedFromControls();
    uint16_t position = 0;
    if (!marked.IsEmpty())
        Pending().CheckMarkedText(field, marked.Text(), position);
    return position == 0 || RefuseText(field, position);
}

bool cFieldMarkedTextDlg::AcceptAll()
{
    // Every field's text as the engine will see it, one check each.
    for (const auto& entry : Pending().Entries()) {
        if (entry->deleted || !MayEdit(entry->fieldId))
            continue;
        const cString& marked = Pending().StagedText(entry->fieldId, eFieldText::kMarked);
        uint16_t position = 0;
        if (!marked.IsEmpty())
            Pending().CheckMarkedText(entry->fieldId, marked.Text(), position);
        if (position)
            return RefuseText(entry->fieldId, position);
    }
    return true;
}

void cFieldMarkedTextDlg::Show(eng::FieldId field)
{
    const cString& marked = Pending().StagedText(field, eFieldText::kMarked);
    const bool strict = marked.Text()[0] == kStrictMark;
    SetItemText(kTextEdit, strict ? marked.Text() + 1 : marked.Text());
    SetItemCheck(kStrictBox, strict);
    SetItemCheck(kRequiredBox, Pending().StagedRequired(field));
    SetItemText(kValuesEdit, Pending().StagedText(field, eFieldText::kValues).Text());
}

void cFieldMarkedTextDlg::Store(eng::FieldId field)
{
    Pending().StageText(field, eFieldText::kMarked, MarkedFromControls());
    Pending().StageRequired(field, IsItemChecked(kRequiredBox) != 0);
    cString values;
    GetItemText(kValuesEdit, values);
    Pending().StageText(field, eFieldText::kValues, values);
}

cString cFieldMarkedTextDlg::Value(eng::FieldId field)
{
    return cPendingFieldStore::DescribeValues(Pending().StagedText(field, eFieldText::kMarked),
                                              Pending().StagedRequired(field));
}

void cFieldMarkedTextDlg::ApplyAll()
{
    Pending().CommitStagedTexts(eFieldText::kMarked);
    Pending().CommitStagedTexts(eFieldText::kValues);
    Pending().CommitStagedRequired();
}

void cFieldMarkedTextDlg::Clear(eng::FieldId field)
{
    Pending().StageText(field, eFieldText::kMarked, cString());
    Pending().StageText(field, eFieldText::kValues, cString());
    Pending().StageRequired(field, false);
}

std::vector<uint16_t> cFieldMarkedTextDlg::PropertyControls() const
{
    return {kTextEdit, kStrictBox, kRequiredBox, kValuesEdit};
}

cString cFieldMarkedTextDlg::MarkedFromControls()
{
    cString marked = TrimmedText(kTextEdit);
    // Strict holds for the value list too: kept without a text as well.
    if (IsItemChecked(kStrictBox))
        marked.Insert(0, "!");
    return marked;
}

bool cFieldMarkedTextDlg::RefuseText(eng::FieldId field, uint16_t position)
{
    if (field != SelectedField())
        ChooseField(field);
    // The engine counts from 1 and over the strict mark, which the edit does
    // not show.
    const int32_t mark = IsItemChecked(kStrictBox) ? 1 : 0;
    return RefuseAt(field, msg::kValidationRefused, kTextEdit, std::max<int32_t>(0, position - 1 - mark));
}

// ---- Index choice -----------------------------------------------------------------------

cFieldChoiceDlg::cFieldChoiceDlg(cWindow* owner, cPendingFieldStore& store)
    : cFieldPropertyDlg(owner, store, kTemplateChoice)
{
}

uint16_t cFieldChoiceDlg::TypeMask() const
{
    return kAllButPicture;
}

bool cFieldChoiceDlg::AcceptAll()
{
    size_t indexed = 0;
    for (const auto& entry : Pending().Entries())
        if (!entry->deleted && Pending().StagedChoice(entry->fieldId))
            ++indexed;
    return indexed <= kMaxIndexedFields || Warn(msg::kTooManyIndexed, kGroupFieldMessages);
}

void cFieldChoiceDlg::Show(eng::FieldId field)
{
    SelectRadioButton(uint16_t(kChoiceButtonBase + Pending().StagedChoice(field)));
}

void cFieldChoiceDlg::Store(eng::FieldId field)
{
    const uint16_t button = GetSelectedRadio(kButtonGroup);
    if (button >= kChoiceButtonBase && button <= kChoiceButtonBase + 3)
        Pending().StageChoice(field, uint16_t(button - kChoiceButtonBase));
}

cString cFieldChoiceDlg::Value(eng::FieldId field)
{
    const uint16_t choice = Pending().StagedChoice(field);
    if (!choice)
        return cString();
    return cString(kGroupFieldMessages, uint16_t(msg::kChoiceIndexed + std::min<uint16_t>(choice, 3) - 1));
}

void cFieldChoiceDlg::ApplyAll()
{
    Pending().CommitStagedChoices();
}

void cFieldChoiceDlg::Clear(eng::FieldId field)
{
    Pending().StageChoice(field, 0);
}

std::vector<uint16_t> cFieldChoiceDlg::PropertyControls() const
{
    return {kChoiceButtonBase, kChoiceButtonBase + 1, kChoiceButtonBase + 2, kChoiceButtonBase + 3};
}

// ---- Input template -----------------------------------------------------------------------

cFieldOwnTextDlg::cFieldOwnTextDlg(cWindow* owner, cPendingFieldStore& store, uint16_t templateNumber,
                                   uint16_t noneButton, uint16_t ownButton)
    : cFieldPropertyDlg(owner, store, templateNumber), noneButton_(noneButton), ownButton_(ownButton)
{
}

uint16_t cFieldOwnTextDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == ownButton_ && !busy_)
        FocusItem(kTextEdit);
    return cFieldPropertyDlg::DoCommand(command, source, value);
}

void cFieldOwnTextDlg::OnTextChanged(cEditField* edit)
{
    if (!busy_) {
        ++busy_;
        SelectRadioButton(TrimmedText(kTextEdit).IsEmpty() ? noneButton_ : ownButton_);
        --busy_;
    }
    cFieldPropertyDlg::OnTextChanged(edit);
}

cFieldPatternDlg::cFieldPatternDlg(cWindow* owner, cPendingFieldStore& store)
    : cFieldOwnTextDlg(owner, store, kTemplatePattern, kPatternNone, kPatternOwn)
{
}

uint16_t cFieldPatternDlg::TypeMask() const
{
    return kAllButPicture;
}

void cFieldPatternDlg::Show(eng::FieldId field)
{
    const cString& pattern = Pending().StagedText(field, eFieldText::kPattern);
    const uint16_t code = pattern.IsEmpty() ? 0 : Pending().GetPatternCode(pattern.Text());
    SetItemText(kTextEdit, code ? "" : pattern.Text());
    SelectRadioButton(pattern.IsEmpty() ? kPatternNone : code ? uint16_t(kPatternNone + code) : kPatternOwn);
}

void cFieldPatternDlg::Store(eng::FieldId field)
{
    const uint16_t button = GetSelectedRadio(kButtonGroup);
    cString pattern;
    if (button > kPatternNone && button < kPatternOwn) {
        pattern = Pending().GetPatternText(uint16_t(button - kPatternNone));
    } else if (button == kPatternOwn) {
        pattern = TrimmedText(kTextEdit);
    }
    Pending().StageText(field, eFieldText::kPattern, pattern);
}

cString cFieldPatternDlg::Value(eng::FieldId field)
{
    return Pending().StagedText(field, eFieldText::kPattern);
}

void cFieldPatternDlg::ApplyAll()
{
    Pending().CommitStagedTexts(eFieldText::kPattern);
}

void cFieldPatternDlg::Clear(eng::FieldId field)
{
    Pending().StageText(field, eFieldText::kPattern, cString());
}

std::vector<uint16_t> cFieldPatternDlg::PropertyControls() const
{
    return {kPatternNone, kPatternNone + 1, kPatternNone + 2, kPatternNone + 3, kPatternOwn, kTextEdit};
}

// ---- Format ----------------------------------------------------------------------------

namespace {

constexpr uint16_t kCaseTypes = eng::fieldtype::kText | eng::fieldtype::kKeyword | eng::fieldtype::kYesNo;
constexpr uint16_t kSeparatorTypes = eng::fieldtype::kNumber | eng::fieldtype::kMoney;
constexpr uint8_t kSeparatorOn = 1;
constexpr uint8_t kSeparatorOff = 2;

}  // namespace

cFieldFormatPropertyDlg::cFieldFormatPropertyDlg(cWindow* owner, cPendingFieldStore& store)
    : cFieldPropertyDlg(owner, store, kTemplateFormat)
{
    if (cView* area = FindItem(kFormatPageArea))
        area->Hide();
    ShowPage(kTemplateFirstFormatPage);
}

cFieldFormatPropertyDlg::~cFieldFormatPropertyDlg() = default;

uint16_t cFieldFormatPropertyDlg::TypeMask() const
{
    return kAllButPicture;
}

void cFieldFormatPropertyDlg::ShowPage(uint16_t page)
{
    if (page == page_)
        return;
    cView* area = FindItem(kFormatPageArea);
    if (!area)
        return;
    delete pane_;
    pane_ = nullptr;
    page_ = 0;
    auto pane = std::make_unique<cPane>(area->GetEnclosure(), area->GetFrame());
    // The page is part of the dialog, not a window of its own.
    pane->SetBackground(GetSysColor(COLOR_BTNFACE));
    BuildItemsInto(pane.get(), nullptr, page);
    pane->Show();
    pane_ = pane.release();
    page_ = page;
}

void cFieldFormatPropertyDlg::Show(eng::FieldId field)
{
    const eng::FieldFormat block = Pending().StagedTypeBlock(field);
    ++busy_;
    ShowPage(uint16_t(kTemplateFormat + block.type));
    if (block.type & kCaseTypes)
        SelectRadioButton(uint16_t(kCaseButtonBase + std::min<uint16_t>(block.formatChoice, kCaseChoices - 1)));
    if (block.type & kSeparatorTypes)
        SetItemCheck(kSeparatorBox, block.separator == kSeparatorOn);
    // Entry 0 stands for no decimals chosen.
    if (block.type & eng::fieldtype::kNumber)
        FillFromGroup(kDecimalsList, kGroupDecimals, block.decimals + 1, 0);
    ShowExample(block.type);
    --busy_;
}

void cFieldFormatPropertyDlg::ShowExample(uint16_t type)
{
    if (!(type & (eng::fieldtype::kDate | eng::fieldtype::kTime)))
        return;
    eng::FormatBlock format;
    Pending().GetFieldSet(format);
    // The lists count from 0 for format 1; a block of another program's
    // making may name a format the lists lack, which shows no example.
    const bool date = (type & eng::fieldtype::kDate) != 0;
    const int entry = date ? (format.dateFormatHigh ? format.dateFormatHigh + kPlainDateFormats - 1
                                                    : std::max<int>(format.dateFormat, 1) - 1)
                           : (format.timeFormat4 ? kSystemTimeFormat - 1 : std::max<int>(format.timeFormat, 1) - 1);
    std::string example;
    if (const cModule* module = GetAppResourceModule())
        module->FindString(date ? kGroupDateFormats : kGroupTimeFormats, uint16_t(entry), example);
    SetItemText(kFormatExample, example.c_str());
}

void cFieldFormatPropertyDlg::Store(eng::FieldId field)
{
    eng::FieldFormat block = Pending().StagedTypeBlock(field);
    if (block.type & kCaseTypes) {
        const uint16_t button = GetSelectedRadio(kButtonGroup);
        if (button >= kCaseButtonBase && button < kCaseButtonBase + kCaseChoices)
            block.formatChoice = uint16_t(button - kCaseButtonBase);
    }
    if (block.type & kSeparatorTypes)
        block.separator = IsItemChecked(kSeparatorBox) ? kSeparatorOn : kSeparatorOff;
    if (block.type & eng::fieldtype::kNumber)
        if (const cListBox* list = FindListItem(kDecimalsList); list && list->GetCurSel() >= 0)
            block.decimals = int8_t(list->GetCurSel() - 1);
    Pending().StageTypeBlock(field, block);
}

cString cFieldFormatPropertyDlg::Value(eng::FieldId field)
{
    return cPendingFieldStore::DescribeFormat(Pending().StagedTypeBlock(field));
}

void cFieldFormatPropertyDlg::ApplyAll()
{
    Pending().CommitStagedTypeBlocks();
}

void cFieldFormatPropertyDlg::Clear(eng::FieldId field)
{
    eng::FieldFormat cleared;
    cleared.type = Pending().StagedTypeBlock(field).type;
    Pending().StageTypeBlock(field, cleared);
}

std::vector<uint16_t> cFieldFormatPropertyDlg::PropertyControls() const
{
    return {kCaseButtonBase,     kCaseButtonBase + 1, kCaseButtonBase + 2, kCaseButtonBase + 3,
            kDecimalsList, kSeparatorBox};
}

// ---- Display text ----------------------------------------------------------------------

cFieldDisplayTextDlg::cFieldDisplayTextDlg(cWindow* owner, cPendingFieldStore& store)
    : cFieldOwnTextDlg(owner, store, kTemplateDisplayText, kDisplayNone, kDisplayOwn)
{
    SetTextLimit(kTextEdit, kDisplayTextLimit);
}

uint16_t cFieldDisplayTextDlg::TypeMask() const
{
    return eng::fieldtype::kText;
}

bool cFieldDisplayTextDlg::AcceptField(eng::FieldId field)
{
    if (Pending().StagedTypeBlock(field).restriction && !TextFromControls().IsEmpty())
        return Warn(msg::kNoDisplayTextWithLimit, kGroupTypeMessages);
    return true;
}

void cFieldDisplayTextDlg::Show(eng::FieldId field)
{
    const cString& text = Pending().StagedText(field, eFieldText::kDisplay);
    uint16_t button = text.IsEmpty() ? kDisplayNone : kDisplayOwn;
    for (uint16_t named = kDisplayNone + 1; named < kDisplayOwn; ++named)
        if (!text.IsEmpty() && text == cString(kGroupFieldMessages, named))
            button = named;
    ++busy_;
    SetItemText(kTextEdit, button == kDisplayOwn ? text.Text() : "");
    SelectRadioButton(button);
    --busy_;
}

cString cFieldDisplayTextDlg::TextFromControls()
{
    const uint16_t button = GetSelectedRadio(kButtonGroup);
    if (button > kDisplayNone && button < kDisplayOwn)
        return cString(kGroupFieldMessages, button);
    return button == kDisplayOwn ? TrimmedText(kTextEdit) : cString();
}

void cFieldDisplayTextDlg::Store(eng::FieldId field)
{
    Pending().StageText(field, eFieldText::kDisplay, TextFromControls());
}

cString cFieldDisplayTextDlg::Value(eng::FieldId field)
{
    return Pending().StagedText(field, eFieldText::kDisplay);
}

void cFieldDisplayTextDlg::ApplyAll()
{
    Pending().CommitStagedTexts(eFieldText::kDisplay);
}

void cFieldDisplayTextDlg::Clear(eng::FieldId field)
{
    Pending().StageText(field, eFieldText::kDisplay, cString());
}

std::vector<uint16_t> cFieldDisplayTextDlg::PropertyControls() const
{
    return {kDisplayNone, kDisplayNone + 1, kDisplayNone + 2, kDisplayNone + 3, kDisplayOwn, kTextEdit};
}

// ---- The rows ---------------------------------------------------------------------

cFieldListItem::cFieldListItem(cFieldPropertyDlg& page, eng::FieldId field, bool enabled)
    : cOwnerDrawStrObject(""), page_(page), field_(field)
{
    SetEnabled(enabled);
}

void cFieldListItem::GetText(cString& text) const
{
    text = page_.RowText(field_);
}

void cFieldListItem::Draw(cPort& port, const cRect& rect, int16_t indent)
{
    cOwnerDrawObject::Draw(port, rect, indent);
    const std::string row = page_.RowText(field_).Bytes();
    const size_t tab = std::min(row.find('\t'), row.size());
    const cColor text = port.GetTextColor();
    if (!IsEnabled())
        port.SetTextColor(cColor(GetSysColor(COLOR_GRAYTEXT)));
    const uint16_t mode = port.SetBackMode(TRANSPARENT);
    const auto draw = [&port](std::string shown, cRect area) {
        cString fitted(shown.c_str());
        FitText(port, fitted, area);
        port.DrawText(fitted.Text(), area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    };
    const int32_t separator = SeparatorAt(rect);
    draw(row.substr(0, tab), {rect.left + indent + 2, rect.top, separator - 4, rect.bottom});
    const std::string value = tab < row.size() ? row.substr(tab + 1) : std::string();
    draw(value, {separator + indent + 4, rect.top, rect.right - indent, rect.bottom});
    port.SetBackMode(mode);
    port.MoveTo(separator, rect.top);
    port.LineTo(separator, rect.bottom);
    port.SetTextColor(text);
}
