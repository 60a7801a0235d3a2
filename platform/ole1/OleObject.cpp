// Objects as opaque data: their stream form, its checks, and their picture.
#include "platform/ole1/OleObject.h"

#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Metafile.h"
#include "platform/ksscl/Port.h"
#include "platform/ole1/ObjectClasses.h"
#include "platform/ole1/ObjectViewer.h"
#include "platform/win/Constants.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Builds objects from files, the clipboard or a stream, and saves, draws, opens and refreshes
// them. New objects are checked and filled by cOleObject::Make; only OleClone copies one instead.
// The stream is a head, the native data and, for a link, an option, and OleLoadFromStream reads
// the fields in exactly the order StreamHead and StreamTail write them, so the two sides must
// change together. Opening an embedded object stores the path of its written copy in the object,
// and OleUpdate and OleQueryOutOfDate work from that path until OleClose forgets it.
constexpr char kSignature[4] = {'K', 'O', 'B', '1'};

// Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
// cStreamReader::U32 is the inverse.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The count goes first, so an empty field still takes four bytes.
void PutBytes(std::vector<uint8_t>& out, const void* bytes, size_t count)
{
    PutU32(out, static_cast<uint32_t>(count));
    const auto* p = static_cast<const uint8_t*>(bytes);
    out.insert(out.end(), p, p + count);
}

// The stream form ahead of the native data, and the native data's length.
std::vector<uint8_t> StreamHead(const cOleObject& object)
{
    std::vector<uint8_t> head(kSignature, kSignature + 4);
    PutU32(head, object.GetType());
    PutBytes(head, object.GetClassName().data(), object.GetClassName().size());
    PutBytes(head, object.GetSourceName().data(), object.GetSourceName().size());
    PutU32(head, static_cast<uint32_t>(object.GetWidth()));
    PutU32(head, static_cast<uint32_t>(object.GetHeight()));
    PutBytes(head, object.GetPresentation().data(), object.GetPresentation().size());
    // Only the length is put here. OleSaveToStream writes the native bytes straight from the
    // object and OleQuerySize just adds their count, so neither has to copy them.
    PutU32(head, static_cast<uint32_t>(object.GetNativeData().size()));
    return head;
}

// What follows the native data: a link's update option.
std::vector<uint8_t> StreamTail(const cOleObject& object)
{
    std::vector<uint8_t> tail;
    // The loader reads an option only for a link, so writing one for another type would leave four
    // unread bytes in the stream.
    if (object.GetType() == OT_LINK)
        PutU32(tail, object.GetLinkOption());
    return tail;
}

// Reads exact counts from the stream; once a read comes up short every
// later one fails too.
class cStreamReader {
public:
    explicit cStreamReader(cOleStream& stream) : stream_(stream) {}
    bool Ok() const { return ok_; }
    uint32_t U32()
    {
        // Zeroed so that U32 gives 0, not stray stack bytes, once the reader has failed. A 0 can
        // also be real data, so callers must ask Ok().
        uint8_t b[4] = {};
        Bytes(b, 4);
        // The top byte is widened to unsigned before the shift; as an int, a value of 0x80 or more
        // would be shifted into the sign bit.
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    }
    void Bytes(void* buffer, uint32_t count)
    {
        // After a failure the stream is not touched again, so callers may read several values in a
        // row and test once at the end.
        if (ok_ && count && stream_.Get(buffer, count) != count)
            ok_ = false;
    }
    // A length-prefixed field of at most `limit` bytes. It grows as its
    // bytes arrive, so a length the stream does not hold costs no memory.
    bool Field(std::vector<uint8_t>& bytes, uint32_t limit)
    {
        const uint32_t count = U32();
        // The length is checked before anything is stored; one equal to the limit is still
        // accepted.
        if (!ok_ || count > limit)
            return ok_ = false;
        bytes.clear();
        uint8_t chunk[16384];
        // A field of 40000 bytes arrives as chunks of 16384, 16384 and 7232. A short read clears
        // ok_, which ends the loop with only the complete chunks kept.
        for (uint32_t left = count; ok_ && left > 0;) {
            const uint32_t n = std::min<uint32_t>(left, sizeof chunk);
            Bytes(chunk, n);
            if (ok_)
                bytes.insert(bytes.end(), chunk, chunk + n);
            left -= n;
        }
        return ok_;
    }

private:
    cOleStream& stream_;
    bool ok_ = true;
};

