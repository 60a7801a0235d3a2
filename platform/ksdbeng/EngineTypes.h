// The records the program and the engine exchange: the session's parameter
// block with its callback slots, the last-error record, the catalog entry,
// the chunk transfer block, the long-value information and the format
// records. Records that other deliverables or stored bodies read keep their
// byte layout (the catalog entry, the field format, the format block, the
// error record); records that hold pointers use natural C++ layout with the
// fields in their documented order.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

static_assert(std::endian::native == std::endian::little, "the exchanged records are little-endian");

using SessionNumber = uint16_t;
using RecordHandle = uint16_t;  // 0 = none
using SetHandle = uint16_t;     // 0 = none
using FieldId = int16_t;        // database fields 1..0x6FFF; derived columns negative

// The callbacks of a session. The engine reads a slot at the moment it
// calls it, so a slot changed through EngSetSessionBlock counts from the
// next call on. A null slot is not called; the engine takes the default
// answer. Every callback but expandHandle gets the session number first.
struct SessionCallbacks {
    uint16_t (*percentIndex)(SessionNumber, int16_t percent) = nullptr;
    uint16_t (*percentSearch)(SessionNumber, int16_t percent) = nullptr;
    uint16_t (*percentSort)(SessionNumber, int16_t percent) = nullptr;
    uint16_t (*percentLex)(SessionNumber, int16_t percent) = nullptr;
    uint16_t (*percentRecovery)(SessionNumber, int16_t percent) = nullptr;
    // Answers 2 to stop the work.
    uint16_t (*checkForUserAbort)(SessionNumber, uint16_t allow) = nullptr;
    uint16_t (*progAssign)(SessionNumber, uint16_t, uint16_t, uint16_t, void*) = nullptr;
    uint16_t (*aggrCell)(SessionNumber, int16_t target, uint16_t code, int16_t sourceDerived,
                         int16_t sourceField, int16_t groupDerived, int16_t groupField,
                         uint16_t threshold, double* value) = nullptr;
    uint16_t (*expandHandle)(uint32_t handle, uint16_t newSize, void** address) = nullptr;
    uint16_t (*getPassword)(SessionNumber, char* user, char* password, uint16_t attempt,
                            uint16_t* change) = nullptr;
    uint16_t (*getNewPassword)(SessionNumber, char* user, char* oldPassword, char* newPassword,
                               uint16_t attempt, uint16_t* flag) = nullptr;
    uint16_t (*changedRights)(SessionNumber) = nullptr;
    uint16_t (*removePasswordPrompt)(SessionNumber) = nullptr;
    uint16_t (*upgradePrompt)(SessionNumber, uint8_t* upgrade) = nullptr;
    uint16_t (*recalcSecurity)(SessionNumber, uint16_t mask) = nullptr;
    uint16_t (*alertMessage)(SessionNumber, uint16_t kind) = nullptr;
    uint16_t (*preReport)(SessionNumber, uint16_t word) = nullptr;
    // Answers 2 to leave the database as it is.
    uint16_t (*recoverWarning)(SessionNumber, uint16_t phases, uint16_t ask) = nullptr;
    uint16_t (*recoverPhase)(SessionNumber, uint16_t phase) = nullptr;
    void* growZone = nullptr;  // never called
    uint16_t (*fatalError)(SessionNumber, uint16_t code) = nullptr;
    int16_t (*rplrf)(SessionNumber, int16_t column, int16_t field) = nullptr;
    uint16_t (*isFieldInLayout)(SessionNumber, int16_t field, uint16_t* answer) = nullptr;
    uint16_t (*atMessage)(SessionNumber, const char* text) = nullptr;
    uint16_t (*atHelp)(SessionNumber, const char* text, int16_t field) = nullptr;
    uint16_t (*ditto)(SessionNumber, int16_t field, char* buffer, void* context) = nullptr;
    uint16_t (*inAdd)(SessionNumber) = nullptr;
    uint16_t (*inUpdate)(SessionNumber) = nullptr;
    uint16_t (*xLookupErrMsg)(SessionNumber, const char* text, uint16_t flag) = nullptr;
    uint16_t (*atLayout)(SessionNumber, char* buffer) = nullptr;
    uint16_t (*copyDesignPhase)(SessionNumber, int16_t phase) = nullptr;
    uint16_t (*percentMassUpdate)(SessionNumber, int16_t percent) = nullptr;
    void* reserved = nullptr;  // the 33rd slot some hosts fill; never called
};

