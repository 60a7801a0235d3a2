// The root of every exception class, and the run-time class descriptors that
// catch clauses and reporters test exceptions against.
//
// Exceptions travel as C++ exceptions. Each class is declared through
// cExceptionClass<Self, Parent>, which gives it a static descriptor whose
// parent is Parent's, and the virtual operations that copy and raise the
// object as its dynamic class.
#pragma once

#include <cstdint>

struct cClassDescriptor {
    const cClassDescriptor* parent;  // none for the root class
    uint16_t size;                   // bytes of an object of the class
};

class cExceptionObject {
public:
    virtual ~cExceptionObject() = default;

    static const cClassDescriptor* ClassDescriptor();
    virtual const cClassDescriptor* GetClass() const { return ClassDescriptor(); }
    // Copies the object, as its dynamic class, into a buffer of the given
    // capacity; answers false, copying nothing, when it does not fit.
    virtual bool CopyTo(void* buffer, uint16_t capacity) const;
    // Throws a copy of the object as its dynamic class.
    [[noreturn]] virtual void Raise() const;
};

// 1 when the exception's class is the descriptor or derives from it.
uint16_t IsKindOf(const cClassDescriptor* descriptor, const cExceptionObject& exception);
// 1 when `sought` is `start` or one of its ancestors.
uint16_t IsAncestor(const cClassDescriptor* sought, const cClassDescriptor* start);

template <class Self, class Parent>
class cExceptionClass : public Parent {
public:
    using Parent::Parent;

    static const cClassDescriptor* ClassDescriptor()
    {
        static const cClassDescriptor descriptor{Parent::ClassDescriptor(), sizeof(Self)};
        return &descriptor;
    }
    const cClassDescriptor* GetClass() const override { return ClassDescriptor(); }
    bool CopyTo(void* buffer, uint16_t capacity) const override
    {
        if (sizeof(Self) > capacity)
            return false;
        new (buffer) Self(static_cast<const Self&>(*this));
        return true;
    }
    [[noreturn]] void Raise() const override { throw static_cast<const Self&>(*this); }
};
