// The first probe takes the key's low bits as they are, which spreads
// object numbers perfectly; only on a collision does a multiplicative hash
// pick where a linear run of probes starts.
#include "core/PointerMap.h"

namespace {

constexpr uint32_t kMinimumCapacity = 8;
constexpr uint32_t kProbeMultiplier = 0x02C0E2DD;

}  // namespace

cPointerMap::cPointerMap(uint32_t requestedCapacity)
{
    uint32_t capacity = kMinimumCapacity;
    while (capacity < requestedCapacity && capacity < 0x80000000u)
        capacity *= 2;
    keys_.assign(capacity, 0);
    values_.assign(capacity, 0);
}

size_t cPointerMap::SlotOf(uintptr_t key) const
{
    const size_t mask = keys_.size() - 1;
    size_t slot = key & mask;
    if (keys_[slot] == 0 || keys_[slot] == key)
        return slot;
    slot = (uint32_t(key) * kProbeMultiplier) & mask;
    while (keys_[slot] != 0 && keys_[slot] != key)
        slot = (slot + 1) & mask;
    return slot;
}

bool cPointerMap::Insert(uintptr_t key, uintptr_t value)
{
    if (key == 0)
        return false;
    if (count_ > Capacity() / 2)
        Grow();
    const size_t slot = SlotOf(key);
    if (keys_[slot] == 0)
        ++count_;
    keys_[slot] = key;
    values_[slot] = value;
    return true;
}

uintptr_t cPointerMap::Find(uintptr_t key) const
{
    if (key == 0)
        return 0;
    const size_t slot = SlotOf(key);
    return keys_[slot] == key ? values_[slot] : 0;
}

void cPointerMap::Clear()
{
    keys_.assign(keys_.size(), 0);
    values_.assign(values_.size(), 0);
    count_ = 0;
}

void cPointerMap::Grow()
{
    cPointerMap bigger(Capacity() * 2);
    for (size_t slot = 0; slot < keys_.size(); ++slot)
        if (keys_[slot] != 0)
            bigger.Insert(keys_[slot], values_[slot]);
    keys_.swap(bigger.keys_);
    values_.swap(bigger.values_);
}
