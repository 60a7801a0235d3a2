#include "platform/ksdbeng/values/ValuesTesting.h"

#include "platform/ksdbeng/store/DamageTesting.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/PageChecks.h"
#include "platform/ksdbeng/store/Session.h"

#include <algorithm>
#include <cstring>

namespace eng::test {
namespace {

// A database made before values were typed is upgraded when it opens.
TEST_F(Values, AnOlderDatabaseIsUpgradedOnOpen)
{
    AddRecord(sn, {{number, "12"}, {text, "kept as typed"}});
    Database& db = Engine().Find(sn)->Db();
    // What the first schema kept: every value as the text it was given.
    db.Sql().Execute("UPDATE records SET f" + std::to_string(number) + " = '1,234.5', f" + std::to_string(money) +
                     " = '$3.50', f" + std::to_string(date) + " = '3/5/94', f" + std::to_string(yesNo) +
                     " = 'no', f" + std::to_string(keywords) + " = 'a; b', f" + std::to_string(time) +
                     " = 'not a time'");
    db.Sql().Execute(kBackToFirstSchema);
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    RecordHandle h = 0;
    ASSERT_EQ(EngFetchNext(sn, set, h), 0);
    EXPECT_EQ(Raw(h, number), "1234.5");
    EXPECT_EQ(Raw(h, money), "3.50");
    EXPECT_EQ(Raw(h, date), "1994/03/05");
    EXPECT_EQ(Raw(h, yesNo), "N");
    EXPECT_EQ(Raw(h, time), "not a time");  // unreadable values stay as they were
    EXPECT_EQ(Raw(h, text), "kept as typed");
    Database& upgraded = Engine().Find(sn)->Db();
    auto& typeOf = upgraded.Sql().Cached("SELECT typeof(f" + std::to_string(number) + "), typeof(f" +
                                         std::to_string(date) + "), (SELECT group_concat(word) FROM keywords) "
                                         "FROM records");
    ASSERT_TRUE(typeOf.Step());
    EXPECT_EQ(typeOf.Text(0), "real");
    EXPECT_EQ(typeOf.Text(1), "integer");
    EXPECT_EQ(typeOf.Text(2), "a,b");
    typeOf.Reset();
    EXPECT_EQ(upgraded.Sql().PragmaInt("user_version"), kSchemaVersion);
}

using OlderFiles = EngineTest;

// A file made before pages kept checksums: a read-only open reads it as it
// is; the first writable open writes every page again with its checksum,
// and from then on a changed byte is found.
TEST_F(OlderFiles, AFileWithoutChecksumsOpensAndItsFirstWriterGivesItsPagesChecksums)
{
    constexpr size_t kRecords = 50;
    ASSERT_EQ(damage::MakeSample(PathOf("new.kdb").string(), kRecords), 0);
    ASSERT_TRUE(damage::CopyWithoutChecksums(PathOf("new.kdb").string(), PathOf("old.kdb").string()));
    // The header's count of bytes reserved at the end of each page.
    auto reserved = [&] { return int(uint8_t(ReadFile(PathOf("old.kdb"))[20])); };
    ASSERT_EQ(reserved(), 0);
    SessionNumber sn = OpenSession(PathOf("old.kdb").string());
    ASSERT_EQ(OpenDatabase(sn, 0), 0);
    EXPECT_EQ(damage::ReadSample(sn).whole.size(), kRecords);
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    EXPECT_EQ(reserved(), 0);

    ASSERT_EQ(OpenDatabase(sn), 0);
    EXPECT_EQ(damage::ReadSample(sn).whole.size(), kRecords);
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    std::string upgraded = ReadFile(PathOf("old.kdb"));
    EXPECT_EQ(int(uint8_t(upgraded[20])), kPageCheckBytes);
    EXPECT_EQ(int(upgraded[63]), kSchemaVersion);  // the user version's low byte

    upgraded[upgraded.find(damage::TextOf(20)) + 3] ^= 1;
    WriteFile(PathOf("old.kdb"), upgraded);
    ASSERT_EQ(OpenDatabase(sn), 0);
    EXPECT_EQ(damage::ReadSample(sn).status, status::kDamaged);
}

// A file without checksums that a byte changed before its first writable
// open: the integrity check finds the record disagreeing with its search
// index, so its pages are not sealed with checksums; the open says the file
// is damaged, and recovery keeps the record but reports it.
TEST_F(OlderFiles, ADamagedFileWithoutChecksumsIsNeverSealedAsGood)
{
    constexpr size_t kPageSize = 4096;
    SessionNumber made = CreateDatabase("new.kdb");
    FieldId amount = AddField(made, "Amount", fieldtype::kNumber);
    ASSERT_EQ(EngSetFieldPropertyC(made, amount, 1), 0);
    for (int i = 0; i < 40; ++i)
        AddRecord(made, {{amount, std::to_string(1000 + i) + ".5"}});
    ASSERT_EQ(EngCloseSession(made), 0);
    sessions_.pop_back();
    ASSERT_TRUE(damage::CopyWithoutChecksums(PathOf("new.kdb").string(), PathOf("old.kdb").string()));
    // One record's own number changes, on its table's page (a number is
    // kept as SQLite's big-endian double); its index keeps the old one.
    double kept = 1017.5;
    uint64_t bits = 0;
    std::memcpy(&bits, &kept, sizeof bits);
    std::string pattern;
    for (int shift = 56; shift >= 0; shift -= 8)
        pattern += char(bits >> shift);
    std::string bytes = ReadFile(PathOf("old.kdb"));
    size_t at = 0;
    for (at = bytes.find(pattern); at != std::string::npos; at = bytes.find(pattern, at + 1))
        if (uint8_t(bytes[at / kPageSize * kPageSize]) == 0x0D)  // a leaf of a table
            break;
    ASSERT_NE(at, std::string::npos);
    bytes[at + 5] ^= 0x10;
    WriteFile(PathOf("old.kdb"), bytes);

    SessionNumber sn = OpenSession(PathOf("old.kdb").string());
    EXPECT_EQ(OpenDatabase(sn), status::kNotDatabase);
    EXPECT_EQ(ReadFile(PathOf("old.kdb")), bytes) << "no page is written again";

    ASSERT_EQ(EngRecoverDatabase(sn), status::kPartlyRecovered);
    RecoveryLosses lost;
    ASSERT_EQ(EngGetRecoveryLosses(sn, lost), 0);
    EXPECT_EQ(lost.suspectRecords, 1u);
    EXPECT_EQ(lost.records, 0u);
    ASSERT_EQ(OpenDatabase(sn), 0);
    std::vector<std::string> amounts = Column(sn, amount);
    EXPECT_EQ(amounts.size(), 40u);
    EXPECT_EQ(std::count(amounts.begin(), amounts.end(), "1017.5"), 0) << "kept as found";
    EXPECT_EQ(int(uint8_t(ReadFile(PathOf("old.kdb"))[20])), kPageCheckBytes);
}

}  // namespace
}  // namespace eng::test
