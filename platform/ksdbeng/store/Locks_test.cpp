/*
 * Exercises the engine's locks: exclusive use of a database, locks on single records, the list of
 * users and the lock file beside the data file. The fixture makes a database of three records and
 * closes it, so that each test opens its own sessions on a file nobody holds. The first tests set
 * two sessions of one process against each other; the last ones start a child process, and most of
 * them step it with messages so that one side is checked while the other is known to hold a lock.
 * A holder is named by network id and process number, so two sessions of one process share a name
 * and still exclude each other.
 */
#include "platform/ksdbeng/store/ChildProcess.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace eng::test {
namespace {

// Builds the name the engine is expected to give a holder, such as "DESK-1, process 4242". The
// part before the number takes 16 characters with a six-character id, so a process number of up to
// seven digits just fits the 23 characters that error texts and lock infos are compared by.
std::string StationOf(const std::string& networkId, pid_t pid)
{
    return networkId + ", process " + std::to_string(pid);
}

// Splits a packed list of names, each ended by its own zero byte, laid end to end. The count alone
// ends the walk, so it must not exceed the names in the buffer; with a count of 0 the buffer is
// not read.
std::vector<std::string> Names(const Buffer& names, uint16_t count)
{
    std::vector<std::string> list;
    const char* at = reinterpret_cast<const char*>(names.Data());
    for (uint16_t i = 0; i < count; ++i, at += std::strlen(at) + 1)
        list.emplace_back(at);
    return list;
}

// A database of a few records, closed again, so that other sessions and
// processes can come in.
class Locks : public EngineTest {
protected:
    // Every record starts with a count of "0", which the increments of the two-process tests build
    // on. Closing at the end also ends the exclusive use that a creator has; without it the tests'
    // own opens would be refused.
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(EngSetNetworkId("DESK-1"), 0);
        SessionNumber maker = CreateDatabase();
        name = AddField(maker, "Name");
        count = AddField(maker, "Count");
        for (const char* who : {"Ada", "Grace", "Edsger"})
            AddRecord(maker, {{name, who}, {count, "0"}});
        EXPECT_EQ(EngCloseDatabase(maker), 0);
    }

    // Opens a further session on the fixture's database, separate from those opened before. A
    // failed open marks the test as failed but still returns the session, and tests that expect a
    // refusal call OpenDatabase themselves.
    SessionNumber Open()
    {
        SessionNumber sn = OpenSession(PathOf("test.kdb").string());
        EXPECT_EQ(OpenDatabase(sn), 0);
        return sn;
    }

    std::string LastErrorText(SessionNumber sn)
    {
        ErrorRecord error;
        EXPECT_EQ(EngGetLastError(sn, &error), 0);
        return error.text;
    }

    // Asks for the users as this session sees them: the tests below expect other sessions in the
    // list and never the asking one, so a session that is alone gets an empty list.
    std::vector<std::string> Users(SessionNumber sn)
    {
        Buffer names(64);
        uint16_t n = 0;
        EXPECT_EQ(EngListUsers(sn, names, 0, n), 0);
        return Names(names, n);
    }

    std::string LockInfo(SessionNumber sn, RecordHandle h)
    {
        // Room for 23 characters and the ending zero, which is why longer station names are
        // compared by their first 23 characters.
        char text[24];
        EXPECT_EQ(EngGetRecordLockInfo(sn, h, text), 0);
        return text;
    }

    FieldId name = 0, count = 0;
};

