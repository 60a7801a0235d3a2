// Test support: a recorder in place of the desktop's viewer, keeping each
// file it was handed with its content and permission bits, and removing
// the private folder the file came in (at the end, when the test keeps the
// file open as the desktop's program would; `edit` then plays the user's
// changes into it).
#pragma once

#include "platform/kssclutl/Replaceable.h"
#include "platform/ole1/ObjectViewer.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

struct cViewerRecord {
    cViewerRecord() = default;
    explicit cViewerRecord(std::function<void(const std::string&)> editing) : edit(std::move(editing)) {}
    cViewerRecord(const cViewerRecord&) = delete;
    cViewerRecord& operator=(const cViewerRecord&) = delete;
    ~cViewerRecord()
    {
        for (const std::string& file : files) {
            const std::filesystem::path folder = std::filesystem::path(file).parent_path();
            if (edit && folder.filename().string().rfind("kestrel-object-", 0) == 0)
                std::filesystem::remove_all(folder);
        }
    }

    std::function<void(const std::string&)> edit;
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
                                         if (edit)
                                             edit(file);
                                         else
                                             std::filesystem::remove_all(std::filesystem::path(file).parent_path());
                                         return true;
                                     }};
};
