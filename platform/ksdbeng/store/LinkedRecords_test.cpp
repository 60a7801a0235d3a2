// The linked records and stored-reports table of an older layout: read by
// link and kind, listed as the older stored reports, carried by recovery
// and the design copy; a file without them opens and holds none.
#include "platform/ksdbeng/OlderLayoutTesting.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"
#include "platform/ksutil/LittleEndian.h"

#include <cstring>

namespace eng::test {
namespace {

namespace sr = storedreports;

// Builds a full-size table in which pair i, a name and a type, fills entry i and the rest stays
// zero, that is, free. Each conversion byte differs, from 0x21 for the first entry to 0x25 for the
// fifth, so a test can tell whose result it got.
std::vector<uint8_t> ReportsTable(const std::vector<std::pair<std::string, uint8_t>>& entries)
{
    std::vector<uint8_t> table(sr::kEntriesAt + sr::kEntryCount * sr::kEntrySize, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        uint8_t* entry = table.data() + sr::kEntriesAt + i * sr::kEntrySize;
        // Cuts a longer name to its room, leaving no terminator, as with the 40 letters used
        // below.
        std::copy_n(entries[i].first.begin(), std::min(entries[i].first.size(), sr::kNameSize), entry);
        entry[sr::kType] = entries[i].second;
        entry[sr::kConverted] = uint8_t(0x21 + i);
    }
    return table;
}

// Each test starts from a closed older.kdb with two fields and no linked records. Tests that need
// them call WriteOlderRecords before opening the file; the field ids kept in name and city stay
// usable after it is opened again.
class LinkedRecords : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const SessionNumber sn = CreateDatabase("older.kdb");
        name = AddField(sn, "Name");
        city = AddField(sn, "City");
        // Closed here because WriteOlderRecords goes to the file by its path, outside any session.
        ASSERT_EQ(EngCloseDatabase(sn), 0);
        CloseSession(sn);
    }

    void WriteOlderRecords()
    {
        OlderRecords records;
        // One entry for each case: 1 is plain, 2 is free for want of a name, 3 has another type, 4
        // has letters of the OEM page, and 5 has a name longer than its room. Only 1, 4 and 5
        // should be listed.
        records.system[recordkind::kStoredReportsRecord] = ReportsTable({{"Staff", 1},
                                                                         {"", 1},
                                                                         {"Labels", 2},
                                                                         {"R\x82sum\x82", 1},
                                                                         {std::string(40, 'L'), 1}});
        records.linked[7] = {recordkind::kStoredReportItems, {1, 2, 3}, {{name, "20, H(Staff name)"}, {city, "30"}}};
        // Exists but is of another kind, so asking for it as report items must fail just as for a
        // missing link.
        records.linked[9] = {2, {4}, {}};
        // Written when a field of that id was there; it went since.
        records.linked[11] = {recordkind::kStoredReportItems, {}, {{name, "Smith"}, {FieldId(900), "gone"}}};
        // The qualified name is needed: inside the class, the plain one finds this method and not
        // the free function.
        eng::test::WriteOlderRecords(PathOf("older.kdb").string(), records);
    }

    SessionNumber Open(uint16_t mode)
    {
        const SessionNumber sn = OpenSession(PathOf("older.kdb").string());
        // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
        // void.
        EXPECT_EQ(OpenDatabase(sn, mode), 0);
        return sn;
    }

    static std::vector<uint8_t> DataOf(SessionNumber sn, RecordHandle h)
    {
        uint32_t size = 0;
        uint8_t* data = nullptr;
        EXPECT_EQ(EngLockRecordData(sn, h, size, data), 0);
        // Copied while the record is still locked, so the result does not depend on the block
        // after the unlock.
        std::vector<uint8_t> bytes(data, data + size);
        EXPECT_EQ(EngUnlockRecordData(sn, h), 0);
        return bytes;
    }

    // The buffer goes both ways: it carries the wanted entry numbers in as 16-bit words and brings
    // the names back, each ending in a NUL. Without ids the tests expect every listed report.
    static std::vector<std::string> StoredReports(SessionNumber sn, std::vector<uint16_t> ids = {})
    {
        Buffer names(512);
        for (size_t i = 0; i < ids.size(); ++i)
            PutWordAt(names.Data(), 2 * i, ids[i]);
        uint16_t count = 0;
        EXPECT_EQ(EngListCatalogNames(sn, catalogkind::kStoredReports, sr::kCatalogSubKind, names, count), 0);
        std::vector<std::string> list;
        const char* at = reinterpret_cast<const char*>(names.Data());
        // Steps over each name and its NUL to reach the next one.
        for (uint16_t i = 0; i < count; ++i, at += std::strlen(at) + 1)
            list.emplace_back(at);
        return list;
    }