TEST_F(Locks, ExclusiveUseKeepsOthersOutAndNamesItsHolder)
{
    std::string me = StationOf("DESK-1", ::getpid());
    SessionNumber first = Open();
    ASSERT_EQ(EngLockExclusive(first), 0);
    // Taking exclusive use again by the session that has it succeeds and changes nothing.
    EXPECT_EQ(EngLockExclusive(first), 0);

    SessionNumber second = OpenSession(PathOf("test.kdb").string());
    // The refused session stays usable: the error text, the lock's owner and the list of users are
    // all asked of it below, though it has no database open.
    EXPECT_EQ(OpenDatabase(second), status::kLockedByOther);
    EXPECT_EQ(LastErrorText(second), me.substr(0, 23));
    Buffer owner(8);
    EXPECT_EQ(EngGetLockOwner(second, owner), 0);
    // The owner's name comes back whole here, unlike the error text, which is cut to 23
    // characters.
    EXPECT_EQ(owner.Text(), me);
    EXPECT_EQ(Users(second), std::vector<std::string>{me});

    ASSERT_EQ(EngUnlockExclusive(first), 0);
    ASSERT_EQ(OpenDatabase(second), 0);
    // Giving up exclusive use left the first session open, so now each of the two stands in the
    // other's way and neither can have the database alone.
    EXPECT_EQ(EngLockExclusive(first), status::kLockedByOther);
    EXPECT_EQ(EngLockExclusive(second), status::kLockedByOther);
    EXPECT_EQ(Users(first), std::vector<std::string>{me});

    ASSERT_EQ(EngCloseDatabase(second), 0);
    EXPECT_EQ(EngLockExclusive(first), 0);
    EXPECT_EQ(Users(first), std::vector<std::string>{});
}

TEST_F(Locks, ANewDatabaseIsInExclusiveUseUntilItsCreatorEndsIt)
{
    SessionNumber creator = OpenSession(PathOf("new.kdb").string());
    ASSERT_EQ(EngCreateDatabase(creator), 0);
    SessionNumber other = OpenSession(PathOf("new.kdb").string());
    EXPECT_EQ(OpenDatabase(other), status::kLockedByOther);
    // The creator stays in the database; only its exclusive use ends, and that is enough to let
    // the other in.
    ASSERT_EQ(EngUnlockExclusive(creator), 0);
    EXPECT_EQ(OpenDatabase(other), 0);
}

TEST_F(Locks, ALockedRecordCannotBeChangedByAnotherAndNoChangeIsLost)
{
    SessionNumber mine = Open(), theirs = Open();
    RecordHandle held = FetchFirst(mine);
    // Starts at a value the engine does not answer with, so the 0 checked below proves that the
    // call wrote it.
    uint8_t changed = 9;
    ASSERT_EQ(EngLockRecord(mine, held, changed), 0);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(EngLockRecord(mine, held, changed), status::kAlreadyLocked);
    // The lock belongs to the record within the session, not to the handle: a second handle of the
    // same record is told the same as the first.
    RecordHandle again = FetchFirst(mine);
    EXPECT_EQ(EngLockRecord(mine, again, changed), status::kAlreadyLocked);

    RecordHandle wanted = FetchFirst(theirs);
    std::string me = StationOf("DESK-1", ::getpid());
    EXPECT_EQ(EngLockRecord(theirs, wanted, changed), status::kLockedByOther);
    EXPECT_EQ(LastErrorText(theirs), me.substr(0, 23));
    EXPECT_EQ(LockInfo(theirs, wanted), me.substr(0, 23));
    // A session's own lock gives an empty text; only a lock held by someone else names a holder.
    EXPECT_EQ(LockInfo(mine, held), "");
    // Changing a field touches only the handle's copy, so it succeeds without the lock. The
    // refusal comes when the copy is to be stored, and the change stays pending for the lock taken
    // further down.
    ASSERT_EQ(EngPutFieldText(theirs, wanted, count, "1"), 0);
    EXPECT_EQ(EngUpdateRecord(theirs, wanted, 0), status::kLockedByOther);
    EXPECT_EQ(EngDeleteRecord(theirs, wanted, 0), status::kLockedByOther);
    uint8_t state = 9;
    EXPECT_EQ(EngGetRecordLockState(mine, held, state), 0);
    EXPECT_EQ(state, 1);
    // The state speaks of the asking session's own lock: it is 0 here although the other session
    // holds the record.
    EXPECT_EQ(EngGetRecordLockState(theirs, wanted, state), 0);
    EXPECT_EQ(state, 0);

    ASSERT_EQ(EngPutFieldText(mine, held, name, "Ada L."), 0);
    // The update stores the new name and ends the lock with it, which is what lets the other
    // session in next.
    ASSERT_EQ(EngUpdateRecord(mine, held, 0), 0);
    EXPECT_EQ(EngGetRecordLockState(mine, held, state), 0);
    EXPECT_EQ(state, 0);

    // The lock brings in what the other wrote and keeps the pending change.
    ASSERT_EQ(EngLockRecord(theirs, wanted, changed), 0);
    // Set because the record was stored anew after this handle was fetched. The handle then holds
    // both sides' work: the name "Ada L." from the other session and its own pending count "1".
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Text(theirs, wanted, name), "Ada L.");
    EXPECT_EQ(Text(theirs, wanted, count), "1");
    ASSERT_EQ(EngUpdateRecord(theirs, wanted, 0), 0);
    // Fetched afresh, so that the stored record is compared and not the copy in a handle from
    // before the last update.
    RecordHandle stored = FetchFirst(mine);
    EXPECT_EQ(Text(mine, stored, name), "Ada L.");
    EXPECT_EQ(Text(mine, stored, count), "1");
}

