// The root of the framework's and the program's classes. Besides what C++
// gives every class, an object answers its class name and whether it is of
// a named class (compared as text, so that a name held anywhere identifies
// the class), and offers an ordering that sorted collections use.
#pragma once

#include "platform/kssel/AllocGuard.h"

#include <cstdint>

// Heap objects come from the framework's allocator (cObjectBase), which
// throws cMemoryException when memory stays short.
class cObject : public cObjectBase {
public:
    ~cObject() override = default;

    // The object itself when `name` is its class's name or the name of one
    // of its bases, else none. Each class answers for its own name and asks
    // its base otherwise.
    virtual const cObject* IsA(const char* name) const;
    virtual const char* GetClassName() const;
    // Ordering: below 0 when this sorts before other, 0 when equal, above 0
    // after. Objects of the root class are all equal.
    virtual int16_t Compare(const cObject& other) const;

protected:
    // True when the two class names are the same text.
    static bool SameName(const char* name, const char* className);
};

// An object that carries a 32-bit key and names a value object.
class cKeyedObject : public cObject {
public:
    explicit cKeyedObject(uint32_t key = 0) : key(key) {}

    const cObject* IsA(const char* name) const override;
    const char* GetClassName() const override;
    // The object the key stands for; none unless a class says otherwise.
    virtual cObject* GetValue() const;

    uint32_t key;
};
