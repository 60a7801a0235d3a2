// The field definition dialog: the list of pending fields, the name and
// type of the selected one, adding, changing and deleting, and OK applying
// the store to the engine.
#include "structure/FieldDefinitionDlg.h"

#include "core/Constants.h"
#include "core/MessageBox.h"
#include "engine/EngineError.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "structure/Constants.h"
#include "structure/PendingFieldStore.h"

using namespace structure;

namespace {

// The message group whose entries are numbered by engine status, so a status serves directly as
// the message number.
constexpr int16_t kGroupEngineStatus = 4;

// What the engine's failure means to the user.
cString ReasonOf(const cException& failure)
{
    // A failure that is not the engine's has no status to look up and gives an empty reason.
    const auto* engine = dynamic_cast<const cEngineError*>(&failure);
    if (!engine)
        return cString();
    cString reason(kGroupEngineStatus, engine->GetStatus());
    cString code;
    // The status fills the message's first parameter as at least four hexadecimal digits, in the
    // form 710A.
    code.Format("%04X", engine->GetStatus());
    return reason.SubstituteParam(1, code);
}

}  // namespace

// The count of fields that may still be added is worked out once, here. The min keeps the
// subtraction from wrapping: a store that already holds kMaxFields or more gives 0, not a huge
// unsigned number. The template is loaded before the controls are touched, since they come from
// it.
cFieldDefinitionDlg::cFieldDefinitionDlg(cWindow* owner, cPendingFieldStore& store, bool newDatabase)
    : cBaseDialog(owner, 1),
      store_(store),
      newDatabase_(newDatabase),
      nextNewId_(kFirstNewFieldId),
      remaining_(uint16_t(eng::kMaxFields - std::min<size_t>(eng::kMaxFields, store.PendingCount())))
{
    LoadTemplate(kTemplateDefineFields);
    SelectRadioButton(kTypeButtonBase + eng::fieldtype::kText);
    SetTextLimit(kNameEdit, kNameEditLimit);
    FillList();
    UpdateButtons();
}

uint16_t cFieldDefinitionDlg::Run()
{
    Execute();
    return GetResult();
}

// Ids are handed out upwards and not taken back, so this stays true when an added field was
// deleted again or the dialog was cancelled.
bool cFieldDefinitionDlg::AddedFields() const
{
    return nextNewId_ != kFirstNewFieldId;
}

uint16_t cFieldDefinitionDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdAddField:
        AddField();
        return 1;
    case kCmdChangeField:
        ChangeField();
        return 1;
    case kCmdDeleteField:
        DeleteField();
        return 1;
    case kCmdOk:
        // A declined question or a failed apply leaves the dialog open with its result untouched,
        // so the user can correct the list and press OK again.
        if (ApplyChanges()) {
            SetResult(1);
            EndDialog();
        }
        return 1;
    case kCmdCancel:
        // The store outlives the dialog, so both the changes to the field list and the staged
        // edits have to be dropped before it closes.
        store_.DiscardFieldChanges();
        store_.DiscardStaged();
        SetResult(0);
        EndDialog();
        return 1;
    default: {
        const uint16_t handled = cBaseDialog::DoCommand(command, source, value);
        // The type buttons run from the base plus 1 to the base plus kPicture. The states are
        // refreshed after the base class has handled the click, because UpdateButtons reads the
        // chosen radio button.
        if (command > kTypeButtonBase && command <= kTypeButtonBase + eng::fieldtype::kPicture)
            UpdateButtons();
        return handled;
    }
    }
}

void cFieldDefinitionDlg::OnTextChanged(cEditField*)
{
    UpdateButtons();
}

// With no row selected ShowField does nothing, so the typed name and type stay, and only the
// buttons change.
void cFieldDefinitionDlg::OnListNotify(cView*)
{
    ShowField(SelectedField());
    UpdateButtons();
}

// ---- The buttons ----------------------------------------------------------

void cFieldDefinitionDlg::AddField()
{
    const cString name = TypedName();
    const uint16_t type = ChosenType();
    // Id 0 stands for a field that does not exist yet. The name is checked before the room left,
    // so a bad name is reported as such even when the list is full.
    if (!Accepts(0, name, type))
        return;
    if (remaining_ == 0) {
        Refuse(kGroupFieldMessages, msg::kNoMoreFields);
        return;
    }
    eng::FieldFormat block;
    block.type = type;
    block.decimals = -1;
    store_.AddPendingField(nextNewId_, name, block, 0);
    cListBox* list = FindListItem(kFieldList);
    // The row carries the field id as its item data, which is how SelectedField gets from a row
    // back to the field.
    list->SetItemData(list->AddString(ListText(nextNewId_).Text()), uint16_t(nextNewId_));
    ++nextNewId_;
    --remaining_;
    SetItemText(kNameEdit, "");
    // Nothing is selected after an add, so the next typed name is taken as a new field and not as
    // a rename of this one. Setting the text from the program sends no notification, hence the
    // explicit UpdateButtons.
    list->SetCurSel(-1);
    shownName_.Clear();
    UpdateButtons();
    // The next field's name is typed at once, whatever was clicked last.
    FocusItem(kNameEdit);
}

