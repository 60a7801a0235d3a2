// The Windows profile functions over the framework's profile object. A
// private profile is a file (a bare name lives in the settings directory);
// the system profile answers what the platform layer knows and drops
// writes.
#pragma once

#include <cstdint>

// Copies the value, or the default when the key is missing, cut to the
// buffer's size with its zero; answers the characters copied.
uint16_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                 char* buffer, uint16_t size, const char* fileName);
uint16_t GetPrivateProfileInt(const char* section, const char* key, int16_t defaultValue, const char* fileName);
// Nonzero when written; a value of none removes the key.
uint16_t WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);

uint16_t GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          uint16_t size);
uint16_t GetProfileInt(const char* section, const char* key, int16_t defaultValue);
// The system profile is never written; answers 1 as if it had been.
uint16_t WriteProfileString(const char* section, const char* key, const char* value);
