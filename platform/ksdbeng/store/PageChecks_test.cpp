// The checksums the engine's VFS writes at the end of each page of a data
// file, held to their definition: files written by every earlier build must
// keep passing their checks.
#include "platform/ksdbeng/store/PageChecks.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>

namespace eng::test {
namespace {

uint32_t WordAt(const std::string& bytes, size_t at)
{
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | uint8_t(bytes[at + size_t(i)]);
    return word;
}

// The checksum as defined: the first sum starts from the page's number and
// takes each 32-bit word in turn; the second adds up the first after each
// word. Both are kept little-endian.
std::string DefinedChecksum(const std::string& page, uint32_t number)
{
    uint32_t first = number, second = 0;
    for (size_t at = 0; at + 4 <= page.size() - kPageCheckBytes; at += 4) {
        first += WordAt(page, at);
        second += first;
    }
    std::string sum;
    for (uint32_t value : {first, second})
        for (int i = 0; i < 4; ++i)
            sum += char((value >> (8 * i)) & 0xFF);
    return sum;
}

void Exec(sqlite3* db, const std::string& sql)
{
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// A new file of checked pages of the size, opened through the engine's VFS,
// with an empty table t(a).
sqlite3* NewCheckedTable(const std::string& path, int pageSize)
{
    InstallPageChecks();
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "PRAGMA page_size = " + std::to_string(pageSize));
    ReservePageChecks(db);
    Exec(db, "CREATE TABLE t(a BLOB)");
    return db;
}

// Pages of every size SQLite allows, so that the words of each page split
// differently between the summing's lanes and its last words.
class PageChecksums : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(PageChecksums, EveryPageWrittenCarriesTheDefinedChecksumOfItsWordsAndNumber)
{
    const int pageSize = GetParam();
    const std::string path = PathOf("pages.db").string();
    sqlite3* db = NewCheckedTable(path, pageSize);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?1)", -1, &insert, nullptr), SQLITE_OK);
    std::mt19937 random(7);
    Exec(db, "BEGIN");
    for (int row = 0; row < 400; ++row) {
        std::string blob(size_t(random() % 700), '\0');
        for (char& byte : blob)
            byte = char(random());
        sqlite3_bind_blob(insert, 1, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    Exec(db, "COMMIT");
    sqlite3_finalize(insert);
    EXPECT_TRUE(PagesChecked(db));
    ASSERT_EQ(sqlite3_close(db), SQLITE_OK);

    const std::string file = ReadFile(path);
    ASSERT_EQ(file.size() % size_t(pageSize), 0u);
    ASSERT_GT(file.size() / size_t(pageSize), 3u);
    for (size_t at = 0; at < file.size(); at += size_t(pageSize)) {
        std::string page = file.substr(at, size_t(pageSize));
        uint32_t number = uint32_t(at / size_t(pageSize) + 1);
        EXPECT_EQ(page.substr(page.size() - kPageCheckBytes), DefinedChecksum(page, number)) << "page " << number;
    }
}

INSTANTIATE_TEST_SUITE_P(PageSizes, PageChecksums, ::testing::Values(512, 1024, 4096, 8192, 65536));

// The rows a walk over the whole table reads before it stops, and the
// extended code it stops with, through a connection that reads the file's
// pages or takes them from a mapping of it.
std::pair<int, int> WalkAll(const std::string& path, int64_t mappedBytes)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_extended_result_codes(db, 1);
    const std::string mapping = "PRAGMA mmap_size = " + std::to_string(mappedBytes);
    EXPECT_EQ(sqlite3_exec(db, mapping.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT a FROM t", -1, &rows, nullptr), SQLITE_OK);
    int read = 0, code = SQLITE_OK;
    while ((code = sqlite3_step(rows)) == SQLITE_ROW)
        ++read;
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return {read, code};
}

class PageReads : public EngineTest {};

// Mapped pages bypass SQLite's page cache and the reads beneath it; each is
// held to its checksum all the same. One changed byte of a leaf page stops
// the walk at that page as damage, and one of the table's inner root page
// before any row, mapped or read; a whole file reads whole.
TEST_F(PageReads, MappedPagesAreCheckedAsReadPagesAre)
{
    constexpr int kRows = 300, kPageSize = 4096;
    const std::string path = PathOf("mapped.db").string();
    sqlite3* db = NewCheckedTable(path, kPageSize);
    Exec(db, "BEGIN");
    for (int row = 0; row < kRows; ++row)
        Exec(db, "INSERT INTO t VALUES(randomblob(600))");
    Exec(db, "COMMIT");
    ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
    const std::string file = ReadFile(path);
    // Page 2 is the table's root, split into an inner page; the last page
    // is a leaf, its middle within its rows.
    constexpr uint8_t kInnerTablePage = 0x05;
    ASSERT_EQ(uint8_t(file[kPageSize]), kInnerTablePage);
    const auto damagedAt = [&](const std::string& name, size_t at) {
        std::string damaged = file;
        damaged[at] ^= 0x10;
        WriteFile(PathOf(name), damaged);
        return PathOf(name).string();
    };
    const std::string leaf = damagedAt("leaf.db", file.size() - kPageSize / 2);
    const std::string inner = damagedAt("inner.db", kPageSize + kPageSize / 2);

    struct Case {
        std::string file;
        int fewestRows;  // a damaged file's walk reads the pages before the damage
        int mostRows;
        int code;
    };
    const Case cases[] = {
        {path, kRows, kRows, SQLITE_DONE},
        {leaf, 1, kRows - 1, SQLITE_IOERR_DATA},
        {inner, 0, 0, SQLITE_IOERR_DATA},
    };
    for (const Case& c : cases) {
        for (int64_t mappedBytes : {int64_t(0), int64_t(1) << 30}) {
            auto [read, code] = WalkAll(c.file, mappedBytes);
            EXPECT_EQ(code, c.code) << c.file << " mapped " << mappedBytes;
            EXPECT_GE(read, c.fewestRows) << c.file << " mapped " << mappedBytes;
            EXPECT_LE(read, c.mostRows) << c.file << " mapped " << mappedBytes;
        }
    }
}

}  // namespace
}  // namespace eng::test