void cFieldDefinitionDlg::ChangeField()
{
    const eng::FieldId field = SelectedField();
    if (!field)
        return;
    const cString name = TypedName();
    const uint16_t type = ChosenType();
    if (!Accepts(field, name, type))
        return;
    // Both edits are only staged in the store; ApplyChanges commits them. The type is staged only
    // when it differs from the one already staged.
    store_.StageName(field, name);
    if (type != store_.StagedTypeBlock(field).type)
        store_.StageType(field, type);
    cListBox* list = FindListItem(kFieldList);
    // The row is rewritten in place, which keeps the list's order. ShowField then takes the new
    // name and type as the shown ones, so Change is disabled until the next edit.
    list->SetItemText(list->GetCurSel(), ListText(field).Text());
    ShowField(field);
    UpdateButtons();
}

void cFieldDefinitionDlg::DeleteField()
{
    const eng::FieldId field = SelectedField();
    if (!field)
        return;
    cPendingFieldEntry* entry = store_.FindEntry(field);
    store_.MarkDeleted(field);
    // Only the removal of a field the engine already has makes OK ask for confirmation. A field
    // added and deleted in the same run does not count.
    if (!entry->isNew)
        existingRemoved_ = true;
    cListBox* list = FindListItem(kFieldList);
    list->DeleteString(list->GetCurSel());
    list->SetCurSel(-1);
    SetItemText(kNameEdit, "");
    shownName_.Clear();
    UpdateButtons();
}

eng::FieldId cFieldDefinitionDlg::SelectedField() const
{
    const cListBox* list = FindListItem(kFieldList);
    const int32_t index = list->GetCurSel();
    // 0 means that no row is selected, which the callers test before they use the id.
    return index < 0 ? 0 : eng::FieldId(list->GetItemData(index));
}

void cFieldDefinitionDlg::SelectField(eng::FieldId field)
{
    cListBox* list = FindListItem(kFieldList);
    for (int32_t index = 0; index < list->GetCount(); ++index)
        if (eng::FieldId(list->GetItemData(index)) == field)
            list->SetCurSel(index);
    // The edit box and type buttons are filled here directly, so this does not depend on the list
    // reporting a selection made by the program.
    ShowField(field);
    UpdateButtons();
}

// ---- Checks -----------------------------------------------------------------

cString cFieldDefinitionDlg::TypedName()
{
    cString typed;
    GetItemText(kNameEdit, typed);
    // Names are compared and stored in cleaned form. Four blanks, for instance, come out as an
    // empty name.
    return cPendingFieldStore::CleanName(typed.Text());
}

uint16_t cFieldDefinitionDlg::ChosenType()
{
    const uint16_t button = GetSelectedRadio(kTypeButtonBase + eng::fieldtype::kText);
    // The button's number less the base is the type code: base plus kMoney gives kMoney. With no
    // button chosen the type falls back to text.
    return button > kTypeButtonBase ? uint16_t(button - kTypeButtonBase) : eng::fieldtype::kText;
}

