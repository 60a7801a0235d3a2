// The checks of values a user enters: the checked store of one value, the
// check of a whole record before it is written, and the field texts the
// checks use (input templates and validation texts) with their option
// records.
//
// A validation text is a retrieve entry on its own field; "!" before it
// makes it strict. A value meets it when the entry selects the record as
// it would be with that value: the entry's SQL runs over a one-row records
// table made of the record's values (and keyword rows of its keywords), so
// every test means exactly what it means in a retrieve.
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Values.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

namespace {

// Answers of the checked store.
constexpr uint16_t kStored = 0;
constexpr uint16_t kFailsValidation = 1;
constexpr uint16_t kNotInList = 2;
constexpr uint16_t kNotAValue = 3;
constexpr uint16_t kRefused = 4;
constexpr uint16_t kDuplicate = 5;
constexpr uint16_t kForced = 1;
// Choice words that ask for a duplicate check.
constexpr uint16_t kWarnDuplicates = 2;
constexpr uint16_t kNoDuplicates = 3;
constexpr char kStrictMark = '!';

std::string_view EntryOf(std::string_view validation)
{
    return !validation.empty() && validation[0] == kStrictMark ? validation.substr(1) : validation;
}

bool IsStrict(std::string_view validation)
{
    return !validation.empty() && validation[0] == kStrictMark;
}

// Whether the record, with `value` in `field`, meets the field's validation.
// A validation that no longer reads is no hindrance.
bool MeetsValidation(Session& session, const Record& record, const Field& field, std::string_view value)
{
    Sql condition;
    try {
        condition = CompileRetrieve(session, {{field.id, std::string(EntryOf(field.validation))}}, 0);
    } catch (const Failure&) {
        return true;
    }
    const FieldCatalogue& fields = session.Db().Fields();
    std::string columns = "id", marks = "0";
    std::vector<std::pair<FieldId, std::string_view>> words;
    for (size_t i = 0; i < fields.Count(); ++i) {
        const Field& f = fields.At(i);
        columns += ", " + ColumnOf(f.id);
        marks += ", ?";
        std::string_view text = f.id == field.id ? value : record.Value(f.slot);
        if (KindOf(f) == ValueKind::kKeyword)
            for (std::string_view word : KeywordsOf(text))
                words.emplace_back(f.id, word);
    }
    std::string keywordRows = "SELECT 0, 0, 0, '' WHERE 0";
    for (size_t i = 0; i < words.size(); ++i)
        keywordRows += i ? ", (0, ?, ?, ?)" : " UNION ALL VALUES (0, ?, ?, ?)";
    std::string text = "WITH records(" + columns + ") AS (SELECT " + marks +
                       "), keywords(record, field, position, word) AS (" + keywordRows +
                       ") SELECT count(*) FROM records WHERE " + condition.text;
    sql::Statement check(session.Db().Sql().Handle(), text);
    int index = 1;
    for (size_t i = 0; i < fields.Count(); ++i) {
        const Field& f = fields.At(i);
        if (f.IsLongValue())
            check.BindNull(index++);
        else
            BindStored(check, index++, f, f.id == field.id ? value : record.Value(f.slot));
    }
    for (size_t i = 0; i < words.size(); ++i, index += 3)
        check.Bind(index, int64_t(words[i].first)).Bind(index + 1, int64_t(i + 1)).BindText(index + 2, words[i].second);
    BindParameters(check, condition.parameters, index);
    return check.Step() && check.Int(0) > 0;
}

bool InValueList(Session& session, const Field& field, std::string_view stored)
{
    const FormatBlock& block = session.Db().Lang().Format();
    std::string_view list = field.valueList;
    for (uint16_t i = 0; i < field.valueCount && !list.empty(); ++i) {
        std::string_view item = list.substr(0, list.find('\0'));
        list.remove_prefix(std::min(list.size(), item.size() + 1));
        std::string listed = StoreFormOf(field, item, block).stored;
        bool same = IsTextKind(KindOf(field)) ? session.Db().Lang().Order().Compare(listed, stored) == 0
                                              : listed == stored;
        if (same)
            return true;
    }
    return false;
}

bool HasDuplicate(Session& session, const Record& record, const Field& field, std::string_view stored)
{
    std::string column = ColumnOf(field.id);
    std::string compared = IsTextKind(KindOf(field)) ? column + " COLLATE " + kCollationName : column;
    auto& find = session.Db().Sql().Cached("SELECT 1 FROM records WHERE " + compared + " = ?1 AND id <> ?2 LIMIT 1");
    BindStored(find, 1, field, stored);
    find.Bind(2, record.id);
    bool found = find.Step();
    find.Reset();
    return found;
}

// Why a value may not be stored as it is; 0 when it may.
uint16_t CheckValue(Session& session, const Record& record, const Field& field, const StoreResult& typed)
{
    if (typed.answer)
        return typed.answer;
    if (typed.stored.empty())
        return kStored;
    const bool strict = IsStrict(field.validation);
    if (!EntryOf(field.validation).empty() && !MeetsValidation(session, record, field, typed.stored))
        return strict ? kRefused : kFailsValidation;
    // Strict refuses a value the list lacks as it refuses one the validation
    // does not take.
    if (field.valueCount && !InValueList(session, field, typed.stored))
        return strict ? kRefused : kNotInList;
    bool checked = field.choice == kWarnDuplicates || field.choice == kNoDuplicates;
    if (checked && HasDuplicate(session, record, field, typed.stored))
        return field.choice == kNoDuplicates ? kRefused : kDuplicate;
    return kStored;
}

// A long value is there when the program set one or the record was read with one.
bool HasLongValue(const Record& record, const Field& field)
{
    size_t slot = field.slot;
    if (slot < record.longValues.size() && record.longValues[slot].fieldId) {
        // A value set and not stored yet counts: the record is checked
        // before its new values are written.
        const LongValueInfo& info = record.longValues[slot];
        if (info.valueState == valuestate::kNew)
            return info.heldStream != nullptr;
        return info.storedRef != 0;
    }
    return slot < record.storedRefs.size() && record.storedRefs[slot] != 0;
}

Record& OptionRecord(Session& session, RecordHandle h)
{
    Record& record = session.RecordOf(h);
    if (record.kind != recordkind::kOptionRecord)
        Fail(status::kFatal);
    return record;
}

// A new option record holding each field's text.
template <class Text>
RecordHandle ReadOptionRecord(Session& session, Text&& textOf)
{
    RecordHandle h = NewRecordHandle(session, recordkind::kOptionRecord);
    Record& record = session.RecordOf(h);
    const FieldCatalogue& fields = session.Db().Fields();
    for (size_t i = 0; i < fields.Count(); ++i)
        record.SetValue(fields.At(i).slot, textOf(fields.At(i)));
    return h;
}

template <class Store>
void WriteOptionRecord(Session& session, RecordHandle h, Store&& store)
{
    Record& record = OptionRecord(session, h);
    Database& db = session.Db();
    try {
        Database::WriteScope scope(db);
        for (size_t i = 0; i < db.Fields().Count(); ++i) {
            const Field& field = db.Fields().At(i);
            store(db.Fields(), field.id, record.Value(field.slot));
        }
        scope.Commit();
    } catch (const Failure&) {
        db.Fields().Load();
        throw;
    }
}

// The display texts (option record C) are kept as one setting: for each
// field that has one, its id and the text's length (two bytes each, low
// byte first), then the text.
constexpr const char* kDisplayTextsSetting = "display_texts";
constexpr size_t kMaxDisplayText = 65;

std::map<FieldId, std::string> ReadDisplayTexts(Database& db)
{
    std::map<FieldId, std::string> texts;
    const std::vector<uint8_t> bytes = db.Setting(kDisplayTextsSetting).value_or(std::vector<uint8_t>());
    size_t at = 0;
    while (bytes.size() - at >= 4) {
        const FieldId id = static_cast<FieldId>(bytes[at] | bytes[at + 1] << 8);
        const size_t length = bytes[at + 2] | bytes[at + 3] << 8;
        at += 4;
        if (length > bytes.size() - at)
            break;
        texts[id].assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    return texts;
}

void WriteDisplayTexts(Database& db, const std::map<FieldId, std::string>& texts)
{
    std::vector<uint8_t> bytes;
    for (const auto& [id, text] : texts) {
        for (size_t word : {size_t(id), text.size()}) {
            bytes.push_back(static_cast<uint8_t>(word & 0xFF));
            bytes.push_back(static_cast<uint8_t>(word >> 8));
        }
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    db.SetSetting(kDisplayTextsSetting, bytes);
}

}  // namespace

Status EngStoreFieldValue(SessionNumber sn, RecordHandle h, FieldId fid, std::string_view text, uint16_t,
                          uint16_t mode, uint16_t& answer)
{
    answer = kStored;
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        const Field& field = s.Db().Fields().Require(fid);
        if (!record.IsData()) {
            record.SetValue(field.slot, text);
            return;
        }
        if (field.IsLongValue()) {
            answer = kNotAValue;
            return;
        }
        StoreResult typed = StoreFormOf(field, text, s.Db().Lang().Format());
        if (mode != kForced)
            answer = CheckValue(s, record, field, typed);
        if (answer == kStored)
            record.SetValue(field.slot, typed.stored);
    });
}

