// A scratch directory: made fresh in the system's temporary folder ($TMPDIR,
// else /tmp) under a name no other directory has, and removed with
// everything in it as it goes, so that programs and tests running side by
// side never share files. Its name says whose it is, should a crash leave
// it behind.
//
// Header-only, like the test directory built on it, so that programs that
// link no more than their own code (the fuzz targets) can use it.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class cScratchDirectory {
public:
    // `owner` becomes part of the name: one path component, kept short,
    // since database paths have a limit.
    explicit cScratchDirectory(const std::string& owner)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("kestrel-" + owner + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("no scratch directory", pattern,
                                                    std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~cScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    cScratchDirectory(const cScratchDirectory&) = delete;
    cScratchDirectory& operator=(const cScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
