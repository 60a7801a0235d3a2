// A file of the file system, opened by mode: an access (read, write or
// both), a sharing (exclusive, deny write, deny read, deny none) and the
// create-when-missing flag. Sharing holds between processes and between
// file objects of one process through advisory whole-file locks: exclusive
// and deny-read take the file for themselves, deny-write shares it with
// other readers that deny writing, deny-none and compatible take no lock.
//
// States: closed --Open--> open --Close--> closed. Open on an open file
// closes it first; the destructor closes. Only regular files open.
#pragma once

#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cFile : public cObject {
public:
    cFile() = default;
    explicit cFile(const char* path);
    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;
    ~cFile() override;

    KS_CLASS_IDENTITY(cFile, cObject)

    void SetPath(const char* path);
    const cString& GetPath() const { return path_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Nonzero when open. With kFileCreateWhenMissing a missing file is first
    // made through Create, then opened with the mode.
    virtual uint16_t Open(uint16_t mode);
    // Nonzero when the file was open and is now closed.
    virtual uint16_t Close();
    // Makes an empty file at the path (emptying one that is there) and leaves
    // it closed; nonzero when done.
    virtual uint16_t Create();

    // Move up to `count` bytes at the position and set `count` to the bytes
    // moved; zero when the file is not open or the system fails.
    uint16_t Read(void* buffer, uint32_t& count);
    uint16_t Write(const void* buffer, uint32_t& count);
    uint16_t Seek(uint32_t position);
    uint32_t GetPosition() const;
    uint32_t GetLength() const;
    // Cuts (or extends) the file; nonzero when done.
    uint16_t SetLength(uint32_t length);
    // Closes and removes the file, clearing the way for a new one of the
    // name; throws cFileException when a file stays there.
    void Delete();

private:
    cString path_;
    int fd_ = -1;
};
