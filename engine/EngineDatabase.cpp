// The database object: field catalogue, field rights and design commits.
#include "engine/EngineDatabase.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"

#include <array>

// Puts typed methods over the engine's C-style calls for one open database, each made under the
// session number that Number() asks of session_. A getter clears a local, lets the engine fill it
// and passes the status to CheckEngineStatus, which throws on failure; a method whose caller must
// react to a refusal hands that status back instead. Name lookups and lists are built from the
// small catalogue getters. Structure edits run between BeginDesignChanges and a commit or abandon,
// and the commit also has the session refresh the rights words that gate the long-value, hidden
// and right queries.
eng::SessionNumber cEngineDatabase::Number() const
{
    return session_.GetSessionNumber();
}

// Both conditions must hold: while word A is 0, even a type with the picture bit set answers
// false.
bool cEngineDatabase::IsLongValueType(uint16_t type) const
{
    return rightsWordA_ != 0 && (type & eng::fieldtype::kPicture) != 0;
}

// ---- Field catalogue ------------------------------------------------------

uint16_t cEngineDatabase::GetFieldType(eng::FieldId field)
{
    uint16_t type = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldType(Number(), field, type));
    return type;
}

// Turns just one status, kFieldRefused, into false. Any other failure still throws, so false can't
// hide a broken session or a read error. Use `type` only after true.
bool cEngineDatabase::FindFieldType(eng::FieldId field, uint16_t& type)
{
    const eng::Status status = eng::EngGetFieldType(Number(), field, type);
    if (status == eng::status::kFieldRefused)
        return false;
    CheckEngineStatus(Number(), status);
    return true;
}

eng::Status cEngineDatabase::GetFieldName(eng::FieldId field, std::span<char> buffer)
{
    return CheckEngineStatus(Number(), eng::EngGetFieldName(Number(), field, buffer));
}

// Goes through the virtual GetFieldName, so a subclass that overrides that one also changes the
// names produced here, and with them those of GetFieldNameString, FindFieldByName and
// GetFieldNamesOfType.
eng::Status cEngineDatabase::AssignFieldName(eng::FieldId field, cString& name)
{
    std::array<char, kFieldNameBuffer> buffer{};
    const eng::Status status = GetFieldName(field, buffer);
    // FieldText is given the full buffer size as its bound, and the length of the view it returns,
    // not the buffer's, becomes the length of the name.
    const std::string_view text = FieldText(buffer.data(), buffer.size());
    name.Assign(text.data(), int32_t(text.size()));
    return status;
}

cString cEngineDatabase::GetFieldNameString(eng::FieldId field)
{
    cString name;
    AssignFieldName(field, name);
    return name;
}

// Keeps field order. The mask matches on any shared bit, so a mask of 0 gives an empty list, and a
// mask of two bits takes fields that have either one.
std::unique_ptr<cStringList> cEngineDatabase::GetFieldNamesOfType(uint16_t mask)
{
    auto names = std::make_unique<cStringList>();
    const uint16_t count = GetFieldCount();
    for (uint16_t index = 0; index < count; ++index) {
        const eng::FieldId field = GetFieldIdAt(index);
        // Hidden fields drop out before their type or name is asked for, so a caller that shows
        // this list doesn't reveal them.
        if (IsFieldHidden(field))
            continue;
        if (GetFieldType(field) & mask)
            names->AddText(GetFieldNameString(field).Bytes());
    }
    return names;
}

// Positions run from 0 to GetFieldCount() - 1. The id that comes back is what the other calls
// take; a position must not be used in its place.
eng::FieldId cEngineDatabase::GetFieldIdAt(uint16_t index)
{
    eng::FieldId field = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldId(Number(), index, field));
    return field;
}

// Costs up to two engine calls for each field, so a caller with many names to resolve should keep
// the ids.
eng::FieldId cEngineDatabase::FindFieldByName(const char* name)
{
    // A null name is sought as an empty one, since a string_view may not be built from a null
    // pointer.
    const std::string_view sought = name ? name : "";
    // Counts down so that the last of two equal names wins. The test comes before the decrement: a
    // count of 3 tries 2, 1 and 0, and a count of 0 never enters the loop, though the index is
    // unsigned.
    for (uint16_t index = GetFieldCount(); index-- > 0;) {
        const eng::FieldId field = GetFieldIdAt(index);
        if (SameNameIgnoringCase(GetFieldNameString(field).Bytes(), sought))
            return field;
    }
    return 0;
}

