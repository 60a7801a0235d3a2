// The rows of an import added a batch at a time: a refused row is the one
// the engine refuses, with its own status and last error, told as soon as
// its batch is added; the rows before it are added and nothing after it.
#include "platform/ksimpexp/RowAdder.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksimpexp/ImpExp.h"
#include "platform/kssclutl/TestDirectory.h"
#include "tools/impexp/Conversion.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

// The data file's records table refuses a record named "bad", as a record
// the engine cannot write.
void RefuseBadNames(const fs::path& file)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('records') WHERE name <> 'id'", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const std::string column = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    EXPECT_EQ(sqlite3_exec(db,
                           ("CREATE TRIGGER refuse BEFORE INSERT ON records WHEN NEW." + column +
                            " = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

std::vector<std::string> Names(eng::SessionNumber sn, eng::FieldId field)
{
    std::vector<std::string> names;
    eng::SetHandle set = 0;
    EXPECT_EQ(eng::EngNewFullResultSet(sn, set), 0);
    eng::RecordHandle h = 0;
    while (eng::EngFetchNext(sn, set, h) == 0) {
        char text[64] = {};
        EXPECT_EQ(eng::EngGetFieldText(sn, h, field, text), 0);
        names.emplace_back(text);
        eng::EngFreeRecord(sn, h);
    }
    eng::EngFreeResultSet(sn, set);
    return names;
}

TEST(RowAdder, ARefusedRowKeepsTheRowsBeforeItAndAddsNothingAfterIt)
{
    constexpr int kRows = 200;
    constexpr int kBatch = 64;
    const struct {
        const char* what;
        int refused;
        bool tooLong;  // its text refused, else its write
    } cases[] = {
        {"a write in the middle of a batch", 70, false},
        {"the first row's write", 0, false},
        {"the write of a batch's last row", kBatch - 1, false},
        {"a text too long for a field", 10, true},
        {"a text too long, first of a batch", kBatch, true},
    };
    cTestDirectory folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        impexptool::cScratchDatabase database(folder.path() / std::to_string(c.refused), {"Name"},
                                              {impexp::column::kText});
        ASSERT_EQ(database.Opened(), 0);
        RefuseBadNames(folder.path() / std::to_string(c.refused) / "scratch.kdb");
        const eng::SessionNumber sn = database.Session();
        const eng::FieldId name = database.Fields()[0];
        impexp::cRowAdder rows(sn, database.Fields());
        int toldAt = -1;
        eng::Status refusal = 0;
        for (int row = 0; row < kRows; ++row) {
            std::string text = "n" + std::to_string(row);
            if (row == c.refused)
                text = c.tooLong ? std::string(eng::kMaxValueLength + 1, 'x') : "bad";
            const eng::Status status = rows.Add(std::vector<std::string>{text});
            if (status != 0 && toldAt < 0) {
                toldAt = row;
                refusal = status;
                eng::ErrorRecord error;
                ASSERT_EQ(eng::EngGetLastError(sn, &error), 0);
                EXPECT_EQ(error.status, status) << "the last error is the refused row's";
            }
            if (toldAt >= 0) {
                EXPECT_EQ(status, refusal) << "every later row answers the refusal";
            }
        }
        // A refused text is told at once, a refused write when its batch is added.
        EXPECT_EQ(toldAt, c.tooLong ? c.refused : c.refused / kBatch * kBatch + kBatch - 1);
        EXPECT_EQ(rows.Finish(), refusal);
        EXPECT_EQ(rows.Added(), uint32_t(c.refused));
        ASSERT_EQ(eng::EngFinishWrites(sn), 0);
        std::vector<std::string> expected;
        for (int row = 0; row < c.refused; ++row)
            expected.push_back("n" + std::to_string(row));
        EXPECT_EQ(Names(sn, name), expected);
    }
}

}  // namespace