// Accepts space to '~' only, so line breaks, tabs and every byte of a non-ASCII UTF-8 character
// are refused. Empty text passes; callers that need a name must test for that themselves.
bool IsPrintableName(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// Seeking to the end gives the size, so a file over the limit is refused before memory is taken
// for it. An empty file succeeds with no bytes. A failed read may leave the vector resized, which
// is why callers read into a local one and move it into the object only on success.
bool ReadFile(const char* path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > cOleObject::kMaxNative)
        return false;
    in.seekg(0);
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    return static_cast<bool>(in);
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file that cannot be read counts as different.
bool SameBytesAsFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> now;
    return ReadFile(path.c_str(), now) && now == bytes;
}

// The first file of a "text/uri-list": local files only, %-escapes undone.
std::string FirstLocalFile(const cClipBytes& list)
{
    const std::string text(list.begin(), list.end());
    for (size_t from = 0; from < text.size();) {
        size_t to = text.find('\n', from);
        if (to == std::string::npos)
            to = text.size();
        std::string line = text.substr(from, to - from);
        from = to + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string scheme = "file://";
        // Comment lines and other schemes are passed over; the search goes on with the next line.
        if (line.rfind(scheme, 0) != 0)
            continue;
        std::string path;
        for (size_t i = scheme.size(); i < line.size(); ++i) {
            if (line[i] == '%' && i + 2 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(line[i + 2]))) {
                path += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                path += line[i];
            }
        }
        // "file://host/path": only this machine's files.
        if (!path.empty() && path[0] != '/') {
            const size_t slash = path.find('/');
            if (slash == std::string::npos || path.substr(0, slash) != "localhost")
                continue;
            path.erase(0, slash);
        }
        return path;
    }
    return {};
}

std::string CopiedFile(const cClipboardStore& store)
{
    cClipBytes list;
    return store.Get("text/uri-list", list) ? FirstLocalFile(list) : std::string();
}

// The parts of "ObjectLink" or "OwnerLink" data: class, document, item.
bool SplitLinkData(const std::vector<uint8_t>& data, std::string& klass, std::string& document)
{
    // Each zero byte opens a new part, so data with fewer than two zeros is refused. What
    // OleGetData writes has three zeros and splits into four parts; the item and whatever follows
    // it are ignored.
    std::vector<std::string> parts(1);
    for (uint8_t b : data) {
        if (b == 0)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(b);
    }
    if (parts.size() < 3)
        return false;
    klass = parts[0];
    document = parts[1];
    return true;
}

// The picture of an object without one of its own: its class and source
// named in a box.
void DrawLabel(const cOleObject& object, cPort& port, const cRect& rect)
{
    // The table can be replaced after the object was made, so the class may no longer be found;
    // the label then shows the bare class name.
    const cObjectClass* entry = FindObjectClass(object.GetClassName());
    // Pen, brush, back mode and text colour are all changed below, so any early return added here
    // must still reach RestoreState.
    port.SaveState();
    port.SetPen(cPen(1, cColor(RGB(96, 96, 96))));
    port.SetBrush(cBrush(cColor(RGB(236, 240, 248))));
    port.Rectangle(rect);
    port.SetBackMode(TRANSPARENT);
    port.SetTextColor(cColor(RGB(0, 0, 0)));
    std::string label = entry ? entry->description : object.GetClassName();
    if (!object.GetSourceName().empty())
        label += "\n" + BaseName(object.GetSourceName());
    cRect text = rect;
    port.DrawText(label.c_str(), text, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    port.RestoreState();
}

}  // namespace

