// Numbers with meaning in the framework's utility layer: the messages its
// exception classes are reported with, message-box styles and answers, file
// open modes and path attributes.
#pragma once

#include <cstdint>

// Message numbers of the framework's exception classes (texts of string
// group 5500 of the resource library).
enum : uint16_t {
    kMessageOutOfResources = 10,  // general, graphics and window-creation failures
    kMessageFileError = 1030,
    kMessageStreamError = 1041,
    kMessageResourceMissing = 1043,
    kMessageClipboardError = 1045,
    kMessageOutOfMemory = 1053,
    kMessagePrinterError = 1057,
    kMessageCannotGoOn = 1037,  // the framework cannot go on; the program ends
};

// Message-box styles: one button set, one icon, one default button, and
// the system-modal flag.
enum : uint16_t {
    kBoxOk = 0x0000,
    kBoxOkCancel = 0x0001,
    kBoxYesNoCancel = 0x0003,
    kBoxYesNo = 0x0004,
    kBoxButtonMask = 0x000F,
    kBoxIconStop = 0x0010,
    kBoxIconQuestion = 0x0020,
    kBoxIconExclamation = 0x0030,
    kBoxIconInformation = 0x0040,
    kBoxIconMask = 0x00F0,
    kBoxDefaultButton2 = 0x0100,
    kBoxDefaultButton3 = 0x0200,
    kBoxDefaultMask = 0x0F00,
    kBoxSystemModal = 0x1000,
};

// The button a message box was closed with.
enum : uint16_t {
    kBoxAnswerOk = 1,
    kBoxAnswerCancel = 2,
    kBoxAnswerYes = 6,
    kBoxAnswerNo = 7,
};

// cFile::Open modes: one access, one sharing, and the create flag.
enum : uint16_t {
    kFileRead = 0x0000,
    kFileWrite = 0x0001,
    kFileReadWrite = 0x0002,
    kFileAccessMask = 0x0003,
    kFileShareCompatible = 0x0000,
    kFileShareExclusive = 0x0010,
    kFileShareDenyWrite = 0x0020,
    kFileShareDenyRead = 0x0030,
    kFileShareDenyNone = 0x0040,
    kFileShareMask = 0x0070,
    kFileCreateWhenMissing = 0x1000,
};

// cFilePath attributes.
enum : uint16_t {
    kPathFile = 0x0000,
    kPathDirectory = 0x0010,
};

// cProfile kinds: the system profile (read only here) or a private file.
enum : uint16_t {
    kProfileSystem = 0,
    kProfilePrivate = 1,
};
