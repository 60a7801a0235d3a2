// Catalog entries, body and long-value transfers, the per-kind item lists,
// and named blocks.
#include "platform/ksdbeng/store/Catalog.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/LinkedRecords.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// Bodies past this size are refused as too large.
constexpr size_t kMaxBodySize = 64u << 20;
// Entry ids are 16 bits wide and start at 1; 0 in a lookup means that no number was given.
constexpr uint16_t kMaxEntryId = 0xFFFF;
// Kinds whose saved-item list the engine keeps in a named block of the same number.
constexpr uint16_t kListedKinds[] = {8, 9, 11, 17, 18, 19, 21, 22, 23};

// FillEntry reads these columns by index, so their order must match it; EngStoreCatalogEntry also
// relies on 0 being the position and 3 the entry id. The trailing space lets a WHERE clause be
// appended directly.
constexpr const char* kEntryColumns =
    "SELECT position, kind, sub_kind, entry_id, name, second_id, dependency_flags, engine_word, length(body) "
    "FROM catalog ";

// Refuses a name with no terminator inside its field, an empty one and one over
// kMaxCatalogNameLength. The result points into `entry`, so it holds only while the entry's name
// is left alone.
std::string_view NameOf(const CatalogEntry& entry)
{
    const void* end = std::memchr(entry.Name(), 0, CatalogEntry::kNameSize);
    if (!end)
        Fail(status::kCatalogNameInvalid);
    std::string_view name(entry.Name(), static_cast<const char*>(end) - entry.Name());
    if (name.empty() || name.size() > kMaxCatalogNameLength)
        Fail(status::kCatalogNameInvalid);
    return name;
}

// Maps a position to 1..65535, so that an open entry never gets 0, the mark of a closed one:
// position 1 gives 2, 65534 gives 65535 and 65535 gives 1.
uint16_t OpenHandleOf(uint32_t position)
{
    return static_cast<uint16_t>(position % 0xFFFF + 1);
}

void FillEntry(CatalogEntry& entry, const sql::Statement& row)
{
    entry.SetStoredPosition(static_cast<uint32_t>(row.Int(0)));
    entry.SetKind(static_cast<uint16_t>(row.Int(1)));
    entry.SetSubKind(static_cast<uint16_t>(row.Int(2)));
    entry.SetEntryId(static_cast<uint16_t>(row.Int(3)));
    // Clearing the whole field and copying at most kNameSize - 1 bytes keeps the name
    // zero-terminated and leaves nothing of an earlier name behind.
    std::memset(entry.Name(), 0, CatalogEntry::kNameSize);
    std::string_view name = AsText(row.Blob(4));
    name.copy(entry.Name(), std::min(name.size(), CatalogEntry::kNameSize - 1));
    entry.SetSecondId(static_cast<uint16_t>(row.Int(5)));
    entry.SetDependencyFlags(static_cast<uint8_t>(row.Int(6)));
    entry.SetEngineWord(static_cast<uint16_t>(row.Int(7)));
    // Holds the low 16 bits only: a body of 70000 bytes shows as 4464. The full length reaches a
    // reader through TransferBlock::totalSize.
    entry.SetBodySize(static_cast<uint16_t>(row.Int(8)));
    entry.SetOpenHandle(0);
}

// The entry of an older stored report by name, by entry number, or the
// first; it has no place in the catalog and no body.
void FindStoredReport(Database& db, const char* name, uint16_t entryNo, CatalogEntry& entry)
{
    const std::vector<StoredReportName> reports = ListStoredReports(db);
    const auto found = std::find_if(reports.begin(), reports.end(), [&](const StoredReportName& report) {
        // A name outranks the number; with neither, the first report in the list matches.
        return name ? report.name == name : !entryNo || report.entry == entryNo;
    });
    if (found == reports.end())
        Fail(status::kNoCatalogEntry);
    entry = CatalogEntry{};
    entry.SetKind(catalogkind::kStoredReports);
    entry.SetSubKind(storedreports::kCatalogSubKind);
    entry.SetEntryId(found->entry);
    std::memset(entry.Name(), 0, CatalogEntry::kNameSize);
    found->name.copy(entry.Name(), std::min(found->name.size(), CatalogEntry::kNameSize - 1));
    entry.SetDependencyFlags(found->converted);
}

