// The object library's stand-in: embedded objects kept as opaque data. An
// object is its class (a key of ObjectClasses), the name of the file it
// came from, its native data (bytes we never interpret or run), its size
// and a presentation picture (metafile bits, or none, when the library
// draws a plain labelled picture of its own). Opening an object hands a
// copy of its data to the desktop's program for its class, and only after
// the caller's consent says yes. Linked objects and servers do not exist
// here: every object is embedded (or static), so nothing updates itself and
// no program is started but by an explicit, confirmed open.
//
// A linked object keeps the path of its file and a copy of the file's bytes
// as they were when last brought up to date; it is out of date when the
// file's bytes differ, and reading the file again is all an update does.
// An object opened in the desktop's program is watched: its private copy is
// compared with its data, and the copy's saved changes are taken only when
// the host asks for them (after asking its user).
//
// The stream form is the library's own, written by OleSaveToStream and
// checked field by field by OleLoadFromStream, which refuses a stream whose
// lengths, type or class do not hold together before allocating anything
// for it:
//   "KOB1", u32 type, u32 n + class (1..299 printable), u32 n + source
//   (0..259), i32 width, i32 height (HIMETRIC, 0..kMaxExtent), u32 n +
//   presentation (0..kMaxPresentation), u32 n + native (0..kMaxNative);
//   a link then has u32 update option (0 automatic, 2 manual).
// Integers are little-endian.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class cPort;

// Statuses, numbered as the driver's message table numbers them.
enum : uint16_t {
    OLE_OK = 0,
    OLE_WAIT_FOR_RELEASE = 1,
    OLE_BUSY = 2,
    OLE_ERROR_MEMORY = 4,
    OLE_ERROR_BLANK = 7,
    OLE_ERROR_OBJECT = 13,   // not a valid object (a damaged stream among them)
    OLE_ERROR_CLASS = 20,    // no class for the file
    OLE_ERROR_FORMAT = 22,   // data format not supported
    OLE_ERROR_CLIPBOARD = 12,  // the clipboard holds nothing an object can be made of
    OLE_ERROR_NOT_LINK = 24,
    OLE_ERROR_NOT_OPEN = 34,
    OLE_ERROR_LAUNCH = 35,   // the desktop program could not be started
    OLE_ERROR_FILE = 2000,   // the file cannot be read
    OLE_ERROR_OUTOFDATE = 51,
};

// Object types.
enum : uint32_t { OT_LINK = 1, OT_EMBEDDED = 2, OT_STATIC = 3 };

// A link's update options.
enum : uint32_t { OLE_AUTOMATIC = 0, OLE_MANUAL = 2 };

// The driver's stream: Get and Put answer the bytes moved.
class cOleStream {
public:
    virtual ~cOleStream() = default;
    virtual uint32_t Get(void* buffer, uint32_t count) = 0;
    virtual uint32_t Put(const void* buffer, uint32_t count) = 0;
};

// Asked before an object's data leaves for the desktop's program, with the
// class description and the name the object came from; true to go on.
using cOpenConsent = std::function<bool(const std::string& description, const std::string& source)>;

class cOleObject {
public:
    static constexpr uint32_t kMaxNative = 64u << 20;
    static constexpr uint32_t kMaxPresentation = 16u << 20;
    static constexpr int32_t kMaxExtent = 1000000;  // 10 m in HIMETRIC
    static constexpr size_t kMaxClassName = 299;
    static constexpr size_t kMaxSourceName = 259;
    // A new object's size: 2 by 1.5 inches.
    static constexpr int32_t kDefaultWidth = 5080;
    static constexpr int32_t kDefaultHeight = 3810;

    const std::string& GetClassName() const { return className_; }
    const std::string& GetObjectName() const { return objectName_; }
    const std::string& GetSourceName() const { return sourceName_; }
    const std::vector<uint8_t>& GetNativeData() const { return native_; }
    const std::vector<uint8_t>& GetPresentation() const { return presentation_; }
    uint32_t GetType() const { return type_; }
    uint32_t GetLinkOption() const { return linkOption_; }
    // The private copy the desktop's program has open, or empty.
    const std::string& GetOpenCopy() const { return openCopy_; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }

    // For a host that makes objects of data it holds: the class must be
    // known (else OLE_ERROR_CLASS) and the sizes within the limits.
    static uint16_t Make(const std::string& className, const std::string& sourceName, std::vector<uint8_t> native,
                         std::vector<uint8_t> presentation, const std::string& objectName,
                         std::unique_ptr<cOleObject>& object);

private:
    friend uint16_t OleLoadFromStream(cOleStream&, const char*, std::unique_ptr<cOleObject>&);
    friend uint16_t OleSetBounds(cOleObject&, const cRect&);
    friend uint16_t OleClone(const cOleObject&, const char*, std::unique_ptr<cOleObject>&);
    friend uint16_t OleCreateLinkFromClip(const char*, std::unique_ptr<cOleObject>&);
    friend uint16_t OleActivate(cOleObject&, uint16_t, const cOpenConsent&);
    friend uint16_t OleUpdate(cOleObject&);
    friend uint16_t OleClose(cOleObject&);
    friend uint16_t OleSetLinkUpdateOptions(cOleObject&, uint32_t);
    friend uint16_t OleSetData(cOleObject&, const char*, const std::vector<uint8_t>&);

