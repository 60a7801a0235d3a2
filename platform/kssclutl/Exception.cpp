/*
 * Each function passes on the class's own descriptor, so results compare by pointer.
 */
#include "platform/kssclutl/Exception.h"

const cClassDescriptor* ExceptionBaseClass()
{
    return cException::ClassDescriptor();
}

const cClassDescriptor* OutOfMemoryExceptionClass()
{
    return cMemoryException::ClassDescriptor();
}
