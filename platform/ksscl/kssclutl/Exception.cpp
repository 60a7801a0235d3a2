/*
 * Answers the class descriptors of cException and cMemoryException through plain functions.
 */
#include "platform/ksscl/kssclutl/Exception.h"

const cClassDescriptor* ExceptionBaseClass()
{
    return cException::ClassDescriptor();
}

const cClassDescriptor* OutOfMemoryExceptionClass()
{
    return cMemoryException::ClassDescriptor();
}
