// Entries of stored form items, each read only within the item's data.
#include "engine/StoredFormReader.h"

#include "engine/Constants.h"

#include <algorithm>

namespace sf = storedform;

namespace {

constexpr size_t kTextLineHead = 3;
constexpr size_t kFieldHead = 10;
constexpr size_t kLineOfFieldSize = 18;

// Bytes from 0x80 up become negative, so 0xFF is -1; Next refuses a negative length.
int16_t Signed(uint8_t byte)
{
    return int8_t(byte);
}

}  // namespace

void cStoredFormReader::Start(std::span<const uint8_t> itemData)
{
    // Only a view is kept, so the item's bytes must outlive the reader. Data shorter than the
    // header puts the position at its end, and Next answers false at once.
    data_ = itemData;
    position_ = std::min(itemData.size(), sf::kItemHeader);
    last_.reset();
}

bool cStoredFormReader::Next(StoredFormEntry& entry)
{
    // Set even when the read then fails, so PutBack after a failed Next leaves the position where
    // it is.
    last_ = position_;
    const size_t left = data_.size() - position_;
    if (left == 0 || data_[position_] == sf::kItemEnd)
        return false;
    const uint8_t* bytes = data_.data() + position_;
    const uint8_t first = bytes[0];
    StoredFormEntry read;
    size_t size = 0;
    const auto textAfter = [&](size_t head, uint8_t lengthByte) {
        read.length = Signed(lengthByte);
        size = head + size_t(std::max<int16_t>(read.length, 0));
        return read.length >= 0 && size <= left;
    };
    // 0x83 begins a text line in row 3; with length 5 it takes 3 + 5 = 8 bytes.
    if (first & 0x80) {
        if (left < kTextLineHead)
            return false;
        read.kind = 0;
        read.row = int16_t(first - 0x80);
        read.column = Signed(bytes[1]);
        if (!textAfter(kTextLineHead, bytes[2]))
            return false;
        read.text = {reinterpret_cast<const char*>(bytes + kTextLineHead), size_t(read.length)};
    } else if ((first & 0xF0) == 0) {
        if (left < kFieldHead)
            return false;
        // The row byte's high bit tells the two apart: 0x85 is a field in row 5, 0x05 a label
        // there.
        const bool field = bytes[4] & 0x80;
        read.kind = field ? 2 : 1;
        read.row = field ? int16_t(bytes[4] - 0x80) : Signed(bytes[4]);
        read.column = Signed(bytes[5]);
        if (field)
            read.fieldByte = Signed(bytes[2]);
        if (!textAfter(kFieldHead, bytes[9]))
            return false;
        read.text = {reinterpret_cast<const char*>(bytes + kFieldHead), size_t(read.length)};
    } else {
        // The size is fixed here; the length is passed on but does not move the position.
        size = kLineOfFieldSize;
        if (left < size)
            return false;
        read.kind = 3;
        read.fieldByte = Signed(bytes[2]);
        read.length = Signed(bytes[3]);
        read.row = Signed(bytes[4]);
        read.column = Signed(bytes[5]);
        if (read.length < 0)
            return false;
    }
    position_ += size;
    // Reached only by a whole entry; otherwise the caller's entry and the position stay unchanged.
    entry = read;
    return true;
}

void cStoredFormReader::PutBack()
{
    if (last_)
        position_ = *last_;
    // Only one step can be taken back; a second call in a row does nothing.
    last_.reset();
}
