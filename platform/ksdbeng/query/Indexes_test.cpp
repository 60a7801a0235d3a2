#include "platform/ksdbeng/values/EngineTestFixture.h"

#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/store/Sql.h"

namespace eng::test {
namespace {

class Indexes : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
        name = AddField(sn, "Name");
        salary = AddField(sn, "Salary", fieldtype::kNumber);
        tags = AddField(sn, "Tags", fieldtype::kKeyword);
        for (int i = 0; i < 50; ++i)
            AddRecord(sn, {{name, "name " + std::to_string(i)}, {salary, std::to_string(i * 100)},
                           {tags, i % 2 ? "odd; x" : "even"}});
    }

    Database& Db() { return Engine().Find(sn)->Db(); }

    // What SQLite does with the query of a retrieve in database order.
    std::string PlanOf(FieldId fid, const std::string& entry)
    {
        Sql condition = CompileRetrieve(*Engine().Find(sn), {{fid, entry}}, 0);
        sql::Statement plan(Db().Sql().Handle(),
                            "EXPLAIN QUERY PLAN SELECT id FROM records WHERE (" + condition.text + ") ORDER BY id");
        BindParameters(plan, condition.parameters);
        std::string details;
        while (plan.Step())
            details += std::string(plan.Text(3)) + "\n";
        return details;
    }

    uint32_t Count(FieldId fid, const std::string& entry)
    {
        std::string text(1, '\0');
        text += Token(fid) + entry + std::string(2, '\0') + '\0';
        SetHandle set = 0;
        EXPECT_EQ(EngNewResultSetFromSpec(sn, Bytes(text), set), 0);
        uint32_t count = 0;
        EXPECT_EQ(EngCountRecords(sn, set, count), 0);
        EngFreeResultSet(sn, set);
        return count;
    }

public:
    SessionNumber sn = 0;
    FieldId name = 0, salary = 0, tags = 0;
};

TEST_F(Indexes, RetrievesOnFieldsMarkedForFastSearchUseTheirIndex)
{
    struct Case {
        FieldId Indexes::*field;
        std::string entry;
        uint32_t count;
    };
    const Case cases[] = {
        {&Indexes::name, "NAME 7", 1},
        {&Indexes::name, ">=name 40..<=name 45", 6},
        {&Indexes::salary, "1000..1500", 6},
        {&Indexes::salary, "4900", 1},
        {&Indexes::tags, "ODD", 25},
    };
    for (const Case& c : cases) {
        FieldId fid = this->*c.field;
        std::string index = "ix" + std::to_string(fid);
        EXPECT_EQ(PlanOf(fid, c.entry).find(index), std::string::npos) << c.entry;
        ASSERT_EQ(EngSetFieldPropertyC(sn, fid, 1), 0);
        uint16_t word = 0;
        ASSERT_EQ(EngGetFieldPropertyC(sn, fid, word), 0);
        EXPECT_EQ(word, 1);
        EXPECT_NE(PlanOf(fid, c.entry).find(index), std::string::npos) << c.entry << "\n" << PlanOf(fid, c.entry);
        EXPECT_EQ(Count(fid, c.entry), c.count) << c.entry;
        ASSERT_EQ(EngSetFieldPropertyC(sn, fid, 0), 0);
        EXPECT_EQ(PlanOf(fid, c.entry).find(index), std::string::npos) << c.entry;
    }
    // Each index built or dropped shows its progress: open, done, closed.
    std::vector<std::string> names = CallbackNames(sn);
    EXPECT_EQ(std::count(names.begin(), names.end(), "percentIndex"), 5 * 2 * 3);
}

TEST_F(Indexes, AnIndexFollowsItsFieldAndTheLimitHolds)
{
    ASSERT_EQ(EngSetFieldPropertyC(sn, name, 2), 0);
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    uint16_t word = 0;
    ASSERT_EQ(EngGetFieldPropertyC(sn, name, word), 0);
    EXPECT_EQ(word, 2);
    EXPECT_NE(PlanOf(name, "name 3").find("ix" + std::to_string(name)), std::string::npos);
    AddRecord(sn, {{name, "name 3"}});
    EXPECT_EQ(Count(name, "name 3"), 2u);
    // An indexed field can be removed; its index and keyword rows go with it.
    ASSERT_EQ(EngSetFieldPropertyC(sn, tags, 1), 0);
    ASSERT_EQ(EngSetStructureWord(sn, tags), 0);
    ASSERT_EQ(EngSetStructureWord(sn, name), 0);
    auto& left = Db().Sql().Cached(
        "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix%'), "
        "(SELECT count(*) FROM keywords)");
    ASSERT_TRUE(left.Step());
    EXPECT_EQ(left.Int(0), 0);
    EXPECT_EQ(left.Int(1), 0);
    left.Reset();

    FieldId photo = AddField(sn, "Photo", fieldtype::kPicture);
    EXPECT_EQ(EngSetFieldPropertyC(sn, photo, 1), status::kFieldRefused);
    EXPECT_EQ(EngSetFieldPropertyC(sn, salary, 4), status::kFieldRefused);
    std::vector<FieldId> marked;
    for (size_t i = 0; i < 115; ++i) {
        FieldId fid = AddField(sn, "Indexed " + std::to_string(i), fieldtype::kNumber);
        ASSERT_EQ(EngSetFieldPropertyC(sn, fid, 1), 0);
        marked.push_back(fid);
    }
    EXPECT_EQ(EngSetFieldPropertyC(sn, salary, 1), status::kFieldRefused);
    ASSERT_EQ(EngSetFieldPropertyC(sn, marked[0], 0), 0);
    EXPECT_EQ(EngSetFieldPropertyC(sn, salary, 3), 0);
}

}  // namespace
}  // namespace eng::test