Status EngCheckRecord(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        const FieldCatalogue& fields = s.Db().Fields();
        for (size_t i = 0; i < fields.Count(); ++i) {
            const Field& field = fields.At(i);
            std::string_view value = record.Value(field.slot);
            bool empty = field.IsLongValue() ? !HasLongValue(record, field) : value.empty();
            bool required = field.flags != 0;
            bool strictFails = !empty && !field.IsLongValue() && IsStrict(field.validation) &&
                               (!MeetsValidation(s, record, field, value) ||
                                (field.valueCount && !InValueList(s, field, value)));
            if ((required && empty) || strictFails)
                Fail(status::kFieldRefused, static_cast<uint16_t>(field.id));
        }
    });
}

Status EngSetFieldPropertyA(SessionNumber sn, FieldId fid, const char* text, uint16_t& position)
{
    return Run(sn, [&](Session& s) {
        std::string_view validation = text ? text : "";
        position = CheckEntry(s, s.Db().Fields().Require(fid), EntryOf(validation));
        if (position && IsStrict(validation))
            ++position;
    });
}

Status EngGetEntryLimit(SessionNumber sn, FieldId fid, uint16_t& limit)
{
    return Run(sn, [&](Session& s) {
        s.Db().Fields().Require(fid);
        limit = static_cast<uint16_t>(kDefaultEntryLimit);
    });
}

