// Opening a database answers the layout its file says it is in: the
// current one, or one of the two older ones, which the program converts
// before it completes the open; completing a writable open makes the file
// current, and a layout this engine does not know is refused.
#include "platform/ksdbeng/OlderLayoutTesting.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <cstring>

namespace eng::test {
namespace {

using OpenKinds = EngineTest;

// Takes each layout through a whole round: write it into a closed file, open, open again read-only
// from a second session, complete, and reopen.
TEST_F(OpenKinds, TheOpenAnswersTheFilesLayoutUntilTheOpenIsCompleted)
{
    // The last two rows lie just outside the accepted range, one on each side, and must be
    // refused.
    const struct {
        int64_t layout;
        Status status;
        uint16_t kind;
    } cases[] = {
        {openedkind::kCurrent, 0, openedkind::kCurrent},
        {openedkind::kOlderKind1, 0, openedkind::kOlderKind1},
        {openedkind::kOlderKind2, 0, openedkind::kOlderKind2},
        {3, status::kIncompatible, 0},
        {-1, status::kIncompatible, 0},
    };
    for (const auto& c : cases) {
        // Adding one keeps the minus sign out of the file name: layout -1 gives kind0.kdb and
        // layout 3 gives kind4.kdb.
        const std::string name = "kind" + std::to_string(c.layout + 1) + ".kdb";
        const SessionNumber sn = CreateDatabase(name);
        // The database is closed before its layout is changed from outside, and the same session
        // then opens it again.
        ASSERT_EQ(EngCloseDatabase(sn), 0);
        SetLayoutKind(PathOf(name).string(), c.layout);
        // A value none of the cases expects, so the check on kind passes only if the open really
        // wrote it.
        uint16_t kind = 0xFFFF;
        uint8_t a = 0, b = 0;
        ASSERT_EQ(EngOpenDatabase(sn, openmode::kProgram, kind, a, b), c.status) << c.layout;
        if (c.status) {
            uint16_t count = 0;
            EXPECT_NE(EngCountFields(sn, count), 0) << "nothing is left open";
            continue;
        }
        EXPECT_EQ(kind, c.kind) << c.layout;
        // Read-only, the file is not converted: it answers the same again.
        const SessionNumber reader = OpenSession(PathOf(name).string());
        // The first session still has the file open and has not completed its open, so the second
        // one must see the layout still unconverted.
        ASSERT_EQ(EngOpenDatabase(reader, openmode::kOutsideClient, kind, a, b), 0);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(EngCompleteOpen(reader), 0);
        EXPECT_EQ(EngCloseSession(reader), 0);

        // Only this completion, from the writable session, makes the file current, as the
        // reopening below shows.
        ASSERT_EQ(EngCompleteOpen(sn), 0);
        ASSERT_EQ(EngCloseDatabase(sn), 0);
        ASSERT_EQ(EngOpenDatabase(sn, openmode::kProgram, kind, a, b), 0);
        EXPECT_EQ(kind, openedkind::kCurrent) << "converted once, the file is current";
        EXPECT_EQ(EngCloseDatabase(sn), 0);
    }
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// The callback is a plain function and cannot carry state, so the answer it gives is kept here,
// where the test can change it between opens. It outlives a single test, so each use sets it
// first.
uint8_t& UpgradeAnswer()
{
    static uint8_t answer = 1;
    return answer;
}

uint16_t AnswerUpgrade(SessionNumber sn, uint8_t* upgrade)
{
    Recorded().push_back({sn, "upgradePrompt", 0});
    *upgrade = UpgradeAnswer();
    return 0;
}

uint16_t NoteRecalc(SessionNumber sn, uint16_t mask)
{
    Recorded().push_back({sn, "recalcSecurity", mask});
    return 0;
}

class OlderOpen : public EngineTest {
protected:
    // Opens a session whose two conversion callbacks are the recording ones. The block is read
    // first and written back whole, so its other settings stay as they were. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    SessionNumber Asking(const std::string& name)
    {
        const SessionNumber sn = OpenSession(PathOf(name).string());
        EngineParamBlock block;
        EXPECT_EQ(EngGetSessionBlock(sn, &block), 0);
        block.callbacks.upgradePrompt = AnswerUpgrade;
        block.callbacks.recalcSecurity = NoteRecalc;
        EXPECT_EQ(EngSetSessionBlock(sn, &block), 0);
        return sn;
    }
    // The values recorded for one callback in the order of the calls; the size tells how often it
    // was called.
    std::vector<int> Calls(const std::string& name) const
    {
        std::vector<int> values;
        for (const Callback& call : Recorded())
            if (call.name == name)
                values.push_back(call.value);
        return values;
    }
};

// The stored-reports table with one older columnar report, or none.
std::vector<uint8_t> OneStoredReport()
{
    // The table has its full size and is zero throughout except for the first entry's name and
    // type, so the other entries stay empty and the zeros after Staff end the name.
    std::vector<uint8_t> table(storedreports::kEntriesAt + storedreports::kEntryCount * storedreports::kEntrySize, 0);
    std::memcpy(table.data() + storedreports::kEntriesAt, "Staff", 5);
    table[storedreports::kEntriesAt + storedreports::kType] = storedreports::kOlderColumnar;
    return table;
}

TEST_F(OlderOpen, TheConversionIsAskedAndADeclinedOneLeavesTheFileAsItWas)
{
    // Run without and with stored reports, since the recalculation is requested only when there
    // are some.
    for (const bool withReports : {false, true}) {
        const std::string name = withReports ? "reports.kdb" : "form.kdb";
        ASSERT_EQ(EngCloseDatabase(CreateDatabase(name)), 0);
        SetLayoutKind(PathOf(name).string(), openedkind::kOlderKind2);
        if (withReports)
            WriteOlderRecords(PathOf(name).string(), {{{recordkind::kStoredReportsRecord, OneStoredReport()}}, {}});

        const SessionNumber sn = Asking(name);
        uint16_t kind = 0;
        uint8_t a = 0, b = 0;
        // Cleared so that the counts below start from this session's first open.
        Recorded().clear();
        UpgradeAnswer() = 0;
        EXPECT_EQ(EngOpenDatabase(sn, openmode::kProgram, kind, a, b), status::kCannotOpen) << name;
        EXPECT_EQ(Calls("upgradePrompt").size(), 1u);
        uint16_t count = 0;
        EXPECT_NE(EngCountFields(sn, count), 0) << "nothing is left open";

        // Read-only, nothing is converted and nothing asked.
        ASSERT_EQ(EngOpenDatabase(sn, openmode::kOutsideClient, kind, a, b), 0);
        EXPECT_EQ(kind, openedkind::kOlderKind2);
        ASSERT_EQ(EngCompleteOpen(sn), 0);
        ASSERT_EQ(EngCloseDatabase(sn), 0);
        // Still the one question from the declined open; the read-only open added none.
        EXPECT_EQ(Calls("upgradePrompt").size(), 1u);
        EXPECT_TRUE(Calls("recalcSecurity").empty());

        UpgradeAnswer() = 1;
        ASSERT_EQ(EngOpenDatabase(sn, openmode::kProgram, kind, a, b), 0);
        EXPECT_EQ(kind, openedkind::kOlderKind2) << "still older after the refusal";
        ASSERT_EQ(EngCompleteOpen(sn), 0);
        // The stored reports are converted with nothing masked.
        EXPECT_EQ(Calls("recalcSecurity"), withReports ? std::vector<int>{0} : std::vector<int>{}) << name;
        ASSERT_EQ(EngCloseDatabase(sn), 0);

        // The record is emptied again, so the last open has to show no calls at all.
        Recorded().clear();
        ASSERT_EQ(EngOpenDatabase(sn, openmode::kProgram, kind, a, b), 0);
        EXPECT_EQ(kind, openedkind::kCurrent);
        ASSERT_EQ(EngCompleteOpen(sn), 0);
        EXPECT_TRUE(Calls("upgradePrompt").empty()) << "current now";
        EXPECT_TRUE(Calls("recalcSecurity").empty());
        ASSERT_EQ(EngCloseDatabase(sn), 0);
        CloseSession(sn);
    }
}

}  // namespace
}  // namespace eng::test
