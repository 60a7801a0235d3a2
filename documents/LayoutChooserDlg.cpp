/*
 * Runs the dialogs in which the user chooses a layout or report from a list of catalog entries.
 * Execute fills the list through the virtual FillList, then runs the dialog; a change of selection
 * passes through SelectionChanged to UpdateButtons, which decides whether the open button is
 * enabled. The button, a double click and the default action all end in DoCommand, which closes
 * the dialog only if ValidateChoice agrees. Derived dialogs override these steps to filter by
 * kind, preselect a name, offer new reports or add a spec choice and a preview. The rows are
 * borrowed from the layout list, so they are taken out before the dialog is destroyed.
 */
#include "documents/LayoutChooserDlg.h"

#include "controls/OwnerDrawLists.h"
#include "core/AppServices.h"
#include "documents/CatalogAccess.h"
#include "documents/Constants.h"
#include "documents/LayoutItem.h"
#include "documents/LayoutList.h"
#include "documents/Protected.h"
#include "documents/TextBox.h"
#include "engine/EngineSession.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"

#include <array>
#include <string>
#include <vector>

namespace {

// The room for the engine's text of an entry in use (its holder).
constexpr size_t kLastErrorTextSize = 32;

// The kind selector's values and the kind filters they stand for.
struct cKindChoice {
    uint16_t value;
    uint16_t filter;
};
constexpr cKindChoice kKindChoices[] = {
    {kKindChoiceAll, 0},
    {kKindChoiceFreeForm, eng::catalogkind::kFreeFormReport},
    {kKindChoiceColumnar, eng::catalogkind::kColumnarReport},
    {kKindChoiceLabels, eng::catalogkind::kMailingLabel},
    {kKindChoiceStoredText, kKindStoredTextReport},
};

uint16_t FilterOfChoice(uint32_t value)
{
    for (const cKindChoice& choice : kKindChoices)
        if (choice.value == value)
            return choice.filter;
    // A value not in the table filters nothing: 0 is the filter that lets every kind through.
    return 0;
}

// The reverse of FilterOfChoice; a filter without a choice of its own shows as the choice for all
// kinds.
uint16_t ChoiceOfFilter(uint16_t filter)
{
    for (const cKindChoice& choice : kKindChoices)
        if (choice.filter == filter)
            return choice.value;
    return kKindChoiceAll;
}

// Fills the selector from the kind choice list of the resource library:
// {16-bit value, zero-ended text} pairs ended by the value 0.
void LoadKindChoices(cComboBox& selector)
{
    std::vector<uint8_t> bytes;
    const cModule* module = GetAppResourceModule();
    if (!module || !module->FindData(ResourceType::kRcData, kResourceKindChoices, bytes))
        throw cResourceException();
    size_t at = 0;
    // Values are stored low byte first. For example, the bytes 5, 0, 'A', 'B', 0, 0, 0 give one
    // row "AB" with the value 5, and the next value 0 ends the list. The bounds tests also end the
    // loop when the data stops without that closing 0.
    while (at + 2 <= bytes.size()) {
        const uint16_t value = uint16_t(bytes[at] | bytes[at + 1] << 8);
        at += 2;
        if (value == 0)
            break;
        std::string text;
        while (at < bytes.size() && bytes[at] != 0)
            text.push_back(char(bytes[at++]));
        ++at;
        // The value is attached to the row that AddString answers, so later lookups go by the
        // value and need not know the row order.
        selector.SetItemData(selector.AddString(text.c_str()), value);
    }
}

cComboBox& ComboItem(const cDialog& dialog, uint16_t id)
{
    // The cast gives null for an item of another class as well as for a missing one, so a template
    // that does not fit ends in the exception either way.
    auto* box = dynamic_cast<cComboBox*>(dialog.FindItem(id));
    if (!box)
        throw cResourceException();
    return *box;
}

// The template's owner-drawn list or combo box of the id.
cOwnerDrawItemList& ItemListOf(const cDialog& dialog, uint16_t id)
{
    auto* list = dynamic_cast<cOwnerDrawItemList*>(dialog.FindItem(id));
    if (!list)
        throw cResourceException();
    return *list;
}

}  // namespace

// ---- cLayoutChooserDlg ------------------------------------------------------