Status EngReadOptionRecordA(SessionNumber sn, RecordHandle& h)
{
    h = 0;
    return Run(sn, [&](Session& s) { h = ReadOptionRecord(s, [](const Field& f) { return f.pattern; }); });
}

Status EngWriteOptionRecordA(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        WriteOptionRecord(s, h, [](FieldCatalogue& fields, FieldId id, std::string_view text) {
            fields.SetPattern(id, text);
        });
    });
}

Status EngReadOptionRecordB(SessionNumber sn, RecordHandle& h)
{
    h = 0;
    return Run(sn, [&](Session& s) { h = ReadOptionRecord(s, [](const Field& f) { return f.validation; }); });
}

Status EngWriteOptionRecordB(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        const FieldCatalogue& fields = s.Db().Fields();
        Record& record = OptionRecord(s, h);
        for (size_t i = 0; i < fields.Count(); ++i) {
            const Field& field = fields.At(i);
            if (CheckEntry(s, field, EntryOf(record.Value(field.slot))))
                Fail(status::kOptionRecordRefused, static_cast<uint16_t>(field.id));
        }
        WriteOptionRecord(s, h, [](FieldCatalogue& all, FieldId id, std::string_view text) {
            all.SetValidation(id, text);
        });
    });
}

Status EngReadOptionRecordC(SessionNumber sn, RecordHandle& h)
{
    h = 0;
    return Run(sn, [&](Session& s) {
        const std::map<FieldId, std::string> texts = ReadDisplayTexts(s.Db());
        h = ReadOptionRecord(s, [&texts](const Field& f) {
            auto found = texts.find(f.id);
            return found == texts.end() ? std::string() : found->second;
        });
    });
}

// Only the fields the database has keep a text, so one of a field since
// deleted goes with the next write.
Status EngWriteOptionRecordC(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        Record& record = OptionRecord(s, h);
        Database& db = s.Db();
        std::map<FieldId, std::string> texts;
        for (size_t i = 0; i < db.Fields().Count(); ++i) {
            const Field& field = db.Fields().At(i);
            std::string_view text = record.Value(field.slot);
            if (text.size() > kMaxDisplayText)
                Fail(status::kOptionRecordRefused, static_cast<uint16_t>(field.id));
            if (!text.empty())
                texts[field.id] = std::string(text);
        }
        Database::WriteScope scope(db);
        WriteDisplayTexts(db, texts);
        scope.Commit();
    });
}

Status EngReadOptionRecordD(SessionNumber sn, RecordHandle& h)
{
    h = 0;
    return Run(sn, [&](Session& s) { h = ReadOptionRecord(s, [](const Field& f) { return f.name; }); });
}

Status EngWriteOptionRecordD(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        RequireRight(s, rightsmask::kStructure);
        Record& record = OptionRecord(s, h);
        Database& db = s.Db();
        std::vector<std::pair<FieldId, std::string>> names;
        for (size_t i = 0; i < db.Fields().Count(); ++i) {
            const Field& field = db.Fields().At(i);
            names.emplace_back(field.id, std::string(record.Value(field.slot)));
        }
        try {
            Database::WriteScope scope(db);
            db.Fields().RenameAll(names);
            scope.Commit();
        } catch (const Failure&) {
            db.Fields().Load();
            throw;
        }
    });
}

}  // namespace eng
