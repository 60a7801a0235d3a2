// The columnar report definition in the catalog: the column list before
// the free-form body, byte for byte; formulas the same after every write,
// a failed one too; deleted fields' columns dropped; the pass over the
// stored reports; and a new report's columns.
#include "reports/SavedColReport.h"

#include "core/ProgramTesting.h"
#include "engine/CatalogStreamContext.h"
#include "engine/SessionTestFixture.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Stream.h"
#include "platform/testkit/Fakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A stream that refuses to grow past a number of bytes.
class cShortStream : public cMemoryStream {
public:
    // The room is the greatest length the whole stream may reach, not what is left for a single
    // write.
    explicit cShortStream(uint32_t room) : room_(room) {}

protected:
    void WriteAll(const void* buffer, uint32_t count) override
    {
        // Checked before the base class stores anything, so a write that would cross the limit
        // leaves none of its bytes behind. With room 40 and the position at 38, two bytes still
        // fit (40 is not over 40), while four make 42 and throw.
        if (GetPosition() + count > room_)
            throw cStreamException();
        cMemoryStream::WriteAll(buffer, count);
    }

private:
    uint32_t room_;
};

// Each test gets a new database of three fields, whose ids stand in fields in database order: 0 is
// Name, 1 Amount, 2 Photo.
class SavedColReportTest : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // Fixes the pixel sizes the tests compare: at 96 dots per inch a column 2 inches wide has
        // a design width of 2 * 96 = 192.
        SetScreenResolution(96, 96);
        // The module set before is kept so that TearDown can put it back.
        previousModule_ = SetDefaultModule(resources_.get());
        session = CreateDatabase("columns.kdb", {{"Name", eng::fieldtype::kText},
                                                 {"Amount", eng::fieldtype::kNumber},
                                                 {"Photo", eng::fieldtype::kPicture}});
        for (uint16_t i = 0; i < 3; ++i)
            fields.push_back(FieldAt(*session, i));
    }
    void TearDown() override
    {
        // Has to happen while resources_ still exists. The fixture's members are destroyed after
        // TearDown, and a default module left pointing at the library would dangle in the next
        // test.
        SetDefaultModule(previousModule_);
        SessionTest::TearDown();
    }

    Bytes Body(cSavedColReport& report)
    {
        cMemoryStream stream;
        {
            // The context lives in a block of its own, so it is finished with the stream before
            // the bytes are copied out.
            cCatalogStreamContext context(stream, session.get());
            report.WriteBody(context);
        }
        return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
    }

    // Reads a body without going through the catalog, so a test can read one whose kind or field
    // ids it has altered.
    void ReadBack(const Bytes& body, cSavedColReport& read)
    {
        cMemoryStream stream;
        stream.Write(body.data(), uint32_t(body.size()));
        // Writing leaves the position at the end; without the rewind there would be nothing to
        // read.
        stream.Rewind();
        read.ReadBodyFrom(stream);
    }

    // Name and Amount, and a derived column doubling Amount.
    void Fill(cSavedColReport& report)
    {
        FillNewColumnarReport(report, {fields[0], fields[1]});
        cColumnList& list = report.GetColumnList();
        auto derived = std::make_unique<cColumnSpec>(list, 0);
        // Follows the numbers 10 and 20 that the two chosen fields received.
        derived->columnNumber = 30;
        derived->formula.Assign("Amount * 2");
        list.Append(std::move(derived));
    }

    std::vector<eng::FieldId> fields;
    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
    testkit::FakePrinters printers;
};

TEST_F(SavedColReportTest, ANewReportHasAColumnPerChosenFieldAndTheTwoPageParts)
{
    cSavedColReport report(*session);
    FillNewColumnarReport(report, fields);
    const cColumnList& list = report.GetColumnList();
    ASSERT_EQ(list.Count(), 3);
    const std::vector<int16_t> numbers = {10, 20, 30};
    const std::vector<const char*> headings = {"Name", "Amount", "Photo"};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.ColumnAt(i)->columnNumber, numbers[size_t(i)]);
        EXPECT_STREQ(list.ColumnAt(i)->heading.Text(), headings[size_t(i)]);
    }
    EXPECT_EQ(list.ColumnAt(1)->fieldType, kColumnTypeNumber);
    EXPECT_EQ(list.ColumnAt(1)->widthMode, kWidthAutomatic);
    // A picture is two inches wide as designed.
    EXPECT_EQ(list.ColumnAt(2)->widthMode, kWidthAsDesigned);
    EXPECT_DOUBLE_EQ(list.ColumnAt(2)->displayWidth.inches, 2.0);
    // The same two inches in pixels at the resolution set in SetUp.
    EXPECT_EQ(list.ColumnAt(2)->designWidth.value, 192);
    // The parts span the design surface's width.
    ASSERT_EQ(report.GetParts().Count(), 2);
    EXPECT_EQ(report.GetParts().At(0)->GetRecord().kind, kPartPageHeader);
    EXPECT_EQ(report.GetParts().At(1)->GetRecord().kind, kPartPageFooter);
    // The footer starts at 50, directly below a page header 50 pixels high, and is as high itself.
    EXPECT_EQ(report.GetParts().At(1)->GetRect(), (cPixelRect{{0, 50, kPartWidth, 100}}));
    // Compared with the string resource and not with a literal, so the test holds whatever the
    // text says.
    EXPECT_EQ(report.GetName(), cString(int16_t(6000), 41).Text());
}

