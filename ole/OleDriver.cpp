// The driver's requests.
#include "ole/OleDriver.h"

#include "ole/Constants.h"
#include "ole/DocStream.h"
#include "ole/FrameDialogs.h"
#include "ole/FrameDrawing.h"
#include "ole/ObjectRtf.h"
#include "ole/Texts.h"
#include "ole/Units.h"
#include "platform/ksscl/FileDialog.h"
#include "platform/kssclutl/File.h"
#include "platform/ole1/ObjectClasses.h"

#include <algorithm>
#include <cctype>

#include <unistd.h>

namespace {

// Lengths in characters at which texts for the host are cut: class names in ListClass and NameOf,
// menu items in VerbText, and the link line in Joined.
constexpr size_t kShortName = 19;
constexpr size_t kMenuText = 49;
constexpr size_t kLinkText = 127;

// The parts of link data: class, document, item.
std::vector<std::string> LinkParts(const std::vector<uint8_t>& data)
{
    // Starts with one empty part; a zero byte opens the next one. The bytes "A", 0, "B", 0, "C", 0
    // give A, B, C and an empty fourth part.
    std::vector<std::string> parts(1);
    for (uint8_t b : data)
        b ? parts.back() += static_cast<char>(b) : parts.emplace_back();
    // Exactly three parts come back, whatever the data held: missing ones are empty and further
    // ones are dropped, so callers may index 0 to 2 without a check.
    parts.resize(3);
    return parts;
}

std::string Joined(const std::vector<std::string>& parts)
{
    return (parts[0] + "\t" + parts[1] + "\t" + parts[2]).substr(0, kLinkText);
}

// What follows the document path's last "." (none when the "." is in a
// folder's name).
std::string ExtensionOf(const std::string& path)
{
    const size_t dot = path.rfind('.');
    // The last separator decides whether the dot belongs to the file: in "/a.b/readme" the dot at
    // 2 lies before the slash at 4, so there is no extension, while "/a/Plan.TXT" gives "txt".
    const size_t cut = path.find_last_of("/\\:");
    if (dot == std::string::npos || (cut != std::string::npos && dot < cut))
        return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension;
}

// A verb as the menu shows it: lower case, its key letter marked and in
// upper case, then the class.
std::string VerbText(std::string verb, const std::string& description)
{
    // "EDIT" with the class "Chart" becomes "edit", then "&edit", then "&Edit Chart". Lowering
    // comes first, as it would undo the key letter's upper case.
    std::transform(verb.begin(), verb.end(), verb.begin(), [](unsigned char c) { return std::tolower(c); });
    if (verb.empty() || verb[0] != '&')
        verb.insert(0, "&");
    // Index 1 is the letter after the "&"; an empty verb is only "&" by now and has no such
    // letter.
    if (verb.size() > 1)
        verb[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(verb[1])));
    return (verb + " " + description).substr(0, kMenuText);
}

cMargins MarginsOf(const cOleFrameRecord& r)
{
    return {r.marginLeft, r.marginTop, r.marginRight, r.marginBottom};
}

// The frame's size for an object's bounds (HIMETRIC) and the margins.
void FitSize(const cOleFrameRecord& r, const cRect& bounds, int16_t& width, int16_t& height)
{
    // HIMETRIC has 2540 units to the inch and twips 1440, so an object 2540 wide with margins of
    // 180 on both sides needs 1440 + 360 = 1800. Only the margins of `r` are read, so callers may
    // pass the same record's width and height as the results.
    width = static_cast<int16_t>(HimetricToTwips(bounds.right - bounds.left) + r.marginLeft + r.marginRight);
    // The height is top minus bottom because y grows upwards in these bounds.
    height = static_cast<int16_t>(HimetricToTwips(bounds.top - bounds.bottom) + r.marginTop + r.marginBottom);
}

}  // namespace

// A record found and taken from the host, given back when done (invariant 1).
class cOleDriver::cFrameLock {
public:
    cFrameLock(cOleHost& host, uint16_t owner, uint32_t id) : host_(host), owner_(owner), id_(id)
    {
        block_ = host.FindObject(owner, id);
        // A block of another size cannot be decoded, so the lock then tests false like one for an
        // object not found. Callers must test it before they trust Record().
        if (block_ && block_->size() == cOleFrameRecord::kSize)
            record_ = cOleFrameRecord::Decode(block_->data());
        else
            block_ = nullptr;
    }
    cFrameLock(const cFrameLock&) = delete;
    cFrameLock& operator=(const cFrameLock&) = delete;
    // The way out for early returns: the record is still written back, but the host hears of no
    // change.
    ~cFrameLock() { Unlock(kObjectUnchanged); }

