// cPreferences: the user's settings for the whole program, kept in section
// "Kestrel" of the program's INI file. Built over an existing file they are
// read from it, a missing key taking the value of the defaults record of
// the resource library; without a file every setting comes from that
// record (Units from the system's measurement setting, DefaultPath the
// user's data folder) and the whole file is written at once. The main
// window's place, which the record has no value for, is written once it is
// known.
//
// The default password never goes into the INI file: it is kept in the
// user's protected secret store under the key name "DefaultPassword". A
// value found in the INI file (bit-inverted, as older files keep it) is
// read when the store has none, and moves to the store at the next Write,
// which removes the key from the file once the store holds the value.
//
// The 16-bit settings are plain fields that other parts read and set; the
// texts, the font and the path go through the operations below.
#pragma once

#include "platform/ksscl/Font.h"
#include "platform/kssclutl/FilePath.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <cstdint>

class cApplication;
class cIniProfile;

// The defaults record as the resource library holds it.
using cPreferencesDefaults = std::array<uint8_t, 628>;

class cPreferences : public cObjectBase {
public:
    // Reads the INI file when it exists, else makes it from the defaults
    // (CreateDefaults). Throws cResourceException when the resource library
    // has no defaults record. Neither object is owned.
    cPreferences(cIniProfile* profile, cApplication* application);

    void GetNetworkID(cString& value) const { value = networkId_; }
    void GetDefaultUserID(cString& value) const { value = defaultUserId_; }
    void GetDefaultPassword(cString& value) const { value = defaultPassword_; }
    void GetDefaultFont(cFont& font) const { font = defaultFont_; }
    void GetDefaultPath(cFilePath& path) const { path = defaultPath_; }
    // The INI file the settings are read from and written to.
    cIniProfile* GetProfile() const { return profile_; }
    // DefaultPath when that directory exists, else the user's data folder
    // when it exists, else the program's directory.
    void GetStartDirectory(cFilePath& path) const;

    void SetNetworkID(const char* value) { networkId_ = value; }
    void SetDefaultUserID(const char* value) { defaultUserId_ = value; }
    void SetDefaultPassword(const char* value) { defaultPassword_ = value; }
    void SetDefaultFont(const cFont& font) { defaultFont_ = font; }
    // Takes the path through NormalizeDirectory.
    void SetDefaultPath(const cFilePath& path);

    // Reads every setting (nothing is written).
    void Read();
    // Takes every setting from the defaults and writes the file.
    void CreateDefaults();
    // Writes every setting; the keys of the section that are not settings
    // stay as they are.
    void Write();
    // A copy of the defaults record with Units from the measurement setting
    // and DefaultPath the user's data folder.
    void LoadDefaults(cPreferencesDefaults& record) const;

    // The full path as a directory ("/work" and "/work/" give "/work/").
    static void NormalizeDirectory(cFilePath& path);
    static int16_t PointsToPixels(int16_t points);
    static int16_t PixelsToPoints(int16_t pixels);
    // Inverts every bit of every byte.
    static void UnscramblePassword(cString& text);

    int16_t MaximizeOnStartup = 0;
    int16_t ShowStatusBar = 0;
    int16_t FieldSortOrder = 0;  // 0: lists of field names are sorted
    int16_t Units = 0;           // 0 inch, 1 centimetre
    int16_t DOSAccelerators = 0;
    int16_t DivisionsPerUnit = 0;
    int16_t SnapToGrid = 0;
    int16_t SnapToFontHeight = 0;
    int16_t ShowGrid = 0;
    int16_t ShowRulers = 0;
    // Where the user left the main window: the top left of its frame on the
    // screen and the size inside the frame; a width of 0 when not known.
    int16_t WindowLeft = 0;
    int16_t WindowTop = 0;
    int16_t WindowWidth = 0;
    int16_t WindowHeight = 0;

private:
    // Sets the font from the INI form "face,points,style".
    void SetFontFromText(const cString& text);
    void TakeNumbers(const cPreferencesDefaults& record);
    cString ProgramDirectory() const;

    cIniProfile* profile_;
    cApplication* application_;
    cShortString networkId_;
    cFont defaultFont_;
    cFilePath defaultPath_;
    cShortString defaultUserId_;
    cShortString defaultPassword_;
};
