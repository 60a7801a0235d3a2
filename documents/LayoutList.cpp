/*
 * Keeps the layouts or reports of a session in order and mirrors them in an optional list control.
 * The list owns the items and the control only shows them, so an item leaves the control before it
 * is deleted. At most one temporary entry exists; it sits at index 0, outside the order, and the
 * methods that sort or remove entries step around it. Refresh replaces the catalog's entries but
 * keeps the session's own, which RemoveUnsaved drops.
 */
#include "documents/LayoutList.h"

#include "controls/OwnerDrawLists.h"
#include "documents/CatalogAccess.h"
#include "documents/Constants.h"
#include "documents/LayoutItem.h"
#include "documents/Protected.h"
#include "engine/StringList.h"

namespace {

constexpr uint16_t kTemporaryFlags = cOwnerDrawObject::kOwnText | cOwnerDrawObject::kNotStored;

cLayoutItem* NewItem(const char* name, uint16_t kind, uint16_t key, uint16_t flags, uint16_t catalogFlag)
{
    if (kind == eng::catalogkind::kFormLayout)
        return new cLayoutItem(name, flags, catalogFlag);
    return new cLayoutItem(name, kind, key, flags, catalogFlag);
}

}  // namespace

cLayoutList::cLayoutList(cEngineSession* session, cOwnerDrawItemList* control) : session_(session), control_(control)
{
    if (control_)
        control_->Empty();
}

cLayoutList::~cLayoutList()
{
    // The control is emptied while the items still exist, since it must not be left showing
    // deleted ones.
    if (control_)
        control_->Empty();
    DeleteAll();
    if (control_)
        control_->Redraw(1);
}

cLayoutItem* cLayoutList::Find(const char* name, uint16_t catalogKey, uint16_t kind, uint16_t key) const
{
    for (cLayoutItem* item : *this) {
        if (item->GetKind() != kind || item->GetKey() != key)
            continue;
        // Names must match exactly here, though the list's order ignores case. A catalogKey of 0
        // means that only the name counts; kind and key must agree in either case.
        if (item->Text().Compare(name, kCompareExact) == 0 || (catalogKey != 0 && item->GetCatalogKey() == catalogKey))
            return item;
    }
    return nullptr;
}

cLayoutItem* cLayoutList::FindForm(const char* name) const
{
    return Find(name, 0, eng::catalogkind::kFormLayout, 0);
}

cLayoutItem* cLayoutList::FindReport(const char* name, uint16_t kind, uint16_t key) const
{
    return Find(name, 0, kind, key);
}

int32_t cLayoutList::IndexOf(const char* name, uint16_t kind, uint16_t key) const
{
    for (int32_t index = 0; index < Count(); ++index) {
        const cLayoutItem* item = At(index);
        if (item->GetKind() == kind && item->GetKey() == key && item->Text().Compare(name, kCompareExact) == 0)
            return index;
    }
    return -1;
}

void cLayoutList::GetNameAt(int32_t index, cString& name) const
{
    if (const cLayoutItem* item = At(index))
        name.Assign(item->Text());
    else
        name.Clear();
}

cLayoutItem* cLayoutList::GetTemporary() const
{
    return temporary_ ? At(0) : nullptr;
}

void cLayoutList::AddItem(cLayoutItem* item)
{
    // Tells RemoveUnsaved that there is something to look for.
    added_ = true;
    AddInOrder(item);
    FillControl();
}

cLayoutItem* cLayoutList::AddForm(const char* name)
{
    return AddReport(name, eng::catalogkind::kFormLayout, 0);
}

cLayoutItem* cLayoutList::AddReport(const char* name, uint16_t kind, uint16_t key)
{
    return MakeSessionEntry(name, kind, key, cOwnerDrawObject::kOwnText, &cLayoutList::AddItem);
}

void cLayoutList::InsertTemporary(cLayoutItem* item)
{
    // An earlier temporary entry is deleted first, which keeps the limit of one.
    RemoveTemporary();
    InsertAt(0, item);
    temporary_ = true;
    if (control_)
        control_->InsertItem(0, item);
    Renumber();
}

cLayoutItem* cLayoutList::InsertTemporaryForm(const char* name)
{
    return InsertTemporaryReport(name, eng::catalogkind::kFormLayout, 0);
}

cLayoutItem* cLayoutList::InsertTemporaryReport(const char* name, uint16_t kind, uint16_t key)
{
    return MakeSessionEntry(name, kind, key, kTemporaryFlags, &cLayoutList::InsertTemporary);
}

