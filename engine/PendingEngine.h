// Engine operations that the program calls but the engine does not offer
// yet: exclusive use, record locks, the users and lock holders of a
// database, the rights check and the named entries. Each is reached through
// a pointer that answers engstatus::kNotSupported until the engine provides
// the operation; the wrappers then call the engine directly and this file
// goes. Tests may point an operation at a stand-in of their own.
#pragma once

#include "engine/EntryRequest.h"
#include "platform/ksdbeng/Buffer.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/EngineConstants.h"

#include <cstdint>
#include <span>

namespace pending {

using eng::RecordHandle;
using eng::SessionNumber;
using eng::Status;

// Whole-database exclusive use; kLockedByOther while others have it open.
extern Status (*EngLockExclusive)(SessionNumber sn);
extern Status (*EngUnlockExclusive)(SessionNumber sn);
// Mode 1: 0 when the user has the right of the mask.
extern Status (*EngHasItems)(SessionNumber sn, uint16_t mask, uint16_t mode);
// The users who have the database open, zero-terminated end to end.
extern Status (*EngListUsers)(SessionNumber sn, eng::Buffer& names, uint16_t selector, uint16_t& count);
// The user who holds the database.
extern Status (*EngGetLockOwner)(SessionNumber sn, eng::Buffer& name);
extern Status (*EngRequestEntry)(SessionNumber sn, EntryRequest& request);
// Every entry name, zero-terminated end to end and ended by an empty name.
extern Status (*EngListEntryNames)(SessionNumber sn, eng::Buffer& names, uint16_t& first, uint16_t& second);
extern Status (*EngLockRecord)(SessionNumber sn, RecordHandle h, uint8_t& flag);
extern Status (*EngUnlockRecord)(SessionNumber sn, RecordHandle h);
extern Status (*EngGetRecordLockState)(SessionNumber sn, RecordHandle h, uint8_t& state);
// At most 24 characters naming the holder of the record's lock.
extern Status (*EngGetRecordLockInfo)(SessionNumber sn, RecordHandle h, std::span<char> text);

}  // namespace pending
