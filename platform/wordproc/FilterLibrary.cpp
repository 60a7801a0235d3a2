// Graphics filter libraries by their exports.
#include "platform/wordproc/FilterLibrary.h"

#include "platform/wordproc/HostFile.h"

bool cFilterLibrary::Load(const std::string& path, std::string& why)
{
    // Opened in a local and moved into the member only once both exports are found, so a refused
    // file leaves the object unchanged.
    cLoadedLibrary library;
    if (!library.Open(path, why))
        return false;
    auto checkIt = reinterpret_cast<CheckItFunction>(library.Symbol(kCheckItName));
    auto cvtIt = reinterpret_cast<CvtItFunction>(library.Symbol(kCvtItName));
    if (!checkIt || !cvtIt) {
        why = path + " exports no " + (checkIt ? kCvtItName : kCheckItName);
        return false;
    }
    library.MoveTo(library_);
    checkIt_ = checkIt;
    cvtIt_ = cvtIt;
    return true;
}

// Needs a successful Load first, as the function pointer is null until then. The handle is opened
// and closed here, whatever the filter answers.
bool cFilterLibrary::Check(const std::string& source) const
{
    const int16_t file = HostOpen(source.c_str(), kOpenRead);
    if (file < 0)
        return false;
    const bool accepted = checkIt_(file) != 0;
    HostClose(file);
    return accepted;
}

int16_t cFilterLibrary::Convert(uint16_t flags, const std::string& source, std::string& output) const
{
    // Zeroed, so it reads as an empty string if the filter writes nothing.
    char name[kHostPathSize] = {};
    const int16_t result = cvtIt_(flags, 0, 0, source.c_str(), name);
    output = result == FilterResult::kDone ? name : "";
    return result;
}
