// What the text filter libraries share: the conversion status window (shown
// through the host, never as a window of the library), their messages, the
// temporary RTF file that is removed unless the conversion succeeds, whole
// writes, and the RTF memory block's limit.
#pragma once

#include "platform/wordproc/TextFilter.h"

#include <cstdint>
#include <string>
#include <string_view>

// The status window's caption and the messages' caption.
inline constexpr const char* kTextFilterCaption = "Kestrel Write";

// The status window for one conversion, closed when the object goes.
class cTextStatus {
public:
    // `reading` is a conversion from the foreign format; the line shows the
    // foreign file's name without its folder.
    cTextStatus(uint16_t flags, bool reading, const char* foreignPath, const char* formatLine);
    cTextStatus(const cTextStatus&) = delete;
    cTextStatus& operator=(const cTextStatus&) = delete;
    ~cTextStatus();

    // The set-up's verdict: the version word is the one filters accept.
    bool Accepts(const uint16_t* version) const;
    void Close();

private:
    bool shown_ = false;
};

// A message to the user, under the filters' caption.
void TextMessage(const std::string& message);

// A new temporary file whose path goes into the caller's buffer; closed,
// and removed unless kept, when the object goes.
class cTemporaryRtf {
public:
    cTemporaryRtf(const char* prefix, char* path);
    cTemporaryRtf(const cTemporaryRtf&) = delete;
    cTemporaryRtf& operator=(const cTemporaryRtf&) = delete;
    ~cTemporaryRtf();

    bool IsOpen() const { return file_ >= 0; }
    int16_t File() const { return file_; }
    void Keep() { kept_ = true; }

private:
    char* path_;
    int16_t file_;
    bool kept_ = false;
};

// A host file opened for the conversion and closed when the object goes.
class cOpenFile {
public:
    cOpenFile() : file_(-1) {}
    cOpenFile(const char* path, uint16_t mode);
    // Created empty, or emptied.
    static cOpenFile Create(const char* path);
    cOpenFile(cOpenFile&& other) noexcept : file_(other.file_) { other.file_ = -1; }
    cOpenFile(const cOpenFile&) = delete;
    cOpenFile& operator=(const cOpenFile&) = delete;
    ~cOpenFile();

    bool IsOpen() const { return file_ >= 0; }
    int16_t File() const { return file_; }

private:
    explicit cOpenFile(int16_t file) : file_(file) {}
    int16_t file_;
};

// What a filter's CONVERTFROM differs in; its steps run in one order: open
// the source (-3), the format's check when it has one (its refusal -3),
// the status set-up (-1), then into the file or the memory block.
struct cFromSteps {
    const char* formatLine;
    bool (*accepts)(int16_t source);  // may be null
    int16_t (*intoFile)(int16_t source, char* path);
    int16_t (*intoMemory)(int16_t source, std::string& rtf);
};
int16_t ConvertFrom(const cFromSteps& steps, uint16_t flags, const uint16_t* version, const char* source,
                    const cRtfTarget* target);

// False when fewer bytes were written than given.
bool WriteWhole(int16_t file, std::string_view bytes);
// The text of a memory block handed in: up to its first zero byte.
std::string_view UpToZero(const std::string& block);
