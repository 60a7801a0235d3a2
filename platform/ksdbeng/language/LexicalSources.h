// Where the plain-English requests find the lexical data they read at run
// time: the folder of WordNet's data files and the spelling dictionary
// (its path without the .aff and .dic endings). The defaults are where
// Debian installs them; the environment variables KESTREL_WORDNET and
// KESTREL_SPELLING name others, and tests may set them for the process.
//
// Data that cannot be found is said once on the standard error stream,
// and the requests are then read as they are without it.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace eng {

struct LexicalSources {
    std::string wordnetFolder;
    std::string dictionary;
};

// The sources in force: those set, else the environment's, else the defaults.
LexicalSources CurrentLexicalSources();
// Replaces the sources for the rest of the process (the data are read
// again at the next request); empty texts stand for the defaults.
void SetLexicalSources(const LexicalSources& sources);
// A number that changes whenever the sources are set.
unsigned LexicalSourcesGeneration();

// Says once that a part of the lexical data is missing.
void SayLexicalDataMissing(const std::string& what, const std::string& where);

// The one object of a kind read from the sources in force: `read` makes it
// at the first call after each setting (none when its data are missing),
// and later calls share it.
template <typename T, typename Read>
std::shared_ptr<const T> ReadOncePerSetting(Read read)
{
    static std::mutex lock;
    static std::shared_ptr<const T> shared;
    static std::optional<unsigned> readFor;
    std::lock_guard guard(lock);
    if (unsigned generation = LexicalSourcesGeneration(); readFor != generation) {
        readFor = generation;
        shared = read(CurrentLexicalSources());
    }
    return shared;
}

}  // namespace eng
