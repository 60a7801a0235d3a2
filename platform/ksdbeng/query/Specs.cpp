// Specification records: their text forms, saved bodies, checks and
// dependencies.
#include "platform/ksdbeng/query/Specs.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/LinkedRecords.h"
#include "platform/ksdbeng/store/Records.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// First byte of a saved body. ReadSavedBody refuses any other value, so a new layout needs a new
// number and, with it, a way to read the bodies saved under this one.
constexpr uint8_t kBodyVersion = 1;
// Legal bits of the option byte, by spec kind.
constexpr uint8_t kRetrieveOptionBits = retrieveoption::kInvert | retrieveoption::kAnyField;
constexpr uint8_t kUpdateOptionBits =
    updateoption::kNoEntryProgram | updateoption::kNoRecordStep | updateoption::kNoExitProgram;
constexpr uint16_t kSortKind = speckind::kSort;

// A text without a zero comes back whole, since find then answers npos and min picks the size.
std::string_view UpToZero(std::string_view text)
{
    return text.substr(0, std::min(text.size(), text.find('\0')));
}

// Sort letters that begin with their direction: a month or year break, or
// no letter at all, sorts ascending.
std::string DirectionFirst(std::string_view letters)
{
    std::string result;
    // Only the first letter is looked at: "MK" becomes "AMK", "DK" stays as it is, and no letters
    // become "A".
    if (letters.empty() || (letters[0] != 'A' && letters[0] != 'D'))
        result.push_back('A');
    return result.append(letters);
}

// The gate for the calls here that take a record handle. It answers the session's own record, not
// a copy, so what Fill writes is seen at once through the handle.
Record& SpecRecord(Session& session, RecordHandle h)
{
    Record& record = session.RecordOf(h);
    if (record.kind != recordkind::kSpec)
        Fail(status::kFatal);
    return record;
}

// Entries come in catalogue order, not in the order they were put in, and fields with an empty
// value are left out. The texts are copied, so they outlast a later change of the record.
SpecEntries EntriesOf(Session& session, const Record& record)
{
    SpecEntries entries;
    const FieldCatalogue& fields = session.Db().Fields();
    for (size_t i = 0; i < fields.Count(); ++i)
        if (std::string_view value = record.Value(fields.At(i).slot); !value.empty())
            entries.emplace_back(fields.At(i).id, std::string(value));
    return entries;
}

// Replaces the whole spec. Callers pass ids already found in the catalogue, because a Require that
// failed in the second loop would come after the old entries were cleared.
void Fill(Session& session, Record& record, const SpecEntries& entries)
{
    const FieldCatalogue& fields = session.Db().Fields();
    for (size_t i = 0; i < fields.Count(); ++i)
        record.SetValue(fields.At(i).slot, {});
    // A field named twice keeps the text of its last entry.
    for (const auto& [id, text] : entries)
        record.SetValue(fields.Require(id).slot, text);
}

std::string SortText(const SpecEntries& entries)
{
    std::vector<std::pair<SortEntry, FieldId>> ordered;
    for (const auto& [id, text] : entries)
        ordered.emplace_back(ReadSortEntry(text), id);
    // The sort must be stable: entries of equal level, among them those whose level 0 was read as
    // 1, stay in catalogue order. The level numbers themselves are not written, so levels 2 and 5
    // come back as 1 and 2 when the text is parsed again.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first.level < b.first.level; });
    std::string text;
    for (const auto& [entry, id] : ordered) {
        AppendWord(text, static_cast<uint16_t>(id));
        text += entry.letters;
        text.push_back(0);
    }
    // A field id of 0 ends the list, so no sort entry can use that id.
    AppendWord(text, 0);
    return text;
}

// The list ends with an empty string and one more zero, so that a reader
// that looks for a zero followed within two bytes by another (and counts
// three bytes on) takes exactly what was written.
std::string SpecText(const SpecEntries& entries)
{
    std::string text;
    for (const auto& [id, entry] : entries) {
        text += FieldToken(id);
        // A zero inside an entry would end it early and leave the rest to be read as the next
        // token, so the entry is cut there. The token before it keeps even an empty entry from
        // looking like the end of the list.
        text += UpToZero(entry);
        text.push_back(0);
    }
    text.append(2, '\0');
    return text;
}

// Entries are saved whole with their lengths, not up to a zero, because sort entries hold zeros:
// level 1 is the bytes 01 00.
std::string SavedBody(const SpecEntries& entries)
{
    std::string body(1, char(kBodyVersion));
    return body.append(PackFieldTexts(entries));
}

// Reads a saved body; `used` is set to the bytes it took. Fields that went
// since the body was saved are left out.
SpecEntries ReadSavedBody(const FieldCatalogue& fields, std::span<const uint8_t> body, size_t& used)
{
    if (body.empty() || body[0] != kBodyVersion)
        Fail(status::kNoObject);
    std::optional<FieldTexts> texts = UnpackFieldTexts(body.subspan(1), used);
    if (!texts)
        Fail(status::kNoObject);
    // UnpackFieldTexts counts from behind the version byte, which is added here. Dropping fields
    // afterwards leaves the count alone, so a caller still steps over the entire body.
    ++used;
    std::erase_if(*texts, [&](const auto& entry) { return !fields.Find(entry.first); });
    return *texts;
}

