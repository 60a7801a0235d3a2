// The database object a session keeps while its database is open: the field
// catalogue (count, ids, names, types, flags, attributes, formats, value
// lists), the current user's rights on fields, the design commits of the
// structure editor, and the named entries (members and groups) that define
// users and rights. Every status goes through CheckEngineStatus, so a
// failure throws, unless an operation says it returns its status.
//
// Rights: word A nonzero means the database keeps long values (fields whose
// type has bit 7 set hold them); word B nonzero means field restrictions
// apply to the user, and only then is the engine asked about a field's
// rights. The session sets both (RefreshUserRights).
//
// Entry groups: requests are bracketed by a begin and an end or commit; the
// group flag tells the helpers that open a group themselves whether one is
// already open, so that they neither begin nor end one inside it.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class cEngineRecord;
class cEngineSession;
class cStringList;

class cEngineDatabase : public cObject {
public:
    explicit cEngineDatabase(cEngineSession& session) : session_(session) {}

    cEngineSession& GetSession() const { return session_; }
    uint16_t GetRightsWordA() const { return rightsWordA_; }
    uint16_t GetRightsWordB() const { return rightsWordB_; }
    void SetRightsWords(uint16_t a, uint16_t b)
    {
        rightsWordA_ = a;
        rightsWordB_ = b;
    }
    bool IsEntryGroupOpen() const { return entryGroupOpen_; }
    // Whether the field is a long-value field of this database.
    bool IsLongValueType(uint16_t type) const;

    // ---- Field catalogue --------------------------------------------------

    virtual uint16_t GetFieldType(eng::FieldId field);
    // The type into `type`; false, without an error, when the database has
    // no field of that number (a stored layout may name one it lost).
    virtual bool FindFieldType(eng::FieldId field, uint16_t& type);
    // The name into the caller's buffer (80 to 84 bytes).
    virtual eng::Status GetFieldName(eng::FieldId field, std::span<char> buffer);
    virtual eng::Status AssignFieldName(eng::FieldId field, cString& name);
    virtual cString GetFieldNameString(eng::FieldId field);
    // The names of the visible fields whose type has a bit of the mask.
    virtual std::unique_ptr<cStringList> GetFieldNamesOfType(uint16_t mask);
    virtual eng::FieldId GetFieldIdAt(uint16_t index);
    // The field of that name (the last one in field order when two share
    // it, A to Z compared without case), or 0.
    virtual eng::FieldId FindFieldByName(const char* name);

    uint16_t GetFieldCount();
    // How many more fields may be added; -1 when the engine sets no limit.
    int32_t GetValue1163();
    uint8_t GetFieldFlags(eng::FieldId field);
    uint16_t GetFieldAttribute(eng::FieldId field);
    // 1 when the engine answers the field's attribute, without an exception.
    uint16_t HasFieldAttribute(eng::FieldId field);
    eng::Status SetFieldAttribute(eng::FieldId field, uint16_t word);
    eng::Status GetFieldFormat(eng::FieldId field, eng::FieldFormat& format);
    // The choice word (0 not indexed to 3 indexed without duplicates).
    uint16_t GetFieldChoice(eng::FieldId field);
    uint8_t GetFieldFormatByte(eng::FieldId field);
    // 0 without asking when no field restrictions apply.
    uint8_t IsFieldHidden(eng::FieldId field);
    // 0 (the user may see and change the field) without asking when no
    // field restrictions apply.
    uint8_t GetFieldRight(eng::FieldId field);
    // The field's value list; `single` is 1 when the list is one value with
    // other values allowed.
    std::unique_ptr<cStringList> GetFieldTextList(eng::FieldId field, uint16_t* single);
    std::unique_ptr<cStringList> GetFieldTextListAt(eng::FieldId field);

    // ---- Design -----------------------------------------------------------