// Gives an empty string when no row has this position, the same as for an empty body.
std::string BodyAt(Database& db, uint32_t position)
{
    auto& row = db.Sql().Cached("SELECT body FROM catalog WHERE position = ?1");
    row.Bind(1, int64_t(position));
    // The bytes are copied out before the reset, because a column's data belongs to the current
    // row.
    std::string body = row.Step() ? std::string(AsText(row.Blob(0))) : std::string();
    row.Reset();
    return body;
}

// Registers the whole body under the block's address and hands out no data yet; the first
// EngReadEntryChunk does that. The caller must keep using the same block object until the transfer
// ends.
Transfer& BeginRead(Session& session, TransferBlock& block, std::string body)
{
    Transfer& transfer = session.Catalog().transfers[&block];
    // Drops whatever an unfinished transfer at the same address left behind, so a reused block
    // starts at offset 0.
    transfer = Transfer{};
    transfer.body = std::move(body);
    block.totalSize = static_cast<uint32_t>(transfer.body.size());
    block.chunkCapacity = kChunkCapacity;
    block.chunkLength = 0;
    block.chunkBuffer = nullptr;
    return transfer;
}

// Fails with kFatal for a block with no transfer in progress and for one running in the other
// direction, so a read cannot be continued as a write.
Transfer& TransferOf(Session& session, const TransferBlock& block, bool writing)
{
    auto found = session.Catalog().transfers.find(&block);
    if (found == session.Catalog().transfers.end() || found->second.writing != writing)
        Fail(status::kFatal);
    return found->second;
}

bool IsListedKind(uint16_t kind)
{
    return std::find(std::begin(kListedKinds), std::end(kListedKinds), kind) != std::end(kListedKinds);
}

// Returns an empty vector when the block was never written, which UpdateItemList takes as a list
// to be started.
std::vector<uint8_t> NamedBlock(Database& db, uint16_t id)
{
    auto& row = db.Sql().Cached("SELECT data FROM named_blocks WHERE id = ?1");
    row.Bind(1, int64_t(id));
    std::vector<uint8_t> data;
    if (row.Step()) {
        auto bytes = row.Blob(0);
        data.assign(bytes.begin(), bytes.end());
    }
    row.Reset();
    return data;
}

// Replaces the whole block. Callers hold a WriteScope around it and commit it themselves.
void PutNamedBlock(Database& db, uint16_t id, std::span<const uint8_t> data)
{
    db.Sql().Cached("INSERT OR REPLACE INTO named_blocks(id, data) VALUES(?1, ?2)").Bind(1, int64_t(id)).BindBlob(2, data).Run();
}

// Adds, changes (flags set) or removes (flags none) an item of a kind's list.
void UpdateItemList(Database& db, uint16_t kind, std::string_view name, std::optional<uint8_t> flags)
{
    using namespace namedblock;
    if (!IsListedKind(kind))
        return;
    std::vector<uint8_t> block = NamedBlock(db, kind);
    // A missing or too short block becomes a zeroed header, which is a list of no items.
    if (block.size() < kItemListHeader)
        block.assign(kItemListHeader, 0);
    // Takes the smaller of the stored count and the entries that really fit, so the loop stays
    // inside the block. With an 8-byte header and 44-byte entries, a 52-byte block yields 1 even
    // if its count word says 5.
    size_t count = std::min<size_t>(ReadWord(&block[6]), (block.size() - kItemListHeader) / kItemListEntry);
    // Cuts off bytes behind the last counted entry, so that an appended one lands directly after
    // it.
    block.resize(kItemListHeader + count * kItemListEntry);
    size_t found = count;
    for (size_t i = 0; i < count; ++i) {
        const char* itemName = reinterpret_cast<const char*>(&block[kItemListHeader + i * kItemListEntry + kItemListName]);
        // The length is bounded by the field, since a stored name may fill it without a
        // terminator.
        if (name == std::string_view(itemName, strnlen(itemName, kItemListEntry - kItemListName)))
            found = i;
    }
    if (!flags) {
        // Nothing to remove, so the block is not rewritten.
        if (found == count)
            return;
        auto at = block.begin() + kItemListHeader + found * kItemListEntry;
        block.erase(at, at + kItemListEntry);
        --count;
    } else {
        if (found == count) {
            // The new entry is zero-filled, which terminates its name and clears its other fields.
            // `found` still equals the old count, and that is the new entry's index, so the flags
            // below go to the right place in both cases.
            block.resize(block.size() + kItemListEntry, 0);
            uint8_t* item = &block[kItemListHeader + count * kItemListEntry];
            name.copy(reinterpret_cast<char*>(item + kItemListName), kMaxCatalogNameLength);
            ++count;
        }
        block[kItemListHeader + found * kItemListEntry + kItemListFlags] = *flags;
    }
    WriteWord(&block[6], static_cast<uint16_t>(count));
    PutNamedBlock(db, kind, block);
}

