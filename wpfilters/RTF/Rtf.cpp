// RTF, the text filter for RTF files, the word processor's own interchange
// form: CHECKIT knows the RTF opening in any case, CONVERTFROM copies an
// RTF file into a temporary file or a memory block (of at most the RTF
// memory limit), and CONVERTTO copies RTF from a file or a memory block
// into the destination.
#include "platform/wordproc/HostFile.h"
#include "platform/wordproc/TextFilter.h"
#include "wpfilters/frame/TextConversion.h"

#include <strings.h>

#include <string>

namespace {

constexpr const char* kFormatLine = "in Rich Text Format";
constexpr const char* kWriteFailed = "Error Writing File - Check Disk Space";
constexpr const char* kReadFailed = "Error Reading File";
constexpr const char* kNotRtf = "File is not in Rich Text Format";
constexpr uint16_t kCopyBlock = 4096;

// Copies the rest of the file into `put`, block by block; the result of
// the first failing step, else done.
template <class Put>
int16_t CopyBlocks(int16_t file, Put put)
{
    std::string block(kCopyBlock, '\0');
    for (;;) {
        const uint16_t moved = HostRead(file, block.data(), kCopyBlock);
        if (moved == kHostFileError) {
            TextMessage(kReadFailed);
            return TextResult::kCannotOpen;
        }
        if (moved == 0)
            return TextResult::kDone;
        if (const int16_t result = put(std::string_view(block.data(), moved)); result != TextResult::kDone)
            return result;
    }
}

int16_t IntoFile(int16_t to, std::string_view bytes)
{
    if (WriteWhole(to, bytes))
        return TextResult::kDone;
    TextMessage(kWriteFailed);
    return TextResult::kCannotWrite;
}

int16_t CopyIntoMemory(int16_t source, std::string& rtf)
{
    std::string copy;
    const int16_t result = CopyBlocks(source, [&](std::string_view bytes) {
        if (copy.size() + bytes.size() > kRtfMemoryLimit)
            return TextResult::kTooLong;
        copy += bytes;
        return TextResult::kDone;
    });
    if (result == TextResult::kDone)
        rtf = std::move(copy);
    return result;
}

int16_t CopyIntoTemporary(int16_t source, char* path)
{
    cTemporaryRtf output("ASC", path);
    if (!output.IsOpen())
        return TextResult::kCannotCreate;
    const int16_t result = CopyBlocks(source, [&](std::string_view bytes) { return IntoFile(output.File(), bytes); });
    if (result == TextResult::kDone)
        output.Keep();
    return result;
}

bool IsRtf(int16_t file)
{
    char opening[6] = {};
    return HostRead(file, opening, 5) == 5 && ::strcasecmp(opening, "{\\rtf") == 0;
}

// The check of CONVERTFROM, which says why it refuses and leaves the file
// at its start.
bool IsRtfFromStart(int16_t file)
{
    if (!IsRtf(file)) {
        TextMessage(kNotRtf);
        return false;
    }
    HostSeek(file, 0, kSeekSet);
    return true;
}

}  // namespace

KS_TEXT_FILTER_EXPORT int16_t CHECKIT(int16_t file)
{
    return IsRtf(file);
}

KS_TEXT_FILTER_EXPORT int16_t CONVERTFROM(uint16_t flags, const uint16_t* version, const char* source,
                                          const cRtfTarget* target)
{
    static constexpr cFromSteps kSteps{kFormatLine, IsRtfFromStart, CopyIntoTemporary, CopyIntoMemory};
    return ConvertFrom(kSteps, flags, version, source, target);
}

KS_TEXT_FILTER_EXPORT int16_t CONVERTTO(uint16_t flags, const uint16_t* version, const cRtfSource* source,
                                        const char* target)
{
    const cOpenFile output = cOpenFile::Create(target);
    if (!output.IsOpen())
        return TextResult::kCannotCreate;
    const cTextStatus status(flags, false, target, kFormatLine);
    if (!status.Accepts(version))
        return TextResult::kNoStatus;
    if (!source->path) {
        if (!source->memory || source->memory->empty())
            return TextResult::kTooLong;
        return IntoFile(output.File(), UpToZero(*source->memory));
    }
    const cOpenFile input(source->path, kOpenRead);
    if (!input.IsOpen())
        return TextResult::kCannotOpen;
    return CopyBlocks(input.File(), [&](std::string_view bytes) { return IntoFile(output.File(), bytes); });
}