    explicit operator bool() const { return block_ != nullptr; }
    cOleFrameRecord& Record() { return record_; }
    void Unlock(uint16_t state)
    {
        if (!block_)
            return;
        // The whole record goes back for every state, so an edit is kept even under
        // kObjectUnchanged; the state only tells the host what to make of it.
        const auto bytes = record_.Encode();
        block_->assign(bytes.begin(), bytes.end());
        // Clearing the pointer makes a second Unlock, and the destructor after an explicit one, do
        // nothing.
        block_ = nullptr;
        host_.UnlockObject(owner_, id_, state);
    }

private:
    cOleHost& host_;
    uint16_t owner_;
    uint32_t id_;
    std::vector<uint8_t>* block_ = nullptr;
    cOleFrameRecord record_;
};

cOleDriver& cOleDriver::Instance()
{
    static cOleDriver driver;
    return driver;
}

bool cOleDriver::Start(uint16_t hostWindow, cOleHost& host)
{
    // Refused while a host is set, so a second start works only after ReleaseClass has dropped the
    // last class, and refused when there are no object classes to offer.
    if (host_ || ObjectClasses().empty())
        return false;
    classes_ = ObjectClasses();
    host_ = &host;
    hostWindow_ = hostWindow;
    return true;
}

bool cOleDriver::ListClass(uint16_t& counter, std::string& name) const
{
    // The host calls with a counter that begins at kFirstClassCounter and gets the next one back
    // with each name. Past the last class the counter becomes 0 and the answer false, which ends
    // the listing.
    if (counter < kFirstClassCounter || counter >= kFirstClassCounter + classes_.size()) {
        counter = 0;
        return false;
    }
    name = classes_[counter - kFirstClassCounter].description.substr(0, kShortName);
    ++counter;
    return true;
}

void cOleDriver::ReleaseClass()
{
    // The host releases class by class: with three classes the first two calls shorten the list
    // and the third ends the session. Objects and host go together, so objects_ holds entries only
    // while host_ is set.
    if (classes_.size() > 1) {
        classes_.pop_back();
        return;
    }
    classes_.clear();
    objects_.clear();
    host_ = nullptr;
}

std::string cOleDriver::NameOf(uint16_t kind, uint16_t owner, uint32_t objectId)
{
    if (kind < kObjectKind || !host_)
        return {};
    // The name comes from the object's own record, so it is the description kept with the object
    // and not the one the class list has now.
    cFrameLock lock(*host_, owner, objectId);
    return lock ? lock.Record().classDescription.substr(0, kShortName) : std::string();
}

std::string cOleDriver::ObjectName(uint16_t owner) const
{
    // Uses host_ unchecked; callers must have made sure that it is set.
    return std::to_string(host_->NewObjectNumber(owner));
}

bool cOleDriver::MakeRecord(uint16_t owner, const cObjectClass& entry, int16_t size, cNewObject& made)
{
    // First step of creating and pasting: the host gives an id and a block, and a complete record
    // is put in it so that a cFrameLock can decode it at once. After success the caller must
    // either adopt an object or call GiveUp.
    made.objectId = host_->NewObjectId(owner);
    std::vector<uint8_t>* block = host_->AllocObject(owner, made.objectId);
    if (!block)
        return false;
    cOleFrameRecord record;
    // One character less than the field's size is kept of each name, which leaves room for an end
    // mark.
    record.classDescription = entry.description.substr(0, cOleFrameRecord::kNameSize - 1);
    record.className = entry.className.substr(0, cOleFrameRecord::kNameSize - 1);
    record.frameWidth = record.frameHeight = size;
    record.ownerWindow = owner;
    record.objectId = made.objectId;
    const auto bytes = record.Encode();
    block->assign(bytes.begin(), bytes.end());
    // Create leaves these at 0 and reports its size through SetFrameSize; the paste paths fill
    // them in once the object's size is known.
    made.width = made.height = 0;
    return true;
}

void cOleDriver::GiveUp(uint16_t owner, uint32_t objectId)
{
    // Takes back both halves of an object, ours in objects_ and the host's block. Locks on the
    // block must be closed first, because Unlock writes into it. Harmless when no object was
    // adopted yet, since erasing a missing key does nothing.
    objects_.erase({owner, objectId});
    host_->FreeObject(owner, objectId);
}

