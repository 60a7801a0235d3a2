// A shared library loaded by its file for as long as the object lives,
// with its exports looked up by name: the filter libraries the word
// processor loads, and the outside converters the bridges load.
#pragma once

#include <string>

class cLoadedLibrary {
public:
    cLoadedLibrary() = default;
    cLoadedLibrary(const cLoadedLibrary&) = delete;
    cLoadedLibrary& operator=(const cLoadedLibrary&) = delete;
    ~cLoadedLibrary();

    // False, with the loader's reason in `why`, when the file cannot be
    // loaded. A name without a folder is taken from the current folder,
    // never from the loader's search path.
    bool Open(const std::string& path, std::string& why);
    bool IsOpen() const { return handle_ != nullptr; }
    // The export, or null.
    void* Symbol(const char* name) const;
    // Hands the library over to `other`, which lets its own go.
    void MoveTo(cLoadedLibrary& other);

private:
    void* handle_ = nullptr;
};

// The folder, with its final "/", of the library file that holds the
// address; empty when the loader cannot tell.
std::string LibraryFolderOf(const void* address);
