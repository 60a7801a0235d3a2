// A text filter library loaded from its file and called by its exported
// names, as the word processor calls it. A library without all three
// exports is refused.
#pragma once

#include "platform/wordproc/LoadedLibrary.h"
#include "platform/wordproc/TextFilter.h"

#include <string>

class cTextFilterLibrary {
public:
    // False, with the reason in `why`, when the file is no text filter.
    bool Load(const std::string& path, std::string& why);

    // CHECKIT on the named file, opened for the call; 0 when it cannot be
    // opened.
    int16_t Check(const std::string& source) const;
    // CONVERTFROM into a temporary file, whose path `output` gets.
    int16_t FromFile(uint16_t flags, const std::string& source, std::string& output) const;
    // CONVERTFROM into memory.
    int16_t FromFileToMemory(uint16_t flags, const std::string& source, std::string& rtf) const;
    int16_t ToFile(uint16_t flags, const std::string& rtfFile, const std::string& target) const;
    int16_t MemoryToFile(uint16_t flags, const std::string& rtf, const std::string& target) const;

private:
    cLoadedLibrary library_;
    TextCheckFunction check_ = nullptr;
    ConvertFromFunction from_ = nullptr;
    ConvertToFunction to_ = nullptr;
};
