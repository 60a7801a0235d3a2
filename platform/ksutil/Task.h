// Task registration with the utility library. Every process may use the
// library, so entering always succeeds and leaving has nothing to undo; the
// calls stay because the program and the merge sources bracket their use of
// the library with them.
#pragma once

#include <cstdint>

// Nonzero: the caller may use the library.
uint16_t UtilEnterTask();
void UtilLeaveTask();
void UtilExitTask();
