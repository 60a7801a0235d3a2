// Each call builds a profile object for the file and asks it; the object
// reads the file afresh, so calls see one another's writes.
#include "platform/win/ProfileAccess.h"

#include "platform/kssclutl/Profile.h"

#include <cstring>

namespace {

uint16_t CopyOut(const char* text, char* buffer, uint16_t size)
{
    if (!buffer || size == 0)
        return 0;
    const size_t n = std::min<size_t>(std::strlen(text ? text : ""), size - 1);
    std::memcpy(buffer, text ? text : "", n);
    buffer[n] = '\0';
    return uint16_t(n);
}

uint16_t ReadString(const cProfile& profile, const char* section, const char* key, const char* defaultValue,
                    char* buffer, uint16_t size)
{
    cString value;
    if (!profile.ReadString(section, key, value))
        return CopyOut(defaultValue, buffer, size);
    return CopyOut(value.Text(), buffer, size);
}

uint16_t ReadInt(const cProfile& profile, const char* section, const char* key, int16_t defaultValue)
{
    int32_t value = 0;
    if (!profile.ReadInt(section, key, value))
        return uint16_t(defaultValue);
    return uint16_t(value);
}

cProfile PrivateProfile(const char* fileName)
{
    cProfile profile(kProfilePrivate);
    profile.SetFileName(fileName);
    return profile;
}

}  // namespace

uint16_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                                 uint16_t size, const char* fileName)
{
    return ReadString(PrivateProfile(fileName), section, key, defaultValue, buffer, size);
}

uint16_t GetPrivateProfileInt(const char* section, const char* key, int16_t defaultValue, const char* fileName)
{
    return ReadInt(PrivateProfile(fileName), section, key, defaultValue);
}

uint16_t WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    cProfile profile = PrivateProfile(fileName);
    if (!key)
        return 0;
    if (!value)
        return profile.RemoveKey(section, key) ? 1 : 0;
    return profile.WriteString(section, key, value);
}

uint16_t GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          uint16_t size)
{
    return ReadString(cProfile(kProfileSystem), section, key, defaultValue, buffer, size);
}

uint16_t GetProfileInt(const char* section, const char* key, int16_t defaultValue)
{
    return ReadInt(cProfile(kProfileSystem), section, key, defaultValue);
}

uint16_t WriteProfileString(const char*, const char*, const char*)
{
    return 1;
}