// Update specs have their own bits; all other kinds, sorts included, are held to the retrieve
// bits.
void CheckOptionByte(uint16_t kind, uint8_t option)
{
    uint8_t legal = kind == speckind::kUpdate ? kUpdateOptionBits : kRetrieveOptionBits;
    if (option & ~legal)
        Fail(status::kNoObject);
}

}  // namespace

SortEntry ReadSortEntry(std::string_view entry)
{
    SortEntry sort;
    // A word needs two bytes; a shorter entry keeps the defaults, level 1 and "A". The bytes 02 00
    // 'M' 00 read as level 2, "AM".
    if (entry.size() >= 2)
        sort.level = ReadWord(reinterpret_cast<const uint8_t*>(entry.data()));
    std::string_view letters = UpToZero(entry.size() > 2 ? entry.substr(2) : std::string_view());
    // Level 0 drops the entry's letters too: 00 00 'D' reads as level 1 ascending, not descending.
    if (sort.level == 0) {
        sort.level = 1;
        letters = "A";
    }
    if (!letters.empty())
        sort.letters = DirectionFirst(letters);
    return sort;
}

SpecEntries ParseSpecText(const FieldCatalogue& fields, std::span<const uint8_t> text, size_t optionCount)
{
    SpecEntries entries;
    std::string_view rest = AsText(text);
    // Checked first because remove_prefix must not go past the end of the text.
    if (rest.size() < optionCount)
        Fail(status::kFieldRefused);
    rest.remove_prefix(optionCount);
    while (true) {
        size_t end = rest.find('\0');
        if (end == std::string_view::npos)
            Fail(status::kFieldRefused);
        // An empty string ends the list. What follows it is not read, so the pad byte may be
        // absent and other data may come behind.
        if (end == 0)
            return entries;
        std::string_view string = rest.substr(0, end);
        auto id = ReadFieldToken(string);
        // The failure carries the field id when a token could be read but names no field, and 0
        // when there was no token.
        if (!id || !fields.Find(*id))
            Fail(status::kFieldRefused, id ? static_cast<uint16_t>(*id) : 0);
        entries.emplace_back(*id, std::string(string.substr(kTokenSize)));
        rest.remove_prefix(end + 1);
    }
}

SpecEntries ParseSortText(const FieldCatalogue& fields, std::span<const uint8_t> text)
{
    SpecEntries entries;
    size_t at = 0;
    uint16_t level = 0;
    while (true) {
        // Before each field id two bytes must remain, so a text that stops after a complete entry,
        // without the closing 0, is refused.
        if (at + 2 > text.size())
            Fail(status::kFieldRefused);
        FieldId id = static_cast<FieldId>(ReadWord(text.data() + at));
        at += 2;
        if (id == 0)
            return entries;
        std::string_view rest = AsText(text.subspan(at));
        size_t end = rest.find('\0');
        if (end == std::string_view::npos || !fields.Find(id))
            Fail(status::kFieldRefused, static_cast<uint16_t>(id));
        std::string_view letters = rest.substr(0, end);
        std::string entry;
        // The level is the entry's place in the text, counted from 1. A second entry "M" is stored
        // as 02 00 'A' 'M' 00, the form ReadSortEntry takes apart.
        AppendWord(entry, ++level);
        entry += DirectionFirst(letters);
        entry.push_back(0);
        entries.emplace_back(id, entry);
        at += end + 1;
    }
}

namespace {

void RequireVisibleIds(Session& session, const SpecEntries& entries)
{
    for (const auto& [id, text] : entries) {
        // An entry that is a token alone asks nothing of its field, so it is passed over. Sort
        // entries hold at least a level and a direction and are checked in every case.
        if (text.empty())
            continue;
        RequireVisible(session, id);
        RequireVisibleText(session, text);
    }
}

}  // namespace

void RequireVisibleSpec(Session& session, std::span<const uint8_t> retrieveText, std::span<const uint8_t> sortText)
{
    Database& db = session.Db();
    // Without restrictions the texts are not even parsed, so a malformed one is not reported from
    // here.
    if (!HasFieldRestrictions(db))
        return;
    // An empty span stands for no text at all; a retrieve text that is given has one option byte
    // in front.
    if (!retrieveText.empty())
        RequireVisibleIds(session, ParseSpecText(db.Fields(), retrieveText, 1));
    if (!sortText.empty())
        RequireVisibleIds(session, ParseSortText(db.Fields(), sortText));
}

