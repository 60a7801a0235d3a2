// Saved specifications: their members, bodies, flags and copies.
#include "engine/SavedSpec.h"

#include "engine/CatalogStreamContext.h"
#include "engine/Constants.h"

namespace {

// None changes nothing: the items always hold their members.
template <class T>
void Replace(std::unique_ptr<T>& held, std::unique_ptr<T> incoming)
{
    if (incoming)
        ReplaceOwned(held, std::move(incoming));
}

// Takes a body object of the class when the item wants it.
template <class T>
bool Take(std::unique_ptr<T>& held, std::unique_ptr<cPersistentObject>& object)
{
    std::unique_ptr<T> typed = TakeObjectAs<T>(object);
    if (!typed)
        return false;
    held = std::move(typed);
    return true;
}

void WriteOwned(cCatalogStreamContext& context, const cPersistentObject& object)
{
    context.WriteObject(&object, cObjectBody::Written, cObjectNumbering::Registered);
}

}  // namespace

// ---- cSavedRetrieveSpec ---------------------------------------------------

cSavedRetrieveSpec::cSavedRetrieveSpec(cEngineSession& session)
    : cSavedRetrieveSpec(session, eng::catalogkind::kRetrieve)
{
}

cSavedRetrieveSpec::cSavedRetrieveSpec(cEngineSession& session, uint16_t kind)
    : cCatalogItem(session, kind), retrieveSpec_(std::make_unique<cRetrieveSpec>(&session))
{
}

void cSavedRetrieveSpec::SetSpec(std::unique_ptr<cRetrieveSpec> spec)
{
    Replace(retrieveSpec_, std::move(spec));
}

uint8_t cSavedRetrieveSpec::GetDependencyFlags()
{
    return retrieveSpec_->GetDependencies();
}

void cSavedRetrieveSpec::Reset()
{
    retrieveSpec_->Clear();
    cCatalogItem::Reset();
}

void cSavedRetrieveSpec::WriteRetrieveSpec(cCatalogStreamContext& context)
{
    GetEntry().SetSecondId(retrieveSpec_->GetCatalogWord());
    WriteOwned(context, *retrieveSpec_);
}

void cSavedRetrieveSpec::WriteBody(cCatalogStreamContext& context)
{
    WriteRetrieveSpec(context);
    cCatalogItem::WriteBody(context);
}

void cSavedRetrieveSpec::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    if (classId == kStreamIdRetrieveSpec && Take(retrieveSpec_, object))
        retrieveSpec_->SetCatalogWord(GetEntry().SecondId());
    else
        cCatalogItem::ReadBody(classId, object);
}

void cSavedRetrieveSpec::CopyFrom(const cSavedRetrieveSpec& other)
{
    retrieveSpec_->CopySpecFrom(other.GetSpec());
    CopyEntry(other);
}

// ---- cSavedSortSpec -------------------------------------------------------

cSavedSortSpec::cSavedSortSpec(cEngineSession& session)
    : cCatalogItem(session, eng::catalogkind::kSort), sortSpec_(std::make_unique<cSortSpec>(&session))
{
}

void cSavedSortSpec::SetSpec(std::unique_ptr<cSortSpec> spec)
{
    Replace(sortSpec_, std::move(spec));
}

void cSavedSortSpec::Reset()
{
    sortSpec_->Clear();
    cCatalogItem::Reset();
}

void cSavedSortSpec::WriteBody(cCatalogStreamContext& context)
{
    WriteOwned(context, *sortSpec_);
    cCatalogItem::WriteBody(context);
}

void cSavedSortSpec::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    if (classId != kStreamIdSortSpec || !Take(sortSpec_, object))
        cCatalogItem::ReadBody(classId, object);
}

void cSavedSortSpec::CopyFrom(const cSavedSortSpec& other)
{
    sortSpec_->CopySpecFrom(other.GetSpec());
    CopyEntry(other);
}

// ---- cSavedRetrieveSortSpec -----------------------------------------------

