// The requests' records, read and answered for the driver.
#include "ole/OleWndProc.h"

#include "ole/Constants.h"
#include "ole/OleDriver.h"
#include "ole/Texts.h"
#include "platform/ksscl/Port.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Answers the word processor's calls by handing them to the one cOleDriver instance. The message
// number alone tells OLEWNDPROC which record lParam points to, so the caller must pair the two as
// the switch does. The functions below read their inputs from that record, call the driver and
// write the results back into it. A refused start, insert or paste answers 0, but a delete answers
// 0 as well, and a link command returns the driver's own result. SAVEPROC and LOADPROC use no
// record and pass their file straight on.
template <class Record>
Record* RecordOf(uintptr_t lParam)
{
    return reinterpret_cast<Record*>(lParam);
}

// Copies the text with a NUL into a buffer of `size` bytes.
void CopyOut(char* buffer, size_t size, const std::string& text)
{
    // Longer text is cut to leave room for the NUL: a 20-byte name keeps 19 characters. The size
    // must be at least 1.
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

uint32_t Start(uint16_t hwnd, DriverInfoRecord& r)
{
    cOleDriver& driver = cOleDriver::Instance();
    r.kind = kObjectKind;
    r.reserved1 = r.reserved2 = 0;
    // Counter 0 starts the driver and is the one case that needs the host; later calls pass back
    // the counter left by the call before.
    if (r.counter == 0) {
        if (!r.host || !driver.Start(hwnd, *r.host))
            return 0;
        CopyOut(r.name, sizeof r.name, DriverText(kTextDriverName));
        r.counter = kFirstClassCounter;
        return 1;
    }
    std::string name;
    if (driver.ListClass(r.counter, name))
        CopyOut(r.name, sizeof r.name, name);
    // The answer is 1 even when ListClass finds no class. The caller watches the counter, which
    // ListClass updates, and stops when it comes back 0.
    return 1;
}

uint32_t Insert(InsertRecord& r)
{
    cOleDriver& driver = cOleDriver::Instance();
    // With an id the record only opens that object; kind, width and height are neither read nor
    // changed.
    if (r.objectId)
        return driver.Open(r.ownerWindow, r.objectId) ? 1 : 0;
    cNewObject made;
    if (!driver.Create(r.kind, r.ownerWindow, made))
        return 0;
    r.objectId = made.objectId;
    r.width = r.height = 0;
    return 1;
}

uint32_t Paste(PasteRecord& r)
{
    cOleDriver& driver = cOleDriver::Instance();
    cNewObject made;
    bool done = false;
    // A source whose pointers are null matches no branch, so `done` stays false. The RTF goes with
    // its length and needs no NUL.
    if (r.source == kPasteEmbed || r.source == kPasteLink)
        done = driver.PasteFromClipboard(r.ownerWindow, r.source == kPasteLink, made);
    else if (r.source == kPasteFile && r.fileName)
        done = driver.InsertFromFile(r.ownerWindow, r.fileName, made);
    else if (r.source > kPasteFile && r.rtf && r.rtfPosition)
        done = driver.PasteFromRtf(r.ownerWindow, std::string_view(r.rtf, r.rtfLength), *r.rtfPosition, made);
    if (!done)
        return 0;
    r.objectId = made.objectId;
    r.width = made.width;
    r.height = made.height;
    return 1;
}

uint32_t Links(LinkCommandRecord& r)
{
    std::string text;
    const uint32_t result = cOleDriver::Instance().LinkCommand(r.ownerWindow, r.objectId, r.command, text);
    // When the driver gives no text, the caller's buffer keeps what it held before.
    if (r.text && !text.empty())
        CopyOut(r.text, 128, text);
    return result;
}

uint32_t Menu(MenuCommandRecord& r)
{
    cOleDriver& driver = cOleDriver::Instance();
    // Without a buffer the command is carried out. With one, MenuItem puts the command of the item
    // it lists back in the record, along with the text.
    if (!r.text)
        return driver.MenuCommand(r.ownerWindow, r.objectId, r.command, r.flags & 1) ? 1 : 0;
    std::string text;
    if (!driver.MenuItem(r.ownerWindow, r.objectId, r.command, text))
        return 0;
    CopyOut(r.text, 50, text);
    return 1;
}

uint32_t Draw(DrawRecord& r)
{
    if (!r.port)
        return 0;
    cDrawRequest request;
    request.owner = r.ownerWindow;
    request.objectId = r.objectId;
    request.frame = r.frame;
    request.zoom = r.zoom;
    request.flags = r.flags;
    request.resolution = {cPort::PixelsPerInch(), cPort::PixelsPerInch()};
    return cOleDriver::Instance().Draw(*r.port, request);
}

}  // namespace

extern "C" {

uint32_t OLEWNDPROC(uint16_t hwnd, uint16_t message, uint16_t wParam, uintptr_t lParam)
{
    cOleDriver& driver = cOleDriver::Instance();
    switch (message) {
    case kRequestName: {
        auto& r = *RecordOf<NameQueryRecord>(lParam);
        CopyOut(r.name, 20, driver.NameOf(r.kind, r.ownerWindow, r.objectId));
        return 1;
    }
    case kRequestStart: return Start(hwnd, *RecordOf<DriverInfoRecord>(lParam));
    case kRequestReleaseClass: driver.ReleaseClass(); return 1;
    case kRequestNothing1:
    case kRequestNothing2:
    case kRequestWaitDialog: return 1;
    case kRequestInsert: return Insert(*RecordOf<InsertRecord>(lParam));
    case kRequestDraw: return Draw(*RecordOf<DrawRecord>(lParam));
    case kRequestSizeCheck: {
        auto& r = *RecordOf<SizeCheckRecord>(lParam);
        driver.CheckSize(r.ownerWindow, r.objectId, r.width, r.height);
        return 1;
    }
    case kRequestSetSize: {
        auto& r = *RecordOf<SetSizeRecord>(lParam);
        driver.SetSize(r.ownerWindow, r.objectId, r.width, r.height);
        return 1;
    }
    // The parameters are values here, not a record: the owner in wParam, the object id in lParam.
    case kRequestDelete: driver.Delete(wParam, static_cast<uint32_t>(lParam)); return 0;
    case kRequestPaste: return Paste(*RecordOf<PasteRecord>(lParam));
    case kRequestLinks: return Links(*RecordOf<LinkCommandRecord>(lParam));
    case kRequestWriteRtf: {
        auto& r = *RecordOf<RtfWriteRecord>(lParam);
        std::string group;
        // The group is built apart and appended only on success, so a refusal adds nothing to the
        // caller's text.
        if (!r.output || !driver.WriteRtf(r.ownerWindow, r.objectId, group))
            return 0;
        *r.output += group;
        return 1;
    }
    case kRequestClone: {
        auto& r = *RecordOf<CloneRecord>(lParam);
        return driver.Clone(r.sourceOwner, r.sourceId, r.targetOwner);
    }
    case kRequestMenu: return Menu(*RecordOf<MenuCommandRecord>(lParam));
    default: return 0;
    }
}

int16_t SAVEPROC(cFile* file, uint16_t owner, uint32_t objectId, uint16_t mode)
{
    // Having no file is a failure, which is -1 here but 1 in LOADPROC.
    return file ? cOleDriver::Instance().Save(*file, owner, objectId, mode) : -1;
}

uint16_t LOADPROC(cFile* file, uint16_t owner, uint32_t objectId, uint16_t mode)
{
    return file ? cOleDriver::Instance().Load(*file, owner, objectId, mode) : 1;
}
}
