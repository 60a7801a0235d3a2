/*
 * Names a program's private settings file after the program file, with .INI added, and tells
 * whether that file is in the Windows directory. The constructor sets the name, which
 * IniFileExists later reads back from the profile.
 */
#include "app/IniProfile.h"

#include "platform/ksscl/kssclutl/Constants.h"
#include "platform/ksscl/kssclutl/FilePath.h"
#include "platform/win/Directory.h"

cIniProfile::cIniProfile(const char* programFile) : cProfile(kProfilePrivate)
{
    SetFileName(IniFileName(programFile).Text());
}

const cObject* cIniProfile::IsA(const char* name) const
{
    return SameName(name, "cIniProfile") ? this : cProfile::IsA(name);
}

const char* cIniProfile::GetClassName() const
{
    return "cIniProfile";
}

cString cIniProfile::IniFileName(const char* programFile)
{
    return cFilePath(programFile).GetName().Append(".INI");
}

uint16_t IniFileExists(const cIniProfile& profile)
{
    char directory[256];
    GetWindowsDirectory(directory, sizeof directory);
    cString path(directory);
    // A separator is added only where the directory doesn't already end in one.
    if (path.IsEmpty() || path.CharAt(path.Length() - 1) != cFilePath::kSeparator)
        path.Append(cFilePath::kSeparator);
    path.Append(profile.GetFileName());
    return cFilePath(path.Text()).Exists() ? 1 : 0;
}