// The block that opens a session. The session number is written at byte
// 258, inside the room the path once had, so a path has at most 129
// characters.
struct EngineParamBlock {
    char applicationName[128] = {};
    char databasePath[130] = {};
    uint16_t sessionNumber = 0;  // written by the engine
    uint16_t unused = 0;
    void* sessionObject = nullptr;
    uint16_t codePage = 0;
    uint16_t constant1007 = 1007;
    SessionCallbacks callbacks;
};
static_assert(offsetof(EngineParamBlock, sessionNumber) == 258);

// What the session's last recovery could not bring back (EngGetRecoveryLosses):
// records (at most, as status::kPartlyRecovered counts them), fields whose
// definitions were lost (they come back as text fields named "FIELD <id>"),
// their indexes among them, pictures, and saved items by what they are
// (those whose kind could not be read as other). A figure that could not
// be counted whole is flagged uncounted.
struct RecoveryLosses {
    uint32_t records = 0;
    bool recordsUncounted = false;
    uint32_t fieldDefinitions = 0;
    uint32_t indexes = 0;
    uint32_t pictures = 0;
    uint32_t forms = 0;
    uint32_t reports = 0;
    uint32_t specs = 0;
    uint32_t otherItems = 0;
    bool itemsUncounted = false;
    // Records copied as they were found though they disagree with their own
    // search index: the damage may have changed them.
    uint32_t suspectRecords = 0;
    // Unreadable parts in all (a table, a range of rows, a page that led
    // astray, a lost log), those above among them.
    uint32_t ranges = 0;
};

// The last failure of a session (EngGetLastError). The program presets the
// status word; details belong to that status only.
struct ErrorRecord {
    uint16_t reserved = 0;
    uint16_t status = 0;
    uint16_t detailA = 0;  // the refused field
    uint16_t detailB = 0;  // the fatal or security detail
    char text[24] = {};    // the other user's name after an in-use failure
};
static_assert(sizeof(ErrorRecord) == 32);

// A catalog item's entry, byte for byte as stored bodies and other
// deliverables read it (little-endian, packed). Its words sit at odd
// offsets, so they are reached through accessors, never by reference.
class CatalogEntry {
public:
    static constexpr size_t kSize = 55;
    static constexpr size_t kNameSize = 32;  // 31 characters and the terminator

    // The entry's number within its kind.
    uint16_t EntryId() const { return Word(0); }
    void SetEntryId(uint16_t value) { SetWord(0, value); }
    uint16_t SecondId() const { return Word(2); }
    void SetSecondId(uint16_t value) { SetWord(2, value); }
    uint8_t DependencyFlags() const { return bytes_[4]; }
    void SetDependencyFlags(uint8_t value) { bytes_[4] = value; }
    uint16_t EngineWord() const { return Word(5); }
    void SetEngineWord(uint16_t value) { SetWord(5, value); }
    uint16_t Kind() const { return Word(7); }
    void SetKind(uint16_t value) { SetWord(7, value); }
    uint16_t SubKind() const { return Word(9); }
    void SetSubKind(uint16_t value) { SetWord(9, value); }
    // The 32 name bytes; a name is zero-terminated within them.
    const char* Name() const { return reinterpret_cast<const char*>(bytes_.data() + 11); }
    char* Name() { return reinterpret_cast<char*>(bytes_.data() + 11); }
    // Nonzero once stored; kept when the entry is replaced.
    uint32_t StoredPosition() const { return Word(43) | uint32_t(Word(45)) << 16; }
    void SetStoredPosition(uint32_t value)
    {
        SetWord(43, uint16_t(value));
        SetWord(45, uint16_t(value >> 16));
    }
    // Nonzero while held open.
    uint16_t OpenHandle() const { return Word(47); }
    void SetOpenHandle(uint16_t value) { SetWord(47, value); }
    uint16_t BodySize() const { return Word(49); }
    void SetBodySize(uint16_t value) { SetWord(49, value); }

