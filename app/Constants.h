// Numbers with meaning in the application core: the string groups of the
// program's messages, the message numbers the central reporter shows itself,
// the engine statuses it treats apart and the sizes of the memory reserve.
#pragma once

#include <cstdint>

// String groups of the resource library. A message number N is the string
// (kMessageGroup, N), a detail number D the string (kDetailGroup, D), an
// engine status S the string (kEngineTextGroup, S).
enum : int16_t {
    kPlainStringGroup = -1,  // the number is a plain string identifier
    kEngineTextGroup = 4,
    kMessageGroup = 5500,
    kDetailGroup = 5510,
};

// Plain string 1000: the program's caption.
enum : uint16_t { kProgramCaptionString = 1000 };

// Texts of the detail group that the reserve preloads.
enum : uint16_t {
    kDetailErrorCaption = 1,  // caption of every error box
    kDetailEmergencyText = 2,  // text of the box shown when no other can be built
};

// Messages the reporter names itself.
enum : uint16_t {
    kMessageLowMemory = 10,
    kMessageMemoryShort = 11,
    kMessageGeneralFailure = 12,  // the catch-all clauses' message
    kMessageUnknownException = 13,
    kMessageEngineTextFailed = 14,
    kMessageFatalInLoop = 24,
    kMessageOtherInLoop = 25,
    kMessageDiskFull = 1025,  // shown for engine status 0x7501
    kMessageOutOfMemoryShown = 1053,
};

// Engine statuses the reporter treats apart; engine text 4096 is the one
// shown for a fatal error whose record carries a detail code.
enum : uint16_t {
    kEngineStatusUserAbort = 0x7100,
    kEngineStatusDiskFull = 0x7501,
    kEngineStatusCloseAndGoOn = 0x7503,  // the fatal failure after which the program goes on
    kEngineTextWithDetail = 4096,
};

// What the main loop does with an exception the classifier was given.
enum : uint16_t {
    kLoopPassOn = 0,
    kLoopCloseDatabasesAndPassOn = 1,
    kLoopCloseDatabasesAndResume = 2,
};

// The memory reserve: two large blocks (one kept for the emergency box, one
// given up for the time of every error box) and small blocks given up one
// per out-of-memory request.
enum : uint32_t {
    kReserveLargeBlockSize = 32768,
    kReserveSmallBlockSize = 16384,
    kReserveSmallBlocks = 4,
    kErrorTextBufferSize = 4096,
};
