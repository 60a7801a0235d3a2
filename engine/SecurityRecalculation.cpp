// The security recalculation of saved items and the conversion of stored
// reports, over the engine's tables read within their blocks.
#include "engine/SecurityRecalculation.h"

#include "engine/CatalogItem.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "platform/ksutil/LittleEndian.h"
#include "engine/NamedBlock.h"
#include "engine/SavedSpec.h"
#include "engine/StringList.h"

#include <map>
#include <string>

namespace {

// The two negative values lie outside the percentages, so a receiver can tell the start and end
// marks from progress.
constexpr int16_t kProgressStart = -2;
constexpr int16_t kProgressEnd = -1;
constexpr int16_t kProgressFull = 100;

// The map is made at the first call, so a maker can be registered from another file's static
// initialiser whatever the order in which the files are initialised.
std::map<uint16_t, cSavedItemMaker>& Makers()
{
    static std::map<uint16_t, cSavedItemMaker> makers;
    return makers;
}

cStoredReportConverterMaker& ConverterMaker()
{
    static cStoredReportConverterMaker maker = nullptr;
    return maker;
}

// Each instance has the signature of cSavedItemMaker, the same shape as the makers that other
// subsystems register.
template <class Item>
std::unique_ptr<cCatalogItem> Make(cEngineSession& session)
{
    return std::make_unique<Item>(session);
}

// A record's data block, addressed while the guard lives.
class LockedData {
public:
    explicit LockedData(cEngineRecord& record) : record_(record)
    {
        uint32_t size = 0;
        uint8_t* data = record.LockData(&size, nullptr);
        // Null data gives an empty span whatever the size says, so code that checks offsets
        // against the span's size reads nothing.
        bytes_ = {data, data ? size : 0};
    }
    ~LockedData() { record_.UnlockData(); }
    LockedData(const LockedData&) = delete;
    LockedData& operator=(const LockedData&) = delete;

    // The span is writable and points into the record itself: what ConvertStoredReports stores
    // through it is what Update later saves. It must not be kept beyond the guard.
    std::span<uint8_t> Bytes() const { return bytes_; }

private:
    cEngineRecord& record_;
    std::span<uint8_t> bytes_;
};

// A numbered system record locked for the time of the work; none when the
// engine has none.
class HeldRecord {
public:
    HeldRecord(cEngineSession& session, uint32_t number) : record_(session.ReadNumberedRecord(number))
    {
        // A record that cannot be locked is dropped and Get answers null, the same as when there
        // is none. The destructor therefore unlocks only what was locked.
        if (record_ && record_->Lock() != 0)
            record_.reset();
    }
    ~HeldRecord()
    {
        if (record_)
            record_->Unlock();
    }
    HeldRecord(const HeldRecord&) = delete;
    HeldRecord& operator=(const HeldRecord&) = delete;

    cEngineRecord* Get() const { return record_.get(); }

private:
    std::unique_ptr<cEngineRecord> record_;
};

// Tells the fatal error of a field hidden from the user from other failures. Both the security
// status and a detail within the hidden-field range, ends included, are needed.
bool HidesAField(const cEngineFatalError& error)
{
    const uint16_t detail = error.GetErrorRecord().detailB;
    return error.GetStatus() == eng::status::kFatalSecurity && detail >= eng::status::kHiddenFieldDetail &&
           detail <= eng::status::kLastHiddenFieldDetail;
}

// Answers the percentage the bar has reached, from which the caller goes on. Without a converter
// or the record that is 0, and the kinds get the whole bar.
int16_t ConvertStoredReportsOf(cEngineSession& session, const std::function<void(int16_t)>& progress)
{
    const cStoredReportConverterMaker maker = ConverterMaker();
    HeldRecord reports(session, eng::recordkind::kStoredReportsRecord);
    if (!maker || !reports.Get())
        return 0;
    const std::unique_ptr<cStoredReportConverter> converter = maker(session);
    converter->BeginConvert();
    int16_t percent = 0;
    {
        LockedData table(*reports.Get());
        percent = ConvertStoredReports(table.Bytes(), *converter, progress);
        converter->EndConvert();
        // The results sit in the locked data, so the record is updated inside this block, before
        // the table guard unlocks it.
        reports.Get()->Update(1);
    }
    return percent;
}

}  // namespace

// ---- Item classes -----------------------------------------------------------

void RegisterSavedItemMaker(uint16_t kind, cSavedItemMaker maker)
{
    if (maker)
        Makers()[kind] = maker;
    else
        Makers().erase(kind);
}

