// What the program asks the system about itself and the machine: its own
// file, the memory the system can still give, the free space of a disk, a
// file's time stamp, and the names of the processor and the system.
//
// The old system's fixed resource heaps (GDI, USER) do not exist here:
// their free share is always whole.
#pragma once

#include <cstdint>
#include <string>

// Copies the full path of the program's file (zero-terminated, cut to the
// size) and answers the length of the whole path; 0 when it is unknown.
uint16_t GetModuleFileName(char* buffer, uint16_t size);

// Bytes of memory the system can give the program now.
uint64_t GetFreeMemory();
// Bytes of memory the program holds now.
uint64_t GetProgramMemory();

enum : uint16_t {
    GFSR_SYSTEMRESOURCES = 0,
    GFSR_GDIRESOURCES = 1,
    GFSR_USERRESOURCES = 2,
};
// Percent of the resource kind that is free: always 100 here.
uint16_t GetFreeSystemResources(uint16_t kind);

// Bytes free to the program on the file system that holds the path (for a
// path not made yet, its nearest parent's); 0 when none can be asked about.
uint64_t GetDiskFreeSpace(const char* path);

// A moment in local time.
struct cFileStamp {
    uint16_t year = 0;
    uint16_t month = 0;  // 1 to 12
    uint16_t day = 0;    // 1 to 31
    uint16_t hour = 0;   // 0 to 23
    uint16_t minute = 0;
};
// The last change of the file; false when the file cannot be read.
bool GetFileStamp(const char* path, cFileStamp& stamp);

// "x86_64", say; empty when unknown.
std::string GetProcessorName();
// Processors online, at least 1.
uint16_t GetProcessorCount();
// The system's name and release ("Linux 6.1.0"); empty when unknown.
std::string GetSystemName();