// The caller's pointer is replaced only after all checks pass; on an error it keeps what it held.
// The class name is stored in the table's spelling, so "package" becomes "Package", which matters
// because OleEqual compares names exactly. Type, link option and bounds are left at their defaults
// for the caller to set.
uint16_t cOleObject::Make(const std::string& className, const std::string& sourceName, std::vector<uint8_t> native,
                          std::vector<uint8_t> presentation, const std::string& objectName, cOleObjectPtr& object)
{
    const cObjectClass* entry = FindObjectClass(className);
    if (!entry)
        return OLE_ERROR_CLASS;
    if (native.size() > kMaxNative || presentation.size() > kMaxPresentation || sourceName.size() > kMaxSourceName)
        return OLE_ERROR_MEMORY;
    object.reset(new cOleObject());
    object->className_ = entry->className;
    object->sourceName_ = sourceName;
    object->native_ = std::move(native);
    object->presentation_ = std::move(presentation);
    object->objectName_ = objectName;
    return OLE_OK;
}

uint16_t OleCreate(const char* className, const char* objectName, cOleObjectPtr& object)
{
    return cOleObject::Make(className ? className : "", "", {}, {}, objectName ? objectName : "", object);
}

uint16_t OleCreateFromFile(const char* className, const char* fileName, const char* objectName,
                           cOleObjectPtr& object)
{
    if (!fileName)
        return OLE_ERROR_OBJECT;
    // A class name given by the caller decides alone, whatever the file's extension. Without one,
    // the extension has to belong to a class.
    const cObjectClass* entry = className ? FindObjectClass(className) : FindClassForFile(fileName);
    if (!entry)
        return OLE_ERROR_CLASS;
    std::vector<uint8_t> bytes;
    if (!ReadFile(fileName, bytes))
        return OLE_ERROR_OBJECT;
    return cOleObject::Make(entry->className, fileName, std::move(bytes), {}, objectName ? objectName : "", object);
}

// A short Put ends the save with an error, and what was already written stays in the stream. Empty
// parts are not put at all.
uint16_t OleSaveToStream(const cOleObject& object, cOleStream& stream)
{
    const std::vector<uint8_t> head = StreamHead(object);
    if (stream.Put(head.data(), static_cast<uint32_t>(head.size())) != head.size())
        return OLE_ERROR_OBJECT;
    const auto& native = object.GetNativeData();
    if (!native.empty() && stream.Put(native.data(), static_cast<uint32_t>(native.size())) != native.size())
        return OLE_ERROR_OBJECT;
    const std::vector<uint8_t> tail = StreamTail(object);
    if (!tail.empty() && stream.Put(tail.data(), static_cast<uint32_t>(tail.size())) != tail.size())
        return OLE_ERROR_OBJECT;
    return OLE_OK;
}

