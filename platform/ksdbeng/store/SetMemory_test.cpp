// The memory a large result set takes while it is read and held: its ids
// once, in pages of its own, never a second copy on the heap. The test
// replaces the allocator to see the largest block asked for, so it runs in
// a program of its own.
#include "platform/ksdbeng/store/ResultSets.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"
#include "platform/ksutil/AllocationTesting.h"

#include <unistd.h>

namespace eng::test {
namespace {

constexpr uint32_t kRecords = 60000;
// Far below the ids of the set (8 bytes each): what a walk needs on the way.
constexpr size_t kSmallBlock = 64 * 1024;

class SetMemory : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
        amount = AddField(sn, "Amount", fieldtype::kNumber);
        for (uint32_t i = 0; i < kRecords; ++i) {
            RecordHandle h = 0;
            ASSERT_EQ(EngNewRecord(sn, h, recordkind::kData), 0);
            ASSERT_EQ(EngPutFieldText(sn, h, amount, std::to_string(kRecords - i)), 0);
            ASSERT_EQ(EngAddRecord(sn, h, 1), 0);
            EngFreeRecord(sn, h);
        }
        ASSERT_EQ(EngFinishWrites(sn), 0);
    }

    size_t HeldBytes(SetHandle set)
    {
        size_t held = 0;
        EXPECT_EQ(eng::Run(sn, [&](Session& s) { held = s.SetOf(set).ids.HeldBytes(); }), 0);
        return held;
    }

    SessionNumber sn = 0;
    FieldId amount = 0;
};

// Every way a set is made and read to its end: the whole database walked,
// a retrieve in database order, one read at once (a subquery's), a sort.
TEST_F(SetMemory, ALargeSetHoldsItsIdsOnceWhileReadAndAfter)
{
    const std::string none(3, '\0');
    const std::string positive = std::string(1, '\0') + Token(amount) + ">0" + std::string(3, '\0');
    const std::string top = std::string(1, '\0') + Token(amount) + "MAX " + std::to_string(kRecords / 2) + std::string(3, '\0');
    const std::string byAmount{char(amount), 0, 'A', 0, 0, 0};
    struct Case {
        const char* name;
        std::string retrieve;  // empty: the whole database
        std::string sort;
        uint32_t count;
    };
    const Case cases[] = {
        {"whole database", "", "", kRecords},
        {"retrieve in database order", positive, "", kRecords},
        {"retrieve read at once", top, "", kRecords / 2},
        {"sorted", none, byAmount, kRecords},
    };
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    for (const Case& c : cases) {
        SetHandle set = 0;
        largest::Watch();
        if (c.retrieve.empty())
            ASSERT_EQ(EngNewFullResultSet(sn, set), 0) << c.name;
        else
            ASSERT_EQ(EngRunRetrieve(sn, Bytes(c.retrieve), c.sort.empty() ? std::span<const uint8_t>() : Bytes(c.sort),
                                     set), 0) << c.name;
        RecordHandle h = 0;
        ASSERT_EQ(EngFetchNext(sn, set, h), 0) << c.name;
        EngFreeRecord(sn, h);
        uint32_t count = 0;
        ASSERT_EQ(EngCountRecords(sn, set, count), 0) << c.name;
        const size_t block = largest::Stop();
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_LT(block, kSmallBlock) << c.name;
        EXPECT_LE(HeldBytes(set), c.count * sizeof(int64_t) + page) << c.name;
        ASSERT_EQ(EngFetchAt(sn, set, c.count - 1, h), 0) << c.name;
        EngFreeRecord(sn, h);
        EXPECT_EQ(EngFreeResultSet(sn, set), 0) << c.name;
    }
}

}  // namespace
}  // namespace eng::test