uint16_t cEngineDatabase::GetFieldCount()
{
    uint16_t count = 0;
    CheckEngineStatus(Number(), eng::EngCountFields(Number(), count));
    return count;
}

int32_t cEngineDatabase::GetValue1163()
{
    const uint16_t count = GetFieldCount();
    // Compares before subtracting, so a full catalogue gives 0 and the difference can't go below
    // zero.
    return count < eng::kMaxFields ? int32_t(eng::kMaxFields - count) : 0;
}

uint8_t cEngineDatabase::GetFieldFlags(eng::FieldId field)
{
    uint8_t flags = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldFlags(Number(), field, flags));
    return flags;
}

uint16_t cEngineDatabase::GetFieldAttribute(eng::FieldId field)
{
    uint16_t word = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldAttribute(Number(), field, word));
    return word;
}

// Any status but kOk gives 0, whatever its cause, and the word itself is dropped. Call this before
// GetFieldAttribute where a throw is unwanted.
uint16_t cEngineDatabase::HasFieldAttribute(eng::FieldId field)
{
    uint16_t word = 0;
    return eng::EngGetFieldAttribute(Number(), field, word) == eng::status::kOk ? 1 : 0;
}

eng::Status cEngineDatabase::SetFieldAttribute(eng::FieldId field, uint16_t word)
{
    return CheckEngineStatus(Number(), eng::EngSetFieldAttribute(Number(), field, word));
}

eng::Status cEngineDatabase::GetFieldFormat(eng::FieldId field, eng::FieldFormat& format)
{
    return CheckEngineStatus(Number(), eng::EngGetFieldFormat(Number(), field, format));
}

uint16_t cEngineDatabase::GetFieldChoice(eng::FieldId field)
{
    uint16_t word = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldPropertyC(Number(), field, word));
    return word;
}

// Reads the whole format to hand out its restriction byte alone; a caller that needs more of the
// format should call GetFieldFormat once.
uint8_t cEngineDatabase::GetFieldFormatByte(eng::FieldId field)
{
    eng::FieldFormat format;
    GetFieldFormat(field, format);
    return format.restriction;
}

// Depends on word B being current: after a change of rights the session must have set the words
// again, or the shortcut answers from the old state.
uint8_t cEngineDatabase::IsFieldHidden(eng::FieldId field)
{
    if (rightsWordB_ == 0)
        return 0;
    uint8_t hidden = 0;
    CheckEngineStatus(Number(), eng::EngIsFieldHidden(Number(), field, hidden));
    return hidden;
}

uint8_t cEngineDatabase::GetFieldRight(eng::FieldId field)
{
    if (rightsWordB_ == 0)
        return 0;
    uint8_t right = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldRight(Number(), field, right));
    return right;
}

std::unique_ptr<cStringList> cEngineDatabase::GetFieldTextList(eng::FieldId field, uint16_t* single)
{
    eng::Buffer texts(kFieldTextListBuffer);
    uint16_t count = 0;
    CheckEngineStatus(Number(), eng::EngListFieldTexts(Number(), field, count, texts));
    // A count of 0 has two meanings, told apart by the first byte: zero means no list at all,
    // anything else means one value with other values allowed. "Red" with count 0 thus becomes a
    // list of one with `single` 1, while "Red" with count 1 is a closed list with `single` 0.
    const bool oneValue = count == 0 && texts.Size() > 0 && texts.Data()[0] != 0;
    if (oneValue)
        count = 1;
    // Written on both outcomes, so the caller need not clear it first; null means the caller
    // doesn't care.
    if (single)
        *single = oneValue ? 1 : 0;
    auto list = std::make_unique<cStringList>();
    AddTexts(*list, {texts.Data(), texts.Size()}, count);
    return list;
}

std::unique_ptr<cStringList> cEngineDatabase::GetFieldTextListAt(eng::FieldId field)
{
    return GetFieldTextList(field, nullptr);
}

// ---- Design ---------------------------------------------------------------

eng::Status cEngineDatabase::BeginDesignChanges()
{
    return CheckEngineStatus(Number(), eng::EngBeginDesign(Number()));
}

