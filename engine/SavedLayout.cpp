// Saved layouts: their body, their table-view description and their store.
#include "engine/SavedLayout.h"

#include "engine/CatalogStreamContext.h"
#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "platform/ksdbeng/Engine.h"

namespace {

cSavedLayoutServices& Services()
{
    static cSavedLayoutServices services;
    return services;
}

}  // namespace

void SetSavedLayoutServices(const cSavedLayoutServices& services)
{
    Services() = services;
}

cSavedLayout::cSavedLayout(cEngineSession& session) : cCatalogItem(session, eng::catalogkind::kFormLayout) {}

void cSavedLayout::SetLayout(std::unique_ptr<cPersistentObject> layout)
{
    ReplaceOwned(layout_, std::move(layout));
}

void cSavedLayout::SetTableViewInfo(std::unique_ptr<cTableViewDescription> view)
{
    ReplaceOwned(tableView_, std::move(view));
}

void cSavedLayout::AttachLayout(std::unique_ptr<cPersistentObject> layout)
{
    (void)layout_.release();
    layout_ = std::move(layout);
}

void cSavedLayout::SetColumnList(cTableColumnList* list)
{
    tableView_->SetColumnList(list);
}

cTableColumnList* cSavedLayout::GetColumnList() const
{
    return tableView_ ? tableView_->GetColumnList() : nullptr;
}

void cSavedLayout::BuildTableViewInfo()
{
    const cSavedLayoutServices& services = Services();
    if (!layout_ || !services.bindLayout || !services.newTableView || !services.fillTableView)
        return;
    services.bindLayout(*layout_, GetSession());
    if (!tableView_)
        tableView_ = services.newTableView();
    services.fillTableView(GetSession(), *layout_, *tableView_);
}

eng::Status cSavedLayout::Save()
{
    const eng::SessionNumber sn = GetSessionNumber();
    uint8_t mustCheck = 0;
    CheckEngineStatus(sn, eng::EngMustCheckLayout(sn, mustCheck));
    const std::string name = GetName();
    if (mustCheck) {
        eng::CatalogEntry lookup;
        lookup.SetStoredPosition(GetEntry().StoredPosition());
        lookup.SetBodySize(GetEntry().BodySize());
        const eng::Status status = eng::EngFindCatalogEntry(sn, name.c_str(), GetKind(), GetEntry().SubKind(), 0,
                                                            eng::findmode::kHoldOpen, &lookup, nullptr);
        // The look-up's hold ends before the store, which may hold the
        // entry again for the item itself.
        if (lookup.OpenHandle() != 0)
            eng::EngEndCatalogSearch(sn, lookup);
        if (status != eng::status::kOk && status != eng::status::kNoCatalogEntry)
            return status;
    }
    // The item stays open when it was.
    return WriteToCatalog(name.c_str(), 1, GetEntry().OpenHandle() != 0 ? 1 : 0);
}

uint8_t cSavedLayout::GetDependencyFlags()
{
    return 0;
}

void cSavedLayout::Reset()
{
    layout_.reset();
    tableView_.reset();
    cCatalogItem::Reset();
}

void cSavedLayout::OnBodyRead()
{
    BuildTableViewInfo();
}

void cSavedLayout::RefreshDerived()
{
    BuildTableViewInfo();
}

void cSavedLayout::WriteBody(cCatalogStreamContext& context)
{
    context.WriteObject(layout_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    if (tableView_)
        context.WriteObject(tableView_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    cCatalogItem::WriteBody(context);
}

void cSavedLayout::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    if (classId == kStreamIdTableViewInfo) {
        if (std::unique_ptr<cTableViewDescription> view = TakeObjectAs<cTableViewDescription>(object))
            SetTableViewInfo(std::move(view));
    } else if (int16_t(classId) < 0) {
        SetLayout(std::move(object));
    } else {
        cCatalogItem::ReadBody(classId, object);
    }
}
