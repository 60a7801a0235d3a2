// Test support for code that starts programs: a program that leaves a mark
// of where it ran, and the wait for that mark.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// A program at `file` that writes the directory it runs in into `marker`.
inline void WriteMarkerProgram(const std::filesystem::path& file, const std::filesystem::path& marker)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\npwd > '" << marker.string() << "'\n";
    chmod(file.c_str(), 0755);
}

// The directory the marker names, once it is there (empty after 5 s).
inline std::string WaitForMarker(const std::filesystem::path& marker)
{
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(marker);
    std::string line;
    std::getline(in, line);
    return line;
}
