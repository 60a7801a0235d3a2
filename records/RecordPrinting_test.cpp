// Record entry prints through the print commands: the current record or
// all records, a record on each page, with copies, collation and a page
// range, into PDF files whose pages hold the records' texts.
#include "documents/Constants.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/PdfReader.h"
#include "records/RecordsTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rectest::RecordsTest;

class RecordPrinting : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        MakeRecords("people", {"Name", "City"},
                    {{"Ann", "Oslo"}, {"Bob", "Rome"}, {"Cara", "Lima"}, {"Dan", "Kiev"}, {"Eve", "Nice"}});
        Open("people");
    }

    // Prints with the print command, the dialog answered with the choice,
    // and answers the name on each page of the PDF.
    std::vector<std::string> PrintNames(int16_t choice, const char* file)
    {
        dialogs.choice = choice;
        dialogs.outputFile = PathOf(file);
        EXPECT_TRUE(testkit::ChooseMenuItem({"File", "Print..."}));
        std::vector<std::string> names;
        for (const testkit::PdfPage& page : testkit::ReadPdf(dialogs.outputFile)) {
            std::string found = "?";
            for (const char* name : {"Ann", "Bob", "Cara", "Dan", "Eve", "Zoe"})
                if (page.text.find(name) != std::string::npos)
                    found = name;
            EXPECT_NE(page.text.find("City"), std::string::npos);
            names.push_back(found);
        }
        return names;
    }

    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
};

TEST_F(RecordPrinting, TheCurrentRecordOrAllRecordsPrintOneRecordToAPage)
{
    View().LoadRecord(2);
    EXPECT_EQ(PrintNames(0, "current.pdf"), (std::vector<std::string>{"Cara"}));
    EXPECT_EQ(PrintNames(1, "all.pdf"), (std::vector<std::string>{"Ann", "Bob", "Cara", "Dan", "Eve"}));
    ASSERT_EQ(dialogs.offeredChoices.size(), 2u);
    EXPECT_EQ(dialogs.offeredChoices[0], (std::vector<cString>{"Current record", "All records"}));
    // The view is back on its record.
    EXPECT_EQ(Records().GetCurrentPosition(), 2);
    EXPECT_EQ(Value("Name"), "Cara");
}

TEST_F(RecordPrinting, AllRecordsPrintWithCopiesCollationAndARange)
{
    dialogs.copies = 2;
    dialogs.collate = true;
    dialogs.fromPage = 2;
    dialogs.toPage = 3;
    EXPECT_EQ(PrintNames(1, "collated.pdf"), (std::vector<std::string>{"Bob", "Cara", "Bob", "Cara"}));
    dialogs.collate = false;
    dialogs.fromPage = 4;
    dialogs.toPage = 9;
    EXPECT_EQ(PrintNames(1, "copies.pdf"), (std::vector<std::string>{"Dan", "Dan", "Eve", "Eve"}));
}

TEST_F(RecordPrinting, AChangeBeingTypedIsStoredBeforeTheRecordPrints)
{
    View().LoadRecord(1);
    ASSERT_EQ(View().EnterField(Field("Name")), 0);
    View().TypeText("Zoe");
    EXPECT_EQ(PrintNames(0, "typed.pdf"), (std::vector<std::string>{"Zoe"}));
    EXPECT_EQ(Stored(1, "Name"), "Zoe");
}

TEST_F(RecordPrinting, ThePrinterSetUpOnceServesTheNextPrintsOfTheDatabase)
{
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Print Setup..."}));
    EXPECT_EQ(dialogs.setupDialogs, 1);
    ASSERT_EQ(PrintNames(0, "a4.pdf").size(), 1u);
    const auto pages = testkit::ReadPdf(dialogs.outputFile);
    EXPECT_NEAR(pages[0].width, 595, 1);
    EXPECT_NEAR(pages[0].height, 842, 1);
}

}  // namespace