bool cOleDriver::AdoptObject(cOleFrameRecord& record, cOleObjectPtr object)
{
    // An object whose class is not registered is refused before the record is touched; the object
    // was handed over by value and ends with this call.
    const cObjectClass* entry = FindObjectClass(object->GetClassName());
    if (!entry)
        return false;
    record.className = entry->className;
    // A description already present is kept, so one read from RTF or a file survives. PasteObject
    // clears the field beforehand to get the class's own.
    if (record.classDescription.empty())
        record.classDescription = entry->description;
    OleQueryType(*object, record.objectType);
    // The key comes from the record, so owner and id must be set before the call. An object
    // already stored under that key is replaced.
    objects_[{record.ownerWindow, record.objectId}] = std::move(object);
    return true;
}

bool cOleDriver::Create(uint16_t kind, uint16_t owner, cNewObject& made)
{
    // Kinds count up from kObjectKind in the order of classes_: kObjectKind + 2 is the third
    // class. The lower bound is tested first, which keeps the index from being negative.
    if (!host_ || kind < kObjectKind || kind - kObjectKind >= static_cast<int>(classes_.size()))
        return false;
    const cObjectClass& entry = classes_[kind - kObjectKind];
    if (!MakeRecord(owner, entry, 0, made))
        return false;
    cFrameLock lock(*host_, owner, made.objectId);
    cOleObjectPtr object;
    const uint16_t status = OleCreate(entry.className.c_str(), ObjectName(owner).c_str(), object);
    // AdoptObject runs only after a successful create. When it is the one that fails, status is
    // still OLE_OK, so the class error is shown in its place.
    if (status != OLE_OK || !AdoptObject(lock.Record(), std::move(object))) {
        ShowOleError(status == OLE_OK ? uint16_t(OLE_ERROR_CLASS) : status);
        // Unlock comes before GiveUp: it writes the record into the block, which GiveUp then
        // frees. The other way round the lock would write into a freed block.
        lock.Unlock(kObjectUnchanged);
        GiveUp(owner, made.objectId);
        return false;
    }
    cRect bounds;
    OleQueryBounds(*ObjectOf(owner, made.objectId), bounds);
    FitSize(lock.Record(), bounds, lock.Record().frameWidth, lock.Record().frameHeight);
    // The host learns the size before the lock ends, and the record already holds the same
    // numbers.
    host_->SetFrameSize(owner, made.objectId, lock.Record().frameWidth, lock.Record().frameHeight);
    lock.Unlock(kObjectChanged);
    return true;
}

bool cOleDriver::AskToOpen(const std::string& kind, const std::string& source)
{
    // Passed to OleActivate as its question; an object without a source gets the shorter text.
    const std::string question = source.empty() ? FillText(DriverText(kTextOpen), {kind})
                                                : FillText(DriverText(kTextOpenFromSource), {kind, source});
    return AskDriverQuestion(question);
}

bool cOleDriver::Open(uint16_t owner, uint32_t objectId)
{
    // Opening is verb 0, the one verb MenuItem does not list.
    return MenuCommand(owner, objectId, 0, false);
}

bool cOleDriver::InsertFromFile(uint16_t owner, const std::string& fileName, cNewObject& made)
{
    const auto make = [&](const std::string& name, cOleObjectPtr& object) {
        const uint16_t status = OleCreateFromFile(nullptr, fileName.c_str(), name.c_str(), object);
        // A file whose class is unknown is wrapped as a package. Other errors go back unchanged,
        // so a missing file, say, is not tried twice.
        return status == OLE_ERROR_CLASS ? OleCreateFromFile(kPackageClass, fileName.c_str(), name.c_str(), object)
                                         : status;
    };
    return PasteObject(owner, made, make, [&](uint16_t) {
        ShowDriverError(FillText(DriverText(kTextCannotInsert), {fileName}));
    });
}

