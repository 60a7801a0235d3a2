// The driver's object stream: the object library reads and writes an
// object through it, either at a document file's position or in a memory
// image (the data of an RTF group).
#pragma once

#include "platform/ole1/OleObject.h"

#include <cstdint>
#include <vector>

class cFile;

class cOleDocStream : public cOleStream {
public:
    // At the file's current position.
    explicit cOleDocStream(cFile& file) : file_(&file) {}
    // Over the bytes: Get reads them from the start, Put appends.
    explicit cOleDocStream(std::vector<uint8_t>& bytes) : bytes_(&bytes) {}

    uint32_t Get(void* buffer, uint32_t count) override;
    uint32_t Put(const void* buffer, uint32_t count) override;

private:
    cFile* file_ = nullptr;
    std::vector<uint8_t>* bytes_ = nullptr;
    size_t position_ = 0;
};