cSavedRetrieveSortSpec::cSavedRetrieveSortSpec(cEngineSession& session)
    : cSavedRetrieveSortSpec(session, eng::catalogkind::kRetrieve)
{
}

cSavedRetrieveSortSpec::cSavedRetrieveSortSpec(cEngineSession& session, uint16_t kind)
    : cSavedRetrieveSpec(session, kind), sortSpec_(std::make_unique<cSortSpec>(&session))
{
}

void cSavedRetrieveSortSpec::SetSortSpec(std::unique_ptr<cSortSpec> spec)
{
    Replace(sortSpec_, std::move(spec));
}

uint8_t cSavedRetrieveSortSpec::GetDependencyFlags()
{
    return uint8_t(sortSpec_->GetDependencies() | cSavedRetrieveSpec::GetDependencyFlags());
}

void cSavedRetrieveSortSpec::Reset()
{
    sortSpec_->Clear();
    cSavedRetrieveSpec::Reset();
}

void cSavedRetrieveSortSpec::WriteBody(cCatalogStreamContext& context)
{
    WriteRetrieveSpec(context);
    WriteOwned(context, *sortSpec_);
    cCatalogItem::WriteBody(context);
}

void cSavedRetrieveSortSpec::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    if (classId != kStreamIdSortSpec || !Take(sortSpec_, object))
        cSavedRetrieveSpec::ReadBody(classId, object);
}

void cSavedRetrieveSortSpec::CopyFrom(const cSavedRetrieveSortSpec& other)
{
    sortSpec_->CopySpecFrom(other.GetSortSpec());
    cSavedRetrieveSpec::CopyFrom(other);
}

// ---- cSavedUpdateSpec -----------------------------------------------------

cSavedUpdateSpec::cSavedUpdateSpec(cEngineSession& session)
    : cSavedRetrieveSortSpec(session, eng::catalogkind::kMassUpdate),
      updateSpec_(std::make_unique<cUpdateSpec>(&session))
{
}

void cSavedUpdateSpec::SetUpdateSpec(std::unique_ptr<cUpdateSpec> spec)
{
    Replace(updateSpec_, std::move(spec));
}

uint8_t cSavedUpdateSpec::GetDependencyFlags()
{
    return uint8_t(updateSpec_->GetDependencies() | cSavedRetrieveSortSpec::GetDependencyFlags());
}

void cSavedUpdateSpec::Reset()
{
    updateSpec_->Clear();
    cSavedRetrieveSortSpec::Reset();
}

void cSavedUpdateSpec::WriteBody(cCatalogStreamContext& context)
{
    GetEntry().SetEntryId(updateSpec_->GetCatalogWord());
    WriteOwned(context, *updateSpec_);
    cSavedRetrieveSortSpec::WriteBody(context);
}

void cSavedUpdateSpec::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    if (classId == kStreamIdUpdateSpec && Take(updateSpec_, object))
        updateSpec_->SetCatalogWord(GetEntry().EntryId());
    else
        cSavedRetrieveSortSpec::ReadBody(classId, object);
}

void cSavedUpdateSpec::CopyFrom(const cSavedUpdateSpec& other)
{
    updateSpec_->CopySpecFrom(other.GetUpdateSpec());
    cSavedRetrieveSortSpec::CopyFrom(other);
}

// ---- cSavedExportSpec -----------------------------------------------------

cSavedExportSpec::cSavedExportSpec(cEngineSession& session)
    : cSavedRetrieveSortSpec(session, eng::catalogkind::kExport),
      options_(std::make_unique<cPersistentBlock>()),
      exportSpec_(std::make_unique<cExportSpec>(&session))
{
}

void cSavedExportSpec::SetExportSpec(std::unique_ptr<cExportSpec> spec)
{
    Replace(exportSpec_, std::move(spec));
}

void cSavedExportSpec::SetOptions(std::unique_ptr<cPersistentBlock> block)
{
    Replace(options_, std::move(block));
}

