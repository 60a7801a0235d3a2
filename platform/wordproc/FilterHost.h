// What a graphics filter shows the user, through the host: the progress
// popup, the warning about a record it cannot draw, the message about a
// failure, and a log line for what only a developer wants to know. A
// filter never opens a window of its own; the host decides what each
// becomes (nothing, as standard, but the message and log lines on the
// error stream). Tests and the command-line host install their own.
#pragma once

#include <cstdint>
#include <string>

// The popup's texts and the share of the file done.
struct cProgressPopup {
    std::string caption;
    std::string fileLabel;     // "Importing File:"
    std::string fileName;      // the source's name without its folder
    std::string percentLabel;  // "Percentage Completed"
    uint16_t percent = 0;
};

// Answers of the warning dialog.
namespace WarningChoice {
inline constexpr uint16_t kIgnore = 1;
inline constexpr uint16_t kAbort = 2;
inline constexpr uint16_t kIgnoreAll = 122;
}  // namespace WarningChoice

class cFilterHost {
public:
    virtual ~cFilterHost() = default;

    // The popup comes up, or is painted again with a new percentage.
    virtual void ShowProgress(const cProgressPopup&) {}
    virtual void CloseProgress() {}
    // A WarningChoice.
    virtual uint16_t AskWarning(const std::string& /*caption*/, const std::string& /*message*/)
    {
        return WarningChoice::kIgnore;
    }
    virtual void ShowMessage(const std::string& caption, const std::string& message);
    virtual void Log(const std::string& line);
};

cFilterHost& FilterHost();
// Installs a host (none: the standard one) and answers the one before.
cFilterHost* ReplaceFilterHost(cFilterHost* host);