// Another connection holds a write transaction past SQLite's wait: the
// record this session has locked is written once that transaction ends, and
// a write under no lock is told the database is busy, never that another
// user holds a record.
TEST_F(Locks, ABusyDatabaseIsWaitedOutUnderARecordLockAndToldAsBusyElse)
{
    using namespace std::chrono_literals;
    SessionNumber mine = Open();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(PathOf("test.kdb").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, with nothing written. It comes from a
    // plain SQLite connection, so the engine's record locks know nothing of it.
    auto hold = [&] { return sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); };
    auto release = [&] { return sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr); };

    RecordHandle held = FetchFirst(mine);
    uint8_t changed = 0;
    ASSERT_EQ(EngLockRecord(mine, held, changed), 0);
    ASSERT_EQ(EngPutFieldText(mine, held, count, "7"), 0);
    ASSERT_EQ(hold(), SQLITE_OK);
    // Releases the write lock from a second thread, because the update below blocks this one. The
    // connection is not touched here again until the thread is joined.
    std::thread later([&] {
        std::this_thread::sleep_for(2500ms);
        EXPECT_EQ(release(), SQLITE_OK);
    });
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(EngUpdateRecord(mine, held, 0), 0);
    // The clock starts after the thread does, so somewhat less than the 2500 ms may be measured;
    // the bound of 2000 ms leaves room for that and still shows that the update waited.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 2000ms) << "written after the other write ended";
    later.join();
    EXPECT_EQ(Text(mine, FetchFirst(mine), count), "7");

    // This time nobody releases the lock while the call runs, and no record lock is held, so the
    // add gives up and reports the database as busy.
    ASSERT_EQ(hold(), SQLITE_OK);
    RecordHandle added = NewRecord(mine, {{name, "Barbara"}});
    EXPECT_EQ(EngAddRecord(mine, added, 0), status::kDatabaseBusy);
    EngFreeRecord(mine, added);
    EXPECT_EQ(release(), SQLITE_OK);
    // Still the three records of the fixture: the refused add left nothing behind.
    EXPECT_EQ(Column(mine, name).size(), 3u);
    sqlite3_close(other);
}