uint8_t cSavedExportSpec::GetDependencyFlags()
{
    return uint8_t(exportSpec_->GetDependencies() | cSavedRetrieveSortSpec::GetDependencyFlags());
}

void cSavedExportSpec::Reset()
{
    exportSpec_->Clear();
    options_ = std::make_unique<cPersistentBlock>();
    cSavedRetrieveSortSpec::Reset();
}

void cSavedExportSpec::WriteBody(cCatalogStreamContext& context)
{
    WriteOwned(context, *exportSpec_);
    WriteOwned(context, *options_);
    cSavedRetrieveSortSpec::WriteBody(context);
}

void cSavedExportSpec::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    if (classId == kStreamIdExportSpec && Take(exportSpec_, object))
        return;
    if (classId == kStreamIdPersistentBlock && Take(options_, object))
        return;
    cSavedRetrieveSortSpec::ReadBody(classId, object);
}

void cSavedExportSpec::CopyFrom(const cSavedExportSpec& other)
{
    exportSpec_->CopySpecFrom(other.GetExportSpec());
    options_->Assign(other.GetOptions().Bytes());
    cSavedRetrieveSortSpec::CopyFrom(other);
}

// ---- cSavedKind18Item -----------------------------------------------------

cSavedKind18Item::cSavedKind18Item(cEngineSession& session)
    : cCatalogItem(session, eng::catalogkind::kKind18),
      block_(std::make_unique<cPersistentBlock>()),
      spec_(std::make_unique<cKind18Spec>(&session))
{
}

void cSavedKind18Item::SetSpec(std::unique_ptr<cKind18Spec> spec)
{
    Replace(spec_, std::move(spec));
}

void cSavedKind18Item::SetBlock(std::unique_ptr<cPersistentBlock> block)
{
    Replace(block_, std::move(block));
}

uint8_t cSavedKind18Item::GetDependencyFlags()
{
    return spec_->GetDependencies();
}

void cSavedKind18Item::Reset()
{
    spec_->Clear();
    block_ = std::make_unique<cPersistentBlock>();
    cCatalogItem::Reset();
}

void cSavedKind18Item::WriteBody(cCatalogStreamContext& context)
{
    WriteOwned(context, *spec_);
    WriteOwned(context, *block_);
    cCatalogItem::WriteBody(context);
}

void cSavedKind18Item::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    if (classId == kStreamIdKind18Spec && Take(spec_, object))
        return;
    if (classId == kStreamIdPersistentBlock && Take(block_, object))
        return;
    cCatalogItem::ReadBody(classId, object);
}

void cSavedKind18Item::CopyFrom(const cSavedKind18Item& other)
{
    spec_->CopySpecFrom(other.GetSpec());
    block_->Assign(other.GetBlock().Bytes());
    CopyEntry(other);
}

// ---- cSavedCopySpec -------------------------------------------------------

cSavedCopySpec::cSavedCopySpec(cEngineSession& session)
    : cSavedRetrieveSortSpec(session, eng::catalogkind::kCopy), copySpec_(std::make_unique<cCopySpec>(&session))
{
}

void cSavedCopySpec::SetCopySpec(std::unique_ptr<cCopySpec> spec)
{
    Replace(copySpec_, std::move(spec));
}

void cSavedCopySpec::Reset()
{
    copySpec_->Clear();
    cSavedRetrieveSortSpec::Reset();
}

void cSavedCopySpec::WriteBody(cCatalogStreamContext& context)
{
    WriteOwned(context, *copySpec_);
    cSavedRetrieveSortSpec::WriteBody(context);
}

void cSavedCopySpec::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    if (classId != kStreamIdCopySpec || !Take(copySpec_, object))
        cSavedRetrieveSortSpec::ReadBody(classId, object);
}

void cSavedCopySpec::CopyFrom(const cSavedCopySpec& other)
{
    copySpec_->CopySpecFrom(other.GetCopySpec());
    cSavedRetrieveSortSpec::CopyFrom(other);
}
