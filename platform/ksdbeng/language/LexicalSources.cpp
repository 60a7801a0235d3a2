// The settings of where the lexical data are read from.
#include "platform/ksdbeng/language/LexicalSources.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace eng {

namespace {

// Keeps one process-wide record of where lexical data are read from, guarded by a single mutex. A
// path is resolved anew at each query, so a change of environment shows at once, while the
// generation tells readers that loaded data are out of date.
struct Settings {
    std::mutex lock;
    LexicalSources set;
    unsigned generation = 0;
    std::set<std::string> said;
};

Settings& State()
{
    static Settings settings;
    return settings;
}

std::string Chosen(const std::string& set, const char* variable, const char* fallback)
{
    if (!set.empty())
        return set;
    // A variable that is set but empty counts as not given.
    const char* given = std::getenv(variable);
    return given && *given ? given : fallback;
}

}  // namespace

LexicalSources CurrentLexicalSources()
{
    Settings& state = State();
    std::lock_guard guard(state.lock);
    return {Chosen(state.set.wordnetFolder, "KESTREL_WORDNET", KESTREL_WORDNET_DIR),
            Chosen(state.set.dictionary, "KESTREL_SPELLING", KESTREL_SPELLING_DICT)};
}

void SetLexicalSources(const LexicalSources& sources)
{
    Settings& state = State();
    std::lock_guard guard(state.lock);
    // Paths and generation change under one lock, so a reader that sees the new number cannot then
    // get the old paths.
    state.set = sources;
    ++state.generation;
}

unsigned LexicalSourcesGeneration()
{
    Settings& state = State();
    std::lock_guard guard(state.lock);
    return state.generation;
}

void SayLexicalDataMissing(const std::string& what, const std::string& where)
{
    Settings& state = State();
    std::lock_guard guard(state.lock);
    if (!state.said.insert(what + '\n' + where).second)
        return;
    std::fprintf(stderr, "kestrel: no %s at %s; plain-English requests are read without it\n", what.c_str(),
                 where.c_str());
}

}  // namespace eng
