// kestrel-impexp: the database filters from the command line.
//   kestrel-impexp formats                      lists every import and export format
//   kestrel-impexp totext <file> <out.txt> [format]
//                                               reads a file through its import
//                                               filter into comma-separated text,
//                                               the field names on its first line
//   kestrel-impexp fromtext <file.txt> <out> <format>
//                                               writes comma-separated text through
//                                               the export filter of the format
// The filters are found beside the program. Text is read and written with
// the comma separator and quotes around texts, written in UTF-8, so that
// every character of the program comes through; it is read as the text
// filter finds it (UTF-8, or the DOS page).
#include "tools/impexp/Conversion.h"

#include "platform/ksutil/Text.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace impexptool;

fs::path ProgramFolder()
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

int Usage()
{
    std::fprintf(stderr, "usage: kestrel-impexp formats\n"
                         "       kestrel-impexp totext <file> <out.txt> [format]\n"
                         "       kestrel-impexp fromtext <file.txt> <out> <format>\n");
    return 2;
}

void ListFormats(impexp::Direction direction, const char* heading)
{
    std::printf("%s\n", heading);
    for (const impexp::FoundFormat& found : impexp::cImpExpHost::GetFormats(direction, ProgramFolder())) {
        std::string extensions;
        for (const std::string& e : found.info.extensions)
            if (!e.empty())
                extensions += (extensions.empty() ? "" : ",") + e;
        std::printf("  %3u  %-24s %-16s %s\n", found.info.code, found.info.description.c_str(), extensions.c_str(),
                    found.library.filename().c_str());
    }
}

// The names as the first line of the text, as the text filter reads them back.
bool PrependNames(const fs::path& path, const std::vector<std::string>& names)
{
    std::ifstream in(path, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string line;
    for (const std::string& name : names)
        line += (line.empty() ? "" : ",") + UtilAnsiToUtf8(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << line << "\r\n" << body;
    return bool(out);
}

int Fail(const std::string& problem)
{
    std::fprintf(stderr, "kestrel-impexp: %s\n", problem.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "formats") {
        ListFormats(impexp::Direction::kImport, "Import");
        ListFormats(impexp::Direction::kExport, "Export");
        return 0;
    }
    if (args.size() < 3 || (args[0] != "totext" && args[0] != "fromtext"))
        return Usage();
    const bool toText = args[0] == "totext";
    if (!toText && args.size() != 4)
        return Usage();
    Source source{ProgramFolder(), args[1], uint16_t(toText && args.size() > 3 ? std::atoi(args[3].c_str()) : 0), ""};
    if (!toText)
        source.format = impexp::format::kText;
    Table table;
    std::string problem;
    if (!ReadTable(source, table, problem))
        return Fail(problem);
    fs::path scratch = fs::temp_directory_path() / ("kestrel-impexp-" + std::to_string(getpid()));
    constexpr const char* kUtf8Text = "103,1,0,65001";
    Target target{ProgramFolder(), args[2], toText ? impexp::format::kText : uint16_t(std::atoi(args[3].c_str())),
                  toText ? kUtf8Text : "", scratch};
    std::string notice;
    bool written = WriteTable(target, table, problem, &notice) && (!toText || PrependNames(target.path, table.names));
    if (written && !notice.empty())
        std::fprintf(stderr, "kestrel-impexp: %s\n", notice.c_str());
    std::error_code error;
    fs::remove_all(scratch, error);
    return written ? 0 : Fail(problem);
}
