// Loading the filter libraries and passing the program's calls to them.
#include "platform/ksimpexp/FilterHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace impexp {

namespace {

namespace fs = std::filesystem;

// Gives null when the library has no export of that name. Nothing checks the signature, so the
// type asked for must be the one FilterExports.h declares for the name.
template <typename Function>
Function Find(void* handle, const char* name)
{
    return reinterpret_cast<Function>(dlsym(handle, name));
}

bool IsText(uint16_t code)
{
    return code == format::kText || code == format::kMacText;
}

std::string_view PrefixOf(Direction direction)
{
    return direction == Direction::kImport ? "IMP" : "EXP";
}

// The folder's files that may be filter libraries of that direction, by name.
std::vector<fs::path> Candidates(Direction direction, const fs::path& directory)
{
    std::vector<fs::path> found;
    // With the error code passed in, a folder that cannot be opened yields an empty list and no
    // exception.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && name.starts_with(PrefixOf(direction)) && entry.path().extension() == ".so")
            found.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting fixes the order in which filters are offered a file,
    // and so which of several able ones gets it.
    std::sort(found.begin(), found.end());
    return found;
}

// Whether the file's extension is one of the format's.
bool NamesFormat(const FormatInfo& info, const fs::path& file)
{
    std::string extension = file.extension().string();
    // Covers a name without an extension and one that ends in a bare dot.
    if (extension.size() < 2)
        return false;
    extension.erase(0, 1);
    // The comparison is exact, so a format must list its extensions in capitals and without the
    // dot: "data.csv" is looked up as "CSV". The cast to uint8_t keeps bytes above 0x7F from
    // reaching toupper as negative values.
    for (char& c : extension)
        c = char(std::toupper(uint8_t(c)));
    return std::find(info.extensions.begin(), info.extensions.end(), extension) != info.extensions.end();
}

// Whether the file's first bytes hold a NUL byte, which no text has.
bool LooksBinary(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char start[4096];
    in.read(start, sizeof start);
    // Only the bytes actually read are searched, so a file shorter than the buffer works. One that
    // cannot be opened gives a count of 0 and is not taken for binary.
    return std::find(start, start + in.gcount(), '\0') != start + in.gcount();
}

}  // namespace

std::unique_ptr<cFilterLibrary> cFilterLibrary::Load(const fs::path& path, Direction direction, std::string& problem)
{
    // A library once loaded stays mapped after its release: what it handed
    // out (its code's coverage counters under a fuzzer, among others) may
    // outlive the handle.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* reason = dlerror();
        problem = Problem(path, reason ? reason : "cannot be loaded");
        return nullptr;
    }
    // The object owns the handle from here on. When an export turns out to be missing, returning
    // null destroys the object, whose destructor closes the library again.
    std::unique_ptr<cFilterLibrary> library(new cFilterLibrary(handle, path));
    library->getFormatInfo = Find<GetFormatInfoFunction>(handle, "IEGETLOCALFORMATINFO");
    // Both kinds of library export IEPROMPTUSER, but with different context types, so the
    // direction decides which pointer is filled.
    if (direction == Direction::kImport) {
        library->handleSource = Find<HandleSourceFunction>(handle, "IMHANDLESOURCEFILE");
        library->promptImport = Find<PromptImportFunction>(handle, "IEPROMPTUSER");
        library->openImport = Find<OpenImportFunction>(handle, "IMOPENIMPFILE");
        library->filterImport = Find<FilterImportFunction>(handle, "IMFILTERFILE");
        library->closeImport = Find<CloseImportFunction>(handle, "IMCLOSEIMPFILE");
        if (library->handleSource && library->promptImport && library->openImport && library->filterImport &&
            library->closeImport && library->getFormatInfo)
            return library;
    } else {
        library->promptExport = Find<PromptExportFunction>(handle, "IEPROMPTUSER");
        library->filterExport = Find<FilterExportFunction>(handle, "EXFILTERFILE");
        if (library->promptExport && library->filterExport && library->getFormatInfo)
            return library;
    }
    problem = Problem(path, "is no filter library: an export of the protocol is missing");
    return nullptr;
}

cFilterLibrary::~cFilterLibrary()
{
    // WEP is optional: Load does not ask for it, and it is called only if present. It must run
    // before the handle is closed.
    if (ExitFunction exit = Find<ExitFunction>(handle_, "WEP"))
        exit(0);
    dlclose(handle_);
}

std::vector<FormatInfo> cFilterLibrary::Formats() const
{
    std::vector<FormatInfo> records(kFormatsPerLibrary);
    // The function is not told the size of the array, so room for the full kFormatsPerLibrary is
    // made beforehand. The count it answers is then clamped: -1 gives an empty list, and a count
    // above the limit gives the limit.
    int16_t count = getFormatInfo(records.data());
    records.resize(size_t(std::clamp<int16_t>(count, 0, int16_t(kFormatsPerLibrary))));
    return records;
}

std::vector<FoundFormat> cImpExpHost::GetFormats(Direction direction, const fs::path& directory)
{
    std::vector<FoundFormat> formats;
    for (const fs::path& path : Candidates(direction, directory)) {
        std::string problem;
        // Each library is loaded only to list its formats and released at the end of its turn,
        // which is why a found format carries the path and not the library. One that fails to load
        // is skipped and its problem text dropped.
        std::unique_ptr<cFilterLibrary> library = cFilterLibrary::Load(path, direction, problem);
        if (!library)
            continue;
        for (FormatInfo& info : library->Formats())
            if (formats.size() < kMaxFormats)
                formats.push_back({std::move(info), path});
    }
    return formats;
}