eng::Status cEngineDatabase::AbandonDesignChanges()
{
    return eng::EngAbandonDesign(Number());
}

// The status comes back raw because a bad or duplicate name is an expected answer that the caller
// has to show to the user.
eng::Status cEngineDatabase::CheckFieldName(eng::FieldId field, const char* name)
{
    return eng::EngCheckFieldName(Number(), field, name);
}

eng::Status cEngineDatabase::RenameField(eng::FieldId field, const char* name)
{
    return CheckEngineStatus(Number(), eng::EngRenameField(Number(), field, name));
}

eng::Status cEngineDatabase::SetFieldTypeBlock(eng::FieldId field, const eng::FieldFormat& typeBlock)
{
    return CheckEngineStatus(Number(), eng::EngSetFieldFormat(Number(), field, typeBlock));
}

eng::Status cEngineDatabase::CommitDesignChanges()
{
    // Must come first: if the commit fails this throws, and the rights are not read again for a
    // structure that wasn't stored. For the same reason the method can only return 0.
    CheckEngineStatus(Number(), eng::EngCommitDesign(Number()));
    session_.RefreshUserRights();
    return 0;
}

eng::Status cEngineDatabase::CopyStructure(const char* name, eng::FieldId pendingId,
                                           const eng::FieldFormat& typeBlock, eng::FieldId& newId)
{
    // `newId` is to be used only when the status is not kFieldNotCreated; other failures throw
    // before the caller sees it.
    const eng::Status status = eng::EngCopyStructure(Number(), name, pendingId, typeBlock, newId);
    if (status == eng::status::kFieldNotCreated)
        return status;
    return CheckEngineStatus(Number(), status);
}

eng::Status cEngineDatabase::SetStructureWord(eng::FieldId field)
{
    return eng::EngSetStructureWord(Number(), field);
}

// Success of the call and correctness of the formula are separate answers: a returned status
// doesn't mean the text is good, so look at `position` too. The engine takes mode and position in
// the opposite order to this method.
eng::Status cEngineDatabase::CheckFormula(const char* text, uint16_t& position, uint16_t mode)
{
    return CheckEngineStatus(Number(), eng::EngCheckFormula(Number(), text, mode, position));
}

eng::Status cEngineDatabase::GetFieldSet(eng::FormatBlock& block)
{
    return CheckEngineStatus(Number(), eng::EngGetFieldSet(Number(), block));
}

eng::Status cEngineDatabase::PutFieldSet(const eng::FormatBlock& block)
{
    return CheckEngineStatus(Number(), eng::EngPutFieldSet(Number(), block));
}

// ---- Field properties -----------------------------------------------------

eng::Status cEngineDatabase::SetFieldChoice(eng::FieldId field, uint16_t word)
{
    return CheckEngineStatus(Number(), eng::EngSetFieldPropertyC(Number(), field, word));
}

// Passes the text to the engine's set request for property A, and the fault position is an extra
// answer of that request, to be read beside the status.
eng::Status cEngineDatabase::CheckMarkedText(eng::FieldId field, const char* text, uint16_t& position)
{
    return CheckEngineStatus(Number(), eng::EngSetFieldPropertyA(Number(), field, text, position));
}

cString cEngineDatabase::GetValueLines(eng::FieldId field)
{
    eng::Buffer texts(kFieldTextListBuffer);
    uint16_t count = 0;
    CheckEngineStatus(Number(), eng::EngListFieldTexts(Number(), field, count, texts));
    // One value with other values allowed comes with count 0.
    std::string_view rest(reinterpret_cast<const char*>(texts.Data()), texts.Size());
    cString lines;
    // The upper bound of at least 1 lets the single open value through when the count is 0; a
    // field without a list also enters once, then leaves at the empty value. Count 2 with "red",
    // zero, "blue", zero gives "red\r\nblue".
    for (uint16_t i = 0; i < std::max<uint16_t>(count, 1) && !rest.empty(); ++i) {
        const std::string_view value = rest.substr(0, rest.find('\0'));
        // Steps over the value and its closing zero. The minimum covers a last value that fills
        // the buffer with no zero after it, where one more byte would pass the end.
        rest.remove_prefix(std::min(rest.size(), value.size() + 1));
        if (value.empty())
            break;
        // The separator goes before each value but the first, so the text has no trailing line
        // break.
        if (i)
            lines.Append("\r\n");
        lines.Append(cString(std::string(value)));
    }
    return lines;
}

