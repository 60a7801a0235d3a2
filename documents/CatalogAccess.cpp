#include "documents/CatalogAccess.h"

#include "engine/Constants.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"

namespace {

struct cEngineKind {
    uint16_t kind;
    uint16_t subKind;
};

cEngineKind EngineKindOf(uint16_t kind)
{
    if (kind >= catkind::kOldFormatKinds)
        return {catkind::kOldFormatKinds, uint16_t(kind - catkind::kOldFormatKinds)};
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
    return session.ListCatalogNames(kind, 0);
}

}  // namespace

std::unique_ptr<cStringList> (*ListCatalogNames)(cEngineSession&, uint16_t) = NamesInCatalog;
eng::Status (*FindCatalogEntry)(cEngineSession&, uint16_t, const char*, uint16_t) = FindInCatalog;