bool cOleDriver::PasteFromRtf(uint16_t owner, std::string_view rtf, size_t& position, cNewObject& made)
{
    // The package class only lends MakeRecord an entry to fill the new record with; without it
    // nothing can be pasted.
    const cObjectClass* package = FindObjectClass(kPackageClass);
    if (!host_ || !package || !MakeRecord(owner, *package, cOleFrameRecord::kSizeUnknownDuringPaste, made))
        return false;
    cFrameLock lock(*host_, owner, made.objectId);
    cOleFrameRecord& record = lock.Record();
    record.className.clear();
    record.classDescription.clear();
    std::vector<uint8_t> stream;
    cOleObjectPtr object;
    bool loaded = ReadObjectRtf(rtf, position, record, stream);
    if (loaded) {
        cOleDocStream source(stream);
        // The steps depend on their order: the class named in the text must match the class in the
        // stream, and this is compared before the object is moved into AdoptObject. Two unknown
        // classes compare equal here, but AdoptObject then refuses them.
        loaded = OleLoadFromStream(source, ObjectName(owner).c_str(), object) == OLE_OK &&
                 FindObjectClass(record.className) == FindObjectClass(object->GetClassName()) &&
                 AdoptObject(record, std::move(object));
    }
    if (!loaded) {
        lock.Unlock(kObjectUnchanged);
        GiveUp(owner, made.objectId);
        return false;
    }
    // The pointer cannot be null here, since AdoptObject has just stored the object under this
    // owner and id.
    cOleObject& pasted = *MutableObjectOf(owner, made.objectId);
    // A file that cannot be read leaves the link as it last was.
    if (pasted.GetLinkOption() == OLE_AUTOMATIC && OleQueryOutOfDate(pasted) == OLE_ERROR_OUTOFDATE)
        OleUpdate(pasted);
    // One missing size is enough to work out both from the object: a group with \kowidth500 and no
    // height loses the 500 as well.
    if (record.frameWidth == cOleFrameRecord::kSizeUnknownDuringPaste ||
        record.frameHeight == cOleFrameRecord::kSizeUnknownDuringPaste) {
        cRect bounds;
        OleQueryBounds(*ObjectOf(owner, made.objectId), bounds);
        FitSize(record, bounds, record.frameWidth, record.frameHeight);
    }
    made.width = record.frameWidth;
    made.height = record.frameHeight;
    lock.Unlock(kObjectChanged);
    return true;
}

bool cOleDriver::PasteObject(uint16_t owner, cNewObject& made, const cObjectMaker& make,
                             const std::function<void(uint16_t)>& failed)
{
    const cObjectClass* package = FindObjectClass(kPackageClass);
    // The marker stands in for the size until the object exists and its bounds can be asked.
    if (!host_ || !package || !MakeRecord(owner, *package, cOleFrameRecord::kSizeUnknownDuringPaste, made))
        return false;
    cFrameLock lock(*host_, owner, made.objectId);
    cOleObjectPtr object;
    uint16_t status = make(ObjectName(owner), object);
    // Removes the package's description, so that AdoptObject fills in that of the class the object
    // really has.
    lock.Record().classDescription.clear();
    if (status == OLE_OK && !AdoptObject(lock.Record(), std::move(object)))
        status = OLE_ERROR_CLASS;
    if (status != OLE_OK) {
        // The caller's function reports the failure, as the text depends on the source:
        // InsertFromFile names its file, PasteFromClipboard passes the status on.
        failed(status);
        lock.Unlock(kObjectUnchanged);
        GiveUp(owner, made.objectId);
        return false;
    }
    cRect bounds;
    OleQueryBounds(*ObjectOf(owner, made.objectId), bounds);
    FitSize(lock.Record(), bounds, made.width, made.height);
    lock.Record().frameWidth = made.width;
    lock.Record().frameHeight = made.height;
    lock.Unlock(kObjectChanged);
    return true;
}

bool cOleDriver::PasteFromClipboard(uint16_t owner, bool link, cNewObject& made)
{
    const auto make = [link](const std::string& name, cOleObjectPtr& object) {
        return link ? OleCreateLinkFromClip(name.c_str(), object) : OleCreateFromClip(name.c_str(), object);
    };
    return PasteObject(owner, made, make, [](uint16_t status) { ShowOleError(status, OleClipboardFile()); });
}

std::string cOleDriver::ChooseLinkFile(const std::string& document) const
{
    const std::string extension = ExtensionOf(document);
    cFileChooser::Request request;
    request.mustExist = true;
    request.title = FillText(DriverText(kTextChangeLink), {document}).c_str();
    request.types = {{("*." + extension).c_str(), ("*." + extension).c_str()},
                     {DriverText(kTextAllFiles).c_str(), "*.*"}};
    // Without an extension the first filter would be "*.", so only the one for all files is left.
    if (extension.empty())
        request.types.erase(request.types.begin());
    // Runs on the chosen path: 1 accepts it, 0 refuses it after the user has seen why. The test is
    // for reading only.
    request.validate = [](const cString& path) -> uint16_t {
        if (access(path.Text(), R_OK) == 0)
            return 1;
        ShowOleError(kStatusFileAccess, path.Text());
        return 0;
    };
    cString chosen;
    // An empty result means that nothing was chosen, and LinkCommand then leaves the link alone.
    return CurrentFileChooser().Choose(request, chosen) ? std::string(chosen.Text()) : std::string();
}