TEST_F(SavedColReportTest, TheBodyComesBackByteForByteWithEditableFormulas)
{
    cSavedColReport written(*session);
    Fill(written);
    // This first write matters to the rest of the test: had it left the formula in the stored
    // form, the write to the catalog below would convert it a second time.
    const Bytes first = Body(written);
    EXPECT_STREQ(written.GetColumnList().ColumnAt(2)->formula.Text(), "Amount * 2");
    ASSERT_EQ(written.WriteToCatalog("Sales", 1, 0), 0);

    cSavedColReport read(*session);
    ASSERT_EQ(read.ReadFromCatalog("Sales", 0, 0), 0);
    EXPECT_EQ(read.GetKind(), eng::catalogkind::kColumnarReport);
    ASSERT_EQ(read.GetColumnList().Count(), 3);
    // A derived column shows no database field; its id reads back as -1.
    EXPECT_EQ(read.GetColumnList().ColumnAt(2)->fieldId, -1);
    EXPECT_STREQ(read.GetColumnList().ColumnAt(2)->formula.Text(), "Amount * 2");
    EXPECT_EQ(read.GetParts().Count(), 2);
    // Writing what was read must give the first body again, which shows that the formula survives
    // the way to the stored form and back unchanged.
    EXPECT_EQ(Body(read), first);
}

TEST_F(SavedColReportTest, AFailedWriteLeavesTheFormulasEditable)
{
    cSavedColReport report(*session);
    Fill(report);
    // Each room must be smaller than the whole body or nothing would throw. Zero fails on the
    // first byte, the larger ones let more of the body out first. All rounds use the same report,
    // so a formula left converted by one would also spoil the next.
    for (uint32_t room : {0u, 40u, 400u}) {
        cShortStream stream(room);
        cCatalogStreamContext context(stream, session.get());
        EXPECT_THROW(report.WriteBody(context), cStreamException) << room;
        EXPECT_STREQ(report.GetColumnList().ColumnAt(2)->formula.Text(), "Amount * 2") << room;
    }
}

TEST_F(SavedColReportTest, AnotherKindWritesNoColumnListAndReadsBackNone)
{
    cSavedColReport report(*session);
    Fill(report);
    // The three columns stay in the report and only the kind changes, so an empty list after
    // reading shows that the body did not carry them.
    report.GetEntry().SetKind(eng::catalogkind::kFreeFormReport);
    cSavedColReport read(*session);
    ReadBack(Body(report), read);
    EXPECT_EQ(read.GetColumnList().Count(), 0);
}

TEST_F(SavedColReportTest, AColumnOfAFieldThatIsGoneIsDroppedOnReading)
{
    cSavedColReport report(*session);
    Fill(report);
    // An id that none of the database's three fields has. Only this column may go: Amount moves up
    // to index 0 and the derived column, which has no field to lose, to index 1.
    report.GetColumnList().ColumnAt(0)->fieldId = 0x6000;
    cSavedColReport read(*session);
    ReadBack(Body(report), read);
    ASSERT_EQ(read.GetColumnList().Count(), 2);
    EXPECT_EQ(read.GetColumnList().ColumnAt(0)->fieldId, int16_t(fields[1]));
    EXPECT_TRUE(read.GetColumnList().ColumnAt(1)->IsDerived());
}

class cFakeFlagsReader : public cStoredReportFlagsReader {
public:
    explicit cFakeFlagsReader(std::vector<std::string>& asked) : asked_(asked) {}
    uint8_t CollectItemFlags(const char* reportName, cSavedColReport& definition) override
    {
        // Recorded before the flags are chosen, so the size is 1 during the first call: the first
        // report gets 0x04 and later ones 0x01.
        asked_.push_back(reportName);
        // What a stored report brings along must not reach the next one.
        definition.GetColumnList().Append(std::make_unique<cColumnSpec>(definition.GetColumnList(), 0));
        definition.SetName(reportName);
        return asked_.size() == 1 ? 0x04 : 0x01;
    }

private:
    // Refers to the test's own vector, which must outlive the reader; the names can then still be
    // checked after EndConvert.
    std::vector<std::string>& asked_;
};

TEST_F(SavedColReportTest, ThePassOverStoredReportsStartsEachReportFromAnEmptyDefinition)
{
    std::vector<std::string> asked;
    RegisterStoredReportFlagsReader([&asked](cEngineSession&) { return std::make_unique<cFakeFlagsReader>(asked); });
    cSavedColReport pass(*session);
    pass.BeginConvert();
    EXPECT_TRUE(pass.IsConverting());
    // Only the bit the fake reader returned is compared, because the definition's own flags may be
    // part of the result.
    EXPECT_EQ(pass.ConvertStoredReport("FIRST") & 0x04, 0x04);
    EXPECT_EQ(pass.GetColumnList().Count(), 0);
    EXPECT_EQ(pass.GetName(), "");
    // The reader answers 0x01 this time, so the bit 0x04 could only be left over from the first
    // report.
    EXPECT_EQ(pass.ConvertStoredReport("SECOND") & 0x04, 0);
    pass.EndConvert();
    EXPECT_FALSE(pass.IsConverting());
    EXPECT_EQ(asked, (std::vector<std::string>{"FIRST", "SECOND"}));
    // The maker holds a reference to asked, which ends with this test, so it must not stay
    // registered for later ones.
    RegisterStoredReportFlagsReader(nullptr);
}

}  // namespace
