// A sendmail-compatible program: the message is built here (MIME, the
// documents base64-encoded) and written to the program's standard input;
// the one recipient is the configured address, given as an argument after
// "--" so that it can never be read as an option. Subjects and names lose
// their line breaks, so that no text becomes a header of its own.
#pragma once

#include "platform/mapi/MailTransport.h"

#include <string>
#include <vector>

class cProgramMailTransport : public cMailTransport {
public:
    cProgramMailTransport(std::string program, std::string recipient)
        : program_(std::move(program)), recipient_(std::move(recipient))
    {
    }

    uint32_t SendDocuments(const std::string& delimiter, const std::string& paths, const std::string& names) override;
    uint32_t SendNote(uint32_t session, const std::string& subject, const std::string& note, uint32_t flags) override;

    // An address we hand to the program: one word with an "@", no option.
    static bool IsPlainAddress(const std::string& address);

    struct cAttachment {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    // The message as written to the program.
    static std::string BuildMessage(const std::string& recipient, const std::string& subject, const std::string& text,
                                    const std::vector<cAttachment>& attachments);

private:
    uint32_t Deliver(const std::string& message) const;

    std::string program_;
    std::string recipient_;
};
