// The desktop's mail program through xdg-email: a new message opens with
// the documents attached, or with the note's subject and text, for the
// user to address and send. Texts go over as UTF-8 arguments.
#pragma once

#include "platform/mapi/MailTransport.h"

#include <string>

class cDesktopMailTransport : public cMailTransport {
public:
    explicit cDesktopMailTransport(std::string program) : program_(std::move(program)) {}

    uint32_t SendDocuments(const std::string& delimiter, const std::string& paths, const std::string& names) override;
    uint32_t SendNote(uint32_t session, const std::string& subject, const std::string& note, uint32_t flags) override;

    // The argument vectors the sends start xdg-email with.
    static std::vector<std::string> DocumentArguments(const std::vector<std::string>& paths);
    static std::vector<std::string> NoteArguments(const std::string& subject, const std::string& note);

private:
    uint32_t Start(const std::vector<std::string>& arguments) const;

    std::string program_;
};
