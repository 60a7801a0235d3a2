// One conversion of a graphics filter library, in the order every library
// shares:
//
//   1. make the temporary output file (new name, created at once)   -2
//   2. open the source                                              -1
//   3. ask the library's check of the format                        library's refusal
//   4. bring up the progress popup (show-progress flag)
//   5. run the library's reader, which writes the output            reader's result
//   6. success: close the popup and both files, hand the name over  0
//
// Every failure ends in one clean-up: the message for the result (when the
// report-errors flag is set) goes to the host, the popup is closed, the
// source closed, and the output closed and removed, so no temporary file
// outlives a failed conversion, whatever the reader did or threw. A
// library's own checks report through Log, never in a window.
#pragma once

#include "platform/wordproc/FilterHost.h"
#include "platform/wordproc/GraphicsFilter.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// One entry of a library's string table.
struct cFilterString {
    uint16_t number;
    const char* text;
};

// What a library's frame differs in.
struct cFilterSpec {
    const char* prefix;  // of the temporary file's name
    uint16_t messageBase;  // caption; the message for result r is base - r
    uint16_t popupCaption;
    uint16_t popupLabels;  // "Importing File:", then "Percentage Completed"
    int16_t refusal;       // the result when the check refuses the file
    int16_t outOfMemory;   // the result when memory runs out
    CheckItFunction check;  // none: the conversion does not ask
    const char* warningCaption;  // of the warning about an unsupported record
    std::span<const cFilterString> strings;
};

class cConversion {
public:
    cConversion(const cFilterSpec& spec, uint16_t flags, const char* source);
    cConversion(const cConversion&) = delete;
    cConversion& operator=(const cConversion&) = delete;
    ~cConversion();

    using cReader = std::function<int16_t(cConversion&)>;
    // Runs the steps above; `output` gets the temporary file's path.
    int16_t Run(char* output, const cReader& reader);

    int16_t Source() const { return source_; }
    int16_t Output() const { return output_; }
    bool ReportsErrors() const { return (flags_ & kConvertReportErrors) != 0; }
    // The library's string, empty for a number it has none for.
    std::string String(uint16_t number) const;

    // The whole source, read at most `limit` bytes; false when it is longer
    // or cannot be read.
    bool ReadSource(std::vector<uint8_t>& bytes, uint32_t limit);
    // Progress as done of total, painted again when it has grown by 3
    // points since last painted.
    void Progress(uint64_t done, uint64_t total);
    // The warning about a record the reader cannot draw; false when the
    // user chose to stop. Shown only with the report-errors flag, and no
    // more once the user chose Ignore All.
    bool Warn(const std::string& message);
    // A line for the developer: "<prefix>: <text>".
    void Log(const std::string& text) const;

private:
    int16_t Steps(char* output, const cReader& reader);
    void CleanUp(int16_t result);
    void PaintProgress();

    const cFilterSpec& spec_;
    uint16_t flags_;
    const char* sourcePath_;
    int16_t source_ = -1;
    int16_t output_ = -1;
    std::string outputPath_;
    bool popupShown_ = false;
    cProgressPopup popup_;
    uint16_t painted_ = 0;
    uint16_t choice_ = 0;
};

// The part of a path after its last folder separator.
const char* FileNameOf(const char* path);
