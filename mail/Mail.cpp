// The mail classes and their plain entry points.
#include "mail/Mail.h"

#include <new>

NCMAIL::NCMAIL()
{
    INITMAILSYSTEM();
}

NCMAIL::~NCMAIL()
{
    SHUTDOWNMAILSYSTEM();
}

void NCMAIL::INITMAILSYSTEM()
{
    cMailSystem system = OpenMailSystem();
    // The kind follows the transport: when the opener hands back no transport the kind becomes
    // kNoMail, whatever kind it reported.
    mailKind_ = system.transport ? system.kind : uint16_t(kNoMail);
    transport_ = std::move(system.transport);
    session_ = 0;
}

void NCMAIL::SHUTDOWNMAILSYSTEM()
{
    if (!transport_)
        return;
    // LOGOFF goes through the transport, so it must run before the reset below.
    if (session_)
        LOGOFF();
    session_ = 0;
    transport_.reset();
}

int NCMAIL::ISMAILAVAILABLE() const
{
    return transport_ && mailKind_ != kNoMail;
}

void NCMAIL::LOGON()
{
    if (mailKind_ == kDesktopMail && transport_)
        session_ = transport_->Logon();
}

void NCMAIL::LOGOFF()
{
    if (mailKind_ == kDesktopMail && transport_) {
        transport_->Logoff(session_);
        session_ = 0;
    }
}

NCMAILDOC::NCMAILDOC()
{
    // The base constructor leaves the session at 0, so this reaches LOGON, which does nothing
    // unless the kind is kDesktopMail.
    if (!Session())
        LOGON();
}

void NCMAILDOC::SETDELIM(const char* delimiter)
{
    if (delimiter)
        delimiter_ = std::string(delimiter).substr(0, 1);
}

uint32_t NCMAILDOC::SEND(const char* paths, const char* names)
{
    if (!ISMAILAVAILABLE())
        return kNoMailAvailable;
    return Transport()->SendDocuments(delimiter_, paths ? paths : "", names ? names : "");
}

uint32_t NCMAILDOC::SEND(const char* paths)
{
    return SEND(paths, paths);
}

NCMAILMSG::NCMAILMSG()
{
    if (!Session())
        LOGON();
}

std::string NCMAILMSG::VALIDATENOTETEXT(const char* text)
{
    // Null and empty texts stay empty, so an empty note is not sent as a bare line end.
    if (!text || !*text)
        return {};
    return std::string(text) + "\r\n";
}

uint32_t NCMAILMSG::SENDMAIL(uint32_t flags, const std::string& subject, const std::string& note)
{
    if (!ISMAILAVAILABLE())
        return kNoMailAvailable;
    return Transport()->SendNote(Session(), subject, note, flags & kPassedFlags);
}

uint32_t NCMAILMSG::SEND(const char* subject, const char* note)
{
    return SENDMAIL(kMailShowDialog, subject ? subject : "", VALIDATENOTETEXT(note));
}

uint32_t NCMAILMSG::SEND()
{
    return SENDMAIL(kMailShowDialog, "", "");
}

extern "C" {

uint32_t NMAILSENDDOCUMENTS(const char* paths)
{
    // The temporary lives to the end of the full expression: the send has answered before the
    // destructor logs off.
    return NCMAILDOC().SEND(paths);
}

uint32_t NMAILSENDDOCUMENTS2(const char* paths, const char* names)
{
    return NCMAILDOC().SEND(paths, names);
}

uint32_t NMAILMSGSEND()
{
    return NCMAILMSG().SEND();
}

uint32_t NMAILMSGSEND2(const char* subject, const char* note)
{
    return NCMAILMSG().SEND(subject, note);
}

uint16_t NMAILISMAILAVAILABLE()
{
    return static_cast<uint16_t>(NCMAIL().ISMAILAVAILABLE());
}

uint16_t NMAILLOGON(NCMAIL** mail)
{
    if (!mail)
        return 0xFFFF;
    std::unique_ptr<NCMAIL> made;
    try {
        made = std::make_unique<NCMAIL>();
    } catch (const std::bad_alloc&) {
        return 0xFFFF;
    }
    // A plain NCMAIL does not log on when constructed, unlike the document and message classes.
    // With no mail system LOGON does nothing and the caller still gets an object and 0.
    made->LOGON();
    *mail = made.release();
    return 0;
}

uint16_t NMAILLOGOFF(NCMAIL** mail)
{
    if (!mail || !*mail)
        return 0xFFFF;
    // Takes ownership and clears the caller's pointer, so a second call with the same variable
    // answers 0xFFFF. LOGOFF zeroes the session, which keeps the destructor from logging off
    // again.
    std::unique_ptr<NCMAIL> taken(*mail);
    *mail = nullptr;
    taken->LOGOFF();
    return 0;
}
}
