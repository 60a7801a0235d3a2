// Test support for code that starts programs: a program that leaves a mark
// of where it ran, and the waits for that mark and for a file's lines.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// A program at `file` that writes the directory it runs in into `marker`.
inline void WriteMarkerProgram(const std::filesystem::path& file, const std::filesystem::path& marker)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\npwd > '" << marker.string() << "'\n";
    chmod(file.c_str(), 0755);
}

// The lines of the file, once it is there (none after 5 s).
inline std::vector<std::string> WaitForLines(const std::filesystem::path& file)
{
    for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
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
