// A user whose group hides a field and who has neither the mass delete
// nor the mass update right, on the sample database: the hidden field
// takes no retrieve entry, is not offered for sorting, and neither mass
// operation opens for the user.
#include "query/QueryTesting.h"

#include "documents/Constants.h"
#include "engine/SavedSpec.h"
#include "platform/ksdbeng/Engine.h"
#include "query/Constants.h"
#include "query/SortSpecDlg.h"

#include <algorithm>

namespace querytest {
namespace {

using namespace query;

class RestrictedUser : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        MakeClerk();
        UseLoginDefaults("Clerk", "Ledger");
        OpenSample();
    }
};

TEST_F(RestrictedUser, AHiddenFieldTakesNoEntryIsNotSortedByAndMassOperationsAreRefused)
{
    ASSERT_NE(Current(), nullptr);
    ASSERT_NE(Session().GetDatabase()->IsFieldHidden(Field("Salary")), 0) << "the clerk's group hides Salary";

    Choose(kCmdEnterSpec);
    EXPECT_EQ(SpecPane().GoToFieldById(Field("Salary")), 0) << "no editor opens on the hidden field";
    EXPECT_EQ(SpecPane().GoToFieldById(Field("Name")), 1);
    Choose(kCmdLeaveSpec);

    cSortSpecDlg sort(nullptr, Session(), nullptr);
    const std::vector<eng::FieldId> offered = sort.AvailableFields();
    EXPECT_EQ(std::find(offered.begin(), offered.end(), Field("Salary")), offered.end());
    EXPECT_FALSE(sort.AddField(Field("Salary")));

    // Neither mass operation is open to the user: the mode is refused and
    // nothing changes.
    for (uint16_t mode : {kModeMassDelete, kModeMassUpdate}) {
        Choose(uint16_t(kCmdModeBase + mode));
        EXPECT_EQ(Current()->GetMode(), kModeRecordEntry) << mode;
    }
    std::unique_ptr<cResultSet> all = Session().NewWholeDatabaseResultSet();
    EXPECT_EQ(Values(*all, Field("Name")).size(), 12u);
}

}  // namespace
}  // namespace querytest
