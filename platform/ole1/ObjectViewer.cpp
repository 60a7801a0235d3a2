// The desktop viewer: xdg-open found among the system's programs.
#include "platform/ole1/ObjectViewer.h"

#include "platform/kssclutl/Replaceable.h"
#include "platform/win/Program.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Object data goes into a file in a newly made folder, and the installed viewer, normally
// xdg-open, is given its path. A failure on the way comes back as an empty path or false.
bool OpenWithDesktop(const std::string& file)
{
    const std::string program = FindSystemProgram("xdg-open");
    return !program.empty() && StartProgramWithArguments(program.c_str(), {file}) == kProgramStarted;
}

cReplaceable<cObjectViewer> viewerHook{[]() { return cObjectViewer(OpenWithDesktop); }};

std::string PrivateFolder()
{
    const char* base = std::getenv("TMPDIR");
    // mkdtemp overwrites the X's in place, so after success the pattern itself is the folder's
    // path. A relative TMPDIR is ignored.
    std::string pattern = std::string(base && *base == '/' ? base : "/tmp") + "/kestrel-object-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

cObjectViewer SetObjectViewer(cObjectViewer viewer)
{
    return viewerHook.Replace(std::move(viewer));
}

std::string SafeViewerFileName(const std::string& name, const std::string& extension)
{
    // With extension "png", "C:\docs\a.b.txt" is cut to "a.b.txt", loses its last extension to
    // give "a.b", and becomes "a_b.png". A name such as ".profile" is left empty and becomes
    // "object".
    const size_t slash = name.find_last_of("/\\:");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos)
        base.erase(dot);
    std::string safe;
    for (char c : base)
        safe += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    if (safe.empty())
        safe = "object";
    if (!extension.empty())
        safe += "." + extension;
    return safe;
}

std::string ViewObjectData(const std::vector<uint8_t>& bytes, const std::string& name, const std::string& extension)
{
    const std::string folder = PrivateFolder();
    if (folder.empty())
        return {};
    const std::string path = folder + "/" + SafeViewerFileName(name, extension);
    {
        // The inner block closes the stream, so the data is flushed before the viewer opens the
        // file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return {};
    }
    chmod(path.c_str(), 0600);
    return viewerHook.Get()(path) ? path : std::string();
}

bool ViewFile(const std::string& file)
{
    return viewerHook.Get()(file);
}
