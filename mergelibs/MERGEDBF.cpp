// MERGEDBF, the translator library of dBASE III and IV tables (with their
// memo files). It is asked last: its open says why a file is no dBASE
// table.
#include "merge/DbaseTranslator.h"
#include "merge/TranslatorLibrary.h"

KS_MERGE_EXPORT int16_t CHECK_IT(const char* path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? 1 : 0;
}

KS_MERGE_EXPORT cMergeTranslator* OPEN_TRANSLATOR(const char* path, const TranslatorAccessPrompt*, char* why,
                                                  size_t whySize)
{
    return OpenFromLibrary([&](std::string& reason) { return cDbaseTranslator::Open(path, reason); }, why, whySize);
}

KS_MERGE_EXPORT void CLOSE_TRANSLATOR(cMergeTranslator* translator)
{
    delete translator;
}