bool cFieldDefinitionDlg::Refuse(int16_t group, uint16_t number)
{
    cWarningBox box(GetWindow(), number, group, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.Run();
    return false;
}

// The type is checked before the name and the first refusal ends the check, so the user sees one
// box at a time. A new field, or a pending one the engine does not have yet, skips the rules about
// its former type.
bool cFieldDefinitionDlg::Accepts(eng::FieldId field, const cString& name, uint16_t type)
{
    const cPendingFieldEntry* entry = field ? store_.FindEntry(field) : nullptr;
    if (entry && type != eng::fieldtype::kText && !entry->Text(eFieldText::kDisplay).IsEmpty())
        return Refuse(kGroupTypeMessages, msg::kDisplayTextNeedsText);
    if (entry && !entry->isNew) {
        // The comparison uses the type the engine holds, not a staged one, so a picture field
        // stays a picture and another field cannot become one however often the type is edited in
        // this run.
        const uint16_t before = entry->committedType.type;
        if (before == eng::fieldtype::kPicture && type != before)
            return Refuse(kGroupTypeMessages, msg::kPictureStaysPicture);
        if (type == eng::fieldtype::kPicture && before != type)
            return Refuse(kGroupTypeMessages, msg::kPictureOnlyForNew);
        // A field with a restriction may move between text and keyword, but not to another type.
        const bool textOnly = entry->typeBlock.restriction != 0;
        if (textOnly && type != eng::fieldtype::kText && type != eng::fieldtype::kKeyword)
            return Refuse(kGroupTypeMessages, msg::kOnlyTextTypes);
    }
    if (const uint16_t refusal = store_.RefuseName(field, name)) {
        // The field that already has the name is selected before the box appears, so the user sees
        // the clash. This also puts that field's name and type in place of what was typed.
        if (refusal == msg::kNameInUse)
            SelectField(store_.FindPendingName(name, field));
        return Refuse(kGroupFieldMessages, refusal);
    }
    return true;
}

// ---- The list and the buttons' states -------------------------------------

cString cFieldDefinitionDlg::ListText(eng::FieldId field)
{
    cString text(store_.StagedName(field));
    // The tab parts the name from the type's name within one row.
    text.Append('\t');
    text.Append(cString(kGroupTypeNames, store_.StagedTypeBlock(field).type));
    return text;
}

void cFieldDefinitionDlg::FillList()
{
    cListBox* list = FindListItem(kFieldList);
    list->ResetContent();
    for (const auto& entry : store_.Entries())
        if (!entry->deleted)
            list->SetItemData(list->AddString(ListText(entry->fieldId).Text()), uint16_t(entry->fieldId));
}

void cFieldDefinitionDlg::ShowField(eng::FieldId field)
{
    if (!field)
        return;
    // The shown name and type are what UpdateButtons compares the controls with, so they must be
    // set whenever the controls are filled from a field.
    shownName_ = store_.StagedName(field);
    shownType_ = store_.StagedTypeBlock(field).type;
    SetItemText(kNameEdit, shownName_.Text());
    SelectRadioButton(uint16_t(kTypeButtonBase + shownType_));
}

void cFieldDefinitionDlg::UpdateButtons()
{
    const cString name = TypedName();
    const eng::FieldId selected = SelectedField();
    // Add looks at the name alone, so it can be enabled together with Change: with Name selected
    // and a free name typed, the user may either rename the field or add another.
    const bool canAdd = !name.IsEmpty() && !store_.FindPendingName(name, 0);
    // Passing the selected id leaves the field itself out of the search, so its own name does not
    // count as taken.
    const bool renamed = selected && !name.IsEmpty() && !(name == shownName_) &&
                         !store_.FindPendingName(name, selected);
    const bool retyped = selected && ChosenType() != shownType_;
    EnableItem(kCmdAddField, canAdd);
    // A changed type is enough to enable Change, even when the typed name could not be used;
    // Accepts still checks the name when the button is pressed.
    EnableItem(kCmdChangeField, selected && (renamed || retyped));
    EnableItem(kCmdDeleteField, selected != 0);
    EnableItem(kCmdOk, store_.PendingCount() > 0);
    if (auto* add = dynamic_cast<cPushButton*>(FindItem(kCmdAddField)))
        add->SetDefault(canAdd);
    // Exactly one of the two is made the default, so Enter adds a usable name and otherwise
    // presses OK.
    if (auto* ok = dynamic_cast<cPushButton*>(FindItem(kCmdOk)))
        ok->SetDefault(!canAdd);
}

// ---- OK -----------------------------------------------------------------------

bool cFieldDefinitionDlg::ApplyChanges()
{
    // The question comes before anything is committed, so answering No leaves the staged edits as
    // they were. A database just made holds no records to lose, so there it is not asked.
    if (existingRemoved_ && !newDatabase_) {
        cQuestionBox box(GetWindow(), msg::kConfirmRemoveFields, kGroupFieldMessages, kProgramCaptionString,
                         kPlainStringGroup, kBoxYesNo);
        if (box.Run() != kBoxAnswerYes)
            return false;
    }
    // Apply works on the committed state, so the staged names and types must be moved there first.
    store_.CommitStaged();
    try {
        store_.Apply();
    } catch (const cEngineError& failure) {
        // Only engine failures are turned into a box; other exceptions pass on to the caller. The
        // engine's own text is set into the message as its first parameter.
        cWarningBox box(GetWindow(), msg::kApplyFailed, kGroupFieldMessages, kProgramCaptionString,
                        kPlainStringGroup, kBoxOk);
        box.GetText().SubstituteParam(1, ReasonOf(failure));
        box.Run();
        return false;
    }
    return true;
}