uint32_t cOleDriver::LinkCommand(uint16_t owner, uint32_t objectId, uint16_t command, std::string& text)
{
    cOleObject* object = host_ ? MutableObjectOf(owner, objectId) : nullptr;
    if (!object)
        return 0;
    cFrameLock lock(*host_, owner, objectId);
    if (!lock)
        return 0;
    uint16_t status = OLE_OK;
    std::vector<uint8_t> data;
    switch (command) {
    case kLinkManual: status = OleSetLinkUpdateOptions(*object, OLE_MANUAL); break;
    case kLinkAutomatic: status = OleSetLinkUpdateOptions(*object, OLE_AUTOMATIC); break;
    case kLinkForget: OleClose(*object); return 0;
    case kLinkUpdateNow:
        status = OleUpdate(*object);
        if (status == OLE_OK) {
            host_->ObjectChanged(owner, objectId);
            lock.Unlock(kObjectChanged);
        }
        break;
    case kLinkLineText:
        if (OleGetData(*object, "ObjectLink", data) == OLE_OK) {
            std::vector<std::string> parts = LinkParts(data);
            // The menu line shows the description in place of the class name from the link data,
            // for example "Chart", tab, document, tab, item.
            parts[0] = lock.Record().classDescription;
            text = Joined(parts);
        }
        return 0;
    case kLinkChange: {
        if (OleGetData(*object, "ObjectLink", data) != OLE_OK) {
            ShowOleError(OLE_ERROR_NOT_LINK);
            // In this case 1 is returned after a change and also after an error already shown; 0
            // means the user chose no file. The commands that reach the end of the function return
            // 1 only for an error.
            return 1;
        }
        std::vector<std::string> parts = LinkParts(data);
        const std::string chosen = ChooseLinkFile(parts[1]);
        if (chosen.empty())
            return 0;
        parts[1] = chosen;
        std::vector<uint8_t> changed;
        // Turns the parts back into the form LinkParts reads, a zero byte after each. Only the
        // document was replaced; class and item go back as they came.
        for (const std::string& part : parts) {
            changed.insert(changed.end(), part.begin(), part.end());
            changed.push_back(0);
        }
        status = OleSetData(*object, "ObjectLink", changed);
        if (status == OLE_OK) {
            text = Joined({lock.Record().className, parts[1], parts[2]});
            host_->ObjectChanged(owner, objectId);
            lock.Unlock(kObjectChanged);
            return 1;
        }
        ShowOleError(status, chosen);
        return 1;
    }
    default: return 0;
    }
    if (status != OLE_OK)
        ShowOleError(status);
    return status == OLE_OK ? 0 : 1;
}

int cOleDriver::TakeBackChanges(uint16_t owner)
{
    int taken = 0;
    for (auto& [key, object] : objects_) {
        // Only this owner's objects that are open and not up to date are asked about. host_ needs
        // no test, as objects_ is empty without a host.
        if (key.first != owner || OleQueryOpen(*object) != OLE_OK || OleQueryOutOfDate(*object) == OLE_OK)
            continue;
        cFrameLock lock(*host_, owner, key.second);
        // The question is put object by object. After a no the object stays as it is and is asked
        // about again on the next call.
        if (!lock || !AskDriverQuestion(FillText(DriverText(kTextTakeChanges), {lock.Record().classDescription})))
            continue;
        const uint16_t status = OleUpdate(*object);
        if (status != OLE_OK) {
            ShowOleError(status, object->GetOpenCopy());
            continue;
        }
        // Nothing called inside the loop may erase the entry in hand, as GiveUp would, because the
        // iteration still stands on it.
        host_->ObjectChanged(owner, key.second);
        lock.Unlock(kObjectChanged);
        ++taken;
    }
    return taken;
}

void cOleDriver::Delete(uint16_t owner, uint32_t objectId)
{
    if (!host_)
        return;
    {
        cFrameLock lock(*host_, owner, objectId);
        if (!lock)
            return;
        // The host is told while the record still exists. The inner block then ends the lock, so
        // its last write is done before GiveUp frees the memory.
        host_->ObjectDeleting(owner, objectId);
    }
    GiveUp(owner, objectId);
}

