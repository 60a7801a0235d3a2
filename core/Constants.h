// Numbers with meaning in the application core: the string groups of the
// program's messages, the message numbers the central reporter shows itself,
// the engine text it shows for a detailed fatal error and the sizes of the
// memory reserve; the stream class identifiers of its persistent classes,
// the messages its readers raise, and the length units; the resources the menus, settings and
// progress dialogs read, the menu records' special commands and the controls
// of a progress dialog; the program's command numbers, the main window's
// parts that documents reach, and the program's own strings.
#pragma once

#include <cstdint>

// String groups of the resource library. A message number N is the string
// (kMessageGroup, N), a detail number D the string (kDetailGroup, D), an
// engine status S the string (kEngineTextGroup, S).
enum : int16_t {
    kPlainStringGroup = -1,  // the number is a plain string identifier
    kEngineTextGroup = 4,
    kMessageGroup = 5500,
    kDetailGroup = 5510,
};

// Plain string 1000: the program's caption.
enum : uint16_t { kProgramCaptionString = 1000 };

// Texts of the detail group that the reserve preloads.
enum : uint16_t {
    kDetailErrorCaption = 1,  // caption of every error box
    kDetailEmergencyText = 2,  // text of the box shown when no other can be built
};

// Messages the reporter names itself.
enum : uint16_t {
    kMessageLowMemory = 10,
    kMessageMemoryShort = 11,
    kMessageGeneralFailure = 12,  // the catch-all clauses' message
    kMessageUnknownException = 13,
    kMessageEngineTextFailed = 14,
    kMessageFatalInLoop = 24,
    kMessageOtherInLoop = 25,
    kMessageDiskFull = 1025,  // shown for eng::status::kDiskFull
    kMessageOutOfMemoryShown = 1053,
    kMessageNotAvailable = 4100,  // a part of the program not built yet: information, not an error
};

// The engine text shown for a fatal error whose record carries a detail
// code. (The engine statuses the reporter treats apart are the engine's:
// eng::status::kCancelled, kDiskFull and kDamaged, after which the program
// closes the databases and goes on.)
enum : uint16_t { kEngineTextWithDetail = 4096 };

// What the main loop does with an exception the classifier was given.
enum : uint16_t {
    kLoopPassOn = 0,
    kLoopCloseDatabasesAndPassOn = 1,
    kLoopCloseDatabasesAndResume = 2,
};

// The memory reserve: two large blocks (one kept for the emergency box, one
// given up for the time of every error box) and small blocks given up one
// per out-of-memory request.
enum : uint32_t {
    kReserveLargeBlockSize = 32768,
    kReserveSmallBlockSize = 16384,
    kReserveSmallBlocks = 4,
    kErrorTextBufferSize = 4096,
};

// Stream class identifiers: the 16-bit number by which a persistent class is
// known in an object stream. These are part of the stored format.
enum : uint16_t {
    kStreamIdPersistentObject = 0xFFFE,  // the root class: no body
    kStreamIdNullReference = 0xFFFF,     // not a class: the null object reference
    kStreamIdPoint = 0xF830,
    kStreamIdRect = 0xF82F,
    kStreamIdString = 0xF82D,
    kStreamIdMetafile = 0xF82C,
    kStreamIdBitmap = 0xF82B,
    kStreamIdRegisteredFont = 0xF826,
    kStreamIdFontDescriptor = 0xF825,
    kStreamIdFontRegistry = 0xF824,
};

// Messages (group 5500 of the resource library) raised by the readers.
enum : uint16_t {
    kMessageOldBitmapBody = 1042,  // a stored bitmap too old to be read
};

// Length units, as the preferences' Units word selects them.
enum : uint16_t {
    kUnitInch = 0,
    kUnitCentimetre = 1,
};

// Axes of coordinates and lengths: 0 horizontal, any other value vertical.
enum : uint16_t {
    kAxisHorizontal = 0,
    kAxisVertical = 1,
};

