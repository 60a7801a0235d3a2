// xdg-email's arguments. It names no recipient: the user chooses them in
// the mail program, as the old mail dialog let them.
#include "platform/mapi/DesktopMail.h"

#include "platform/win/Program.h"

#include <unistd.h>

// Turns a send request into one argument vector and starts the mail program with it. SendDocuments
// splits the path list, checks each path and passes the files through DocumentArguments; SendNote
// goes straight to NoteArguments. Both end in Start, which turns the outcome of starting into a
// mail result. The only state is the program's path.
std::vector<std::string> cDesktopMailTransport::DocumentArguments(const std::vector<std::string>& paths)
{
    std::vector<std::string> arguments = {"--utf8"};
    for (const std::string& path : paths) {
        arguments.push_back("--attach");
        arguments.push_back(MailUtf8(path));
    }
    return arguments;
}

std::vector<std::string> cDesktopMailTransport::NoteArguments(const std::string& subject, const std::string& note)
{
    return {"--utf8", "--subject", MailUtf8(subject), "--body", MailUtf8(note)};
}

uint32_t cDesktopMailTransport::SendDocuments(const std::string& delimiter, const std::string& paths,
                                              const std::string&)
{
    const std::vector<std::string> files = SplitMailList(paths, delimiter);
    // One bad path refuses the whole request before anything starts. A relative path such as
    // relative.txt already fails on its first character.
    for (const std::string& file : files)
        if (file.empty() || file[0] != '/' || access(file.c_str(), R_OK) != 0)
            return kMailAttachmentMissing;
    return Start(DocumentArguments(files));
}

uint32_t cDesktopMailTransport::SendNote(uint32_t, const std::string& subject, const std::string& note, uint32_t)
{
    return Start(NoteArguments(subject, note));
}

uint32_t cDesktopMailTransport::Start(const std::vector<std::string>& arguments) const
{
    return StartProgramWithArguments(program_.c_str(), arguments) == kProgramStarted ? kMailSuccess : kMailFailure;
}
