#include "documents/CatalogAccess.h"

#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"

namespace {

// The first size of the name block; the engine grows it.
constexpr size_t kNameBlockSize = 256;

struct cEngineKind {
    uint16_t kind;
    uint16_t subKind;
};

cEngineKind EngineKindOf(uint16_t kind)
{
    if (kind >= eng::catalogkind::kStoredReports)
        return {eng::catalogkind::kStoredReports, uint16_t(kind - eng::catalogkind::kStoredReports)};
    return {kind, 0};
}

eng::Status FindInCatalog(cEngineSession& session, uint16_t kind, const char* name, uint16_t mode)
{
    const cEngineKind engineKind = EngineKindOf(kind);
    eng::CatalogEntry entry;
    const eng::Status status = eng::EngFindCatalogEntry(session.GetSessionNumber(), name, engineKind.kind,
                                                        engineKind.subKind, 0, mode, &entry, nullptr);
    if (status == 0 && entry.OpenHandle())
        eng::EngEndCatalogSearch(session.GetSessionNumber(), entry);
    return status;
}

std::unique_ptr<cStringList> NamesInCatalog(cEngineSession& session, uint16_t kind)
{
    const cEngineKind engineKind = EngineKindOf(kind);
    // The block starts with an empty filter of entry ids: every name.
    eng::Buffer names(kNameBlockSize);
    uint16_t count = 0;
    CheckEngineStatus(session.GetSessionNumber(), eng::EngListCatalogNames(session.GetSessionNumber(), engineKind.kind,
                                                                           engineKind.subKind, names, count));
    auto list = std::make_unique<cStringList>();
    AddTexts(*list, {names.Data(), names.Size()}, count);
    return list;
}

}  // namespace

std::unique_ptr<cStringList> (*ListCatalogNames)(cEngineSession&, uint16_t) = NamesInCatalog;
eng::Status (*FindCatalogEntry)(cEngineSession&, uint16_t, const char*, uint16_t) = FindInCatalog;