// What a picture value holds.
enum : uint16_t {
    kPictureEmpty = 0,
    kPictureBitmap = 2,
    kPictureMetafile = 3,
};

// How a picture is sized and placed in its frame.
enum : uint16_t {
    kPictureOwnSize = 0,
    kPictureScaledToFit = 1,  // shrunk to fit, never enlarged
    kPictureStretched = 2,    // any other value stretches too
    kPlacementNear = 0,       // left or top
    kPlacementCentre = 1,
    kPlacementFar = 2,        // right or bottom
};

// The mapping mode of a metafile picture whose extent is in 0.01 mm, and
// that unit's count per inch.
enum : uint16_t {
    kMapModeAnisotropic = 8,
    kHundredthsOfMillimetrePerInch = 2540,
};

// Font descriptors: the key of a descriptor that has no font of its own,
// and the colour of such descriptors in a new registry (entry 8, black, of
// the framework's palette).
enum : uint32_t {
    kNoFontKey = 0x80000000,
    kDefaultFontColor = 0x01000008,
};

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

// Commands of the application: its menu items, and the numbers its chores
// and key filter post.
enum : uint16_t {
    kCmdNewDatabase = 0x0100,
    kCmdOpenDatabase = 0x0101,
    kCmdCloseDatabase = 0x0102,
    kCmdImport = 0x200B,
    kCmdExport = 0x200C,
    kCmdCopyDatabase = 0x200E,
    kCmdPreferences = 0x2014,
    kCmdWithOpenDatabase = 0x201E,  // enabled while a database is open; the database handles it
    kCmdRecoverDatabase = 0x201F,
    kCmdRecentFile1 = 0x2020,       // to kCmdRecentFile1 + kRecentFileCount - 1
    kCmdAbout = 0x2E04,
    kCmdHelpSearch = 0x2E05,        // help mode 5
    kCmdHelpUsing = 0x1002,         // help mode 1 (the contents, 0x1005, is mode 0)
    kCmdTutorial = 0x2E07,
    kCmdWordProcessor = 0x4606,
    kCmdFirstScript = 0x4620,       // the assistant's script items, ten of them
    kCmdLastScript = 0x4629,
};

// The main window: the status bar's height, the tool bar's window id and
// resource, and the tool-bar items start-up and the menus reset; the group
// of the mode buttons, which shows the button of the current mode.
enum : uint16_t {
    kStatusBarHeight = 20,
    kToolBarWindowId = 10000,
    kToolBarResource = 10000,
    kToolModeGroup = 0x4832,
    kToolLayoutBox = 0x4846,
    kToolReportBox = 0x4848,
    kToolItem4849 = 0x4849,
};

// The program's own string table: string n of the program is the string
// (kOwnStringGroup, n) of the resource library.
enum : int16_t { kOwnStringGroup = 32000 };
enum : uint16_t {
    kOwnLowMemory = 100,
    kOwnLowGdi = 101,
    kOwnLowUser = 102,
    kOwnLowSystem = 103,
    kOwnCaption = 104,
    kOwnProgramMissing = 109,
    kOwnNumberFormatFirst = 110,    // the warning's parts, 110 to 117
    kOwnNumberFormatLast = 117,
    kOwnDecimalSeparators = 119,
    kOwnThousandsSeparators = 120,
    kOwnNotAvailable = 130,
    kOwnInfoMemory = 300,
    kOwnInfoProgramMemory = 301,
    kOwnInfoDisks = 302,
    kOwnInfoSystem = 303,
    kOwnInfoProcessor = 310,
    kOwnInfoExecutable = 314,
    kOwnTutorialDirectory = 316,
    kOwnWordProcessor = 500,
    kOwnTutorial = 501,
    kOwnWordProcessorTitle = 502,
};

// Help context of the font dialog that edits a font descriptor.
enum : uint32_t { kHelpContextFontDialog = 31598 };
