// A database of the older layout with a stored form and a stored report,
// opened with File > Open: the conversion is asked and, agreed to, makes
// the form from the stored pages; report design lists the stored report,
// converts it when it is chosen, and File > Print puts its headings, the
// records its retrieve spec finds, the derived column, the total and the
// page number into a PDF. A stored report without columns says so; a
// declined conversion leaves the database closed.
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
#include "reports/StoredReportConvert.h"
#include "engine/SecurityRecalculation.h"
#include "engine/EngineRecord.h"
#include "reports/StoredReportFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace sf = storedform::test;
using storedfixture::Bytes;

constexpr uint16_t kDialogCancel = 2;
constexpr uint32_t kFormPage = 100;
constexpr uint32_t kColumns = 10, kEmptyColumns = 11, kDerived = 20, kOptions = 30, kRetrieve = 40;

class OlderReportPath : public rectest::SamplePathTest {
protected:
    // As the program's start-up does: the pass over the stored reports
    // and the saved report kinds it re-checks.
    void SetUp() override
    {
        SamplePathTest::SetUp();
        RegisterStoredReportConversion();
    }
    void TearDown() override
    {
        *alive_ = false;
        RegisterStoredReportConverter(nullptr);
        RegisterStoredReportFlagsReader(nullptr);
        RegisterSavedItemMaker(eng::catalogkind::kColumnarReport, nullptr);
        RegisterSavedItemMaker(eng::catalogkind::kFreeFormReport, nullptr);
        SamplePathTest::TearDown();
    }
    // The sample as a database of the older layout: a form of one page
    // with two fields (bound to the first two, Name and Company), the report "Staff list" (Name, City and Salary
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
            company = database.FindFieldByName("Company");
            const eng::FieldId city = database.FindFieldByName("City");
            const eng::FieldId state = database.FindFieldByName("State");
            cString tenth;
            ASSERT_EQ(sample.ReadTextItemIntoBuffer("Salary / 10", tenth, nullptr), 0);
            ASSERT_FALSE(tenth.IsEmpty());
            sample.Close();

            const Bytes page = sf::Item({sf::Label(2, 2, "Name:"), sf::Field(2, 10, 24), sf::Label(4, 2, "Company:"),
                                         sf::Field(4, 10, 12)});
            older.system[eng::recordkind::kStoredFormRecord] = {uint8_t(kFormPage), 0, 0, 0, 0, 0};
            older.linked[kFormPage] = {eng::recordkind::kStoredFormItems, page, {}};
            Bytes table = storedfixture::Table(
                0, {{"Staff list", kRetrieve, kColumns, kDerived, kOptions}, {"No columns", 0, kEmptyColumns, 0, 0}});
            // Not converted yet: the pass writes each report's result over it.
            for (size_t entry = 0; entry < 2; ++entry)
                table[ConvertedAt(entry)] = kNotConverted;
            older.system[eng::recordkind::kStoredReportsRecord] = table;
            const uint16_t items = eng::recordkind::kStoredReportItems;
            older.linked[kColumns] = {
                items, {}, {{name, "10, H(Staff name)"}, {city, "20, H(Town)"}, {salary, "30, T"}}};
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
            for (int32_t row = 0; row < rows->GetCount(); ++row)
                if (rows->ItemText(row) == report.c_str())
                    rows->SetCurSel(row);
            dialog.OnListNotify(rows);
            dialog.DoCommand(kChooserOpen);
            // Should the report not open, the chooser comes back: cancelled.
            testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& again) { again.DoCommand(kDialogCancel); }, 200,
                                            alive_);
        });
    }

    static size_t ConvertedAt(size_t entry)
    {
        return eng::storedreports::kEntriesAt + entry * eng::storedreports::kEntrySize +
               eng::storedreports::kConverted;
    }
    // The converted flags of the first two entries of the stored-reports table.
    static std::vector<int> ConvertedFlags(cEngineSession& session)
    {
        std::vector<int> flags;
        const std::unique_ptr<cEngineRecord> table = session.ReadNumberedRecord(eng::recordkind::kStoredReportsRecord);
        if (!table)
            return flags;
        uint32_t size = 0;
        const uint8_t* data = table->LockData(&size, nullptr);
        for (size_t entry = 0; data && entry < 2 && ConvertedAt(entry) < size; ++entry)
            flags.push_back(data[ConvertedAt(entry)]);
        table->UnlockData();
        return flags;
    }
    static constexpr uint8_t kNotConverted = 0xEE;

    eng::FieldId name = 0, company = 0, salary = 0;
    // Scripts left waiting go with the test.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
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
    EXPECT_EQ(rectest::StoredFormFields(*Current()->GetSession()),
              (std::vector<uint16_t>{uint16_t(name), uint16_t(company)}))
        << "the form made from the stored page";
    EXPECT_EQ(ConvertedFlags(*Current()->GetSession()), (std::vector<int>{0, 0})) << "the reports' pass ran";

    WhenChooserUpOpen("Staff list");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    EXPECT_NE(std::find(chooserRows.begin(), chooserRows.end(), "Staff list"), chooserRows.end());
    EXPECT_NE(std::find(chooserRows.begin(), chooserRows.end(), "No columns"), chooserRows.end());
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    ASSERT_NE(Manager(), nullptr);
    const cColumnList& columns = Manager()->GetColumnarDefinition()->GetColumnList();
    ASSERT_EQ(columns.Count(), 4);
    // The tenth of a salary is money, and printed at a width it fits.
    EXPECT_TRUE(columns.ColumnAt(3)->IsDerived());
    EXPECT_EQ(columns.ColumnAt(3)->fieldType, kColumnTypeMoney);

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
                             "Tomas Reyes", "Boston", "$52,000.00", "$5,200.00", "$4,725.00", "$99,250.00"})
        EXPECT_NE(page.find(text), std::string::npos) << text << " in\n" << page;
    EXPECT_EQ(page.find("Grace Holm"), std::string::npos) << "the retrieve spec finds the staff in MA";
}

TEST_F(OlderReportPath, AStoredReportWithoutColumnsSaysSo)
{
    MakeOlderSample();
    // The conversion declined: the database stays closed, with no word more.
    TakeBoxes();
    boxes->Answer(kBoxAnswerNo);
    chooser.Answer(PathOf("Contacts.kdb").c_str());
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Open..."}));
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(TakeBoxes().size(), 1u);

    boxes->Answer(kBoxAnswerYes);
    OpenSample();
    TakeBoxes();
    WhenChooserUpOpen("No columns");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    EXPECT_EQ(chooserRows.size(), 2u);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(7004, 2123)}));
    EXPECT_EQ(Manager(), nullptr) << "no report opens";
}

}  // namespace
