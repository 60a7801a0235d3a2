// The record operations of a session: record handles, the texts of a
// record's fields (a derived field's too), adding, changing and deleting
// records under the user's rights and record locks, raw blocks, system
// records and long-value information.
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/programs/Derived.h"
#include "platform/ksdbeng/programs/ProgramState.h"
#include "platform/ksdbeng/programs/ProgramTable.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/LinkedRecords.h"
#include "platform/ksdbeng/store/Locks.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/ResultSets.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Formats.h"
#include "platform/ksdbeng/values/Values.h"

#include <algorithm>
#include <bit>

namespace eng {

namespace {

// Data and spec records carry field values; system records only bytes.
bool HasFields(const Record& record)
{
    return !record.IsSystem();
}

const Field& ValueField(Session& session, const Record& record, FieldId fid)
{
    if (!HasFields(record))
        Fail(status::kFieldRefused, static_cast<uint16_t>(fid));
    return session.Db().Fields().Require(fid);
}

// The format a data record's texts are read in (null for other records,
// which keep texts as given), fetched once for a row of texts.
const FormatBlock* FormatFor(Session& s, const Record& record)
{
    return record.IsData() ? &s.Db().Lang().Format() : nullptr;
}

void PutFieldText(Session& s, Record& record, FieldId fid, std::string_view text, const FormatBlock* format)
{
    if (record.IsData() && PutDerivedText(s, record, fid, text))
        return;
    const Field& field = ValueField(s, record, fid);
    if (field.IsLongValue() && record.kind != recordkind::kSpec)
        Fail(status::kFieldRefused, static_cast<uint16_t>(fid));
    if (record.kind == recordkind::kSpec) {
        RequireVisible(s, fid);
        RequireVisibleText(s, text);
    } else {
        RequireChangeable(s, fid);
    }
    if (text.size() > kMaxValueLength)
        Fail(status::kNoMemory);
    if (format)
        record.SetValue(field.slot, StoreFormOf(field, text, *format).stored);
    else
        record.SetValue(field.slot, text);
}

// What an add checks and runs before the record's row is written.
void PrepareAdd(Session& s, Record& record, bool bulk)
{
    if (!record.IsData() || record.id)
        Fail(status::kFatal);
    RequireRight(s, rightsmask::kEditRecords);
    RequireChangesAllowed(s, record);
    // Records added in bulk have had no record step.
    if (bulk)
        Recalculate(s, record);
}

void WriteNewRecord(Session& s, Record& record, bool bulk)
{
    Database& db = s.Db();
    Database::WriteScope scope(db, bulk, Database::Reach::kRecords,
                               db.Records().InsertIsOneStatement() ? Database::Writes::kOneStatement
                                                                   : Database::Writes::kAny);
    db.Records().Insert(record);
    scope.Commit();
}

// Bulk adds of records in one statement; false when the statement failed,
// undone with nothing else.
bool WroteTogether(Session& s, std::span<Record* const> records)
{
    Database& db = s.Db();
    Database::WriteScope scope(db, true, Database::Reach::kRecords, Database::Writes::kOneStatement);
    try {
        db.Records().InsertMany(records);
    } catch (const Failure&) {
        return false;
    }
    scope.Commit(static_cast<int>(records.size()));
    return true;
}

// Writes the rows of bulk adds checked and prepared, as many a statement
// as fit before the next commit of the held writes; the records of a
// statement that fails are written again one by one, so the one at fault
// is refused with its own failure and those before it stay.
void WriteNewRecords(Session& s, std::span<Record* const> records, uint32_t& added)
{
    Database& db = s.Db();
    for (size_t done = 0; done < records.size();) {
        const size_t room = static_cast<size_t>(std::max(db.HeldWritesBeforeCommit(), 1));
        // Whole powers of two keep the shapes of statement few.
        const size_t count = std::bit_floor(std::min({records.size() - done, db.Records().RowsAtOnce(), room}));
        std::span<Record* const> some = records.subspan(done, count);
        if (count > 1 && WroteTogether(s, some)) {
            added += static_cast<uint32_t>(count);
        } else {
            for (Record* record : some) {
                WriteNewRecord(s, *record, true);
                ++added;
            }
        }
        done += count;
    }
}

Record& StoredDataRecord(Session& session, RecordHandle h)
{
    Record& record = session.RecordOf(h);
    if (!record.IsData())
        Fail(status::kFatal);
    if (!record.id)
        Fail(status::kNoRecord);
    return record;
}

// The raw block of a record with fields: its non-empty values.
std::vector<uint8_t> Snapshot(Session& session, const Record& record)
{
    const FieldCatalogue& fields = session.Db().Fields();
    FieldTexts texts;
    for (size_t i = 0; i < fields.Count(); ++i)
        if (std::string_view value = record.Value(fields.At(i).slot); !value.empty())
            texts.emplace_back(fields.At(i).id, std::string(value));
    std::string packed = PackFieldTexts(texts);
    return {packed.begin(), packed.end()};
}

void Restore(Session& session, Record& record, std::span<const uint8_t> block)
{
    const FieldCatalogue& fields = session.Db().Fields();
    size_t used = 0;
    std::optional<FieldTexts> texts = UnpackFieldTexts(block, used);
    if (!texts)
        Fail(status::kFieldRefused);
    for (size_t i = 0; i < fields.Count(); ++i)
        if (!fields.At(i).IsLongValue() && MayChange(session, fields.At(i).id))
            record.SetValue(fields.At(i).slot, {});
    // Fields that went since the block was taken are left out, and so are
    // the fields the user may not change.
    for (const auto& [id, value] : *texts)
        if (const Field* field = fields.Find(id); field && !field->IsLongValue() && MayChange(session, id))
            record.SetValue(field->slot, value);
}

// The text a field shows: a data record's value in its display form, any
// other record's text as it is. `scratch` holds a text made for showing.
std::string_view ShownValue(Session& session, const Record& record, const Field& field, std::string& scratch)
{
    std::string_view value = record.Value(field.slot);
    if (!record.IsData() || ShownAsStored(field))
        return value;
    scratch = DisplayText(field, value, session.Db().Lang().Format());
    return scratch;
}

// A derived field's text of the record; none for a field of the database.
std::optional<std::string> DerivedOf(Session& session, Record& record, FieldId fid, TextForm form)
{
    if (!HasDerivedFields(session))
        return std::nullopt;
    return DerivedText(session, record, fid, form);
}

// The text a field shows when no more than lookups answer it: the session
// has its database open and no derived fields, the handle is a record with
// fields, the field is the database's, no long value, shown as stored (so
// any record's text is the one it shows), and its text is at hand. None sends the call the whole way, errors and all.
std::optional<std::string_view> QuickShownText(SessionNumber sn, RecordHandle h, FieldId fid)
{
    Session* session = Engine().Find(sn);
    if (!session || !session->HasDatabase() || HasDerivedFields(*session))
        return std::nullopt;
    const Record* record = session->Records().Find(h);
    if (!record || !HasFields(*record))
        return std::nullopt;
    const int32_t slot = session->Db().Fields().ShownAsStoredSlot(fid);
    if (slot < 0)
        return std::nullopt;
    return record->ValueAtHand(size_t(slot));
}

// A shown text into the caller's buffer, ended by a zero when there is room.
void PutShownText(std::string_view value, std::span<char> buffer)
{
    size_t count = std::min(value.size(), buffer.size());
    value.copy(buffer.data(), count);
    if (count < buffer.size())
        buffer[count] = 0;
}

LongValueInfo InfoOf(Record& record, const Field& field)
{
    LongValueInfo& info = record.LongValue(field.slot);
    if (!info.fieldId) {
        info = LongValueInfo{};
        info.fieldId = static_cast<uint16_t>(field.id);
        info.storedRef = record.StoredRef(field.slot);
    }
    return info;
}

// The whole way for the texts QuickShownText does not answer: derived
// fields, long values, formatted values, errors. Kept out of line so the
// quick calls stay small.
[[gnu::noinline]] Status ShownLength(SessionNumber sn, RecordHandle h, FieldId fid, uint16_t& length)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        if (std::optional<std::string> derived = DerivedOf(s, record, fid, TextForm::kShown)) {
            length = static_cast<uint16_t>(derived->size());
            return;
        }
        const Field& field = ValueField(s, record, fid);
        std::string scratch;
        length = field.IsLongValue() ? 0 : static_cast<uint16_t>(ShownValue(s, record, field, scratch).size());
    });
}

