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
#include <string>

inline std::unique_ptr<cResourceLibrary> ShippedResources()
{
    std::string error;
    auto library = cResourceLibrary::Load("KSWinRes.dll", error);
    EXPECT_TRUE(library) << error;
    return library;
}

// A program file "KSWIN" in a scratch directory, whose settings directory
// is the scratch directory too, for the test's lifetime.
class cScratchProgram {
public:
    cScratchProgram()
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadSettings_ = old != nullptr;
        oldSettings_ = old ? old : "";
        setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
        std::ofstream(File()) << "#!/bin/sh\n";
    }
    ~cScratchProgram()
    {
        if (hadSettings_)
            setenv("XDG_CONFIG_HOME", oldSettings_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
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

private:
    cTestDirectory dir_;
    bool hadSettings_ = false;
    std::string oldSettings_;
};
