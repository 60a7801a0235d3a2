// Text filter libraries by their exports.
#include "platform/wordproc/TextFilterLibrary.h"

#include "platform/wordproc/HostFile.h"

// Binds a filter library's three exports to function pointers and wraps each way of calling them
// in a method. Load must have succeeded before any other method is called, because they call
// through the pointers untested. The conversions pass the fixed version word and choose between
// file and memory by which member of the target or source is null.
bool cTextFilterLibrary::Load(const std::string& path, std::string& why)
{
    cLoadedLibrary library;
    if (!library.Open(path, why))
        return false;
    auto check = reinterpret_cast<TextCheckFunction>(library.Symbol(kTextCheckName));
    auto from = reinterpret_cast<ConvertFromFunction>(library.Symbol(kConvertFromName));
    auto to = reinterpret_cast<ConvertToFunction>(library.Symbol(kConvertToName));
    if (!check || !from || !to) {
        why = path + " exports no " + (!check ? kTextCheckName : !from ? kConvertFromName : kConvertToName);
        return false;
    }
    // The members change only once all three exports are found, so a refused file leaves an
    // earlier loaded library in use.
    library.MoveTo(library_);
    check_ = check;
    from_ = from;
    to_ = to;
    return true;
}

int16_t cTextFilterLibrary::Check(const std::string& source) const
{
    const int16_t file = HostOpen(source.c_str(), kOpenRead);
    // The same 0 the filter gives for a foreign format, so callers cannot tell the two apart.
    if (file < 0)
        return 0;
    const int16_t answer = check_(file);
    HostClose(file);
    return answer;
}

int16_t cTextFilterLibrary::FromFile(uint16_t flags, const std::string& source, std::string& output) const
{
    char name[kHostPathSize] = {};
    const cRtfTarget target{name, nullptr};
    const int16_t result = from_(flags, &kTextFilterVersion, source.c_str(), &target);
    // The path counts only on success; after any other result the output is empty.
    output = result == TextResult::kDone ? name : "";
    return result;
}

int16_t cTextFilterLibrary::FromFileToMemory(uint16_t flags, const std::string& source, std::string& rtf) const
{
    const cRtfTarget target{nullptr, &rtf};
    return from_(flags, &kTextFilterVersion, source.c_str(), &target);
}

int16_t cTextFilterLibrary::ToFile(uint16_t flags, const std::string& rtfFile, const std::string& target) const
{
    const cRtfSource source{rtfFile.c_str(), nullptr};
    return to_(flags, &kTextFilterVersion, &source, target.c_str());
}

int16_t cTextFilterLibrary::MemoryToFile(uint16_t flags, const std::string& rtf, const std::string& target) const
{
    const cRtfSource source{nullptr, &rtf};
    return to_(flags, &kTextFilterVersion, &source, target.c_str());
}
