// The record choice of an export and a record copy.
#include "exchange/RetrieveChoiceDlg.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "engine/StringList.h"
#include "exchange/Constants.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"

namespace exchange {

// Offers the current records, all records or a saved retrieve, and copies the choice into the
// caller's spec. Run fills the list before the dialog starts; OK goes through Apply, which turns
// the list position into a spec, and only a successful Apply lets the dialog end. The session and
// both specs are held by reference or pointer, so they must outlive the dialog.
cRetrieveChoiceDlg::cRetrieveChoiceDlg(cWindow* owner, cEngineSession& session, cRetrieveSpec* current,
                                       cRetrieveSpec& chosen)
    : cBaseDialog(owner, 1), session_(session), current_(current), chosen_(chosen)
{
    LoadTemplate(kTemplateRetrieveChoice);
}

cListBox* cRetrieveChoiceDlg::List() const
{
    return FindListItem(kRetrieveChoiceList);
}

uint16_t cRetrieveChoiceDlg::Run()
{
    EnableItem(kCmdOk, 1);
    Fill();
    return cBaseDialog::Run();
}

void cRetrieveChoiceDlg::Fill()
{
    cListBox* list = List();
    if (!list)
        return;
    // Emptied first because Fill runs again after a failed Apply. The two fixed entries must then
    // go in first, as kCurrent and kAll are their positions.
    list->ResetContent();
    list->AddString(cString(kGroupExchange, kTextCurrentRecords, GetAppResourceModule()).Text());
    list->AddString(cString(kGroupExchange, kTextAllRecords, GetAppResourceModule()).Text());
    const std::unique_ptr<cStringList> names = session_.ListCatalogNames(eng::catalogkind::kRetrieve, 0);
    for (int32_t i = 0; names && i < names->Count(); ++i)
        list->AddString(names->At(i)->Text());
    list->SetCurSel(kCurrent);
}

bool cRetrieveChoiceDlg::Apply()
{
    cListBox* list = List();
    // A missing list counts as the first choice, so the list is known to exist where its item text
    // is read below.
    const int32_t position = list ? list->GetCurSel() : kCurrent;
    if (position == kCurrent && current_) {
        chosen_.CopySpecFrom(*current_);
        return true;
    }
    // Also takes position 0 when there is no current retrieve, and any negative position.
    if (position <= kAll) {
        chosen_.Clear();
        return true;
    }
    cSavedRetrieveSpec saved(session_);
    if (saved.ReadFromCatalog(list->ItemText(position).Text(), 0, 0) != 0)
        return false;
    chosen_.CopySpecFrom(saved.GetSpec());
    return true;
}

uint16_t cRetrieveChoiceDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdOk && !Apply()) {
        // The failed name may be gone from the catalog, so the names are read again. The command
        // counts as handled and the dialog stays open.
        Fill();
        return 1;
    }
    if (command == kCmdOk || command == kCmdCancel) {
        SetResult(command);
        EndDialog();
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

void cRetrieveChoiceDlg::OnListNotify(cView*)
{
    EnableItem(kCmdOk, 1);
}

void cRetrieveChoiceDlg::OnListDoubleClick(cView* list)
{
    // Sent as the OK command, so an unreadable retrieve is handled the same way.
    if (list == List())
        DoCommand(kCmdOk);
}

}  // namespace exchange
