/*
 * Gives the root class its own descriptor, copy and throw operations, and tests class membership
 * by walking parent links from an exception's class up to the root.
 */
#include "platform/kssel/ExceptionObject.h"

#include <new>

const cClassDescriptor* cExceptionObject::ClassDescriptor()
{
    static const cClassDescriptor root{nullptr, sizeof(cExceptionObject)};
    return &root;
}

bool cExceptionObject::CopyTo(void* buffer, uint16_t capacity) const
{
    if (sizeof(cExceptionObject) > capacity)
        return false;
    new (buffer) cExceptionObject(*this);
    return true;
}

void cExceptionObject::Raise() const
{
    throw *this;
}

uint16_t IsAncestor(const cClassDescriptor* sought, const cClassDescriptor* start)
{
    // Descriptors are compared by address, and a null start takes no step and answers 0.
    for (const cClassDescriptor* d = start; d; d = d->parent)
        if (d == sought)
            return 1;
    return 0;
}

uint16_t IsKindOf(const cClassDescriptor* descriptor, const cExceptionObject& exception)
{
    return IsAncestor(descriptor, exception.GetClass());
}