    uint8_t* Bytes() { return bytes_.data(); }
    const uint8_t* Bytes() const { return bytes_.data(); }

private:
    uint16_t Word(size_t at) const { return static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8); }
    void SetWord(size_t at, uint16_t value)
    {
        bytes_[at] = static_cast<uint8_t>(value);
        bytes_[at + 1] = static_cast<uint8_t>(value >> 8);
    }

    std::array<uint8_t, kSize> bytes_{};
};
static_assert(sizeof(CatalogEntry) == CatalogEntry::kSize);

// One body transfer in chunks. While reading, the engine points chunkBuffer
// at its own chunk; while writing it points it at the room the caller fills.
struct TransferBlock {
    uint8_t state = 0;
    uint8_t* chunkBuffer = nullptr;
    uint32_t chunkCapacity = 0;  // 0 set by the caller ends a read early
    uint32_t storedSize = 0;     // after a write: body size, or the long value's reference
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t totalSize = 0;
    uint16_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint32_t chunkLength = 0;    // 0 ends the body
};

// What the engine keeps about one long value of one record.
struct LongValueInfo {
    uint16_t fieldId = 0;        // 0 in an answer: no further field
    uint32_t unused = 0;
    uint32_t storedRef = 0;      // the stored value, 0 = none
    void* heldStream = nullptr;  // the caller's, kept and never used
    uint16_t valueState = 0;     // valuestate:: (EngineConstants.h)
};

// One request to the named entries (members and up to eight numbered
// groups), byte for byte as the program builds it and the engine reads it
// (entryop lists what each operation uses):
//
//   offset size  field
//        0   21  member name, zero-terminated
//       21   20  member data (entries:: names its bytes)
//       40    1  group slot or value byte (it shares its place with data byte 19)
//       41    2  operation code (entryop::)
//       43    2  word argument
//       45    1  byte argument (the value)
//       46   21  second name, zero-terminated
//       67   35  group name given or returned
//
// Its words sit at odd offsets, so they are reached through accessors. The
// text setters take a name whole with its terminator or not at all: false,
// changing nothing, when it does not fit its field or holds a zero byte.
class EntryRequest {
public:
    static constexpr size_t kSize = 102;
    static constexpr size_t kNameSize = 21;
    static constexpr size_t kDataSize = 20;
    static constexpr size_t kGroupNameSize = 35;

    EntryRequest() = default;
    explicit EntryRequest(uint16_t operation) { SetOperation(operation); }

    // The fields as bytes, zero-terminated within their sizes when written
    // by a setter or by the engine.
    char* Name() { return Chars(kNameAt); }
    char* SecondName() { return Chars(kSecondNameAt); }
    char* GroupName() { return Chars(kGroupNameAt); }
    uint8_t* Data() { return bytes_.data() + kDataAt; }
    const uint8_t* Data() const { return bytes_.data() + kDataAt; }

    // The texts, read within their fields.
    std::string_view NameText() const { return Text(kNameAt, kNameSize); }
    std::string_view SecondNameText() const { return Text(kSecondNameAt, kNameSize); }
    std::string_view GroupNameText() const { return Text(kGroupNameAt, kGroupNameSize); }
    [[nodiscard]] bool SetName(std::string_view name) { return SetText(kNameAt, kNameSize, name); }
    [[nodiscard]] bool SetSecondName(std::string_view name) { return SetText(kSecondNameAt, kNameSize, name); }
    [[nodiscard]] bool SetGroupName(std::string_view name) { return SetText(kGroupNameAt, kGroupNameSize, name); }

    uint8_t Slot() const { return bytes_[kSlotAt]; }
    void SetSlot(uint8_t value) { bytes_[kSlotAt] = value; }
    uint16_t Operation() const { return Word(kOperationAt); }
    void SetOperation(uint16_t value) { SetWord(kOperationAt, value); }
    uint16_t Argument() const { return Word(kArgumentAt); }
    void SetArgument(uint16_t value) { SetWord(kArgumentAt, value); }
    uint8_t Value() const { return bytes_[kValueAt]; }
    void SetValue(uint8_t value) { bytes_[kValueAt] = value; }

