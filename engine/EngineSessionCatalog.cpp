// The session's lists of catalog names.
#include "engine/EngineSession.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "platform/ksutil/LittleEndian.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"

#include <algorithm>

namespace {

// The `count` names the engine laid end to end in the block, sorted.
std::unique_ptr<cStringList> MakeNameList(const eng::Buffer& names, uint16_t count)
{
    auto list = std::make_unique<cStringList>();
    AddTexts(*list, {names.Data(), names.Size()}, count);
    return list;
}

}  // namespace

std::unique_ptr<cStringList> cEngineSession::ListCatalogNames(uint16_t kind, uint16_t subKind)
{
    const eng::catalogkind::EngineKind engineKind = eng::catalogkind::EngineKindOf(kind, subKind);
    // The block starts with an empty filter of entry numbers: all entries.
    eng::Buffer names(kCatalogNameListBuffer);
    uint16_t count = 0;
    CheckEngineStatus(sessionNumber_, eng::EngListCatalogNames(sessionNumber_, engineKind.kind, engineKind.subKind,
                                                               names, count));
    return MakeNameList(names, count);
}

std::unique_ptr<cStringList> cEngineSession::ListCatalogNamesOfIds(uint16_t kind, std::span<const uint16_t> entryIds)
{
    // The engine reads an empty filter as every entry of the kind.
    if (entryIds.empty() || entryIds[0] == 0)
        return std::make_unique<cStringList>();
    eng::Buffer names(std::max(kCatalogIdListBuffer, (entryIds.size() + 1) * 2));
    size_t at = 0;
    for (const uint16_t id : entryIds) {
        if (id == 0)
            break;
        PutWordAt(names.Data(), at, id);
        at += 2;
    }
    PutWordAt(names.Data(), at, 0);
    uint16_t count = 0;
    CheckEngineStatus(sessionNumber_, eng::EngListCatalogNames(sessionNumber_, kind, 0, names, count));
    return MakeNameList(names, count);
}
