// The buffered source file of the import filters.
#include "dbfilters/filterkit/BufferedFile.h"

#include <cstring>

namespace filterkit {

std::unique_ptr<cBufferedFile> cBufferedFile::Open(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    uint64_t size = std::filesystem::file_size(path, error);
    if (error)
        return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    return std::unique_ptr<cBufferedFile>(new cBufferedFile(file, size));
}

cBufferedFile::~cBufferedFile()
{
    std::fclose(file_);
}

// Moves the window on to the byte after the old buffer. After a Seek outside the buffer count_ is
// 0, so offset_ is already the target. At the end of the file the buffer stays empty at that
// offset, which keeps Tell right.
bool cBufferedFile::Fill()
{
    offset_ += count_;
    index_ = 0;
    count_ = 0;
    // Reading on from where the last fill ended needs no seek.
    if (offset_ != fileAt_ && std::fseek(file_, long(offset_), SEEK_SET) != 0)
        return false;
    count_ = std::fread(buffer_.data(), 1, kBuffer, file_);
    fileAt_ = offset_ + count_;
    return count_ > 0;
}

size_t cBufferedFile::Read(void* out, size_t size)
{
    uint8_t* to = static_cast<uint8_t*>(out);
    size_t done = 0;
    while (done < size) {
        if (index_ == count_ && !Fill())
            break;
        // Each pass copies only what the buffer still holds, so a run may span several fills.
        size_t piece = std::min(size - done, count_ - index_);
        std::memcpy(to + done, buffer_.data() + index_, piece);
        index_ += piece;
        done += piece;
    }
    return done;
}

// A target within the buffered bytes moves index_ alone and costs no reading. Any other only
// empties the buffer; the file itself is moved by the next Fill, so a failing seek shows up there
// as no data.
void cBufferedFile::Seek(uint64_t position)
{
    if (position >= offset_ && position < offset_ + count_) {
        index_ = size_t(position - offset_);
        return;
    }
    offset_ = position;
    index_ = 0;
    count_ = 0;
}

}  // namespace filterkit
