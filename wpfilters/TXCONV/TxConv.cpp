// The converter bridges txconv1 to txconv5: text filters for foreign word
// processor formats whose conversion outside converter libraries do. Each
// bridge chains two converters through an intermediate file: on opening,
// its reading converter (foreign format to the intermediate form, entry
// W4WF) and W4W19T (intermediate form to RTF, entry W4WT); on saving,
// W4W19F (RTF to the intermediate form) and its writing converter. The
// converters are loaded from the bridge's own folder for each call and let
// go after it. The five bridges are this one source built with
// KESTREL_TXCONV set to the bridge's number; they differ only in their row
// of the table below.
//
// The intermediate file is made under a fresh name and removed whatever
// happens; the RTF file made for the caller is removed unless the
// conversion succeeds.
#include "platform/wordproc/FilterHost.h"
#include "platform/wordproc/HostFile.h"
#include "platform/wordproc/LoadedLibrary.h"
#include "platform/wordproc/TextFilter.h"
#include "wpfilters/frame/TextConversion.h"

#include <array>
#include <string>

namespace {

// A converter's progress callback.
using DisplayFunction = void* (*)(void*);
// (input path, output path, option, empty string, progress) -> 0 on success.
using ConverterEntry = int16_t (*)(const char*, const char*, const char*, const char*, DisplayFunction);

struct cBridge {
    uint16_t checkAnswer;
    const char* reader;
    const char* writer;
    const char* readerOption;
    const char* writerOption;
    const char* formatLine;
};

constexpr std::array<cBridge, 5> kBridges = {{
    {0xD400, "W4W44F", "W4W44T", "0", "0", "in Word for Windows 1.0 Format"},
    {0xE8FF, "W4W23F", "W4W23T", "1", "1", "in Kestrel Write (DOS) 4.0 Format"},
    {0xF8FF, "W4W07F", "W4W07T", "1", "1", "in WordPerfect 5.1 Format"},
    {0xD3FF, "W4W44F", "W4W44T", "1", "1", "in Word for Windows 2.0 Format"},
    {0xF900, "W4W07F", "W4W07T", "0", "0", "in WordPerfect 5.0 Format"},
}};

static_assert(KESTREL_TXCONV >= 1 && KESTREL_TXCONV <= 5, "a bridge's number is 1 to 5");
constexpr const cBridge& kBridge = kBridges[KESTREL_TXCONV - 1];

constexpr const char* kToRtf = "W4W19T";
constexpr const char* kFromRtf = "W4W19F";
constexpr const char* kIntoIntermediate = "W4WF";
constexpr const char* kOutOfIntermediate = "W4WT";
constexpr const char* kLibrarySuffix = ".so";

// A converter's failure, by (result - 1) mod 12.
const char* MessageOf(int16_t result)
{
    constexpr const char* kIo = "I/O Error During Translation";
    constexpr const char* kDiskFull = "Disk Full During Translation";
    constexpr const char* kMemory = "Insufficinet Memory For Tranlation";
    constexpr const char* kOther = "Error During Tranlation";
    constexpr std::array<const char*, 12> kTable = {kIo, kIo, kIo, kIo, kOther, kIo, kIo, kMemory, kOther, kDiskFull, kOther, kOther};
    return kTable[size_t(result - 1) % kTable.size()];
}

void* PassOn(void* argument)
{
    return argument;
}

// One converter's call, with its message when it fails.
int16_t RunConverter(const char* converter, const char* entryName, const char* input, const char* output,
                     const char* option)
{
    const std::string path = LibraryFolderOf(reinterpret_cast<const void*>(&PassOn)) + converter + kLibrarySuffix;
    cLoadedLibrary library;
    std::string why;
    if (!library.Open(path, why)) {
        FilterHost().Log("txconv: " + why);
        return TextResult::kCannotOpen;
    }
    const auto entry = reinterpret_cast<ConverterEntry>(library.Symbol(entryName));
    if (!entry) {
        FilterHost().Log("txconv: " + path + " exports no " + entryName);
        return TextResult::kNoEntry;
    }
    const int16_t result = entry(input, output, option, "", &PassOn);
    if (result > 0)
        TextMessage(MessageOf(result));
    return result;
}

// The intermediate file's fresh name; the file goes with the object.
struct cIntermediate {
    char path[kHostPathSize] = {};
    cTemporaryRtf file{"W4W", path};
};

}  // namespace

KS_TEXT_FILTER_EXPORT int16_t CHECKIT(int16_t)
{
    return int16_t(kBridge.checkAnswer);
}

KS_TEXT_FILTER_EXPORT void* DISPLAY(void* argument)
{
    return PassOn(argument);
}

KS_TEXT_FILTER_EXPORT int16_t CONVERTFROM(uint16_t flags, const uint16_t* version, const char* source,
                                          const cRtfTarget* target)
{
    if (!target->path)
        return TextResult::kCannotLock;
    cTemporaryRtf rtf("RTF", target->path);
    const cIntermediate intermediate;
    if (!rtf.IsOpen() || !intermediate.file.IsOpen())
        return TextResult::kNoStatus;
    cTextStatus status(flags, true, source, kBridge.formatLine);
    if (!status.Accepts(version))
        return TextResult::kNoStatus;
    int16_t result = RunConverter(kBridge.reader, kIntoIntermediate, source, intermediate.path, kBridge.readerOption);
    if (result == TextResult::kDone)
        result = RunConverter(kToRtf, kOutOfIntermediate, intermediate.path, target->path, "0");
    if (result == TextResult::kDone)
        rtf.Keep();
    return result;
}

KS_TEXT_FILTER_EXPORT int16_t CONVERTTO(uint16_t flags, const uint16_t* version, const cRtfSource* source,
                                        const char* target)
{
    if (!source->path)
        return TextResult::kCannotLock;
    const cIntermediate intermediate;
    if (!intermediate.file.IsOpen())
        return TextResult::kNoStatus;
    cTextStatus status(flags, false, target, kBridge.formatLine);
    if (!status.Accepts(version))
        return TextResult::kNoStatus;
    const int16_t result = RunConverter(kFromRtf, kIntoIntermediate, source->path, intermediate.path, "0");
    if (result != TextResult::kDone)
        return result;
    return RunConverter(kBridge.writer, kOutOfIntermediate, intermediate.path, target, kBridge.writerOption);
}
