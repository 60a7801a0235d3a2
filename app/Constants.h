// Numbers with meaning in the application shell: the command group every
// state shows, the recent-file list, the texts start-up and the commands
// read, the program's own boxes and their controls, and the preferences
// dialog with its pages.
#pragma once

#include <cstdint>

// The command group whose items every state of the program shows.
enum : uint16_t { kMenuGroupAlways = 0x2000 };

// The recent-file list: entries, and the longest path a menu item shows.
inline constexpr uint16_t kRecentFileCount = 3;
inline constexpr int32_t kRecentFileMenuWidth = 30;

// Texts of the resource library that start-up and the commands use.
enum : uint16_t {
    kDatabaseExtensionString = 107,  // the data file's extension, shown in the file filter
    kBusyMessageString = 113,        // closing refused while busy
    kTitleWithDatabaseString = 1001, // the main window's title: %1 the program, %2 the open database
};
enum : int16_t {
    kFileDialogTextGroup = 4510,     // 15 the recover title, 40 the database filter
    kSessionTextGroup = 4520,        // 110 the ellipsis of shortened paths
    kRecentFileTextGroup = 4530,     // 50 a database that is gone
    kLayoutKeywordGroup = 4540,      // 10 lead-in, 20 date, 30 time, 40 page
    kImportTextGroup = 5000,         // 50 the import dialog's title
    kDatabaseMessageGroup = 6500,
    kDatabaseInfoGroup = 6510,
};
enum : uint16_t {
    kRecoverTitleText = 15,
    kDatabaseFilterText = 40,
    kEllipsisText = 110,
    kMissingDatabaseText = 50,
    kImportTitleText = 50,
    kRecoveredText = 10000,
};

// The program's own boxes and picture, and the controls they place.
enum : uint16_t {
    kAboutBoxTemplate = 32200,
    kInfoBoxTemplate = 32201,
    kCreditsTemplate = 32202,
    kSignOnBitmap = 32200,
    kOwnBoxOkButton = 1,            // the OK button of the program's own boxes
    kAboutInfoButton = 101,
    kAboutHotSpot = 102,
    kCreditsSpace = 1005,
    kInfoMemoryLine = 1001,
    kInfoProgramMemoryLine = 1002,
    kInfoDisksLine = 1003,
    kInfoSystemLine = 1004,
    kInfoProcessorLine = 1005,
    kInfoExecutableLine = 1006,
};

// The preferences dialog: its template and controls, the pages' templates,
// the categories' names (group 9000) and pictures, and the help of its font
// choice.
enum : uint16_t {
    kPreferencesTemplate = 31540,
    kPreferencesCategoryList = 100,
    kPreferencesPageArea = 300,
    kStartupPageTemplate = 330,
    kApplicationPageTemplate = 310,
    kDatabasePageTemplate = 320,
    kStartupCategoryBitmap = 770,
    kApplicationCategoryBitmap = 760,
    kDatabaseCategoryBitmap = 750,
};
enum : int16_t { kPreferencesTextGroup = 9000 };
enum : uint16_t {
    kStartupCategoryText = 100,
    kApplicationCategoryText = 110,
    kDatabaseCategoryText = 120,
    kNetworkIdWarningText = 130,  // the identity changes for the next database opened
};
enum : uint32_t { kHelpContextDefaultFont = 50062 };

// Controls of the preferences pages, with the texts' limits.
enum : uint16_t {
    kStartupNetworkId = 110,
    kStartupDefaultPath = 120,
    kStartupMaximize = 130,
    kStartupStatusBar = 140,
    kApplicationUnits = 125,       // button group: kApplicationInch, kApplicationCentimetre
    kApplicationInch = 130,
    kApplicationCentimetre = 140,
    kApplicationFieldOrder = 100,  // button group: kApplicationSorted, kApplicationUnsorted
    kApplicationSorted = 105,
    kApplicationUnsorted = 110,
    kApplicationDosKeys = 180,
    kApplicationFontButton = 120,
    kDatabaseUserId = 100,
    kDatabasePassword = 110,
    kDatabaseLayoutList = 120,
    kDatabaseLayoutLabel = 121,
};
enum : int32_t {
    kNetworkIdLimit = 20,
    kDefaultPathLimit = 256,
    kUserIdLimit = 20,
    kPasswordLimit = 10,
};
