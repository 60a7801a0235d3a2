// The spelling dictionary over the system's spelling library.
#include "platform/ksdbeng/language/Speller.h"

#include "platform/ksdbeng/language/LexicalSources.h"

#include <hunspell.h>

#include <filesystem>
#include <mutex>

namespace eng {

// The library's handle is not safe to share between threads: every use
// holds the lock.
struct Speller::Handle {
    Hunhandle* hunspell = nullptr;
    mutable std::mutex lock;
    // The handle is made before the library is asked for its dictionary, so the pointer can still
    // be null here when a file was missing.
    ~Handle()
    {
        if (hunspell)
            Hunspell_destroy(hunspell);
    }
};

Speller::Speller(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

// Defined here, where Handle is a complete type, because the unique_ptr needs that to delete it;
// the header only declares the struct.
Speller::~Speller() = default;

std::shared_ptr<const Speller> Speller::Shared()
{
    return ReadOncePerSetting<Speller>([](const LexicalSources& sources) -> std::shared_ptr<const Speller> {
        std::string aff = sources.dictionary + ".aff", dic = sources.dictionary + ".dic";
        // Passing an error code makes a failed file check answer false instead of throwing, so an
        // unreadable path ends as missing data.
        std::error_code error;
        auto handle = std::make_unique<Handle>();
        if (std::filesystem::is_regular_file(aff, error) && std::filesystem::is_regular_file(dic, error))
            handle->hunspell = Hunspell_create(aff.c_str(), dic.c_str());
        if (!handle->hunspell) {
            SayLexicalDataMissing("spelling dictionary", sources.dictionary);
            return nullptr;
        }
        // The constructor is private, which std::make_shared could not reach, hence the plain new.
        return std::shared_ptr<const Speller>(new Speller(std::move(handle)));
    });
}

bool Speller::Correct(std::string_view word) const
{
    // A string_view need not end in a zero, which the library's C interface expects.
    std::string text(word);
    std::lock_guard guard(handle_->lock);
    return Hunspell_spell(handle_->hunspell, text.c_str()) != 0;
}

std::vector<std::string> Speller::Suggestions(std::string_view word) const
{
    std::string text(word);
    std::vector<std::string> suggestions;
    std::lock_guard guard(handle_->lock);
    char** list = nullptr;
    int count = Hunspell_suggest(handle_->hunspell, &list, text.c_str());
    for (int k = 0; k < count; ++k)
        suggestions.emplace_back(list[k]);
    // The library allocated the list and must free it; the words were copied out above.
    Hunspell_free_list(handle_->hunspell, &list, count);
    return suggestions;
}

}  // namespace eng