    // The design transaction: the structure changes made after Begin are
    // held until CommitDesignChanges keeps them all or AbandonDesignChanges
    // undoes them all (it never throws, so it can clean up after a failure).
    eng::Status BeginDesignChanges();
    eng::Status AbandonDesignChanges();
    // Commits the structure changes and reads the rights again.
    eng::Status CommitDesignChanges();
    // Whether the name may name the field (0: a field still to be made):
    // 0, or status::kNameInvalid or kNameDuplicate, returned.
    eng::Status CheckFieldName(eng::FieldId field, const char* name);
    eng::Status RenameField(eng::FieldId field, const char* name);
    eng::Status SetFieldTypeBlock(eng::FieldId field, const eng::FieldFormat& typeBlock);
    // Creates a field; status 0x710B (not created) comes back without an
    // exception.
    eng::Status CopyStructure(const char* name, eng::FieldId pendingId, const eng::FieldFormat& typeBlock,
                              eng::FieldId& newId);
    // Deletes a field; unchecked.
    eng::Status SetStructureWord(eng::FieldId field);
    // The position of a formula's fault in `position` (0 = correct), for a
    // formula that runs where the mode says.
    eng::Status CheckFormula(const char* text, uint16_t& position, uint16_t mode = eng::checkmode::kStructure);
    // ---- Field properties -------------------------------------------------

    eng::Status SetFieldChoice(eng::FieldId field, uint16_t word);
    // The position of the validation text's fault (0 = accepted); a
    // leading "!" marks a strict one.
    eng::Status CheckMarkedText(eng::FieldId field, const char* text, uint16_t& position);
    // The value list as lines, and written from lines (an empty line ends
    // nothing: empty lines are dropped).
    cString GetValueLines(eng::FieldId field);
    eng::Status SetValueLines(eng::FieldId field, const cString& lines);
    bool IsFieldRequired(eng::FieldId field);
    eng::Status SetFieldRequired(eng::FieldId field, bool required);
    cString GetFieldHelp(eng::FieldId field);
    eng::Status SetFieldHelp(eng::FieldId field, const cString& text);
    // The code (1 to 3) of one of the engine's named templates, 0 for the
    // user's own text; and the text of a code.
    uint16_t GetPatternCode(const char* text);
    cString GetPatternText(uint16_t code);
    // Records of one text per field: the input templates (A) and the
    // validation texts (B). Writing B answers status::kOptionRecordRefused,
    // without an exception, when a text fails; the session's last error
    // names the field.
    std::unique_ptr<cEngineRecord> ReadOptionRecordA();
    eng::Status WriteOptionRecordA(const cEngineRecord& record);
    std::unique_ptr<cEngineRecord> ReadOptionRecordB();
    eng::Status WriteOptionRecordB(const cEngineRecord& record);
    // The display texts (C); a refusal answers status::kOptionRecordRefused.
    std::unique_ptr<cEngineRecord> ReadOptionRecordC();
    eng::Status WriteOptionRecordC(const cEngineRecord& record);
    // The fields' names, one text per field, written all at once; checked.
    std::unique_ptr<cEngineRecord> ReadOptionRecordD();
    eng::Status WriteOptionRecordD(const cEngineRecord& record);
    // The structure's programs, one formula text per field, with the
    // statement numbers of the record-entry and record-exit programs.
    std::unique_ptr<cEngineRecord> ReadFieldTable(uint16_t& first, uint16_t& second);
    // Checks the programs as a whole and, when they pass (`result` 0),
    // stores them; `field` and `number` say where a check failed.
    eng::Status WriteFieldTable(const cEngineRecord& record, uint16_t& result, eng::FieldId& field,
                                uint16_t& number, uint16_t first, uint16_t second);
    // Checks a form layout's programs (with the structure's of the fields
    // it leaves alone), `entry` its record-entry statement number. When
    // they pass (`result` 0) the record's texts become their editable form
    // and the answer is a new record of their stored form; else none, and
    // `field` and `number` say where the check failed.
    std::unique_ptr<cEngineRecord> CheckLayoutPrograms(cEngineRecord& record, uint16_t entry, uint16_t& result,
                                                       eng::FieldId& field, uint16_t& number);
    // The form record entry shows: its fields in the order the cursor
    // moves, each with its program in the form (none: the structure's), and
    // its record-entry statement number. No fields: the structure's programs
    // alone. Unchecked: a form the engine refuses answers the status and
    // leaves the registration as it was.
    eng::Status RegisterFormFields(std::span<const eng::FormFieldEntry> fields, uint16_t entry);

