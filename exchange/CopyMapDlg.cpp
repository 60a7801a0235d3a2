// The copy's field matching with its records, order and saved copies.
#include "exchange/CopyMapDlg.h"

#include "core/AppServices.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/SavedSpec.h"
#include "engine/StringList.h"
#include "exchange/Constants.h"
#include "exchange/RetrieveChoiceDlg.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/Constants.h"
#include "query/SortSpecDlg.h"

#include <algorithm>
#include <cstdlib>

namespace exchange {

// Adds a record choice, a sort order and saved copies to the field matching. One saved spec
// carries them: the records and the order are changed in it as they are chosen, while the links
// live in the base class and reach the spec only through StoreMapping, before a save and on OK.
// Loading goes the other way: it replaces the spec and rebuilds the links from it.
cCopyMapDlg::cCopyMapDlg(cWindow* owner, cEngineSession& source, cEngineSession& target, cRetrieveSpec* current)
    : cFieldMapDlg(owner, source, target), source_(source), current_(current),
      spec_(std::make_unique<cSavedCopySpec>(source))
{
    FillSaved();
}

cCopyMapDlg::~cCopyMapDlg() = default;

cComboBox* cCopyMapDlg::SavedBox() const
{
    // Null when the item is missing or is no combo box; the callers test for that.
    return dynamic_cast<cComboBox*>(FindItem(kCopySaved));
}

uint16_t cCopyMapDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCopyRecordsButton:
        ChooseRecords();
        return 1;
    case kCopySortButton:
        ChooseSortOrder();
        return 1;
    case kCopySave: {
        cString name;
        GetItemText(kCopySaveName, name);
        // An empty name saves nothing, and the dialog goes on.
        if (!name.IsEmpty())
            SaveAs(name.Text());
        return 1;
    }
    case kCmdOk:
        StoreMapping();
        return cFieldMapDlg::DoCommand(command, source, value);
    default:
        return cFieldMapDlg::DoCommand(command, source, value);
    }
}

void cCopyMapDlg::OnListNotify(cView* list)
{
    cComboBox* saved = SavedBox();
    if (saved && list == saved && saved->GetCurSel() >= 0)
        LoadSaved(saved->ItemText(saved->GetCurSel()).Text());
    cFieldMapDlg::OnListNotify(list);
}

uint16_t cCopyMapDlg::ChooseRecords()
{
    // The dialog is handed the spec's own retrieve, so nothing is copied back here, unlike after
    // the sort dialog.
    cRetrieveChoiceDlg choice(GetWindow(), source_, current_, spec_->GetSpec());
    choice.SetItemText(kCmdOk, cString(kGroupExchange, kTextCopyButton, GetAppResourceModule()).Text());
    return choice.Run();
}

uint16_t cCopyMapDlg::ChooseSortOrder()
{
    cSortSpecDlg sort(GetWindow(), source_, &spec_->GetSortSpec());
    const uint16_t result = sort.Run();
    // Only OK takes the new order over; otherwise the spec keeps its old one.
    if (result == kCmdOk)
        spec_->GetSortSpec().CopySpecFrom(sort.GetSpec());
    return result;
}

void cCopyMapDlg::StoreMapping()
{
    cCopySpec& copy = spec_->GetCopySpec();
    // Cleared first, or fields unlinked since the last store would stay in the spec.
    copy.Clear();
    for (const auto& [from, into] : Pairs())
        copy.SetFieldNumber(from, into);
}

void cCopyMapDlg::SaveAs(const char* name)
{
    // The catalog entry is written from the spec, so the current links have to be in it first.
    StoreMapping();
    CheckEngineStatus(source_.GetSessionNumber(), spec_->WriteToCatalog(name, 1, 0));
    FillSaved();
    if (cComboBox* saved = SavedBox())
        saved->SetCurSel(saved->FindStringExact(-1, name));
}

bool cCopyMapDlg::LoadSaved(const char* name)
{
    // Read into a fresh spec, so that a failed read leaves the present spec and links as they are.
    auto loaded = std::make_unique<cSavedCopySpec>(source_);
    if (loaded->ReadFromCatalog(name, 0, 0) != 0)
        return false;
    spec_ = std::move(loaded);
    UnlinkAll();
    const std::vector<eng::FieldId>& sources = SourceIds();
    for (size_t s = 0; s < sources.size(); ++s) {
        cString text;
        spec_->GetCopySpec().GetFieldText(sources[s], text);
        // A text of "7" gives target id 7. An empty or non-numeric text gives 0, which the test
        // below skips, as it does an id this target lacks.
        const long into = std::strtol(text.Text(), nullptr, 10);
        const auto& targets = Targets();
        const auto found = std::find_if(targets.begin(), targets.end(),
                                        [&](const TargetField& field) { return long(field.id) == into; });
        if (into > 0 && found != targets.end())
            Link(size_t(found - targets.begin()), s);
    }
    return true;
}

void cCopyMapDlg::FillSaved()
{
    cComboBox* saved = SavedBox();
    if (!saved)
        return;
    saved->ResetContent();
    const std::unique_ptr<cStringList> names = source_.ListCatalogNames(eng::catalogkind::kCopy, 0);
    for (int32_t i = 0; names && i < names->Count(); ++i)
        saved->AddString(names->At(i)->Text());
}

}  // namespace exchange