// Gives one more than the highest id of this kind and sub-kind, so gaps stay unused at first: 1,
// 2, 5 leads to 6, and an empty kind to 1. Once 65535 is taken, the lowest free id is searched
// for; with none left the call fails with kCatalogFull.
uint16_t NextEntryId(Database& db, uint16_t kind, uint16_t subKind)
{
    auto& row = db.Sql().Cached("SELECT IFNULL(MAX(entry_id), 0) FROM catalog WHERE kind = ?1 AND sub_kind = ?2");
    row.Bind(1, int64_t(kind)).Bind(2, int64_t(subKind));
    int64_t highest = row.Step() ? row.Int(0) : 0;
    row.Reset();
    if (highest < kMaxEntryId)
        return static_cast<uint16_t>(highest + 1);
    auto& used = db.Sql().Cached("SELECT 1 FROM catalog WHERE kind = ?1 AND sub_kind = ?2 AND entry_id = ?3");
    for (int64_t id = 1; id <= kMaxEntryId; ++id) {
        used.Bind(1, int64_t(kind)).Bind(2, int64_t(subKind)).Bind(3, id);
        bool taken = used.Step();
        // Reset on each turn, as the statement must be reset before new values are bound to it.
        used.Reset();
        if (!taken)
            return static_cast<uint16_t>(id);
    }
    Fail(status::kCatalogFull);
}

// Marks the current change count as seen by this session, so that EngMustCheckLayout reports only
// changes made after this point.
void SeeChanges(Session& session)
{
    session.SeeCatalogChanges(session.Db().CatalogChanges());
}

}  // namespace

// Looks up by name if one is given, else by entry number, else takes the entry with the lowest id.
// Mode 1 also holds the entry open until EngEndCatalogSearch, and a transfer block starts a read
// of the body.
Status EngFindCatalogEntry(SessionNumber sn, const char* name, uint16_t kind, uint16_t subKind, uint16_t entryNo,
                           uint16_t mode, CatalogEntry* entry, TransferBlock* transfer)
{
    return Run(sn, [&](Session& s) {
        if (!entry)
            Fail(status::kFatal);
        Database& db = s.Db();
        if (kind == catalogkind::kStoredReports && subKind == storedreports::kCatalogSubKind) {
            FindStoredReport(db, name, entryNo, *entry);
            // Its records are read by the stored-report reader, not as a body.
            if (transfer)
                Fail(status::kCatalogItemRefused);
            return;
        }
        std::string query = kEntryColumns;
        if (name)
            query += "WHERE kind = ?1 AND sub_kind = ?2 AND name = ?3";
        else if (entryNo)
            query += "WHERE kind = ?1 AND sub_kind = ?2 AND entry_id = ?3";
        else
            query += "WHERE kind = ?1 AND sub_kind = ?2 ORDER BY entry_id LIMIT 1";
        // Each of the query forms is a statement of its own, and the last has no third parameter,
        // hence the matching conditions around the bindings below.
        auto& row = db.Sql().Cached(query);
        row.Bind(1, int64_t(kind)).Bind(2, int64_t(subKind));
        if (name)
            row.BindBlob(3, AsBytes(name));
        else if (entryNo)
            row.Bind(3, int64_t(entryNo));
        if (!row.Step())
            Fail(status::kNoCatalogEntry);
        FillEntry(*entry, row);
        row.Reset();
        if (mode == 1) {
            s.Catalog().openEntries.insert(entry->StoredPosition());
            entry->SetOpenHandle(OpenHandleOf(entry->StoredPosition()));
        }
        // The body is fetched by a second statement, so a lookup without a transfer loads only its
        // length.
        if (transfer)
            BeginRead(s, *transfer, BodyAt(db, entry->StoredPosition()));
        SeeChanges(s);
    });
}

