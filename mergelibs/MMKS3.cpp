// MMKS3, the translator library of the older DOS databases of version
// 3.0: it claims a file whose header says that version, and asks for the
// user id and password through the host's prompt when the database has an
// access list.
#include "merge/DosTranslator.h"
#include "merge/TranslatorLibrary.h"

KS_MERGE_EXPORT int16_t CHECK_IT(const char* path)
{
    return cDosTranslator::Check(path, cDosTranslator::Version::k3) ? 1 : 0;
}

KS_MERGE_EXPORT cMergeTranslator* OPEN_TRANSLATOR(const char* path, const TranslatorAccessPrompt* prompt, char* why,
                                                  size_t whySize)
{
    const TranslatorAccessPrompt none = [](std::string&, std::string&) { return false; };
    return OpenFromLibrary(
        [&](std::string& reason) {
            return cDosTranslator::Open(path, cDosTranslator::Version::k3, prompt ? *prompt : none, reason);
        },
        why, whySize);
}

KS_MERGE_EXPORT void CLOSE_TRANSLATOR(cMergeTranslator* translator)
{
    delete translator;
}
