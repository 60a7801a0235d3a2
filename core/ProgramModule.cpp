// The program's own module over the resource library.
#include "core/ProgramModule.h"

#include "core/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/FilePath.h"

#include <algorithm>
#include <cstring>
#include <iterator>

cProgramModule::cProgramModule(const cModule* resources, std::string programFile)
    : resources_(resources), programFile_(std::move(programFile))
{
}

// The caller's plain group is swapped for kOwnStringGroup before the library is asked. Any other
// group, or a null library, answers false with `text` untouched.
bool cProgramModule::FindString(int16_t group, uint16_t number, std::string& text) const
{
    return group == kPlainStringGroup && resources_ && resources_->FindString(kOwnStringGroup, number, text);
}

bool cProgramModule::FindData(uint16_t type, uint16_t number, std::vector<uint8_t>& bytes) const
{
    return resources_ && resources_->FindData(type, number, bytes);
}

bool cProgramModule::FindNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t>& bytes) const
{
    return resources_ && resources_->FindNamedData(typeName, number, bytes);
}

bool cProgramModule::FindTemplate(uint16_t number, cDialogTemplate& dialog) const
{
    return resources_ && resources_->FindTemplate(number, dialog);
}

std::string cProgramModule::GetModulePath() const
{
    const size_t slash = programFile_.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // A slash at position 0 means the file lies in the root, where substr(0, 0) would give an
    // empty path: "/KSWIN" gives "/", "/opt/kestrel/bin/KSWIN" gives "/opt/kestrel/bin".
    return slash == 0 ? "/" : programFile_.substr(0, slash);
}

cString cProgramModule::Text(uint16_t number) const
{
    std::string text;
    if (!FindString(kPlainStringGroup, number, text))
        throw cResourceException();
    return cString(text);
}

cString cProgramModule::Format(uint16_t number, const std::vector<cString>& arguments) const
{
    return FillConversions(Text(number), arguments);
}

cString cProgramModule::FileBesideProgram(uint16_t number) const
{
    const cFilePath program(programFile_.c_str());
    cString path = program.GetDirectory();
    // No separator is added here, so the directory or the string must bring it.
    path.Append(Text(number));
    return path;
}

cString FillConversions(const cString& format, const std::vector<cString>& arguments)
{
    // Only these spellings count, with no flags or widths: "%5d" stays in the text as it is. The
    // letter formats nothing, since the arguments are text already.
    static const char* const kConversions[] = {"lu", "ld", "s", "c", "u", "d"};
    cString result;
    size_t next = 0;
    const std::string& text = format.Bytes();
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' at the very end is kept, and this test also keeps text[i + 1] in range below.
        if (text[i] != '%' || i + 1 == text.size()) {
            result.Append(text[i]);
            continue;
        }
        if (text[i + 1] == '%') {
            result.Append('%');
            // Steps over the second '%' so that it can't start a conversion: "%%s" gives "%s" and
            // takes no argument.
            ++i;
            continue;
        }
        const char* const* found = std::find_if(std::begin(kConversions), std::end(kConversions), [&](const char* c) {
            return text.compare(i + 1, std::strlen(c), c) == 0;
        });
        if (found == std::end(kConversions)) {
            result.Append('%');
            continue;
        }
        if (next < arguments.size())
            result.Append(arguments[next]);
        ++next;
        // Moves to the conversion's last letter, and the loop steps past it: for "%lu" at 9, i
        // becomes 11 and scanning goes on at 12. Inserted arguments aren't scanned, so a '%'
        // inside one is copied as it stands.
        i += std::strlen(*found);
    }
    return result;
}
