// The session's operations on the open database as a whole: numbered and
// linked records, the texts kept with the database, stored text items, the
// users and the holder of the database.
#include "engine/EngineSession.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/FilePath.h"

#include <algorithm>
#include <array>

namespace {

// Size is deduced from the array, so the bound given to FieldText cannot drift from the buffer the
// engine filled. The callers check the engine's status before they come here, so a failed call
// leaves the caller's strings as they were.
template <size_t Size>
cString& AssignField(cString& text, const std::array<char, Size>& field)
{
    const std::string_view found = FieldText(field.data(), field.size());
    return text.Assign(found.data(), int32_t(found.size()));
}

cString& AssignText(cString& text, const eng::Buffer& block)
{
    const std::string_view found = block.Text();
    return text.Assign(found.data(), int32_t(found.size()));
}

}  // namespace

// ---- Records --------------------------------------------------------------

std::unique_ptr<cEngineRecord> cEngineSession::ReadNumberedRecord(uint32_t number, eng::Status* status)
{
    eng::RecordHandle handle = 0;
    const eng::Status result = eng::EngReadSystemRecord(sessionNumber_, number, handle);
    // Stored before the test below, so a caller who gets no record can still learn why.
    if (status)
        *status = result;
    if (result != eng::status::kOk)
        return nullptr;
    // The cast keeps the low word as the record kind: number 0x00020005 gives kind 5.
    return std::make_unique<cEngineRecord>(handle, this, uint16_t(number));
}

std::unique_ptr<cEngineRecord> cEngineSession::ReadLinkedRecord(const uint32_t& link, uint16_t kind,
                                                                eng::Status* status)
{
    eng::RecordHandle handle = 0;
    const eng::Status result = eng::EngReadLinkedRecord(sessionNumber_, link, kind, handle);
    if (status)
        *status = result;
    if (result != eng::status::kOk)
        return nullptr;
    // `kind` serves only the engine's lookup of the link. The record object is made as kPlain
    // whatever kind was asked for.
    return std::make_unique<cEngineRecord>(handle, this, eng::recordkind::kPlain);
}

// ---- Texts of the database ------------------------------------------------

void cEngineSession::GetDatabaseTexts(cString& date, cString& time)
{
    std::array<char, kDatabaseDateBuffer> dateText{};
    std::array<char, kDatabaseTimeBuffer> timeText{};
    CheckEngineStatus(sessionNumber_, eng::EngGetOpenDatabaseTexts(sessionNumber_, dateText, timeText));
    AssignField(date, dateText);
    AssignField(time, timeText);
}

void cEngineSession::GetTextPair(cString& first, cString& second)
{
    std::array<char, kTextPairBuffer> firstText{};
    std::array<char, kTextPairBuffer> secondText{};
    CheckEngineStatus(sessionNumber_, eng::EngGetDatabaseTexts(sessionNumber_, firstText, secondText));
    AssignField(first, firstText);
    AssignField(second, secondText);
}

// Keeps the engine's order and must not be sorted, unlike the user and catalog lists: the number
// that GetValue1216 reads and SetValue1217 writes is a place in this list.
std::vector<std::string> cEngineSession::ReadNameList1159()
{
    uint16_t count = 0;
    eng::Buffer names;
    CheckEngineStatus(sessionNumber_, eng::EngReadNameList(sessionNumber_, count, names));
    std::vector<std::string> list;
    // Each name is copied into a string of its own, because the block that holds the names is gone
    // once the method returns.
    for (std::string_view name : TextsOf(std::span<const uint8_t>(names.Data(), names.Size()), count))
        list.emplace_back(name);
    return list;
}

uint16_t cEngineSession::GetValue1216()
{
    uint16_t position = 0;
    CheckEngineStatus(sessionNumber_, eng::EngGetDatabaseWord(sessionNumber_, position));
    return position;
}

void cEngineSession::SetValue1217(uint16_t position)
{
    CheckEngineStatus(sessionNumber_, eng::EngSetDatabaseWord(sessionNumber_, position));
}

// Both texts go to the engine in one call. To change one of them, read the pair with GetTextPair
// and pass the other back.
void cEngineSession::SetTextPair(const cString& first, const cString& second)
{
    CheckEngineStatus(sessionNumber_, eng::EngSetDatabaseTexts(sessionNumber_, first.Text(), second.Text()));
}

// `attributes` works both ways: the caller's word is what the engine is handed (0 without a
// pointer), and the engine's answer replaces it only after the status check. When the call throws,
// both the word and `text` keep their old values.
void cEngineSession::GetKeyedText(cString& text, uint32_t* attributes)
{
    std::array<char, kKeyedTextBuffer> keyed{};
    uint32_t word = attributes ? *attributes : 0;
    CheckEngineStatus(sessionNumber_, eng::EngGetKeyedText(sessionNumber_, keyed, word));
    if (attributes)
        *attributes = word;
    AssignField(text, keyed);
}

eng::Status cEngineSession::SetKeyedText(const cString& text, const uint32_t* attributes)
{
    // Without a pointer the engine is sent 0, not the word stored so far. A caller who wants to
    // pass the present word has to read it with GetKeyedText first.
    const uint32_t word = attributes ? *attributes : 0;
    return eng::EngSetKeyedText(sessionNumber_, text.Text(), word);
}

