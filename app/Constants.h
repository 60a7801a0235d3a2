// Numbers with meaning in the application core: the resources it reads from
// the resource library, the menu records' special commands, the controls of
// a progress dialog and the settings file's section and keys.
#pragma once

#include <cstdint>

// Resources of the resource library.
enum : uint16_t {
    kMenuResourceType = 300,         // menu item records
    kMainMenuNumber = 10000,         // the program's menu
    kDefaultsResourceType = 40000,   // the defaults record of a new INI file
    kDefaultsResourceNumber = 100,
    kStatusDialogTemplate = 32740,   // the plain progress dialog
};

// Commands of menu item records with a meaning of their own.
enum : uint16_t {
    kMenuSeparatorCommand = 0,
    kMenuHiddenCommand = 0xFFFF,     // not shown itself; its subtree is shown in its place
};

// Controls of every progress dialog's template.
enum : uint16_t {
    kStatusProgressControl = 100,    // the thermometer
    kStatusCancelCommand = 3,        // the cancel button
};

// The size of the defaults record, with the places of its fields.
enum : uint16_t {
    kDefaultsRecordSize = 628,
    kDefaultsNetworkId = 0,          // 32 bytes
    kDefaultsMaximizeOnStartup = 32,
    kDefaultsShowStatusBar = 34,
    kDefaultsFieldSortOrder = 36,
    kDefaultsUnits = 38,
    kDefaultsDosAccelerators = 40,
    kDefaultsFont = 42,              // 256 bytes
    kDefaultsPath = 298,             // 256 bytes
    kDefaultsUserId = 554,           // 32 bytes
    kDefaultsPassword = 586,         // 32 bytes
    kDefaultsDivisionsPerUnit = 618,
    kDefaultsSnapToGrid = 620,
    kDefaultsSnapToFontHeight = 622,
    kDefaultsShowGrid = 624,
    kDefaultsShowRulers = 626,
    kDefaultsShortText = 32,
    kDefaultsLongText = 256,
};
