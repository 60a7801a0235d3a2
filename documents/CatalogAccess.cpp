/*
 * Binds the two replaceable catalog look-ups to the engine: names come from the session's own
 * listing, single entries from the catalog item class.
 */
#include "documents/CatalogAccess.h"

#include "engine/CatalogItem.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"

namespace {

std::unique_ptr<cStringList> NamesInCatalog(cEngineSession& session, uint16_t kind)
{
    return session.ListCatalogNames(kind, 0);
}

}  // namespace

std::unique_ptr<cStringList> (*ListCatalogNames)(cEngineSession&, uint16_t) = NamesInCatalog;
eng::Status (*FindCatalogEntry)(cEngineSession&, uint16_t, const char*, uint16_t) = cCatalogItem::FindEntry;
