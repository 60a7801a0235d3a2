// wpconvert: converts a picture through a graphics filter library as the
// word processor's graphics manager would, or a text through a text filter
// library as the word processor would, for use and for looking at what a
// filter makes.
//
//   wpconvert [-p] [-e] <library> <picture> <output>
//   wpconvert -from [-p] <text library> <foreign file> <rtf output>
//   wpconvert -to [-p] <text library> <rtf file> <foreign output>
//   wpconvert -merge <table.dbf|table.db|dos database> [NAME=value | NAME~part | NAME | NAME-]...
//   wpconvert -source <database> [FIELD | =FORMULA]...
//
// The library is loaded by its file and called by its exported names; the
// filter's temporary file becomes the output, or, when the output's name
// ends in ".png", is drawn into it (a BMP as it is, a metafile played at
// 96 pixels to the inch). -p shows the filter's progress and -e its
// failure messages on the error stream. A text filter's -from makes RTF
// in memory and writes it out; its -to writes the foreign file; -p shows
// its status lines, and its messages always go to the error stream. The
// exit status is 0 on success and 1 otherwise, with the filter's result on
// the error stream.
//
// -merge merges a dBASE or Paradox table, or an older DOS database (whose
// access list asks for a user id and password on the input), through the
// translator libraries beside the program (TranslatorLibrary.h), as the
// mail merge does and prints the field names, then each chosen record,
// fields separated by tabs:
// NAME=value keeps the records whose field equals the value, NAME~part
// those whose field holds the part, and a bare NAME sorts by the field
// (NAME- the other way round), the first named first.
//
// -source merges one of our own databases as the mail merge does: the
// login, the records and their order are chosen in the merge source's
// dialogs; it prints what was asked for, then each merged record, texts
// separated by tabs.
#include "platform/wordproc/FilterHost.h"
#include "platform/wordproc/FilterLibrary.h"
#include "platform/wordproc/Preview.h"
#include "platform/wordproc/TextFilterLibrary.h"
#include "merge/TranslatorLibrary.h"
#include "merge/TranslatorRules.h"
#include "merge/SourceDialogs.h"
#include "platform/ksscl/Application.h"
#include "platform/kssclutl/MemoryModule.h"
#include "tools/wpconvert/SourceMerge.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class cConsoleHost : public cFilterHost {
public:
    void ShowProgress(const cProgressPopup& popup) override
    {
        std::fprintf(stderr, "%s %s %s %u%%\n", popup.caption.c_str(), popup.fileLabel.c_str(),
                     popup.fileName.c_str(), unsigned(popup.percent));
    }
    uint16_t AskWarning(const std::string& caption, const std::string& message) override
    {
        std::fprintf(stderr, "%s: %s (ignored)\n", caption.c_str(), message.c_str());
        return WarningChoice::kIgnore;
    }
};

