/*
 * Checks how saved items are re-checked after field rights change, in two layers. The
 * SecurityTables tests build byte images of the kind table, record 24, an item list and record 3,
 * and pass them straight to the functions that read them, some cut short or with a wrong count.
 * The SecurityRecalculation tests do the work through real databases: SaveItems stores items and
 * sets the field ids, HideSalaryFromStaff restricts the salary and commits, and Flags reads back
 * what the recalculation wrote. Watching sessions collect the progress and the items reported.
 * Makers and converters are registered without a session, so each registration has to be undone
 * before the next test.
 */
#include "engine/SecurityRecalculation.h"

#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSpec.h"
#include "platform/ksutil/LittleEndian.h"
#include "engine/NamedBlock.h"
#include "engine/SavedSpec.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Numbers = std::vector<int>;
using Strings = std::vector<std::string>;
using enginetest::MemberData;
using enginetest::MemberSession;
using enginetest::SessionTest;

// ---- The tables ----------------------------------------------------------------

struct KindEntry {
    uint16_t kind;
    uint8_t flagsA;
    uint8_t flagsB;
};

// With ended set, a zero entry follows the last one, and its kind 0 stops the walk. Tests of a
// missing or false end pass false and shape the tail themselves.
Bytes KindTable(const std::vector<KindEntry>& entries, bool ended = true)
{
    Bytes table;
    for (const KindEntry& e : entries) {
        Bytes entry(eng::namedblock::kKindTableEntry, 0);
        PutWordAt(entry.data(), 0, e.kind);
        entry[eng::namedblock::kKindTableFlagsA] = e.flagsA;
        entry[eng::namedblock::kKindTableFlagsB] = e.flagsB;
        table.insert(table.end(), entry.begin(), entry.end());
    }
    if (ended)
        table.resize(table.size() + eng::namedblock::kKindTableEntry, 0);
    return table;
}

// Holds one four-byte value per kind, indexed by the kind itself. A marked kind gets 0x10000,
// whose low 16 bits are zero, so a reader that looked at only half of the value would miss the
// mark.
Bytes RecheckRecord(const std::vector<uint16_t>& marked, size_t kinds = 64)
{
    Bytes record(eng::recordkind::kRecheckValues + 4 * kinds, 0);
    for (const uint16_t kind : marked)
        PutLongAt(record.data(), eng::recordkind::kRecheckValues + 4 * kind, 0x10000);
    return record;
}

