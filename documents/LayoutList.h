// cLayoutList: the sorted names of a database's stored form layouts
// (cFormLayoutList) or reports (cReportLayoutList), shown in a list or combo
// control: the tool bar's layout box and report box, the chooser dialogs.
// Besides the catalog's entries a list holds the entries added during the
// session that are not in the catalog, and at most one temporary entry at
// its top for the layout or report being worked on before it is stored.
//
// The list owns its items; the control only shows them.
//
// Invariants:
//   1. While the temporary flag is set, item 0 is the temporary entry; it
//      stays there whatever is added, and no other item is temporary.
//   2. The other items are in order (cLayoutItem::Compare).
//   3. The added flag is set from AddItem until the next RemoveUnsaved.
//   4. Every item the control shows knows its row (its position).
//
//   Refresh: session entries and the temporary entry are kept, the catalog
//   entries are read again.
#pragma once

#include "platform/kssclutl/Collection.h"

#include <cstdint>

class cEngineSession;
class cOwnerDrawItemList;
class cLayoutItem;
class cString;

class cLayoutList : public cSortedCollection<cLayoutItem> {
public:
    // Built empty; the control (not owned; none for a list not shown) is
    // emptied.
    cLayoutList(cEngineSession* session, cOwnerDrawItemList* control);
    ~cLayoutList() override;
    cLayoutList(const cLayoutList&) = delete;
    cLayoutList& operator=(const cLayoutList&) = delete;

    KS_CLASS_IDENTITY(cLayoutList, cSortedCollection)

    cEngineSession* GetSession() const { return session_; }
    cOwnerDrawItemList* GetControl() const { return control_; }

    // The first item of the kind and key whose name is the name exactly or,
    // for a nonzero catalog key, whose catalog key is that key.
    cLayoutItem* Find(const char* name, uint16_t catalogKey, uint16_t kind, uint16_t key) const;
    cLayoutItem* FindForm(const char* name) const;
    cLayoutItem* FindReport(const char* name, uint16_t kind, uint16_t key) const;
    // The index of the first item of the name, kind and key, or -1.
    int32_t IndexOf(const char* name, uint16_t kind, uint16_t key) const;
    using cSortedCollection::IndexOf;
    // The text of the item at the index (empty outside the list).
    void GetNameAt(int32_t index, cString& name) const;

    bool HasTemporary() const { return temporary_; }
    // Item 0 while there is a temporary entry, else none.
    cLayoutItem* GetTemporary() const;
    bool HasAddedItems() const { return added_; }

    // Takes the item in its order and shows the list again.
    void AddItem(cLayoutItem* item);
    // A session entry (catalog flag 0) of the name; a failure is reported
    // and none answered.
    cLayoutItem* AddForm(const char* name);
    cLayoutItem* AddReport(const char* name, uint16_t kind, uint16_t key);

    // Puts the item at the top as the temporary entry, in place of the one
    // there was.
    virtual void InsertTemporary(cLayoutItem* item);
    // A temporary entry (not stored, catalog flag 0) of the name; a failure
    // is reported and none answered.
    cLayoutItem* InsertTemporaryForm(const char* name);
    cLayoutItem* InsertTemporaryReport(const char* name, uint16_t kind, uint16_t key);
    // Deletes the temporary entry, if there is one.
    void RemoveTemporary();
    // After AddItem: deletes the session entries, never the temporary one.
    void RemoveUnsaved();

    // Reads the catalog's entries again (see above) and refills the control.
    void Refresh();
    // Shows every item in the control, in list order.
    void FillControl();

protected:
    // Adds the catalog's entries; a failure is reported per entry or kind
    // and loading goes on.
    virtual void Load() = 0;
    // The catalog's names of the kind as entries of that kind.
    void LoadKind(uint16_t kind);

private:
    // A new entry of the session (catalog flag 0) put in by `place`; a
    // failure is reported and none answered.
    cLayoutItem* MakeSessionEntry(const char* name, uint16_t kind, uint16_t key, uint16_t flags,
                                  void (cLayoutList::*place)(cLayoutItem*));
    // Adds in order without touching the temporary entry.
    void AddInOrder(cLayoutItem* item);
    void TakeOut(cLayoutItem* item);
    void Renumber();

    cEngineSession* session_;
    cOwnerDrawItemList* control_;
    bool temporary_ = false;
    bool added_ = false;
};

// The stored form layouts (kind 20), kept by the database document.
class cFormLayoutList : public cLayoutList {
public:
    using cLayoutList::cLayoutList;
    KS_CLASS_IDENTITY(cFormLayoutList, cLayoutList)

protected:
    void Load() override;
};

// The stored reports (kinds 22, 23, 21 and 2001), kept by the report design
// manager.
class cReportLayoutList : public cLayoutList {
public:
    using cLayoutList::cLayoutList;
    KS_CLASS_IDENTITY(cReportLayoutList, cLayoutList)

protected:
    void Load() override;
};
