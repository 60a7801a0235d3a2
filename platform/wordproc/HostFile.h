// Files as the filter libraries hold them: a small positive handle, or -1
// for none, with reads, writes and seeks of the old system's file calls.
//
// A temporary output file is made under a name no other file has, in the
// system's temporary folder ($TMPDIR, else /tmp), and is created in the
// same step that picks the name, so no other process can slip a file in
// under the name between the two.
#pragma once

#include <cstdint>

// What a read or write answers when the system fails.
inline constexpr uint16_t kHostFileError = 0xFFFF;
// Room for a full path with its terminator, as the filters' callers give.
inline constexpr uint16_t kHostPathSize = 144;

// Open modes: the access in the low bits; sharing bits (0x10 exclusive,
// 0x20 deny write, ...) are accepted and not enforced.
inline constexpr uint16_t kOpenRead = 0;
inline constexpr uint16_t kOpenWrite = 1;
inline constexpr uint16_t kOpenReadWrite = 2;

// Seek origins.
inline constexpr int kSeekSet = 0;
inline constexpr int kSeekCurrent = 1;
inline constexpr int kSeekEnd = 2;

int16_t HostOpen(const char* path, uint16_t mode);
// Creates the file, or empties the one there, open for writing; -1 when
// it cannot be.
int16_t HostCreate(const char* path);
// Creates a new empty file "<prefix>XXXXXX.TMP" open for reading and
// writing and copies its full path into `name` (kHostPathSize bytes);
// -1, with `name` empty, when none could be made.
int16_t HostCreateTemporary(const char* prefix, char* name);
// The bytes moved, or kHostFileError.
uint16_t HostRead(int16_t file, void* buffer, uint16_t count);
uint16_t HostWrite(int16_t file, const void* buffer, uint16_t count);
// The new position, or -1.
int32_t HostSeek(int16_t file, int32_t offset, int origin);
void HostClose(int16_t file);
// True when the file is gone.
bool HostDelete(const char* path);
