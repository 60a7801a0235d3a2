// The framework's collections of object pointers:
//
//   cCollection<T>           growable array; index access, insert, remove
//   cList<T>                 a collection that is asked whether it holds an item
//   cSortedCollection<T>     kept in order (the items' ordering, or a function)
//   cKeyedCollection<T>      items filed under 32-bit keys, in insertion order
//   cSortedKeyedCollection<T> the same, kept in key order
//   cIterator<T>             walks a collection from the first item
//
// A collection does not own its items: its destructor leaves them alone, and
// DeleteAll deletes them when the owner says so. Indexes count from 0; an
// index outside the collection reads as none and changes nothing, and an
// insertion position past the end appends. Equal items (or keys) keep the
// order in which they were added.
#pragma once

#include "platform/kssclutl/Object.h"

#include <algorithm>
#include <cstdint>
#include <vector>

template <class T = cObject>
class cCollection : public cObject {
public:
    explicit cCollection(int32_t initialRoom = 10) { items_.reserve(size_t(initialRoom > 0 ? initialRoom : 0)); }
    cCollection(const cCollection&) = default;
    cCollection& operator=(const cCollection&) = default;

    KS_CLASS_IDENTITY(cCollection, cObject)

    int32_t Count() const { return int32_t(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }

    virtual void Add(T* item) { items_.push_back(item); }
    void InsertAt(int32_t index, T* item) { items_.insert(items_.begin() + Clamped(index), item); }
    // The item taken out, or none outside the collection.
    T* RemoveAt(int32_t index)
    {
        if (!Holds(index))
            return nullptr;
        T* item = items_[size_t(index)];
        items_.erase(items_.begin() + index);
        return item;
    }
    T* At(int32_t index) const { return Holds(index) ? items_[size_t(index)] : nullptr; }
    // The slot itself, so that the item there can be replaced.
    T** ElementAt(int32_t index) { return Holds(index) ? &items_[size_t(index)] : nullptr; }
    int32_t IndexOf(const T* item) const
    {
        const auto found = std::find(items_.begin(), items_.end(), item);
        return found == items_.end() ? -1 : int32_t(found - items_.begin());
    }

    void RemoveAll() { items_.clear(); }
    void DeleteAll()
    {
        std::vector<T*> doomed;
        doomed.swap(items_);
        for (T* item : doomed)
            delete item;
    }
    virtual void Compact() { items_.shrink_to_fit(); }
    // Orders the items by the function (below 0: a before b); stable.
    void Sort(int16_t (*order)(const T& a, const T& b))
    {
        std::stable_sort(items_.begin(), items_.end(), [order](const T* a, const T* b) { return order(*a, *b) < 0; });
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    bool Holds(int32_t index) const { return index >= 0 && index < Count(); }
    size_t Clamped(int32_t index) const { return index < 0 ? 0 : std::min(size_t(index), items_.size()); }

    std::vector<T*> items_;
};

template <class T = cObject>
class cList : public cCollection<T> {
public:
    using cCollection<T>::cCollection;

    KS_CLASS_IDENTITY(cList, cCollection<T>)

    bool Contains(const T* item) const { return this->IndexOf(item) >= 0; }
    // Takes the item out; false when the list does not hold it.
    bool Remove(const T* item) { return this->RemoveAt(this->IndexOf(item)) != nullptr; }
};

template <class T = cObject>
class cSortedCollection : public cCollection<T> {
public:
    using Order = int16_t (*)(const T& a, const T& b);

    // Without a function the items' own ordering (cObject::Compare) decides.
    explicit cSortedCollection(Order order = nullptr, int32_t initialRoom = 10)
        : cCollection<T>(initialRoom), order_(order ? order : &ByCompare)
    {
    }

    KS_CLASS_IDENTITY(cSortedCollection, cCollection<T>)

    // Inserts after the last item that does not sort after it.
    void Add(T* item) override
    {
        const auto at = std::upper_bound(this->items_.begin(), this->items_.end(), item,
                                         [this](const T* a, const T* b) { return order_(*a, *b) < 0; });
        this->items_.insert(at, item);
    }
    // The index of the first item equal to the probe, or -1.
    int32_t Find(const T& probe) const
    {
        const auto at = std::lower_bound(this->items_.begin(), this->items_.end(), &probe,
                                         [this](const T* a, const T* b) { return order_(*a, *b) < 0; });
        return at != this->items_.end() && order_(**at, probe) == 0 ? int32_t(at - this->items_.begin()) : -1;
    }
    // Puts the items back in order after they were changed in place.
    void Compact() override
    {
        this->Sort(order_);
        cCollection<T>::Compact();
    }

private:
    static int16_t ByCompare(const T& a, const T& b) { return static_cast<const cObject&>(a).Compare(b); }

    Order order_;
};

template <class T = cObject>
class cKeyedCollection : public cObject {
public:
    struct Entry {
        uint32_t key;
        T* item;
    };

    KS_CLASS_IDENTITY(cKeyedCollection, cObject)

    int32_t Count() const { return int32_t(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }

    virtual void Add(uint32_t key, T* item) { entries_.push_back({key, item}); }
    // The first item filed under the key, or none.
    T* Find(uint32_t key) const
    {
        const int32_t index = IndexOfKey(key);
        return index < 0 ? nullptr : entries_[size_t(index)].item;
    }
    int32_t IndexOfKey(uint32_t key) const
    {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].key == key)
                return int32_t(i);
        return -1;
    }
    T* At(int32_t index) const { return Holds(index) ? entries_[size_t(index)].item : nullptr; }
    uint32_t KeyAt(int32_t index) const { return Holds(index) ? entries_[size_t(index)].key : 0; }
    T* RemoveAt(int32_t index)
    {
        if (!Holds(index))
            return nullptr;
        T* item = entries_[size_t(index)].item;
        entries_.erase(entries_.begin() + index);
        return item;
    }
    // Takes out the first item filed under the key and answers it.
    T* Remove(uint32_t key) { return RemoveAt(IndexOfKey(key)); }

    void RemoveAll() { entries_.clear(); }
    void DeleteAll()
    {
        std::vector<Entry> doomed;
        doomed.swap(entries_);
        for (const Entry& entry : doomed)
            delete entry.item;
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

protected:
    bool Holds(int32_t index) const { return index >= 0 && index < Count(); }

    std::vector<Entry> entries_;
};

template <class T = cObject>
class cSortedKeyedCollection : public cKeyedCollection<T> {
public:
    KS_CLASS_IDENTITY(cSortedKeyedCollection, cKeyedCollection<T>)

    void Add(uint32_t key, T* item) override
    {
        const auto at = std::upper_bound(this->entries_.begin(), this->entries_.end(), key,
                                         [](uint32_t k, const typename cKeyedCollection<T>::Entry& e) { return k < e.key; });
        this->entries_.insert(at, {key, item});
    }
};

// Walks a collection from its first item; the collection may shrink while
// it walks.
template <class T = cObject>
class cIterator {
public:
    explicit cIterator(const cCollection<T>& collection) : collection_(collection) {}

    // The next item, or none after the last.
    T* Next() { return next_ < collection_.Count() ? collection_.At(next_++) : nullptr; }
    void Reset() { next_ = 0; }

private:
    const cCollection<T>& collection_;
    int32_t next_ = 0;
};
