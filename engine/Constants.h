// Numbers with meaning on the program's side of the engine: the statuses the
// program tells apart, the record kinds and option selectors it passes, and
// the sizes of the blocks it hands the engine.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"

#include <cstddef>
#include <cstdint>

// Statuses the program tells apart that the engine's header does not name
// (the others are eng::status's).
namespace engstatus {
using eng::Status;
// Fatal, like eng::status::kFatal and kDamaged.
inline constexpr Status kFatalSecurity = 0x7200;
inline constexpr Status kOpenRefused = 0x711A;
inline constexpr Status kInUseOrNotClosed = 0x711E;
// The record is already locked by this session: the lock is held.
inline constexpr Status kAlreadyLocked = 0x7403;
inline constexpr Status kSharingConflict = 0x7407;
// The answer of an engine operation that the engine does not offer yet.
inline constexpr Status kNotSupported = 0x7003;
}  // namespace engstatus

// Message number of the program's own texts used here.
inline constexpr uint16_t kMessageWrongEngineVersion = 1077;

// EngOpenDatabase mode of the program (read-write).
inline constexpr uint16_t kOpenModeProgram = 1;

// Follow-up kinds an open reports.
inline constexpr uint16_t kOpenedCurrent = 0;
inline constexpr uint16_t kOpenedKind1 = 1;
inline constexpr uint16_t kOpenedKind2 = 2;

// Selectors of EngGetUserRights that the database object keeps.
inline constexpr uint16_t kRightsLongValues = 2;
inline constexpr uint16_t kRightsFieldRestrictions = 3;

// Mode of EngHasItems that checks a right.
inline constexpr uint16_t kHasItemsRights = 1;

// Record kinds from here up name numbered system records (beyond
// eng::recordkind's kinds).
namespace reckind {
inline constexpr uint16_t kFirstNumbered = 2;
}  // namespace reckind

// A field length that says the field has no text to read.
inline constexpr uint16_t kNoTextLength = 0xFFFF;

// Sizes of the blocks the program hands the engine.
inline constexpr size_t kFieldNameBuffer = 82;
inline constexpr size_t kFieldTextListBuffer = 256;
inline constexpr size_t kSetTextBuffer = 64;
inline constexpr size_t kTextHandleBuffer = 1024;
inline constexpr size_t kListBuffer = 1024;
inline constexpr size_t kDatabaseDateBuffer = 80;
inline constexpr size_t kDatabaseTimeBuffer = 82;
inline constexpr size_t kTextPairBuffer = 32;
inline constexpr size_t kKeyedTextBuffer = 34;
inline constexpr size_t kLockInfoBuffer = 24;
// Room a text object asks beyond a field's length for the stored form.
inline constexpr size_t kStoredFormSlack = 10;