TEST_F(Locks, ALockEndsWithUpdateDeleteUnlockFreeOrClose)
{
    struct Case {
        const char* what;
        std::function<void(SessionNumber, RecordHandle)> end;
    };
    // The ways that leave the record in place, so that the other session can lock it afterwards. A
    // delete takes the record with it and is checked on its own at the end.
    const Case cases[] = {
        {"update", [](SessionNumber sn, RecordHandle h) { EXPECT_EQ(EngUpdateRecord(sn, h, 0), 0); }},
        {"unlock", [](SessionNumber sn, RecordHandle h) { EXPECT_EQ(EngUnlockRecord(sn, h), 0); }},
        {"free", [](SessionNumber sn, RecordHandle h) { EXPECT_EQ(EngFreeRecord(sn, h), 0); }},
        {"close", [](SessionNumber sn, RecordHandle) { EXPECT_EQ(EngCloseDatabase(sn), 0); }},
    };
    SessionNumber theirs = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionNumber mine = Open();
        RecordHandle held = FetchFirst(mine);
        uint8_t changed = 0;
        ASSERT_EQ(EngLockRecord(mine, held, changed), 0);
        RecordHandle wanted = FetchFirst(theirs);
        EXPECT_EQ(EngLockRecord(theirs, wanted, changed), status::kLockedByOther);
        c.end(mine, held);
        EXPECT_EQ(EngLockRecord(theirs, wanted, changed), 0);
        // Frees the record again for the next case, since this session stays open through the
        // whole loop.
        EXPECT_EQ(EngUnlockRecord(theirs, wanted), 0);
        // In the "close" case the database is closed already; closing it a second time must also
        // answer 0.
        EXPECT_EQ(EngCloseDatabase(mine), 0);
    }

    // Freeing another handle of the same record leaves the lock in place.
    SessionNumber mine = Open();
    RecordHandle held = FetchFirst(mine), copy = FetchFirst(mine);
    uint8_t changed = 0;
    ASSERT_EQ(EngLockRecord(mine, held, changed), 0);
    ASSERT_EQ(EngFreeRecord(mine, copy), 0);
    RecordHandle wanted = FetchFirst(theirs);
    EXPECT_EQ(EngLockRecord(theirs, wanted, changed), status::kLockedByOther);
    // A delete ends it too, with the record.
    EXPECT_EQ(EngDeleteRecord(mine, held, 0), 0);
    // The handle outlives the record it was fetched from; the lock then reports a missing record,
    // not a holder.
    EXPECT_EQ(EngLockRecord(theirs, wanted, changed), status::kNoRecord);
}

TEST_F(Locks, ANewRecordsLockStateTellsWhetherAnythingWasEntered)
{
    SessionNumber sn = Open();
    RecordHandle h = NewRecord(sn, {});
    uint8_t state = 9, changed = 9;
    EXPECT_EQ(EngGetRecordLockState(sn, h, state), 0);
    EXPECT_EQ(state, 0);
    // A record not yet stored can be locked too. For such a record the state turns to 1 once a
    // field has been entered.
    EXPECT_EQ(EngLockRecord(sn, h, changed), 0);
    ASSERT_EQ(EngPutFieldText(sn, h, name, "Barbara"), 0);
    EXPECT_EQ(EngGetRecordLockState(sn, h, state), 0);
    EXPECT_EQ(state, 1);
}

TEST_F(Locks, ASessionHoldsABoundedNumberOfRecordLocks)
{
    SessionNumber sn = Open();
    // With the fixture's three this makes 123 records, more than one session may lock. The limit
    // itself is not fixed here: anything from 100 to 122 locks passes.
    for (int i = 0; i < 120; ++i)
        AddRecord(sn, {{name, "R" + std::to_string(i)}});
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    RecordHandle h = 0;
    Status last = 0;
    int locked = 0;
    // The handles are kept, since freeing one would end its lock. On the refusal, h is left at the
    // record that could not be locked, and the unlock below counts on h - 1 being the handle
    // fetched just before it.
    while (EngFetchNext(sn, set, h) == 0) {
        uint8_t changed = 0;
        last = EngLockRecord(sn, h, changed);
        if (last != 0)
            break;
        ++locked;
    }
    // Were there no limit, the loop would run out of records with the last status still 0, and
    // this would fail.
    EXPECT_EQ(last, status::kTooManyLocks);
    EXPECT_GE(locked, 100);
    // Ending one lock makes room for the next.
    ASSERT_EQ(EngUnlockRecord(sn, h - 1), 0);
    uint8_t changed = 0;
    EXPECT_EQ(EngLockRecord(sn, h, changed), 0);
}