void RegisterStoredReportConverter(cStoredReportConverterMaker maker)
{
    ConverterMaker() = maker;
}

// The built-in kinds are matched first, so a maker registered for one of them is never called.
// Null tells RefreshSavedItemsOfKind to leave the kind alone.
std::unique_ptr<cCatalogItem> MakeSavedItem(uint16_t kind, cEngineSession& session)
{
    switch (kind) {
    case eng::catalogkind::kRetrieve:
        return Make<cSavedRetrieveSpec>(session);
    case eng::catalogkind::kSort:
        return Make<cSavedSortSpec>(session);
    case eng::catalogkind::kMassUpdate:
        return Make<cSavedUpdateSpec>(session);
    case eng::catalogkind::kExport:
        return Make<cSavedExportSpec>(session);
    case eng::catalogkind::kKind18:
        return Make<cSavedKind18Item>(session);
    case eng::catalogkind::kCopy:
        return Make<cSavedCopySpec>(session);
    default: {
        const auto found = Makers().find(kind);
        return found == Makers().end() ? nullptr : found->second(session);
    }
    }
}

// ---- The tables ---------------------------------------------------------------

std::vector<uint16_t> QualifyingKinds(std::span<const uint8_t> kindTable, std::span<const uint8_t> recheckRecord,
                                      uint16_t mask)
{
    std::vector<uint16_t> kinds;
    // The condition asks for a whole entry, so a cut-off one at the end of the block is not read.
    for (size_t at = 0; at + eng::namedblock::kKindTableEntry <= kindTable.size();
         at += eng::namedblock::kKindTableEntry) {
        const uint16_t kind = WordAt(kindTable.data(), at);
        if (kind == 0)
            break;
        const uint8_t flagsA = kindTable[at + eng::namedblock::kKindTableFlagsA];
        const uint8_t flagsB = kindTable[at + eng::namedblock::kKindTableFlagsB];
        // For kind 9 the value starts at 27 + 4 * 9 = 63 and needs a record of at least 67 bytes.
        // A shorter record counts as unmarked, so an empty one lets no kind through.
        const size_t value = eng::recordkind::kRecheckValues + 4 * size_t(kind);
        const bool marked = value + 4 <= recheckRecord.size() && LongAt(recheckRecord.data(), value) != 0;
        if (!(flagsA & eng::namedblock::kNeverRechecked) && marked && (flagsB & eng::kSecurityDependent) &&
            (flagsB & mask) == 0)
            kinds.push_back(kind);
    }
    return kinds;
}

std::vector<cSavedItemEntry> SavedItemEntries(std::span<const uint8_t> block)
{
    std::vector<cSavedItemEntry> entries;
    if (block.size() < eng::namedblock::kItemListHeader)
        return entries;
    const size_t count = WordAt(block.data(), eng::namedblock::kItemListCount);
    // The stored count is only an upper limit. With a count of 5 in a block of 100 bytes, entries
    // start at 8 and 52; a third would run from 96 to 140, so two are returned.
    for (size_t i = 0; i < count; ++i) {
        const size_t at = eng::namedblock::kItemListHeader + i * eng::namedblock::kItemListEntry;
        if (at + eng::namedblock::kItemListEntry > block.size())
            break;
        const char* name = reinterpret_cast<const char*>(block.data() + at + eng::namedblock::kItemListName);
        // The flags are given as an offset for writing later, 14 for the first entry. The name is
        // a view, so the entries must not outlive the block's contents.
        entries.push_back({at + eng::namedblock::kItemListFlags,
                           FieldText(name, eng::namedblock::kItemListEntry - eng::namedblock::kItemListName)});
    }
    return entries;
}

int16_t ConvertStoredReports(std::span<uint8_t> reportsRecord, cStoredReportConverter& converter,
                             const std::function<void(int16_t)>& progress)
{
    // The entries are collected first because the share of each step depends on how many there
    // are.
    std::vector<size_t> convertible;
    for (size_t i = 0; i < recalc::kReportEntries; ++i) {
        const size_t at = recalc::kReportsTable + i * recalc::kReportEntrySize;
        if (at + recalc::kReportEntrySize > reportsRecord.size())
            break;
        if (reportsRecord[at] != 0 && reportsRecord[at + recalc::kReportType] == recalc::kOldColumnarReport)
            convertible.push_back(at);
    }
    if (convertible.empty())
        return 0;
    // The conversion fills the first n / 10 + 20 percent of the bar, in n
    // equal steps; the whole part of the running total is what is shown.
    const size_t n = convertible.size();
    const size_t share = n / 10 + 20;
    int16_t reported = 0;
    for (size_t done = 1; done <= n; ++done) {
        const size_t at = convertible[done - 1];
        const std::span<const uint8_t, recalc::kReportEntrySize> entry(reportsRecord.data() + at,
                                                                       recalc::kReportEntrySize);
        reportsRecord[at + recalc::kReportConverted] = converter.ConvertStoredReport(entry);
        // With 3 reports the share is 20 and the steps show 6, 13 and 20. With 50 it is 25: the
        // first gives 0 and is not reported, the second gives 1. Percentages therefore only rise,
        // and the last is the full share.
        const int16_t whole = int16_t(done * share / n);
        if (whole > reported) {
            reported = whole;
            progress(reported);
        }
    }
    return reported;
}

