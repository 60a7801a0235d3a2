#include "platform/kssclutl/Object.h"

#include <cstring>

namespace {
constexpr const char* kObjectName = "cObject";
constexpr const char* kKeyedObjectName = "cKeyedObject";
}  // namespace

bool cObject::SameName(const char* name, const char* className)
{
    return name && className && std::strcmp(name, className) == 0;
}

const cObject* cObject::IsA(const char* name) const
{
    return SameName(name, kObjectName) ? this : nullptr;
}

const char* cObject::GetClassName() const
{
    return kObjectName;
}

int16_t cObject::Compare(const cObject&) const
{
    return 0;
}

const cObject* cKeyedObject::IsA(const char* name) const
{
    return SameName(name, kKeyedObjectName) ? this : cObject::IsA(name);
}

const char* cKeyedObject::GetClassName() const
{
    return kKeyedObjectName;
}

cObject* cKeyedObject::GetValue() const
{
    return nullptr;
}