uint16_t OleLoadFromStream(cOleStream& stream, const char* objectName, cOleObjectPtr& object)
{
    cStreamReader in(stream);
    char signature[4] = {};
    in.Bytes(signature, 4);
    if (!in.Ok() || std::memcmp(signature, kSignature, 4) != 0)
        return OLE_ERROR_OBJECT;
    const uint32_t type = in.U32();
    std::vector<uint8_t> className, sourceName, presentation, native;
    if (!in.Field(className, cOleObject::kMaxClassName) || !in.Field(sourceName, cOleObject::kMaxSourceName))
        return OLE_ERROR_OBJECT;
    const auto width = static_cast<int32_t>(in.U32());
    const auto height = static_cast<int32_t>(in.U32());
    if (!in.Field(presentation, cOleObject::kMaxPresentation) || !in.Field(native, cOleObject::kMaxNative))
        return OLE_ERROR_OBJECT;
    // Other types carry no option in the stream. They get the automatic one, which also lets them
    // pass the test below.
    const uint32_t option = type == OT_LINK ? in.U32() : OLE_AUTOMATIC;
    if (!in.Ok() || (option != OLE_AUTOMATIC && option != OLE_MANUAL))
        return OLE_ERROR_OBJECT;
    const std::string klass(className.begin(), className.end());
    const std::string source(sourceName.begin(), sourceName.end());
    // Bounds were written as unsigned values, so anything above 0x7FFFFFFF turns negative in the
    // cast and is refused here. A link needs a source because OleActivate and OleUpdate go to that
    // file.
    if ((type != OT_EMBEDDED && type != OT_STATIC && type != OT_LINK) || (type == OT_LINK && source.empty()) ||
        klass.empty() || !IsPrintableName(klass) ||
        !IsPrintableName(source) || width < 0 || height < 0 || width > cOleObject::kMaxExtent ||
        height > cOleObject::kMaxExtent)
        return OLE_ERROR_OBJECT;
    // Make also refuses a class the table does not know. The object is touched only from here on,
    // when the whole stream has been read and checked.
    const uint16_t status =
        cOleObject::Make(klass, source, std::move(native), std::move(presentation), objectName ? objectName : "", object);
    if (status != OLE_OK)
        return status;
    object->type_ = type;
    object->linkOption_ = option;
    object->width_ = width;
    object->height_ = height;
    return OLE_OK;
}

uint16_t OleQuerySize(const cOleObject& object, uint32_t& size)
{
    // Must equal what OleSaveToStream writes. An embedded "Package" without source or picture has
    // a head of 39 bytes: eight 4-byte values (signature, type, three lengths ahead of fields,
    // width, height, native length) make 32, and the name adds 7. A link adds 4 at the end.
    size = static_cast<uint32_t>(StreamHead(object).size() + object.GetNativeData().size() +
                                 StreamTail(object).size());
    return OLE_OK;
}

uint16_t OleQueryType(const cOleObject& object, uint32_t& type)
{
    type = object.GetType();
    return OLE_OK;
}

uint16_t OleQueryBounds(const cOleObject& object, cRect& bounds)
{
    // The vertical axis points up, so the bottom is negative: a size of 200 by 100 gives right 200
    // and bottom -100. OleSetBounds takes top minus bottom and gets 100 back.
    bounds = cRect{0, 0, object.GetWidth(), -object.GetHeight()};
    return OLE_OK;
}

uint16_t OleSetBounds(cOleObject& object, const cRect& bounds)
{
    const int32_t width = bounds.right - bounds.left;
    const int32_t height = bounds.top - bounds.bottom;
    // A rectangle whose bottom lies above its top comes out with a negative height and is refused.
    // The limits match those of OleLoadFromStream, so bounds set here can be loaded again.
    if (width < 0 || height < 0 || width > cOleObject::kMaxExtent || height > cOleObject::kMaxExtent)
        return OLE_ERROR_OBJECT;
    object.width_ = width;
    object.height_ = height;
    return OLE_OK;
}

uint16_t OleDraw(const cOleObject& object, cPort& port, const cRect& rect)
{
    const cMetafile picture(object.GetPresentation());
    // A missing or damaged picture is not an error: the label is drawn in its place.
    if (picture.IsEmpty() || !picture.IsValid()) {
        DrawLabel(object, port, rect);
        return OLE_OK;
    }
    cMetafilePlayback playback(port, rect);
    return playback.Enumerate(picture) ? OLE_OK : OLE_ERROR_OBJECT;
}

