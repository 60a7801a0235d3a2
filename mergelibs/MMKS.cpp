// MMKS4 and MMKS3, the translator libraries of the older DOS databases of
// versions 4.0 and 3.0, built from this one source with the version each
// takes (KESTREL_DOS_VERSION): a library claims a file whose header says
// its version, and asks for the user id and password through the host's
// prompt when the database has an access list.
#include "merge/DosTranslator.h"
#include "merge/TranslatorLibrary.h"

namespace {
constexpr cDosTranslator::Version kVersion = cDosTranslator::Version::KESTREL_DOS_VERSION;
}  // namespace

KS_MERGE_EXPORT int16_t CHECK_IT(const char* path)
{
    return cDosTranslator::Check(path, kVersion) ? 1 : 0;
}

KS_MERGE_EXPORT cMergeTranslator* OPEN_TRANSLATOR(const char* path, const TranslatorAccessPrompt* prompt, char* why,
                                                  size_t whySize)
{
    const TranslatorAccessPrompt none = [](std::string&, std::string&) { return false; };
    return OpenFromLibrary(
        [&](std::string& reason) { return cDosTranslator::Open(path, kVersion, prompt ? *prompt : none, reason); },
        why, whySize);
}

KS_MERGE_EXPORT void CLOSE_TRANSLATOR(cMergeTranslator* translator)
{
    delete translator;
}
