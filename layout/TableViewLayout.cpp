// The table view's columns from a form layout, and the saved layouts'
// services that use them.
#include "layout/TableViewLayout.h"

#include "engine/EngineSession.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"

#include <algorithm>
#include <cstdint>

// Turns the display fields of a form layout into the columns of a table view. The fields are
// gathered into plain records of id, hidden flag and width, and the view then either builds its
// columns from them or brings the ones it has in line. The functions in the unnamed namespace
// offer the same work to saved layouts, which reach it only after InstallTableViewLayoutServices
// has run.
std::vector<cLayoutField> TableLayoutFields(const cGraphicList& layout)
{
    std::vector<cLayoutField> fields;
    const std::unique_ptr<cFieldCollection> shown = layout.CollectDisplayFields(true, false);
    for (cGraphicObject* object : *shown) {
        const auto* field = static_cast<const cDisplayField*>(object);
        // The width is clamped before it is narrowed to 16 bits: 40000 becomes 32767 instead of
        // wrapping to a negative number, and a negative width becomes 0.
        if (field->ShowsDatabaseField())
            fields.push_back({eng::FieldId(field->GetFieldNumber()), field->IsHidden(),
                              int16_t(std::clamp<int32_t>(field->GetRect().Width(), 0, INT16_MAX))});
    }
    return fields;
}

void FillTableColumns(cTableFieldCatalog& catalog, const cGraphicList& layout, cTableViewInfo& view)
{
    const std::vector<cLayoutField> fields = TableLayoutFields(layout);
    // A missing list and an empty one both count as having no columns.
    const cTableColumnList* columns = view.GetColumnList();
    if (!columns || columns->Count() == 0)
        view.BuildColumnsFromLayout(catalog, fields);
    else
        view.SyncWithLayout(catalog, fields);
}

namespace {

// A layout finds its fields through the session it is drawn for; it keeps
// no binding of its own.
void BindLayout(cPersistentObject&, cEngineSession&) {}

std::unique_ptr<cTableViewDescription> NewTableView()
{
    return std::make_unique<cTableViewInfo>(cFont());
}

void FillTableView(cEngineSession& session, cPersistentObject& layout, cTableViewDescription& view)
{
    auto* graphics = dynamic_cast<cGraphicList*>(&layout);
    auto* info = dynamic_cast<cTableViewInfo*>(&view);
    cEngineDatabase* database = session.GetDatabase();
    // With another kind of layout or view, or no open database, the view keeps the columns it has.
    if (!graphics || !info || !database)
        return;
    cEngineFieldCatalog catalog(*database);
    FillTableColumns(catalog, *graphics, *info);
}

}  // namespace

void InstallTableViewLayoutServices()
{
    SetSavedLayoutServices({BindLayout, NewTableView, FillTableView});
}