// A write held with the bulk work is its session's to see and to lock at
// once; other sessions see it, and may lock its record, from the boundary on.
TEST_F(Locks, AHeldWriteIsOthersToSeeAndToLockFromTheActivityBoundaryOn)
{
    SessionNumber writer = Open(), reader = Open();
    RecordHandle mine = FetchFirst(writer);
    uint8_t changed = 0, state = 9;
    ASSERT_EQ(EngLockRecord(writer, mine, changed), 0);
    ASSERT_EQ(EngPutFieldText(writer, mine, name, "held"), 0);
    // The last argument of 1 holds the write with the bulk work; 0, as elsewhere, writes at once.
    ASSERT_EQ(EngUpdateRecord(writer, mine, 1), 0);
    // For its writer the record's lock has ended, although the reader is still refused until the
    // boundary.
    EXPECT_EQ(EngGetRecordLockState(writer, mine, state), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(Text(writer, FetchFirst(writer), name), "held");

    RecordHandle theirs = FetchFirst(reader);
    // The reader still gets the stored name, while the writer's own fetch above already gave the
    // held one.
    EXPECT_EQ(Text(reader, theirs, name), "Ada");
    EXPECT_EQ(EngLockRecord(reader, theirs, changed), status::kLockedByOther);
    ASSERT_EQ(EngActivityBoundary(writer), 0);
    ASSERT_EQ(EngLockRecord(reader, theirs, changed), 0);
    // The reader's handle dates from before the boundary, so the lock reports a change and brings
    // the new name into it.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Text(reader, theirs, name), "held");
    ASSERT_EQ(EngUnlockRecord(reader, theirs), 0);

    // Locked again by its writer before the boundary, the record stays the
    // writer's after it; an ordinary write ends the held ones too.
    ASSERT_EQ(EngPutFieldText(writer, mine, count, "1"), 0);
    ASSERT_EQ(EngUpdateRecord(writer, mine, 1), 0);
    ASSERT_EQ(EngLockRecord(writer, mine, changed), 0);
    RecordHandle next = 0;
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(writer, set), 0);
    // The record with id 3 is the second in order, as the expected counts 1, 2, 0 below show.
    ASSERT_EQ(EngFetchById(writer, set, 3, next), 0);
    ASSERT_EQ(EngPutFieldText(writer, next, count, "2"), 0);
    // An ordinary write to another record, and it brings out the held count of "1" as well. The
    // first record stays refused to the reader only because its writer locked it again.
    ASSERT_EQ(EngUpdateRecord(writer, next, 0), 0);
    EXPECT_EQ(EngLockRecord(reader, theirs, changed), status::kLockedByOther);
    EXPECT_EQ(Column(reader, count), (std::vector<std::string>{"1", "2", "0"}));
    ASSERT_EQ(EngUnlockRecord(writer, mine), 0);
    EXPECT_EQ(EngLockRecord(reader, theirs, changed), 0);
    ASSERT_EQ(EngUnlockRecord(reader, theirs), 0);

    // Records written one after another are freed together, all but one
    // that its writer locked again.
    std::vector<RecordHandle> written;
    SetHandle all = 0, seen = 0;
    ASSERT_EQ(EngNewFullResultSet(writer, all), 0);
    // The handle is added to the list after the body has run, so the list has only records whose
    // held update succeeded.
    for (RecordHandle h = 0; EngFetchNext(writer, all, h) == 0; written.push_back(h)) {
        ASSERT_EQ(EngPutFieldText(writer, h, count, "3"), 0);
        ASSERT_EQ(EngUpdateRecord(writer, h, 1), 0);
    }
    ASSERT_EQ(written.size(), 3u);
    ASSERT_EQ(EngLockRecord(writer, written[1], changed), 0);
    ASSERT_EQ(EngActivityBoundary(writer), 0);
    ASSERT_EQ(EngNewFullResultSet(reader, seen), 0);
    std::vector<Status> locked;
    for (RecordHandle h = 0; EngFetchNext(reader, seen, h) == 0;)
        locked.push_back(EngLockRecord(reader, h, changed));
    // The boundary frees the first and the third record; the second keeps the lock its writer took
    // after the held write.
    EXPECT_EQ(locked, (std::vector<Status>{0, status::kLockedByOther, 0}));
}