std::unique_ptr<cFilterLibrary> cImpExpHost::LoadFor(Direction direction, const fs::path& directory, uint16_t code,
                                                     std::string& problem)
{
    // If several libraries serve the code, the first by name wins. It is loaded anew here, since
    // GetFormats has already released it.
    for (const FoundFormat& found : GetFormats(direction, directory))
        if (found.info.code == code)
            return cFilterLibrary::Load(found.library, direction, problem);
    problem = Problem(directory, "no filter library serves format " + std::to_string(code));
    return nullptr;
}

void cImpExpHost::BeginImport(ImportContext& context)
{
    // An import still chosen or open is ended first, so the calls that follow cannot reach its
    // filter.
    EndImport(context);
    std::vector<FoundFormat> formats = GetFormats(Direction::kImport, context.filterDirectory);
    // Moves the text formats behind the others while each group keeps its order: text, A, Mac
    // text, B becomes A, B, text, Mac text.
    std::stable_partition(formats.begin(), formats.end(), [](const FoundFormat& f) { return !IsText(f.info.code); });
    // The request is saved because the context's format is overwritten with each candidate's code
    // before its filter is called.
    const uint16_t wanted = context.format;
    context.format = 0;
    // Why the filter of a format the file's extension names refused it: a
    // binary file left to the text filter is that filter's, not the text's.
    std::string refusal;
    for (const FoundFormat& found : formats) {
        if (wanted != 0 && found.info.code != wanted)
            continue;
        std::unique_ptr<cFilterLibrary> library = cFilterLibrary::Load(found.library, Direction::kImport, context.problem);
        if (!library)
            continue;
        context.format = found.info.code;
        if (library->handleSource(&context) != 0) {
            // A text filter accepted a file that holds NUL bytes, after the filter its extension
            // points to had refused it. The search stops and that refusal is reported, so the file
            // is not imported as text.
            if (IsText(found.info.code) && !refusal.empty() && LooksBinary(context.source))
                break;
            // Candidates tried earlier may have left their own text here, which no longer applies
            // once a filter has accepted.
            context.problem.clear();
            import_ = std::move(library);
            return;
        }
        // Only the first such refusal is kept, and only when the caller named no format.
        if (wanted == 0 && refusal.empty() && !IsText(found.info.code) && NamesFormat(found.info, context.source))
            refusal = context.problem;
    }
    if (!refusal.empty())
        context.problem = refusal;
    // The function returns nothing, so a format of 0 is how the caller learns that no filter was
    // chosen.
    context.format = 0;
    if (context.problem.empty())
        context.problem = Problem(context.source, "no filter reads this file");
}

uint16_t cImpExpHost::CheckImport(ImportContext& context)
{
    if (!import_)
        return uint16_t(result::kBadFile);
    int16_t answer = import_->promptImport(&context);
    // The import prompt answers 1 to go on and 0 to stop, while callers of the host expect 0 to go
    // on, so the two are swapped. Other codes pass through as unsigned values, -2 as 65534.
    return answer == 1 ? 0 : answer == 0 ? 1 : uint16_t(answer);
}

uint16_t cImpExpHost::OpenImport(ImportContext& context)
{
    if (!import_)
        return uint16_t(result::kBadFile);
    int16_t answer = import_->openImport(&context);
    // Only a kOk answer opens the import; until then StartRows and NextRow refuse with kBadFile.
    open_ = answer == result::kOk;
    return uint16_t(answer);
}

uint16_t cImpExpHost::StartRows(ImportContext& context)
{
    if (!open_)
        return uint16_t(result::kBadFile);
    // The filter is not called here. These fields prepare the context so that the next NextRow
    // fetches the header row.
    context.firstCall = true;
    context.wantedRow = 1;
    return 0;
}

uint16_t cImpExpHost::NextRow(ImportContext& context)
{
    if (!open_)
        return uint16_t(result::kBadFile);
    int16_t answer = import_->filterImport(&context);
    // Cleared whatever the answer was, so the header is asked for only once per StartRows.
    context.firstCall = false;
    return answer == result::kEndOfData ? kEndOfRows : uint16_t(answer);
}

uint16_t cImpExpHost::CloseImport(ImportContext&)
{
    // Answering 0 when nothing is open lets EndImport, and through it BeginImport, call this in
    // any state.
    if (!open_)
        return 0;
    // Cleared before the call, so the filter is not closed a second time even if it answers with
    // an error. The library stays loaded and chosen.
    open_ = false;
    return uint16_t(import_->closeImport());
}

void cImpExpHost::EndImport(ImportContext& context)
{
    // Closing must come before the release, because the close function is reached through the
    // library that reset destroys.
    CloseImport(context);
    import_.reset();
}

uint16_t cImpExpHost::CheckExport(ExportContext& context)
{
    // The library is kept after the prompt so that RunExport can go on with the same one.
    export_ = LoadFor(Direction::kExport, context.filterDirectory, context.format, context.problem);
    if (!export_)
        return uint16_t(result::kBadFile);
    return uint16_t(export_->promptExport(&context));
}

uint16_t cImpExpHost::RunExport(ExportContext& context)
{
    // The library from CheckExport is reused as long as it serves the context's format. Without a
    // prior CheckExport, or after a change to a format it does not serve, the right one is loaded
    // now.
    bool serves = false;
    if (export_)
        for (const FormatInfo& info : export_->Formats())
            serves = serves || info.code == context.format;
    if (!serves)
        export_ = LoadFor(Direction::kExport, context.filterDirectory, context.format, context.problem);
    // Null here means that LoadFor failed, and it has put the reason in the context's problem.
    if (!export_)
        return uint16_t(result::kBadFile);
    return uint16_t(export_->filterExport(&context));
}

}  // namespace impexp
