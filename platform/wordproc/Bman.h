// The graphics manager's memory and file-transfer services to the filter
// libraries: copies, fills and compares of any length, and reads and writes
// of any length on a host file handle (HostFile.h).
#pragma once

#include <cstdint>

void BmanMemCopy(void* target, const void* source, uint16_t count);
void BmanMemSet(void* target, uint8_t value, uint16_t count);
// 0 when the bytes are equal.
int16_t BmanMemCompare(const void* first, const void* second, uint16_t count);

void BmanHugeCopy(void* target, const void* source, uint32_t count);
void BmanHugeSet(void* target, uint8_t value, uint32_t count);
// The bytes moved: fewer than asked at the end of the file or on a failure.
uint32_t BmanHugeRead(int16_t file, void* buffer, uint32_t count);
uint32_t BmanHugeWrite(int16_t file, const void* buffer, uint32_t count);
