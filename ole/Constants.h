// The object driver's numbers: the requests the word processor sends, the
// object's menu commands, the draw flags and the driver's text numbers.
#pragma once

#include <cstdint>

// Requests of OLEWNDPROC.
enum : uint16_t {
    kRequestName = 0,
    kRequestStart = 0x40A,
    kRequestReleaseClass = 0x40B,
    kRequestNothing1 = 0x411,
    kRequestInsert = 0x413,
    kRequestNothing2 = 0x414,
    kRequestDraw = 0x416,
    kRequestSizeCheck = 0x417,
    kRequestSetSize = 0x418,
    kRequestDelete = 0x41A,
    kRequestLinks = 0x41B,
    kRequestPaste = 0x41D,
    kRequestWriteRtf = 0x41E,
    kRequestClone = 0x41F,
    kRequestMenu = 0x425,
    kRequestWaitDialog = 0x426,
};

// The driver's objects in the host's requests, and the type it registers.
inline constexpr uint16_t kObjectKind = 100;
inline constexpr uint16_t kObjectTypeCode = 0x6401;
// The first counter value of the class list.
inline constexpr uint16_t kFirstClassCounter = 100;

// Paste sources.
enum : uint16_t { kPasteEmbed = 0, kPasteLink = 1, kPasteFile = 2 };

// Commands of the host's links dialog.
enum : uint16_t {
    kLinkManual = 0x0100,
    kLinkAutomatic = 0x0400,
    kLinkChange = 0x0800,
    kLinkUpdateNow = 0x2000,
    kLinkForget = 0x4000,
    kLinkLineText = 0x8000,
};

// Menu commands: 1 to 499 run verb n; these open the dialogs.
enum : uint16_t {
    kCommandLastVerb = 499,
    kCommandBorders = 500,
    kCommandMargins = 501,
};

// Draw flags of a draw request.
enum : uint8_t {
    kDrawNothing = 0x80,
    kDrawPrinting = 0x10,
    kDrawOtherDevice = 0x08,
};

// Texts of the driver's own string table.
enum : uint16_t {
    kTextDriverName = 10,
    kTextCaption = 11,
    kTextOverrideFit = 12,
    kTextOutOfDate = 13,
    kTextServer = 15,
    kTextCannotInsert = 17,
    kTextAllFiles = 18,
    kTextChangeLink = 19,
    kTextOpenFromSource = 20,
    kTextOpen = 21,
    kTextTakeChanges = 22,
    kTextBordersItem = 500,
    kTextMarginsItem = 501,
    kTextStatusBase = 1000,
    kTextCannotAccessFile = 3000,
    kTextLocationFirst = 12945,
};

// The driver's own status: a file it cannot reach.
inline constexpr uint16_t kStatusFileAccess = 2000;
