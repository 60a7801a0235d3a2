#include "core/IniProfile.h"

#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/FilePath.h"
#include "platform/win/Directory.h"

#include <vector>

cIniProfile::cIniProfile(const char* programFile) : cProfile(kProfilePrivate)
{
    SetFileName(IniFileName(programFile).Text());
}

cString cIniProfile::IniFileName(const char* programFile)
{
    return cFilePath(programFile).GetName().Append(".INI");
}

// The directory is asked for at its whole length: a cut one would name
// another file, and a settings file taken for missing is made anew.
uint16_t IniFileExists(const cIniProfile& profile)
{
    std::vector<char> directory(size_t(GetWindowsDirectory(nullptr, 0)) + 1);
    GetWindowsDirectory(directory.data(), uint16_t(directory.size()));
    cString path(directory.data());
    if (path.IsEmpty() || path.CharAt(path.Length() - 1) != cFilePath::kSeparator)
        path.Append(cFilePath::kSeparator);
    path.Append(profile.GetFileName());
    return cFilePath(path.Text()).Exists() ? 1 : 0;
}