// A kind qualifies when flagsA lacks 0x20, flagsB has 0x04, record 24 marks it, and flagsB shares
// no bit with the mask. Under ~0x04, kind 8 (0x04) shares nothing and stays, while kind 18 (0x0C)
// still has 0x08 and drops out. Kind 19 carries every bit of flagsA except 0x20, which shows that
// the others do not matter.
TEST(SecurityTables, TheKindsToRecheckFollowTheirFlagsTheRecordAndTheMask)
{
    const Bytes table = KindTable({
        {8, 0, 0x04},
        {9, 0x20, 0x04},  // never re-checked
        {11, 0, 0x00},    // does not depend on security
        {17, 0, 0x04},    // not marked in record 24
        {18, 0, 0x0C},
        {19, 0xDF, 0xFF},
    });
    const Bytes record = RecheckRecord({8, 9, 11, 18, 19});
    const struct {
        uint16_t mask;  // as it stands after its complement
        std::vector<uint16_t> kinds;
    } cases[] = {
        {0, {8, 18, 19}},
        {uint16_t(~0x04), {8}},
        {uint16_t(~0x08), {}},
        {uint16_t(~0x0C), {8, 18}},
        {0x0010, {8, 18}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QualifyingKinds(table, record, c.mask), c.kinds) << std::hex << c.mask;
}

TEST(SecurityTables, TheKindTableIsReadOnlyWithinItsBlock)
{
    // The walk ends at kind 0, at the end of the block, and at an entry cut
    // by the end.
    Bytes ended = KindTable({{8, 0, 4}, {0, 0, 4}, {9, 0, 4}}, false);
    // The entry of kind 0 has flagsB 4 here, so it is the kind alone that ends the walk; kind 9
    // behind it is marked but not reached.
    EXPECT_EQ(QualifyingKinds(ended, RecheckRecord({8, 9}), 0), (std::vector<uint16_t>{8}));
    Bytes unended = KindTable({{8, 0, 4}, {9, 0, 4}}, false);
    unended.resize(unended.size() - 1);
    EXPECT_EQ(QualifyingKinds(unended, RecheckRecord({8, 9}), 0), (std::vector<uint16_t>{8}));
    EXPECT_TRUE(QualifyingKinds({}, RecheckRecord({8}), 0).empty());
    // A kind whose value lies beyond record 24 is not marked.
    const Bytes table = KindTable({{8, 0, 4}, {0x4000, 0, 4}});
    // Nine values cover kinds 0 to 8, so kind 8 has the last one, and the value of 0x4000 would
    // lie 0x10000 bytes past the start of the values.
    EXPECT_EQ(QualifyingKinds(table, RecheckRecord({8}, 9), 0), (std::vector<uint16_t>{8}));
    // Only three of the four bytes of kind 8's value are present. They are all 0xFF, yet a value
    // that is not whole must not count as a mark.
    EXPECT_TRUE(QualifyingKinds(table, Bytes(eng::recordkind::kRecheckValues + 4 * 8 + 3, 0xFF), 0).empty());
}

// The count is passed apart from the names so that a test can make the two disagree. A name is
// clipped to the rest of its entry and gets its terminator only from the zero fill, so a long one
// has none.
Bytes ItemList(const std::vector<std::string>& names, uint16_t count)
{
    Bytes block(eng::namedblock::kItemListHeader, 0);
    PutWordAt(block.data(), eng::namedblock::kItemListCount, count);
    for (const std::string& name : names) {
        Bytes entry(eng::namedblock::kItemListEntry, 0);
        std::memcpy(entry.data() + eng::namedblock::kItemListName, name.data(),
                    std::min(name.size(), eng::namedblock::kItemListEntry - eng::namedblock::kItemListName));
        block.insert(block.end(), entry.begin(), entry.end());
    }
    return block;
}

TEST(SecurityTables, SavedItemEntriesAreReadOnlyWithinTheirBlock)
{
    const auto NamesOf = [](const Bytes& block) {
        Strings names;
        for (const cSavedItemEntry& e : SavedItemEntries(block)) {
            // flagsAt is an offset into the whole block, and Flags below indexes the block's
            // contents with it, so it must lie inside.
            EXPECT_LT(e.flagsAt, block.size());
            names.emplace_back(e.name);
        }
        return names;
    };
    EXPECT_EQ(NamesOf(ItemList({"ByName", "BySalary"}, 2)), (Strings{"ByName", "BySalary"}));
    EXPECT_EQ(NamesOf(ItemList({"ByName", "BySalary"}, 1)), (Strings{"ByName"}));
    // A count beyond the block, a cut entry, a name without its end.
    EXPECT_EQ(NamesOf(ItemList({"ByName", "BySalary"}, 900)), (Strings{"ByName", "BySalary"}));
    Bytes cut = ItemList({"ByName", "BySalary"}, 2);
    // One missing byte is enough to lose the second entry, although the count still says 2.
    cut.pop_back();
    EXPECT_EQ(NamesOf(cut), (Strings{"ByName"}));
    EXPECT_EQ(NamesOf(ItemList({std::string(40, 'N')}, 1)), (Strings{std::string(33, 'N')}));
    EXPECT_TRUE(NamesOf(Bytes(7, 0xFF)).empty());
    // The offset counts from the start of the block, header included, and not from the start of
    // the entry.
    EXPECT_EQ(SavedItemEntries(ItemList({"A"}, 1))[0].flagsAt,
              eng::namedblock::kItemListHeader + eng::namedblock::kItemListFlags);
}

class CountingConverter : public cStoredReportConverter {
public:
    void BeginConvert() override { ++begun; }
    uint8_t ConvertStoredReport(std::span<const uint8_t, recalc::kReportEntrySize> entry) override
    {
        names.emplace_back(reinterpret_cast<const char*>(entry.data()));
        // The name is added before the test, so the first call answers 0, the second 1, and so on.
        // The alternation lets a test see that each answer lands in its own entry.
        return names.size() % 2 == 0 ? 1 : 0;
    }
    void EndConvert() override { ++ended; }

    Strings names;
    int begun = 0;
    int ended = 0;
};

// Record 3's data: the header, then 200 entries of which the first `count`
// hold columnar reports named R1, R2, ...; a free entry and a report of
// another type among them.
Bytes ReportsRecord(size_t count, size_t entries = recalc::kReportEntries)
{
    // put does not check its slot against the table, so count + 2 must not exceed entries: one
    // slot goes to the other type and one stays free.
    Bytes record(recalc::kReportsTable + entries * recalc::kReportEntrySize, 0);
    size_t slot = 0;
    const auto put = [&](const std::string& name, uint8_t type) {
        uint8_t* entry = record.data() + recalc::kReportsTable + slot++ * recalc::kReportEntrySize;
        std::memcpy(entry, name.c_str(), name.size() + 1);
        entry[recalc::kReportType] = type;
    };
    put("Other", 2);
    // The free slot stands before the columnar reports, so a walk that stopped at the first free
    // entry would find none of them.
    ++slot;  // a free entry
    for (size_t i = 1; i <= count; ++i)
        put("R" + std::to_string(i), recalc::kOldColumnarReport);
    return record;
}

// Five reports move the bar by 20 / 5 = 4 each, and a single one takes all 20. For 30 reports, 20
// / 30 would be 0 in whole numbers; the expected step is 1 and the calls end at 23, although all
// 30 are converted. The number of progress calls is therefore not the number of reports.
TEST(SecurityTables, StoredReportsAreConvertedWithTheirShareOfTheBar)
{
    const struct {
        size_t reports;
        Numbers progress;
    } cases[] = {
        {0, {}},
        {5, {4, 8, 12, 16, 20}},
        {1, {20}},
        {30, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reports);
        Bytes record = ReportsRecord(c.reports);
        CountingConverter converter;
        Numbers progress;
        // The record is changed in place: the converter's answer is stored in each converted
        // entry. The result is the last progress told, or 0 when there was none.
        const int16_t last = ConvertStoredReports(record, converter, [&](int16_t p) { progress.push_back(p); });
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(last, c.progress.empty() ? 0 : c.progress.back());
        ASSERT_EQ(converter.names.size(), c.reports);
        for (size_t i = 0; i < c.reports; ++i) {
            EXPECT_EQ(converter.names[i], "R" + std::to_string(i + 1));
            // Slots 0 and 1 hold the other type and the free entry, so R1 is in slot 2. Its
            // converted byte is 0 and that of R2 is 1, following the converter's alternation.
            const size_t at = recalc::kReportsTable + (i + 2) * recalc::kReportEntrySize;
            EXPECT_EQ(record[at + recalc::kReportConverted], (i + 1) % 2 == 0 ? 1 : 0);
        }
        EXPECT_EQ(record[recalc::kReportsTable + recalc::kReportConverted], 0) << "other types are left alone";
    }
    // A table cut short is read as the whole entries it holds.
    Bytes cut = ReportsRecord(5);
    // Four whole entries remain: the other type, the free one, R1 and R2. The ten bytes after them
    // include the full name R3, but not a whole entry, so R3 is left out.
    cut.resize(recalc::kReportsTable + 4 * recalc::kReportEntrySize + 10);
    CountingConverter converter;
    ConvertStoredReports(cut, converter, [](int16_t) {});
    EXPECT_EQ(converter.names, (Strings{"R1", "R2"}));
    Bytes tiny(5, 1);
    // With no entry to read the progress callback must not run at all, which is why it fails the
    // test when called.
    EXPECT_EQ(ConvertStoredReports(tiny, converter, [](int16_t) { ADD_FAILURE(); }), 0);
}

// ---- Through the engine ----------------------------------------------------------

// A session that keeps the progress it is told and the items it is told of.
template <class Base>
class Watching : public Base {
public:
    using Base::Base;
    uint16_t OnConvertProgress(int16_t percent) override
    {
        // The list also receives the negative values that frame a run, -2 at its start and -1 at
        // its end, so tests compare them along with the percentages.
        progress.push_back(percent);
        return 0;
    }
    void ReportItemError(uint16_t kind, const char* name) override
    {
        reported.push_back(std::to_string(kind) + " " + name);
    }
    Numbers progress;
    Strings reported;
};

// Saved items of kinds the labels and reports own.
class LabelItem : public cSavedRetrieveSortSpec {
public:
    explicit LabelItem(cEngineSession& session) : cSavedRetrieveSortSpec(session, eng::catalogkind::kMailingLabel) {}
};
class ReportItem : public cSavedRetrieveSortSpec {
public:
    // No maker is registered for this kind, unlike the label's. The class serves to save an item
    // that the recalculation then has to pass by.
    explicit ReportItem(cEngineSession& session) : cSavedRetrieveSortSpec(session, eng::catalogkind::kFreeFormReport) {}
};

std::unique_ptr<cCatalogItem> MakeLabelItem(cEngineSession& session)
{
    return std::make_unique<LabelItem>(session);
}

class SecurityRecalculation : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        RegisterSavedItemMaker(eng::catalogkind::kMailingLabel, MakeLabelItem);
    }
    void TearDown() override
    {
        // This also removes MakeRefusedItem, which one test registers over the label maker. It
        // comes before the base call, which shuts the engine down.
        RegisterSavedItemMaker(eng::catalogkind::kMailingLabel, nullptr);
        SessionTest::TearDown();
    }

    // Saved items that name the name field or the salary field: retrieves,
    // a sort, a label and a report.
    void SaveItems(cEngineSession& on)
    {
        // The ids are kept in the fixture because HideSalaryFromStaff uses salary; SaveItems has
        // to run before it, on the same database.
        name = FieldAt(on, 0);
        salary = FieldAt(on, 1);
        const auto retrieve = [&](const char* item, eng::FieldId field) {
            cSavedRetrieveSpec spec(on);
            spec.GetSpec().SetFieldString(field, "1");
            // A failed ASSERT leaves only this lambda, so SaveItems would still go on to save the
            // other items.
            ASSERT_EQ(spec.WriteToCatalog(item, 0, 0), 0);
        };
        retrieve("ByName", name);
        retrieve("BySalary", salary);
        cSavedSortSpec sort(on);
        sort.GetSpec().WriteFieldEntry({1, true}, salary);
        ASSERT_EQ(sort.WriteToCatalog("SalaryOrder", 0, 0), 0);
        LabelItem label(on);
        label.GetSpec().SetFieldString(salary, "1");
        ASSERT_EQ(label.WriteToCatalog("Envelopes", 0, 0), 0);
        ReportItem report(on);
        report.GetSpec().SetFieldString(salary, "1");
        ASSERT_EQ(report.WriteToCatalog("Payroll", 0, 0), 0);
    }

    // Salary hidden from the group Staff; an administrator and a clerk of Staff.
    uint8_t HideSalaryFromStaff(cEngineSession& on)
    {
        cEngineDatabase* database = on.GetDatabase();
        EXPECT_EQ(database->BeginEntryRequests(), 0);
        database->EntryRequestOp8("Staff");
        // The group has to exist before its index can be looked up. That index then names the
        // group in the restriction and in the clerk's member data, and is handed back so that a
        // test can work out the group's bit.
        const uint8_t staff = database->FindEntryIndex("Staff");
        database->EntryRequestOp13(staff, uint16_t(salary), eng::entries::kHidden);
        database->SetEntryData2(MemberData("Secret1", enginetest::kEveryRight, 0), "ADMIN");
        database->SetEntryData2(MemberData("Ledger", "0000001", staff), "CLERK");
        database->CommitEntryRequests();
        return staff;
    }

    // The dependency flags of each item in the kind's list, as "name flags".
    Strings Flags(cEngineSession& on, uint16_t kind)
    {
        // The list is read through a new block on each call, so the flags come from what was
        // stored and not from a block an earlier step still holds.
        cNamedBlock block(kind, on);
        EXPECT_EQ(block.Read(0), 0);
        Strings flags;
        for (const cSavedItemEntry& e : SavedItemEntries(block.Contents()))
            flags.push_back(std::string(e.name) + " " + std::to_string(block.Contents()[e.flagsAt]));
        return flags;
    }

    std::unique_ptr<Watching<cEngineSession>> Create()
    {
        return CreateDatabase<Watching<cEngineSession>>("recalc.kdb", {{"Name", eng::fieldtype::kText},
                                                                       {"Salary", eng::fieldtype::kText}});
    }

    // Marks the kinds in record 24, and only those.
    void MarkKinds(cEngineSession& on, const std::vector<uint16_t>& kinds)
    {
        auto record = on.ReadNumberedRecord(eng::recordkind::kRecheckRecord);
        ASSERT_NE(record, nullptr);
        uint32_t size = 0;
        uint8_t* data = record->LockData(&size, nullptr);
        // The header before the values is kept. Kinds are not checked against the record's size,
        // so pass only kinds whose value fits in it.
        std::memset(data + eng::recordkind::kRecheckValues, 0, size - eng::recordkind::kRecheckValues);
        for (const uint16_t kind : kinds)
            PutLongAt(data, eng::recordkind::kRecheckValues + 4 * kind, 1);
        record->UnlockData();
        record->Update(0);
    }

    void WriteKindTable(cEngineSession& on, const Bytes& table)
    {
        cNamedBlock block(eng::namedblock::kKindTable, on);
        block.Read(1);
        // Resizing first keeps entries of a longer earlier table from surviving behind the new
        // one.
        block.Resize(uint32_t(table.size()));
        std::copy(table.begin(), table.end(), block.Contents().begin());
        block.Write();
    }

    eng::FieldId name = 0;
    eng::FieldId salary = 0;
};