TEST_F(Locks, TheLastSessionToCloseRemovesTheLockFile)
{
    const std::filesystem::path lockFile = PathOf("test.kdb-lock");
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "the maker closed it";
    SessionNumber first = Open();
    SessionNumber second = Open();
    EXPECT_TRUE(std::filesystem::exists(lockFile));
    EXPECT_EQ(EngCloseDatabase(first), 0);
    EXPECT_TRUE(std::filesystem::exists(lockFile)) << "one session is still in";
    // The closed session has left the list although the lock file it was entered in is still
    // there.
    EXPECT_EQ(Users(second), std::vector<std::string>{});
    EXPECT_EQ(EngCloseDatabase(second), 0);
    EXPECT_FALSE(std::filesystem::exists(lockFile));
    // The next users meet in a new file.
    first = Open();
    second = Open();
    // The refusal shows that the two sessions see each other, and so share the newly made file.
    EXPECT_EQ(EngLockExclusive(first), status::kLockedByOther);
    EXPECT_EQ(EngCloseDatabase(second), 0);
    EXPECT_EQ(EngLockExclusive(first), 0);
    EXPECT_EQ(EngCloseDatabase(first), 0);
    EXPECT_FALSE(std::filesystem::exists(lockFile));
}

// Two processes on one database file, each with its own engine.
class TwoProcesses : public Locks {
protected:
    // Takes the record's lock, waiting while the other holds it, and adds
    // one to its count; 0 or the failing status.
    static Status Increment(SessionNumber sn, RecordHandle h, FieldId count)
    {
        uint8_t changed = 0;
        Status status;
        // Tries again only while someone else holds the record; any other failure ends the loop.
        // The count is read after the lock, which brings the latest stored value into the handle:
        // read before it, two processes could both see 5 and both store 6.
        while ((status = EngLockRecord(sn, h, changed)) == status::kLockedByOther)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (status != 0)
            return status;
        // Filled with zeros and handed over one byte short, so the text is always ended when it is
        // turned into a number.
        char text[16] = {};
        EngGetFieldText(sn, h, count, std::span<char>(text, sizeof text - 1));
        std::string next = std::to_string(std::stoi(text) + 1);
        if ((status = EngPutFieldText(sn, h, count, next)) != 0)
            return status;
        // Stores the new count and ends the lock, letting the other process take its turn.
        return EngUpdateRecord(sn, h, 0);
    }

    static constexpr int kTurns = 40;
};

