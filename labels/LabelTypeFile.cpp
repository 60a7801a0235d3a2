// The label-type file: checking it whole on open, finding, adding and
// removing types (removal moves the types after it forward in chunks and
// cuts the file), and the count written back on close.
#include "labels/LabelTypeFile.h"

#include "labels/LittleEndian.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/Profile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Readers keep writers out while they work; a writer keeps everyone else out, since a removal
// moves types about in the file.
constexpr uint16_t kReadMode = kFileRead | kFileShareDenyWrite;
constexpr uint16_t kWriteMode = kFileReadWrite | kFileShareExclusive;

}  // namespace

cLabelTypeFile::cLabelTypeFile(const char* path) : cFile(path) {}

cString cLabelTypeFile::DefaultPath()
{
    cString path = cProfile::GetDataDirectory();
    return path.Append('/').Append(cString(kLabelTypeNameGroup, kLabelTypeFileName));
}

cString cLabelTypeFile::UsersFile()
{
    namespace fs = std::filesystem;
    const cString path = DefaultPath();
    const cModule* module = GetDefaultModule();
    if (!module)
        return path;
    const fs::path shipped = fs::path(module->GetModulePath()) / cString(kLabelTypeNameGroup, kLabelTypeFileName).Bytes();
    // Passing an error code keeps these calls from throwing; a path that cannot be examined counts
    // as not there.
    std::error_code error;
    // A user's file, even an empty one, is theirs: the shipped types only
    // start one. A copy that fails leaves the empty file of first use.
    if (fs::exists(path.Bytes(), error) || !fs::exists(shipped, error))
        return path;
    fs::create_directories(fs::path(path.Bytes()).parent_path(), error);
    // The copy takes over the permissions of the shipped file, which may be read-only, so the
    // owner's rights are added for later stores.
    if (fs::copy_file(shipped, path.Bytes(), error))
        fs::permissions(path.Bytes(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    return path;
}

cLabelTypeFile::~cLabelTypeFile()
{
    // Closing here writes back a changed count; once the base destructor runs, this class's Close
    // can no longer be reached.
    if (IsOpen())
        Close();
}

cString cLabelTypeFile::DescribeProblem(Problem problem)
{
    if (problem == Problem::None)
        return cString();
    // The text number is ten times the value of the problem, so value 3 reads text 30. Reordering
    // the enumeration would pair problems with the wrong messages.
    return cString(kLabelTypeMessageGroup, uint16_t(10 * uint16_t(problem)));
}

// Returns 0 so that a caller can record the problem and fail in one statement.
uint16_t cLabelTypeFile::Fail(Problem problem)
{
    problem_ = problem;
    return 0;
}

cString cLabelTypeFile::Entry::Name() const
{
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    // The search for the end stops at the size of the name field, so even an unended name is not
    // read past it.
    return cString().Assign(text, int32_t(strnlen(text, kLabelTypeNameSize)));
}

uint16_t cLabelTypeFile::GetCount() const
{
    // The count is a little-endian word at bytes 6 and 7 of the header.
    return GetLittleWord(header_.data() + 6);
}

void cLabelTypeFile::SetCount(uint16_t count)
{
    // Changes only the header in memory; FlushHeader writes it when the file is closed.
    PutLittleWord(header_.data() + 6, count);
    dirty_ = true;
}

uint16_t cLabelTypeFile::Create()
{
    if (!cFile::Create() || !cFile::Open(kWriteMode))
        return 0;
    // Only the marker is set and the other bytes are zero, so a new file starts with a count of 0.
    std::array<uint8_t, kLabelTypeHeaderSize> header{kLabelTypeMarker};
    std::memcpy(header.data() + 1, kLabelTypeSignature, sizeof kLabelTypeSignature);
    uint32_t count = kLabelTypeHeaderSize;
    // The count goes in as the bytes wanted and comes back as the bytes written, so a short write
    // is caught too. ReadEntry, WriteEntry and the record calls use it the same way.
    const bool written = Write(header.data(), count) && count == kLabelTypeHeaderSize;
    if (!cFile::Close() || !written)
        return 0;
    created_ = true;
    return 1;
}

uint16_t cLabelTypeFile::Open(uint16_t mode)
{
    created_ = false;
    dirty_ = false;
    if (!cFile::Open(uint16_t(mode | kFileCreateWhenMissing)))
        return Fail(Problem::CannotOpen);
    // The order matters: CheckTypes takes the count from header_, which CheckHeader fills.
    if (CheckHeader() && CheckTypes())
        return 1;
    // The base Close is called directly, so nothing is written into a file that failed the check.
    // Clearing the header brings the count back to 0.
    cFile::Close();
    header_ = {};
    return 0;
}

uint16_t cLabelTypeFile::CheckHeader()
{
    std::array<uint8_t, kLabelTypeHeaderSize> header{};
    uint32_t count = kLabelTypeHeaderSize;
    if (!Seek(0) || !Read(header.data(), count))
        return Fail(Problem::CannotOpen);
    // The marker byte is not part of the check; the text from byte 1 to its
    // NUL is.
    if (count < kLabelTypeHeaderSize)
        return Fail(Problem::NotLabelTypes);
    const auto* text = reinterpret_cast<const char*>(header.data() + 1);
    if (cString().Assign(text, int32_t(strnlen(text, 5))).Compare(kLabelTypeSignature) != 0)
        return Fail(Problem::NotLabelTypes);
    // Kept only after the signature has matched, so header_ never holds the bytes of a foreign
    // file.
    header_ = header;
    return 1;
}

// Every type the count names lies whole in the file, with a record of 102
// bytes and an ended name, and nothing follows the last one.
uint16_t cLabelTypeFile::CheckTypes()
{
    const uint32_t length = GetLength();
    const uint32_t expected = kLabelTypeHeaderSize + uint32_t(GetCount()) * kLabelTypeSlotSize;
    if (length < expected)
        return Fail(Problem::Cut);
    // ReadEntry takes only the name and the size word, so each round seeks to its slot instead of
    // reading on through the record.
    for (uint32_t position = kLabelTypeHeaderSize; position < expected; position += kLabelTypeSlotSize) {
        Entry entry;
        if (!Seek(position) || !ReadEntry(entry))
            return Fail(Problem::Cut);
        if (GetLittleWord(entry.bytes.data() + kLabelTypeNameSize) != kLabelInfoSize)
            return Fail(Problem::BadRecordSize);
        if (std::find(entry.bytes.begin(), entry.bytes.begin() + kLabelTypeNameSize, 0) ==
            entry.bytes.begin() + kLabelTypeNameSize)
            return Fail(Problem::BadName);
    }
    // Tested last, so that a damaged type is reported before bytes left over at the end.
    if (length > expected)
        return Fail(Problem::ExtraBytes);
    // Leaves the position at the first type; ListTypes starts reading from there without a seek of
    // its own.
    return Seek(kLabelTypeHeaderSize);
}

void cLabelTypeFile::FlushHeader()
{
    // Only adding and removing types mark the header as changed, so a file opened for reading is
    // never written to.
    if (!dirty_)
        return;
    uint32_t count = kLabelTypeHeaderSize;
    Seek(0);
    Write(header_.data(), count);
    dirty_ = false;
}

uint16_t cLabelTypeFile::Close()
{
    // The header must go out while the file is still open.
    FlushHeader();
    if (!cFile::Close())
        return 0;
    header_ = {};
    return 1;
}

uint16_t cLabelTypeFile::ReadEntry(Entry& entry)
{
    uint32_t count = kLabelTypeEntrySize;
    return Read(entry.bytes.data(), count) && count == kLabelTypeEntrySize;
}

uint16_t cLabelTypeFile::WriteEntry(const Entry& entry)
{
    uint32_t count = kLabelTypeEntrySize;
    return Write(entry.bytes.data(), count) && count == kLabelTypeEntrySize;
}

uint16_t cLabelTypeFile::ReadRecord(cLabelInfo& record)
{
    cLabelInfo::Image image{};
    uint32_t count = kLabelInfoSize;
    if (!Read(image.data(), count) || count != kLabelInfoSize)
        return 0;
    // The caller's record is touched only after a whole record has been read.
    record = cLabelInfo::FromImage(image.data());
    return 1;
}

uint16_t cLabelTypeFile::WriteRecord(const cLabelInfo& record)
{
    const cLabelInfo::Image image = record.ToImage();
    uint32_t count = kLabelInfoSize;
    return Write(image.data(), count) && count == kLabelInfoSize;
}

// Returns the place of the type counted from 1, so that 0 can mean absent. On success the position
// is at the start of the type's entry, and ReadType and RemoveType carry on from there.
uint16_t cLabelTypeFile::Find(const char* name)
{
    Seek(kLabelTypeHeaderSize);
    for (uint16_t index = 1; index <= GetCount(); ++index) {
        Entry entry;
        if (!ReadEntry(entry))
            return 0;
        if (entry.Name().Compare(name) == 0) {
            // Reading the entry moved past it, so step back to its start.
            Seek(GetPosition() - kLabelTypeEntrySize);
            return index;
        }
        // The record is not needed to compare names; skip to the next entry.
        Seek(GetPosition() + kLabelInfoSize);
    }
    return 0;
}

uint16_t cLabelTypeFile::ReadType(const char* name, cLabelInfo& record)
{
    Entry entry;
    if (!Find(name))
        return Fail(Problem::NameAbsent);
    if (!ReadEntry(entry) || !ReadRecord(record))
        return Fail(Problem::Cut);
    return 1;
}

// Closes the gap by copying everything after the type one slot forward. The write position stays a
// slot behind the read position, so each write covers only bytes that are removed or already
// copied.
uint16_t cLabelTypeFile::RemoveType(const char* name)
{
    if (!Find(name))
        return Fail(Problem::NameAbsent);
    uint32_t writeAt = GetPosition();
    uint32_t readAt = writeAt + kLabelTypeSlotSize;
    const uint32_t length = GetLength();
    std::array<uint8_t, kLabelTypeMoveChunk> buffer{};
    uint32_t chunk = 0;
    do {
        Seek(readAt);
        // For the last type in the file readAt equals the length, so the chunk is 0, nothing moves
        // and the cut below does all the work.
        chunk = std::min(kLabelTypeMoveChunk, length - readAt);
        if (chunk && !Read(buffer.data(), chunk))
            chunk = 0;
        readAt += chunk;
        Seek(writeAt);
        if (chunk && !Write(buffer.data(), chunk))
            chunk = 0;
        writeAt += chunk;
    } while (chunk == kLabelTypeMoveChunk);
    SetLength(writeAt);
    SetCount(uint16_t(GetCount() - 1));
    return 1;
}

uint16_t cLabelTypeFile::AppendType(const cString& name, const cLabelInfo& record, bool replace)
{
    // The checks on the name and the count come first, so a refusal leaves the file as it was.
    if (uint32_t(name.Length()) > kLabelTypeNameMaxLength)
        return Fail(Problem::NameTooLong);
    if (GetCount() == UINT16_MAX)
        return Fail(Problem::Full);
    Entry entry;
    std::memcpy(entry.bytes.data(), name.Text(), size_t(name.Length()));
    PutLittleWord(entry.bytes.data() + kLabelTypeNameSize, kLabelInfoSize);
    // Replacing removes the old type and appends the new one, so a replaced type moves to the end
    // of the list.
    if (Find(name.Text())) {
        if (!replace)
            return Fail(Problem::NameTaken);
        if (!RemoveType(name.Text()))
            return 0;
    }
    // A short write is cut off again, so that the file stays whole.
    const uint32_t end = GetLength();
    Seek(end);
    if (!WriteEntry(entry) || !WriteRecord(record)) {
        SetLength(end);
        return Fail(Problem::WriteFailed);
    }
    // Counted only after both the entry and its record are written.
    SetCount(uint16_t(GetCount() + 1));
    return 1;
}

uint16_t cLabelTypeFile::Load(const char* name, cLabelInfo& record)
{
    problem_ = Problem::None;
    if (!Open(kReadMode))
        return 0;
    const uint16_t found = ReadType(name, record);
    // Closing does not touch problem_, so the reason for a failed read is still there for the
    // caller.
    Close();
    return found;
}

uint16_t cLabelTypeFile::Store(const cString& name, const cLabelInfo& record, bool replace)
{
    problem_ = Problem::None;
    if (!Open(kWriteMode))
        return 0;
    const uint16_t stored = AppendType(name, record, replace);
    // The file is closed whatever happened, but a failed close is reported only after a successful
    // store; otherwise the earlier problem stands. Delete does the same.
    if (!Close() && stored)
        return Fail(Problem::WriteFailed);
    return stored;
}

uint16_t cLabelTypeFile::Delete(const char* name)
{
    problem_ = Problem::None;
    if (!Open(kWriteMode))
        return 0;
    const uint16_t removed = RemoveType(name);
    if (!Close() && removed)
        return Fail(Problem::WriteFailed);
    return removed;
}

// With match and foundName given, it also looks for the first stored type with the same labels and
// margins. On a hit, foundName gets its name and match is overwritten with the stored record.
// Without a hit, both keep what the caller put in.
uint16_t cLabelTypeFile::ListTypes(std::vector<cString>& names, cLabelInfo* match, cString* foundName)
{
    problem_ = Problem::None;
    if (!Open(kReadMode))
        return 0;
    bool matched = false;
    for (uint16_t index = 0; index < GetCount(); ++index) {
        Entry entry;
        if (!ReadEntry(entry))
            break;
        cLabelInfo stored;
        // Records are read only until the first match and skipped after it. Both branches must end
        // at the next entry, since the loop reads straight on.
        if (match && foundName && !matched) {
            if (!ReadRecord(stored))
                break;
            if (stored.Compare(*match, cLabelInfo::kCompareLabelsAndMargins)) {
                *foundName = entry.Name();
                // Copies the whole stored record, including what the comparison leaves out.
                cLabelInfo::CopyTo(stored, *match);
                matched = true;
            }
        } else {
            Seek(GetPosition() + kLabelInfoSize);
        }
        names.push_back(entry.Name());
    }
    Close();
    return 1;
}
