// The tool bar's layout box of the documents that show a form.
#include "documents/LayoutBox.h"

#include "controls/Constants.h"
#include "controls/OwnerDrawLists.h"
#include "core/ControlsProvider.h"
#include "documents/DocumentServices.h"
#include "documents/LayoutItem.h"
#include "documents/LayoutList.h"

cToolBarItem* ShownLayoutBox(cAppToolDirector* toolBar)
{
    cAppToolDirector* director = toolBar ? toolBar : DocumentServices().GetToolDirector();
    cToolBarItem* box = director ? director->FindItem(kToolLayoutBox) : nullptr;
    // A box whose state is zero counts as absent, so callers need only one null test.
    return box && box->GetState() ? box : nullptr;
}

bool ListLayoutName(cFormLayoutList& list, const cString& name)
{
    // An empty name is never listed, and a name already present is not added twice; both answer
    // false.
    if (name.IsEmpty() || list.FindForm(name.Text()))
        return false;
    list.AddForm(name.Text());
    return true;
}

void RefreshLayoutList(cFormLayoutList* list, const cString& name)
{
    if (!list)
        return;
    // The name goes in after the re-read, so it is present even when the catalog lacks it.
    list->Refresh();
    ListLayoutName(*list, name);
}

void ShowLayoutNameInBox(cFormLayoutList* list, const cString& name, cToolBarItem* box)
{
    if (!box)
        box = ShownLayoutBox(nullptr);
    if (!box)
        return;
    // A missing list and an unlisted name both end as kNone, so the box never keeps showing an
    // earlier layout's entry.
    const cLayoutItem* item = list ? list->FindForm(name.Text()) : nullptr;
    box->SetSelection(int16_t(item ? item->GetPosition() : cOwnerDrawItemList::kNone));
}

void SelectLayoutInBox(cFormLayoutList* list, const cString& name, cAppToolDirector* toolBar)
{
    // With no box in use there is nothing to show, so the catalog is not read again.
    if (!ShownLayoutBox(toolBar))
        return;
    RefreshLayoutList(list, name);
    ShowLayoutNameInBox(list, name, nullptr);
    if (list && ListLayoutName(*list, name))
        list->Compact();
    ShowLayoutNameInBox(list, name, nullptr);
}

// The box shows the database's layout list: its selected row is an item of
// that list.
cString LayoutPickedInBox(cFormLayoutList* list, bool& shown)
{
    shown = false;
    cOwnerDrawItemList* rows = list ? list->GetControl() : nullptr;
    if (!ShownLayoutBox(nullptr) || !rows)
        return cString();
    const int32_t selected = rows->GetSelection();
    const cOwnerDrawObject* chosen = rows->ItemAt(selected);
    if (selected < 0 || !chosen)
        return cString();
    // Tested before the text is read, because both this case and no pick answer an empty name;
    // `shown` tells them apart. No pick gives an empty name and false, the temporary entry an
    // empty name and true, another entry its text and false.
    if (chosen == list->GetTemporary()) {
        shown = true;
        return cString();
    }
    cString name;
    chosen->GetText(name);
    return name;
}