[[gnu::noinline]] Status ShownText(SessionNumber sn, RecordHandle h, FieldId fid, std::span<char> buffer)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        std::string scratch;
        std::optional<std::string> derived = DerivedOf(s, record, fid, TextForm::kShown);
        PutShownText(derived ? std::string_view(*derived) : ShownValue(s, record, ValueField(s, record, fid), scratch),
                     buffer);
    });
}

}  // namespace

Status EngNewRecord(SessionNumber sn, RecordHandle& h, uint16_t kind)
{
    return Run(sn, [&](Session& s) {
        s.Db();
        h = NewRecordHandle(s, kind);
    });
}

Status EngFreeRecord(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        if (!s.Records().Find(h))
            Fail(status::kFatal);
        if (s.HasDatabase())
            s.Db().Locks().UnlockOwner(h);
        s.Records().Recycle(h);
    });
}

Status EngGetFieldLength(SessionNumber sn, RecordHandle h, FieldId fid, uint16_t& length)
{
    // The calls that read a field run for every field of every record a
    // walk shows: most need nothing but the lookups.
    if (std::optional<std::string_view> text = QuickShownText(sn, h, fid)) {
        length = static_cast<uint16_t>(text->size());
        return status::kOk;
    }
    return ShownLength(sn, h, fid, length);
}

