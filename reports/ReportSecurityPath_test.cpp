// A free-form report that shows a field hidden from a member's group is
// refused for that member: on the sample with an administrator and a clerk
// whose group may not see Salary, the clerk opens record entry with the
// login defaults through File > Open and asks for report design; the
// report of names opens, the report showing the salaries does not, with
// the engine's security message.
#include "records/SamplePathTesting.h"
#include "reports/ReportPathTesting.h"

#include "documents/Constants.h"
#include "documents/ReportDesignMgrDoc.h"
#include "engine/Constants.h"
#include "engine/SessionTestFixture.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "platform/testkit/GuiTest.h"
#include "reports/FFRepMgrDoc.h"
#include "reports/ReportField.h"
#include "reports/ReportServices.h"
#include "reports/SavedFFReport.h"

namespace {

class ReportSecurityPath : public rectest::SamplePathTest {
protected:
    // The report of the fields, each a database field of the record part.
    static void SaveReport(cEngineSession& session, const char* title, const std::vector<eng::FieldId>& fields)
    {
        cSavedFFReport report(session);
        BuildDefaultParts(report.GetParts(), 24);
        cGraphicList& layout = report.GetLayout();
        int32_t left = 8;
        for (eng::FieldId field : fields) {
            auto shown = std::make_unique<cDisplayField>(&layout, cDrawAttributes{}, cRect::FromSize(left, 60, 150, 18));
            reportfield::MakeDatabaseField(*shown, field, uint16_t(10 * (left / 160 + 1)));
            layout.Append(std::move(shown));
            left += 160;
        }
        ASSERT_EQ(report.WriteToCatalog(title, 1, 0), 0) << title;
    }
    // The report design manager's current report's name, empty for none.
    std::string OpenReport() const
    {
        auto* reports = dynamic_cast<cReportDesignMgrDoc*>(Current()->GetModeDocument());
        auto* manager = reports ? dynamic_cast<cFFRepMgrDoc*>(reports->GetCurrentReport()) : nullptr;
        return manager && manager->GetDefinition() ? manager->GetDefinition()->GetName() : std::string();
    }

    cReportServices reports;
    cReplacement<cDocumentServices*> reportsInstalled_{SetDocumentServices, &reports};
};

TEST_F(ReportSecurityPath, AReportShowingAFieldHiddenFromTheMembersGroupIsRefusedForThem)
{
    {
        cEngineSession admin(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(admin.Open(), 0);
        cEngineDatabase& database = *admin.GetDatabase();
        const eng::FieldId name = database.FindFieldByName("Name");
        const eng::FieldId salary = database.FindFieldByName("Salary");
        SaveReport(admin, "Names", {name});
        SaveReport(admin, "Salaries", {name, salary});
        enginetest::MakeStaffWhoMayNotSee(database, salary, "0000011");
        admin.Close();
    }
    UseLoginDefaults("CLERK", "Ledger");
    OpenSample();
    TakeBoxes();

    reppath::WhenChooserUpOpen("Names");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    EXPECT_EQ(OpenReport(), "Names") << "a report of fields the clerk sees opens";
    EXPECT_TRUE(TakeBoxes().empty());

    reppath::WhenChooserUpOpen("Salaries");
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Close Report and Choose..."}));
    testkit::Pump();
    EXPECT_NE(OpenReport(), "Salaries");
    const std::vector<std::string> shown = TakeBoxes();
    EXPECT_EQ(shown, (std::vector<std::string>{Text(tasktext::kStatusGroup, tasktext::kHiddenField, {"Salaries"})}));
}

}  // namespace
