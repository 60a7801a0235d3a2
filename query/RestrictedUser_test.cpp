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
    // An administrator, and the clerk in a group that may not see Salary;
    // the clerk may add, change and delete single records only.
    void MakeClerk()
    {
        cEngineSession session(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        const eng::SessionNumber sn = session.GetSessionNumber();
        const eng::FieldId salary = session.GetDatabase()->FindFieldByName("Salary");
        auto entry = [&](uint16_t operation, auto&& fill) {
            eng::EntryRequest request;
            request.SetOperation(operation);
            fill(request);
            EXPECT_EQ(eng::EngRequestEntry(sn, &request), 0) << operation;
            return request;
        };
        entry(eng::entryop::kBegin, [](eng::EntryRequest&) {});
        const uint8_t group = entry(eng::entryop::kCreateGroup, [](eng::EntryRequest& r) {
                                  std::string("Staff").copy(r.GroupName(), eng::EntryRequest::kGroupNameSize - 1);
                              }).Slot();
        entry(eng::entryop::kSetFieldState, [&](eng::EntryRequest& r) {
            r.SetSlot(group);
            r.SetArgument(uint16_t(salary));
            r.SetValue(eng::entries::kHidden);
        });
        auto member = [&](const std::string& name, const std::string& password, const std::string& flags,
                          uint8_t slot) {
            entry(eng::entryop::kCreate, [&](eng::EntryRequest& r) {
                name.copy(r.Name(), eng::EntryRequest::kNameSize - 1);
                password.copy(reinterpret_cast<char*>(r.Data()), eng::entries::kPasswordBytes - 1);
                for (size_t flag = 0; flag < flags.size(); ++flag)
                    r.Data()[eng::entries::kPermissionFlags + flag] = flags[flag] == '1';
                r.Data()[eng::entries::kGroupByte] = slot;
            });
        };
        member("Admin", "Secret1", "1111111", 0);
        member("Clerk", "Ledger", "0001001", group);
        entry(eng::entryop::kCommit, [](eng::EntryRequest&) {});
        session.Close();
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
