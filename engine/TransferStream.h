// The memory stream that carries a catalog body or a long value to and from
// the engine in chunks. Reading, the engine hands out chunks until one of
// length 0; writing, the stream fills the engine's chunk buffer up to the
// capacity the engine names, and a chunk of length 0 ends the body.
//
// A bounded read (a long value read only in part) stops once the long
// value's header and the first part's leading bytes have come: the expected
// total is 74 plus the 32-bit value at byte 74 of the first chunk. A first
// chunk too short to hold that value leaves the read unbounded.
#pragma once

#include "engine/PersistentBlock.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>

class cEngineSession;

class cTransferStream : public cPersistentBlock {
public:
    explicit cTransferStream(eng::SessionNumber sn);
    explicit cTransferStream(const cEngineSession& session);

    const char* GetClassName() const override { return "cTransferStream"; }
    eng::SessionNumber GetSessionNumber() const { return sessionNumber_; }
    void SetSessionNumber(eng::SessionNumber sn) { sessionNumber_ = sn; }
    eng::TransferBlock& GetTransferBlock() { return block_; }

    // Replaces the stream's bytes by a body and rewinds. With a nonzero
    // argument the read begins here (`word` and the argument name the body
    // to the engine); otherwise the engine has begun it already.
    eng::Status ReadCatalogBody(uint16_t word, uint32_t argument, bool bounded);
    // Hands the stream's bytes to the engine as a body of the kind and
    // rewinds; `size` is the size the engine reports for it.
    eng::Status WriteCatalogBody(uint16_t kind, uint32_t& size);

private:
    eng::TransferBlock block_;
    eng::SessionNumber sessionNumber_;
};