uint16_t OleActivate(cOleObject& object, uint16_t verb, const cOpenConsent& consent)
{
    const cObjectClass* entry = FindObjectClass(object.GetClassName());
    if (!entry)
        return OLE_ERROR_CLASS;
    // The verb is an index into the class's list. The standard classes have one verb each, so with
    // them only 0 gets through.
    if (verb >= entry->verbs.size())
        return OLE_ERROR_FORMAT;
    // A missing consent function counts as a refusal. Refusing returns OLE_OK too, so that status
    // does not prove that anything was opened.
    if (!consent || !consent(entry->description, object.GetSourceName()))
        return OLE_OK;
    // A link opens the user's file in place. No copy is recorded, so OleQueryOpen does not report
    // the link as open.
    if (object.type_ == OT_LINK)
        return ViewFile(object.sourceName_) ? OLE_OK : OLE_ERROR_LAUNCH;
    // A package's data goes out under an extension only a class can give.
    const cObjectClass* kind = entry->extension.empty() ? FindClassForFile(object.GetSourceName()) : entry;
    // With the standard table, a package from "report.pdf" goes out as pdf, while one from
    // "run.sh" gets no extension, as no class claims it.
    const std::string extension = kind ? kind->extension : "";
    const std::string name = object.GetSourceName().empty() ? object.GetObjectName() : object.GetSourceName();
    const std::string copy = ViewObjectData(object.GetNativeData(), name, extension);
    if (copy.empty())
        return OLE_ERROR_LAUNCH;
    // From now on OleUpdate reads the user's changes back from this file.
    object.openCopy_ = copy;
    return OLE_OK;
}

uint16_t OleQueryOpen(const cOleObject& object)
{
    // Tells whether a copy was handed out and not yet closed, not whether the viewer is still
    // running.
    return object.GetOpenCopy().empty() ? OLE_ERROR_NOT_OPEN : OLE_OK;
}

uint16_t OleClose(cOleObject& object)
{
    // Only the path is forgotten; nothing is read back. To keep the user's edits, call OleUpdate
    // first, since afterwards it finds no copy and returns OLE_OK without a change.
    object.openCopy_.clear();
    return OLE_OK;
}

std::string OleClipboardFile()
{
    return CopiedFile(CurrentClipboardStore());
}

uint16_t OleCreateFromClip(const char* objectName, cOleObjectPtr& object)
{
    const cClipboardStore& store = CurrentClipboardStore();
    const std::string name = objectName ? objectName : "";
    const std::string file = CopiedFile(store);
    // A copied file comes before any picture or text on the clipboard. The null class asks for a
    // class by extension, and only when none claims it is the file wrapped as a package. A file
    // that cannot be read ends the call with OLE_ERROR_FILE and does not fall through to the other
    // formats.
    if (!file.empty()) {
        uint16_t status = OleCreateFromFile(nullptr, file.c_str(), name.c_str(), object);
        if (status == OLE_ERROR_CLASS)
            status = OleCreateFromFile(kPackageClass, file.c_str(), name.c_str(), object);
        return status == OLE_ERROR_OBJECT ? uint16_t(OLE_ERROR_FILE) : status;
    }
    cClipBytes bytes;
    // The picture is tried first, so a clipboard holding both forms gives an image.
    if (store.Get("image/png", bytes))
        return cOleObject::Make("PNGImage", "", std::move(bytes), {}, name, object);
    if (store.Get("text/plain", bytes))
        return cOleObject::Make("TextDocument", "", std::move(bytes), {}, name, object);
    return OLE_ERROR_CLIPBOARD;
}

uint16_t OleCreateLinkFromClip(const char* objectName, cOleObjectPtr& object)
{
    const std::string file = CopiedFile(CurrentClipboardStore());
    if (file.empty())
        return OLE_ERROR_CLIPBOARD;
    const cObjectClass* entry = FindClassForFile(file);
    std::vector<uint8_t> bytes;
    // The path must meet the same length and character rules as in OleLoadFromStream, or a saved
    // link could not be loaded again.
    if (file.size() > cOleObject::kMaxSourceName || !IsPrintableName(file) || !ReadFile(file.c_str(), bytes))
        return OLE_ERROR_FILE;
    const uint16_t status = cOleObject::Make(entry ? entry->className : kPackageClass, file, std::move(bytes), {},
                                             objectName ? objectName : "", object);
    // Set only on success, because after a failure the pointer may still be null or hold an
    // earlier object.
    if (status == OLE_OK)
        object->type_ = OT_LINK;
    return status;
}