TEST_F(SecurityRecalculation, HidingAFieldRechecksTheSavedItemsThatNameIt)
{
    auto admin = Create();
    SaveItems(*admin);
    EXPECT_EQ(Flags(*admin, eng::catalogkind::kRetrieve), (Strings{"ByName 0", "BySalary 0"}));

    // The commit makes the engine ask for the recalculation (mask 4).
    const uint8_t staff = HideSalaryFromStaff(*admin);
    // Each group has one bit, counted from group 1: group 1 gives 1, group 3 gives 4. An item that
    // names a field hidden from the group carries that bit.
    const std::string hidden = std::to_string(1 << (staff - 1));
    EXPECT_EQ(Flags(*admin, eng::catalogkind::kRetrieve), (Strings{"ByName 0", "BySalary " + hidden}));
    // A saved sort has no dependency flags of its own.
    EXPECT_EQ(Flags(*admin, eng::catalogkind::kSort), (Strings{"SalaryOrder 0"}));
    EXPECT_EQ(Flags(*admin, eng::catalogkind::kMailingLabel), (Strings{"Envelopes " + hidden}));
    // Kind 22 has no item class here: it is not re-checked, its list not written.
    EXPECT_EQ(Flags(*admin, eng::catalogkind::kFreeFormReport), (Strings{"Payroll 0"}));
    // Nine kinds of the new database's table, each its ninth of the bar.
    EXPECT_EQ(admin->progress, (Numbers{-2, 11, 22, 33, 44, 55, 66, 77, 88, 99, 100, -1}));
    // The administrator could read all the items, so none of them was refused and there was
    // nothing to report.
    EXPECT_TRUE(admin->reported.empty());
}

