#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <filesystem>

namespace eng::test {
namespace {

TEST(IndexPath, TakesThePlaceOfTheDataFilesExtension)
{
    const struct {
        const char* data;
        const char* index;
    } cases[] = {
        {"/data/sales.kdb", "/data/sales.kdx"},
        {"/data/sales", "/data/sales.kdx"},
        {"/data/sales.old.kdb", "/data/sales.old.kdx"},
        {"/data/v1.2/sales", "/data/v1.2/sales.kdx"},
        {"sales.kdb", "sales.kdx"},
        // A data file named like an index file does not share its name.
        {"/data/sales.kdx", "/data/sales.kdx.kdx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexPathOf(c.data), c.index) << c.data;
}

using IndexFiles = EngineTest;

TEST_F(IndexFiles, AreMadeWhereIndexPathOfSays)
{
    for (const char* name : {"plain.kdb", "bare", "odd.kdx"}) {
        const std::string data = PathOf(name).string();
        SessionNumber sn = CreateDatabase(name);
        EXPECT_EQ(EngCloseDatabase(sn), 0);
        EXPECT_TRUE(std::filesystem::exists(IndexPathOf(data))) << name;
    }
}

}  // namespace
}  // namespace eng::test
