// ksobjhost: runs the object driver and the mail library on their own.
//
//   ksobjhost embed <file> <document.rtf>
//   ksobjhost extract <document.rtf> <file>
//   ksobjhost draw <document.rtf> <picture.png>
//   ksobjhost paste [--link] <document.rtf>
//   ksobjhost links <document.rtf> [manual | automatic | update | change <file>]
//   ksobjhost open <document.rtf>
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
                 "       ksobjhost paste [--link] <document.rtf>\n"
                 "       ksobjhost links <document.rtf> [manual | automatic | update | change <file>]\n"
                 "       ksobjhost open <document.rtf>\n"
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
    const bool link = !words.empty() && words[0] == "--link";
    if (record || link)
        words.erase(words.begin());

    if (command == "embed" && words.size() == 2)
        return objhost::EmbedFile(words[0], words[1], std::cerr);
    if (command == "extract" && words.size() == 2)
        return objhost::ExtractObject(words[0], words[1], std::cerr);
    if (command == "send" && !words.empty())
        return objhost::SendDocuments(words, record, std::cout, std::cerr);
    if (command == "note" && words.size() == 2)
        return objhost::SendNote(words[0], words[1], record, std::cout, std::cerr);
    if ((command == "paste" && words.size() == 1) || (command == "open" && words.size() == 1) ||
        (command == "links" && words.size() > 1)) {
        // The clipboard and the questions are the desktop's.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            std::cerr << "ksobjhost: " << command << " needs a display (DISPLAY is not set)\n";
            return 1;
        }
        cMemoryModule module;
        cApplication app(&module, &module);
        if (command == "paste")
            return objhost::PasteClipboard(link, words[0], std::cerr);
        if (command == "open")
            return objhost::OpenObject(words[0], std::cin, std::cout, std::cerr);
        return objhost::LinkCommand(words[0], {words.begin() + 1, words.end()}, std::cout, std::cerr);
    }
    if (command == "links" && words.size() == 1)
        return objhost::LinkCommand(words[0], {}, std::cout, std::cerr);
    if (command == "draw" && words.size() == 2) {
        // Drawing text needs the window system, offscreen unless told.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        cMemoryModule module;
        cApplication app(&module, &module);
        return objhost::DrawToPng(words[0], words[1], std::cerr);
    }
    return Usage();
}