uint32_t cOleDriver::Clone(uint16_t sourceOwner, uint32_t sourceId, uint16_t targetOwner)
{
    const cOleObject* source = ObjectOf(sourceOwner, sourceId);
    if (!host_ || !source)
        return 0;
    cOleFrameRecord record;
    {
        cFrameLock lock(*host_, sourceOwner, sourceId);
        if (!lock)
            return 0;
        // The record is copied out and the source's lock ended before the host allocates, so no
        // pointer to the source block is held across AllocObject.
        record = lock.Record();
    }
    const uint32_t id = host_->NewObjectId(targetOwner);
    std::vector<uint8_t>* block = host_->AllocObject(targetOwner, id);
    if (!block)
        return 0;
    // The copy keeps names, size, margins and border, but must carry its own owner and id, under
    // which it is stored below.
    record.ownerWindow = targetOwner;
    record.objectId = id;
    const auto bytes = record.Encode();
    block->assign(bytes.begin(), bytes.end());
    cOleObjectPtr copy;
    const uint16_t status = OleClone(*source, ObjectName(targetOwner).c_str(), copy);
    if (status != OLE_OK) {
        ShowOleError(status);
        GiveUp(targetOwner, id);
        return 0;
    }
    objects_[{targetOwner, id}] = std::move(copy);
    host_->UnlockObject(targetOwner, id, kObjectChanged);
    // The new id is the answer and 0 stands for failure.
    return id;
}

uint16_t cOleDriver::Draw(cPort& port, const cDrawRequest& request)
{
    if ((request.flags & kDrawNothing) || !host_)
        return 0;
    cFrameLock lock(*host_, request.owner, request.objectId);
    if (!lock)
        return 0;
    cOleFrameRecord& record = lock.Record();
    // A draw that arrives while one runs draws nothing; the running one
    // asks for a redraw when it ends.
    if (record.frameFlags & kFrameDrawing) {
        record.frameFlags |= kFrameRedrawAsked;
        return 0;
    }
    record.frameFlags = static_cast<uint16_t>((record.frameFlags | kFrameDrawing) & ~kFrameRedrawAsked);
    // Printing and drawing for another device both count as not being on the screen.
    const bool screen = !(request.flags & (kDrawPrinting | kDrawOtherDevice));
    const cFrameDrawing drawing{*host_, request.owner, request.zoom, screen, request.resolution};
    uint16_t result = 0;
    if (DrawFrameBorder(port, drawing, record.border, request.frame, MarginsOf(record))) {
        // The object gets the frame less its margins, at the zoom and resolution of this request.
        const cRect area = ObjectArea(request.frame, MarginsOf(record), request.zoom, request.resolution);
        const cOleObject* object = ObjectOf(request.owner, request.objectId);
        const uint16_t status = object ? OleDraw(*object, port, area) : uint16_t(OLE_ERROR_OBJECT);
        // A blank object has nothing to draw and is no error. Other failures return 1, but while
        // printing no message box is put up.
        if (status != OLE_OK && status != OLE_ERROR_BLANK) {
            result = 1;
            if (!(request.flags & kDrawPrinting))
                ShowOleError(status);
        }
    }
    const bool redraw = record.frameFlags & kFrameRedrawAsked;
    record.frameFlags &= static_cast<uint16_t>(~(kFrameDrawing | kFrameRedrawAsked));
    lock.Unlock(kObjectUnchanged);
    if (redraw)
        host_->ObjectChanged(request.owner, request.objectId);
    return result;
}

void cOleDriver::CheckSize(uint16_t owner, uint32_t objectId, int16_t& width, int16_t& height)
{
    if (!host_)
        return;
    cFrameLock lock(*host_, owner, objectId);
    if (!lock)
        return;
    cOleFrameRecord& record = lock.Record();
    // Two zeros on the way in ask for the present size. Other values announce a resize, and two
    // zeros on the way out refuse it.
    if (width == 0 && height == 0) {
        width = record.frameWidth;
        height = record.frameHeight;
        return;
    }
    if (!(record.frameFlags & kFrameFit))
        return;
    if (!AskDriverQuestion(DriverText(kTextOverrideFit))) {
        width = height = 0;
        return;
    }
    // SetSize ignores frames that fit their object, so the flag has to go here for the resize that
    // follows to take effect.
    record.frameFlags &= static_cast<uint16_t>(~kFrameFit);
    lock.Unlock(kObjectChanged);
}

