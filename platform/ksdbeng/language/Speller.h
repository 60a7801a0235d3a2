// The spelling dictionary of ordinary English words the plain-English
// requests check typed words against: whether a word is spelt right, and
// the words it may be a misspelling of. Read from the dictionary in force
// (LexicalSources.h) once per setting; without it every word counts as
// spelt right and has no suggestions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Speller {
public:
    static std::shared_ptr<const Speller> Shared();
    ~Speller();

    bool Correct(std::string_view word) const;
    // The dictionary's suggestions, the likeliest first.
    std::vector<std::string> Suggestions(std::string_view word) const;

private:
    struct Handle;
    explicit Speller(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace eng
