// Engine records: field texts, storing, locks and copies.
#include "engine/EngineRecord.h"

#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The answer of the text hooks of a record that has no text form.
constexpr eng::Status kNoTextForm = 1;

// Number 0 stands for a record without a session; the destructor relies on it.
eng::SessionNumber NumberOf(const cEngineSession* session)
{
    return session ? session->GetSessionNumber() : 0;
}

}  // namespace

cEngineRecord::cEngineRecord(cEngineSession* session, uint16_t kind)
    : session_(session), sessionNumber_(NumberOf(session)), kind_(kind)
{
    // Without a session no engine record is made. When the engine refuses, the exception leaves
    // the constructor, so the destructor does not run for this object.
    if (session_)
        CheckEngineStatus(sessionNumber_, eng::EngNewRecord(sessionNumber_, handle_, kind));
}

// Takes over a record that the engine already holds. The destructor frees the handle, so the
// caller must not free it as well.
cEngineRecord::cEngineRecord(eng::RecordHandle handle, cEngineSession* session, uint16_t kind)
    : session_(session), sessionNumber_(NumberOf(session)), handle_(handle), kind_(kind)
{
}

cEngineRecord::~cEngineRecord()
{
    if (sessionNumber_ == 0 || handle_ == 0)
        return;
    // Pending long values are dropped while the handle still names a record. The status of the
    // freeing call is not checked, because an exception must not leave a destructor.
    DiscardPendingLongValues();
    eng::EngFreeRecord(sessionNumber_, handle_);
}

void cEngineRecord::RecreateRecord(cEngineSession& session, uint16_t kind)
{
    // The old record is freed under the old session number, so this has to come before the new
    // session is stored.
    if (sessionNumber_ != 0 && handle_ != 0) {
        DiscardPendingLongValues();
        eng::EngFreeRecord(sessionNumber_, handle_);
    }
    // Cleared before the engine is asked for a new record: if that call fails and throws, the
    // destructor must not find the freed handle and free it again.
    handle_ = 0;
    // The count belonged to the old record. Left above 0, it would make Lock count up for the new
    // record without asking the engine.
    lockCount_ = 0;
    session_ = &session;
    sessionNumber_ = session.GetSessionNumber();
    kind_ = kind;
    CheckEngineStatus(sessionNumber_, eng::EngNewRecord(sessionNumber_, handle_, kind));
}

cEngineDatabase& cEngineRecord::Database() const
{
    cEngineDatabase* database = session_ ? session_->GetDatabase() : nullptr;
    // kFatal makes CheckEngineStatus throw cEngineFatalError, so the dereference below is never
    // reached with a null pointer.
    if (!database)
        CheckEngineStatus(sessionNumber_, eng::status::kFatal);
    return *database;
}

// ---- Text hooks -----------------------------------------------------------

uint16_t cEngineRecord::OptionByteCount() const
{
    // The number of bytes that GetTextHandle guarantees at the front of the text for WriteOptions.
    // An override of one has to agree with the other.
    return 0;
}

void cEngineRecord::WriteOptions(uint8_t*) const {}

void cEngineRecord::ReadOptions(const uint8_t*) {}

eng::Buffer cEngineRecord::GetTextHandle()
{
    eng::Buffer text(kTextHandleBuffer);
    uint16_t length = 0;
    // For a record without a text form GetText answers 1, which the check turns into a
    // cEngineError.
    CheckEngineStatus(sessionNumber_, GetText(sessionNumber_, text, length));
    // Sized to the text, which the option bytes lead.
    if (!text.Resize(std::max<size_t>(length, OptionByteCount())))
        CheckEngineStatus(sessionNumber_, eng::status::kNoMemory);
    // The data pointer is taken after the resize, and the buffer now has room for the options even
    // when the text is shorter: length 0 with 4 option bytes gives a size of 4.
    WriteOptions(text.Data());
    return text;
}

eng::Status cEngineRecord::GetText(eng::SessionNumber, eng::Buffer&, uint16_t&)
{
    return kNoTextForm;
}

eng::Status cEngineRecord::SetText(std::span<const uint8_t>)
{
    return kNoTextForm;
}

eng::Status cEngineRecord::SetTextEx(std::span<const uint8_t>, uint16_t*)
{
    return kNoTextForm;
}

// ---- Field texts ----------------------------------------------------------

