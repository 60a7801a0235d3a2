// The memory reserve that keeps the program's error boxes showable when
// memory runs out, the out-of-memory callback of the utility library, and
// the list of low-memory handlers asked to give memory back first.
//
// One reserve per program, from the application's construction
// (CreateMemoryReserve) to its destruction (FreeMemoryReserve):
//   - the emergency block, given up only for the box shown when no error box
//     can be built;
//   - the error-box block, given up for the time of every error box and
//     taken again afterwards (a failure leaves it empty);
//   - four small blocks, given up one per out-of-memory request
//     (ReleaseMemoryReserve) and never taken again.
// TerminateProgram gives up all of them (FreeAllReserves).
//
//   none --CreateMemoryReserve--> held --ReleaseMemoryReserve x4--> small ones gone
//   any --FreeAllReserves--> all gone (the error-box block comes back after the next box)
//   any --FreeMemoryReserve--> none
#pragma once

#include "platform/kssclutl/String.h"

#include <cstdint>

class cAppServices;

// An object that can give memory back when asked. It is asked once per
// registration: one that freed something is marked fired and dropped from
// the list, and must register again to be asked again.
class cLowMemoryHandler {
public:
    // Nonzero when it freed something.
    virtual uint16_t ReleaseMemory() = 0;

    uint16_t fired = 0;

protected:
    ~cLowMemoryHandler() = default;
};

// Keeps the application, preloads the error caption and the emergency text
// from its resource module, takes the blocks and registers OUTOFMEMORY with
// the utility library. Throws cMemoryException(16384, 0) when a small block
// cannot be had.
void CreateMemoryReserve(cAppServices* application);
// Gives up every block, unregisters the callback and forgets the
// application.
void FreeMemoryReserve();
// Asks the low-memory handlers, then gives up the next small block: 0 when
// one was given up, 1 when none was left.
uint16_t ReleaseMemoryReserve();
void FreeAllReserves();

// The utility library's out-of-memory callback: 1 when a small block was
// given up (the allocation is worth trying again), 0 when none was left.
extern "C" uint16_t OUTOFMEMORY(uint16_t, uint16_t);

// Clears the handler's fired flag, then adds it to the list (flag nonzero)
// or removes it (flag 0).
void RegisterLowMemoryHandler(uint16_t flag, cLowMemoryHandler* handler);
// Asks every handler, newest first; answers how many freed something.
uint16_t NotifyLowMemoryHandlers();

// What the error boxes do with the reserve.
void GiveUpErrorBoxReserve();
void TakeErrorBoxReserve();
void GiveUpEmergencyReserve();
// The preloaded texts: empty until the reserve was created.
const cString& GetErrorCaption();
const cString& GetEmergencyText();

// What the reserve holds now.
struct cMemoryReserveState {
    bool emergencyHeld;
    bool errorBoxHeld;
    uint16_t smallBlocksHeld;
};
cMemoryReserveState GetMemoryReserveState();