void cLayoutList::RemoveTemporary()
{
    if (!temporary_)
        return;
    // The item is still needed to find its row in the control, so it is deleted only after
    // TakeOut.
    cLayoutItem* item = RemoveAt(0);
    temporary_ = false;
    TakeOut(item);
    delete item;
    Renumber();
}

void cLayoutList::RemoveUnsaved()
{
    if (!added_)
        return;
    // The temporary entry is not in the catalog either, so the loop has to stop short of index 0
    // while there is one.
    const int32_t first = temporary_ ? 1 : 0;
    // Runs backwards so that a removal does not shift the indexes still to be visited.
    for (int32_t index = Count() - 1; index >= first; --index) {
        if (At(index)->IsInCatalog())
            continue;
        cLayoutItem* item = RemoveAt(index);
        TakeOut(item);
        delete item;
    }
    added_ = false;
    Renumber();
}

void cLayoutList::Refresh()
{
    if (control_)
        control_->Empty();
    {
        // Whatever happens while the catalog is read, the temporary entry
        // goes back to the top.
        struct cKeepOnTop {
            cLayoutList& list;
            cLayoutItem* item;
            ~cKeepOnTop()
            {
                if (item)
                    list.InsertAt(0, item);
            }
        } temporary{*this, temporary_ ? RemoveAt(0) : nullptr};

        // The session's entries are moved aside so that DeleteAll destroys only those that came
        // from the catalog, which Load reads anew.
        cCollection<cLayoutItem> sessionEntries;
        for (int32_t index = Count() - 1; index >= 0; --index)
            if (!At(index)->IsInCatalog())
                sessionEntries.Add(RemoveAt(index));
        DeleteAll();
        for (cLayoutItem* item : sessionEntries)
            Add(item);
        Load();
        Compact();
    }
    // Comes after the block so that the temporary entry is back at index 0 and gets the control's
    // first row.
    FillControl();
}

void cLayoutList::FillControl()
{
    if (!control_)
        return;
    control_->Empty();
    for (int32_t index = 0; index < Count(); ++index) {
        At(index)->SetPosition(index);
        control_->AddItem(At(index));
    }
    control_->Redraw(1);
}

void cLayoutList::LoadKind(uint16_t kind)
{
    if (!session_)
        return;
    // The outer call guards the reading of the names and the inner one each single entry, so that
    // trouble with one name is handled apart from the rest.
    RunProtected([&] {
        const std::unique_ptr<cStringList> names = ListCatalogNames(*session_, kind);
        for (const cString* name : *names)
            RunProtected([&] { Add(NewItem(name->Text(), kind, 0, cOwnerDrawObject::kOwnText, 1)); });
    });
}

cLayoutItem* cLayoutList::MakeSessionEntry(const char* name, uint16_t kind, uint16_t key, uint16_t flags,
                                           void (cLayoutList::*place)(cLayoutItem*))
{
    cLayoutItem* item = nullptr;
    RunProtected([&] {
        cLayoutItem* made = NewItem(name, kind, key, flags, 0);
        (this->*place)(made);
        // Set last, so a result that is not null means the item was both made and placed.
        item = made;
    });
    return item;
}

void cLayoutList::AddInOrder(cLayoutItem* item)
{
    // With the temporary entry out, Add and Compact handle only the ordered entries, and it
    // returns to index 0 afterwards.
    cLayoutItem* top = temporary_ ? RemoveAt(0) : nullptr;
    Add(item);
    Compact();
    if (top)
        InsertAt(0, top);
}

// Takes the item out of the control only; the caller still has to delete it.
void cLayoutList::TakeOut(cLayoutItem* item)
{
    if (control_)
        control_->RemoveItem(control_->IndexOf(item));
}

void cLayoutList::Renumber()
{
    // Positions are the control's rows, or -1 for all items when there is no control.
    for (cLayoutItem* item : *this)
        item->SetPosition(control_ ? control_->IndexOf(item) : -1);
}

void cFormLayoutList::Load()
{
    LoadKind(eng::catalogkind::kFormLayout);
}

void cReportLayoutList::Load()
{
    // The kinds may be read in any order, as the list sorts by name first: Budget (23) comes
    // before Sales (21).
    for (uint16_t kind : {eng::catalogkind::kFreeFormReport, eng::catalogkind::kColumnarReport,
                          eng::catalogkind::kMailingLabel, kKindStoredTextReport})
        LoadKind(kind);
}
