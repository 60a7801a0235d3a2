// Directory functions. Paths are POSIX paths; there are no drives. The
// "Windows directory" is where the program's settings files live, so that a
// profile file named without a directory is found there.
#pragma once

#include <cstdint>

// Each copies a zero-terminated path into the buffer, cutting it to the
// size, and answers the length of the whole path (0 on failure).
uint16_t GetWindowsDirectory(char* buffer, uint16_t size);
uint16_t GetCurrentDirectory(char* buffer, uint16_t size);
uint16_t GetTempPath(char* buffer, uint16_t size);

// Nonzero when done.
uint16_t SetCurrentDirectory(const char* path);
uint16_t CreateDirectory(const char* path);
