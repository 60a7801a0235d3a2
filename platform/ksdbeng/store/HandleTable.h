// Small numbered handles for the objects a session lends out: records and
// result sets. Handles run from 1 to 65535; 0 is never a handle. Freed
// objects are kept for reuse, so fetching many records allocates little.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

template <class T>
class HandleTable {
public:
    // 0 when every handle is in use.
    uint16_t Add(std::unique_ptr<T> object)
    {
        if (free_.empty()) {
            if (slots_.size() >= 0xFFFF)
                return 0;
            slots_.push_back(std::move(object));
            return static_cast<uint16_t>(slots_.size());
        }
        uint16_t handle = free_.back();
        free_.pop_back();
        slots_[handle - 1] = std::move(object);
        return handle;
    }

    T* Find(uint16_t handle) const
    {
        return handle && handle <= slots_.size() ? slots_[handle - 1].get() : nullptr;
    }

    // Gives the object back for reuse; null when the handle is not in use.
    std::unique_ptr<T> Remove(uint16_t handle)
    {
        if (!Find(handle))
            return nullptr;
        free_.push_back(handle);
        return std::move(slots_[handle - 1]);
    }

    // Frees a handle and keeps its object for TakeSpare; false when the
    // handle is not in use.
    bool Recycle(uint16_t handle)
    {
        std::unique_ptr<T> object = Remove(handle);
        if (!object)
            return false;
        if (spare_.size() < kSpareLimit)
            spare_.push_back(std::move(object));
        return true;
    }

    // An object freed earlier, or null.
    std::unique_ptr<T> TakeSpare()
    {
        if (spare_.empty())
            return nullptr;
        std::unique_ptr<T> object = std::move(spare_.back());
        spare_.pop_back();
        return object;
    }

    void Clear()
    {
        slots_.clear();
        free_.clear();
        spare_.clear();
    }

    template <class F>
    void ForEach(F&& visit) const
    {
        for (const auto& slot : slots_)
            if (slot)
                visit(*slot);
    }

private:
    static constexpr size_t kSpareLimit = 64;

    std::vector<std::unique_ptr<T>> slots_;
    std::vector<uint16_t> free_;
    std::vector<std::unique_ptr<T>> spare_;
};

}  // namespace eng