TEST_F(SecurityRecalculation, AnItemTheUserCannotReadIsMarkedUnusable)
{
    {
        // A new database starts in exclusive use. The scope closes the administrator's session
        // before the clerk opens one of its own.
        auto admin = Create();
        SaveItems(*admin);
        HideSalaryFromStaff(*admin);
    }
    Watching<MemberSession> clerk(PathOf("recalc.kdb").c_str(), "CLERK", "Ledger");
    ASSERT_EQ(clerk.Open(), 0);
    // Drops whatever opening the database may have told, so that the first and last values below
    // belong to this recalculation.
    clerk.progress.clear();
    EXPECT_EQ(clerk.OnRecalcSecurity(0), 0);
    // 255 replaces the group bits when the item cannot be read at all. It reaches the sort too,
    // which got no bit when the administrator's session ran the recalculation.
    EXPECT_EQ(Flags(clerk, eng::catalogkind::kRetrieve), (Strings{"ByName 0", "BySalary 255"}));
    EXPECT_EQ(Flags(clerk, eng::catalogkind::kSort), (Strings{"SalaryOrder 255"}));
    EXPECT_EQ(Flags(clerk, eng::catalogkind::kMailingLabel), (Strings{"Envelopes 255"}));
    // Field restrictions apply to the clerk, so nothing is reported.
    EXPECT_NE(clerk.GetDatabase()->GetRightsWordB(), 0);
    EXPECT_TRUE(clerk.reported.empty());
    EXPECT_EQ(clerk.progress.front(), -2);
    EXPECT_EQ(clerk.progress.back(), -1);

}

