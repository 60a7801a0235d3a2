// Filter libraries through the dynamic loader.
#include "platform/wordproc/FilterLibrary.h"

#include "platform/wordproc/HostFile.h"

#include <dlfcn.h>

cFilterLibrary::~cFilterLibrary()
{
    if (handle_)
        ::dlclose(handle_);
}

bool cFilterLibrary::Load(const std::string& path, std::string& why)
{
    // A name without a folder would be looked for on the loader's path.
    const std::string name = path.find('/') == std::string::npos ? "./" + path : path;
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        why = error ? error : "cannot load " + path;
        return false;
    }
    auto checkIt = reinterpret_cast<CheckItFunction>(::dlsym(handle, kCheckItName));
    auto cvtIt = reinterpret_cast<CvtItFunction>(::dlsym(handle, kCvtItName));
    if (!checkIt || !cvtIt) {
        ::dlclose(handle);
        why = path + " exports no " + (checkIt ? kCvtItName : kCheckItName);
        return false;
    }
    if (handle_)
        ::dlclose(handle_);
    handle_ = handle;
    checkIt_ = checkIt;
    cvtIt_ = cvtIt;
    return true;
}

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
    char name[kHostPathSize] = {};
    const int16_t result = cvtIt_(flags, 0, 0, source.c_str(), name);
    output = result == FilterResult::kDone ? name : "";
    return result;
}
