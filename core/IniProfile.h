// The program's INI file: the name of the program file with the extension
// INI (KSWIN.INI for the program KSWIN), without a directory, so that the
// profile functions look for it in the Windows directory, which is where
// the framework keeps the user's settings files (the user's configuration
// directory).
#pragma once

#include "platform/kssclutl/Profile.h"

#include <cstdint>

class cIniProfile : public cProfile {
public:
    // `programFile` is the program's file, with or without its directory.
    explicit cIniProfile(const char* programFile);

    KS_CLASS_IDENTITY(cIniProfile, cProfile)

    // "KSWIN.INI" for ".../KSWIN" or "KSWIN.EXE".
    static cString IniFileName(const char* programFile);
};

// Nonzero when the profile's file is in the Windows directory.
uint16_t IniFileExists(const cIniProfile& profile);
