// Choosing the mail system by the machine's configuration.
#include "platform/mapi/MailTransport.h"

#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/mapi/DesktopMail.h"
#include "platform/mapi/ProgramMail.h"
#include "platform/win/Program.h"

#include <cstdlib>

namespace {

// Picks a transport from the environment and keeps the replaceable opener through which callers
// get it. OpenMailSystem calls whatever openerHook holds: this function, until SetMailSystemOpener
// puts another there. The environment is read anew on each call here. With neither program found,
// the transport stays null beside kNoMail.
cMailSystem OpenConfigured()
{
    cMailSystem system;
    const char* program = std::getenv("KESTREL_MAIL_PROGRAM");
    if (program && *program) {
        const char* to = std::getenv("KESTREL_MAIL_TO");
        system.kind = kProgramMail;
        // An unset recipient becomes empty text, which the sends later refuse through
        // IsPlainAddress.
        system.transport = std::make_unique<cProgramMailTransport>(program, to ? to : "");
        return system;
    }
    const std::string desktop = FindSystemProgram("xdg-email");
    if (!desktop.empty()) {
        system.kind = kDesktopMail;
        system.transport = std::make_unique<cDesktopMailTransport>(desktop);
    }
    return system;
}

cReplaceable<cMailSystemOpener> openerHook{[]() { return cMailSystemOpener(OpenConfigured); }};

}  // namespace

cMailSystem OpenMailSystem()
{
    return openerHook.Get()();
}

cMailSystemOpener SetMailSystemOpener(cMailSystemOpener opener)
{
    return openerHook.Replace(std::move(opener));
}

std::vector<std::string> SplitMailList(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> parts;
    // An empty delimiter would be found at every position without moving start on, so the loop
    // below would never end.
    if (delimiter.empty()) {
        if (!text.empty())
            parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    // With "/a;" start reaches 3, the text's size; substr still accepts that and gives an empty
    // part, which is dropped.
    while (start <= text.size()) {
        const size_t end = text.find(delimiter, start);
        const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty())
            parts.push_back(part);
        if (end == std::string::npos)
            break;
        start = end + delimiter.size();
    }
    return parts;
}

std::string MailUtf8(const std::string& ansi)
{
    return qt::ToQString(ansi.c_str()).toUtf8().toStdString();
}