cLayoutChooserDlg::cLayoutChooserDlg(cWindow* parent, cEngineSession* session, cLayoutList* list,
                                     uint16_t templateNumber, uint16_t lookupFlag, uint16_t includeAdded)
    : cBaseDialog(parent, 1), lookupFlag_(lookupFlag), includeAdded_(includeAdded), session_(session), layouts_(list)
{
    // The items can be looked up only after the template is loaded. A template without the list or
    // the open button makes the constructor throw.
    LoadTemplate(templateNumber);
    list_ = &ItemListOf(*this, kChooserList);
    openButton_ = FindItem(kChooserOpen);
    if (!openButton_)
        throw cResourceException();
    list_->Empty();
    openButton_->Disable();
}

cLayoutChooserDlg::~cLayoutChooserDlg()
{
    // The entries belong to the layout list.
    list_->Empty();
}

cLayoutItem* cLayoutChooserDlg::GetChosenItem() const
{
    // The cast holds because AddEntries, which fills this list, adds nothing but cLayoutItem
    // entries. Callers must expect null when nothing is selected.
    return static_cast<cLayoutItem*>(list_->ItemAt(list_->GetSelection()));
}

uint16_t cLayoutChooserDlg::Execute()
{
    // Called here and not in the constructor, where a virtual call would not reach the derived
    // class's FillList.
    FillList();
    return cBaseDialog::Execute();
}

uint16_t cLayoutChooserDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kChooserOpen)
        return cBaseDialog::DoCommand(command, source, value);
    RunProtected([&] {
        // A refused choice leaves the result unset and the dialog open, yet the command still
        // answers 1 as handled. The preview command of cReportPickDlg relies on the result being
        // set only after validation.
        if (!ValidateChoice())
            return;
        SetResult(command);
        EndDialog();
    });
    return 1;
}

void cLayoutChooserDlg::DefaultAction()
{
    DoCommand(kChooserOpen, nullptr, 0);
}

void cLayoutChooserDlg::OnListNotify(cView* list)
{
    // A dialog may hold other lists, such as the spec selector of cReportPickDlg; their
    // notifications must not affect the open button.
    if (list == list_->GetView())
        SelectionChanged();
}

void cLayoutChooserDlg::OnListDoubleClick(cView* list)
{
    if (list == list_->GetView())
        DoCommand(kChooserOpen, list, 0);
}

void cLayoutChooserDlg::FillList()
{
    AddEntries(0, 0);
}

// Kind 0 with key 0 takes every kind; otherwise both must match, so a form layout with a nonzero
// key is left out when asked for with key 0. Entries not in the catalog appear only if
// includeAdded_ is set.
void cLayoutChooserDlg::AddEntries(uint16_t kind, uint16_t key)
{
    // Taking the old rows out first lets this be called again for another kind without duplicates.
    // The entries themselves stay with the layout list.
    list_->Empty();
    const bool all = kind == 0 && key == 0;
    // The temporary entry, when there is one, sits at index 0 and is never offered, so the loop
    // starts at 1.
    for (int32_t index = layouts_->HasTemporary() ? 1 : 0; index < layouts_->Count(); ++index) {
        cLayoutItem* item = layouts_->At(index);
        const bool ofKind = all || (item->GetKind() == kind && item->GetKey() == key);
        if (ofKind && (includeAdded_ || item->IsInCatalog()))
            list_->AddItem(item);
    }
    list_->Redraw(1);
}

void cLayoutChooserDlg::SelectionChanged()
{
    UpdateButtons();
}

void cLayoutChooserDlg::UpdateButtons()
{
    openButton_->Enable(list_->GetSelection() != cOwnerDrawItemList::kNone);
}

// Asks the engine about the entry at the moment of opening, since the list was filled earlier and
// the entry may since have been removed or locked. Status 0 accepts; every other status refuses
// and keeps the dialog open.
uint16_t cLayoutChooserDlg::ValidateChoice()
{
    const cLayoutItem* item = GetChosenItem();
    if (!item || !session_)
        return 0;
    const char* name = item->Text().Text();
    switch (FindCatalogEntry(*session_, item->GetKind(), name, lookupFlag_)) {
    case 0:
        return 1;
    case eng::status::kNoCatalogEntry:
        ShowTextBox<cStopBox>(GetWindow(), kGroupDocumentMessages, kMessageNoSuchEntry, {name});
        return 0;
    case eng::status::kLockedByOther: {
        // Zero-filled, so the text reads as empty if the engine supplies none; the message without
        // a holder is then shown.
        std::array<char, kLastErrorTextSize> holder{};
        session_->GetLastErrorText(holder);
        if (holder[0])
            ShowTextBox<cStopBox>(GetWindow(), kGroupDocumentMessages, kMessageEntryInUseBy, {name, holder.data()});
        else
            ShowTextBox<cStopBox>(GetWindow(), kGroupDocumentMessages, kMessageEntryInUse, {name});
        return 0;
    }
    default:
        return 0;
    }
}