int Usage()
{
    std::fprintf(stderr, "usage: wpconvert [-p] [-e] <library> <picture> <output[.png]>\n"
                         "       wpconvert -from|-to [-p] <text library> <source> <output>\n");
    return 2;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Deliver(const std::string& made, const std::string& output)
{
    std::error_code error;
    if (!EndsWith(output, ".png")) {
        std::filesystem::copy_file(made, output, std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            std::fprintf(stderr, "wpconvert: cannot write %s: %s\n", output.c_str(), error.message().c_str());
        return !error;
    }
    std::ifstream in(made, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    cPreviewSession session;
    cRgbPicture picture;
    std::string why;
    if (!RenderPicture(bytes, picture, why)) {
        std::fprintf(stderr, "wpconvert: the filter's output cannot be drawn: %s\n", why.c_str());
        return false;
    }
    const std::vector<uint8_t> png = ToPng(picture);
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) {
        std::fprintf(stderr, "wpconvert: cannot write %s\n", output.c_str());
        return false;
    }
    return true;
}

int FailedWith(int16_t result)
{
    std::fprintf(stderr, "wpconvert: the filter answers %d\n", int(result));
    return 1;
}

// A text filter's conversion; `from` is from the foreign format to RTF.
int ConvertText(bool from, uint16_t flags, const char* path, const char* source, const std::string& output)
{
    cTextFilterLibrary library;
    std::string why;
    if (!library.Load(path, why)) {
        std::fprintf(stderr, "wpconvert: %s\n", why.c_str());
        return 1;
    }
    const uint16_t statusFlags = (flags & kConvertShowProgress) ? kTextShowStatus : 0;
    if (!from) {
        const int16_t result = library.ToFile(statusFlags, source, output);
        return result == TextResult::kDone ? 0 : FailedWith(result);
    }
    std::string rtf;
    int16_t result = library.FromFileToMemory(statusFlags, source, rtf);
    if (result == TextResult::kCannotLock) {
        // A bridge hands its RTF over only as a file.
        std::string made;
        result = library.FromFile(statusFlags, source, made);
        if (result != TextResult::kDone)
            return FailedWith(result);
        const bool delivered = Deliver(made, output);
        std::filesystem::remove(made);
        return delivered ? 0 : 1;
    }
    if (result != TextResult::kDone)
        return FailedWith(result);
    std::ofstream out(output, std::ios::binary);
    out.write(rtf.data(), std::streamsize(rtf.size()));
    if (!out) {
        std::fprintf(stderr, "wpconvert: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

// The user id and password of a protected DOS database, a line each.
bool AskAccess(std::string& user, std::string& password)
{
    std::fprintf(stderr, "user id and password, a line each:\n");
    return static_cast<bool>(std::getline(std::cin, user)) && static_cast<bool>(std::getline(std::cin, password));
}

// The translator libraries from the program's own folder, never from one
// the input names.
std::unique_ptr<cLoadedTranslator> OpenTable(const std::string& path, std::string& why)
{
    return OpenThroughLibraries(ProgramFolder(), path, AskAccess, why);
}

// A field of the table by its name; false, with the reason, for none.
bool FieldNamed(const cMergeTranslator& table, const std::string& name, size_t& index, std::string& why)
{
    for (index = 0; index < table.Fields().size(); ++index)
        if (table.Fields()[index].name == name)
            return true;
    why = "the table has no field " + name;
    return false;
}

bool AddToSpec(const cMergeTranslator& table, const std::string& argument, cMergeSpec& spec, std::string& why)
{
    const size_t cut = argument.find_first_of("=~");
    size_t field = 0;
    if (cut == std::string::npos) {
        const bool descending = !argument.empty() && argument.back() == '-';
        if (!FieldNamed(table, descending ? argument.substr(0, argument.size() - 1) : argument, field, why))
            return false;
        spec.sorts.push_back({field, descending});
        return true;
    }
    if (!FieldNamed(table, argument.substr(0, cut), field, why))
        return false;
    cMergeRestriction restriction;
    restriction.field = field;
    restriction.test = argument[cut] == '=' ? MergeTest::kEquals : MergeTest::kContains;
    restriction.value = argument.substr(cut + 1);
    restriction.yes = mergerules::IsYes(restriction.value);
    spec.restrictions.push_back(restriction);
    return true;
}

int Merge(int count, char** arguments)
{
    std::string why;
    const std::unique_ptr<cLoadedTranslator> loaded = OpenTable(arguments[0], why);
    cMergeSpec spec;
    bool ready = loaded != nullptr;
    for (int i = 1; ready && i < count; ++i)
        ready = AddToSpec(loaded->Get(), arguments[i], spec, why);
    std::vector<cMergedRecord> merged;
    if (!ready || !RunMerge(loaded->Get(), spec, merged, why)) {
        std::fprintf(stderr, "wpconvert: %s\n", why.c_str());
        return 1;
    }
    const auto line = [](const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i)
            std::printf("%s%s", i ? "\t" : "", texts[i].c_str());
        std::printf("\n");
    };
    std::vector<std::string> names;
    for (const cMergeField& field : loaded->Get().Fields())
        names.push_back(field.name);
    line(names);
    for (const cMergedRecord& record : merged)
        line(record.texts);
    return 0;
}

int MergeDatabase(int count, char** arguments)
{
    cMemoryModule module;
    cApplication application(&module, &module);
    mergesource::cDialogSourceUser user;
    return wpconvert::MergeDatabase(arguments[0], std::vector<std::string>(arguments + 1, arguments + count), user,
                                    std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "-merge")
        return Merge(argc - 2, argv + 2);
    if (argc >= 3 && std::string(argv[1]) == "-source")
        return MergeDatabase(argc - 2, argv + 2);
    uint16_t flags = 0;
    int at = 1;
    int text = 0;  // 1 from the foreign format, 2 to it
    for (; at < argc && argv[at][0] == '-'; ++at) {
        const std::string option = argv[at];
        if (option == "-from" || option == "-to")
            text = option == "-from" ? 1 : 2;
        else if (option == "-p")
            flags |= kConvertShowProgress;
        else if (option == "-e")
            flags |= kConvertReportErrors;
        else
            return Usage();
    }
    if (argc - at != 3)
        return Usage();
    cConsoleHost host;
    ReplaceFilterHost(&host);
    if (text) {
        const int status = ConvertText(text == 1, flags, argv[at], argv[at + 1], argv[at + 2]);
        ReplaceFilterHost(nullptr);
        return status;
    }
    cFilterLibrary library;
    std::string why;
    if (!library.Load(argv[at], why)) {
        std::fprintf(stderr, "wpconvert: %s\n", why.c_str());
        return 1;
    }
    std::string made;
    const int16_t result = library.Convert(flags, argv[at + 1], made);
    if (result != FilterResult::kDone) {
        std::fprintf(stderr, "wpconvert: the filter answers %d\n", int(result));
        ReplaceFilterHost(nullptr);
        return 1;
    }
    const bool delivered = Deliver(made, argv[at + 2]);
    std::filesystem::remove(made);
    ReplaceFilterHost(nullptr);
    return delivered ? 0 : 1;
}