    // The link's record of the kind as read: its block and its two texts.
    void ExpectLinked(SessionNumber sn, uint32_t link, const std::vector<uint8_t>& data, const std::string& nameText)
    {
        RecordHandle h = 0;
        ASSERT_EQ(EngReadLinkedRecord(sn, link, recordkind::kStoredReportItems, h), 0) << link;
        EXPECT_EQ(DataOf(sn, h), data);
        // Read a second time on purpose, as the first DataOf has locked and unlocked the record.
        EXPECT_EQ(DataOf(sn, h), data) << "the block stays after an unlock";
        uint32_t size = 0;
        EXPECT_EQ(EngGetRecordSize(sn, h, size), 0);
        EXPECT_EQ(size, data.size());
        EXPECT_EQ(Text(sn, h, name), nameText);
        EXPECT_EQ(EngFreeRecord(sn, h), 0);
    }

    FieldId name = 0, city = 0;
};

TEST_F(LinkedRecords, ALinkNamesOneRecordOfItsKindWithItsBlockAndFieldTexts)
{
    WriteOlderRecords();
    const SessionNumber sn = Open(openmode::kProgram);
    ExpectLinked(sn, 7, {1, 2, 3}, "20, H(Staff name)");
    RecordHandle h = 0;
    ASSERT_EQ(EngReadLinkedRecord(sn, 7, recordkind::kStoredReportItems, h), 0);
    EXPECT_EQ(Text(sn, h, city), "30");
    EXPECT_EQ(EngFreeRecord(sn, h), 0);
    // The text for field 900, which the database does not have, must neither make the read fail
    // nor hide the text of the field that is still there.
    ExpectLinked(sn, 11, {}, "Smith");

    // In turn: link 0, a link no record has, a record of another kind, and link 7 asked for as two
    // kinds it is not.
    const struct {
        uint32_t link;
        uint16_t kind;
    } none[] = {{0, recordkind::kStoredReportItems}, {8, recordkind::kStoredReportItems},
                {9, recordkind::kStoredReportItems}, {7, 2}, {7, 5}};
    for (const auto& c : none) {
        // A value no failed call should leave, so the check below proves that the handle is set to
        // 0.
        h = 77;
        EXPECT_EQ(EngReadLinkedRecord(sn, c.link, c.kind, h), status::kNoRecord) << c.link << " " << c.kind;
        EXPECT_EQ(h, 0u);
    }

    // The stored-reports table is numbered record 3.
    ASSERT_EQ(EngReadSystemRecord(sn, recordkind::kStoredReportsRecord, h), 0);
    EXPECT_EQ(DataOf(sn, h).size(), sr::kEntriesAt + sr::kEntryCount * sr::kEntrySize);
    EXPECT_EQ(EngFreeRecord(sn, h), 0);
}