namespace {

// The field's text; empty for a field without text.
std::string ReadFieldText(eng::SessionNumber sn, eng::RecordHandle h, eng::FieldId field)
{
    uint16_t length = 0;
    // Two answers mean that there is no text: length 0 and the marker kNoText, which must not be
    // used as a size.
    CheckEngineStatus(sn, eng::EngGetFieldLength(sn, h, field, length));
    if (length == 0 || length == eng::kNoText)
        return {};
    // One byte more than the text, for the closing zero: a length of 5 needs a buffer of 6, and
    // the resize below takes the extra byte off again.
    std::string text(size_t(length) + 1, '\0');
    CheckEngineStatus(sn, eng::EngGetFieldText(sn, h, field, {text.data(), text.size()}));
    text.resize(length);
    return text;
}

uint16_t FieldLength(eng::SessionNumber sn, eng::RecordHandle h, eng::FieldId field)
{
    // The length is passed on as the engine gives it, kNoText included.
    uint16_t length = 0;
    CheckEngineStatus(sn, eng::EngGetFieldLength(sn, h, field, length));
    return length;
}

}  // namespace

cString& cEngineRecord::GetFieldText(eng::FieldId field, cString& text)
{
    const std::string found = ReadFieldText(sessionNumber_, handle_, field);
    return text.Assign(found.data(), int32_t(found.size()));
}

// Never enlarges the caller's string. A text of 10 characters for a capacity of 8 returns
// kNoMemory and leaves the string as it was, while engine failures still throw.
eng::Status cEngineRecord::GetFieldTextInto(eng::FieldId field, cString& text)
{
    const std::string found = ReadFieldText(sessionNumber_, handle_, field);
    if (found.size() > size_t(text.Capacity()))
        return eng::status::kNoMemory;
    text.Assign(found.data(), int32_t(found.size()));
    return 0;
}

eng::Status cEngineRecord::GetFieldTextForm2(eng::FieldId field, cString& text)
{
    const uint16_t length = FieldLength(sessionNumber_, handle_, field);
    // The slack must stay above 0, because a field of length 0 would otherwise give an empty
    // block, and back() below needs a last byte.
    std::string block(size_t(length) + kStoredFormSlack, '\0');
    // kEmptyValue is an answer for the caller and is returned after the text is assigned; any
    // other failure throws.
    const eng::Status status = eng::EngGetFieldRawText(sessionNumber_, handle_, field, {block.data(), block.size()});
    if (status != eng::status::kEmptyValue)
        CheckEngineStatus(sessionNumber_, status);
    block.back() = 0;
    text.Assign(block.c_str());
    return status;
}

eng::Status cEngineRecord::SetFieldText(eng::FieldId field, std::string_view text)
{
    return CheckEngineStatus(sessionNumber_, eng::EngPutFieldText(sessionNumber_, handle_, field, text));
}

eng::Status cEngineRecord::SetFieldString(eng::FieldId field, const char* text)
{
    // A null pointer counts as an empty text; a string_view must not be built from it.
    return SetFieldText(field, text ? text : "");
}

uint16_t cEngineRecord::StoreFieldValue(eng::FieldId field, std::string_view text, uint16_t modified, uint16_t mode)
{
    uint16_t answer = 0;
    CheckEngineStatus(sessionNumber_, eng::EngStoreFieldValue(sessionNumber_, handle_, field, text, modified, mode, answer));
    return answer;
}

uint16_t cEngineRecord::FieldHasText(eng::FieldId field)
{
    return FieldLength(sessionNumber_, handle_, field) != 0 ? 1 : 0;
}

uint16_t cEngineRecord::IsEmpty()
{
    cEngineDatabase& database = Database();
    // Counts down with an unsigned index: five fields are visited as 4 to 0, and a count of 0
    // skips the loop without wrapping around.
    for (uint16_t index = database.GetFieldCount(); index-- > 0;)
        if (FieldHasText(database.GetFieldIdAt(index)))
            return 0;
    return HasNoLongValues();
}

uint16_t cEngineRecord::HasNoLongValues()
{
    // The walk runs to its end, so that the engine starts the next one from
    // the first field.
    bool none = true;
    eng::LongValueInfo info;
    // Field id 0 marks the end of the walk, as does any status but kOk. A long value counts as
    // present when it is stored or when a stream is held for it.
    while (eng::EngGetLongValueInfo(sessionNumber_, handle_, 0, info) == eng::status::kOk && info.fieldId != 0)
        none = none && info.storedRef == 0 && info.heldStream == nullptr;
    return none ? 1 : 0;
}

void cEngineRecord::Clear()
{
    cEngineDatabase& database = Database();
    for (uint16_t index = database.GetFieldCount(); index-- > 0;) {
        const eng::FieldId field = database.GetFieldIdAt(index);
        // Outside a specification the engine keeps no text for a long-value
        // field; the value itself stays, as a fetched record's must.
        if (kind_ != eng::recordkind::kSpec && database.IsLongValueType(database.GetFieldType(field)))
            continue;
        // A field hidden from the user holds nothing the user could have
        // put there, and the engine refuses any change to it.
        if (database.IsFieldHidden(field))
            continue;
        // A refused change throws, which leaves the fields with lower indexes as they were.
        SetFieldText(field, {});
    }
    // Needed besides the loop, which passes over long-value fields outside a specification.
    DiscardPendingLongValues();
}