TEST_F(TwoProcesses, LocksAndExclusiveUseHoldBetweenThemAndNoUpdateIsLost)
{
    // The child's result becomes its exit code, checked at the end through Wait: 0 for success,
    // and 1 to 6 name the step that failed.
    ChildProcess child([&](ChildProcess& me) {
        EngSetNetworkId("DESK-2");
        SessionNumber sn = OpenSession(PathOf("test.kdb").string());
        if (OpenDatabase(sn) != 0)
            return 1;
        me.Send("open");
        RecordHandle h = FetchFirst(sn);
        uint8_t changed = 0;
        if (EngLockRecord(sn, h, changed) != 0)
            return 2;
        me.Send("locked");
        // The lock stays held until the parent asks for the write, which gives the parent time to
        // check its refusals.
        if (me.Receive() != "write")
            return 3;
        if (EngPutFieldText(sn, h, name, "from the child") != 0 || EngUpdateRecord(sn, h, 0) != 0)
            return 4;
        me.Send("written");
        for (int turn = 0; turn < kTurns; ++turn)
            if (Increment(sn, h, count) != 0)
                return 5;
        me.Send("counted");
        // Stays in the database until told to end. The conditional binds last, so 0 needs both the
        // message and a successful close.
        return me.Receive() == "end" && EngCloseDatabase(sn) == 0 ? 0 : 6;
    });
    // Only after this message is the child known to be in, so the parent's checks of the user list
    // and of exclusive use cannot run too early.
    ASSERT_EQ(child.Receive(), "open");
    std::string other = StationOf("DESK-2", child.Pid());

    SessionNumber sn = Open();
    EXPECT_EQ(EngLockExclusive(sn), status::kLockedByOther);
    EXPECT_EQ(LastErrorText(sn), other.substr(0, 23));
    EXPECT_EQ(Users(sn), std::vector<std::string>{other});

    ASSERT_EQ(child.Receive(), "locked");
    RecordHandle h = FetchFirst(sn);
    uint8_t changed = 0;
    EXPECT_EQ(EngLockRecord(sn, h, changed), status::kLockedByOther);
    EXPECT_EQ(LockInfo(sn, h), other.substr(0, 23));
    ASSERT_EQ(EngPutFieldText(sn, h, name, "from the parent"), 0);
    EXPECT_EQ(EngUpdateRecord(sn, h, 0), status::kLockedByOther);

    child.Send("write");
    ASSERT_EQ(child.Receive(), "written");
    // Drops the parent's refused change. A lock keeps what is pending in the handle, so the first
    // increment through the old one would store "from the parent" over the child's name.
    ASSERT_EQ(EngFreeRecord(sn, h), 0);
    h = FetchFirst(sn);
    EXPECT_EQ(Text(sn, h, name), "from the child");
    // Runs against the child's own turns, which began when it had sent "written"; both raise the
    // same count.
    for (int turn = 0; turn < kTurns; ++turn)
        ASSERT_EQ(Increment(sn, h, count), 0);
    ASSERT_EQ(child.Receive(std::chrono::seconds(30)), "counted");
    RecordHandle final = FetchFirst(sn);
    // 40 turns on each side make 80; a single lost update would leave the count lower.
    EXPECT_EQ(Text(sn, final, count), std::to_string(2 * kTurns));

    child.Send("end");
    EXPECT_EQ(child.Wait(), 0);
    // Possible now that the child has closed the database and this session is alone in it.
    EXPECT_EQ(EngLockExclusive(sn), 0);
}

TEST_F(TwoProcesses, WhatADeadProcessHeldIsFreedAndTheNextOpenSaysItWasNotClosedProperly)
{
    ChildProcess child([&](ChildProcess& me) {
        EngSetNetworkId("DESK-2");
        SessionNumber sn = OpenSession(PathOf("test.kdb").string());
        RecordHandle h = 0;
        uint8_t changed = 0;
        // The order matters: open, then fetch, then lock, each tried only if the one before it
        // succeeded.
        if (OpenDatabase(sn) != 0 || (h = FetchFirst(sn)) == 0 || EngLockRecord(sn, h, changed) != 0)
            return 1;
        me.Send("locked");
        // Nothing is ever sent; the wait only keeps the child alive, with its lock held, until it
        // is killed.
        me.Receive(std::chrono::seconds(60));
        return 0;
    });
    ASSERT_EQ(child.Receive(), "locked");
    SessionNumber sn = Open();
    RecordHandle h = FetchFirst(sn);
    uint8_t changed = 0;
    EXPECT_EQ(EngLockRecord(sn, h, changed), status::kLockedByOther);
    child.Kill();

    // The same call that was just refused succeeds with no session having closed or unlocked
    // anything: the holder's death is enough.
    EXPECT_EQ(EngLockRecord(sn, h, changed), 0);
    EXPECT_EQ(Users(sn), std::vector<std::string>{});
    EXPECT_EQ(EngLockExclusive(sn), 0);
    EXPECT_EQ(EngUnlockExclusive(sn), 0);
    SessionNumber next = OpenSession(PathOf("test.kdb").string());
    // Reported once, to the first session to open after the death, even though the parent's own
    // session was in all along. The same open tried again succeeds.
    EXPECT_EQ(OpenDatabase(next), status::kNotClosedProperly);
    EXPECT_EQ(OpenDatabase(next), 0);
    // The dead process held a lock but had written nothing, so the names are those of the fixture.
    EXPECT_EQ(Column(next, name), (std::vector<std::string>{"Ada", "Grace", "Edsger"}));
}

