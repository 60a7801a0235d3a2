// The block through which the engine hands back lists and texts of unknown
// length. A caller either lets the engine grow it (a movable block of a first
// size the call site chooses) or lends it a fixed block of its own, which the
// engine never writes past: a result that does not fit is reported instead.
//
// Invariants:
//   1. Size() <= Capacity(); a growable buffer's capacity is unbounded.
//   2. Resize never moves bytes below the old size; new bytes are zero.
//   3. A fixed buffer's bytes beyond Capacity() are never touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class Buffer {
public:
    // A growable block of `size` zero bytes.
    explicit Buffer(size_t size = 0);
    // The caller's fixed block; its size starts at its capacity, as a
    // memory handle's does.
    static Buffer Fixed(void* block, size_t capacity);

    uint8_t* Data() { return fixed_ ? fixed_ : bytes_.data(); }
    const uint8_t* Data() const { return fixed_ ? fixed_ : bytes_.data(); }
    size_t Size() const { return fixed_ ? fixedSize_ : bytes_.size(); }
    size_t Capacity() const;
    bool IsFixed() const { return fixed_ != nullptr; }

    // Answers false, changing nothing, when a fixed block cannot hold `size`.
    [[nodiscard]] bool Resize(size_t size);
    // Makes room for `size` bytes without shrinking.
    [[nodiscard]] bool Reserve(size_t size);
    // Writes `bytes` at `offset`, growing the block to reach it.
    [[nodiscard]] bool Write(size_t offset, const void* bytes, size_t count);
    // The zero-terminated text at the start of the block (or its whole size
    // when no terminator is found).
    std::string_view Text() const;

private:
    std::vector<uint8_t> bytes_;
    uint8_t* fixed_ = nullptr;
    size_t fixedCapacity_ = 0;
    size_t fixedSize_ = 0;
};

}  // namespace eng