// ---- cLayoutNameDlg ---------------------------------------------------------

cLayoutNameDlg::cLayoutNameDlg(cWindow* parent, cEngineSession* session, cLayoutList* list, const char* currentName,
                               uint16_t lookupFlag, uint16_t includeAdded)
    : cLayoutChooserDlg(parent, session, list, kTemplateLayoutName, lookupFlag, includeAdded), currentName_(currentName)
{
}

void cLayoutNameDlg::FillList()
{
    AddEntries(eng::catalogkind::kFormLayout, 0);
    int32_t current = cOwnerDrawItemList::kNone;
    // Stops at the first match. If the current name is not listed, `current` stays kNone and the
    // dialog opens with nothing selected.
    for (int32_t row = 0; row < List().GetCount() && current == cOwnerDrawItemList::kNone; ++row) {
        const auto* item = static_cast<const cLayoutItem*>(List().ItemAt(row));
        if (item->GetKind() == eng::catalogkind::kFormLayout && item->GetKey() == 0 && item->Text() == currentName_)
            current = row;
    }
    List().SetSelection(current);
    // Called directly so that the open button matches the preselected row from the start;
    // AddEntries does not update the buttons.
    SelectionChanged();
}

// ---- cReportListDlg ---------------------------------------------------------

cReportListDlg::cReportListDlg(cWindow* parent, cEngineSession* session, cLayoutList* list, uint16_t templateNumber,
                               uint16_t kindFilter, uint16_t lookupFlag)
    : cLayoutChooserDlg(parent, session, list, templateNumber, lookupFlag, 1), kindFilter_(kindFilter)
{
    // Loaded before Execute, because FillList finds the row to select by the values attached here.
    LoadKindChoices(ComboItem(*this, kChooserKindSelector));
}

cReportListDlg::~cReportListDlg() = default;

uint16_t cReportListDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kChooserKindSelector)
        return cLayoutChooserDlg::DoCommand(command, source, value);
    const cComboBox& selector = ComboItem(*this, kChooserKindSelector);
    kindFilter_ = FilterOfChoice(selector.GetItemData(selector.GetCurSel()));
    AddEntries(kindFilter_, 0);
    // The refill replaces the rows, so whether the open button may be used has to be worked out
    // again.
    UpdateButtons();
    return 1;
}

void cReportListDlg::FillList()
{
    cComboBox& selector = ComboItem(*this, kChooserKindSelector);
    const uint16_t wanted = ChoiceOfFilter(kindFilter_);
    // Rows are matched by their attached value, not by position, so the order in the resource does
    // not matter.
    for (int32_t row = 0; row < selector.GetCount(); ++row)
        if (selector.GetItemData(row) == wanted)
            selector.SetCurSel(row);
    AddEntries(kindFilter_, 0);
}

// ---- cReportOpenDlg ---------------------------------------------------------

cReportOpenDlg::cReportOpenDlg(cWindow* parent, cEngineSession* session, cLayoutList* list, uint16_t templateNumber,
                               uint16_t lookupFlag)
    : cReportListDlg(parent, session, list, templateNumber, 0, lookupFlag)
{
    SelectRadioButton(kChooserOpenExisting);
}

