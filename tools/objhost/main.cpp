// ksobjhost: runs the object driver and the mail library on their own.
//
//   ksobjhost embed <file> <document.rtf>
//   ksobjhost extract <document.rtf> <file>
//   ksobjhost draw <document.rtf> <picture.png>
//   ksobjhost send [--record] <absolute path>...
//   ksobjhost note [--record] <subject> <text>
//
// --record sends nothing: a recorder stands in for the mail system and
// what it was given is listed.
#include "tools/objhost/HostCommands.h"

#include "platform/ksscl/Application.h"
#include "platform/kssclutl/MemoryModule.h"

#include <cstdlib>
#include <iostream>

namespace {

int Usage()
{
    std::cerr << "usage: ksobjhost embed <file> <document.rtf>\n"
                 "       ksobjhost extract <document.rtf> <file>\n"
                 "       ksobjhost draw <document.rtf> <picture.png>\n"
                 "       ksobjhost send [--record] <absolute path>...\n"
                 "       ksobjhost note [--record] <subject> <text>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    std::vector<std::string> words(argv + 2, argv + argc);
    const bool record = !words.empty() && words[0] == "--record";
    if (record)
        words.erase(words.begin());

    if (command == "embed" && words.size() == 2)
        return objhost::EmbedFile(words[0], words[1], std::cerr);
    if (command == "extract" && words.size() == 2)
        return objhost::ExtractObject(words[0], words[1], std::cerr);
    if (command == "send" && !words.empty())
        return objhost::SendDocuments(words, record, std::cout, std::cerr);
    if (command == "note" && words.size() == 2)
        return objhost::SendNote(words[0], words[1], record, std::cout, std::cerr);
    if (command == "draw" && words.size() == 2) {
        // Drawing text needs the window system, offscreen unless told.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        cMemoryModule module;
        cApplication app(&module, &module);
        return objhost::DrawToPng(words[0], words[1], std::cerr);
    }
    return Usage();
}