// Reverse of GetValueLines: each line becomes a zero-terminated text, and the engine gets the
// count along with the block. Text without a filled line sends count 0 and an empty block.
eng::Status cEngineDatabase::SetValueLines(eng::FieldId field, const cString& lines)
{
    std::string texts;
    uint16_t count = 0;
    std::string_view rest(lines.Text(), lines.Length());
    while (!rest.empty()) {
        // Splits at either character alone, so "\r\n" yields an extra empty line that is then
        // skipped. "red\r\nblue" is cut into "red", "" and "blue", and is sent as two texts. Lines
        // ended by "\n" alone work too.
        const size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty())
            continue;
        texts.append(line).push_back('\0');
        ++count;
    }
    return CheckEngineStatus(Number(), eng::EngSetFieldTexts(Number(), field, count, texts));
}

bool cEngineDatabase::IsFieldRequired(eng::FieldId field)
{
    return GetFieldFlags(field) != 0;
}

eng::Status cEngineDatabase::SetFieldRequired(eng::FieldId field, bool required)
{
    return CheckEngineStatus(Number(), eng::EngSetFieldFlags(Number(), field, required ? 1 : 0));
}

cString cEngineDatabase::GetFieldHelp(eng::FieldId field)
{
    eng::Buffer text(kFieldHelpBuffer);
    uint16_t length = 0;
    CheckEngineStatus(Number(), eng::EngReadFieldHelp(Number(), field, text, length));
    // Takes the length from the engine, not from a closing zero, and caps it at the buffer size so
    // that a longer reported length can't read past the buffer.
    return cString(std::string(reinterpret_cast<const char*>(text.Data()), std::min<size_t>(length, text.Size())));
}

eng::Status cEngineDatabase::SetFieldHelp(eng::FieldId field, const cString& text)
{
    return CheckEngineStatus(Number(), eng::EngSetFieldHelp(Number(), field, text.Bytes()));
}

uint16_t cEngineDatabase::GetPatternCode(const char* text)
{
    uint16_t code = 0;
    CheckEngineStatus(Number(), eng::EngGetPatternCode(Number(), text, code));
    return code;
}

cString cEngineDatabase::GetPatternText(uint16_t code)
{
    std::array<char, kPatternTextBuffer> text{};
    CheckEngineStatus(Number(), eng::EngGetPatternText(Number(), code, text));
    return cString(text.data());
}

// The status is checked before the handle is wrapped, so a failed read throws and no record object
// is built around handle 0. The other Read methods that return a record keep this order.
std::unique_ptr<cEngineRecord> cEngineDatabase::ReadOptionRecordA()
{
    eng::RecordHandle handle = 0;
    CheckEngineStatus(Number(), eng::EngReadOptionRecordA(Number(), handle));
    return std::make_unique<cEngineRecord>(handle, &session_, 0);
}

eng::Status cEngineDatabase::WriteOptionRecordA(const cEngineRecord& record)
{
    return CheckEngineStatus(Number(), eng::EngWriteOptionRecordA(Number(), record.GetHandle()));
}

std::unique_ptr<cEngineRecord> cEngineDatabase::ReadOptionRecordB()
{
    eng::RecordHandle handle = 0;
    CheckEngineStatus(Number(), eng::EngReadOptionRecordB(Number(), handle));
    return std::make_unique<cEngineRecord>(handle, &session_, 0);
}

// Only the refusal is returned, as it means a user's text is at fault and can be corrected; the
// remaining failures throw. A caller must therefore test the result and not rely on an exception.
eng::Status cEngineDatabase::WriteOptionRecordB(const cEngineRecord& record)
{
    const eng::Status status = eng::EngWriteOptionRecordB(Number(), record.GetHandle());
    return status == eng::status::kOptionRecordRefused ? status : CheckEngineStatus(Number(), status);
}

std::unique_ptr<cEngineRecord> cEngineDatabase::ReadOptionRecordC()
{
    eng::RecordHandle handle = 0;
    CheckEngineStatus(Number(), eng::EngReadOptionRecordC(Number(), handle));
    return std::make_unique<cEngineRecord>(handle, &session_, 0);
}