// ---- The recalculation --------------------------------------------------------

uint16_t RefreshSavedItemsOfKind(uint16_t kind, cEngineSession& session)
{
    cNamedBlock block(kind, session);
    if (block.Read(0) != 0)
        return 0;
    std::unique_ptr<cCatalogItem> item = MakeSavedItem(kind, session);
    if (!item)
        return 0;
    // The names stay valid through the loop although the block is changed, because only the flag
    // byte of an entry is written and the name lies behind it.
    const std::vector<cSavedItemEntry> entries = SavedItemEntries(block.Contents());
    for (const cSavedItemEntry& entry : entries) {
        // The view need not end in a zero byte, which c_str supplies.
        const std::string name(entry.name);
        uint8_t flags = 0;
        // One item object serves the whole list, so what the previous entry left in it must go
        // before the next read.
        item->Reset();
        try {
            item->ReadFromCatalog(name.c_str(), 0, 0);
            flags = item->GetDependencyFlags();
        } catch (const cEngineFatalError& error) {
            // Any other fatal error leaves the function before Write is reached, so the flags
            // gathered so far are not written by it.
            if (!HidesAField(error))
                throw;
            const cEngineDatabase* database = session.GetDatabase();
            // The rights word decides only whether the item is reported; it is marked unusable in
            // either case.
            if (database && database->GetRightsWordB() == 0)
                session.ReportItemError(kind, name.c_str());
            flags = eng::namedblock::kUnusableItem;
        }
        block.Contents()[entry.flagsAt] = flags;
    }
    item.reset();
    if (!entries.empty())
        block.Write();
    return 0;
}

uint16_t RecalculateSecurity(cEngineSession& session, uint16_t mask)
{
    // A nonzero mask is turned round, so QualifyingKinds refuses a kind with any B flag outside
    // the bits passed in. For 0x0004 the mask becomes 0xFFFB: flags 0x04 pass, 0x0C do not. Since
    // the security bit is itself required, a nonzero mask without it lets no kind through. Zero
    // stays zero and refuses nothing.
    if (mask != 0)
        mask = uint16_t(~mask);
    const auto progress = [&session](int16_t percent) { session.OnConvertProgress(percent); };
    HeldRecord recheck(session, eng::recordkind::kRecheckRecord);
    std::vector<uint8_t> recheckValues;
    if (recheck.Get()) {
        LockedData data(*recheck.Get());
        // The values are copied so that the data is unlocked before the items are re-read, while
        // the record itself stays locked until the function returns.
        recheckValues.assign(data.Bytes().begin(), data.Bytes().end());
    }
    progress(kProgressStart);
    int16_t percent = mask == 0 ? ConvertStoredReportsOf(session, progress) : 0;
    uint16_t result = 0;
    cNamedBlock kindTable(eng::namedblock::kKindTable, session);
    if (kindTable.Read(0) != 0) {
        result = recalc::kNoKindTable;
    } else {
        const std::vector<uint16_t> kinds = QualifyingKinds(kindTable.Contents(), recheckValues, mask);
        // Whole division can fall short: from 20 percent with 3 kinds the step is 26, giving 46,
        // 72 and 98. The 100 sent after the loop closes the gap. Testing for no kinds avoids a
        // division by zero.
        const int16_t step = kinds.empty() ? 0 : int16_t((kProgressFull - percent) / int(kinds.size()));
        for (const uint16_t kind : kinds) {
            RefreshSavedItemsOfKind(kind, session);
            percent = int16_t(percent + step);
            progress(percent);
        }
    }
    // Sent also when the kind table could not be read, so the receiver sees the bar finish before
    // the result is returned.
    progress(kProgressFull);
    progress(kProgressEnd);
    return result;
}
