// MERGEPDX, the translator library of Paradox tables: it claims a file
// whose extension is ".db", in either case.
#include "merge/ParadoxTranslator.h"
#include "merge/TranslatorLibrary.h"

#include <cctype>

KS_MERGE_EXPORT int16_t CHECK_IT(const char* path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.size() == 3 && std::tolower(static_cast<unsigned char>(extension[1])) == 'd' &&
                   std::tolower(static_cast<unsigned char>(extension[2])) == 'b'
               ? 1
               : 0;
}

KS_MERGE_EXPORT cMergeTranslator* OPEN_TRANSLATOR(const char* path, const TranslatorAccessPrompt*, char* why,
                                                  size_t whySize)
{
    return OpenFromLibrary([&](std::string& reason) { return cParadoxTranslator::Open(path, reason); }, why,
                           whySize);
}

KS_MERGE_EXPORT void CLOSE_TRANSLATOR(cMergeTranslator* translator)
{
    delete translator;
}