// Starts reading a long value. `argument` is the id that EngWriteEntryChunk returned in
// `storedSize` when the value was written.
Status EngBeginReadEntry(SessionNumber sn, uint16_t word, uint32_t argument, TransferBlock& transfer)
{
    return Run(sn, [&](Session& s) {
        if (word != catalogkind::kLongValue)
            Fail(status::kFatal);
        RequireReadableLongValue(s.Db(), argument);
        auto& row = s.Db().Sql().Cached("SELECT body FROM blobs WHERE id = ?1");
        row.Bind(1, int64_t(argument));
        if (!row.Step())
            Fail(status::kNoCatalogEntry);
        std::string body(AsText(row.Blob(0)));
        row.Reset();
        BeginRead(s, transfer, std::move(body));
    });
}

// Hands out the next chunk, or length 0 at the end. A body of 3 * kChunkCapacity bytes takes three
// calls with data and a fourth that ends the transfer.
Status EngReadEntryChunk(SessionNumber sn, TransferBlock& block)
{
    return Run(sn, [&](Session& s) {
        Transfer& transfer = TransferOf(s, block, false);
        size_t count = std::min<size_t>(kChunkCapacity, transfer.body.size() - transfer.offset);
        // Setting the capacity to 0 lets a caller stop early; it ends the transfer just as
        // reaching the end of the body does.
        if (block.chunkCapacity == 0 || count == 0) {
            block.chunkLength = 0;
            block.chunkBuffer = nullptr;
            // Frees the chunk as well, so `transfer` and earlier chunk pointers are dead from here
            // on. A further call with this block fails with kFatal.
            s.Catalog().transfers.erase(&block);
            return;
        }
        transfer.chunk.assign(transfer.body.begin() + transfer.offset, transfer.body.begin() + transfer.offset + count);
        transfer.offset += count;
        block.chunkBuffer = transfer.chunk.data();
        block.chunkLength = static_cast<uint32_t>(count);
    });
}

// Opens a write and gives the caller a buffer to fill. The announced `totalSize` is used for the
// limit and the reservation only; the chunks decide how long the body becomes.
Status EngBeginWriteEntry(SessionNumber sn, uint16_t kind, TransferBlock& block)
{
    return Run(sn, [&](Session& s) {
        if (s.Db().ReadOnly())
            Fail(status::kCannotWrite);
        if (block.totalSize > kMaxBodySize)
            Fail(status::kCannotWrite);
        Transfer& transfer = s.Catalog().transfers[&block];
        transfer = Transfer{};
        transfer.writing = true;
        transfer.kind = kind;
        transfer.body.reserve(block.totalSize);
        // Allocated once at full size and not resized while writing, so the pointer given out here
        // serves for every chunk.
        transfer.chunk.assign(kChunkCapacity, 0);
        block.chunkBuffer = transfer.chunk.data();
        block.chunkCapacity = kChunkCapacity;
        block.chunkLength = 0;
        block.storedSize = 0;
    });
}

// Takes `chunkLength` bytes from the buffer the caller filled. Length 0 finishes the body, and
// what `storedSize` then means depends on the kind given at the start.
Status EngWriteEntryChunk(SessionNumber sn, TransferBlock& block)
{
    return Run(sn, [&](Session& s) {
        Transfer& transfer = TransferOf(s, block, true);
        // Checked again because the real length may exceed the announced one. The transfer is
        // dropped, so the caller has to begin anew.
        if (block.chunkLength > kChunkCapacity || transfer.body.size() + block.chunkLength > kMaxBodySize) {
            s.Catalog().transfers.erase(&block);
            Fail(status::kCannotWrite);
        }
        if (block.chunkLength) {
            transfer.body.append(reinterpret_cast<const char*>(transfer.chunk.data()), block.chunkLength);
            return;
        }
        // Moved out first, because erasing the map entry destroys what `transfer` refers to.
        Transfer done = std::move(transfer);
        s.Catalog().transfers.erase(&block);
        block.chunkBuffer = nullptr;
        if (done.kind != catalogkind::kLongValue) {
            // A catalog body waits in the session, and `storedSize` is its length, which
            // EngStoreCatalogEntry must be given as `size`.
            block.storedSize = static_cast<uint32_t>(done.body.size());
            s.Catalog().writtenBody = std::move(done.body);
            return;
        }
        Database& db = s.Db();
        Database::WriteScope scope(db);
        db.Sql().Cached("INSERT INTO blobs(body) VALUES(?1)").BindBlob(1, AsBytes(done.body)).Run();
        // For a long value this is the new row's id, not a length; the caller needs it to read the
        // value back.
        block.storedSize = static_cast<uint32_t>(db.Sql().LastInsertId());
        scope.Commit();
    });
}