Status EngGetFieldText(SessionNumber sn, RecordHandle h, FieldId fid, std::span<char> buffer)
{
    if (std::optional<std::string_view> text = QuickShownText(sn, h, fid)) {
        PutShownText(*text, buffer);
        return status::kOk;
    }
    return ShownText(sn, h, fid, buffer);
}

Status EngGetFieldRawText(SessionNumber sn, RecordHandle h, FieldId fid, std::span<char> buffer)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        if (std::optional<std::string> derived = DerivedOf(s, record, fid, TextForm::kRaw)) {
            PutText(buffer, *derived);
            if (derived->empty())
                Fail(status::kEmptyValue);
            return;
        }
        const Field& field = ValueField(s, record, fid);
        std::string_view value = record.Value(field.slot);
        PutText(buffer, record.IsData() ? RawText(field, value, s.Db().Lang().Format()) : std::string(value));
        if (value.empty())
            Fail(status::kEmptyValue);
    });
}

Status EngGetFieldTextForm2(SessionNumber sn, RecordHandle h, FieldId fid, std::span<char> buffer)
{
    return Run(sn, [&](Session& s) {
        if (std::optional<std::string> derived = DerivedOf(s, s.RecordOf(h), fid, TextForm::kForm2)) {
            PutText(buffer, *derived);
            if (derived->empty())
                Fail(status::kEmptyValue);
            return;
        }
        Record& record = s.RecordOf(h);
        const Field& field = ValueField(s, record, fid);
        std::string_view stored = record.Value(field.slot);
        PutText(buffer, Form2Text(field, stored, s.Db().Lang().Format()));
        if (stored.empty())
            Fail(status::kEmptyValue);
    });
}