uint16_t OleSetLinkUpdateOptions(cOleObject& object, uint32_t option)
{
    if (object.type_ != OT_LINK)
        return OLE_ERROR_NOT_LINK;
    // The loader accepts just these two values, so storing another would make the saved link
    // unreadable.
    if (option != OLE_AUTOMATIC && option != OLE_MANUAL)
        return OLE_ERROR_OBJECT;
    object.linkOption_ = option;
    return OLE_OK;
}

uint16_t OleUpdate(cOleObject& object)
{
    // A link rereads its source; other types reread the copy that was opened. With no copy there
    // is nothing to fetch, and that counts as success.
    const std::string& source = object.type_ == OT_LINK ? object.sourceName_ : object.openCopy_;
    if (source.empty())
        return OLE_OK;
    std::vector<uint8_t> bytes;
    if (!ReadFile(source.c_str(), bytes))
        return OLE_ERROR_FILE;
    // Replaced only after a complete read, so a failed update keeps the old data. The presentation
    // is not changed.
    object.native_ = std::move(bytes);
    return OLE_OK;
}

uint16_t OleClone(const cOleObject& object, const char* objectName, cOleObjectPtr& clone)
{
    // Everything but the name comes from the copy constructor, and the clone's previous object is
    // released.
    clone.reset(new cOleObject(object));
    clone->objectName_ = objectName ? objectName : "";
    return OLE_OK;
}

uint16_t OleEqual(const cOleObject& a, const cOleObject& b)
{
    // Type, bounds, name and picture do not count, so a link and an embedded object made from the
    // same file with the same bytes are equal.
    const bool same = a.GetClassName() == b.GetClassName() && a.GetSourceName() == b.GetSourceName() &&
                      a.GetNativeData() == b.GetNativeData();
    return same ? OLE_OK : OLE_ERROR_OBJECT;
}

uint16_t OleGetData(const cOleObject& object, const char* format, std::vector<uint8_t>& data)
{
    const bool link = format && std::strcmp(format, "ObjectLink") == 0;
    // "ObjectLink" is given for links only, "OwnerLink" for any type.
    if (!format || (!link && std::strcmp(format, "OwnerLink") != 0) || (link && object.GetType() != OT_LINK))
        return OLE_ERROR_FORMAT;
    data.clear();
    // Class, document and an empty item, each ended by a zero byte: "PNGImage" and "/a.png" give 9
    // + 7 + 1 = 17 bytes.
    for (const std::string& part : {object.GetClassName(), object.GetSourceName(), std::string()}) {
        data.insert(data.end(), part.begin(), part.end());
        data.push_back(0);
    }
    return OLE_OK;
}

uint16_t OleSetData(cOleObject& object, const char* format, const std::vector<uint8_t>& data)
{
    if (object.type_ != OT_LINK)
        return OLE_ERROR_NOT_LINK;
    std::string klass, document;
    // The data must have the layout OleGetData writes. Only the document is taken from it; the
    // object keeps its own class.
    if (!format || std::strcmp(format, "ObjectLink") != 0 || !SplitLinkData(data, klass, document))
        return OLE_ERROR_FORMAT;
    std::vector<uint8_t> bytes;
    // The new document is checked and read in full before the object changes, so after an error
    // the link still has its old source and data together.
    if (document.size() > cOleObject::kMaxSourceName || !IsPrintableName(document) ||
        !ReadFile(document.c_str(), bytes))
        return OLE_ERROR_FILE;
    object.sourceName_ = document;
    object.native_ = std::move(bytes);
    return OLE_OK;
}

uint16_t OleQueryOutOfDate(const cOleObject& object)
{
    // Compares contents, not file times, so saving the same bytes again does not make an object
    // out of date. No source or open copy counts as up to date, an unreadable file as out of date.
    const std::string& source = object.GetType() == OT_LINK ? object.GetSourceName() : object.GetOpenCopy();
    if (source.empty() || SameBytesAsFile(source, object.GetNativeData()))
        return OLE_OK;
    return OLE_ERROR_OUTOFDATE;
}