uint16_t cReportOpenDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kChooserOpenExisting:
        UpdateButtons();
        return 1;
    case kChooserNewFreeForm:
    case kChooserNewColumnar:
    case kChooserNewLabels:
        // A new report needs no entry, so the list gives up its selection; UpdateButtons then
        // enables the open button because of the radio choice.
        List().SetSelection(cOwnerDrawItemList::kNone);
        UpdateButtons();
        return 1;
    case kChooserOpen:
        // The new kind must be settled before the base class handles the command, because that
        // calls ValidateChoice, which reads it. With the labels radio chosen, newKind_ becomes
        // kMailingLabel and the dialog closes without a catalog lookup; with the existing one, it
        // returns to 0 and the selected entry is checked.
        switch (GetSelectedRadio(kChooserNewGroup)) {
        case kChooserNewLabels: newKind_ = eng::catalogkind::kMailingLabel; break;
        case kChooserNewFreeForm: newKind_ = eng::catalogkind::kFreeFormReport; break;
        case kChooserNewColumnar: newKind_ = eng::catalogkind::kColumnarReport; break;
        default: newKind_ = 0; break;
        }
        newKey_ = 0;
        return cReportListDlg::DoCommand(command, source, value);
    default:
        return cReportListDlg::DoCommand(command, source, value);
    }
}

void cReportOpenDlg::SelectionChanged()
{
    // Picking an entry while a new report is chosen switches back to opening an existing one. The
    // radio must change first, because UpdateButtons reads it.
    if (!OpensExisting())
        SelectRadioButton(kChooserOpenExisting);
    cReportListDlg::SelectionChanged();
}

void cReportOpenDlg::UpdateButtons()
{
    // Only an existing report depends on a selected row; for a new one the open button is always
    // enabled.
    if (OpensExisting())
        cReportListDlg::UpdateButtons();
    else
        EnableItem(kChooserOpen, 1);
}

uint16_t cReportOpenDlg::ValidateChoice()
{
    // A new report has no catalog entry yet, so there is nothing to look up.
    if (newKind_ || newKey_)
        return 1;
    return cReportListDlg::ValidateChoice();
}

bool cReportOpenDlg::OpensExisting()
{
    return GetSelectedRadio(kChooserNewGroup) == kChooserOpenExisting;
}

// ---- cReportPickDlg ---------------------------------------------------------

cReportPickDlg::cReportPickDlg(cWindow* parent, cEngineSession* session, cLayoutList* reportList,
                               const cCollection<cString>* retrieveSpecNames, uint16_t templateNumber,
                               uint16_t lookupFlag)
    : cReportListDlg(parent, session, reportList, templateNumber, 0, lookupFlag),
      specs_(&ItemListOf(*this, kChooserSpecSelector))
{
    constexpr uint16_t kChoiceFlags = cOwnerDrawObject::kOwnText | cOwnerDrawObject::kNotStored;
    const cModule* module = GetAppResourceModule();
    // These two rows must stay first and in this order: GetSpecChoice tells them by position, 0
    // for no spec and 1 for the current one, and takes rows from 2 on as names.
    for (uint16_t number : {kTextNoSpec, kTextCurrentSpec})
        specs_->AddItem(new cOwnerDrawStrObject(cString(kGroupTaskTexts, number, module).Text(), kChoiceFlags));
    if (retrieveSpecNames)
        for (const cString* name : *retrieveSpecNames)
            specs_->AddItem(new cOwnerDrawStrObject(name->Text(), cOwnerDrawObject::kOwnText));
    specs_->SetSelection(0);
}

cReportPickDlg::~cReportPickDlg() = default;

uint16_t cReportPickDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kChooserPreview)
        return cReportListDlg::DoCommand(command, source, value);
    // Preview goes through the same checks as opening. Only when those set the open result is it
    // changed to preview; a refused choice leaves the dialog open.
    cReportListDlg::DoCommand(kChooserOpen, source, value);
    if (GetResult() == kChooserOpen)
        SetResult(kChooserPreview);
    return 1;
}

void cReportPickDlg::UpdateButtons()
{
    cReportListDlg::UpdateButtons();
    // The base class has just set the open button, so preview copies its state and the two are
    // enabled together.
    const cView* print = FindItem(kChooserOpen);
    EnableItem(kChooserPreview, print && print->IsEnabled() ? 1 : 0);
}

void cReportPickDlg::GetSpecChoice(cString& name, uint16_t& noSpec, uint16_t& currentSpec) const
{
    const int32_t chosen = specs_->GetSelection();
    name.Clear();
    // No selection (-1) counts as no spec, like row 0. Row 1 sets only currentSpec, and row 3
    // leaves both flags 0 and answers the second retrieve spec name.
    noSpec = chosen <= 0 ? 1 : 0;
    currentSpec = chosen == 1 ? 1 : 0;
    if (chosen > 1)
        specs_->ItemAt(chosen)->GetText(name);
}
