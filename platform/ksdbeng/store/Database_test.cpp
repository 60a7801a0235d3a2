/*
 * Drives the engine's session calls against real files and checks the statuses, the bytes left on
 * disk and what a second session can see. A typical case creates a database, closes it so that its
 * writes are in the file, changes the files by hand or through SQLite, and opens it again.
 * DatabaseFiles supplies a database whose table refuses one name, and AddsTogether builds on it to
 * send the same records through single and grouped adds and compare the two results. Where held
 * writes must be told from committed ones, a writer and a reader session have the same file open.
 */
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include "platform/kssclutl/ResourceLibrary.h"

#include <sqlite3.h>

#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace eng::test {
namespace {

// Cases give bare file names; CreateDatabase puts them in the folder that PathOf resolves against,
// so two databases in one case need different names.
class DatabaseFiles : public EngineTest {
protected:
    // A database of one field whose records table refuses a record named
    // "bad", as a record the engine cannot write; closed.
    FieldId MakeRefusingDatabase(const std::string& file, uint16_t type)
    {
        // The engine makes the table first and lets go of the file, so that SQLite can add the
        // trigger below on a connection of its own.
        SessionNumber maker = CreateDatabase(file);
        FieldId name = AddField(maker, "Name", type);
        EXPECT_EQ(EngCloseDatabase(maker), 0);
        CloseSession(maker);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(PathOf(file).c_str(), &db), SQLITE_OK);
        // ABORT undoes just the statement that fired the trigger and leaves the surrounding
        // transaction open. That lets a case refuse one record in the middle of held adds. The
        // trigger looks at the column ColumnOf gives for the new field, so the record's value
        // decides the refusal and not its position.
        EXPECT_EQ(sqlite3_exec(db,
                               ("CREATE TRIGGER refuse BEFORE INSERT ON records WHEN NEW." + ColumnOf(name) +
                                " = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                   .c_str(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        return name;
    }
};
using FieldTexts = std::vector<std::pair<FieldId, std::string>>;

// Reads an option record, gives the fields their texts and writes it back;
// the write's status.
Status WriteOptionTexts(SessionNumber sn, Status (*read)(SessionNumber, RecordHandle&),
                        Status (*write)(SessionNumber, RecordHandle), const FieldTexts& texts)
{
    // The read and write calls come in as function pointers, so that option records C and D share
    // these steps. Fields not named in the texts go back with whatever the read put in the record.
    RecordHandle h = 0;
    EXPECT_EQ(read(sn, h), 0);
    for (const auto& [field, text] : texts)
        EXPECT_EQ(EngPutFieldText(sn, h, field, text), 0);
    // The status is kept until the handle is freed, so that a refused write does not leave the
    // record behind. Callers ask for the last error after this returns, and so count on the free
    // leaving the write's error in place.
    const Status status = write(sn, h);
    EngFreeRecord(sn, h);
    return status;
}

TEST_F(DatabaseFiles, CreatedDatabaseReopensWithItsFieldsAndRecords)
{
    SessionNumber sn = CreateDatabase("people.kdb");
    FieldId name = AddField(sn, "Name");
    FieldId city = AddField(sn, "Home City");
    // The second record gets no city on purpose: below it must read back as an empty text in its
    // place, not be left out of the column.
    AddRecord(sn, {{name, "Ada"}, {city, "London"}});
    AddRecord(sn, {{name, "Grace"}});
    EXPECT_EQ(EngCloseDatabase(sn), 0);
    EXPECT_TRUE(std::filesystem::exists(PathOf("people.kdb")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("people.kdx")));

    // A second session opens the file, so what it reports comes from disk and not from what the
    // first session remembers.
    SessionNumber again = OpenSession(PathOf("people.kdb").string());
    ASSERT_EQ(OpenDatabase(again), 0);
    uint16_t count = 0;
    EXPECT_EQ(EngCountFields(again, count), 0);
    EXPECT_EQ(count, 2);
    FieldId second = 0;
    // Field positions count from 0, so position 1 is the second field added.
    EXPECT_EQ(EngGetFieldId(again, 1, second), 0);
    EXPECT_EQ(second, city);
    char fieldName[80];
    EXPECT_EQ(EngGetFieldName(again, city, fieldName), 0);
    EXPECT_STREQ(fieldName, "Home City");
    EXPECT_EQ(Column(again, name), (std::vector<std::string>{"Ada", "Grace"}));
    EXPECT_EQ(Column(again, city), (std::vector<std::string>{"London", ""}));
    uint32_t records = 0;
    EXPECT_EQ(EngCountAllRecords(again, records), 0);
    EXPECT_EQ(records, 2u);
}

// The program builds file names from its resource strings 107 and 111.
TEST_F(DatabaseFiles, TheProgramsExtensionsAreTheEnginesFilePair)
{
    std::string error;
    auto library = cResourceLibrary::Load("KSWinRes.dll", error);
    ASSERT_TRUE(library) << error;
    std::string data, index;
    ASSERT_TRUE(library->FindString(-1, 107, data));
    ASSERT_TRUE(library->FindString(-1, 111, index));
    EXPECT_EQ(data, kDataExtension);
    EXPECT_EQ(index, kIndexExtension);
    // The extension carries no dot of its own, hence the one in "pair.". The index file's name is
    // then the engine's doing, and finding it under string 111 ties the two resources together.
    SessionNumber sn = CreateDatabase("pair." + data);
    EXPECT_EQ(EngCloseDatabase(sn), 0);
    EXPECT_TRUE(std::filesystem::exists(PathOf("pair." + index)));
}

TEST_F(DatabaseFiles, CreateRefusesAnExistingFileAndLeavesItAlone)
{
    // The file's content is not a database at all: its mere existence must stop the create, before
    // a byte of it changes or an index file appears beside it.
    WriteFile(PathOf("taken.kdb"), "someone else's bytes");
    SessionNumber sn = OpenSession(PathOf("taken.kdb").string());
    EXPECT_EQ(EngCreateDatabase(sn), status::kCreateFailed);
    EXPECT_EQ(ReadFile(PathOf("taken.kdb")), "someone else's bytes");
    EXPECT_FALSE(std::filesystem::exists(PathOf("taken.kdx")));

    // A folder that does not exist gives the same status as a file that does, so callers cannot
    // tell the two apart by status alone.
    SessionNumber nowhere = OpenSession(PathOf("no/such/dir/x.kdb").string());
    EXPECT_EQ(EngCreateDatabase(nowhere), status::kCreateFailed);
}

// Bad files: each is refused with the status the opener shows, and neither
// the file nor its neighbourhood is written.
TEST_F(DatabaseFiles, BadFilesAreRefusedUntouched)
{
    // The bytes are read only after the close, because until then part of the database may still
    // be in SQLite's write-ahead log.
    SessionNumber maker = CreateDatabase("good.kdb");
    AddField(maker, "Name");
    EXPECT_EQ(EngCloseDatabase(maker), 0);
    std::string good = ReadFile(PathOf("good.kdb"));

    std::string newer = good;
    // Writing one byte is enough as long as kSchemaVersion + 1 is below 256; from there on the
    // byte above it would have to change too.
    newer[63] = static_cast<char>(kSchemaVersion + 1);  // user version, big-endian, low byte

    // A sound SQLite file with a table the engine did not make: it must be told apart by its
    // contents, since its header is as good as the engine's own.
    std::string foreign;
    {
        sqlite3* db = nullptr;
        sqlite3_open(PathOf("foreign.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        foreign = ReadFile(PathOf("foreign.db"));
    }

    struct Case {
        const char* what;
        std::string bytes;
        Status expected;
    };
    // The damaged copies fail at different depths. The truncated one keeps its header but lacks
    // its last 4096 bytes, and the cut one stops at byte 60, inside SQLite's 100-byte header and
    // just before the user version. Only the newer schema gets a status of its own; the others all
    // count as no database.
    const Case cases[] = {
        {"a text file", "This is a letter, not a database.\n", status::kNotDatabase},
        {"an empty file", "", status::kNotDatabase},
        {"a truncated database", good.substr(0, good.size() - 4096), status::kNotDatabase},
        {"a cut header", good.substr(0, 60), status::kNotDatabase},
        {"another program's SQLite file", foreign, status::kNotDatabase},
        {"a newer schema version", newer, status::kIncompatible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses the name bad.kdb, so an index file left from an earlier round is
        // removed; otherwise the check that none was made would mean nothing.
        std::filesystem::remove(PathOf("bad.kdx"));
        WriteFile(PathOf("bad.kdb"), c.bytes);
        // The time is taken after the test's own write, so any later change to it comes from the
        // open. Together with the bytes it also catches a rewrite with equal content.
        auto before = std::filesystem::last_write_time(PathOf("bad.kdb"));
        SessionNumber sn = OpenSession(PathOf("bad.kdb").string());
        EXPECT_EQ(OpenDatabase(sn), c.expected);
        EXPECT_EQ(ReadFile(PathOf("bad.kdb")), c.bytes);
        EXPECT_EQ(std::filesystem::last_write_time(PathOf("bad.kdb")), before);
        EXPECT_FALSE(std::filesystem::exists(PathOf("bad.kdx")));
        EXPECT_FALSE(std::filesystem::exists(PathOf("bad.kdb-wal")));
        ErrorRecord error;
        error.status = c.expected;
        EXPECT_EQ(EngGetLastError(sn, &error), 0);
        EXPECT_EQ(error.status, c.expected);
        // The session goes before the next round writes other bytes under the same name.
        EngCloseSession(sn);
    }
}

TEST_F(DatabaseFiles, MissingFilesAndOverlongPathsCannotBeOpened)
{
    SessionNumber missing = OpenSession(PathOf("absent.kdb").string());
    EXPECT_EQ(OpenDatabase(missing), status::kCannotOpen);

    // A path that fills the block without its terminator is refused.
    EngineParamBlock block;
    // All elements are filled, the last one included, so the engine has to stop at the array's end
    // instead of looking for a terminator. The refusal comes from EngOpenSession itself, and the
    // session number stays 0.
    std::fill(std::begin(block.databasePath), std::end(block.databasePath), 'x');
    SessionNumber overlong = 0;
    EXPECT_EQ(EngOpenSession(&block, overlong, nullptr), status::kCannotOpen);
    EXPECT_EQ(overlong, 0);
}

TEST_F(DatabaseFiles, RelativeDosPathsResolveAgainstTheWorkDirectory)
{
    std::filesystem::create_directories(PathOf("sub"));
    // The work directory ends in a backslash and the database path uses one as its separator. The
    // engine has to turn both into the host's form, so that "sub\rel.kdb" lands in sub/rel.kdb and
    // not in a file with a backslash in its name.
    ASSERT_EQ(EngSetWorkDirectory((dir_.path().string() + "\\").c_str()), 0);
    SessionNumber sn = OpenSession("sub\\rel.kdb");
    EXPECT_EQ(EngCreateDatabase(sn), 0);
    EXPECT_TRUE(std::filesystem::exists(PathOf("sub/rel.kdb")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("sub/rel.kdx")));
    // The call takes no session, so the directory is not tied to sn and is replaced before the
    // case ends.
    EngSetWorkDirectory("");
}

TEST_F(DatabaseFiles, AStaleOrMissingIndexFileIsRebuiltAndAnnounced)
{
    SessionNumber maker = CreateDatabase("a.kdb");
    EXPECT_EQ(EngCloseDatabase(maker), 0);
    // The second database exists to supply an index file that is well formed but belongs to other
    // data.
    SessionNumber other = CreateDatabase("b.kdb");
    EXPECT_EQ(EngCloseDatabase(other), 0);

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // The spoilers run one at a time inside the loop, and each relies on the round before having
    // rebuilt a.kdx. The last one leaves the index file alone and raises index_stamp in the data
    // file instead, so that the two no longer agree.
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove(PathOf("a.kdx")); }},
        {"another database's", [&] { std::filesystem::copy_file(PathOf("b.kdx"), PathOf("a.kdx"),
                                                                std::filesystem::copy_options::overwrite_existing); }},
        {"not an index file", [&] { WriteFile(PathOf("a.kdx"), "garbage"); }},
        {"older than its data file", [&] {
             sqlite3* db = nullptr;
             sqlite3_open(PathOf("a.kdb").c_str(), &db);
             sqlite3_exec(db, "UPDATE settings SET value = value + 1 WHERE name = 'index_stamp'", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        // Cleared after the spoiling and just before the open, so that the list holds the
        // callbacks of this open alone.
        Recorded().clear();
        SessionNumber sn = OpenSession(PathOf("a.kdb").string());
        ASSERT_EQ(OpenDatabase(sn), 0);
        // The order matters as well as the names: the alert comes before any progress, and its
        // value is 0.
        EXPECT_EQ(CallbackNames(sn), (std::vector<std::string>{"alert", "percentIndex", "percentIndex", "percentIndex"}));
        EXPECT_EQ(Recorded().front().value, 0);
        EngCloseSession(sn);
        // Rebuilt: the next open is silent.
        Recorded().clear();
        SessionNumber quiet = OpenSession(PathOf("a.kdb").string());
        ASSERT_EQ(OpenDatabase(quiet), 0);
        EXPECT_TRUE(CallbackNames(quiet).empty());
        // Closed so that the next round can spoil the files with no session holding them.
        EngCloseSession(quiet);
    }
}

TEST_F(DatabaseFiles, AnIndexFileThatCannotBeBuiltRefusesTheOpen)
{
    SessionNumber maker = CreateDatabase("blocked.kdb");
    EXPECT_EQ(EngCloseDatabase(maker), 0);
    std::filesystem::remove(PathOf("blocked.kdx"));
    // A folder takes the index file's place, and it is not empty, so a plain remove cannot clear
    // it away. The engine can neither open the name as a file nor build a new one there, and the
    // open fails though the data file is sound.
    std::filesystem::create_directories(PathOf("blocked.kdx/inside"));
    SessionNumber sn = OpenSession(PathOf("blocked.kdb").string());
    EXPECT_EQ(OpenDatabase(sn), status::kIndexFileUnusable);
}

TEST_F(DatabaseFiles, AReadOnlyIndexFileRefusesTheOpen)
{
    SessionNumber maker = CreateDatabase("ro.kdb");
    EXPECT_EQ(EngCloseDatabase(maker), 0);
    ::chmod(PathOf("ro.kdx").c_str(), 0444);
    // The index file is intact and merely cannot be written, which has a status apart from the one
    // for an index that cannot be built. The case needs an account the permission bits apply to;
    // root may write regardless of them.
    SessionNumber sn = OpenSession(PathOf("ro.kdb").string());
    EXPECT_EQ(OpenDatabase(sn), status::kIndexReadOnly);
    ::chmod(PathOf("ro.kdx").c_str(), 0644);
}

TEST_F(DatabaseFiles, ReadOnlyOpenReadsButRefusesEveryWrite)
{
    SessionNumber maker = CreateDatabase("shared.kdb");
    FieldId name = AddField(maker, "Name");
    AddRecord(maker, {{name, "Ada"}});
    EXPECT_EQ(EngCloseDatabase(maker), 0);
    // Taken after the maker's close, as the picture the file must still match once the reader has
    // tried its writes.
    std::string before = ReadFile(PathOf("shared.kdb"));

    SessionNumber reader = OpenSession(PathOf("shared.kdb").string());
    // The 0 asks for an open without writing, though the file's permissions would allow it. The
    // refusals below thus come from how the session opened the database.
    ASSERT_EQ(OpenDatabase(reader, 0), 0);
    EXPECT_EQ(Column(reader, name), std::vector<std::string>{"Ada"});
    // Building a record in memory is allowed; only adding it is refused. The structure copy and
    // the named block try two other ways of writing, so that a guard on records alone would not
    // pass.
    RecordHandle h = NewRecord(reader, {{name, "Bob"}});
    EXPECT_EQ(EngAddRecord(reader, h, 0), status::kCannotWrite);
    FieldId extra = 0;
    EXPECT_EQ(EngCopyStructure(reader, "Extra", 0, FieldFormat{}, extra), status::kCannotWrite);
    uint32_t reference = namedblock::kKindTable;
    uint8_t byte = 1;
    EXPECT_EQ(EngWriteNamedBlock(reader, {&byte, 1}, reference, 0), status::kCannotWrite);
    EXPECT_EQ(EngCloseDatabase(reader), 0);
    EXPECT_EQ(ReadFile(PathOf("shared.kdb")), before);
}

TEST_F(DatabaseFiles, AReadOnlyDataFileOpensForReading)
{
    SessionNumber maker = CreateDatabase("cd.kdb");
    FieldId name = AddField(maker, "Name");
    AddRecord(maker, {{name, "Ada"}});
    EXPECT_EQ(EngCloseDatabase(maker), 0);
    ::chmod(PathOf("cd.kdb").c_str(), 0444);
    SessionNumber sn = OpenSession(PathOf("cd.kdb").string());
    // The open asks for the usual access and still succeeds, unlike with a read-only index file.
    // The limit shows later, when the add is refused.
    ASSERT_EQ(OpenDatabase(sn), 0);
    EXPECT_EQ(Column(sn, name), std::vector<std::string>{"Ada"});
    RecordHandle h = NewRecord(sn, {{name, "Bob"}});
    EXPECT_EQ(EngAddRecord(sn, h, 0), status::kCannotWrite);
    EXPECT_EQ(EngCloseDatabase(sn), 0);
    ::chmod(PathOf("cd.kdb").c_str(), 0644);
}

TEST_F(DatabaseFiles, BulkAddsAreHeldUntilTheActivityBoundary)
{
    SessionNumber writer = CreateDatabase("bulk.kdb");
    FieldId name = AddField(writer, "Name");
    SessionNumber reader = OpenSession(PathOf("bulk.kdb").string());
    ASSERT_EQ(OpenDatabase(reader), 0);
    for (int i = 0; i < 3; ++i) {
        RecordHandle h = NewRecord(writer, {{name, "row" + std::to_string(i)}});
        // The last argument, 1, holds the add in the writer's open transaction instead of
        // committing it.
        EXPECT_EQ(EngAddRecord(writer, h, 1), 0);
        EngFreeRecord(writer, h);
    }
    // Starts at a count no step expects, so a call that leaves it unset shows up. The writer then
    // counts its own 3 held records while the reader still counts 0, until EngFinishWrites commits
    // them.
    uint32_t seen = 99;
    EXPECT_EQ(EngCountAllRecords(writer, seen), 0);
    EXPECT_EQ(seen, 3u);
    EXPECT_EQ(EngCountAllRecords(reader, seen), 0);
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(EngFinishWrites(writer), 0);
    EXPECT_EQ(EngCountAllRecords(reader, seen), 0);
    EXPECT_EQ(seen, 3u);

    // An ordinary add commits the held ones with it.
    RecordHandle h = NewRecord(writer, {{name, "bulk"}});
    EXPECT_EQ(EngAddRecord(writer, h, 1), 0);
    AddRecord(writer, {{name, "plain"}});
    EXPECT_EQ(EngCountAllRecords(reader, seen), 0);
    // 3 from before, 1 held and 1 ordinary make 5; the held one would be missing if the ordinary
    // add committed only itself.
    EXPECT_EQ(seen, 5u);
}

// A bulk add that fails undoes only itself: the adds held before it stay,
// and so do those after it. Records of plain fields are one statement each;
// a keyword field's rows make an add several, undone by a savepoint.
TEST_F(DatabaseFiles, AFailedBulkAddLeavesTheHeldAddsAroundIt)
{
    for (uint16_t type : {fieldtype::kText, fieldtype::kKeyword}) {
        // One round per way of writing, each with its own file, since creating over an existing
        // file is refused.
        SCOPED_TRACE(type);
        std::string file = "refusing" + std::to_string(type) + ".kdb";
        FieldId name = MakeRefusingDatabase(file, type);

        SessionNumber writer = OpenSession(PathOf(file).string());
        ASSERT_EQ(OpenDatabase(writer), 0);
        for (const char* value : {"first", "bad", "second"}) {
            RecordHandle h = NewRecord(writer, {{name, value}});
            // Compares two truths: the add succeeds exactly when the value is not "bad". The loop
            // carries on after the refusal, so "second" goes into the same held transaction.
            EXPECT_EQ(EngAddRecord(writer, h, 1) == 0, std::string(value) != "bad") << value;
            EngFreeRecord(writer, h);
        }
        EXPECT_EQ(EngFinishWrites(writer), 0);
        EXPECT_EQ(EngCloseDatabase(writer), 0);
        // Reopened before reading, so that the column shows what was committed and not what the
        // session still held.
        ASSERT_EQ(OpenDatabase(writer), 0);
        EXPECT_EQ(Column(writer, name), (std::vector<std::string>{"first", "second"}));
    }
}

// Records added together (EngAddRecords, several rows a statement) are
// stored as the same records added one by one: the same ids and values,
// and the record at fault refused alone, with the status and last error
// its own add gives, the records before it added and the caller going on
// after it. A keyword field's records are written one by one.
class AddsTogether : public DatabaseFiles {
protected:
    // More than two statements' worth of rows: with 64 to a statement, 150 records make two full
    // ones and a rest of 22.
    static constexpr int kRows = 150;

    static std::string NameOf(int row, int refused) { return row == refused ? "bad" : "n" + std::to_string(row); }

    // Each record's id and name, as stored.
    std::vector<std::pair<int64_t, std::string>> Stored(SessionNumber sn, FieldId name)
    {
        // Walks the full set in order until a fetch gives a nonzero status. The id is taken from
        // the engine's own record object, so a gap or shift in numbering shows even where the
        // names agree.
        std::vector<std::pair<int64_t, std::string>> stored;
        SetHandle set = 0;
        EXPECT_EQ(EngNewFullResultSet(sn, set), 0);
        RecordHandle h = 0;
        while (EngFetchNext(sn, set, h) == 0) {
            stored.emplace_back(Engine().Find(sn)->RecordOf(h).id, Text(sn, h, name));
            EngFreeRecord(sn, h);
        }
        EngFreeResultSet(sn, set);
        return stored;
    }

    // What one run of Add leaves behind, in a form two runs can be compared by. A refusal of 0
    // means no add failed.
    struct Outcome {
        std::vector<std::pair<int64_t, std::string>> stored;
        Status refusal = 0;
        std::string lastError;
    };

    // kRows records, the one numbered `refused` named "bad", added in bulk
    // one by one or together; the database reopened.
    Outcome Add(const std::string& file, uint16_t type, int refused, bool together)
    {
        FieldId name = MakeRefusingDatabase(file, type);
        SessionNumber sn = OpenSession(PathOf(file).string());
        EXPECT_EQ(OpenDatabase(sn), 0);
        Outcome outcome;
        std::vector<RecordHandle> handles;
        for (int row = 0; row < kRows; ++row)
            handles.push_back(NewRecord(sn, {{name, NameOf(row, refused)}}));
        // Status, both details and the text are joined into one string, so a single comparison
        // covers the whole error.
        const auto lastError = [&] {
            ErrorRecord error;
            EXPECT_EQ(EngGetLastError(sn, &error), 0);
            return std::to_string(error.status) + "/" + std::to_string(error.detailA) + "/" +
                   std::to_string(error.detailB) + " " + error.text;
        };
        if (together) {
            uint32_t added = 0;
            // The call stops at the record at fault and reports how many went in before it. With
            // refused = 40, rows 0 to 39 are added and added is 40, which is also the index of the
            // bad row.
            outcome.refusal = EngAddRecords(sn, handles, added);
            // Read at once, before the calls below can put another error in its place.
            outcome.lastError = lastError();
            EXPECT_EQ(added, uint32_t(refused)) << "the records before the refused one";
            EXPECT_EQ(Stored(sn, name).size(), size_t(refused)) << "none after it tried";
            // Goes on behind the bad row: for refused = 40 that is 109 records from row 41. For
            // the last row, 149, the span is empty, and the call must then succeed with 0 added.
            std::span<const RecordHandle> rest = std::span<const RecordHandle>(handles).subspan(refused + 1);
            EXPECT_EQ(EngAddRecords(sn, rest, added), 0);
            EXPECT_EQ(added, rest.size());
        } else {
            for (int row = 0; row < kRows; ++row) {
                // A failure is noted and the loop goes on, which is the behaviour the grouped
                // branch has to match with its second call.
                if (Status status = EngAddRecord(sn, handles[row], 1)) {
                    outcome.refusal = status;
                    outcome.lastError = lastError();
                }
            }
        }
        for (RecordHandle h : handles)
            EngFreeRecord(sn, h);
        // Both branches end alike: the held adds are committed and the database reopened, so the
        // comparison is of what reached the file.
        EXPECT_EQ(EngFinishWrites(sn), 0);
        EXPECT_EQ(EngCloseDatabase(sn), 0);
        EXPECT_EQ(OpenDatabase(sn), 0);
        outcome.stored = Stored(sn, name);
        CloseSession(sn);
        return outcome;
    }
};

TEST_F(AddsTogether, TheRecordAtFaultIsRefusedAloneAndTheRestAreStoredAsOneByOne)
{
    for (uint16_t type : {fieldtype::kText, fieldtype::kKeyword}) {
        // The first and last of a statement's rows, and of the call's.
        for (int refused : {0, 1, 40, 63, 64, 100, kRows - 1}) {
            // Rows 63 and 64 lie on either side of the border between the first two statements,
            // where a miscounted offset would show.
            SCOPED_TRACE(std::to_string(type) + " refusing row " + std::to_string(refused));
            std::string suffix = std::to_string(type) + "-" + std::to_string(refused) + ".kdb";
            Outcome alone = Add("alone" + suffix, type, refused, false);
            Outcome together = Add("together" + suffix, type, refused, true);
            // Checked on its own, since two runs that both refused nothing would agree with each
            // other.
            EXPECT_NE(together.refusal, 0);
            EXPECT_EQ(together.refusal, alone.refusal);
            EXPECT_EQ(together.lastError, alone.lastError);
            ASSERT_EQ(together.stored.size(), size_t(kRows - 1));
            EXPECT_EQ(together.stored, alone.stored);
            // The index at moves only for stored rows, so it falls one behind row after the gap:
            // with row 40 refused, row 41 is compared with stored[40].
            for (int row = 0, at = 0; row < kRows; ++row) {
                if (row != refused) {
                    EXPECT_EQ(together.stored[at++].second, NameOf(row, refused));
                }
            }
        }
    }
}

// A statement of several rows never carries the held adds past their
// commit: a session beside sees them committed after the same record as
// one by one (every 10 000 held writes).
TEST_F(AddsTogether, TheHeldAddsAreCommittedAfterTheSameRecordAsOneByOne)
{
    // The totals are 10054, 10000 and 10050, so each case reaches the commit once and leaves 54, 0
    // or 50 records held after it.
    const struct {
        int alone, together;
    } cases[] = {
        {9990, 64},  // the commit falls among a statement's rows
        {9936, 64},  // and on its last
        {0, 10050},  // every record added together
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.alone) + " + " + std::to_string(c.together));
        // Named after the single adds alone, so the cases must differ in that number to get
        // separate files.
        const std::string file = "commits" + std::to_string(c.alone) + ".kdb";
        SessionNumber writer = CreateDatabase(file);
        FieldId name = AddField(writer, "Name");
        SessionNumber reader = OpenSession(PathOf(file).string());
        ASSERT_EQ(OpenDatabase(reader), 0);
        for (int row = 0; row < c.alone; ++row) {
            RecordHandle h = NewRecord(writer, {{name, "a" + std::to_string(row)}});
            ASSERT_EQ(EngAddRecord(writer, h, 1), 0);
            EngFreeRecord(writer, h);
        }
        // Calls of at most 150 records; the 10050 take 67 of them, so the count of held writes has
        // to carry over from call to call.
        for (int first = 0; first < c.together; first += kRows) {
            std::vector<RecordHandle> handles;
            for (int row = first; row < std::min(first + kRows, c.together); ++row)
                handles.push_back(NewRecord(writer, {{name, "t" + std::to_string(row)}}));
            uint32_t added = 0;
            ASSERT_EQ(EngAddRecords(writer, handles, added), 0);
            EXPECT_EQ(added, handles.size());
            for (RecordHandle h : handles)
                EngFreeRecord(writer, h);
        }
        const uint32_t total = uint32_t(c.alone + c.together);
        uint32_t seen = 0;
        EXPECT_EQ(EngCountAllRecords(reader, seen), 0);
        // The reader sees exactly 10000 in each case. A statement that ran past the commit point
        // would show more, and a commit put off to the end of a call would too.
        EXPECT_EQ(seen, 10000u);
        EXPECT_EQ(EngCountAllRecords(writer, seen), 0);
        EXPECT_EQ(seen, total);
        EXPECT_EQ(EngFinishWrites(writer), 0);
        EXPECT_EQ(EngCountAllRecords(reader, seen), 0);
        EXPECT_EQ(seen, total);
        CloseSession(reader);
        CloseSession(writer);
    }
}

TEST_F(DatabaseFiles, TheProtectionTextIsKeptOnlyAsAHash)
{
    SessionNumber sn = CreateDatabase("keyed.kdb");
    uint32_t attributes = 0x80000005;
    EXPECT_EQ(EngSetKeyedText(sn, "Swordfish", attributes), 0);
    // Filled beforehand, so that the empty text read back must have been written by the call. The
    // attributes do come back as they were set.
    char text[34] = "junk";
    uint32_t read = 0;
    EXPECT_EQ(EngGetKeyedText(sn, text, read), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(read, 0x80000005u);
    EXPECT_EQ(EngCloseDatabase(sn), 0);
    // Searches the raw file after the close, when the log's content has been moved into it.
    EXPECT_EQ(ReadFile(PathOf("keyed.kdb")).find("Swordfish"), std::string::npos);
}

TEST_F(DatabaseFiles, DatabaseTextsAndFormatBlockPersist)
{
    SessionNumber sn = CreateDatabase("texts.kdb");
    EXPECT_EQ(EngSetDatabaseTexts(sn, "Customers of 1994", "Sales"), 0);
    // 32 characters leave no room for the terminator in a 32-byte text. The refused call must
    // change neither text, as the reads after the reopening show.
    EXPECT_EQ(EngSetDatabaseTexts(sn, std::string(32, 'x').c_str(), ""), status::kNoMemory);
    FormatBlock format;
    format.numberStyle = 2;
    std::strcpy(format.currency, "DM");
    EXPECT_EQ(EngPutFieldSet(sn, format), 0);
    EXPECT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);

    char first[32], second[32];
    EXPECT_EQ(EngGetDatabaseTexts(sn, first, second), 0);
    EXPECT_STREQ(first, "Customers of 1994");
    EXPECT_STREQ(second, "Sales");
    // A buffer shorter than the text gets what fits: 5 characters and the terminator in 6 bytes,
    // with status 0 and no sign of the cut.
    char small[6];
    EXPECT_EQ(EngGetDatabaseTexts(sn, small, second), 0);
    EXPECT_STREQ(small, "Custo");
    FormatBlock read;
    EXPECT_EQ(EngGetFieldSet(sn, read), 0);
    EXPECT_STREQ(read.currency, "DM");
    EXPECT_EQ(read.decimalIsPoint, 0);
    EXPECT_EQ(read.dateFormatHigh, 1);
}

TEST_F(DatabaseFiles, TheWriteSafetyIsKeptWithTheDatabaseAndTheOthersOpenAreToldOf)
{
    SessionNumber sn = CreateDatabase("safety.kdb");
    uint16_t safety = 9;
    EXPECT_EQ(EngGetWriteSafety(sn, safety), 0);
    EXPECT_EQ(safety, 1) << "a new database waits at checkpoints";
    // 3 is out of range and must not be stored; 2 is accepted and is what the reopened database
    // reports.
    EXPECT_EQ(EngSetWriteSafety(sn, 3), status::kFieldRefused);
    EXPECT_EQ(EngSetWriteSafety(sn, 2), 0) << "nobody else has it open";
    EXPECT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    EXPECT_EQ(EngGetWriteSafety(sn, safety), 0);
    EXPECT_EQ(safety, 2);

    SessionNumber other = OpenSession(PathOf("safety.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    // The status is nonzero although the change is made: it tells the caller that other sessions
    // have the database open. Code that takes it for a failure would misjudge what is stored.
    EXPECT_EQ(EngSetWriteSafety(sn, 0), status::kOptionForOthersLater);
    EXPECT_EQ(EngGetWriteSafety(other, safety), 0);
    EXPECT_EQ(safety, 0) << "stored all the same";
    EngCloseSession(other);
}

TEST_F(DatabaseFiles, DisplayTextsAreKeptPerFieldUpToTheirLimitAndLeaveWithTheirField)
{
    SessionNumber sn = CreateDatabase("display.kdb");
    FieldId name = AddField(sn, "Name");
    FieldId city = AddField(sn, "City");
    auto write = [sn](const FieldTexts& texts) {
        return WriteOptionTexts(sn, EngReadOptionRecordC, EngWriteOptionRecordC, texts);
    };
    auto read = [sn](FieldId field) {
        RecordHandle h = 0;
        EXPECT_EQ(EngReadOptionRecordC(sn, h), 0);
        char text[80] = {};
        EXPECT_EQ(EngGetFieldText(sn, h, field, text), 0);
        EngFreeRecord(sn, h);
        return std::string(text);
    };
    EXPECT_EQ(read(name), "");
    // 65 characters are the most a display text may have and 66 are refused, so the two writes sit
    // on either side of the limit.
    ASSERT_EQ(write({{name, "Unknown"}, {city, std::string(65, 'c')}}), 0);
    EXPECT_EQ(write({{name, std::string(66, 'n')}}), status::kOptionRecordRefused);
    ErrorRecord error;
    EngGetLastError(sn, &error);
    // The error's first detail carries the id of the field whose text was refused.
    EXPECT_EQ(error.detailA, name);
    EXPECT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    EXPECT_EQ(read(name), "Unknown") << "the refused write changed nothing";
    EXPECT_EQ(read(city), std::string(65, 'c'));
}

// The names go all at once: two fields may swap theirs; a name that is no
// name, or one two fields would share, changes none and names the field.
TEST_F(DatabaseFiles, FieldNamesAreWrittenTogetherAndARefusedSetChangesNone)
{
    SessionNumber sn = CreateDatabase("names.kdb");
    const FieldId name = AddField(sn, "Name");
    const FieldId city = AddField(sn, "City");
    const FieldId state = AddField(sn, "State");
    auto write = [sn](const FieldTexts& names) {
        return WriteOptionTexts(sn, EngReadOptionRecordD, EngWriteOptionRecordD, names);
    };
    auto names = [sn] {
        RecordHandle h = 0;
        EXPECT_EQ(EngReadOptionRecordD(sn, h), 0);
        std::vector<std::string> read;
        // The ids 1 to 3 are written out here, which holds because the assertion below checks them
        // before the first call.
        for (FieldId field = 1; field <= 3; ++field) {
            char text[80] = {};
            EXPECT_EQ(EngGetFieldText(sn, h, field, text), 0);
            read.emplace_back(text);
        }
        EngFreeRecord(sn, h);
        return read;
    };
    ASSERT_EQ((std::vector<FieldId>{name, city, state}), (std::vector<FieldId>{1, 2, 3}));
    EXPECT_EQ(names(), (std::vector<std::string>{"Name", "City", "State"}));
    ASSERT_EQ(write({{name, "City"}, {city, "Name"}}), 0) << "a swap";
    EXPECT_EQ(names(), (std::vector<std::string>{"City", "Name", "State"}));
    // Names are compared without regard to case: "Town" and "TOWN" clash, and the later field is
    // named. "state" clashes with a field the write does not mention. The rest are refused for
    // themselves: empty, holding a control character, or 200 characters long.
    const struct {
        FieldTexts names;
        FieldId refused;
    } cases[] = {
        {{{name, "Town"}, {state, "TOWN"}}, state},
        {{{city, "state"}}, city},
        {{{name, ""}}, name},
        {{{state, "Bad\x01"}}, state},
        {{{city, std::string(200, 'c')}}, city},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        EXPECT_EQ(write(c.names), status::kOptionRecordRefused);
        ErrorRecord error;
        EngGetLastError(sn, &error);
        EXPECT_EQ(error.detailA, c.refused);
        // In the first case "Town" alone would be a good name, yet it must not be kept when the
        // name beside it is refused. The expected list is the swapped one from above.
        EXPECT_EQ(names(), (std::vector<std::string>{"City", "Name", "State"})) << "nothing changed";
    }
    EXPECT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"City", "Name", "State"}));
}

}  // namespace
}  // namespace eng::test
