// CRVMAIL, the mail library: documents sent as attachments and new mail
// notes, through whichever mail system the machine has (MailTransport.h):
// a configured sendmail-compatible program, else the desktop's mail
// program, else none, when every send answers kNoMailAvailable and nothing
// is shown.
//
// Each plain entry point makes its own object: constructing it opens the
// mail system (and, for the desktop's, logs on), destroying it logs off
// and lets it go. NMAILLOGON and NMAILLOGOFF bracket one longer-lived
// object whose session stays open in between.
//
//   NCMAIL():  no system --INITMAILSYSTEM--> kind 1 or 2 (or still none)
//   LOGON:     kind 1 --> session kept;   LOGOFF: session --> 0
//   ~NCMAIL:   SHUTDOWNMAILSYSTEM: log off, let the system go
#pragma once

#include "platform/mapi/MailTransport.h"

#include <cstdint>
#include <memory>
#include <string>

// What a send answers when there is no mail system.
inline constexpr uint32_t kNoMailAvailable = 0xFFFF;

class NCMAIL {
public:
    NCMAIL();
    virtual ~NCMAIL();
    NCMAIL(const NCMAIL&) = delete;
    NCMAIL& operator=(const NCMAIL&) = delete;

    int ISMAILAVAILABLE() const;
    void LOGON();
    void LOGOFF();

    uint16_t MailKind() const { return mailKind_; }
    uint32_t Session() const { return session_; }

protected:
    cMailTransport* Transport() const { return transport_.get(); }
    uint32_t UiParam() const { return uiParam_; }

private:
    void INITMAILSYSTEM();
    void SHUTDOWNMAILSYSTEM();

    uint16_t mailKind_ = kNoMail;
    std::unique_ptr<cMailTransport> transport_;
    uint32_t uiParam_ = 0;  // the parent window of every mail call; always 0
    uint32_t session_ = 0;
};

class NCMAILDOC : public NCMAIL {
public:
    NCMAILDOC();

    // The first character of the text separates the documents (an empty
    // text: none); a null pointer keeps ";".
    void SETDELIM(const char* delimiter);
    // Paths and their names, each list one text split at the delimiter.
    uint32_t SEND(const char* paths, const char* names);
    // The paths are the names as well.
    uint32_t SEND(const char* paths);

    const std::string& Delimiter() const { return delimiter_; }

private:
    std::string delimiter_ = ";";
};

class NCMAILMSG : public NCMAIL {
public:
    NCMAILMSG();

    // A new note with the subject and text, for the user to finish.
    uint32_t SEND(const char* subject, const char* note);
    uint32_t SEND();

    // The note as sent: a non-empty text gains CR LF.
    static std::string VALIDATENOTETEXT(const char* text);

private:
    // The caller's flags the mail systems take: the dialog, the logon
    // dialog and a new session.
    static constexpr uint32_t kPassedFlags = kMailShowDialog | 1 | 2;

    uint32_t SENDMAIL(uint32_t flags, const std::string& subject, const std::string& note);
};

extern "C" {
uint32_t NMAILSENDDOCUMENTS(const char* paths);
uint32_t NMAILSENDDOCUMENTS2(const char* paths, const char* names);
uint32_t NMAILMSGSEND();
uint32_t NMAILMSGSEND2(const char* subject, const char* note);
uint16_t NMAILISMAILAVAILABLE();
// A mail object kept open by the caller: 0, or 0xFFFF when it cannot be made.
uint16_t NMAILLOGON(NCMAIL** mail);
// Logs the object off and lets it go; 0xFFFF for none.
uint16_t NMAILLOGOFF(NCMAIL** mail);
}