void cOleDriver::SetSize(uint16_t owner, uint32_t objectId, int16_t width, int16_t height)
{
    if (!host_ || width == 0 || height == 0)
        return;
    cFrameLock lock(*host_, owner, objectId);
    // The count test keeps operator[] from adding an empty entry for an unknown object.
    cOleObject* object = objects_.count({owner, objectId}) ? objects_[{owner, objectId}].get() : nullptr;
    if (!lock || !object || (lock.Record().frameFlags & kFrameFit))
        return;
    cOleFrameRecord& record = lock.Record();
    record.frameWidth = width;
    record.frameHeight = height;
    // The reverse of FitSize: a frame 1800 wide with margins of 180 leaves 1440 twips, which is
    // 2540 HIMETRIC. The bottom is passed as a negative number because y grows upwards.
    const int32_t objectWidth = width - record.marginLeft - record.marginRight;
    const int32_t objectHeight = height - record.marginTop - record.marginBottom;
    // When the margins use up the frame, the frame's new size is still recorded but the object
    // keeps its old bounds.
    if (objectWidth > 0 && objectHeight > 0) {
        const uint16_t status =
            OleSetBounds(*object, cRect{0, 0, TwipsToHimetric(objectWidth), -TwipsToHimetric(objectHeight)});
        if (status != OLE_OK)
            ShowOleError(status);
    }
    lock.Unlock(kObjectChanged);
}

bool cOleDriver::WriteRtf(uint16_t owner, uint32_t objectId, std::string& rtf)
{
    const cOleObject* object = ObjectOf(owner, objectId);
    if (!host_ || !object)
        return false;
    cFrameLock lock(*host_, owner, objectId);
    if (!lock)
        return false;
    lock.Record().objectId = objectId;
    std::vector<uint8_t> stream;
    cOleDocStream target(stream);
    if (OleSaveToStream(*object, target) != OLE_OK)
        return false;
    // Set only after the object was saved, so a failure leaves the caller's text as it was.
    rtf = WriteObjectRtf(lock.Record(), stream);
    return true;
}

bool cOleDriver::MenuItem(uint16_t owner, uint32_t objectId, uint16_t& command, std::string& text)
{
    // Lists the menu one item per call, each call passing the command it got last: 0 gives the
    // margins, then the borders, then verbs 1, 2 and so on until false. As 0 starts the list, verb
    // 0 cannot be an item of it.
    if (command == 0) {
        command = kCommandMargins;
        text = DriverText(kTextMarginsItem);
        return true;
    }
    if (command == kCommandMargins) {
        command = kCommandBorders;
        text = DriverText(kTextBordersItem);
        return true;
    }
    // The borders command must pass this test for the verbs to be reached, so it may not be
    // numbered above the margins command.
    if (command > kCommandMargins || !host_)
        return false;
    const uint16_t verb = command == kCommandBorders ? 1 : static_cast<uint16_t>(command + 1);
    cFrameLock lock(*host_, owner, objectId);
    const cObjectClass* entry = lock ? FindObjectClass(lock.Record().className) : nullptr;
    if (!entry || verb >= entry->verbs.size() || verb > kCommandLastVerb)
        return false;
    command = verb;
    // The verb belongs to the registered class, while the words after it are the description from
    // this object's record.
    text = VerbText(entry->verbs[verb], lock.Record().classDescription);
    return true;
}

bool cOleDriver::MenuCommand(uint16_t owner, uint32_t objectId, uint16_t command, bool readOnly)
{
    if (!host_)
        return false;
    cFrameLock lock(*host_, owner, objectId);
    const cOleObject* object = ObjectOf(owner, objectId);
    if (!lock || !object)
        return false;
    if (command == kCommandBorders) {
        const bool changed = RunBorderDialogFor(owner, lock.Record(), readOnly);
        lock.Unlock(changed ? kObjectChanged : kObjectUnchanged);
        return changed;
    }
    if (command == kCommandMargins) {
        // The flag is set anew on each call and goes back with the record even when the dialog
        // changes nothing.
        lock.Record().frameFlags =
            static_cast<uint16_t>((lock.Record().frameFlags & ~kFrameReadOnly) | (readOnly ? kFrameReadOnly : 0));
        const bool changed = RunMarginsDialogFor(owner, objectId, lock.Record(), readOnly);
        lock.Unlock(changed ? kObjectChanged : kObjectUnchanged);
        return changed;
    }
    if (command > kCommandLastVerb)
        return false;
    // Commands up to kCommandLastVerb are the verb numbers themselves and go to the object
    // unchanged.
    const uint16_t status = OleActivate(*MutableObjectOf(owner, objectId), command, AskToOpen);
    if (status != OLE_OK)
        ShowOleError(status);
    return status == OLE_OK;
}

bool cOleDriver::RunBorderDialogFor(uint16_t owner, cOleFrameRecord& record, bool readOnly)
{
    // The dialog edits a copy, so leaving it without accepting keeps the record's border.
    cBorderSpec spec = record.border;
    cBorderDialog dialog(spec, readOnly, *host_, owner);
    if (!dialog.Run())
        return false;
    record.border = spec;
    return true;
}

