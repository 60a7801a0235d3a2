// Constants of the framework runtime libraries (KSTskGlb, KSSEL).
#pragma once

#include <cstddef>
#include <cstdint>

// The stamp of a placed per-task record.
inline constexpr uint16_t kTaskGlobalsStamp = 0x0104;

// The four bytes the per-task record area starts with.
inline constexpr char kTaskGlobalsSignature[4] = {'K', 'V', 'W', 'S'};

// Bytes of the per-task record area; the exception state must fit in it.
inline constexpr std::size_t kTaskRecordCapacity = 256;
