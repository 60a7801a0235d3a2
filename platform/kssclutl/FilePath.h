// A path of the file system, taken apart into directory, name and extension.
// Paths are POSIX paths in the program's Windows-1252 text; a path read from
// an older stored item has its backslashes turned into '/' and its drive
// ("C:") dropped, so drives are always empty. The file system sees the path
// in UTF-8.
//
// For "/data/sales.ksd": directory "/data/", name "sales", extension "ksd",
// file name "sales.ksd". A path with the directory attribute names a
// directory as a whole: directory "/data/", no name.
#pragma once

#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <string>

class cFilePath : public cObject {
public:
    static constexpr char kSeparator = '/';

    cFilePath() = default;
    explicit cFilePath(const char* text, uint16_t attribute = kPathFile);

    KS_CLASS_IDENTITY(cFilePath, cObject)
    // Orders by the full text, exactly.
    int16_t Compare(const cObject& other) const override;

    void SetFromText(const char* text, uint16_t attribute = kPathFile);
    uint16_t GetAttribute() const { return attribute_; }

    cString GetDrive() const { return cString(); }
    // With its trailing separator; empty for a bare name.
    cString GetDirectory() const;
    cString GetName() const;
    // Without the dot.
    cString GetExtension() const;
    // Name, dot and extension.
    cString GetFileName() const;
    // The path as given, separators converted.
    cString GetText() const { return cString(text_); }
    // Absolute, against the working directory, with "." and ".." resolved.
    cString GetFullPath() const;

    // Whether a file (a directory, for the directory attribute) is there.
    bool Exists() const;
    bool DirectoryExists() const;
    bool IsWildcard() const;

    // The path as the file system takes it.
    static std::string ToSystem(const std::string& path);

private:
    size_t NameStart() const;
    size_t ExtensionDot() const;  // npos when the name has no extension

    std::string text_;
    uint16_t attribute_ = kPathFile;
};
