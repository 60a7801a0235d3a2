// Opening a database answers the layout its file says it is in: the
// current one, or one of the two older ones, which the program converts
// before it completes the open; completing a writable open makes the file
// current, and a layout this engine does not know is refused.
#include "platform/ksdbeng/OlderLayoutTesting.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"

namespace eng::test {
namespace {

using OpenKinds = EngineTest;

TEST_F(OpenKinds, TheOpenAnswersTheFilesLayoutUntilTheOpenIsCompleted)
{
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
        const std::string name = "kind" + std::to_string(c.layout + 1) + ".kdb";
        const SessionNumber sn = CreateDatabase(name);
        ASSERT_EQ(EngCloseDatabase(sn), 0);
        SetLayoutKind(PathOf(name).string(), c.layout);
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
        ASSERT_EQ(EngOpenDatabase(reader, openmode::kOutsideClient, kind, a, b), 0);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(EngCompleteOpen(reader), 0);
        EXPECT_EQ(EngCloseSession(reader), 0);

        ASSERT_EQ(EngCompleteOpen(sn), 0);
        ASSERT_EQ(EngCloseDatabase(sn), 0);
        ASSERT_EQ(EngOpenDatabase(sn, openmode::kProgram, kind, a, b), 0);
        EXPECT_EQ(kind, openedkind::kCurrent) << "converted once, the file is current";
        EXPECT_EQ(EngCloseDatabase(sn), 0);
    }
}

}  // namespace
}  // namespace eng::test
