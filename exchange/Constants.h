// The exchange room's numbers: the results its runs answer, its dialog
// templates and their controls, and its texts in the resource library.
#pragma once

#include <cstdint>

namespace exchange {

// A run the user stopped, or an export that did not produce a whole file.
constexpr uint16_t kStoppedByUser = 0x1000;
// The export dialog was cancelled.
constexpr uint16_t kExportCancelled = 0x2000;

// The help topics of the import's and the export's file dialogs.
constexpr uint32_t kHelpImport = 49186;
constexpr uint32_t kHelpExport = 31510;

// The results of the import and export dialogs.
constexpr uint16_t kDialogImported = 2;
constexpr uint16_t kDialogCancelled = 3;

enum : uint16_t {
    kTemplateExport = 30281,
    kTemplateCopyMap = 30283,
    kTemplateImport = 30284,
    kTemplateExportThermometer = 30285,
    kTemplateImportThermometer = 30286,
    kTemplateImportBytesThermometer = 30288,
    kTemplateCopyThermometer = 30282,
    kTemplateCopyStatus = 31656,
    kTemplateFieldDelimiter = 30292,
    kTemplateRetrieveChoice = 30080,
    kTemplateCopyDatabase = 30040,
};

// The copy dialog's check boxes: the design, with the members, with the
// saved items; the records.
enum : uint16_t {
    kCopyDesignCheck = 101,
    kCopyMembersCheck = 102,
    kCopyWholeDesignCheck = 103,
    kCopyRecordsCheck = 104,
};

// The record choice: its list, and the copy's and the export's buttons
// that open it and the sort.
constexpr uint16_t kRetrieveChoiceList = 18433;
constexpr uint16_t kCopyRecordsButton = 160;
constexpr uint16_t kCopySortButton = 170;
constexpr uint16_t kExportRecords = 210;
// The copy's saved copies, the name to save under and its button.
constexpr uint16_t kCopySaved = 230;
constexpr uint16_t kCopySaveName = 231;
constexpr uint16_t kCopySave = 232;

// The field matching of the import and copy dialogs.
enum : uint16_t {
    kTargetList = 110,
    kSourceList = 120,
    kMatchButton = 125,
    kLinkButton = 130,
    kUnlinkButton = 140,
    kUnlinkAllButton = 150,
    kPreviousButton = 160,
    kNextButton = 170,
    kTargetName = 180,
    kSourceName = 190,
    kOptionsButton = 205,
};

// The thermometers: the line "%1 of %2" and the bar; the copy-status
// dialog's line "%1" with the phase's name, from the list of phases.
constexpr uint16_t kThermometerText = 18512;
constexpr uint16_t kCopyStatusText = 10;
constexpr int16_t kGroupCopyPhases = 5020;
constexpr uint16_t kCopyPhases = 25;

// The export dialog.
enum : uint16_t {
    kExportFieldList = 110,   // the database's fields
    kExportOrderList = 120,   // the fields to export, in order
    kExportAdd = 130,
    kExportRemove = 140,
    kExportUp = 150,
    kExportDown = 160,
    kExportFormat = 170,      // combo box of the formats
    kExportSaved = 180,       // combo box of the saved exports
    kExportSaveName = 190,
    kExportSave = 200,
};

// The delimiter options dialog: separators 103-108, quotes 110, the
// character sets automatic, DOS, Windows and UTF-8 120-123.
enum : uint16_t {
    kQuotesCheck = 110,
    kCharsetAutomatic = 120,
    kCharsetDos = 121,
    kCharsetWindows = 122,
    kCharsetUtf8 = 123,
};

// The program's texts of a database's files: the data file's extension
// (a plain string) and the file filter's description.
constexpr uint16_t kDatabaseExtensionString = 107;
constexpr int16_t kDatabaseFilterGroup = 4510;
constexpr uint16_t kDatabaseFilterText = 40;

// Texts (group, number).
constexpr int16_t kGroupExchange = 5000;
enum : uint16_t {
    kTextNoFormat = 12,        // the format is not offered
    kTextExportCaption = 17,
    kTextNotReadable = 18,     // no filter reads the file
    kTextNoData = 22,
    kTextNotFormat = 23,
    kTextNoFilters = 28,
    kTextStopped = 40,         // %1 records were imported before the stop
    kTextImportFailed = 41,    // %1: the problem
    kTextNoRecords = 42,       // nothing to export
    kTextOverwrite = 43,       // %1 exists; replace it?
    kTextExportFailed = 44,
    kTextExportLeftOut = 45,   // %1: what the format could not hold
    kTextCharactersReplaced = 46,  // %1 values with characters written as '?'
    kTextAllFiles = 16,
    kTextImportTitle = 50,
    kTextExportTitle = 51,
    kTextCopyTitle = 52,
    kTextCopyChoice = 53,      // copy the design and the records, or the records
    kTextCopied = 54,
    kTextCopyStopped = 55,
    kTextCopyButton = 56,      // the record choice's OK in a copy
    kTextCurrentRecords = 57,
    kTextAllRecords = 58,
    kTextTargetInUse = 59,     // %1 is held by %2
    kTextTargetReadOnly = 60,
    kTextLinksDropped = 61,    // %1 links lost their columns to new text options
};

// The copy's file dialogs' titles, and its messages.
constexpr int16_t kGroupCopyTitles = 5005;
enum : uint16_t {
    kTitleCopyNew = 10,
    kTitleCopyExisting = 20,
};
constexpr int16_t kGroupCopy = 5010;
enum : uint16_t {
    kTextCopyDiskFull = 40,
    kTextCopyNoMemory = 50,
    kTextCopyFailed = 60,      // %1: the status in hexadecimal
    kTextFieldsOnly = 70,      // the design without its saved items: go on?
};

}  // namespace exchange
