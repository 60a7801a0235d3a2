// The object driver: the word processor's frames with embedded objects in
// them. The host starts it with its object store (OleHost.h) and then
// sends requests, each naming an object by owner window and id; the
// object's settings live in its frame record, kept by the host as 632
// bytes, and the object itself in the driver's table beside it.
//
// States:  stopped --Start--> started --ReleaseClass (count reaches 0)--> stopped
//
// Invariants:
//  1. Every request that names an object finds its record, works on it and
//     gives it back with the state the host must know (cFrameLock); a
//     record the host does not hold, or one of another size, is no object.
//  2. Nothing stored in a document is ever run: objects are opaque data
//     (platform/ole1), and one leaves for the desktop's program only when
//     the user says yes to a question naming its kind and source.
//  3. A record read from a document or RTF is checked before use: names end
//     in a NUL, and the type and class are the loaded object's own.
//  4. A failure after a new record was made gives the record up again.
#pragma once

#include "ole/BorderGeometry.h"
#include "ole/FrameRecord.h"
#include "ole/OleHost.h"
#include "platform/ole1/ObjectClasses.h"
#include "platform/ole1/OleObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class cFile;
class cPort;

struct cDrawRequest {
    uint16_t owner = 0;
    uint32_t objectId = 0;
    cRect frame;        // device units
    uint8_t zoom = 100; // per cent
    uint8_t flags = 0;  // kDrawNothing, kDrawPrinting, kDrawOtherDevice
    cDeviceResolution resolution;  // of the port
};

// Where a new object came to be: its id and frame size (twips).
struct cNewObject {
    uint32_t objectId = 0;
    int16_t width = 0;
    int16_t height = 0;
};

class cOleDriver {
public:
    // The library's one driver.
    static cOleDriver& Instance();

    // Start (counter 0): false when no class is listed or the driver runs.
    bool Start(uint16_t hostWindow, cOleHost& host);
    bool IsStarted() const { return host_ != nullptr; }
    // The class list after the start: the counter goes from 100 up; each
    // call names one class (cut to 19 characters) and moves the counter on,
    // or sets it to 0 at the end (false).
    bool ListClass(uint16_t& counter, std::string& name) const;
    // One listed class released; the last stops the driver.
    void ReleaseClass();

    // At most 19 characters of the object's class description; empty for a
    // kind below 100.
    std::string NameOf(uint16_t kind, uint16_t owner, uint32_t objectId);
    // A new, empty object of class kind - 100.
    bool Create(uint16_t kind, uint16_t owner, cNewObject& made);
    // Opens the object with the desktop's program, after asking.
    bool Open(uint16_t owner, uint32_t objectId);
    // An object holding a copy of the file (a package when no class claims it).
    bool InsertFromFile(uint16_t owner, const std::string& fileName, cNewObject& made);
    // An object of what the clipboard holds: embedded, or linked to the
    // copied file.
    bool PasteFromClipboard(uint16_t owner, bool link, cNewObject& made);
    // One command of the links dialog (kLinkManual ...): 0, or 1 where the
    // command failed (manual, automatic, update now) or changed the link.
    // The line text and a changed link fill `text` (at most 127
    // characters); the change asks for the new file through the file
    // chooser.
    uint32_t LinkCommand(uint16_t owner, uint32_t objectId, uint16_t command, std::string& text);
    // The user is back in the owner's document: each of its objects whose
    // copy was changed and saved in the desktop's program is asked about,
    // and taken when the user says yes. The number taken.
    int TakeBackChanges(uint16_t owner);
    // The frame whose group begins at `position` of the RTF text.
    bool PasteFromRtf(uint16_t owner, std::string_view rtf, size_t& position, cNewObject& made);
    void Delete(uint16_t owner, uint32_t objectId);
    // A copy in another owner's document: its id, or 0.
    uint32_t Clone(uint16_t sourceOwner, uint32_t sourceId, uint16_t targetOwner);

    // The frame and its object; 1 when drawing the object failed.
    uint16_t Draw(cPort& port, const cDrawRequest& request);
    // Both 0: they receive the frame's size. Otherwise a change of a frame
    // fitted to its object is asked about; a refusal sets both to 0.
    void CheckSize(uint16_t owner, uint32_t objectId, int16_t& width, int16_t& height);
    void SetSize(uint16_t owner, uint32_t objectId, int16_t width, int16_t height);
    // The group of the frame in RTF; false when there is no such object.
    bool WriteRtf(uint16_t owner, uint32_t objectId, std::string& rtf);

    // The object's menu: the item after `command` (0 for the first) into
    // `command` and `text` (at most 49 characters); false at the end.
    bool MenuItem(uint16_t owner, uint32_t objectId, uint16_t& command, std::string& text);
    // Carries a command out: verbs, the borders and the margins dialogs.
    bool MenuCommand(uint16_t owner, uint32_t objectId, uint16_t command, bool readOnly);

    // The word processor's object-type procedures: the record and the
    // object's stream at the file's position. Save answers 0 saved, -1
    // failed, 1 for a mode other than 1; Load 0 loaded (or another mode),
    // 1 failed.
    int16_t Save(cFile& file, uint16_t owner, uint32_t objectId, uint16_t mode);
    uint16_t Load(cFile& file, uint16_t owner, uint32_t objectId, uint16_t mode);

    // The object of a frame, or none.
    const cOleObject* ObjectOf(uint16_t owner, uint32_t objectId) const;

private:
    using cKey = std::pair<uint16_t, uint32_t>;
    class cFrameLock;

    cOleObject* MutableObjectOf(uint16_t owner, uint32_t objectId);
    // Asks for the link's new file; empty when the user gave none.
    std::string ChooseLinkFile(const std::string& document) const;
    // A new frame whose object `make` makes under the name given, sized to
    // it; on failure `failed` tells the user and the record goes
    // (invariant 4).
    using cObjectMaker = std::function<uint16_t(const std::string& name, cOleObjectPtr& object)>;
    bool PasteObject(uint16_t owner, cNewObject& made, const cObjectMaker& make,
                     const std::function<void(uint16_t)>& failed);
    // A new record of the class (sizes as given), or none.
    bool MakeRecord(uint16_t owner, const cObjectClass& entry, int16_t size, cNewObject& made);
    // Gives a new record up (invariant 4).
    void GiveUp(uint16_t owner, uint32_t objectId);
    // Takes the loaded object's class and type into the record (invariant 3);
    // false when the class is not one the driver lists.
    bool AdoptObject(cOleFrameRecord& record, cOleObjectPtr object);
    std::string ObjectName(uint16_t owner) const;
    // The user's consent to hand an object of the kind to the desktop.
    static bool AskToOpen(const std::string& kind, const std::string& source);
    bool RunBorderDialogFor(uint16_t owner, cOleFrameRecord& record, bool readOnly);
    bool RunMarginsDialogFor(uint16_t owner, uint32_t objectId, cOleFrameRecord& record, bool readOnly);
    void FitFrameToObject(uint16_t owner, uint32_t objectId, cOleFrameRecord& record);

    cOleHost* host_ = nullptr;
    uint16_t hostWindow_ = 0;
    std::vector<cObjectClass> classes_;
    std::map<cKey, cOleObjectPtr> objects_;
};