// An item of kind 21 whose reading fails with the exception given.
const cEngineFatalError* refusal = nullptr;

class RefusedItem : public cSavedRetrieveSortSpec {
public:
    explicit RefusedItem(cEngineSession& session) : cSavedRetrieveSortSpec(session, eng::catalogkind::kMailingLabel) {}
    // refusal must point to a living error whenever an item is read. The throw copies it, so the
    // test's own object stays as it was.
    void ReadBody(uint16_t, std::unique_ptr<cPersistentObject>&) override { throw *refusal; }
};

// A maker is handed nothing but the session, so the error has to reach the item through refusal
// rather than through the constructor.
std::unique_ptr<cCatalogItem> MakeRefusedItem(cEngineSession& session)
{
    return std::make_unique<RefusedItem>(session);
}

TEST_F(SecurityRecalculation, ARefusalOnlyTheHiddenFieldExplainsIsReported)
{
    {
        auto admin = Create();
        SaveItems(*admin);
        HideSalaryFromStaff(*admin);
    }
    // The engine's refusal of an item that names a hidden field, as the
    // clerk gets it.
    MemberSession clerk(PathOf("recalc.kdb").c_str(), "CLERK", "Ledger");
    ASSERT_EQ(clerk.Open(), 0);
    std::optional<cEngineFatalError> hidden;
    try {
        cSavedRetrieveSpec spec(clerk);
        spec.ReadFromCatalog("BySalary", 0, 0);
    } catch (const cEngineFatalError& error) {
        // The error is copied out because the caught object ends with the handler, while
        // RefusedItem needs it later in the test.
        hidden.emplace(error);
    }
    ASSERT_TRUE(hidden);
    ASSERT_EQ(hidden->GetErrorRecord().detailB, eng::status::kHiddenFieldDetail);

    // A user without field restrictions is refused it all the same: the
    // item is reported and marked unusable.
    Watching<MemberSession> admin(PathOf("recalc.kdb").c_str(), "ADMIN", "Secret1");
    ASSERT_EQ(admin.Open(), 0);
    ASSERT_EQ(admin.GetDatabase()->GetRightsWordB(), 0);
    // The swap comes after the label was saved and its flags written in the usual way; from here
    // on, reading an item of this kind fails.
    RegisterSavedItemMaker(eng::catalogkind::kMailingLabel, MakeRefusedItem);
    refusal = &*hidden;
    EXPECT_EQ(RefreshSavedItemsOfKind(eng::catalogkind::kMailingLabel, admin), 0);
    EXPECT_EQ(admin.reported, (Strings{"21 Envelopes"}));
    EXPECT_EQ(Flags(admin, eng::catalogkind::kMailingLabel), (Strings{"Envelopes 255"}));

    // Any other fatal failure passes on: another status, or the status
    // without the detail of a hidden field.
    for (const eng::Status status : {eng::status::kDamaged, eng::status::kFatalSecurity}) {
        SCOPED_TRACE(status);
        // This error lives for one turn of the loop only, so refusal is set anew in each turn and
        // cleared after the last.
        const cEngineFatalError other(admin.GetSessionNumber(), status);
        refusal = &other;
        EXPECT_THROW(RefreshSavedItemsOfKind(eng::catalogkind::kMailingLabel, admin), cEngineFatalError);
    }
    refusal = nullptr;
    // Still the one report from before: a failure that passes on is not reported as well.
    EXPECT_EQ(admin.reported.size(), 1u);
}

