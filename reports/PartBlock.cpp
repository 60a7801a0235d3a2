// Writing and reading the flat part block.
#include "reports/PartBlock.h"

#include "reports/FFPart.h"

#include <cstring>

namespace {

// Turns a list of report parts into a byte block and back. The writer appends each part's fields
// through two small helpers and closes with the end mark; the reader takes the same fields in the
// same order through a cursor that checks the remaining length before it reads. Nothing in the
// block names its fields, so the order in the two functions must stay in step.
constexpr uint16_t kEndMark = 0xFFFF;

void PutWord(std::vector<uint8_t>& bytes, uint16_t word)
{
    bytes.push_back(uint8_t(word));
    bytes.push_back(uint8_t(word >> 8));
}

void PutRect(std::vector<uint8_t>& bytes, const cRect& rect)
{
    // The cast to unsigned comes before the shift so that a negative coordinate goes out as its
    // bit pattern: -2 becomes FE FF FF FF.
    for (const int32_t value : {rect.left, rect.top, rect.right, rect.bottom})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(uint32_t(value) >> shift));
}

// Reads from the front of what is left; false once the bytes run out.
class cBlockReader {
public:
    // Null data counts as zero bytes, so reads from it fail. The bytes are borrowed and must
    // outlive the reader.
    cBlockReader(const uint8_t* data, size_t size) : data_(data), left_(data ? size : 0) {}

    bool Word(uint16_t& word)
    {
        if (left_ < 2)
            return false;
        word = uint16_t(data_[0] | data_[1] << 8);
        Skip(2);
        return true;
    }
    bool Rect(cRect& rect)
    {
        if (left_ < 16)
            return false;
        int32_t* values[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
        for (int32_t* value : values) {
            uint32_t read = 0;
            for (int i = 3; i >= 0; --i)
                read = read << 8 | data_[i];
            *value = int32_t(read);
            Skip(4);
        }
        return true;
    }
    bool Text(cString& text)
    {
        // The search is bounded by left_, so a label cannot run past the block.
        const void* end = left_ ? std::memchr(data_, 0, left_) : nullptr;
        if (!end)
            return false;
        const size_t length = size_t(static_cast<const uint8_t*>(end) - data_);
        text.Assign(reinterpret_cast<const char*>(data_), int32_t(length));
        Skip(length + 1);
        return true;
    }
    bool AtEnd() const { return left_ == 0; }

private:
    void Skip(size_t count)
    {
        data_ += count;
        left_ -= count;
    }

    const uint8_t* data_;
    size_t left_;
};

}  // namespace

std::vector<uint8_t> WritePartBlock(const cFFPartList& parts, const cLabelBoxOf& labelBox)
{
    std::vector<uint8_t> bytes;
    for (int32_t i = 0; i < parts.Count(); ++i) {
        const cFFPart* part = parts.At(i);
        if (!part)
            continue;
        PutWord(bytes, part->GetRecord().kind);
        PutWord(bytes, part->GetRecord().breakMode);
        const std::string& label = part->GetLabel().Bytes();
        bytes.insert(bytes.end(), label.begin(), label.end());
        bytes.push_back(0);
        // i is the list index and still counts null parts skipped above. Without a callback the
        // box is a default rectangle.
        PutRect(bytes, labelBox ? labelBox(i) : cPixelRect{});
        PutRect(bytes, part->GetRect());
    }
    PutWord(bytes, kEndMark);
    return bytes;
}

std::optional<std::vector<cPartBlockEntry>> ReadPartBlock(const uint8_t* data, size_t size)
{
    cBlockReader reader(data, size);
    std::vector<cPartBlockEntry> entries;
    for (;;) {
        cPartBlockEntry entry;
        if (!reader.Word(entry.kind))
            return std::nullopt;
        // The mark stands where a kind would, so it is tested before the other fields are read; a
        // part of kind 0xFFFF could not be told from it.
        if (entry.kind == kEndMark)
            break;
        if (!reader.Word(entry.breakMode) || !reader.Text(entry.label) || !reader.Rect(entry.labelBox) ||
            !reader.Rect(entry.rect))
            return std::nullopt;
        entries.push_back(std::move(entry));
    }
    if (!reader.AtEnd())
        return std::nullopt;
    return entries;
}
