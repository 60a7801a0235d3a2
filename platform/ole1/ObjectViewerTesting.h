// Test support: a recorder in place of the desktop's viewer, keeping each
// file it was handed with its content and permission bits, and removing
// the private folder the file came in.
#pragma once

#include "platform/kssclutl/Replaceable.h"
#include "platform/ole1/ObjectViewer.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct cViewerRecord {
    std::vector<std::string> files;
    std::vector<std::vector<uint8_t>> contents;
    std::vector<uint32_t> modes;
    cReplacement<cObjectViewer> hook{SetObjectViewer, [this](const std::string& file) {
                                         files.push_back(file);
                                         std::ifstream in(file, std::ios::binary);
                                         contents.emplace_back(std::istreambuf_iterator<char>(in),
                                                               std::istreambuf_iterator<char>());
                                         struct stat status {};
                                         stat(file.c_str(), &status);
                                         modes.push_back(status.st_mode & 0777);
                                         std::filesystem::remove_all(std::filesystem::path(file).parent_path());
                                         return true;
                                     }};
};
