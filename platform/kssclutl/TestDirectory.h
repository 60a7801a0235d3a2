// A scratch directory for a test: made fresh as the test starts and removed
// with everything in it as the test ends, so that tests running side by side
// never share files. Its name says whose it is, should a crash leave it.
//
// Header-only and here, not in the test kit, because the tests of the
// libraries below the test kit (the framework utilities, the windows layer,
// the secret store, the engine) and of the resource compiler, which link no
// more than their own code, use it too.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class cTestDirectory {
public:
    cTestDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("kestrel-" + TestName() + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("no scratch directory", pattern,
                                                    std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~cTestDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    cTestDirectory(const cTestDirectory&) = delete;
    cTestDirectory& operator=(const cTestDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    // Suite and test, one path component however the test is named, and
    // short, since database paths have a limit.
    static std::string TestName()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "test";
        std::replace(name.begin(), name.end(), '/', '-');
        return name.substr(0, 40);
    }

    std::filesystem::path path_;
};
