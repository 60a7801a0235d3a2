// Profile access: named values in sections of an INI file.
//
// A private profile (kind 1) is a file: a bare file name lives in the
// profile directory ($XDG_CONFIG_HOME/kestrel, else ~/.config/kestrel); a
// name with a directory is taken as it is. Sections and keys match without
// regard to case; the first section and key of a name win. Every operation
// reads the file afresh, so several profile objects (and processes) over one
// file see each other's writes.
//
// Reading is forgiving: lines that are neither a section, a comment nor a
// key are skipped, lines of any length are read, a last line without a line
// break counts, and a missing file reads as empty. Writing changes only the
// line of the key (or adds it at the end of its section, or adds the section
// at the end of the file) and keeps every other byte; the new file replaces
// the old one in one step, so a failed write leaves the old file whole.
//
// The system profile (kind 0) stands for the system's settings file: it
// answers the international keys of section "intl" from the current
// international settings ("iMeasure", "iDate", "sDate", "iDigits") and the
// entries the platform layer sets (the printers of section "devices"); it
// never writes.
#pragma once

#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cProfile : public cObject {
public:
    explicit cProfile(uint16_t kind = kProfilePrivate);

    KS_CLASS_IDENTITY(cProfile, cObject)

    uint16_t GetKind() const { return kind_; }
    void SetFileName(const char* name);
    const cString& GetFileName() const { return fileName_; }
    // The file read and written.
    cString GetFilePath() const;

    // Nonzero when the key exists; the value is then set, else left alone.
    uint16_t ReadString(const char* section, const char* key, cString& value) const;
    // Nonzero when the key exists; the value is then its leading decimal
    // number (0 when it has none).
    uint16_t ReadInt(const char* section, const char* key, int32_t& value) const;
    // Nonzero when written. Line breaks in a value become blanks; a section
    // or key that could not be read back as written is refused.
    uint16_t WriteString(const char* section, const char* key, const char* value);
    uint16_t WriteNumber(const char* section, const char* key, int32_t value);
    // Nonzero when the key was there and is gone.
    uint16_t RemoveKey(const char* section, const char* key);

    // The folder of the user's settings files: $XDG_CONFIG_HOME/kestrel,
    // else ~/.config/kestrel.
    static cString GetProfileDirectory();
    // The folder of the user's databases: $XDG_DATA_HOME/kestrel, else
    // ~/.local/share/kestrel (where the sample database is copied).
    static cString GetDataDirectory();
    // Entries of the system profile provided by the platform layer; a value
    // of none removes the entry.
    static void SetSystemEntry(const char* section, const char* key, const char* value);

private:
    uint16_t kind_;
    cString fileName_;
};
