// Copying a design between two open databases: the fields the target lacks
// come with their types, formats and attribute words, a field of a name the
// target has stays as it is, and the source hears the phases.
#include "platform/ksdbeng/values/EngineTestFixture.h"

namespace eng::test {
namespace {

using DesignCopy = EngineTest;

TEST_F(DesignCopy, TheFieldsTheTargetLacksComeWithTheirFormatsAndTheSourceHearsThePhases)
{
    SessionNumber source = CreateDatabase("source.kdb");
    FieldFormat money;
    money.type = fieldtype::kMoney;
    money.decimals = 2;
    money.alignment = 2;
    FieldId price = 0;
    ASSERT_EQ(EngCopyStructure(source, "Price", 0, money, price), 0);
    AddField(source, "Name");
    AddField(source, "Born", fieldtype::kDate);
    ASSERT_EQ(EngCommitDesign(source), 0);

    SessionNumber target = CreateDatabase("target.kdb");
    const FieldId kept = AddField(target, "NAME", fieldtype::kNumber);
    ASSERT_EQ(EngCommitDesign(target), 0);
    Recorded().clear();
    ASSERT_EQ(EngCopyDesign(source, target), 0);

    uint16_t count = 0;
    ASSERT_EQ(EngCountFields(target, count), 0);
    EXPECT_EQ(count, 3);
    uint16_t type = 0;
    EXPECT_EQ(EngGetFieldType(target, kept, type), 0);
    EXPECT_EQ(type, fieldtype::kNumber) << "the target's own field of the name stays";
    FieldId copied = 0;
    ASSERT_EQ(EngFindFieldId(target, "Price", copied), 0);
    FieldFormat read;
    ASSERT_EQ(EngGetFieldFormat(target, copied, read), 0);
    EXPECT_EQ(read.type, fieldtype::kMoney);
    EXPECT_EQ(read.decimals, 2);
    EXPECT_EQ(read.alignment, 2);
    ASSERT_EQ(EngFindFieldId(target, "Born", copied), 0);
    EXPECT_EQ(EngGetFieldType(target, copied, type), 0);
    EXPECT_EQ(type, fieldtype::kDate);

    std::vector<int> phases;
    for (const Callback& call : Recorded())
        if (call.name == "copyDesignPhase") {
            EXPECT_EQ(call.sn, source);
            phases.push_back(call.value);
        }
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_NE(EngCopyDesign(source, source), 0) << "a design is not copied into itself";
}

TEST_F(DesignCopy, AttributeWordsTravelWithTheirFields)
{
    SessionNumber source = CreateDatabase("source.kdb");
    const FieldId name = AddField(source, "Name");
    ASSERT_EQ(EngCommitDesign(source), 0);
    ASSERT_EQ(EngSetFieldAttribute(source, name, 5), 0);
    SessionNumber target = CreateDatabase("target.kdb");
    ASSERT_EQ(EngCopyDesign(source, target), 0);
    FieldId copied = 0;
    ASSERT_EQ(EngFindFieldId(target, "Name", copied), 0);
    uint16_t word = 0;
    EXPECT_EQ(EngGetFieldAttribute(target, copied, word), 0);
    EXPECT_EQ(word, 5);
}

}  // namespace
}  // namespace eng::test
