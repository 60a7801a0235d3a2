// A database of the older layout with a stored form and a stored report,
// opened with File > Open: the conversion is asked and, agreed to, makes
// the form from the stored pages; report design lists the stored report,
// converts it when it is chosen, and File > Print puts its headings, the
// records its retrieve spec finds, the derived column, the total and the
// page number into a PDF. A stored report without columns says so.
#include "records/SamplePathTesting.h"
#include "reports/ReportPathTesting.h"

#include "documents/Constants.h"
#include "documents/LayoutChooserDlg.h"
#include "documents/ReportDesignMgrDoc.h"
#include "engine/StoredFormFixture.h"
#include "platform/ksdbeng/OlderLayoutTesting.h"
#include "platform/ksscl/ListBox.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/GuiTest.h"
#include "printing/PrintingTesting.h"
#include "reports/ColRepMgrDoc.h"
#include "reports/ColumnList.h"
#include "reports/ReportServices.h"
#include "reports/SavedColReport.h"
#include "reports/StoredReportFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace sf = storedform::test;
using storedfixture::Bytes;

constexpr uint32_t kFormPage = 100;
constexpr uint32_t kColumns = 10, kEmptyColumns = 11, kDerived = 20, kOptions = 30, kRetrieve = 40;

class OlderReportPath : public rectest::SamplePathTest {
protected:
    // The sample as a database of the older layout: a form of one page
    // with Name and Salary, the report "Staff list" (Name, City and Salary
    // with a total, a tenth of the salary derived, the page number in its
    // header, the staff in MA) and "No columns", whose fields have no
    // column specifications.
    void MakeOlderSample()
    {
        eng::test::OlderRecords older;
        {
            cEngineSession sample(PathOf("Contacts.kdb").c_str());
            ASSERT_EQ(sample.Open(), 0);
            cEngineDatabase& database = *sample.GetDatabase();
            name = database.FindFieldByName("Name");
            salary = database.FindFieldByName("Salary");
            const eng::FieldId city = database.FindFieldByName("City");
            const eng::FieldId state = database.FindFieldByName("State");
            cString tenth;
            ASSERT_EQ(sample.ReadTextItemIntoBuffer("Salary / 10", tenth, nullptr), 0);
            ASSERT_FALSE(tenth.IsEmpty());
            sample.Close();

            const Bytes page = sf::Item({sf::Label(2, 2, "Name:"), sf::Field(2, 10, 24), sf::Label(4, 2, "Salary:"),
                                         sf::Field(4, 10, 12)});
            older.system[eng::recordkind::kStoredFormRecord] = {uint8_t(kFormPage), 0, 0, 0, 0, 0};
            older.linked[kFormPage] = {eng::recordkind::kStoredFormItems, page, {}};
            older.system[eng::recordkind::kStoredReportsRecord] = storedfixture::Table(
                0, {{"Staff list", kRetrieve, kColumns, kDerived, kOptions}, {"No columns", 0, kEmptyColumns, 0, 0}});
            const uint16_t items = eng::recordkind::kStoredReportItems;
            older.linked[kColumns] = {items, {}, {{name, "10, H(Staff name)"}, {city, "20, H(Town)"}, {salary, "30, T"}}};
            older.linked[kEmptyColumns] = {items, {}, {}};
            older.linked[kDerived] = {items, storedfixture::DerivedRecord({{"Tenth", tenth.Bytes(), "40"}}), {}};
            storedfixture::cOptions options;
            options.header = {"Staff list!!Page #", "", ""};
            older.linked[kOptions] = {items, storedfixture::OptionsRecord(options), {}};
            older.linked[kRetrieve] = {items, {}, {{state, "MA"}}};
        }
        eng::test::WriteOlderRecords(PathOf("Contacts.kdb"), older);
        eng::test::SetLayoutKind(PathOf("Contacts.kdb"), eng::openedkind::kOlderKind2);
    }
    // The columnar report open in report design; null for none.
    cColRepMgrDoc* Manager() const
    {
        auto* design = dynamic_cast<cReportDesignMgrDoc*>(Current()->GetModeDocument());
        return design ? dynamic_cast<cColRepMgrDoc*>(design->GetCurrentReport()) : nullptr;
    }

    // The report chooser's rows, then the stored report of the name opened.
    void WhenChooserUpOpen(std::string report)
    {
        testkit::WhenUp<cReportOpenDlg>([this, report](cReportOpenDlg& dialog) {
            cListBox* rows = dialog.FindListItem(kChooserList);
            chooserRows.clear();
            for (int32_t row = 0; row < rows->GetCount(); ++row)
                chooserRows.push_back(rows->ItemText(row).Bytes());
            testkit::WriteScreenshot(*dialog.GetWindow(), "older-report-chooser");
            rows->SetCurSel(rows->FindStringExact(-1, report.c_str()));
            dialog.OnListNotify(rows);
            dialog.DoCommand(kChooserOpen);
        });
    }

    eng::FieldId name = 0, salary = 0;
    std::vector<std::string> chooserRows;
    testkit::NoPrintQueues noQueues;
    cReportServices reports;
    cReplacement<cDocumentServices*> reportsInstalled_{SetDocumentServices, &reports};
};

TEST_F(OlderReportPath, TheConvertedStoredReportPrintsItsHeadingsRecordsAndTotal)
{
    MakeOlderSample();
    TakeBoxes();
    boxes->Answer(kBoxAnswerYes);
    OpenSample();
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupSessionTexts, kTextUpgradeAsk,
                                                          {PathOf("Contacts.kdb")})}));
    EXPECT_EQ(rectest::StoredFormFields(*Current()->GetSession()), (std::vector<uint16_t>{uint16_t(name), uint16_t(salary)}))
        << "the form made from the stored page";

    WhenChooserUpOpen("Staff list");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    EXPECT_NE(std::find(chooserRows.begin(), chooserRows.end(), "Staff list"), chooserRows.end());
    EXPECT_NE(std::find(chooserRows.begin(), chooserRows.end(), "No columns"), chooserRows.end());
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->GetColumnarDefinition()->GetColumnList().Count(), 4);
    EXPECT_TRUE(TakeBoxes().empty());

    const std::string pdf = testkit::OutputFolder() + "/older-report.pdf";
    std::remove(pdf.c_str());
    printingtest::WhenPrintDialogUpPrintToPdf(chooser, pdf);
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Print..."}));
    testkit::Pump();
    const std::vector<std::string> pages = printingtest::PageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(testkit::WritePdfPageImage(pdf, 1, testkit::OutputFolder() + "/older-report.png"));
    const std::string& page = pages[0];
    for (const char* text : {"Staff list", "Page 1", "Staff name", "Town", "Salary", "Tenth", "Ada Byrne",
                             "Tomas Reyes", "Boston", "$52,000.00", "5200", "$99,250.00"})
        EXPECT_NE(page.find(text), std::string::npos) << text << " in\n" << page;
    EXPECT_EQ(page.find("Grace Holm"), std::string::npos) << "the retrieve spec finds the staff in MA";
}

TEST_F(OlderReportPath, AStoredReportWithoutColumnsSaysSo)
{
    MakeOlderSample();
    TakeBoxes();
    boxes->Answer(kBoxAnswerYes);
    OpenSample();
    TakeBoxes();
    WhenChooserUpOpen("No columns");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(7004, 2123)}));
    EXPECT_EQ(Manager(), nullptr) << "no report opens";
}

}  // namespace
