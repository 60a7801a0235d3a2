// Libraries through the dynamic loader.
#include "platform/wordproc/LoadedLibrary.h"

#include <dlfcn.h>

// Wraps dlopen, dlsym and dlclose around one handle that the object owns: Open replaces it, MoveTo
// passes it on and the destructor closes it.
cLoadedLibrary::~cLoadedLibrary()
{
    if (handle_)
        ::dlclose(handle_);
}

bool cLoadedLibrary::Open(const std::string& path, std::string& why)
{
    const std::string name = path.find('/') == std::string::npos ? "./" + path : path;
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* error = ::dlerror();
        why = error ? error : "cannot load " + path;
        return false;
    }
    // The old library goes after the new one has loaded, so a failed Open leaves it in use.
    if (handle_)
        ::dlclose(handle_);
    handle_ = handle;
    return true;
}

void* cLoadedLibrary::Symbol(const char* name) const
{
    return handle_ ? ::dlsym(handle_, name) : nullptr;
}

void cLoadedLibrary::MoveTo(cLoadedLibrary& other)
{
    if (other.handle_)
        ::dlclose(other.handle_);
    other.handle_ = handle_;
    handle_ = nullptr;
}

std::string LibraryFolderOf(const void* address)
{
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname)
        return {};
    const std::string file = info.dli_fname;
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "./" : file.substr(0, slash + 1);
}
