// The host's side of the translator libraries.
#include "merge/TranslatorLibrary.h"

#include "platform/win/SystemInfo.h"

#include <algorithm>
#include <array>
#include <vector>

// Finds the translator library that can read a merge file and hands its translator to the host,
// held together with the library whose code it runs. OpenThroughLibraries tries the names in their
// fixed order, and cLoadedTranslator then owns both library and object, closing the object first.
// CopyReason carries a library's refusal back through a plain character block.
cLoadedTranslator::cLoadedTranslator(cLoadedLibrary& library, cMergeTranslator* translator,
                                     TranslatorCloseFunction close)
    : translator_(translator), close_(close)
{
    // The caller's library is a local of its loop, so it is taken over here before that local is
    // destroyed.
    library.MoveTo(library_);
}

cLoadedTranslator::~cLoadedTranslator()
{
    // The library's own code deletes its object, before the library goes.
    close_(translator_);
}

std::filesystem::path ProgramFolder()
{
    std::vector<char> file(size_t(GetModuleFileName(nullptr, 0)) + 1);
    GetModuleFileName(file.data(), uint16_t(file.size()));
    return std::filesystem::path(file.data()).parent_path();
}

std::unique_ptr<cLoadedTranslator> OpenThroughLibraries(const std::filesystem::path& folder,
                                                        const std::string& path,
                                                        const TranslatorAccessPrompt& prompt, std::string& why)
{
    why = "no translator reads " + path;
    for (const char* name : kTranslatorLibraries) {
        cLoadedLibrary library;
        std::string failure;
        if (!library.Open((folder / name).string(), failure))
            continue;
        const auto check = reinterpret_cast<TranslatorCheckFunction>(library.Symbol("CHECK_IT"));
        const auto open = reinterpret_cast<TranslatorOpenFunction>(library.Symbol("OPEN_TRANSLATOR"));
        const auto close = reinterpret_cast<TranslatorCloseFunction>(library.Symbol("CLOSE_TRANSLATOR"));
        if (!check || !open || !close || check(path.c_str()) == 0)
            continue;
        std::array<char, 512> reason{};
        cMergeTranslator* translator = open(path.c_str(), &prompt, reason.data(), reason.size());
        if (!translator) {
            // A library that claimed the file has the last word: the later ones are not asked, and
            // its reason replaces the general one.
            why = reason.data();
            return nullptr;
        }
        return std::make_unique<cLoadedTranslator>(library, translator, close);
    }
    return nullptr;
}

void CopyReason(const std::string& reason, char* why, size_t whySize)
{
    if (!why || whySize == 0)
        return;
    // One byte is kept for the terminator: 600 characters into a block of 512 leave 511 and the
    // null.
    const size_t count = std::min(reason.size(), whySize - 1);
    std::copy_n(reason.data(), count, why);
    why[count] = '\0';
}
