// The driver's exports as the word processor calls them: OLEWNDPROC takes
// numbered requests (Constants.h) with a record in lParam, and SAVEPROC and
// LOADPROC save and load an object with the document. The records are the
// host's, in memory: the fields the requests read and write, with the
// host's own types where the old system had a device context or a handle.
#pragma once

#include "ole/OleHost.h"
#include "platform/ksscl/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <string>

class cFile;
class cPort;

struct NameQueryRecord {
    uint16_t kind = 0;
    uint16_t ownerWindow = 0;
    uint32_t objectId = 0;
    char* name = nullptr;  // at least 20 bytes
};

struct DriverInfoRecord {
    char name[20] = {};
    uint16_t counter = 0;   // 0 starts the driver; then 100 up lists the classes
    uint16_t kind = 0;      // out: 100
    cOleHost* host = nullptr;  // in, at the start
    uint16_t reserved1 = 0, reserved2 = 0;  // out: 0
};

struct InsertRecord {
    uint16_t kind = 0;  // 100 + the class's index, to create
    uint16_t ownerWindow = 0;
    uint32_t objectId = 0;  // 0 creates (out: the new id); else opens
    int16_t width = 0, height = 0;  // out
};

struct DrawRecord {
    uint32_t objectId = 0;
    uint16_t ownerWindow = 0;
    cPort* port = nullptr;
    cRect frame;  // device units
    uint8_t zoom = 100;
    uint8_t flags = 0;
};

struct SizeCheckRecord {
    uint32_t objectId = 0;
    uint16_t ownerWindow = 0;
    int16_t width = 0, height = 0;  // both 0 asks; a refused change comes back as 0
};

struct SetSizeRecord {
    uint32_t objectId = 0;
    uint16_t ownerWindow = 0;
    int16_t width = 0, height = 0;
};

struct PasteRecord {
    uint16_t ownerWindow = 0;
    uint32_t objectId = 0;          // out
    int16_t width = 0, height = 0;  // out
    uint16_t source = 0;            // kPasteEmbed, kPasteLink, kPasteFile, or any value above it: RTF
    const char* fileName = nullptr;  // kPasteFile
    const char* rtf = nullptr;       // RTF: the text, its length, and where the group begins (moved past it)
    size_t rtfLength = 0;
    size_t* rtfPosition = nullptr;
};

struct LinkCommandRecord {
    uint32_t objectId = 0;
    uint16_t ownerWindow = 0;
    char* text = nullptr;  // at least 128 bytes: the line text, a changed link
    uint16_t command = 0;  // kLinkManual ...
};

struct RtfWriteRecord {
    uint32_t objectId = 0;
    uint16_t ownerWindow = 0;
    std::string* output = nullptr;  // the group is appended
};

struct CloneRecord {
    uint16_t sourceOwner = 0;
    uint32_t sourceId = 0;
    uint16_t targetOwner = 0;
};

struct MenuCommandRecord {
    uint32_t objectId = 0;
    uint16_t ownerWindow = 0;
    uint8_t flags = 0;       // bit 0: the frame is read-only
    uint16_t command = 0;
    char* text = nullptr;    // 50 bytes to list the next item; none carries the command out
};

extern "C" {
uint32_t OLEWNDPROC(uint16_t hwnd, uint16_t message, uint16_t wParam, uintptr_t lParam);
// 0 saved, -1 failed, 1 for a mode other than 1.
int16_t SAVEPROC(cFile* file, uint16_t owner, uint32_t objectId, uint16_t mode);
// 0 loaded (or another mode), 1 failed.
uint16_t LOADPROC(cFile* file, uint16_t owner, uint32_t objectId, uint16_t mode);
}