eng::Status cEngineRecord::ProbeFirstFieldLength()
{
    cEngineDatabase& database = Database();
    if (database.GetFieldCount() == 0)
        return 0;
    uint16_t length = 0;
    // The length is dropped and the status is returned unchecked, so the caller decides what a
    // failure means.
    return eng::EngGetFieldLength(sessionNumber_, handle_, database.GetFieldIdAt(0), length);
}

// ---- Storing --------------------------------------------------------------

namespace {

// The engine's flag: 1 for the program's interactive add or write.
uint16_t EngineFlag(uint16_t flag)
{
    // The sense is reversed: the callers' 0 becomes 1, and any other value becomes 0.
    return flag == 0 ? 1 : 0;
}

}  // namespace

eng::Status cEngineRecord::AddToDatabase(uint16_t flag)
{
    // Long values are stored first, and the record is added only if that succeeded. A failure
    // leaves lockCount_ unchanged, whereas Update sets it to 1.
    eng::Status status = StorePendingLongValues();
    if (status == eng::status::kOk)
        status = eng::EngAddRecord(sessionNumber_, handle_, EngineFlag(flag));
    if (status == eng::status::kOk)
        lockCount_ = 0;
    return CheckEngineStatus(sessionNumber_, status);
}

eng::Status cEngineRecord::Update(uint16_t flag)
{
    // System records have their own write call; the flag, pending long values and the lock count
    // play no part in it.
    if (kind_ >= eng::recordkind::kFirstSystemRecord)
        return CheckEngineStatus(sessionNumber_, eng::EngWriteSystemRecord(sessionNumber_, handle_));
    eng::Status status = StorePendingLongValues();
    if (status == eng::status::kOk)
        status = eng::EngUpdateRecord(sessionNumber_, handle_, EngineFlag(flag));
    // A failed write keeps the record locked.
    lockCount_ = status == eng::status::kOk ? 0 : 1;
    // Checked last, so that lockCount_ is already right when a failure throws. A count of 3
    // becomes 1 after a failed write, and a single Unlock then releases the record.
    return CheckEngineStatus(sessionNumber_, status);
}

eng::Status cEngineRecord::DeleteFromDatabase(bool held)
{
    // The pending values are gone even if the engine then refuses the deletion. That refusal is
    // returned, not thrown as in AddToDatabase and Update.
    DiscardPendingLongValues();
    const eng::Status status = eng::EngDeleteRecord(sessionNumber_, handle_, held ? 1 : 0);
    if (status == eng::status::kOk)
        lockCount_ = 0;
    return status;
}

void cEngineRecord::AddToResultSet(cResultSet& set)
{
    CheckEngineStatus(sessionNumber_, eng::EngAddToResultSet(sessionNumber_, set.GetHandle(), handle_));
}

// ---- Locks ----------------------------------------------------------------

eng::Status cEngineRecord::LockWithFlag(uint16_t* flag)
{
    // Locks nest, and only the first one asks the engine. Later calls return 0 and do not touch
    // the flag argument.
    if (lockCount_ > 0) {
        ++lockCount_;
        return 0;
    }
    uint8_t engineFlag = 0;
    const eng::Status status = eng::EngLockRecord(sessionNumber_, handle_, engineFlag);
    if (flag)
        *flag = engineFlag;
    // kAlreadyLocked is counted too although it is returned as a status, so it also needs a
    // matching Unlock.
    if (status == eng::status::kOk || status == eng::status::kAlreadyLocked)
        ++lockCount_;
    return status;
}

eng::Status cEngineRecord::Lock()
{
    return LockWithFlag(nullptr);
}

eng::Status cEngineRecord::Unlock()
{
    if (lockCount_ == 0)
        return 0;
    // Only the last of the nested locks reaches the engine: a count of 3 drops to 2 without a
    // call. If the engine refuses, the count stays and the unlock can be tried again.
    const eng::Status status = lockCount_ == 1 ? eng::EngUnlockRecord(sessionNumber_, handle_) : 0;
    if (status == eng::status::kOk)
        --lockCount_;
    return status;
}

uint8_t cEngineRecord::GetLockState()
{
    uint8_t state = 0;
    CheckEngineStatus(sessionNumber_, eng::EngGetRecordLockState(sessionNumber_, handle_, state));
    return state;
}

uint16_t cEngineRecord::IsUnlocked()
{
    // Goes by the engine's state and not by lockCount_, which Bracketed raises for a source
    // without an engine lock.
    return GetLockState() == 0 ? 1 : 0;
}