TEST_F(SecurityRecalculation, TheProgressCountsTheQualifyingKinds)
{
    auto session = Create();
    // A run tells -2, then a step of 100 / count for each qualifying kind, then 100 and -1. Three
    // kinds give 33, 66, 99 and the closing 100; one kind gives 100 twice; none leaves only the
    // closing one.
    const struct {
        const char* what;
        std::vector<KindEntry> table;
        std::vector<uint16_t> marked;
        uint16_t mask;
        Numbers progress;
    } cases[] = {
        {"three kinds: the last step leaves the bar at 99",
         {{8, 0, 4}, {9, 0, 4}, {11, 0, 4}}, {8, 9, 11}, 4, {-2, 33, 66, 99, 100, -1}},
        {"no qualifying kind", {{8, 0x20, 4}, {9, 0, 0}}, {8, 9}, 0, {-2, 100, -1}},
        {"a kind record 24 does not mark", {{8, 0, 4}, {9, 0, 4}}, {9}, 0, {-2, 100, 100, -1}},
        {"flags of the change are matched", {{8, 0, 4}, {9, 0, 0x14}}, {8, 9}, 4, {-2, 100, 100, -1}},
        {"an empty table", {}, {8}, 0, {-2, 100, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The session is shared by the cases, so both the table and the marks are replaced each
        // time.
        WriteKindTable(*session, KindTable(c.table));
        MarkKinds(*session, c.marked);
        session->progress.clear();
        // The mask goes in before its complement. With 4, flags 0x14 still share 0x10 with ~4, so
        // that kind is not counted. Mask 0 filters nothing: taken as 0xFFFF it would also drop the
        // kinds with 0x04 that the third case counts.
        EXPECT_EQ(session->OnRecalcSecurity(c.mask), 0);
        EXPECT_EQ(session->progress, c.progress);
    }
}

std::unique_ptr<cStoredReportConverter> NoConverter(cEngineSession&)
{
    // ADD_FAILURE records the failure without leaving the function, so a working converter still
    // has to be returned.
    ADD_FAILURE() << "there are no stored reports to convert";
    return std::make_unique<CountingConverter>();
}

TEST_F(SecurityRecalculation, WithoutItsTablesTheRecalculationStillEnds)
{
    // This engine keeps no stored reports: the converter is never made.
    RegisterStoredReportConverter(NoConverter);
    auto session = Create();
    session->progress.clear();
    EXPECT_EQ(session->OnRecalcSecurity(0), 0);
    EXPECT_EQ(session->progress.front(), -2);
    // TearDown resets only the maker of saved items, so this registration is undone by the test
    // itself.
    RegisterStoredReportConverter(nullptr);

    // A session without its database cannot read the kind table: 2.
    session->Close();
    session->progress.clear();
    EXPECT_EQ(session->OnRecalcSecurity(0), recalc::kNoKindTable);
    // The bar is run to its end on this failure as well, so whoever shows the progress still gets
    // the closing -1.
    EXPECT_EQ(session->progress, (Numbers{-2, 100, -1}));
}

TEST_F(SecurityRecalculation, OtherFailuresOfAnItemPassOn)
{
    auto session = Create();
    SaveItems(*session);
    MarkKinds(*session, {eng::catalogkind::kRetrieve});
    // Table and marks are narrowed to the retrieves, so the exception can only come from an item
    // of that kind.
    WriteKindTable(*session, KindTable({{eng::catalogkind::kRetrieve, 0, 4}}));
    // An item whose body holds no object, which reads as an engine error.
    cCatalogItem empty(*session, eng::catalogkind::kRetrieve);
    ASSERT_EQ(empty.WriteToCatalog("ByName", 1, 0), 0);
    // The error leaves OnRecalcSecurity as an exception; it is neither turned into a status nor
    // taken as an unreadable item to be marked 255.
    EXPECT_THROW(session->OnRecalcSecurity(0), cEngineError);
}

}  // namespace
