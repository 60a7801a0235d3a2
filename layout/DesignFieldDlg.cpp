// The designers' field dialog.
#include "layout/DesignFieldDlg.h"

#include "controls/OwnerDrawItems.h"
#include "controls/OwnerDrawLists.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "layout/Constants.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "platform/kssclutl/Exception.h"

#include <set>
#include <string>

// Fills a list with the database's field names, disables those that other display fields show, and
// turns the selected name back into a field number. The constructor builds the entries: items_
// owns them while the list holds plain pointers, so the destructor empties the list before the
// members go. Selection changes, whether by the user or through SelectName, end in UpdateOkButton,
// which takes its answer from HasSelection. OK and the double click meet in DoCommand, which asks
// HasSelection again before it closes the dialog.
cDesignFieldDlg::cDesignFieldDlg(cWindow* owner, cEngineSession* session, const cGraphicList* layout,
                                 uint16_t templateNumber, uint16_t current)
    : cBaseDialog(owner, 1), session_(session)
{
    LoadTemplate(templateNumber);
    list_ = dynamic_cast<cOwnerDrawItemList*>(FindItem(kFieldList));
    ok_ = FindItem(kOk);
    // The other methods use both pointers without a check, so a template that lacks either control
    // must stop the construction here.
    if (!list_ || !ok_)
        throw cResourceException();
    list_->Empty();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (database) {
        // The fields other display fields show already.
        std::set<std::string> shown;
        if (layout) {
            const std::unique_ptr<cFieldCollection> fields = layout->CollectDisplayFields(true, false);
            for (cGraphicObject* object : *fields) {
                const uint16_t id = static_cast<cDisplayField*>(object)->GetFieldNumber();
                // The object's own field stays out of the set. With fields 3, 5 and 7 on the
                // layout and 5 current, the names of 3 and 7 are disabled and 5 can be chosen
                // again.
                if (id != current)
                    shown.insert(database->GetFieldNameString(id).Bytes());
            }
        }
        const std::string currentName = current != kNoField ? database->GetFieldNameString(current).Bytes() : "";
        int32_t selected = 0;
        const std::unique_ptr<cStringList> names = database->GetFieldNamesOfType(0xFFFF);
        for (int32_t i = 0; i < names->Count(); ++i) {
            const std::string name = names->At(i)->Bytes();
            if (!currentName.empty() && name == currentName)
                selected = i;
            auto item = std::make_unique<cOwnerDrawStrObject>(name.c_str());
            item->SetEnabled(shown.count(name) == 0);
            list_->AddItem(item.get());
            // Moving the unique_ptr leaves the entry at the same address, so the pointer just
            // given to the list stays valid.
            items_.push_back(std::move(item));
        }
        list_->Redraw(1);
        // Without a match the first entry is selected, even when it is disabled; OK is then off.
        if (!items_.empty())
            list_->SetSelection(selected);
    }
    UpdateOkButton();
}

cDesignFieldDlg::~cDesignFieldDlg()
{
    // The entries are the dialog's.
    list_->Empty();
}

bool cDesignFieldDlg::HasSelection() const
{
    const cOwnerDrawObject* item = list_->ItemAt(list_->GetSelection());
    return item && item->IsEnabled();
}

uint16_t cDesignFieldDlg::GetChosenField() const
{
    // Whether the entry is enabled is not asked here; that is the part of HasSelection.
    const cOwnerDrawObject* item = list_->ItemAt(list_->GetSelection());
    cEngineDatabase* database = session_ ? session_->GetDatabase() : nullptr;
    if (!item || !database)
        return 0;
    cString name;
    item->GetText(name);
    return uint16_t(database->FindFieldByName(name.Text()));
}

std::vector<std::pair<std::string, bool>> cDesignFieldDlg::GetEntries() const
{
    std::vector<std::pair<std::string, bool>> entries;
    for (const auto& item : items_)
        entries.emplace_back(item->Text().Bytes(), item->IsEnabled());
    return entries;
}

bool cDesignFieldDlg::SelectName(const char* name)
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->Text().Compare(name) == 0) {
            list_->SetSelection(int32_t(i));
            UpdateOkButton();
            return true;
        }
    return false;
}

uint16_t cDesignFieldDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command != kOk)
        return cBaseDialog::DoCommand(command, source, value);
    // The command counts as handled, but the dialog stays open.
    if (!HasSelection())
        return 1;
    SetResult(command);
    EndDialog();
    return 1;
}

void cDesignFieldDlg::OnListNotify(cView* list)
{
    if (list == list_->GetView())
        UpdateOkButton();
}

void cDesignFieldDlg::OnListDoubleClick(cView* list)
{
    if (list == list_->GetView() && HasSelection())
        DoCommand(kOk);
}

void cDesignFieldDlg::UpdateOkButton()
{
    ok_->Enable(HasSelection());
}