cString& cEngineRecord::GetLockInfo(cString& text)
{
    // The engine is told one byte less than the zero-filled buffer has, so the text always ends in
    // a zero.
    std::array<char, kLockInfoBuffer + 1> buffer{};
    CheckEngineStatus(sessionNumber_, eng::EngGetRecordLockInfo(sessionNumber_, handle_,
                                                                   {buffer.data(), kLockInfoBuffer}));
    return text.Assign(buffer.data());
}

uint8_t* cEngineRecord::LockData(uint32_t* size, eng::Status* status)
{
    uint32_t bytes = 0;
    uint8_t* data = nullptr;
    const eng::Status result = eng::EngLockRecordData(sessionNumber_, handle_, bytes, data);
    // Stored before the check, so the caller has the status even when the check throws; the size
    // is set only on success.
    if (status)
        *status = result;
    CheckEngineStatus(sessionNumber_, result);
    if (size)
        *size = bytes;
    return data;
}

eng::Status cEngineRecord::UnlockData()
{
    return eng::EngUnlockRecordData(sessionNumber_, handle_);
}

// ---- Copies ---------------------------------------------------------------

template <class Copy>
void cEngineRecord::Bracketed(cEngineRecord& source, Copy&& copy)
{
    // The source counts as locked for the copy without asking the engine,
    // and stops counting so afterwards the same way.
    ++source.lockCount_;
    // A destructor does the undoing, so both counts are put right even when the copy throws.
    struct Release {
        cEngineRecord& source;
        cEngineRecord& target;
        ~Release()
        {
            --source.lockCount_;
            target.Unlock();
        }
    } release{source, *this};
    // A target that was already locked goes from 1 to 2 and back to 1, and so keeps its lock. If
    // this lock fails with the count at 0, the later Unlock does nothing.
    Lock();
    copy();
}

void cEngineRecord::CopyFields(cEngineRecord& source, bool visibleOnly)
{
    cEngineDatabase& database = Database();
    for (uint16_t index = database.GetFieldCount(); index-- > 0;) {
        // The id comes from the target's database and is also used to read the source, so both
        // records must share the same fields.
        const eng::FieldId field = database.GetFieldIdAt(index);
        if (visibleOnly && database.GetFieldRight(field) != 0)
            continue;
        // A specification keeps a text for a long-value field, as for any other.
        if (kind_ != eng::recordkind::kSpec && database.IsLongValueType(database.GetFieldType(field))) {
            CopyLongValueFrom(source, field);
            continue;
        }
        const std::string text = ReadFieldText(source.sessionNumber_, source.handle_, field);
        // An empty source text does not overwrite anything. Unless the target was cleared first,
        // its own text remains.
        if (!text.empty())
            SetFieldText(field, text);
    }
}

void cEngineRecord::CopyFrom(cEngineRecord& source)
{
    // Copying a record onto itself would otherwise clear the very texts about to be read.
    if (&source == this)
        return;
    Bracketed(source, [&] {
        uint8_t raw = 0;
        CheckEngineStatus(sessionNumber_, eng::EngCanCopyRecord(sessionNumber_, source.handle_, handle_, raw));
        // The engine decides whether the record data can be taken over as one block; if not, the
        // copy goes field by field.
        if (!raw) {
            if (clearBeforeCopy_)
                Clear();
            CopyFields(source, false);
            return;
        }
        uint32_t size = 0;
        const uint8_t* data = source.LockData(&size, nullptr);
        // The result is held back until the source's data is unlocked, so a failed write does not
        // leave that data locked.
        const eng::Status written = eng::EngWriteRecordData(sessionNumber_, handle_, data, size);
        CheckEngineStatus(sessionNumber_, eng::EngUnlockRecordData(source.sessionNumber_, source.handle_));
        CheckEngineStatus(sessionNumber_, written);
    });
}

void cEngineRecord::CopyVisibleFields(cEngineRecord& source)
{
    if (&source == this)
        return;
    // Does not take the one-block path of CopyFrom, because rights are checked per field in
    // CopyFields.
    Bracketed(source, [&] {
        Clear();
        CopyFields(source, true);
    });
}

void cEngineRecord::CopyFromGuarded(cEngineRecord& source)
{
    // Puts the flag back to true, its normal value, even when the copy throws. Without this, later
    // calls of CopyFrom would stop clearing the target.
    struct Restore {
        bool& flag;
        ~Restore() { flag = true; }
    } restore{clearBeforeCopy_};
    // In a copy by fields the target now keeps a text where the source has none: a target text A
    // with an empty source stays A.
    clearBeforeCopy_ = false;
    source.ProbeFirstFieldLength();
    CopyFrom(source);
}
