// The catalog of saved items, the chunked transfer of their bodies and of
// long values, and the per-kind item lists the engine keeps in step with
// the catalog.
//
// A transfer is known by the address of the caller's TransferBlock.
//   read:  EngFindCatalogEntry / EngBeginReadEntry -> EngReadEntryChunk... (length 0) -> gone
//   write: EngBeginWriteEntry -> EngWriteEntryChunk... (length 0) -> the body is
//          stored (long value) or kept for EngStoreCatalogEntry (catalog body)
// Invariants:
//   1. A chunk handed to the caller stays valid until the next call on the
//      same transfer; the caller never gets more than chunkCapacity bytes.
//   2. A catalog body written and not yet stored is replaced by the next
//      one; a store without a body written is refused.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

struct Transfer {
    bool writing = false;
    uint16_t kind = 0;
    std::string body;           // the whole body being read, or written so far
    size_t offset = 0;          // read position
    std::vector<uint8_t> chunk; // the chunk the caller reads or fills
};

struct CatalogState {
    std::map<const TransferBlock*, Transfer> transfers;
    std::optional<std::string> writtenBody;
    std::set<uint32_t> openEntries;  // stored positions held open by this session
};

}  // namespace eng
