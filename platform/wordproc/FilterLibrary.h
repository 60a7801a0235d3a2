// A graphics filter library loaded from its file and called by its
// exported names, as the graphics manager calls it. A library without both
// exports is refused.
//
//   unloaded --Load--> loaded --destructor--> unloaded
#pragma once

#include "platform/wordproc/GraphicsFilter.h"
#include "platform/wordproc/LoadedLibrary.h"

#include <string>

class cFilterLibrary {
public:
    // False, with the reason in `why`, when the file is no filter library.
    bool Load(const std::string& path, std::string& why);
    bool IsLoaded() const { return library_.IsOpen(); }

    // CHECK_IT on the named file, opened for the call.
    bool Check(const std::string& source) const;
    // CVT_IT; on success `output` is the temporary file the filter made.
    int16_t Convert(uint16_t flags, const std::string& source, std::string& output) const;

private:
    cLoadedLibrary library_;
    CheckItFunction checkIt_ = nullptr;
    CvtItFunction cvtIt_ = nullptr;
};
