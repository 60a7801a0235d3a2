// The mail interface's stand-in: a transport that takes documents to
// attach, or a note to send, in the forms the mail library hands them
// over (paths and names as one text each, split at a delimiter; a note
// ending in CR LF). Which transport serves is the machine's configuration:
//
//   KESTREL_MAIL_PROGRAM set   -> a sendmail-compatible program at that
//                                 absolute path, writing to KESTREL_MAIL_TO
//   else xdg-email installed   -> the desktop's mail program, which opens a
//                                 new message for the user to finish
//   else                       -> no mail
//
// Programs are started with argument vectors only: no address, subject,
// name or note ever reaches a shell. Tests install their own opener.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Results of the transports (the mail library passes them on).
enum : uint32_t {
    kMailSuccess = 0,
    kMailFailure = 2,             // the program could not be started or failed
    kMailAttachmentMissing = 11,  // a document to attach is not a readable file
    kMailBadRecipient = 14,       // the configured address is not one
};

// The caller's flags of a note that the transports honour.
inline constexpr uint32_t kMailShowDialog = 8;

class cMailTransport {
public:
    virtual ~cMailTransport() = default;
    // A session for later sends; 0 when the transport keeps none.
    virtual uint32_t Logon() { return 0; }
    virtual void Logoff(uint32_t /*session*/) {}
    // `paths` and `names` list the documents, split at `delimiter` (an
    // empty delimiter: one document each).
    virtual uint32_t SendDocuments(const std::string& delimiter, const std::string& paths,
                                   const std::string& names) = 0;
    virtual uint32_t SendNote(uint32_t session, const std::string& subject, const std::string& note,
                              uint32_t flags) = 0;
};

// Which kind of mail system serves, in the order they are tried.
enum : uint16_t { kNoMail = 0, kDesktopMail = 1, kProgramMail = 2 };

struct cMailSystem {
    uint16_t kind = kNoMail;
    std::unique_ptr<cMailTransport> transport;
};

using cMailSystemOpener = std::function<cMailSystem()>;
// The mail system as configured (see above).
cMailSystem OpenMailSystem();
cMailSystemOpener SetMailSystemOpener(cMailSystemOpener opener);

// The program's text (Windows-1252) as UTF-8, for the mail programs.
std::string MailUtf8(const std::string& ansi);

// The parts of a list text between the delimiter's occurrences, empty
// parts dropped.
std::vector<std::string> SplitMailList(const std::string& text, const std::string& delimiter);
