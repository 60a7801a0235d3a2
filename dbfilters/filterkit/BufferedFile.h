// A read-only file read through a buffer, as the import filters read their
// sources: a byte at a time, a run of bytes or what the buffer holds ahead,
// with tell and seek. Every read is bounded by the bytes the file holds.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace filterkit {

class cBufferedFile {
public:
    // Null when the file does not open.
    static std::unique_ptr<cBufferedFile> Open(const std::filesystem::path& path);
    ~cBufferedFile();
    cBufferedFile(const cBufferedFile&) = delete;
    cBufferedFile& operator=(const cBufferedFile&) = delete;

    // The next byte; false at the end of the file.
    bool Get(uint8_t& c)
    {
        if (index_ == count_ && !Fill())
            return false;
        c = buffer_[index_++];
        return true;
    }
    // Up to `size` bytes into `out`: the number read.
    size_t Read(void* out, size_t size);
    // The bytes buffered from the current position on, filled first when
    // none are left; empty at the end of the file.
    std::span<const uint8_t> Ahead()
    {
        if (index_ == count_)
            Fill();
        return std::span<const uint8_t>(buffer_.data() + index_, count_ - index_);
    }
    // Passes over `count` bytes of Ahead().
    void Skip(size_t count) { index_ += count; }
    uint64_t Tell() const { return offset_ + index_; }
    void Seek(uint64_t position);
    uint64_t Size() const { return size_; }

private:
    explicit cBufferedFile(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
    bool Fill();

    static constexpr size_t kBuffer = 65536;
    std::FILE* file_;
    uint64_t size_;
    uint64_t fileAt_ = 0;  // where the next fread reads
    uint64_t offset_ = 0;  // of the buffer's first byte
    size_t index_ = 0;
    size_t count_ = 0;
    std::array<uint8_t, kBuffer> buffer_{};
};

}  // namespace filterkit
