// The root of the framework's and the program's classes. Besides what C++
// gives every class, an object answers its class name and whether it is of
// a named class (compared as text, so that a name held anywhere identifies
// the class), and offers an ordering that sorted collections use.
//
// A class gets its identity from one line in the public part of its
// declaration, naming the class and the base that answers for the names it
// does not know:
//
//   class cWindow : public cView {
//   public:
//       KS_CLASS_IDENTITY(cWindow, cView)
//
// That line gives the class ClassName() (the name as text, for registries
// and factories that file the class under its name) and the IsA and
// GetClassName overrides. A class whose name is not its C++ name (a class
// template that stands for several) gives the name:
// KS_CLASS_IDENTITY_NAMED(cSelf, cBase, name). A class without the line
// answers as its base does.
#pragma once

#include "platform/kssel/AllocGuard.h"

#include <cstdint>
#include <type_traits>

// Heap objects come from the framework's allocator (cObjectBase), which
// throws cMemoryException when memory stays short.
class cObject : public cObjectBase {
public:
    ~cObject() override = default;

    static constexpr const char* ClassName() { return "cObject"; }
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

    // IsA of a class declared with KS_CLASS_IDENTITY. The checks catch a
    // line copied into another class without its names changed.
    template <class Self, class Base, class This>
    static const cObject* IsAClass(const This* self, const char* name, const char* className)
    {
        static_assert(std::is_same_v<Self, This>, "a class declares its own identity");
        static_assert(std::is_base_of_v<Base, Self>, "the identity asks a base of the class");
        return SameName(name, className) ? self : self->Base::IsA(name);
    }
};

#define KS_CLASS_IDENTITY(Self, Base) KS_CLASS_IDENTITY_NAMED(Self, Base, #Self)

#define KS_CLASS_IDENTITY_NAMED(Self, Base, name)                                                     \
    static constexpr const char* ClassName() { return name; }                                        \
    const cObject* IsA(const char* sought) const override                                            \
    {                                                                                                 \
        return cObject::IsAClass<Self, Base>(this, sought, ClassName());                              \
    }                                                                                                 \
    const char* GetClassName() const override { return ClassName(); }

// An object that carries a 32-bit key and names a value object.
class cKeyedObject : public cObject {
public:
    explicit cKeyedObject(uint32_t key = 0) : key(key) {}

    KS_CLASS_IDENTITY(cKeyedObject, cObject)
    // The object the key stands for; none unless a class says otherwise.
    virtual cObject* GetValue() const;

    uint32_t key;
};