    cOleObject() = default;

    std::string className_;
    std::string objectName_;
    std::string sourceName_;
    std::vector<uint8_t> native_;
    std::vector<uint8_t> presentation_;
    uint32_t type_ = OT_EMBEDDED;
    uint32_t linkOption_ = OLE_AUTOMATIC;
    std::string openCopy_;
    int32_t width_ = kDefaultWidth;
    int32_t height_ = kDefaultHeight;
};

using cOleObjectPtr = std::unique_ptr<cOleObject>;

// A new, empty object of a listed class.
uint16_t OleCreate(const char* className, const char* objectName, cOleObjectPtr& object);
// An object holding a copy of the file: of the given class, or (none) of
// the class its extension names; OLE_ERROR_CLASS when there is none, so
// that the caller may ask again with kPackageClass. The file is read, never
// run.
uint16_t OleCreateFromFile(const char* className, const char* fileName, const char* objectName,
                           cOleObjectPtr& object);
uint16_t OleSaveToStream(const cOleObject& object, cOleStream& stream);
uint16_t OleLoadFromStream(cOleStream& stream, const char* objectName, cOleObjectPtr& object);
// The bytes OleSaveToStream writes.
uint16_t OleQuerySize(const cOleObject& object, uint32_t& size);
uint16_t OleQueryType(const cOleObject& object, uint32_t& type);
// The object's rectangle in HIMETRIC: (0, 0, width, -height).
uint16_t OleQueryBounds(const cOleObject& object, cRect& bounds);
uint16_t OleSetBounds(cOleObject& object, const cRect& bounds);
// Draws the presentation into the rectangle (device units of the port).
uint16_t OleDraw(const cOleObject& object, cPort& port, const cRect& rect);
// Verb 0 or a listed verb: asks the consent, then hands a copy of the data
// to the desktop (ObjectViewer.h) and watches that copy from then on. A
// refusal answers OLE_OK and opens nothing; a verb the class does not list
// answers OLE_ERROR_FORMAT. A link opens its own file, which stays its
// source.
uint16_t OleActivate(cOleObject& object, uint16_t verb, const cOpenConsent& consent);
// OLE_OK while the desktop's program has the object's copy, else
// OLE_ERROR_NOT_OPEN.
uint16_t OleQueryOpen(const cOleObject& object);
// Stops watching the copy (the file stays with the desktop's program).
uint16_t OleClose(cOleObject& object);

// From the clipboard (platform/ksscl/Clipboard.h): a copied file (its
// first URL) as OleCreateFromFile makes it, else a PNG image, else text;
// OLE_ERROR_CLIPBOARD when none is there.
uint16_t OleCreateFromClip(const char* objectName, cOleObjectPtr& object);
// The file the clipboard holds (its first local URL), or empty.
std::string OleClipboardFile();
// A link to the copied file; OLE_ERROR_CLIPBOARD without one, OLE_ERROR_FILE
// when it cannot be read.
uint16_t OleCreateLinkFromClip(const char* objectName, cOleObjectPtr& object);
// Manual or automatic; OLE_ERROR_NOT_LINK for an embedded object.
uint16_t OleSetLinkUpdateOptions(cOleObject& object, uint32_t option);
// Brings the object up to date with its source: a link reads its file
// again (OLE_ERROR_FILE when it cannot); an open object takes its copy's
// saved bytes. Anything else is up to date.
uint16_t OleUpdate(cOleObject& object);
uint16_t OleClone(const cOleObject& object, const char* objectName, cOleObjectPtr& clone);
// OLE_OK when both hold the same class, source and data.
uint16_t OleEqual(const cOleObject& a, const cOleObject& b);
// "OwnerLink" (and "ObjectLink" of a link): class, document (the source
// name) and item (empty), each NUL-terminated. Other formats:
// OLE_ERROR_FORMAT.
uint16_t OleGetData(const cOleObject& object, const char* format, std::vector<uint8_t>& data);
// A link's "ObjectLink" with another document: the link goes to that file
// (OLE_ERROR_FILE, and no change, when it cannot be read).
uint16_t OleSetData(cOleObject& object, const char* format, const std::vector<uint8_t>& data);
// OLE_ERROR_OUTOFDATE for a link whose file's bytes differ from its copy
// (or that cannot be read), and for an open object whose copy was saved
// with other bytes; OLE_OK otherwise.
uint16_t OleQueryOutOfDate(const cOleObject& object);