// Joins the entry with the body written before it. A known name is updated in place if `replace`
// is set; a new name gets a fresh id and position.
Status EngStoreCatalogEntry(SessionNumber sn, CatalogEntry& entry, uint32_t size, uint16_t replace)
{
    return Run(sn, [&](Session& s) {
        std::string_view name = NameOf(entry);
        auto& body = s.Catalog().writtenBody;
        // The size must equal the pending body's, so a body of another length than the caller
        // expects is not stored under this name.
        if (!body || body->size() != size || entry.Kind() >= catalogkind::kStoredReports)
            Fail(status::kCatalogItemRefused);
        Database& db = s.Db();
        Database::WriteScope scope(db);
        auto& existing = db.Sql().Cached(std::string(kEntryColumns) + "WHERE kind = ?1 AND sub_kind = ?2 AND name = ?3");
        existing.Bind(1, int64_t(entry.Kind())).Bind(2, int64_t(entry.SubKind())).BindBlob(3, AsBytes(name));
        bool exists = existing.Step();
        int64_t position = exists ? existing.Int(0) : 0;
        uint16_t entryId = exists ? static_cast<uint16_t>(existing.Int(3)) : 0;
        existing.Reset();
        // The pending body is kept on this refusal, so the caller may call again with `replace`
        // set without writing it anew.
        if (exists && !replace)
            Fail(status::kCatalogNameExists);
        if (exists) {
            // Position, entry id and name are left as they are, so numbers already handed out
            // still lead to this entry.
            db.Sql()
                .Cached("UPDATE catalog SET second_id = ?2, dependency_flags = ?3, engine_word = ?4, body = ?5 "
                        "WHERE position = ?1")
                .Bind(1, position)
                .Bind(2, entry.SecondId())
                .Bind(3, entry.DependencyFlags())
                .Bind(4, entry.EngineWord())
                .BindBlob(5, AsBytes(*body))
                .Run();
        } else {
            entryId = NextEntryId(db, entry.Kind(), entry.SubKind());
            db.Sql()
                .Cached("INSERT INTO catalog(kind, sub_kind, entry_id, name, second_id, dependency_flags, engine_word, "
                        "body) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
                .Bind(1, entry.Kind())
                .Bind(2, entry.SubKind())
                .Bind(3, entryId)
                .BindBlob(4, AsBytes(name))
                .Bind(5, entry.SecondId())
                .Bind(6, entry.DependencyFlags())
                .Bind(7, entry.EngineWord())
                .BindBlob(8, AsBytes(*body))
                .Run();
            // Must be read before UpdateItemList, whose own insert into named_blocks changes the
            // last insert id.
            position = db.Sql().LastInsertId();
        }
        // Inside the same scope as the row, so that the list, the change count and the catalog are
        // committed together.
        UpdateItemList(db, entry.Kind(), name, entry.DependencyFlags());
        db.BumpCatalogChanges();
        scope.Commit();
        // Given up only after the commit. Another store then needs a newly written body.
        body.reset();
        entry.SetEntryId(entryId);
        entry.SetStoredPosition(static_cast<uint32_t>(position));
        if (entry.Kind() >= catalogkind::kFirstSized && entry.Kind() <= catalogkind::kLastSized)
            entry.SetBodySize(static_cast<uint16_t>(size));
        // A nonzero handle from the caller asks for the stored entry to be held open; it is
        // computed again because the position may be new.
        if (entry.OpenHandle()) {
            s.Catalog().openEntries.insert(entry.StoredPosition());
            entry.SetOpenHandle(OpenHandleOf(entry.StoredPosition()));
        }
        SeeChanges(s);
    });
}

Status EngEndCatalogSearch(SessionNumber sn, CatalogEntry& entry)
{
    return Run(sn, [&](Session& s) {
        // Does nothing if the position is not held open.
        s.Catalog().openEntries.erase(entry.StoredPosition());
        entry.SetOpenHandle(0);
    });
}

// Removes the name under all sub-kinds of the kind. A null name is treated as empty, which NameOf
// keeps from being stored, so it normally ends in kNoCatalogEntry.
Status EngDeleteCatalogEntry(SessionNumber sn, uint16_t kind, const char* name)
{
    return Run(sn, [&](Session& s) {
        std::string_view given = name ? name : "";
        Database& db = s.Db();
        Database::WriteScope scope(db);
        db.Sql().Cached("DELETE FROM catalog WHERE kind = ?1 AND name = ?2").Bind(1, int64_t(kind)).BindBlob(2, AsBytes(given)).Run();
        // Must directly follow the DELETE, as the statements run by UpdateItemList would change
        // this number.
        if (db.Sql().Changes() == 0)
            Fail(status::kNoCatalogEntry);
        UpdateItemList(db, kind, given, std::nullopt);
        db.BumpCatalogChanges();
        scope.Commit();
        SeeChanges(s);
    });
}

// `names` is input and output: it comes in with 16-bit ids ended by a zero word or the buffer's
// end, and goes out with zero-terminated names one after another. The ids are therefore collected
// before anything is written.
Status EngListCatalogNames(SessionNumber sn, uint16_t kind, uint16_t subKind, Buffer& names, uint16_t& count)
{
    return Run(sn, [&](Session& s) {
        std::vector<uint16_t> filter;
        for (size_t at = 0; at + 2 <= names.Size(); at += 2) {
            uint16_t id = ReadWord(names.Data() + at);
            if (!id)
                break;
            filter.push_back(id);
        }
        std::string list;
        uint16_t listed = 0;
        const auto add = [&](uint16_t id, std::string_view name) {
            // No ids asked means all names. Order follows the entry ids, not the request: asking
            // for 3, 1 lists 1 first.
            if (!filter.empty() && std::find(filter.begin(), filter.end(), id) == filter.end())
                return;
            list += name;
            list.push_back(0);
            ++listed;
        };
        // The older layout's stored reports are the entries of their table.
        if (kind == catalogkind::kStoredReports && subKind == storedreports::kCatalogSubKind) {
            for (const StoredReportName& report : ListStoredReports(s.Db()))
                add(report.entry, report.name);
        } else {
            auto& rows = s.Db().Sql().Cached(
                "SELECT entry_id, name FROM catalog WHERE kind = ?1 AND sub_kind = ?2 ORDER BY entry_id");
            rows.Bind(1, int64_t(kind)).Bind(2, int64_t(subKind));
            while (rows.Step())
                add(static_cast<uint16_t>(rows.Int(0)), AsText(rows.Blob(1)));
            rows.Reset();
        }
        // An empty result still writes one zero byte, so the first name reads as empty instead of
        // as leftover ids.
        if (list.empty())
            list.push_back(0);
        // On a fixed block that is too small this fails before `count` is set.
        PutBytes(names, 0, list);
        count = listed;
    });
}

// Compares only and does not mark the changes as seen, so the flag stays set until this session
// finds, stores or deletes an entry.
Status EngMustCheckLayout(SessionNumber sn, uint8_t& flag)
{
    return Run(sn, [&](Session& s) { flag = s.Db().CatalogChanges() != s.CatalogChangesSeen(); });
}

// A block never written is not an error: `contents` stays as it was, while `reference` is set to
// the id either way, ready for EngWriteNamedBlock.
Status EngReadNamedBlock(SessionNumber sn, Buffer& contents, uint16_t blockId, uint8_t, uint32_t& reference,
                         uint16_t& readValue)
{
    return Run(sn, [&](Session& s) {
        reference = blockId;
        readValue = 0;
        auto& row = s.Db().Sql().Cached("SELECT data FROM named_blocks WHERE id = ?1");
        row.Bind(1, int64_t(blockId));
        if (!row.Step())
            return;
        std::string data(AsText(row.Blob(0)));
        row.Reset();
        // Sizes the buffer exactly, which PutBytes would not do as it only grows: a 4096-byte
        // buffer ends at 52 bytes for a 52-byte block.
        if (!contents.Resize(data.size()))
            Fail(status::kNoMemory);
        PutBytes(contents, 0, data);
    });
}

Status EngWriteNamedBlock(SessionNumber sn, std::span<const uint8_t> data, uint32_t& reference, uint8_t)
{
    return Run(sn, [&](Session& s) {
        // Only the low 16 bits name the block: 0x0001001E means block 30. An id of 0 is refused.
        auto id = static_cast<uint16_t>(reference & 0xFFFF);
        if (!id)
            Fail(status::kFatal);
        if (data.size() > kMaxNamedBlockSize)
            Fail(status::kCannotWrite);
        Database& db = s.Db();
        Database::WriteScope scope(db);
        PutNamedBlock(db, id, data);
        scope.Commit();
    });
}

}  // namespace eng
