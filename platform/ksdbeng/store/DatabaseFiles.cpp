// Where the files of a database lie: the index file that goes with a data
// file. The one place that knows how the index file is named.
#include "platform/ksdbeng/Engine.h"

#include <filesystem>

namespace eng {

std::string IndexPathOf(std::string_view dataPath)
{
    std::filesystem::path index(dataPath);
    index.replace_extension(kIndexExtension);
    std::string path = index.string();
    // A data file named like an index file keeps its own name.
    if (path == dataPath)
        path += std::string(".") + kIndexExtension;
    return path;
}

}  // namespace eng
