/*
 * Supplies the root class's answers: class names are compared as text, IsA ends its walk through
 * the bases here, and Compare reports equality.
 */
#include "platform/kssclutl/Object.h"

#include <cstring>

bool cObject::SameName(const char* name, const char* className)
{
    return name && className && std::strcmp(name, className) == 0;
}

const cObject* cObject::IsA(const char* name) const
{
    return SameName(name, ClassName()) ? this : nullptr;
}

const char* cObject::GetClassName() const
{
    return ClassName();
}

int16_t cObject::Compare(const cObject&) const
{
    return 0;
}

cObject* cKeyedObject::GetValue() const
{
    return nullptr;
}