eng::Status cEngineSession::SetKeyedAttributes(uint32_t attributes)
{
    // Null, as opposed to an empty string, is what leaves the protection text in place.
    return eng::EngSetKeyedText(sessionNumber_, nullptr, attributes);
}

// False means only that the text does not match. A comparison the engine could not make throws, so
// the two cannot be confused.
bool cEngineSession::VerifyKeyedText(const cString& text)
{
    uint8_t matches = 0;
    CheckEngineStatus(sessionNumber_, eng::EngVerifyKeyedText(sessionNumber_, text.Text(), matches));
    return matches != 0;
}

cString& cEngineSession::GetDatabaseFileName(cString& name)
{
    // The string from DataPath lives until the end of this statement, long enough for Assign to
    // copy the name. Holding its Text() pointer in a variable for a later statement would leave
    // that pointer dangling.
    return name.Assign(cFilePath(DataPath().Text()).GetFileName());
}

void cEngineSession::GetLastErrorText(std::span<char> buffer)
{
    // An empty buffer has no room even for the terminator, and size() - 1 below would wrap around
    // to a huge length.
    if (buffer.empty())
        return;
    eng::ErrorRecord record;
    eng::EngGetLastError(sessionNumber_, &record);
    // One place stays free for the terminator: a buffer of 8 takes at most 7 characters, with the
    // zero then at index 7.
    const std::string_view text = FieldText(record.text, sizeof record.text).substr(0, buffer.size() - 1);
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = 0;
}

// ---- Stored text items ----------------------------------------------------

cString& cEngineSession::ReadTextItemWithLength(cString& text, eng::Status* status, uint16_t* length,
                                                const char* item)
{
    eng::Buffer editable(kTextHandleBuffer);
    uint16_t found = 0;
    // Cleared before the read, so that a failure leaves an empty text and not the previous one.
    // For the same reason `item` must not point into `text`.
    text.Clear();
    const eng::Status result = eng::EngReadTextItem(sessionNumber_, item, editable, found);
    if (result == eng::status::kOk)
        AssignText(text, editable);
    // Status and length are handed out before CheckEngineStatus, which throws on failure. Checked
    // first, a caller who catches the exception would find neither of them set.
    if (status)
        *status = result;
    if (length)
        *length = found;
    CheckEngineStatus(sessionNumber_, result);
    return text;
}

cString& cEngineSession::ReadTextItem(cString& text, eng::Status* status, const char* item)
{
    return ReadTextItemWithLength(text, status, nullptr, item);
}

// Answers 0 whatever the engine said, so a failed read shows only as an empty buffer and a flag of
// 0. Use GetTextItemFlag where a failure has to be noticed. `item` is read before `buffer` is
// assigned.
eng::Status cEngineSession::ReadTextItemIntoBuffer(const char* item, cString& buffer, uint8_t* flag)
{
    eng::Buffer stored(kTextHandleBuffer);
    uint16_t length = 0;
    uint8_t itemFlag = 0;
    eng::EngReadTextItemEx(sessionNumber_, item, stored, length, itemFlag);
    // The length counts the terminator; a failed read leaves it 0.
    const size_t textLength = std::min<size_t>(length > 0 ? length - 1 : 0, stored.Size());
    // A length of 13 gives 12 characters and a length of 0 gives none. The limit to the block's
    // size keeps the copy inside it should the length say more.
    buffer.Assign(reinterpret_cast<const char*>(stored.Data()), int32_t(textLength));
    if (flag)
        *flag = itemFlag;
    return 0;
}

// Makes the same engine call as ReadTextItemIntoBuffer and drops the stored form, but throws on
// failure, so a returned 0 is the engine's own flag.
uint8_t cEngineSession::GetTextItemFlag(const char* item)
{
    eng::Buffer stored(kTextHandleBuffer);
    uint16_t length = 0;
    uint8_t flag = 0;
    CheckEngineStatus(sessionNumber_, eng::EngReadTextItemEx(sessionNumber_, item, stored, length, flag));
    return flag;
}

uint8_t cEngineSession::GetItemFlags(eng::FieldId field)
{
    uint8_t flags = 0;
    CheckEngineStatus(sessionNumber_, eng::EngGetItemFlags(sessionNumber_, field, flags));
    return flags;
}

// ---- Users ----------------------------------------------------------------

std::unique_ptr<cStringList> cEngineSession::GetUserList(uint16_t selector, uint16_t* count)
{
    eng::Buffer names(kListBuffer);
    uint16_t found = 0;
    CheckEngineStatus(sessionNumber_, eng::EngListUsers(sessionNumber_, names, selector, found));
    if (count)
        *count = found;
    // AddTexts needs the number of names as well as the block, since the block may be larger than
    // the names in it.
    auto list = std::make_unique<cStringList>();
    AddTexts(*list, {names.Data(), names.Size()}, found);
    return list;
}

cString& cEngineSession::GetLockHolderName(cString& name)
{
    eng::Buffer holder(kListBuffer);
    CheckEngineStatus(sessionNumber_, eng::EngGetLockOwner(sessionNumber_, holder));
    return AssignText(name, holder);
}
