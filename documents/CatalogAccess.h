// The catalog look-ups of the named-layout lists and the chooser dialogs:
// the names of one kind (the session's list), and whether an entry of a
// kind and name is there and free (the catalog items' FindEntry).
#pragma once

#include "platform/ksdbeng/EngineConstants.h"

#include <cstdint>
#include <memory>

class cEngineSession;
class cStringList;

// Tests may point either at a stand-in.

// The names of the kind, sorted; an engine failure throws.
extern std::unique_ptr<cStringList> (*ListCatalogNames)(cEngineSession& session, uint16_t kind);

// 0 when the entry is there, 0x7602 when it is not, 0x7400 while another
// user has it; mode 1 asks the engine to hold it, which ends again at once,
// since only the answer is wanted.
extern eng::Status (*FindCatalogEntry)(cEngineSession& session, uint16_t kind, const char* name, uint16_t mode);