bool cOleDriver::RunMarginsDialogFor(uint16_t owner, uint32_t objectId, cOleFrameRecord& record, bool readOnly)
{
    cOleFrameRecord edited = record;
    cMarginsDialog dialog(edited, readOnly);
    if (!dialog.Run())
        return false;
    // The new margins must be in the record before the frame is fitted, because FitFrameToObject
    // works out the size from them.
    record = edited;
    if (record.frameFlags & kFrameFit)
        FitFrameToObject(owner, objectId, record);
    return true;
}

void cOleDriver::FitFrameToObject(uint16_t owner, uint32_t objectId, cOleFrameRecord& record)
{
    const cOleObject* object = ObjectOf(owner, objectId);
    cRect bounds;
    // Without an object or its bounds the frame keeps the size it had.
    if (!object || OleQueryBounds(*object, bounds) != OLE_OK)
        return;
    FitSize(record, bounds, record.frameWidth, record.frameHeight);
    host_->SetFrameSize(owner, objectId, record.frameWidth, record.frameHeight);
}

int16_t cOleDriver::Save(cFile& file, uint16_t owner, uint32_t objectId, uint16_t mode)
{
    // Only mode 1 writes anything. The results are 1 for other modes, -1 for a failure and 0 once
    // both parts are written.
    if (mode != 1)
        return 1;
    const cOleObject* object = ObjectOf(owner, objectId);
    if (!host_ || !object)
        return -1;
    cFrameLock lock(*host_, owner, objectId);
    if (!lock)
        return -1;
    const auto bytes = lock.Record().Encode();
    uint32_t count = static_cast<uint32_t>(bytes.size());
    // Write hands back the number of bytes written in `count`, so a short write fails too. The
    // record goes first and the object's stream right after it, the order in which Load reads
    // them.
    if (!file.Write(bytes.data(), count) || count != bytes.size())
        return -1;
    cOleDocStream stream(file);
    const uint16_t status = OleSaveToStream(*object, stream);
    if (status != OLE_OK) {
        ShowOleError(status);
        return -1;
    }
    return 0;
}

uint16_t cOleDriver::Load(cFile& file, uint16_t owner, uint32_t objectId, uint16_t mode)
{
    if (mode != 1)
        return 0;
    if (!host_)
        return 1;
    cFrameLock lock(*host_, owner, objectId);
    if (!lock)
        return 1;
    std::array<uint8_t, cOleFrameRecord::kSize> bytes{};
    uint32_t count = static_cast<uint32_t>(bytes.size());
    if (!file.Read(bytes.data(), count) || count != bytes.size())
        return 1;
    cOleFrameRecord& record = lock.Record();
    record = cOleFrameRecord::Decode(bytes.data());
    // The file holds the owner and id from the time of saving; the object now lives under those of
    // this call, and AdoptObject builds its key from them.
    record.ownerWindow = owner;
    record.objectId = objectId;
    cOleDocStream stream(file);
    cOleObjectPtr object;
    const uint16_t status = OleLoadFromStream(stream, ObjectName(owner).c_str(), object);
    if (status != OLE_OK || !AdoptObject(record, std::move(object))) {
        ShowOleError(status == OLE_OK ? uint16_t(OLE_ERROR_CLASS) : status);
        return 1;
    }
    cOleObject& loaded = *MutableObjectOf(owner, objectId);
    // Unlike a paste from RTF, loading asks before it updates. A failed update is reported, but
    // the object as loaded stays and the load still succeeds.
    if (OleQueryOutOfDate(loaded) == OLE_ERROR_OUTOFDATE && AskDriverQuestion(DriverText(kTextOutOfDate))) {
        const uint16_t update = OleUpdate(loaded);
        if (update != OLE_OK)
            ShowOleError(update, loaded.GetSourceName());
    }
    lock.Unlock(kObjectLoaded);
    return 0;
}

cOleObject* cOleDriver::MutableObjectOf(uint16_t owner, uint32_t objectId)
{
    // Null for an unknown owner and id. The object stays owned by objects_, so the pointer is good
    // only until GiveUp, ReleaseClass or a new adoption under the same key.
    const auto found = objects_.find({owner, objectId});
    return found == objects_.end() ? nullptr : found->second.get();
}

const cOleObject* cOleDriver::ObjectOf(uint16_t owner, uint32_t objectId) const
{
    const auto found = objects_.find({owner, objectId});
    return found == objects_.end() ? nullptr : found->second.get();
}