eng::Status cEngineDatabase::WriteOptionRecordC(const cEngineRecord& record)
{
    const eng::Status status = eng::EngWriteOptionRecordC(Number(), record.GetHandle());
    return status == eng::status::kOptionRecordRefused ? status : CheckEngineStatus(Number(), status);
}

std::unique_ptr<cEngineRecord> cEngineDatabase::ReadOptionRecordD()
{
    eng::RecordHandle handle = 0;
    CheckEngineStatus(Number(), eng::EngReadOptionRecordD(Number(), handle));
    return std::make_unique<cEngineRecord>(handle, &session_, 0);
}

eng::Status cEngineDatabase::WriteOptionRecordD(const cEngineRecord& record)
{
    return CheckEngineStatus(Number(), eng::EngWriteOptionRecordD(Number(), record.GetHandle()));
}

std::unique_ptr<cEngineRecord> cEngineDatabase::ReadFieldTable(uint16_t& first, uint16_t& second)
{
    eng::RecordHandle handle = 0;
    CheckEngineStatus(Number(), eng::EngReadFieldTable(Number(), handle, first, second));
    return std::make_unique<cEngineRecord>(handle, &session_, 0);
}

// A program that fails its check shows in `result`, not as an exception, so `result` must be
// tested after a normal return before the table is taken as stored.
eng::Status cEngineDatabase::WriteFieldTable(const cEngineRecord& record, uint16_t& result, eng::FieldId& field,
                                             uint16_t& number, uint16_t first, uint16_t second)
{
    eng::RecordHandle stored = 0;
    return CheckEngineStatus(Number(), eng::EngWriteFieldTable(Number(), record.GetHandle(), eng::checkmode::kStructure,
                                                               result, field, number, first, second, stored));
}

// Uses the same engine request as WriteFieldTable, but in layout mode, with `entry` in the first
// statement number's place and 0 for the second.
std::unique_ptr<cEngineRecord> cEngineDatabase::CheckLayoutPrograms(cEngineRecord& record, uint16_t entry,
                                                                    uint16_t& result, eng::FieldId& field,
                                                                    uint16_t& number)
{
    eng::RecordHandle stored = 0;
    CheckEngineStatus(Number(), eng::EngWriteFieldTable(Number(), record.GetHandle(), eng::checkmode::kLayout, result,
                                                        field, number, entry, 0, stored));
    // Null covers both a failed check and a pass that gave no stored record; `result` tells the
    // caller which it was.
    if (result != 0 || stored == 0)
        return nullptr;
    // The new record takes over the kind of the one passed in, unlike the records read from the
    // database here, which get 0.
    return std::make_unique<cEngineRecord>(stored, &session_, record.GetKind());
}

eng::Status cEngineDatabase::RegisterFormFields(std::span<const eng::FormFieldEntry> fields, uint16_t entry)
{
    return eng::EngRegisterFormFields(Number(), fields, entry);
}

std::vector<uint8_t> cEngineDatabase::ReadTextTable()
{
    eng::RecordHandle handle = 0;
    CheckEngineStatus(Number(), eng::EngReadDesignRecord(Number(), handle));
    cEngineRecord record(handle, &session_, 0);
    uint32_t size = 0;
    uint8_t* data = nullptr;
    CheckEngineStatus(Number(), eng::EngLockRecordData(Number(), handle, size, data));
    // Copies the bytes while the record is locked, because the engine's pointer is meant for use
    // between lock and unlock only. A size of 0 gives an empty vector.
    std::vector<uint8_t> block(data, data + size);
    CheckEngineStatus(Number(), eng::EngUnlockRecordData(Number(), handle));
    return block;
}

// Reads the design record first because the block is put into that existing record, which is then
// written back.
void cEngineDatabase::WriteTextTable(std::span<const uint8_t> block)
{
    eng::RecordHandle handle = 0;
    CheckEngineStatus(Number(), eng::EngReadDesignRecord(Number(), handle));
    cEngineRecord record(handle, &session_, 0);
    // Changes the data of the record held by the handle; the write after it is what hands the
    // record back to the database. Both steps are needed, in this order.
    CheckEngineStatus(Number(), eng::EngWriteRecordData(Number(), handle, block.data(), uint32_t(block.size())));
    CheckEngineStatus(Number(), eng::EngWriteDesignRecord(Number(), handle));
}
