// cLabelTypeFile: the file of named label types that every database shares.
//
//   offset 0   marker byte 0x1A, "KSML", 0, then the 16-bit count of types
//   offset 8   per type, in the order they were added: the name (33 bytes,
//              NUL-terminated, zero-filled, at most 32 characters), the
//              16-bit record length (102) and the 102-byte cLabelInfo image
//
// Each operation opens the file, works and closes it; the count on disk is
// written when the file is closed after a change. A missing file is made
// empty on first use. A file that is not whole (cut, a record length other
// than 102, a name without its NUL, a count that does not match the bytes)
// is refused before anything is read from it or written to it, and the
// problem says why.
#pragma once

#include "labels/LabelInfo.h"
#include "platform/kssclutl/File.h"

#include <array>
#include <cstdint>
#include <vector>

class cLabelTypeFile : public cFile {
public:
    // Each problem's text is message 10 x its value of group 1030.
    enum class Problem : uint16_t {
        None,
        CannotOpen,      // no access to the file (or another program has it)
        NotLabelTypes,   // the signature is not the label types' one
        Cut,             // fewer bytes than the header and its types take
        BadRecordSize,   // a type's record is not 102 bytes long
        BadName,         // a type's name has no end within its field
        ExtraBytes,      // bytes after the last type the count names
        NameTooLong,     // a name over 32 characters cannot be stored
        NameAbsent,      // no type of the name
        NameTaken,       // a type of the name is there and is not to be replaced
        WriteFailed,     // the disk took fewer bytes than were written
        Full,            // the count cannot name one type more
    };

    explicit cLabelTypeFile(const char* path);
    // The file every database shares: the label-type file's name in the
    // user's data folder.
    static cString DefaultPath();
    // The same, first made from the types that ship beside the program's
    // resources when the user has no label-type file yet.
    static cString UsersFile();
    ~cLabelTypeFile() override;

    KS_CLASS_IDENTITY(cLabelTypeFile, cFile)

    // Opens with the mode, making the file first when it is missing, and
    // checks it whole; 1 when open and sound.
    uint16_t Open(uint16_t mode) override;
    // Writes a changed count, then closes.
    uint16_t Close() override;
    // Makes the file with the header of no types.
    uint16_t Create() override;

    // The record of the named type; 1 when found.
    uint16_t Load(const char* name, cLabelInfo& record);
    // Adds the type at the end; a type of the name is replaced (and so moves
    // to the end) when asked, else nothing changes. 1 when stored.
    uint16_t Store(const cString& name, const cLabelInfo& record, bool replace);
    // Removes the named type; 1 when removed.
    uint16_t Delete(const char* name);
    // Every name in file order into `names`. When a match record and a
    // found-name string are given, the first type equal to the match under
    // kind 1 gives its name and its whole record (paper size included).
    // 0, adding nothing, when the file cannot be opened.
    uint16_t ListTypes(std::vector<cString>& names, cLabelInfo* match = nullptr, cString* foundName = nullptr);

    // Why the last operation failed (None after one that succeeded), and a
    // sentence for the user from the resource library (none for None).
    Problem GetProblem() const { return problem_; }
    static cString DescribeProblem(Problem problem);

    bool WasCreated() const { return created_; }

private:
    struct Entry {
        std::array<uint8_t, kLabelTypeEntrySize> bytes{};
        cString Name() const;
    };

    uint16_t CheckHeader();
    uint16_t CheckTypes();
    void FlushHeader();
    uint16_t GetCount() const;
    void SetCount(uint16_t count);
    uint16_t Fail(Problem problem);

    // Index from 1 of the named type, the file standing at its entry; 0
    // when absent.
    uint16_t Find(const char* name);
    uint16_t ReadEntry(Entry& entry);
    uint16_t WriteEntry(const Entry& entry);
    uint16_t ReadRecord(cLabelInfo& record);
    uint16_t WriteRecord(const cLabelInfo& record);
    uint16_t ReadType(const char* name, cLabelInfo& record);
    uint16_t RemoveType(const char* name);
    uint16_t AppendType(const cString& name, const cLabelInfo& record, bool replace);

    bool created_ = false;
    bool dirty_ = false;
    std::array<uint8_t, kLabelTypeHeaderSize> header_{};
    Problem problem_ = Problem::None;
};
