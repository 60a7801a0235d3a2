// The text filters' shared frame over the host's services.
#include "wpfilters/frame/TextConversion.h"

#include "platform/wordproc/Bman.h"
#include "platform/wordproc/FilterHost.h"
#include "platform/wordproc/HostFile.h"
#include "wpfilters/frame/Conversion.h"

// Runs a conversion from a foreign format and holds the pieces it needs: objects that close the
// status window and the files in their destructors, so early returns need no clean-up. ConvertFrom
// ties them together, calling the format's own steps through cFromSteps.
cTextStatus::cTextStatus(uint16_t flags, bool reading, const char* foreignPath, const char* formatLine)
{
    if (!(flags & kTextShowStatus))
        return;
    const std::string name = FileNameOf(foreignPath);
    cProgressPopup popup;
    popup.caption = kTextFilterCaption;
    popup.fileLabel = std::string(reading ? "Reading File '" : "Writing File '") + name + "'";
    popup.fileName = name;
    popup.percentLabel = formatLine;
    FilterHost().ShowProgress(popup);
    shown_ = true;
}

cTextStatus::~cTextStatus()
{
    Close();
}

bool cTextStatus::Accepts(const uint16_t* version) const
{
    return version && *version == kTextFilterVersion;
}

void cTextStatus::Close()
{
    if (shown_)
        FilterHost().CloseProgress();
    // Cleared so that the destructor, after an explicit Close, does not close the host's window
    // twice.
    shown_ = false;
}

void TextMessage(const std::string& message)
{
    FilterHost().ShowMessage(kTextFilterCaption, message);
}

// Only the pointer is kept, so the caller's buffer must outlive this object and still hold the
// path when the destructor deletes by it.
cTemporaryRtf::cTemporaryRtf(const char* prefix, char* path) : path_(path), file_(HostCreateTemporary(prefix, path)) {}

cTemporaryRtf::~cTemporaryRtf()
{
    HostClose(file_);
    if (file_ >= 0 && !kept_)
        HostDelete(path_);
}

cOpenFile::cOpenFile(const char* path, uint16_t mode) : file_(HostOpen(path, mode)) {}

cOpenFile cOpenFile::Create(const char* path)
{
    return cOpenFile(HostCreate(path));
}

cOpenFile::~cOpenFile()
{
    HostClose(file_);
}

int16_t ConvertFrom(const cFromSteps& steps, uint16_t flags, const uint16_t* version, const char* source,
                    const cRtfTarget* target)
{
    const cOpenFile input(source, kOpenRead);
    if (!input.IsOpen() || (steps.accepts && !steps.accepts(input.File())))
        return TextResult::kCannotOpen;
    // Set up after the source is accepted, so a refused file never shows the window; a wrong
    // version may show it briefly.
    const cTextStatus status(flags, true, source, steps.formatLine);
    if (!status.Accepts(version))
        return TextResult::kNoStatus;
    // A path wins when the target has both a path and a memory block.
    if (target->path)
        return steps.intoFile(input.File(), target->path);
    if (!target->memory)
        return TextResult::kCannotLock;
    return steps.intoMemory(input.File(), *target->memory);
}

bool WriteWhole(int16_t file, std::string_view bytes)
{
    return BmanHugeWrite(file, bytes.data(), uint32_t(bytes.size())) == bytes.size();
}

std::string_view UpToZero(const std::string& block)
{
    // The view points into the block, which must outlive it: "ab\0cd" gives "ab", and a block
    // without a zero is returned whole.
    return std::string_view(block.c_str());
}