Status EngPutFieldText(SessionNumber sn, RecordHandle h, FieldId fid, std::string_view text)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        PutFieldText(s, record, fid, text, FormatFor(s, record));
    });
}

Status EngPutFieldTexts(SessionNumber sn, RecordHandle h, std::span<const FieldId> fields,
                        std::span<const std::string> texts)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        const FormatBlock* format = FormatFor(s, record);
        for (size_t i = 0; i < fields.size() && i < texts.size(); ++i)
            PutFieldText(s, record, fields[i], texts[i], format);
    });
}

Status EngAddRecord(SessionNumber sn, RecordHandle h, uint16_t flag)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        PrepareAdd(s, record, flag == 1);
        WriteNewRecord(s, record, flag == 1);
    });
}

Status EngAddRecords(SessionNumber sn, std::span<const RecordHandle> handles, uint32_t& added)
{
    added = 0;
    return Run(sn, [&](Session& s) {
        // A program run on a record may write (@NUMBER), and commit what is
        // held: then each record is written before the next one's programs
        // run, as one by one. So is a record with keyword rows of its own.
        const bool together = s.Db().Records().InsertIsOneStatement() && !RecalculatesRecords(s);
        const size_t batch = together ? s.Db().Records().RowsAtOnce() : 1;
        std::vector<Record*> waiting;
        // Taken out of waiting first: a refusal among them leaves none to write again.
        auto write = [&] {
            std::vector<Record*> some;
            some.swap(waiting);
            WriteNewRecords(s, some, added);
        };
        try {
            for (RecordHandle h : handles) {
                Record& record = s.RecordOf(h);
                // The same record twice is added once, and refused the second time.
                if (std::find(waiting.begin(), waiting.end(), &record) != waiting.end())
                    write();
                PrepareAdd(s, record, true);
                waiting.push_back(&record);
                if (waiting.size() >= batch)
                    write();
            }
        } catch (...) {
            // The records before the one refused are added all the same.
            write();
            throw;
        }
        write();
    });
}

Status EngUpdateRecord(SessionNumber sn, RecordHandle h, uint16_t flag)
{
    return Run(sn, [&](Session& s) {
        Record& record = StoredDataRecord(s, h);
        RequireRight(s, rightsmask::kEditRecords);
        RequireChangesAllowed(s, record);
        RecordWrite write(s, record.id);
        Database& db = s.Db();
        Database::WriteScope scope(db, flag == 1, Database::Reach::kRecords);
        if (!db.Records().Update(record))
            Fail(status::kNoRecord);
        scope.Commit();
        write.Done();
    });
}

Status EngDeleteRecord(SessionNumber sn, RecordHandle h, uint16_t flag)
{
    return Run(sn, [&](Session& s) {
        Record& record = StoredDataRecord(s, h);
        RequireRight(s, rightsmask::kDeleteRecord);
        RecordWrite write(s, record.id);
        Database& db = s.Db();
        if (flag == 1 && db.CanHoldDelete()) {
            db.HoldDelete(record.id);
        } else {
            Database::WriteScope scope(db, flag == 1, Database::Reach::kRecords);
            db.Records().Delete(record.id);
            scope.Commit();
        }
        write.Done();
        s.Sets().ForEach([&](ResultSet& set) { set.RemoveLater(record.id); });
        record.id = 0;
    });
}

Status EngCountAllRecords(SessionNumber sn, uint32_t& count)
{
    return Run(sn, [&](Session& s) { count = s.Db().Records().Count(); });
}

Status EngCanCopyRecord(SessionNumber sn, RecordHandle source, RecordHandle target, uint8_t& yes)
{
    return Run(sn, [&](Session& s) {
        const Record& from = s.RecordOf(source);
        const Record& to = s.RecordOf(target);
        yes = from.IsData() && to.IsData();
    });
}

