// Test helpers of the program's module: the shipped resource library, and a
// program file in a scratch directory with the settings kept beside it.
#pragma once

#include "platform/kssclutl/ResourceLibrary.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline std::unique_ptr<cResourceLibrary> ShippedResources()
{
    std::string error;
    auto library = cResourceLibrary::Load("KSWinRes.dll", error);
    EXPECT_TRUE(library) << error;
    return library;
}

// A program file "KSWIN" in a scratch directory, whose settings directory
// is the scratch directory too, for the test's lifetime; the user's data
// folder lies below it (scratch/kestrel-data/kestrel), not made.
class cScratchProgram {
public:
    cScratchProgram()
    {
        Keep("XDG_CONFIG_HOME", dir_.path());
        Keep("XDG_DATA_HOME", dir_.path() / "kestrel-data");
        std::ofstream(File()) << "#!/bin/sh\n";
    }
    ~cScratchProgram()
    {
        for (const auto& [name, value] : kept_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    cScratchProgram(const cScratchProgram&) = delete;
    cScratchProgram& operator=(const cScratchProgram&) = delete;

    const std::filesystem::path& Directory() const { return dir_.path(); }
    std::string File() const { return (dir_.path() / "KSWIN").string(); }
    std::filesystem::path IniFile() const { return dir_.path() / "kestrel" / "KSWIN.INI"; }
    std::string IniText() const
    {
        std::ifstream in(IniFile(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void WriteIni(const std::string& text) const
    {
        std::filesystem::create_directories(IniFile().parent_path());
        std::ofstream(IniFile(), std::ios::binary) << text;
    }
    // An empty file at the path below the directory; answers its full path.
    std::string Touch(const std::string& name) const
    {
        const auto path = dir_.path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "";
        return path.string();
    }

    // The user's data folder.
    std::filesystem::path DataFolder() const { return dir_.path() / "kestrel-data" / "kestrel"; }

private:
    // Sets the variable for the test's lifetime, keeping the value it had.
    void Keep(const char* name, const std::filesystem::path& value)
    {
        const char* old = std::getenv(name);
        kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }

    cTestDirectory dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};