Status EngGetSpecText(SessionNumber sn, RecordHandle h, Buffer& text, uint16_t kind, uint16_t optionCount,
                      uint16_t& length)
{
    return Run(sn, [&](Session& s) {
        SpecEntries entries = EntriesOf(s, SpecRecord(s, h));
        std::string form = kind == kSortKind ? SortText(entries) : SpecText(entries);
        // The option bytes go out as zeros for the caller to fill in. The length counts them here,
        // unlike in EngSaveSpec.
        PutBytes(text, 0, std::string(optionCount, '\0') + form);
        length = static_cast<uint16_t>(optionCount + form.size());
        // Reading out an update spec also makes its entries the session's update spec, as
        // EngLoadSpec does.
        if (kind == speckind::kUpdate)
            s.UpdateSpec() = entries;
    });
}

Status EngSetSpecText(SessionNumber sn, RecordHandle h, std::span<const uint8_t> text, uint16_t optionCount,
                      uint16_t& detail)
{
    detail = 0;
    return Run(sn, [&](Session& s) {
        Record& record = SpecRecord(s, h);
        // The text is parsed before Fill starts, so a refused text leaves the record's old entries
        // in place.
        Fill(s, record, ParseSpecText(s.Db().Fields(), text, optionCount));
    });
}

Status EngSetSortSpecText(SessionNumber sn, RecordHandle h, std::span<const uint8_t> text, uint16_t& detail)
{
    detail = 0;
    return Run(sn, [&](Session& s) {
        Record& record = SpecRecord(s, h);
        Fill(s, record, ParseSortText(s.Db().Fields(), text));
    });
}

Status EngClearSpec(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) { Fill(s, SpecRecord(s, h), {}); });
}

Status EngCheckRetrieveText(SessionNumber sn, FieldId fid, const char* text, uint16_t& position)
{
    return Run(sn, [&](Session& s) {
        s.Db().Fields().Require(fid);
        RequireVisible(s, fid);
        std::string_view entry = text ? text : "";
        RequireVisibleText(s, entry);
        // A fault in the entry is told by the position, not by the status: "1)" succeeds with
        // position 2, and 0 means nothing was found.
        position = CheckEntry(s, s.Db().Fields().Require(fid), entry);
    });
}

// Without users no field is restricted, so no spec depends on rights.
Status EngGetSpecDependencies(SessionNumber sn, RecordHandle h, uint16_t, uint8_t& flags)
{
    return Run(sn, [&](Session& s) {
        flags = SpecDependencies(s, SpecRecord(s, h));
    });
}

// Takes the flags EngGetSpecDependencies gave and weighs them for this session, so they can be
// kept and asked about without the record.
Status EngCheckSpecDependencies(SessionNumber sn, uint8_t flags, uint8_t& unusable)
{
    return Run(sn, [&](Session& s) {
        unusable = !SpecUsable(s, flags);
    });
}

Status EngSaveSpec(SessionNumber sn, RecordHandle h, Buffer& body, uint16_t, uint16_t optionCount,
                   uint16_t& length)
{
    return Run(sn, [&](Session& s) {
        std::string saved = SavedBody(EntriesOf(s, SpecRecord(s, h)));
        PutBytes(body, 0, std::string(optionCount, '\0') + saved);
        // Counts from the version byte on; the option bytes in front are left out, so the block
        // holds optionCount more.
        length = static_cast<uint16_t>(saved.size());
    });
}

Status EngLoadSpec(SessionNumber sn, RecordHandle h, std::span<const uint8_t> body, uint16_t optionCount,
                   uint16_t& used, uint16_t kind, uint8_t& engineByte)
{
    return Run(sn, [&](Session& s) {
        Record& record = SpecRecord(s, h);
        if (body.size() < optionCount)
            Fail(status::kNoObject);
        // Only the first option byte is checked. The size test above makes sure that it is there.
        if (optionCount)
            CheckOptionByte(kind, body[0]);
        size_t taken = 0;
        SpecEntries entries = ReadSavedBody(s.Db().Fields(), body.subspan(optionCount), taken);
        // Fields that no longer exist are gone from the entries by now, so only existing ones are
        // tested. This and the checks above come before Fill, so a refused body leaves the record
        // as it was.
        RequireVisibleEntries(s, entries);
        Fill(s, record, entries);
        used = static_cast<uint16_t>(taken);
        engineByte = 0;
        if (kind == speckind::kUpdate)
            s.UpdateSpec() = entries;
    });
}

// Specs of the older stored-report format; this engine's databases have none.
// A stored report's retrieve spec is a linked record whose field texts are
// the spec's entries; a field that went since is left out.
Status EngLoadStoredSpec(SessionNumber sn, RecordHandle h, uint32_t reference)
{
    return Run(sn, [&](Session& s) {
        Record& record = SpecRecord(s, h);
        std::optional<LinkedRecord> linked = ReadLinkedRecord(s.Db(), reference);
        // A reference to nothing and one to a record of another kind get the same status.
        if (!linked || linked->kind != recordkind::kStoredReportItems)
            Fail(status::kNoRecord);
        SpecEntries entries;
        // The linked record was read into a local value, so its texts can be moved out.
        for (auto& [id, text] : linked->texts)
            if (s.Db().Fields().Find(id))
                entries.emplace_back(id, std::move(text));
        Fill(s, record, entries);
    });
}

}  // namespace eng