Status EngLockRecordData(SessionNumber sn, RecordHandle h, uint32_t& size, uint8_t*& data)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        if (!record.KeepsBlock())
            record.data = Snapshot(s, record);
        record.dataLocked = true;
        size = static_cast<uint32_t>(record.data.size());
        data = record.data.data();
    });
}

Status EngUnlockRecordData(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        record.dataLocked = false;
        if (!record.KeepsBlock())
            record.data.clear();
    });
}

Status EngGetRecordSize(SessionNumber sn, RecordHandle h, uint32_t& size)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        size = static_cast<uint32_t>(!record.KeepsBlock() && !record.dataLocked ? Snapshot(s, record).size()
                                                                                : record.data.size());
    });
}

Status EngWriteRecordData(SessionNumber sn, RecordHandle h, const uint8_t* data, uint32_t size)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        std::span<const uint8_t> block(data, data ? size : 0);
        if (!record.KeepsBlock())
            Restore(s, record, block);
        else
            record.data.assign(block.begin(), block.end());
    });
}

Status EngReadSystemRecord(SessionNumber sn, uint32_t number, RecordHandle& h)
{
    h = 0;
    return Run(sn, [&](Session& s) {
        std::optional<std::vector<uint8_t>> data = ReadSystemRecordData(s.Db(), number);
        if (!data)
            Fail(status::kNoRecord);
        h = NewRecordHandle(s, static_cast<uint16_t>(number));
        Record& record = s.RecordOf(h);
        record.systemNumber = number;
        record.data = std::move(*data);
    });
}

Status EngWriteSystemRecord(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        if (!record.IsSystem())
            Fail(status::kFatal);
        Database& db = s.Db();
        Database::WriteScope scope(db);
        db.Sql()
            .Cached("UPDATE system_records SET data = ?2 WHERE number = ?1")
            .Bind(1, int64_t(record.systemNumber))
            .BindBlob(2, record.data)
            .Run();
        scope.Commit();
    });
}

Status EngReadLinkedRecord(SessionNumber sn, const uint32_t& link, uint16_t kind, RecordHandle& h)
{
    h = 0;
    return Run(sn, [&](Session& s) {
        std::optional<LinkedRecord> linked = ReadLinkedRecord(s.Db(), link);
        if (!linked || linked->kind != kind)
            Fail(status::kNoRecord);
        h = NewRecordHandle(s, kind);
        Record& record = s.RecordOf(h);
        record.link = link;
        record.data = std::move(linked->data);
        // The texts of fields that went since the record was written are left out.
        const FieldCatalogue& fields = s.Db().Fields();
        for (const auto& [id, text] : linked->texts)
            if (const Field* field = fields.Find(id); field && !field->IsLongValue())
                record.SetValue(field->slot, text);
    });
}

Status EngGetLongValueInfo(SessionNumber sn, RecordHandle h, FieldId fid, LongValueInfo& info)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        const FieldCatalogue& fields = s.Db().Fields();
        if (fid) {
            const Field& field = ValueField(s, record, fid);
            if (!field.IsLongValue())
                Fail(status::kFieldRefused, static_cast<uint16_t>(fid));
            info = InfoOf(record, field);
            return;
        }
        for (size_t& i = record.longValueWalk; HasFields(record) && i < fields.Count(); ++i) {
            if (fields.At(i).IsLongValue()) {
                info = InfoOf(record, fields.At(i++));
                return;
            }
        }
        record.longValueWalk = 0;
        info = LongValueInfo{};
    });
}

Status EngSetLongValueInfo(SessionNumber sn, RecordHandle h, FieldId fid, const LongValueInfo& info)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        const Field& field = ValueField(s, record, fid);
        if (!field.IsLongValue())
            Fail(status::kFieldRefused, static_cast<uint16_t>(fid));
        RequireChangeable(s, fid);
        LongValueInfo& kept = record.LongValue(field.slot);
        kept = info;
        kept.fieldId = static_cast<uint16_t>(fid);
    });
}

}  // namespace eng
