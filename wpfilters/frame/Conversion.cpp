// The shared conversion order and its clean-up.
#include "wpfilters/frame/Conversion.h"

#include "platform/wordproc/Bman.h"
#include "platform/wordproc/HostFile.h"

#include <algorithm>
#include <cstring>
#include <new>

// Carries one conversion from creating the temporary file to closing it, and undoes it on failure.
// Run calls Steps, which opens both files and passes the conversion to the library's reader; the
// reader calls back into ReadSource, Progress and Warn. A result other than kDone goes to CleanUp.
// Handles are -1 while nothing is open, and popupShown_ records whether a popup is still to be
// closed.
const char* FileNameOf(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* last = std::max(slash ? slash : path - 1, backslash ? backslash : path - 1);
    return last + 1;
}

// The spec and the source path are kept by reference and pointer, so both must outlive the
// conversion.
cConversion::cConversion(const cFilterSpec& spec, uint16_t flags, const char* source)
    : spec_(spec), flags_(flags & (kConvertShowProgress | kConvertReportErrors)), sourcePath_(source)
{
}

cConversion::~cConversion()
{
    HostClose(source_);
    HostClose(output_);
}

std::string cConversion::String(uint16_t number) const
{
    for (const cFilterString& entry : spec_.strings)
        if (entry.number == number)
            return entry.text;
    return {};
}

int16_t cConversion::Run(char* output, const cReader& reader)
{
    int16_t result;
    try {
        result = Steps(output, reader);
    } catch (const std::bad_alloc&) {
        Log("out of memory");
        result = spec_.outOfMemory;
    }
    if (result != FilterResult::kDone)
        CleanUp(result);
    return result;
}

int16_t cConversion::Steps(char* output, const cReader& reader)
{
    // Callers must go by the result, not this string: after a later failure it still names the
    // removed file.
    output[0] = 0;
    char name[kHostPathSize];
    output_ = HostCreateTemporary(spec_.prefix, name);
    if (output_ < 0)
        return FilterResult::kCannotCreate;
    // Set as soon as the file exists, because CleanUp deletes by this path.
    outputPath_ = name;
    std::memcpy(output, name, outputPath_.size() + 1);
    source_ = HostOpen(sourcePath_, kOpenRead);
    if (source_ < 0)
        return FilterResult::kCannotOpen;
    if (spec_.check && !spec_.check(source_))
        return spec_.refusal;
    // The check may have moved the position, and the reader starts from byte 0.
    if (HostSeek(source_, 0, 0) != 0)
        return FilterResult::kCannotOpen;
    if (flags_ & kConvertShowProgress) {
        popup_ = {String(spec_.popupCaption), String(spec_.popupLabels), FileNameOf(sourcePath_),
                  String(uint16_t(spec_.popupLabels + 1)), 0};
        popupShown_ = true;
        PaintProgress();
    }
    const int16_t result = reader(*this);
    if (result != FilterResult::kDone)
        return result;
    if (popupShown_)
        FilterHost().CloseProgress();
    popupShown_ = false;
    HostClose(source_);
    HostClose(output_);
    // Keeps the destructor from closing the same handles again.
    source_ = output_ = -1;
    return FilterResult::kDone;
}

void cConversion::CleanUp(int16_t result)
{
    // Results are negative, so subtracting counts upwards: with a base of 100, result -4 takes
    // string 104.
    if (ReportsErrors())
        FilterHost().ShowMessage(String(spec_.messageBase), String(uint16_t(spec_.messageBase - result)));
    if (popupShown_)
        FilterHost().CloseProgress();
    popupShown_ = false;
    HostClose(source_);
    source_ = -1;
    if (output_ >= 0) {
        HostClose(output_);
        output_ = -1;
    }
    // The path is empty when no file could be created. A failed removal is logged and leaves the
    // result as it is.
    if (!outputPath_.empty() && !HostDelete(outputPath_.c_str()))
        Log("cannot remove " + outputPath_);
}

bool cConversion::ReadSource(std::vector<uint8_t>& bytes, uint32_t limit)
{
    // Seeking to the end gives the size, so an oversized file is refused before memory is taken.
    const int32_t size = HostSeek(source_, 0, 2);
    if (size < 0 || uint32_t(size) > limit || HostSeek(source_, 0, 0) != 0)
        return false;
    bytes.resize(size_t(size));
    return BmanHugeRead(source_, bytes.data(), uint32_t(size)) == uint32_t(size);
}

void cConversion::Progress(uint64_t done, uint64_t total)
{
    if (!popupShown_ || total == 0)
        return;
    popup_.percent = uint16_t(std::min<uint64_t>(100, done * 100 / total));
    // After 98 the step to 100 is under 3 points, yet the full bar is still painted, once.
    if (popup_.percent >= painted_ + 3 || (popup_.percent == 100 && painted_ != 100))
        PaintProgress();
}

void cConversion::PaintProgress()
{
    painted_ = popup_.percent;
    FilterHost().ShowProgress(popup_);
}

bool cConversion::Warn(const std::string& message)
{
    // The answer is kept between calls, so Ignore All silences later warnings.
    if (ReportsErrors() && choice_ != WarningChoice::kIgnoreAll)
        choice_ = FilterHost().AskWarning(spec_.warningCaption ? spec_.warningCaption : "", message);
    return choice_ != WarningChoice::kAbort;
}

void cConversion::Log(const std::string& text) const
{
    FilterHost().Log(std::string(spec_.prefix) + ": " + text);
}
