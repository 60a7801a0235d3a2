// Saved layouts: the form layout of a database (its graphic objects) and
// the look of its table view, saved together as a catalog item of kind 20.
// The item owns both while they are loaded. Its body:
//
//   the layout as an object reference (the null reference when there is
//   none), the table-view description as an object reference when there is
//   one (stream class id 0xF05E), the end byte
//
// Reading takes the object of id 0xF05E as the description and any other
// object of a two-byte id as the layout. The layout and table-view classes
// belong to the layout and table subsystems: the item knows the layout only
// as a persistent object and the description through the small interface
// below, and reaches those subsystems through the services they install.
// Until they do, a layout read from the catalog keeps the description its
// body held.
#pragma once

#include "engine/CatalogItem.h"

#include <memory>

class cTableColumnList;

// The table view's description as a saved layout sees it: the one field it
// touches, the column list, which the table view stores and reads through
// the saved layout.
class cTableViewDescription : public cPersistentObject {
public:
    virtual cTableColumnList* GetColumnList() const = 0;
    virtual void SetColumnList(cTableColumnList* list) = 0;
};

// What the layout and table subsystems do for saved layouts.
struct cSavedLayoutServices {
    // Binds the layout to the session, so that it can measure and find its
    // fields.
    void (*bindLayout)(cPersistentObject& layout, cEngineSession& session) = nullptr;
    // A new empty description.
    std::unique_ptr<cTableViewDescription> (*newTableView)() = nullptr;
    // Sets the description's columns from the layout's data fields.
    void (*fillTableView)(cEngineSession& session, cPersistentObject& layout, cTableViewDescription& view) = nullptr;
};
void SetSavedLayoutServices(const cSavedLayoutServices& services);

class cSavedLayout : public cCatalogItem {
public:
    // A layout item with no layout and no description.
    explicit cSavedLayout(cEngineSession& session);

    cPersistentObject* GetLayout() const { return layout_.get(); }
    cTableViewDescription* GetTableViewInfo() const { return tableView_.get(); }
    // Each replaces the object held, deleting it unless it is the same one.
    void SetLayout(std::unique_ptr<cPersistentObject> layout);
    void SetTableViewInfo(std::unique_ptr<cTableViewDescription> view);
    // Takes the layout without deleting the one held before, which its
    // owner (the form designer) keeps.
    void AttachLayout(std::unique_ptr<cPersistentObject> layout);

    // The caller makes sure a description exists.
    void SetColumnList(cTableColumnList* list);
    cTableColumnList* GetColumnList() const;

    // Binds the layout and fills the description from it, making one when
    // there is none.
    void BuildTableViewInfo();
    // Writes the item under its own name, open when it was open. When the
    // engine asks for it, the entry is first looked up (an entry that has
    // gone counts as found, since the write makes it again).
    eng::Status Save();

    uint8_t GetDependencyFlags() override;
    void Reset() override;
    // Both build the table-view information.
    void OnBodyRead() override;
    void RefreshDerived() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;

private:
    std::unique_ptr<cPersistentObject> layout_;
    std::unique_ptr<cTableViewDescription> tableView_;
};
