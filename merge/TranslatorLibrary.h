// The merge translators as loadable libraries: each library (MMKS4 and
// MMKS3 for the older DOS databases, MERGEPDX for Paradox tables, MERGEDBF
// for dBASE tables) exports, by name,
//
//   CHECK_IT (path)               nonzero when the file is of its format
//   OPEN_TRANSLATOR (path, prompt, why, size)
//                                 the translator over the file, or null
//                                 with the reason in `why`
//   CLOSE_TRANSLATOR (translator) deletes one it made
//
// The host loads them by their names from the program's own folder only
// (never from a path the input names), asks them in that order, and merges
// through the first that claims the file; a library that is missing or
// lacks an export is passed over, so with none there is no translator.
#pragma once

#include "platform/wordproc/LoadedLibrary.h"
#include "platform/wordproc/MergeDriver.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The user id and password of a protected file; false when the user gives
// none.
using TranslatorAccessPrompt = std::function<bool(std::string& user, std::string& password)>;

#define KS_MERGE_EXPORT extern "C" __attribute__((visibility("default")))

using TranslatorCheckFunction = int16_t (*)(const char* path);
using TranslatorOpenFunction = cMergeTranslator* (*)(const char* path, const TranslatorAccessPrompt* prompt,
                                                     char* why, size_t whySize);
using TranslatorCloseFunction = void (*)(cMergeTranslator* translator);

// A translator made by a library, with the library kept loaded while it
// lives.
class cLoadedTranslator {
public:
    cLoadedTranslator(cLoadedLibrary& library, cMergeTranslator* translator, TranslatorCloseFunction close);
    ~cLoadedTranslator();
    cLoadedTranslator(const cLoadedTranslator&) = delete;
    cLoadedTranslator& operator=(const cLoadedTranslator&) = delete;

    cMergeTranslator& Get() const { return *translator_; }

private:
    cLoadedLibrary library_;
    cMergeTranslator* translator_;
    TranslatorCloseFunction close_;
};

// The translator libraries' names, in the order they are asked.
inline constexpr const char* kTranslatorLibraries[] = {"MMKS4.so", "MMKS3.so", "MERGEPDX.so", "MERGEDBF.so"};

// The folder the program runs from.
std::filesystem::path ProgramFolder();

// The first library of the folder that claims the file opens it; null,
// with the reason, when none does or it cannot.
std::unique_ptr<cLoadedTranslator> OpenThroughLibraries(const std::filesystem::path& folder,
                                                        const std::string& path,
                                                        const TranslatorAccessPrompt& prompt, std::string& why);

// The reason into the caller's block, cut to it.
void CopyReason(const std::string& reason, char* why, size_t whySize);

// A library's open: the translator `open` makes, or null with its reason
// (or the exception's) copied into the caller's block, cut to it; nothing
// thrown crosses the library's exports.
template <class Open>
cMergeTranslator* OpenFromLibrary(Open&& open, char* why, size_t whySize)
{
    std::string reason;
    try {
        if (auto translator = open(reason))
            return translator.release();
    } catch (const std::exception& exception) {
        reason = exception.what();
    } catch (...) {
        reason = "the translator failed";
    }
    CopyReason(reason, why, whySize);
    return nullptr;
}

