// A hash map of nonzero machine-word keys (object addresses, object
// numbers, field identifiers) to machine-word values, by open addressing
// over a power-of-two table. The object streams number their objects with
// it; other rooms use it as a set of identifiers.
//
// Invariants:
//   1. The capacity is a power of two, at least 8.
//   2. A key of 0 marks a free slot, so 0 is never a key.
//   3. More than half the slots are never occupied before an insertion, so
//      every probe sequence meets a free slot and ends.
//   4. Nothing is ever taken out but by Clear, so a key found once stays
//      where it was found until the table grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class cPointerMap {
public:
    // Starts with 8 slots, doubled while below the request.
    explicit cPointerMap(uint32_t requestedCapacity = 8);

    // Files the value under the key; a key filed again takes the new value.
    // Key 0 is refused (false).
    bool Insert(uintptr_t key, uintptr_t value);
    // The value filed under the key, or 0.
    uintptr_t Find(uintptr_t key) const;
    // Empties every slot; the capacity stays.
    void Clear();

    uint32_t Count() const { return count_; }
    uint32_t Capacity() const { return uint32_t(keys_.size()); }

private:
    // The slot holding the key, or the free slot where it would go.
    size_t SlotOf(uintptr_t key) const;
    void Grow();

    std::vector<uintptr_t> keys_;
    std::vector<uintptr_t> values_;
    uint32_t count_ = 0;
};