    uint8_t* Bytes() { return bytes_.data(); }
    const uint8_t* Bytes() const { return bytes_.data(); }

private:
    static constexpr size_t kNameAt = 0;
    static constexpr size_t kDataAt = 21;
    static constexpr size_t kSlotAt = 40;
    static constexpr size_t kOperationAt = 41;
    static constexpr size_t kArgumentAt = 43;
    static constexpr size_t kValueAt = 45;
    static constexpr size_t kSecondNameAt = 46;
    static constexpr size_t kGroupNameAt = 67;

    char* Chars(size_t at) { return reinterpret_cast<char*>(bytes_.data() + at); }
    std::string_view Text(size_t at, size_t size) const
    {
        const std::string_view field(reinterpret_cast<const char*>(bytes_.data() + at), size);
        return field.substr(0, field.find('\0'));
    }
    bool SetText(size_t at, size_t size, std::string_view text)
    {
        if (text.size() >= size || text.find('\0') != std::string_view::npos)
            return false;
        std::fill_n(bytes_.data() + at, size, uint8_t(0));
        std::copy(text.begin(), text.end(), bytes_.data() + at);
        return true;
    }
    uint16_t Word(size_t at) const { return static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8); }
    void SetWord(size_t at, uint16_t value)
    {
        bytes_[at] = static_cast<uint8_t>(value);
        bytes_[at + 1] = static_cast<uint8_t>(value >> 8);
    }

    std::array<uint8_t, kSize> bytes_{};
};
static_assert(sizeof(EntryRequest) == EntryRequest::kSize);

// A field's type block.
struct FieldFormat {
    uint16_t type = 0;           // field type bits
    uint16_t alignment = 0;      // 0..3
    uint16_t formatChoice = 0;
    int8_t decimals = -1;        // -1 = none
    uint8_t separator = 0;       // 1 on, 2 off
    uint8_t restriction = 0;     // nonzero: text types only, own entry limit
    uint8_t spare[3] = {};
};
static_assert(sizeof(FieldFormat) == 12);

// A field of the form record entry shows: its page and its program in the
// layout (null or empty: the structure's).
struct FormFieldEntry {
    FieldId field = 0;
    uint16_t page = 1;
    const char* program = nullptr;
};

// The database-wide format block.
struct FormatBlock {
    char currency[6] = {'$'};
    uint8_t symbolPosition = 1;  // 1 or 2
    uint8_t symbolBlank = 2;     // 1 separated by a blank, 2 not
    uint8_t moneyDecimals = 3;   // digits + 1
    uint8_t numberStyle = 1;     // 2 = decimal comma
    uint8_t timeFormat = 1;      // 1..3
    uint8_t dateFormat = 1;      // 1..20
    uint8_t dateFormatHigh = 1;  // nonzero: date format 20 + value
    uint8_t timeFormat4 = 1;     // nonzero: time format 4
    uint8_t numberStyle3 = 1;    // nonzero: the third number style
    uint8_t reserved[16] = {};
    uint8_t decimalIsPoint = 1;  // derived by the engine
};
static_assert(sizeof(FormatBlock) == 32);

// The record that opens the query dialogue: the grammar data and its size
// in, the grammar's identity (its version, the vocabulary version) out.
struct QueryOpenRecord {
    uint16_t size = 0;
    const uint8_t* grammar = nullptr;
    uint8_t identityA = 0;
    uint8_t identityB = 0;
};

// One answer of the query dialogue, its fields in their documented order.
struct QueryAnswerRecord {
    uint16_t count = 0;      // choices offered; when complete, the packed request's size
    uint16_t selection = 0;  // 1-based from the first choice shown
    uint16_t advance = 0;    // 2: a script goes on to its next step
    uint16_t topRow = 0;     // the first choice shown
    const char* question = nullptr;
    const char* alert = nullptr;
    const char* prompt = nullptr;
    const char* const* values = nullptr;
    const char* const* descriptions = nullptr;
    const char* const* scriptTexts = nullptr;
    uint16_t keyFlag = 0;
    uint16_t defaultChoice = 0;  // 1-based, 0 = none
    uint16_t discarded = 0;      // recorded strings the engine dropped
    uint8_t typeAhead = 0;
    uint8_t tokenFlag = 0;       // the choices are fields, recorded as tokens
    const char* inputTemplate = nullptr;
};

}  // namespace eng
