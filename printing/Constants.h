// The numbers of printing: stream records, message groups and their texts,
// resources and the print dialogs' answers.
#pragma once

#include <cstdint>

enum : uint16_t {
    kStreamIdPrinterSetup = 53535,
    kStreamIdPageSetup = 53536,
    kPrintRecordVersion = 1,
};

// Messages of group 8020.
inline constexpr int16_t kPrintMessageGroup = 8020;
enum : uint16_t {
    kMessageMarginsTooLarge = 10,
    kMessagePrintSetupFailed = 20,
    kMessageUseDefaultPrinter = 30,
    kMessageSetUpDefaultPrinter = 50,
    kMessageReplaceFile = 80,
    kMessageFileNotWritten = 90,
    kMessageNothingToPrint = 100,
};

// Texts of group 8030.
inline constexpr int16_t kPrintTextGroup = 8030;
enum : uint16_t {
    kTextJobName = 10,
    kTextCurrentRecord = 11,
    kTextAllRecords = 12,
    kTextZoomFit = 20,
    kTextZoomIn = 30,
    kTextZoomOut = 40,
    kTextCancelling = 50,
    kTextColumnLetters = 60,
    kTextOnePage = 70,
    kTextTwoPages = 80,
    kTextPdfFile = 90,
    kTextPdfFilter = 91,
    kTextPdfExtension = 92,
};

// The print preview's commands, their menu group and the zoom cursors.
enum : uint16_t {
    kGroupPreview = 0x4100,
    kCmdPreviewPrevious = 0x4101,
    kCmdPreviewNext = 0x4102,
    kCmdPreviewOnePage = 0x4103,
    kCmdPreviewTwoPages = 0x4104,
    kCmdPreviewZoomIn = 0x4105,
    kCmdPreviewZoomOut = 0x4106,
    kCmdPreviewFit = 0x4107,
    kCmdPreviewClose = 0x4108,
    kCmdPreviewPrint = 0x4109,
    kCursorZoomIn = 510,
    kCursorZoomOut = 520,
};

// The preview's tool bar: its layout, the box of what is previewed and the
// groups of the zoom and page buttons (the buttons' ids are their commands).
enum : uint16_t {
    kToolPreviewLayout = 900,
    kToolPreviewItemBox = 18505,
    kToolPreviewPagesGroup = 18486,
    kToolPreviewZoomGroup = 18487,
};

// Resource groups of the program's own bin and paper names, by code.
inline constexpr int16_t kPaperBinNamesGroup = 8000;
inline constexpr int16_t kPaperSizeNamesGroup = 8010;

// The dialogs' OK and Cancel commands.
inline constexpr uint16_t kPageSetupAccepted = 2;
inline constexpr uint16_t kCommandCancel = 3;

// What the print dialogs answer.
enum : uint16_t {
    kPrintAnswerFailed = 0,
    kPrintAnswerPrint = 2,
    kPrintAnswerCancel = 3,
    kPrintAnswerPreview = 100,
};

// The page-count answers that leave the count open.
inline constexpr uint16_t kPagesUnknown = 0;
inline constexpr uint16_t kLastPossiblePage = 0xFFFF;