    // The stored block of the database's five-column text table (empty
    // when it has none), and a new one.
    std::vector<uint8_t> ReadTextTable();
    void WriteTextTable(std::span<const uint8_t> block);

    eng::Status GetFieldSet(eng::FormatBlock& block);
    eng::Status PutFieldSet(const eng::FormatBlock& block);

    // ---- Entry requests ---------------------------------------------------
    //
    // Members (a name and eng::entries::kDataSize bytes of data) and up to
    // eight numbered groups, each operation one eng::entryop request. A
    // name that does not fit its field never reaches the engine: the
    // operation answers (or, when checked, throws) status::kNoMemory.

    using EntryData = std::span<uint8_t, eng::entries::kDataSize>;
    using ConstEntryData = std::span<const uint8_t, eng::entries::kDataSize>;

    // Opens a group (entryop::kBegin); unchecked, a group is open after
    // status 0.
    eng::Status BeginEntryRequests();
    // Ends the group, dropping what was not committed.
    eng::Status EndEntryRequests();
    // Stores the group's changes and reads the rights again.
    eng::Status CommitEntryRequests();
    // The member's data (entryop::kRead); unchecked.
    eng::Status GetEntryData(std::string_view name, EntryData data);
    // Creates a member (entryop::kCreate), or rewrites one (kRewrite).
    eng::Status SetEntryData2(ConstEntryData data, std::string_view name);
    eng::Status SetEntryData4(ConstEntryData data, std::string_view name);
    // Deletes the member (entryop::kDelete).
    eng::Status EntryRequestOp3(std::string_view name);
    // Renames the member `secondName` to `name` (entryop::kRename).
    eng::Status EntryRequestOp5(std::string_view name, std::string_view secondName);
    // The name of a group slot (1 to 8); empty when the slot is unused.
    cString& GetEntryNameAt(uint8_t slot, cString& name);
    // Creates a group (entryop::kCreateGroup); unchecked.
    eng::Status EntryRequestOp8(std::string_view name);
    // Deletes the group in a slot (entryop::kDeleteGroup); its members keep
    // no group. Unchecked.
    eng::Status EntryRequestOp9(uint8_t slot);
    // Renames the group in a slot (entryop::kRenameGroup); unchecked.
    eng::Status EntryRequestSetByte(std::string_view name, uint8_t slot);
    // Asks a field's state for the group in a slot (entryop::kFieldState;
    // the state the engine answers is not handed back), and sets it
    // (kSetFieldState, eng::entries::kFull to kHidden).
    eng::Status EntryRequestOp12(uint8_t slot, uint16_t field);
    // The field's state for the group in a slot, as stored (kHidden for a
    // hidden field); checked.
    uint8_t ReadFieldState(uint8_t slot, uint16_t field);
    eng::Status EntryRequestOp13(uint8_t slot, uint16_t field, uint8_t state);

    // Selectors of ListEntryNames beyond the group numbers 1 to 8: every
    // member, the administrators (the first fixed group), and the members
    // in no group (the second).
    static constexpr uint16_t kAllEntries = 0xFFF0;
    static constexpr uint16_t kAdministratorEntries = 0xFFF1;
    static constexpr uint16_t kUngroupedEntries = 0xFFF2;
    // kAdministratorEntries when the members or the structure flag is set,
    // else the member's group, or kUngroupedEntries when it has none.
    static uint16_t ClassifyEntryData(ConstEntryData data);

    std::unique_ptr<cStringList> ListEntryNames(uint16_t selector);
    // The names of the used group slots.
    std::unique_ptr<cStringList> ListIndexedEntryNames();
    uint16_t HasEntries();
    // The slot (1 to 8) of the group of that name, A to Z compared without
    // case; 0 when none.
    uint8_t FindEntryIndex(std::string_view name);

private:
    eng::SessionNumber Number() const;

    cEngineSession& session_;
    bool entryGroupOpen_ = false;
    uint16_t rightsWordA_ = 0;
    uint16_t rightsWordB_ = 0;
};