TEST_F(LinkedRecords, TheOlderColumnarReportsAreListedByNameAndEntry)
{
    WriteOlderRecords();
    const SessionNumber sn = Open(openmode::kProgram);
    // Free entries and other types are left out; names come from the OEM
    // page, and a name as long as its room has no terminator.
    const std::vector<std::string> all = {"Staff", "R\xE9sum\xE9", std::string(sr::kNameSize, 'L')};
    EXPECT_EQ(StoredReports(sn), all);
    // Asked for as 5 then 1 but answered in table order, so the ids choose entries and do not
    // arrange them.
    EXPECT_EQ(StoredReports(sn, {5, 1}), (std::vector<std::string>{"Staff", all[2]}));
    // Each is found by name or by entry, with the result of its conversion.
    CatalogEntry entry;
    ASSERT_EQ(EngFindCatalogEntry(sn, "Staff", catalogkind::kStoredReports, sr::kCatalogSubKind, 0, 0, &entry,
                                  nullptr), 0);
    EXPECT_EQ(entry.EntryId(), 1);
    // The entry's conversion byte comes back as the dependency flags; 0x21 is what ReportsTable
    // gave the first entry.
    EXPECT_EQ(entry.DependencyFlags(), 0x21);
    // Without a name the entry number decides. Entry 4 is only the second name in the list,
    // because entries 2 and 3 are left out.
    ASSERT_EQ(EngFindCatalogEntry(sn, nullptr, catalogkind::kStoredReports, sr::kCatalogSubKind, 4, 0, &entry,
                                  nullptr), 0);
    EXPECT_STREQ(entry.Name(), all[1].c_str());
    // A report of another type, a name differing only in case, and an empty name, which must not
    // match the free entry 2.
    for (const char* other : {"Labels", "staff", ""})
        EXPECT_EQ(EngFindCatalogEntry(sn, other, catalogkind::kStoredReports, sr::kCatalogSubKind, 0, 0, &entry,
                                      nullptr),
                  status::kNoCatalogEntry)
            << other;
    TransferBlock body;
    // The same lookup succeeded above with a null body; only asking for a body makes it refused.
    EXPECT_EQ(EngFindCatalogEntry(sn, "Staff", catalogkind::kStoredReports, sr::kCatalogSubKind, 0, 0, &entry, &body),
              status::kCatalogItemRefused)
        << "no body to read";
    // Catalog items of other kinds are not among them.
    Buffer names(64);
    // Starts at 9 so that the 0 expected below must have been written by the call.
    uint16_t count = 9;
    ASSERT_EQ(EngListCatalogNames(sn, catalogkind::kStoredReports, 0, names, count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(LinkedRecords, AStoredRetrieveSpecIsTheLinkedRecordsTexts)
{
    WriteOlderRecords();
    const SessionNumber sn = Open(openmode::kProgram);
    RecordHandle spec = 0;
    ASSERT_EQ(EngNewRecord(sn, spec, recordkind::kSpec), 0);
    // Put in beforehand to show that loading replaces the whole spec: link 11 has no text for
    // city, so this one must be gone afterwards.
    ASSERT_EQ(EngPutFieldText(sn, spec, city, "Boston"), 0);
    ASSERT_EQ(EngLoadStoredSpec(sn, spec, 11), 0);
    EXPECT_EQ(Text(sn, spec, name), "Smith");
    EXPECT_EQ(Text(sn, spec, city), "") << "the spec is the stored one only";
    EXPECT_EQ(EngLoadStoredSpec(sn, spec, 9), status::kNoRecord) << "another kind";
    EXPECT_EQ(EngLoadStoredSpec(sn, spec, 12), status::kNoRecord);
}

// WriteOlderRecords is not called, so the file has neither linked records nor a stored-reports
// record. Every read must then answer that there is none, rather than fail on what is missing.
TEST_F(LinkedRecords, AFileWithoutThemOpensReadOnlyAndWritableAndHasNone)
{
    for (const uint16_t mode : {openmode::kOutsideClient, openmode::kProgram}) {
        const SessionNumber sn = Open(mode);
        RecordHandle h = 0;
        EXPECT_EQ(EngReadLinkedRecord(sn, 1, recordkind::kStoredReportItems, h), status::kNoRecord) << mode;
        EXPECT_EQ(EngReadSystemRecord(sn, recordkind::kStoredReportsRecord, h), status::kNoRecord) << mode;
        EXPECT_TRUE(StoredReports(sn).empty()) << mode;
        RecordHandle spec = 0;
        ASSERT_EQ(EngNewRecord(sn, spec, recordkind::kSpec), 0);
        EXPECT_EQ(EngLoadStoredSpec(sn, spec, 1), status::kNoRecord) << mode;
        // Closed on each pass so that the next mode opens the file afresh.
        ASSERT_EQ(EngCloseDatabase(sn), 0);
        CloseSession(sn);
    }
}

// Recovery runs on the file first and the copy is made from the recovered file, so the last checks
// cover both steps in a row.
TEST_F(LinkedRecords, RecoveryAndTheDesignCopyKeepThem)
{
    WriteOlderRecords();
    const SessionNumber recovering = OpenSession(PathOf("older.kdb").string());
    ASSERT_EQ(EngRecoverDatabase(recovering), 0);
    CloseSession(recovering);

    const SessionNumber sn = Open(openmode::kProgram);
    ExpectLinked(sn, 7, {1, 2, 3}, "20, H(Staff name)");
    EXPECT_EQ(StoredReports(sn).size(), 3u);

    const SessionNumber copy = CreateDatabase("copy.kdb");
    ASSERT_EQ(EngCopyDesign(sn, copy, false, false), 0);
    // Looks up the text by the field id of the first database, so this also needs the copied
    // design to keep field ids.
    ExpectLinked(copy, 7, {1, 2, 3}, "20, H(Staff name)");
    EXPECT_EQ(StoredReports(copy).size(), 3u);
}

}  // namespace
}  // namespace eng::test
