// The operations the engine does not offer yet all answer kNotSupported.
#include "engine/PendingEngine.h"

#include "engine/Constants.h"

namespace pending {

namespace {

// Assigning the template to a pointer deduces Args from the pointer's own parameter types,
// references included, so one body fits all the signatures. The arguments are not touched: output
// parameters keep what the caller put in them.
template <class... Args>
Status NotSupported(Args...)
{
    return engstatus::kNotSupported;
}

}  // namespace

// These are plain variables, so pointing one elsewhere affects every caller in the process until
// it is set back.
Status (*EngLockExclusive)(SessionNumber) = NotSupported;
Status (*EngUnlockExclusive)(SessionNumber) = NotSupported;
Status (*EngHasItems)(SessionNumber, uint16_t, uint16_t) = NotSupported;
Status (*EngListUsers)(SessionNumber, eng::Buffer&, uint16_t, uint16_t&) = NotSupported;
Status (*EngGetLockOwner)(SessionNumber, eng::Buffer&) = NotSupported;
Status (*EngRequestEntry)(SessionNumber, EntryRequest&) = NotSupported;
Status (*EngListEntryNames)(SessionNumber, eng::Buffer&, uint16_t&, uint16_t&) = NotSupported;
Status (*EngLockRecord)(SessionNumber, RecordHandle, uint8_t&) = NotSupported;
Status (*EngUnlockRecord)(SessionNumber, RecordHandle) = NotSupported;
Status (*EngGetRecordLockState)(SessionNumber, RecordHandle, uint8_t&) = NotSupported;
Status (*EngGetRecordLockInfo)(SessionNumber, RecordHandle, std::span<char>) = NotSupported;

}  // namespace pending