// The last one out removes the file while the other comes in: they still
// meet in one file, so exclusive use stays with one of them at a time.
TEST_F(TwoProcesses, SessionsComingAndGoingAtOnceMeetInOneLockFile)
{
    // Shared anonymous memory, mapped before the child starts, so that both processes count in the
    // same place; an ordinary variable would be a separate copy in each.
    void* page = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    auto* alone = new (page) std::atomic<int>(0);
    const std::string path = PathOf("test.kdb").string();
    // Opens and closes the database, taking exclusive use when it can;
    // answers how often someone else had it at the same time.
    const auto comeAndGo = [&](SessionNumber sn) {
        int together = 0;
        for (int round = 0; round < 300; ++round) {
            uint16_t kind = 0;
            uint8_t a = 0, b = 0;
            // Refused while the other process has exclusive use; that round is skipped, with
            // nothing to close.
            if (EngOpenDatabase(sn, 1, kind, a, b) != 0)
                continue;
            if (EngLockExclusive(sn) == 0) {
                // The value before the addition is 0 when nobody else is inside. Anything else
                // means that both had exclusive use at once, and adds one to the tally.
                together += alone->fetch_add(1) != 0;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                // Must come before the close: once exclusive use ends, the other process may enter
                // and would find the count still raised.
                alone->fetch_sub(1);
            }
            EngCloseDatabase(sn);
        }
        return together;
    };
    // The child's tally is its exit code, so the 0 expected from Wait means it never met the
    // parent inside. Both run their 300 rounds at the same time.
    ChildProcess child([&](ChildProcess&) { return comeAndGo(OpenSession(path)); });
    EXPECT_EQ(comeAndGo(OpenSession(path)), 0);
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_FALSE(std::filesystem::exists(PathOf("test.kdb-lock")));
    ::munmap(page, sizeof(std::atomic<int>));
}

TEST_F(TwoProcesses, ALockFileLeftByADeadProcessStaysUntilTheNextOpenHasFoundIt)
{
    // The child leaves with the database open.
    ChildProcess child([&](ChildProcess&) { return OpenDatabase(OpenSession(PathOf("test.kdb").string())); });
    // The exit code is the status of the child's open, so 0 means that it did get into the
    // database.
    ASSERT_EQ(child.Wait(), 0);
    const std::filesystem::path lockFile = PathOf("test.kdb-lock");
    EXPECT_TRUE(std::filesystem::exists(lockFile)) << "the dead process's slot is still written";
    // The next open finds the slot and says so.
    SessionNumber reader = OpenSession(PathOf("test.kdb").string());
    EXPECT_EQ(OpenDatabase(reader), status::kNotClosedProperly);
    EXPECT_EQ(OpenDatabase(reader), 0);
    EXPECT_EQ(EngCloseDatabase(reader), 0);
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "found and cleared, then removed by the last one out";
    // Open expects a plain 0, so this also shows that the notice of the dead process is not given
    // again.
    SessionNumber next = Open();
    EXPECT_EQ(EngCloseDatabase(next), 0);
}

}  // namespace
}  // namespace eng::test
